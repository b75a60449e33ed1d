// One simulated or loaded run, laid out as the chart library's Rysuj expects it.
#pragma once

#include <vector>

namespace sim {

// Rows of the state history; each row is kRowLength samples long, element r * kRowLength + i.
constexpr int kRowLength = 10000;
constexpr int kStateRows = 4;
constexpr int kStateSize = kStateRows * kRowLength;
constexpr int kRowPosition1 = 0;
constexpr int kRowVelocity1 = 1;
constexpr int kRowPosition2 = 2;
constexpr int kRowVelocity2 = 3;

// Kind of results.
constexpr int kRotational = 1;  // rad, rad/s, N·m
constexpr int kHoist = 2;       // m, m/s, N (positive is upwards)

// Scenarios. A rotational drive has start-up and braking (2); a hoist has all three.
constexpr int kStartUp = 1;
constexpr int kBrakingLowering = 2;
constexpr int kBraking = kBrakingLowering;
constexpr int kBrakingLifting = 3;

struct Run {
  int Scenario = kStartUp;
  int Kind = kHoist;
  int SampleCount = 0;        // at most kRowLength
  std::vector<double> Time;   // SampleCount values [s], never decreasing
  std::vector<double> Link;   // SampleCount values: link force [N] or torque [N·m]
  std::vector<double> State;  // kStateSize values, rows x1, v1, x2, v2; tail of each row zero

  double StateAt(int row, int sample) const { return State[row * kRowLength + sample]; }
};

}  // namespace sim
