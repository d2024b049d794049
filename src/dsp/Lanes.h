#pragma once

// Four doubles side by side, one per lane, for arithmetic that runs the same
// operations on four independent states at once. Built on GCC's vector
// extensions: in a function compiled for AVX2 each operation is one
// instruction on all four lanes; elsewhere the compiler splits it into the
// processor's narrower operations. Either way every lane gets the IEEE result
// of the operation a plain double would, so arithmetic written once as a
// template on its sample type (double or Lanes4) gives the same bits in both
// forms. No multiply-add is ever fused: the build targets processors without
// FMA, and the files with wide forms also forbid the contraction.
using Lanes4 = double __attribute__ ((vector_size (32)));
using LaneMask4 = decltype (Lanes4 {} < Lanes4 {});   // all bits set where a comparison holds

// a where the condition holds, else b; for doubles and for lanes alike.
[[gnu::always_inline]] inline double select (bool condition, double a, double b) noexcept
{
    return condition ? a : b;
}

[[gnu::always_inline]] inline Lanes4 select (LaneMask4 condition, Lanes4 a, Lanes4 b) noexcept
{
    return condition ? a : b;
}
