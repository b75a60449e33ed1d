#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/sim/TwoMassSystem.h"

namespace sim {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct FreeLoadCase {
  double Mass1;
  double Mass2;
  double Stiffness;
  double Force;
};

// Constant force on the first mass, the second free, no damping, both at rest and the link
// relaxed at t = 0: the deflection is F·m2 / ((m1 + m2)·c) · (1 - cos ωt), ω² = c / J_eq.
TEST(TwoMassSystem, UndampedLinkUnderConstantForceMatchesClosedForm) {
  const FreeLoadCase cases[] = {
      {0.5, 1.5, 2000, 50},     // light motor, heavy load
      {3.0, 0.2, 800, 10},      // heavy motor, light load
      {1500, 2000, 1e6, 5000},  // hoist-sized
  };
  for (const FreeLoadCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "m1 " << c.Mass1 << " m2 " << c.Mass2);
    const TwoMassSystem system{c.Mass1, c.Mass2, c.Stiffness, 0.0, 0.0};
    const double equivalentMass = c.Mass1 * c.Mass2 / (c.Mass1 + c.Mass2);
    const double period = 2 * kPi * std::sqrt(equivalentMass / c.Stiffness);
    const DetailedRun detailed = Integrate(
        system, [&](double, const MassState&) { return c.Force; }, MassState{},
        Sampling{12 * period, kRowLength, period / 100});
    const sim::Run& run = detailed.Result;

    const double meanDeflection = c.Force * c.Mass2 / ((c.Mass1 + c.Mass2) * c.Stiffness);
    std::vector<double> crossings;
    double largestDeflection = 0;
    for (int i = 0; i + 1 < run.SampleCount; ++i) {
      const double a =
          run.StateAt(kRowPosition1, i) - run.StateAt(kRowPosition2, i) - meanDeflection;
      const double b =
          run.StateAt(kRowPosition1, i + 1) - run.StateAt(kRowPosition2, i + 1) - meanDeflection;
      largestDeflection = std::max(largestDeflection, b + meanDeflection);
      if ((a < 0) != (b < 0)) {
        crossings.push_back(run.Time[i] + (run.Time[i + 1] - run.Time[i]) * a / (a - b));
      }
    }
    ASSERT_GE(crossings.size(), 20u);
    const double measuredPeriod =
        2 * (crossings.back() - crossings.front()) / (crossings.size() - 1);
    EXPECT_NEAR(measuredPeriod, period, 1e-4 * period);
    // A suddenly applied force stretches the link to twice its mean deflection.
    EXPECT_NEAR(largestDeflection, 2 * meanDeflection, 1e-4 * meanDeflection);
    // Momentum of the pair grows by the force alone.
    for (int i = 0; i < run.SampleCount; i += 97) {
      const double momentum =
          c.Mass1 * run.StateAt(kRowVelocity1, i) + c.Mass2 * run.StateAt(kRowVelocity2, i);
      EXPECT_NEAR(momentum, c.Force * run.Time[i], 1e-9 * c.Force * run.Time.back());
    }
  }
}

// At the coarsest step the parameter checks allow (1/50 of the link period) the integrated
// deflection still follows the closed form over many periods; a lower-order method drifts in phase.
TEST(TwoMassSystem, CoarsestAllowedStepKeepsThePhase) {
  const double m1 = 0.5, m2 = 1.5, c = 2000, force = 50;
  const TwoMassSystem system{m1, m2, c, 0.0, 0.0};
  const double omega = std::sqrt(c / (m1 * m2 / (m1 + m2)));
  const double period = 2 * kPi / omega;
  const int periods = 20;
  const DetailedRun detailed = Integrate(
      system, [&](double, const MassState&) { return force; }, MassState{},
      Sampling{periods * period, periods * 10 + 1, period / 50});
  const sim::Run& run = detailed.Result;
  const double meanDeflection = force * m2 / ((m1 + m2) * c);
  for (int i = 0; i < run.SampleCount; ++i) {
    const double exact = meanDeflection * (1 - std::cos(omega * run.Time[i]));
    ASSERT_NEAR(run.StateAt(kRowPosition1, i) - run.StateAt(kRowPosition2, i), exact,
                1e-3 * meanDeflection)
        << "t = " << run.Time[i];
  }
}

// A stretched, damped link let go with no external force rings down with the logarithmic
// decrement 2πζ / sqrt(1 - ζ²), ζ = d / (2·sqrt(c·J_eq)), and the damper takes all its energy.
TEST(TwoMassSystem, FreeRingDownFollowsTheDampingRatio) {
  const double m1 = 2, m2 = 3, c = 5000, dampingRatio = 0.05;
  const double equivalentMass = m1 * m2 / (m1 + m2);
  const double d = 2 * dampingRatio * std::sqrt(c * equivalentMass);
  const TwoMassSystem system{m1, m2, c, d, 0.0};
  const double period = 2 * kPi * std::sqrt(equivalentMass / c);
  MassState start;
  start.X1 = 0.01;
  const DetailedRun detailed = Integrate(
      system, [](double, const MassState&) { return 0.0; }, start,
      Sampling{20 * period, kRowLength, period / 100});
  const sim::Run& run = detailed.Result;
  const auto deflection = [&](int i) {
    return run.StateAt(kRowPosition1, i) - run.StateAt(kRowPosition2, i);
  };

  std::vector<double> peakTimes, peaks;
  for (int i = 1; i + 1 < run.SampleCount; ++i) {
    const double a = deflection(i - 1), b = deflection(i), e = deflection(i + 1);
    if (b > a && b >= e) {
      // Vertex of the parabola through the three samples.
      const double shift = (a - e) / (2 * (a - 2 * b + e));
      peakTimes.push_back(run.Time[i] + shift * (run.Time[i + 1] - run.Time[i]));
      peaks.push_back(b - (a - e) * shift / 4);
    }
  }
  ASSERT_GE(peaks.size(), 15u);
  const double n = static_cast<double>(peaks.size() - 1);
  const double decrement = std::log(peaks.front() / peaks.back()) / n;
  const double expectedDecrement =
      2 * kPi * dampingRatio / std::sqrt(1 - dampingRatio * dampingRatio);
  EXPECT_NEAR(decrement, expectedDecrement, 1e-3 * expectedDecrement);
  const double dampedPeriod = period / std::sqrt(1 - dampingRatio * dampingRatio);
  EXPECT_NEAR((peakTimes.back() - peakTimes.front()) / n, dampedPeriod, 1e-4 * dampedPeriod);

  const double startEnergy = c * start.X1 * start.X1 / 2;
  double dissipated = 0;
  for (int i = 1; i < run.SampleCount; ++i) {
    const auto power = [&](int j) {
      const double slip = run.StateAt(kRowVelocity1, j) - run.StateAt(kRowVelocity2, j);
      return d * slip * slip;
    };
    dissipated += (power(i - 1) + power(i)) / 2 * (run.Time[i] - run.Time[i - 1]);
  }
  const int last = run.SampleCount - 1;
  const double v1 = run.StateAt(kRowVelocity1, last), v2 = run.StateAt(kRowVelocity2, last);
  const double endEnergy =
      m1 * v1 * v1 / 2 + m2 * v2 * v2 / 2 + c * deflection(last) * deflection(last) / 2;
  EXPECT_NEAR(endEnergy + dissipated, startEnergy, 1e-4 * startEnergy);
  EXPECT_GT(dissipated, 0.9 * startEnergy);
}

TEST(TwoMassSystem, RefusesSamplingItCannotHonour) {
  const TwoMassSystem system{1, 1, 100, 0, 0};
  const auto motor = [](double, const MassState&) { return 0.0; };
  const Sampling bad[] = {
      {1.0, 1, 1e-3},  // one sample has no interval
      {1.0, kRowLength + 1, 1e-3},
      {0.0, 100, 1e-3},
      {1.0, 100, 0.0},
      {1e9, 100, 1e-3},  // more steps than allowed
  };
  for (const Sampling& sampling : bad) {
    SCOPED_TRACE(::testing::Message() << sampling.Duration << " s, " << sampling.SampleCount);
    EXPECT_THROW(Integrate(system, motor, MassState{}, sampling), std::invalid_argument);
  }
}

TEST(TwoMassSystem, DivergenceIsReportedNotReturned) {
  // A step far beyond RK4's stability bound for this link.
  const TwoMassSystem system{1, 1, 1e8, 0, 0};
  MassState start;
  start.X1 = 1;
  EXPECT_THROW(
      Integrate(
          system, [](double, const MassState&) { return 0.0; }, start, Sampling{100, 1000, 0.1}),
      std::runtime_error);
}

}  // namespace
}  // namespace sim
