#pragma once

#include <cstddef>

// The coefficients of a state-variable section, g = tan (argument) and
// h = 1 / (1 + r2 g + g g), argument being pi * cutoff / rate. A moving
// cutoff needs them every sample, and libm's tan, which also switches the
// rounding mode on every call, was the single largest cost of a layer's
// filter. The tan here is a rational approximation within two units in the
// last place of libm's (which is itself within one of the exact value); no
// multiply-add is fused anywhere in it, so every form below gives the same bits.
namespace FilterCoefficients
{
    // tan (x) for any x; |x| above about a million falls back to std::tan.
    double tan (double x) noexcept;

    // h for the coefficient g and r2 = 1 / Q.
    double h (double g, double r2) noexcept;

    // g and h for a run of arguments with the same r2: four at a time where
    // the processor has AVX2, with the bits of tan() and h() above.
    void forRun (const double* arguments, double r2, double* g, double* h, std::size_t count) noexcept;
}
