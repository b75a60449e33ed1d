/*
 * Integrates two masses joined by a spring and damper under a motor force, using fourth-order
 * Runge-Kutta with a fixed step, and samples the motion at even intervals. Integrate checks the
 * sampling, splits each interval into whole steps through StepsPerSample, then alternates between
 * storing a sample and stepping to the next. Rate holds the equations of motion, and LinkForce
 * serves both it and the stored link values, so the two agree.
 */
#include "host/sim/TwoMassSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sim {

namespace {

constexpr double kPi = 3.14159265358979323846;

MassState Advance(const MassState& state, const MassState& rate, double step) {
  return {state.X1 + step * rate.X1, state.V1 + step * rate.V1, state.X2 + step * rate.X2,
          state.V2 + step * rate.V2};
}

// Time derivative of the state, stored in a MassState (X1 holds dx1/dt, V1 holds dv1/dt, ...).
MassState Rate(const TwoMassSystem& system, const MotorLaw& motor, double time,
               const MassState& state) {
  const double link = LinkForce(system, state);
  const double motorForce = motor(time, state);
  return {state.V1, (motorForce - link) / system.Mass1, state.V2,
          (link - system.LoadForce) / system.Mass2};
}

// Calls the motor law four times per step, partly at trial states off the final path, so the law
// must depend on time and state alone. The weights 1, 2, 2, 1 add up to 6, so a constant rate r
// moves y by step · r.
MassState RungeKuttaStep(const TwoMassSystem& system, const MotorLaw& motor, double time,
                         const MassState& state, double step) {
  const MassState k1 = Rate(system, motor, time, state);
  const MassState k2 = Rate(system, motor, time + step / 2, Advance(state, k1, step / 2));
  const MassState k3 = Rate(system, motor, time + step / 2, Advance(state, k2, step / 2));
  const MassState k4 = Rate(system, motor, time + step, Advance(state, k3, step));
  const auto combine = [step](double y, double a, double b, double c, double d) {
    return y + step / 6 * (a + 2 * b + 2 * c + d);
  };
  return {
      combine(state.X1, k1.X1, k2.X1, k3.X1, k4.X1), combine(state.V1, k1.V1, k2.V1, k3.V1, k4.V1),
      combine(state.X2, k1.X2, k2.X2, k3.X2, k4.X2), combine(state.V2, k1.V2, k2.V2, k3.V2, k4.V2)};
}

bool IsFinite(const MassState& s) {
  return std::isfinite(s.X1) && std::isfinite(s.V1) && std::isfinite(s.X2) && std::isfinite(s.V2);
}

}  // namespace

double LinkForce(const TwoMassSystem& system, const MassState& state) {
  return system.Stiffness * (state.X1 - state.X2) + system.Damping * (state.V1 - state.V2);
}

double EquivalentMass(const TwoMassSystem& system) {
  return system.Mass1 * system.Mass2 / (system.Mass1 + system.Mass2);
}

// Period without damping. Masses 0.6 and 2.4 give 1.44 / 3 = 0.48; on a stiffness of 6000 that is
// 2π · sqrt(8e-5), about 0.0562 s.
double LinkPeriod(const TwoMassSystem& system) {
  return 2 * kPi * std::sqrt(EquivalentMass(system) / system.Stiffness);
}

// Rounds up to keep the step within MaxStep: an interval of 0.01 s with MaxStep 0.003 s takes 4
// steps of 0.0025 s. The result is a double so that Integrate can compare a huge count with its
// limit before the cast to int. SampleCount must be at least 2, or the divisor is not positive.
double StepsPerSample(const Sampling& sampling) {
  const double interval = sampling.Duration / (sampling.SampleCount - 1);
  // The small allowance keeps an interval that is an exact multiple of the step from getting one
  // step more through rounding.
  return std::max(1.0, std::ceil(interval / sampling.MaxStep * (1 - 1e-12)));
}

DetailedRun Integrate(const TwoMassSystem& system, const MotorLaw& motor, const MassState& initial,
                      const Sampling& sampling) {
  if (sampling.SampleCount < 2 || sampling.SampleCount > kRowLength) {
    throw std::invalid_argument("sample count must be between 2 and " + std::to_string(kRowLength));
  }
  // Written as negations so that NaN, for which these comparisons are false, is refused too.
  if (!(sampling.Duration > 0) || !(sampling.MaxStep > 0) || !std::isfinite(sampling.Duration)) {
    throw std::invalid_argument("duration and step must be positive");
  }
  const double stepsPerSample = StepsPerSample(sampling);
  if (stepsPerSample * (sampling.SampleCount - 1) > kMaxIntegrationSteps) {
    throw std::invalid_argument("too many integration steps");
  }
  const int steps = static_cast<int>(stepsPerSample);
  const int count = sampling.SampleCount;
  const double interval = sampling.Duration / (count - 1);
  const double step = interval / steps;

  DetailedRun detailed;
  Run& run = detailed.Result;
  run.SampleCount = count;
  run.Time.resize(count);
  run.Link.resize(count);
  run.State.assign(kStateSize, 0.0);
  detailed.MotorForce.resize(count);

  MassState state = initial;
  for (int sample = 0;; ++sample) {
    // Computed from the index, so rounding does not build up from sample to sample.
    const double time = sampling.Duration * sample / (count - 1);
    // Checked before storing, so non-finite states stay out of the run. Divergence within an
    // interval shows at its end, hence "before t".
    if (!IsFinite(state)) {
      throw std::runtime_error("the simulation diverged before t = " + std::to_string(time) + " s");
    }
    run.Time[sample] = time;
    run.Link[sample] = LinkForce(system, state);
    run.State[kRowPosition1 * kRowLength + sample] = state.X1;
    run.State[kRowVelocity1 * kRowLength + sample] = state.V1;
    run.State[kRowPosition2 * kRowLength + sample] = state.X2;
    run.State[kRowVelocity2 * kRowLength + sample] = state.V2;
    detailed.MotorForce[sample] = motor(time, state);
    // count samples span count - 1 intervals, so the last sample is stored without stepping on.
    if (sample == count - 1) break;
    for (int k = 0; k < steps; ++k) {
      state = RungeKuttaStep(system, motor, time + k * step, state, step);
    }
  }
  return detailed;
}

}  // namespace sim
