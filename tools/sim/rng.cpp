/*
 * Provides a seeded random generator with separate streams. The constructor fills four 64-bit
 * state words by splitmix64, from the seed mixed with the stream number. next() advances them with
 * xor, shift and rotate steps, and the uniform, sign and normal draws are built on next(). A given
 * seed and stream always give the same sequence.
 */
#include "rng.hpp"

#include <cmath>
#include <numbers>

namespace sim {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    // x is advanced through the reference, so successive calls from one seed give different words.
    x += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    // k must be 1 to 63, since a shift by 64 is undefined; the callers use 7 and 45.
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Rng::Rng(std::uint64_t seed, std::uint64_t stream) {
    std::uint64_t x = seed;
    // Mixing the stream number through splitmix64 keeps nearby streams unrelated.
    std::uint64_t s = stream;
    x ^= splitmix64(s);
    for (auto& word : state_) word = splitmix64(x);
}

std::uint64_t Rng::next() {
    // The output is taken from state_[1] before the words are updated.
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double Rng::uniform() {
    // The top 53 bits scaled by 2^-53 give a value in [0, 1); the largest is 1 - 2^-53.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

double Rng::uniform(double low, double high) {
    return low + (high - low) * uniform();
}

double Rng::sign() {
    // The top bit picks the sign.
    return (next() >> 63) != 0 ? 1.0 : -1.0;
}

double Rng::signed_uniform(double low, double high) {
    // The magnitude is drawn before the sign, so each call uses two next() values in that order.
    const double magnitude = uniform(low, high);
    return sign() * magnitude;
}

double Rng::normal() {
    if (has_spare_) {
        has_spare_ = false;
        return spare_;
    }
    const double u1 = 1.0 - uniform();  // (0, 1]: keeps the logarithm finite
    const double u2 = uniform();
    const double radius = std::sqrt(-2.0 * std::log(u1));
    const double angle = 2.0 * std::numbers::pi * u2;
    // The sine half of the pair is kept for the next call, so calls alternate between drawing two
    // uniforms and drawing none.
    spare_ = radius * std::sin(angle);
    has_spare_ = true;
    return radius * std::cos(angle);
}

}  // namespace sim
