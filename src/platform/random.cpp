#include "platform/random.h"

namespace platform {

void Random::pin_seed(std::uint64_t seed) {
    pinned_ = seed;
    engine_.seed(seed);
}

void Random::reseed(std::uint64_t seed) {
    engine_.seed(pinned_ ? *pinned_ : seed);
}

std::uint64_t Random::clock_seed(const Clock& clock) const {
    if (pinned_) return *pinned_;
    const DateTime t = clock.now();
    const std::uint64_t ms_of_day = ((t.hour * 60ULL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
    const std::uint64_t day = static_cast<std::uint64_t>(to_milliseconds(t) / 86400000);
    return day * 86400000ULL + ms_of_day;
}

void Random::reseed_from_clock(const Clock& clock) {
    reseed(clock_seed(clock));
}

namespace {

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

ReplicateStream::ReplicateStream(std::uint64_t run_seed, std::uint64_t replicate) {
    // Two rounds of mixing keep the streams of neighbouring seeds and
    // neighbouring replicates apart.
    std::uint64_t state = run_seed;
    const std::uint64_t seed_key = splitmix64(state);
    state = seed_key ^ (replicate * 0xD1B54A32D192ED03ULL);
    for (std::uint64_t& word : s_) word = splitmix64(state);
}

float Random::next() {
    // 24 random bits fill a float's mantissa exactly, so the result is below 1.
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace platform
