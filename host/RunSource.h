// Where the runs of a chart window come from: the simulation or a result file. Every function
// returns all runs or throws std::runtime_error with a message for the user; nothing is ever
// half loaded.
#pragma once

#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "host/sim/Run.h"

namespace host {

// The default drive of a kind (1 rotational, 2 hoist).
std::vector<sim::Run> SimulatedRuns(int kind);
// The drive of a parameter file; `expectedKind` 0 takes the file's kind, 1 or 2 must match it.
std::vector<sim::Run> SimulatedRunsFromFile(const std::string& parameterFile, int expectedKind);
std::vector<sim::Run> RunsFromCsvFile(const std::string& csvFile);

// The runs the command line asks for (the hoist when it names none).
std::vector<sim::Run> RunsOf(const Options& options);

// The whole content of a file named in UTF-8 (any characters, unlike the narrow stream paths).
std::string ReadWholeFile(const std::string& fileName);

}  // namespace host
