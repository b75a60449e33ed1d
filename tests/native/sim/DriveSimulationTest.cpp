/*
 * Runs the two-mass simulation for each kind and scenario and checks the results against physics
 * rather than against stored curves. Simulate returns a Run with time, link force and a row-wise
 * state array, while SimulateDetailed adds the motor force that the energy balance needs. The
 * tests recompute velocities, link force and energy from the samples, then look at how runs start
 * and end. Tolerances scale with the rated speed, the force limit or the energies involved, so
 * they hold for both kinds despite their different units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/sim/DriveSimulation.h"

namespace sim {
namespace {

struct RunCase {
  const char* Name;
  int Kind;
  int Scenario;
};

// The scenarios each kind offers, two for the rotational drive and three for the hoist; a new
// scenario needs a row here to get the layout and energy checks.
const RunCase kDefaultRuns[] = {
    {"rotational start-up", kRotational, kStartUp},
    {"rotational braking", kRotational, kBraking},
    {"hoist start-up", kHoist, kStartUp},
    {"hoist braking while lowering", kHoist, kBrakingLowering},
    {"hoist braking while lifting", kHoist, kBrakingLifting},
};

// Positive when the first mass is ahead of the second, which stretches the link and makes the
// spring part of the link force positive.
double Deflection(const sim::Run& run, int i) {
  return run.StateAt(kRowPosition1, i) - run.StateAt(kRowPosition2, i);
}

TEST(DriveSimulation, RunsAreLaidOutForTheChartLibrary) {
  for (const RunCase& c : kDefaultRuns) {
    SCOPED_TRACE(c.Name);
    const DriveParameters p = DefaultParameters(c.Kind);
    const sim::Run run = Simulate(p, c.Scenario);
    EXPECT_EQ(run.Kind, c.Kind);
    EXPECT_EQ(run.Scenario, c.Scenario);
    ASSERT_EQ(run.SampleCount, p.SampleCount);
    ASSERT_LE(run.SampleCount, kRowLength);
    ASSERT_EQ(run.Time.size(), static_cast<size_t>(run.SampleCount));
    ASSERT_EQ(run.Link.size(), static_cast<size_t>(run.SampleCount));
    // The state array keeps its full size whatever the sample count, unlike Time and Link, which
    // are exactly as long as the run.
    ASSERT_EQ(run.State.size(), static_cast<size_t>(kStateSize));
    EXPECT_EQ(run.Time.front(), 0.0);
    EXPECT_DOUBLE_EQ(run.Time.back(), p.Duration);

    // Both ends are sampled, so n samples span n - 1 intervals: 5 samples over 2 s would be 0.5 s
    // apart.
    const double dt = p.Duration / (p.SampleCount - 1);
    for (int i = 1; i < run.SampleCount; ++i) {
      ASSERT_GT(run.Time[i], run.Time[i - 1]) << "sample " << i;
    }
    // Central differences need a neighbour on each side, so the first and last samples are left
    // out.
    for (int i = 1; i + 1 < run.SampleCount; ++i) {
      // Rows 1 and 3 are the rates of change of rows 0 and 2.
      const double v1 =
          (run.StateAt(kRowPosition1, i + 1) - run.StateAt(kRowPosition1, i - 1)) / (2 * dt);
      const double v2 =
          (run.StateAt(kRowPosition2, i + 1) - run.StateAt(kRowPosition2, i - 1)) / (2 * dt);
      ASSERT_NEAR(run.StateAt(kRowVelocity1, i), v1, 1e-4 * p.RatedSpeed) << "sample " << i;
      ASSERT_NEAR(run.StateAt(kRowVelocity2, i), v2, 1e-4 * p.RatedSpeed) << "sample " << i;
    }
    for (int i = 0; i < run.SampleCount; ++i) {
      // Spring force plus damper force, rebuilt from the stored state, so the Link series cannot
      // drift from the positions and velocities beside it.
      const double link =
          p.Stiffness * Deflection(run, i) +
          p.Damping * (run.StateAt(kRowVelocity1, i) - run.StateAt(kRowVelocity2, i));
      ASSERT_NEAR(run.Link[i], link, 1e-9 * p.ForceLimit) << "sample " << i;
    }
    for (int row = 0; row < kStateRows; ++row) {
      // The part of each row beyond the run must be zero.
      for (int i = run.SampleCount; i < kRowLength; ++i) {
        ASSERT_EQ(run.StateAt(row, i), 0.0) << "row " << row << " sample " << i;
      }
    }
  }
}

// Work of the motor = change of kinetic, spring and load potential energy + work of the damper,
// each side summed from the samples independently of the integrator.
TEST(DriveSimulation, MotorWorkBalancesEnergyAndDissipation) {
  for (const RunCase& c : kDefaultRuns) {
    SCOPED_TRACE(c.Name);
    const DriveParameters p = DefaultParameters(c.Kind);
    const DetailedRun detailed = SimulateDetailed(p, c.Scenario);
    const sim::Run& run = detailed.Result;
    // Only the hoist has potential energy in its load; with 0 here the height term drops out for
    // the rotational drive.
    const double load = c.Kind == kHoist ? p.Mass2 * kGravity : 0.0;
    // Energy stored at sample i: kinetic energy of both masses, the spring, and the height of the
    // load. Only differences between two samples matter, so the zero point of the positions is
    // free.
    const auto energy = [&](int i) {
      const double v1 = run.StateAt(kRowVelocity1, i);
      const double v2 = run.StateAt(kRowVelocity2, i);
      const double deflection = Deflection(run, i);
      return p.Mass1 * v1 * v1 / 2 + p.Mass2 * v2 * v2 / 2 +
             p.Stiffness * deflection * deflection / 2 + load * run.StateAt(kRowPosition2, i);
    };
    const auto motorPower = [&](int i) {
      return detailed.MotorForce[i] * run.StateAt(kRowVelocity1, i);
    };
    // The damper force times the slip speed; the square keeps it from being negative, so
    // dissipation can only grow.
    const auto damperPower = [&](int i) {
      const double slip = run.StateAt(kRowVelocity1, i) - run.StateAt(kRowVelocity2, i);
      return p.Damping * slip * slip;
    };
    double motorWork = 0;
    double dissipated = 0;
    for (int i = 1; i < run.SampleCount; ++i) {
      const double dt = run.Time[i] - run.Time[i - 1];
      // Trapezoidal rule: the mean of the powers at both ends of the interval times its length.
      motorWork += (motorPower(i - 1) + motorPower(i)) / 2 * dt;
      dissipated += (damperPower(i - 1) + damperPower(i)) / 2 * dt;
    }
    const double stored = energy(run.SampleCount - 1) - energy(0);
    // Without this a run in which the masses never moved against each other would pass the balance
    // without testing the damper term.
    ASSERT_GT(dissipated, 0.0);
    // The tolerance adds up magnitudes because the terms can have opposite signs and nearly
    // cancel, for instance when the motor takes energy out during braking.
    EXPECT_NEAR(motorWork, stored + dissipated,
                1e-5 * (std::abs(motorWork) + std::abs(stored) + dissipated));
  }
}

TEST(DriveSimulation, StartUpSettlesAtRatedSpeedWithTheLoadOnTheLink) {
  for (const int kind : {kRotational, kHoist}) {
    SCOPED_TRACE(kind);
    const DriveParameters p = DefaultParameters(kind);
    const sim::Run run = Simulate(p, kStartUp);
    const int last = run.SampleCount - 1;
    const double load = kind == kHoist ? p.Mass2 * kGravity : 0.0;
    // The run starts in static balance, with the rope already stretched by the weight; an
    // unstretched start would make the load drop and swing.
    EXPECT_NEAR(run.Link[0], load, 1e-9 * p.ForceLimit);
    EXPECT_NEAR(run.StateAt(kRowVelocity1, last), p.RatedSpeed, 1e-3 * p.RatedSpeed);
    EXPECT_NEAR(run.StateAt(kRowVelocity2, last), p.RatedSpeed, 1e-3 * p.RatedSpeed);
    EXPECT_NEAR(run.Link[last], load, 1e-3 * p.ForceLimit);
    EXPECT_GT(run.StateAt(kRowPosition2, last), run.StateAt(kRowPosition2, 0));
  }
}

struct BrakingCase {
  const char* Name;
  int Kind;
  int Scenario;
  double Mass2;
  double StartDirection;  // sign of the speeds before braking
};

// Braked runs come to rest; the hoist's rope then carries exactly the weight of the load.
TEST(DriveSimulation, BrakedRunsEndAtRestWithTheStaticLinkForce) {
  // The mass replaces the default, which tries the hoist away from its usual load. The heaviest,
  // 2800 kg, weighs about 27.5 kN and stays below the 30 kN force limit, as validation demands.
  const BrakingCase cases[] = {
      {"rotational", kRotational, kBraking, 2.4, +1},
      {"hoist lowering", kHoist, kBrakingLowering, 2000, -1},
      {"hoist lifting", kHoist, kBrakingLifting, 2000, +1},
      {"hoist lowering a light load", kHoist, kBrakingLowering, 500, -1},
      {"hoist lifting a heavy load", kHoist, kBrakingLifting, 2800, +1},
  };
  for (const BrakingCase& c : cases) {
    SCOPED_TRACE(c.Name);
    DriveParameters p = DefaultParameters(c.Kind);
    p.Mass2 = c.Mass2;
    const sim::Run run = Simulate(p, c.Scenario);
    const int last = run.SampleCount - 1;
    // The first sample is the initial state before any integration step, so it is compared
    // exactly.
    EXPECT_EQ(run.StateAt(kRowVelocity1, 0), c.StartDirection * p.RatedSpeed);
    EXPECT_EQ(run.StateAt(kRowVelocity2, 0), c.StartDirection * p.RatedSpeed);
    // Covers the last tenth of the run, not just its final sample, since a speed still oscillating
    // could pass through zero there.
    for (int i = last - run.SampleCount / 10; i <= last; ++i) {
      ASSERT_LT(std::abs(run.StateAt(kRowVelocity1, i)), 1e-3 * p.RatedSpeed) << "sample " << i;
      ASSERT_LT(std::abs(run.StateAt(kRowVelocity2, i)), 1e-3 * p.RatedSpeed) << "sample " << i;
    }
    const double weight = c.Kind == kHoist ? c.Mass2 * kGravity : 0.0;
    EXPECT_NEAR(run.Link[last], weight, 1e-4 * p.ForceLimit);
    // The load has moved on in its direction of travel, lowering means down.
    EXPECT_GT(c.StartDirection * (run.StateAt(kRowPosition2, last) - run.StateAt(kRowPosition2, 0)),
              0.0);
  }
}

TEST(DriveSimulation, BrakingWhileLoweringLoadsTheRopeMoreThanBrakingWhileLifting) {
  const DriveParameters p = DefaultHoist();
  const sim::Run lowering = Simulate(p, kBrakingLowering);
  const sim::Run lifting = Simulate(p, kBrakingLifting);
  // With 2000 kg this is about 19620 N, so the lowering peak must pass roughly 20600 N and the
  // lifting minimum fall below roughly 18640 N.
  const double weight = p.Mass2 * kGravity;
  // Decelerating a falling load pulls on the rope, decelerating a rising one relieves it.
  EXPECT_GT(*std::max_element(lowering.Link.begin(), lowering.Link.end()), 1.05 * weight);
  EXPECT_LT(*std::min_element(lifting.Link.begin(), lifting.Link.end()), 0.95 * weight);
  // The rope stays taut throughout.
  EXPECT_GT(*std::min_element(lifting.Link.begin(), lifting.Link.end()), 0.0);
}

// The order of the returned runs is part of the contract, as they are picked by index here. A
// scenario belonging to the other kind, or the number 0, is refused.
TEST(DriveSimulation, EachKindGivesItsScenarios) {
  const auto rotational = SimulateAll(DefaultRotationalDrive());
  ASSERT_EQ(rotational.size(), 2u);
  EXPECT_EQ(rotational[0].Scenario, kStartUp);
  EXPECT_EQ(rotational[1].Scenario, kBraking);
  const auto hoist = SimulateAll(DefaultHoist());
  ASSERT_EQ(hoist.size(), 3u);
  EXPECT_EQ(hoist[2].Scenario, kBrakingLifting);
  EXPECT_THROW(Simulate(DefaultRotationalDrive(), kBrakingLifting), std::invalid_argument);
  EXPECT_THROW(Simulate(DefaultHoist(), 0), std::invalid_argument);
}

TEST(DriveSimulation, RefusesInvalidParametersBeforeIntegrating) {
  DriveParameters p = DefaultHoist();
  p.Stiffness = -1;
  // Simulate validates its input itself, so a caller that skipped Validate gets a ParameterError
  // instead of a diverging run.
  EXPECT_THROW(Simulate(p, kStartUp), ParameterError);
}

}  // namespace
}  // namespace sim
