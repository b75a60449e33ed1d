// Demo mode: the host shows its runs, makes the charts readable and writes them out by itself,
// then stays up for a moment so that a script can take a screenshot.
//
// Protocol with the caller, in the output folder:
//   <chart>.bmp  the BMP export of each chart that received a run: rozruch.bmp, then
//                hamowanie.bmp (rotational drive) or hamowanie-opuszczanie.bmp and
//                hamowanie-podnoszenie.bmp (hoist)
//   <chart>.svg, <chart>.emf, <chart>.csv
//                with --export, beside each BMP: the chart as SVG and EMF and its data as CSV,
//                saved through the chart's context menu as a user saves them
//   ready        written last (atomically), once every chart is painted and exported (through
//                the chart window's menu command, as a user exports) and the --pick and --hover
//                steps are done; lists the
//                files written (each BMP, then its --export files), one name a line
//   done         written by the caller when it has seen enough; the host then closes at once,
//                otherwise after the hold time
// The host removes a "ready" and "done" left from an earlier run before it starts.
#pragma once

#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "host/DemoFrame.h"
#include "host/sim/Run.h"

namespace host {

// The file name of the BMP export of a scenario's chart.
std::string ExportName(int scenario, int kind);

// Runs the demo in `frame` (shown); returns when it is time to close. Throws on any error.
void RunDemo(TDemoFrame& frame, const std::vector<sim::Run>& runs, const Options& options);

}  // namespace host
