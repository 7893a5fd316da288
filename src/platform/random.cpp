#include "platform/random.h"

namespace platform {

void Random::pin_seed(std::uint64_t seed) {
    pinned_ = seed;
    engine_.seed(seed);
}

void Random::reseed(std::uint64_t seed) {
    engine_.seed(pinned_ ? *pinned_ : seed);
}

void Random::reseed_from_clock(const Clock& clock) {
    const DateTime t = clock.now();
    const std::uint64_t ms_of_day = ((t.hour * 60ULL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
    const std::uint64_t day = static_cast<std::uint64_t>(to_milliseconds(t) / 86400000);
    reseed(day * 86400000ULL + ms_of_day);
}

float Random::next() {
    // 24 random bits fill a float's mantissa exactly, so the result is below 1.
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace platform
