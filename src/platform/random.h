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

   private:
    std::mt19937_64 engine_;
    std::optional<std::uint64_t> pinned_;
};

}  // namespace platform
