// Parameters of the simulated drive, their defaults, their checks and the parameter file.
//
// Parameter file: plain text, one "name = value" per line; "#" starts a comment (also after a
// value); blank lines are ignored; numbers use a decimal point ("2.5e-4"). Every name may appear
// once; names not given keep the defaults of the chosen kind. Units follow the kind: rotational
// (kind = 1) in kg·m², N·m/rad, N·m·s/rad, rad/s, N·m; hoist (kind = 2) reduced to rope speed in
// kg, N/m, N·s/m, m/s, N.
//
//   kind                 1 rotational drive, 2 hoist                       default 2
//   mass1                J1 / m1 of the motor side (hoist: motor and drum reduced to the rope)
//   mass2                J2 / m2 of the load side (hoist: the load, its weight is mass2 · 9.81 N)
//   stiffness            c of the link (shaft or rope), > 0
//   damping              d of the link, >= 0
//   rated_speed          speed the start-up reaches and the braking starts from, > 0
//   ramp_time            time of the speed reference ramp from 0 to rated speed [s], > 0
//   speed_time_constant  time constant of the speed loop with both masses rigid [s], > 0
//   force_limit          largest motor torque / force either way, > 0 (hoist: > load weight)
//   duration             simulated time of each run [s], > 0
//   time_step            largest integration step [s]; at most 1/50 of the link period
//                        2π·sqrt(J_eq / c), J_eq = J1·J2 / (J1 + J2)
//   samples              samples per run including t = 0 and t = duration, 2 .. 10000
//
// Example:
//   # a lighter load on a stiffer rope
//   mass2 = 1200        # kg
//   stiffness = 2.5e6   # N/m
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>

#include "host/sim/Run.h"

namespace sim {

constexpr double kGravity = 9.81;  // [m/s²]

// The drive is a speed controller. Its reference ramps from the start speed to the target speed
// at rated_speed / ramp_time, and the motor force is
//   F = clamp(F_load + K · (v_ref - v1), -force_limit, +force_limit)
//   K = (m1 + m2) / speed_time_constant
// with the load force fed forward (the hoist's weight m2·g; none for the rotational drive, whose
// second mass runs free). At zero reference the controller holds the drive at rest; a holding
// brake is not modelled. The link is linear both ways, a rope that never goes slack; the default
// ramps keep it taut (deceleration well below g/2).
struct DriveParameters {
  int Kind = kHoist;
  double Mass1 = 0;
  double Mass2 = 0;
  double Stiffness = 0;
  double Damping = 0;
  double RatedSpeed = 0;
  double RampTime = 0;
  double SpeedTimeConstant = 0;
  double ForceLimit = 0;
  double Duration = 0;
  double TimeStep = 0;
  int SampleCount = 0;
};

// A hoist lifting 2000 kg at 1 m/s on a rope of 1e6 N/m.
DriveParameters DefaultHoist();
// A 150 rad/s drive with a 0.6 kg·m² motor and a 2.4 kg·m² load on a 6000 N·m/rad shaft.
DriveParameters DefaultRotationalDrive();
// The defaults of a kind (1 or 2); throws std::invalid_argument for any other kind.
DriveParameters DefaultParameters(int kind);

// Load force on the second mass: m2·g for a hoist, 0 for a rotational drive.
double LoadForce(const DriveParameters& parameters);

// A parameter value that cannot be used. Line() is the line of the parameter file, 0 when the
// values did not come from a file; Parameter() names the parameter judged.
class ParameterError : public std::runtime_error {
 public:
  ParameterError(std::string parameter, int line, const std::string& message);
  const std::string& Parameter() const noexcept { return parameter_; }
  int Line() const noexcept { return line_; }

 private:
  std::string parameter_;
  int line_;
};

// Throws ParameterError for values that make no physical sense or cannot be integrated stably:
// non-finite values, masses, stiffness, speed, times or force limit not above 0, negative damping,
// samples outside 2 .. 10000, a hoist whose force limit does not exceed the load weight, a
// time_step above 1/50 of the link period (or of the decay time of an overdamped link) or above
// 1/10 of the speed loop's time constant on the first mass, more than 1e7 integration steps.
void Validate(const DriveParameters& parameters);

// Reads a parameter file over the defaults of its kind and validates the result. Malformed lines,
// unknown or repeated names and bad values throw ParameterError naming the line, e.g.
// "line 3: stiffness must be greater than 0 (got -5)". A value judged together with others (the
// time step against the link period) is reported at the last of their lines in the file.
DriveParameters ReadParameters(std::istream& input);
DriveParameters LoadParameterFile(const std::string& path);

}  // namespace sim
