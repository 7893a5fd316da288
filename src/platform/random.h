#pragma once
// The program's pseudo-random generator: single-precision uniform values in
// [0, 1). A bootstrap of 100000 replicates of 355 individuals draws about 35
// million values, so the generator is the 64-bit Mersenne Twister, whose
// period is far beyond that.
//
// Reseeding "from the clock" takes the seed from the platform clock, so a
// scripted session is reproducible through its `clock` line. Once a seed has
// been pinned (the runner's `seed N`), every later reseed uses that seed.
#include <cstdint>
#include <optional>
#include <random>

#include "platform/clock.h"

namespace platform {

class Random {
   public:
    Random() : engine_(5489u) {}
    // Seeds and pins: every later reseed uses `seed`.
    void pin_seed(std::uint64_t seed);
    // Seeds with `seed`, or with the pinned seed when there is one.
    void reseed(std::uint64_t seed);
    // Seeds from the clock's time of day in milliseconds (or the pinned seed).
    void reseed_from_clock(const Clock& clock);
    // A uniform value in [0, 1); never 1.
    float next();
    std::optional<std::uint64_t> pinned() const { return pinned_; }
    // The seed a reseed from the clock would use now: the pinned seed, or the
    // clock's date and time of day in milliseconds.
    std::uint64_t clock_seed(const Clock& clock) const;

   private:
    std::mt19937_64 engine_;
    std::optional<std::uint64_t> pinned_;
};

// The members of bootstrap replicate b come from a stream of their own,
// derived from the run's one seed and b (xoshiro256** seeded through
// SplitMix64). Any thread can so draw any replicate, two replicates never
// repeat each other's draws, and one seed gives the same samples whatever the
// number of threads.
class ReplicateStream {
   public:
    ReplicateStream(std::uint64_t run_seed, std::uint64_t replicate);
    // A uniform value in [0, 1) with 24 random bits, as Random::next; never 1.
    float next() { return static_cast<float>(step() >> 40) * (1.0f / 16777216.0f); }

   private:
    std::uint64_t step() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

}  // namespace platform
