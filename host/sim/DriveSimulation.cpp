/*
 * Turns drive parameters and a scenario number into a simulated run by setting up a two-mass
 * system, a speed-controlled motor law and a starting state, then handing them to Integrate.
 * SimulateDetailed does this work; Simulate keeps just the run from its result, and SimulateAll
 * goes through the scenarios of the kind in turn. Validation comes first because the set-up
 * divides by the stiffness, the ramp time and the speed loop's time constant.
 */
#include "host/sim/DriveSimulation.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sim {

std::vector<int> ScenariosOf(int kind) {
  if (kind == kHoist) return {kStartUp, kBrakingLowering, kBrakingLifting};
  return {kStartUp, kBraking};
}

TwoMassSystem SystemOf(const DriveParameters& parameters) {
  return {parameters.Mass1, parameters.Mass2, parameters.Stiffness, parameters.Damping,
          LoadForce(parameters)};
}

DetailedRun SimulateDetailed(const DriveParameters& parameters, int scenario) {
  Validate(parameters);
  const std::vector<int> scenarios = ScenariosOf(parameters.Kind);
  if (std::find(scenarios.begin(), scenarios.end(), scenario) == scenarios.end()) {
    throw std::invalid_argument("kind " + std::to_string(parameters.Kind) + " has no scenario " +
                                std::to_string(scenario));
  }
  const TwoMassSystem system = SystemOf(parameters);
  const double rated = parameters.RatedSpeed;
  // Braking while lowering runs downwards, every other run forwards.
  const double direction = parameters.Kind == kHoist && scenario == kBrakingLowering ? -1.0 : 1.0;
  const double startSpeed = scenario == kStartUp ? 0.0 : direction * rated;
  const double targetSpeed = scenario == kStartUp ? rated : 0.0;

  const double gain = (system.Mass1 + system.Mass2) / parameters.SpeedTimeConstant;
  const double rampTime = parameters.RampTime;
  const double limit = parameters.ForceLimit;
  const MotorLaw motor = [=](double time, const MassState& state) {
    // min holds the reference at the target once the ramp is over. Braking from -1 with a 2 s ramp
    // gives -1 + 1 · 0.5 = -0.5 at 1 s.
    const double reference =
        startSpeed + (targetSpeed - startSpeed) * std::min(1.0, time / rampTime);
    const double force = system.LoadForce + gain * (reference - state.V1);
    return std::clamp(force, -limit, limit);
  };

  MassState initial;
  // With equal speeds the damper carries nothing, so this stretch alone balances the load: 19620 N
  // on 1e6 N/m is 0.01962 m.
  initial.X1 = system.LoadForce / system.Stiffness;
  initial.V1 = startSpeed;
  initial.X2 = 0;
  initial.V2 = startSpeed;

  DetailedRun detailed = Integrate(
      system, motor, initial, {parameters.Duration, parameters.SampleCount, parameters.TimeStep});
  detailed.Result.Scenario = scenario;
  detailed.Result.Kind = parameters.Kind;
  return detailed;
}

Run Simulate(const DriveParameters& parameters, int scenario) {
  return SimulateDetailed(parameters, scenario).Result;
}

std::vector<Run> SimulateAll(const DriveParameters& parameters) {
  std::vector<Run> runs;
  for (int scenario : ScenariosOf(parameters.Kind)) runs.push_back(Simulate(parameters, scenario));
  return runs;
}

}  // namespace sim
