/*
 * Gives the simulated error of each INS record. The constructor draws every fixed parameter once
 * from its own stream. next() evaluates closed-form oscillations and drifts at t, adding noise
 * from a separate stream, so the parameters do not depend on how many records are drawn. Changing
 * the order of the draws changes every value a seed gives.
 */
#include "ins_error.hpp"

#include <cmath>
#include <numbers>

#include "streams.hpp"

namespace sim {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kSchulerPeriod = 84.4 * 60.0;  // s
constexpr double kHorizontalNoise = 0.02;       // m, per record
constexpr double kVerticalNoise = 0.05;         // m, per record
constexpr double kWanderPeriod = 1200.0;        // s, good height
constexpr double kWanderAmplitude = 1.5;        // m
constexpr double kFastPeriod = 30.0;            // s, poor height
constexpr double kFastAmplitude = 3.0;          // m

// An oscillation that is zero at t = 0: the INS was aligned at the start.
double from_zero(double amplitude, double omega, double phase, double t) {
    // Subtracting the value at t = 0 makes each oscillation start from zero error, whatever its
    // phase.
    return amplitude * (std::sin(omega * t + phase) - std::sin(phase));
}

}  // namespace

InsErrorModel::InsErrorModel(std::uint64_t seed, bool alt_height_is_better)
    : noise_(seed, kInsNoiseStream), alt_height_is_better_(alt_height_is_better) {
    Rng p(seed, kInsParameterStream);
    amp_north_ = p.uniform(80.0, 250.0);
    phase_north_ = p.uniform(0.0, kTwoPi);
    drift_north_ = p.signed_uniform(0.005, 0.02);
    amp_east_ = p.uniform(40.0, 200.0);
    phase_east_ = p.uniform(0.0, kTwoPi);
    drift_east_ = p.signed_uniform(0.005, 0.02);
    height_bias_ = p.uniform(-3.0, 3.0);
    height_drift_ = p.uniform(-0.003, 0.003);
    height_wander_phase_ = p.uniform(0.0, kTwoPi);
    poor_curvature_ = p.signed_uniform(1e-5, 2e-5);  // 130 to 260 m after an hour
    poor_phase_ = p.uniform(0.0, kTwoPi);
    roll_bias_ = p.uniform(-0.05, 0.05);
    pitch_bias_ = p.uniform(-0.05, 0.05);
    heading_bias_ = p.uniform(-0.3, 0.3);
}

InsError InsErrorModel::next(double t) {
    // About 1.24e-3 rad/s, one Schuler cycle per 5064 s.
    constexpr double schuler = kTwoPi / kSchulerPeriod;
    InsError e;
    e.north = from_zero(amp_north_, schuler, phase_north_, t) + drift_north_ * t +
              kHorizontalNoise * noise_.normal();
    e.east = from_zero(amp_east_, schuler, phase_east_, t) + drift_east_ * t +
             kHorizontalNoise * noise_.normal();
    // Each record makes three normal draws, for north, east and then vertical, which keeps the
    // noise stream in step with the record count.
    const double good =
        height_bias_ + height_drift_ * t +
        kWanderAmplitude * std::sin(kTwoPi * t / kWanderPeriod + height_wander_phase_) +
        kVerticalNoise * noise_.normal();
    // The poorer height is the good one plus a quadratic drift and a 30 s oscillation, so both
    // heights carry the same noise draw.
    const double poor = good + poor_curvature_ * t * t +
                        kFastAmplitude * std::sin(kTwoPi * t / kFastPeriod + poor_phase_);
    // The flag only swaps which height goes into the 4th value and which into the 8th.
    e.up = alt_height_is_better_ ? poor : good;
    e.alt_up = alt_height_is_better_ ? good : poor;
    // Attitude errors are constant biases in degrees, with no noise.
    e.roll = roll_bias_;
    e.pitch = pitch_bias_;
    e.heading = heading_bias_;
    return e;
}

}  // namespace sim
