#include "FilterCoefficients.h"
#include "ProcessorFeatures.h"

#include <cmath>
#include <cstdint>

#if defined (__x86_64__)
 #include <immintrin.h>
#endif

namespace
{
    // tan (z) = z + z^3 P (z^2) / Q (z^2) for |z| <= pi / 4: the classic
    // rational approximation of the Cephes library, relative error below
    // 2.2e-16 there.
    constexpr double p0 = -1.30936939181383777646e4, p1 = 1.15351664838587416140e6, p2 = -1.79565251976484877988e7;
    constexpr double q0 = 1.36812963470692954678e4, q1 = -1.32089234440210967447e6, q2 = 2.50083801823357915839e7,
                     q3 = -5.38695755929454629881e7;

    // pi / 4 in three parts, the first two short enough that multiplying
    // them by a small whole number is exact.
    constexpr double quarterPi1 = 7.853981554508209228515625e-1, quarterPi2 = 7.94662735614792836714e-9,
                     quarterPi3 = 3.06161699786838294307e-17;
    constexpr double fourOverPi = 1.27323954473516268615;

    // Above this the reduction by multiples of pi / 4 loses its accuracy.
    constexpr double reducibleLimit = 1.0e6;

    // tan of 0 <= x <= reducibleLimit.
    double tanReducible (double x) noexcept
    {
        // The multiple of pi / 4 nearest below, rounded up to an even one, so
        // that |z| <= pi / 4; an odd multiple of pi / 2 turns tan into -1 / tan.
        auto multiple = (std::int64_t) (x * fourOverPi);
        multiple += multiple & 1;
        const auto y = (double) multiple;
        const auto z = ((x - y * quarterPi1) - y * quarterPi2) - y * quarterPi3;
        const auto zz = z * z;

        const auto t = z + z * (zz * ((p0 * zz + p1) * zz + p2) / ((((zz + q0) * zz + q1) * zz + q2) * zz + q3));

        return (multiple & 2) != 0 ? -1.0 / t : t;
    }

    void forRunOneByOne (const double* arguments, double r2, double* g, double* h, std::size_t begin, std::size_t end) noexcept
    {
        for (auto n = begin; n < end; ++n)
        {
            g[n] = FilterCoefficients::tan (arguments[n]);
            h[n] = FilterCoefficients::h (g[n], r2);
        }
    }

   #if defined (__x86_64__) && (defined (__GNUC__) || defined (__clang__))
    // tanReducible and h in four lanes, each doing their operations in their
    // order. A group with an argument outside [0, reducibleLimit] (or NaN)
    // goes one by one.
    __attribute__ ((target ("avx2"))) void forRunFourByFour (const double* arguments, double r2, double* g, double* h,
                                                             std::size_t count) noexcept
    {
        const auto ones = _mm256_set1_epi32 (1), twos = _mm256_set1_epi32 (2);
        std::size_t n = 0;

        for (; n + 4 <= count; n += 4)
        {
            const auto x = _mm256_loadu_pd (arguments + n);
            const auto inRange = _mm256_and_pd (_mm256_cmp_pd (x, _mm256_setzero_pd(), _CMP_GE_OQ),
                                                _mm256_cmp_pd (x, _mm256_set1_pd (reducibleLimit), _CMP_LE_OQ));

            if (_mm256_movemask_pd (inRange) != 0xf)
            {
                forRunOneByOne (arguments, r2, g, h, n, n + 4);
                continue;
            }

            auto multiple = _mm256_cvttpd_epi32 (_mm256_mul_pd (x, _mm256_set1_pd (fourOverPi)));
            multiple = _mm_add_epi32 (multiple, _mm_and_si128 (multiple, _mm256_castsi256_si128 (ones)));
            const auto y = _mm256_cvtepi32_pd (multiple);
            const auto z = _mm256_sub_pd (_mm256_sub_pd (_mm256_sub_pd (x, _mm256_mul_pd (y, _mm256_set1_pd (quarterPi1))),
                                                         _mm256_mul_pd (y, _mm256_set1_pd (quarterPi2))),
                                          _mm256_mul_pd (y, _mm256_set1_pd (quarterPi3)));
            const auto zz = _mm256_mul_pd (z, z);

            const auto p = _mm256_add_pd (_mm256_mul_pd (_mm256_add_pd (_mm256_mul_pd (_mm256_set1_pd (p0), zz), _mm256_set1_pd (p1)), zz), _mm256_set1_pd (p2));
            auto q = _mm256_add_pd (zz, _mm256_set1_pd (q0));
            q = _mm256_add_pd (_mm256_mul_pd (q, zz), _mm256_set1_pd (q1));
            q = _mm256_add_pd (_mm256_mul_pd (q, zz), _mm256_set1_pd (q2));
            q = _mm256_add_pd (_mm256_mul_pd (q, zz), _mm256_set1_pd (q3));

            auto t = _mm256_add_pd (z, _mm256_mul_pd (z, _mm256_div_pd (_mm256_mul_pd (zz, p), q)));

            const auto odd = _mm256_cvtepi32_epi64 (_mm_cmpeq_epi32 (_mm_and_si128 (multiple, _mm256_castsi256_si128 (twos)),
                                                                     _mm256_castsi256_si128 (twos)));
            t = _mm256_blendv_pd (t, _mm256_div_pd (_mm256_set1_pd (-1.0), t), _mm256_castsi256_pd (odd));

            const auto one = _mm256_set1_pd (1.0);
            const auto denominator = _mm256_add_pd (_mm256_add_pd (one, _mm256_mul_pd (_mm256_set1_pd (r2), t)), _mm256_mul_pd (t, t));
            _mm256_storeu_pd (g + n, t);
            _mm256_storeu_pd (h + n, _mm256_div_pd (one, denominator));
        }

        forRunOneByOne (arguments, r2, g, h, n, count);
    }
   #else
    void forRunFourByFour (const double* arguments, double r2, double* g, double* h, std::size_t count) noexcept
    {
        forRunOneByOne (arguments, r2, g, h, 0, count);
    }
   #endif
}

double FilterCoefficients::tan (double x) noexcept
{
    if (x >= 0.0 && x <= reducibleLimit)
        return tanReducible (x);

    if (x < 0.0 && x >= -reducibleLimit)
        return -tanReducible (-x);

    return std::tan (x);   // far outside any filter's range, or not finite
}

double FilterCoefficients::h (double g, double r2) noexcept
{
    return 1.0 / (1.0 + r2 * g + g * g);
}

void FilterCoefficients::forRun (const double* arguments, double r2, double* g, double* h, std::size_t count) noexcept
{
    if (ProcessorFeatures::hasAvx2())
        forRunFourByFour (arguments, r2, g, h, count);
    else
        forRunOneByOne (arguments, r2, g, h, 0, count);
}
