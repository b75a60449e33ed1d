// The analysis against the physics of the two-mass drive: a link that rings freely, simulated by
// the demo host's integrator, must show the closed-form period and the decrement of its damping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/sim/DriveParameters.h"
#include "host/sim/DriveSimulation.h"
#include "host/sim/TwoMassSystem.h"
#include "lodrav/analysis/RunAnalysis.h"

namespace lodrav::analysis {
namespace {

constexpr double kPi = 3.14159265358979323846;

// With the motor force equal to the load force the masses' common motion is uniform and the
// deflection y = x1 - x2 (from its static value) obeys J_eq y'' + d y' + c y = 0, J_eq = m1 m2 /
// (m1 + m2). The link force S - static = c y + d y' decays with sigma = d / (2 J_eq) and rings at
// omega_d = sqrt(c / J_eq - sigma^2), so successive peaks have the ratio e^{sigma T_d}:
// decrement = sigma T_d = 2 pi sigma / omega_d.
double Decrement(const sim::TwoMassSystem& s) {
  const double jeq = sim::EquivalentMass(s);
  const double sigma = s.Damping / (2 * jeq);
  return 2 * kPi * sigma / std::sqrt(s.Stiffness / jeq - sigma * sigma);
}

sim::DriveParameters Changed(sim::DriveParameters p, double sim::DriveParameters::*field,
                             double value) {
  p.*field = value;
  return p;
}

TEST(LinkPhysics, FreelyRingingLinkShowsTheClosedFormPeriodAndTheDampingsDecrement) {
  using P = sim::DriveParameters;
  const struct {
    const char* Name;
    P Parameters;
  } cases[] = {
      {"hoist", sim::DefaultHoist()},
      {"rotational drive", sim::DefaultRotationalDrive()},
      {"hoist on a lightly damped rope", Changed(sim::DefaultHoist(), &P::Damping, 1000)},
      {"hoist on a stiff, well damped rope",
       Changed(Changed(sim::DefaultHoist(), &P::Stiffness, 4e6), &P::Damping, 12000)},
      {"rotational drive, heavy motor", Changed(sim::DefaultRotationalDrive(), &P::Mass1, 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    sim::Validate(c.Parameters);
    const sim::TwoMassSystem system = sim::SystemOf(c.Parameters);
    const double period = sim::LinkPeriod(system);
    const double sigma = system.Damping / (2 * sim::EquivalentMass(system));
    // Long enough for the ring to fade to 1e-4 of its start, so the final value is the static
    // one; at least 40 samples a period.
    const double duration = std::log(1e4) / sigma;
    const int samples =
        std::min(sim::kRowLength, static_cast<int>(std::ceil(40 * duration / period)) + 1);
    ASSERT_LE(duration / (samples - 1), period / 40);

    sim::MassState start;
    // The static deflection plus a kick of a thousandth of the force limit.
    start.X1 = (system.LoadForce + 1e-3 * c.Parameters.ForceLimit) / system.Stiffness;
    const double load = system.LoadForce;
    const sim::DetailedRun detailed =
        sim::Integrate(system, [load](double, const sim::MassState&) { return load; }, start,
                       {duration, samples, c.Parameters.TimeStep});
    const sim::Run& run = detailed.Result;

    const std::optional<LinkAnalysis> link =
        AnalyzeLink({run.Time.data(), run.Link.data(), static_cast<std::size_t>(run.SampleCount)});
    ASSERT_TRUE(link.has_value());
    EXPECT_NEAR(link->Static, load, 1e-3 * c.Parameters.ForceLimit * 1e-2);
    ASSERT_GE(link->Oscillation.PeakCount, 2);
    ASSERT_TRUE(link->Oscillation.Period && link->Oscillation.LogDecrement);
    EXPECT_NEAR(*link->Oscillation.Period / period, 1, 0.02)
        << "measured " << *link->Oscillation.Period << " s, closed form " << period << " s";
    EXPECT_NEAR(*link->Oscillation.LogDecrement / Decrement(system), 1, 0.10)
        << "measured " << *link->Oscillation.LogDecrement << ", from the damping "
        << Decrement(system);
  }
}

// The hoist's runs step the link force from one level to another along the speed ramps, with a
// ripple of a few per cent that dies within one swing: nothing rings, so no period or decrement
// is made up; the static value is the load's weight.
TEST(LinkPhysics, AHoistsRampsRingTooLittleForAPeriod) {
  const sim::DriveParameters parameters = sim::DefaultHoist();
  for (const int scenario : sim::ScenariosOf(parameters.Kind)) {
    SCOPED_TRACE(scenario);
    const sim::Run run = sim::Simulate(parameters, scenario);
    const std::optional<LinkAnalysis> link =
        AnalyzeLink({run.Time.data(), run.Link.data(), static_cast<std::size_t>(run.SampleCount)});
    ASSERT_TRUE(link.has_value());
    EXPECT_GE(link->Oscillation.TurningPointCount, 3);
    EXPECT_FALSE(link->Oscillation.Period.has_value()) << *link->Oscillation.Period;
    EXPECT_FALSE(link->Oscillation.LogDecrement.has_value());
    const double weight = parameters.Mass2 * 9.81;
    EXPECT_NEAR(link->Static / weight, 1, 0.005);
    EXPECT_TRUE(link->Settled);
  }
}

}  // namespace
}  // namespace lodrav::analysis
