/*
 * Reports AVX2 support from a flag set at static initialization; the scoped guard clears it and
 * restores it.
 */
#include "ProcessorFeatures.h"

namespace
{
   #if defined (__x86_64__) && (defined (__GNUC__) || defined (__clang__))
    // The comma operator runs __builtin_cpu_init first, as the supports query requires during
    // static initialization.
    bool avx2Available = (__builtin_cpu_init(), __builtin_cpu_supports ("avx2") != 0);
   #else
    bool avx2Available = false;
   #endif
}

bool ProcessorFeatures::hasAvx2() noexcept
{
    return avx2Available;
}

ProcessorFeatures::ScopedAvx2Off::ScopedAvx2Off() noexcept : previous (avx2Available)
{
    avx2Available = false;
}

ProcessorFeatures::ScopedAvx2Off::~ScopedAvx2Off()
{
    avx2Available = previous;
}
