// The runs a host hands to the chart library: start-up and braking of the drive described by
// DriveParameters (see there for the motor model).
//
// Start-up (scenario 1) begins at rest and ramps the speed reference from 0 to +rated_speed (a
// hoist lifts). Braking begins in steady motion at rated speed and ramps the reference to 0: the
// rotational drive's braking (scenario 2) turns forwards; the hoist brakes while lowering
// (scenario 2, speeds negative, the load moving down) and while lifting (scenario 3). Every run
// starts in equilibrium, the link carrying the load force, the first position at the link's static
// deflection and the second at 0.
#pragma once

#include <vector>

#include "host/sim/DriveParameters.h"
#include "host/sim/Run.h"
#include "host/sim/TwoMassSystem.h"

namespace sim {

// The scenarios of a kind: {1, 2} for a rotational drive, {1, 2, 3} for a hoist.
std::vector<int> ScenariosOf(int kind);

TwoMassSystem SystemOf(const DriveParameters& parameters);

// Validate()s the parameters first (ParameterError); a scenario the kind does not have throws
// std::invalid_argument.
DetailedRun SimulateDetailed(const DriveParameters& parameters, int scenario);
Run Simulate(const DriveParameters& parameters, int scenario);

// One run per scenario of the kind, in scenario order.
std::vector<Run> SimulateAll(const DriveParameters& parameters);

}  // namespace sim
