// The demo host's command line.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace host {

struct Options {
  int Kind = 0;                    // 1 or 2; 0 when not given
  std::string ParameterFile;       // simulation parameters over the defaults of their kind
  std::string CsvFile;             // results to show instead of a simulation
  std::string OutputFolder;        // demo mode when not empty
  double HoldSeconds = 3;          // demo mode: time to stay up after "ready" unless "done" appears
  std::vector<std::string> Picks;  // demo mode: menu commands to run after the exports
  bool Hover = false;              // demo mode: the pointer rests on the chart at the end
  // Demo mode: the files written beside each chart's BMP through the chart's context menu, in
  // this order: "svg", "emf", "csv" (each at most once).
  std::vector<std::string> Exports;
  bool Help = false;

  bool DemoMode() const { return !OutputFolder.empty(); }
  // Whether runs are loaded at start (always in demo mode: the hoist when nothing is named).
  bool LoadsAtStart() const {
    return DemoMode() || Kind != 0 || !ParameterFile.empty() || !CsvFile.empty();
  }
};

// A command line that cannot be used; the message says why in plain words.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program name; "--name value" and "--name=value" both work.
Options ParseCommandLine(const std::vector<std::string>& arguments);

const char* UsageText();

}  // namespace host
