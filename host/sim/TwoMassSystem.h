// Two masses joined by an elastic link, integrated with fixed-step fourth-order Runge-Kutta.
//
// The first mass is driven by the motor, the second carries a constant load force. Quantities are
// generic: for a rotational drive "mass" is an inertia [kg·m²], "force" a torque [N·m], positions
// are angles [rad] and velocities angular velocities [rad/s]; for a hoist they are reduced to rope
// speed ([kg], [N], [m], [m/s], positive upwards).
//
//   m1 · dv1/dt = F_motor - S        S = c · (x1 - x2) + d · (v1 - v2)
//   m2 · dv2/dt = S - F_load
#pragma once

#include <functional>
#include <vector>

#include "host/sim/Run.h"

namespace sim {

struct TwoMassSystem {
  double Mass1 = 0;      // m1 [kg] or J1 [kg·m²]
  double Mass2 = 0;      // m2 [kg] or J2 [kg·m²]
  double Stiffness = 0;  // c [N/m] or [N·m/rad]
  double Damping = 0;    // d [N·s/m] or [N·m·s/rad]
  double LoadForce = 0;  // constant force on the second mass against the positive direction [N]
};

struct MassState {
  double X1 = 0;
  double V1 = 0;
  double X2 = 0;
  double V2 = 0;
};

double LinkForce(const TwoMassSystem& system, const MassState& state);

// J_eq = m1·m2 / (m1 + m2).
double EquivalentMass(const TwoMassSystem& system);

// Period of the undamped link oscillation, 2π·sqrt(J_eq / c) [s].
double LinkPeriod(const TwoMassSystem& system);

// Force of the motor on the first mass at a time [s] and state; called at every Runge-Kutta stage.
using MotorLaw = std::function<double(double time, const MassState& state)>;

struct Sampling {
  double Duration = 0;  // [s], sample j lies at j · Duration / (SampleCount - 1)
  int SampleCount = 0;  // 2 .. kRowLength
  double MaxStep = 0;  // largest integration step [s]; each sample interval is cut into equal steps
};

// Integration steps per sample interval for a sampling (a real number, so that a huge count does
// not overflow before it is rejected).
double StepsPerSample(const Sampling& sampling);

constexpr double kMaxIntegrationSteps = 1e7;

// A run together with the motor force at each sample, which the Run layout has no room for.
struct DetailedRun {
  Run Result;
  std::vector<double> MotorForce;
};

// Integrates from `initial` at t = 0. The Run's Scenario and Kind are left for the caller.
// Throws std::invalid_argument for a sampling outside the ranges above or needing more than
// kMaxIntegrationSteps steps, and std::runtime_error when the state stops being finite.
DetailedRun Integrate(const TwoMassSystem& system, const MotorLaw& motor, const MassState& initial,
                      const Sampling& sampling);

}  // namespace sim
