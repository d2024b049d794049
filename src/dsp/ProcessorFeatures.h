#pragma once

// What the processor we run on can do, asked once when the library loads,
// so that the audio thread never waits on the first-use guard of a local
// static. Code that uses wider instructions checks here and keeps a plain
// form, so the plug-in runs on any processor of its architecture.
namespace ProcessorFeatures
{
    // Whether AVX2 instructions may be used (x86-64 only; false elsewhere).
    bool hasAvx2() noexcept;

    // For tests: while one of these lives, hasAvx2() says false, so that the
    // plain forms run on any machine and can be held against the wide ones.
    // Create it only while nothing renders.
    class ScopedAvx2Off
    {
    public:
        ScopedAvx2Off() noexcept;
        ~ScopedAvx2Off();

        ScopedAvx2Off (const ScopedAvx2Off&) = delete;
        ScopedAvx2Off& operator= (const ScopedAvx2Off&) = delete;

    private:
        bool previous;
    };
}
