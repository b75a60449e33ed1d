// Any bytes given to the parameter file reader give parameters that pass Validate or a
// ParameterError naming a line of the file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "host/sim/DriveParameters.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int lineCount = 1;
  for (char c : text) lineCount += c == '\n' || c == '\r';
  sim::DriveParameters parameters;
  try {
    std::istringstream input(text);
    parameters = sim::ReadParameters(input);
  } catch (const sim::ParameterError& error) {
    fuzz::Require(error.Line() >= 1 && error.Line() <= lineCount, "the error names a line");
    fuzz::Require(std::string(error.what()).rfind("line ", 0) == 0, "the message names the line");
    return 0;
  }
  fuzz::Require(parameters.Kind == sim::kRotational || parameters.Kind == sim::kHoist,
                "the kind is one of the two");
  // What the reader accepted, Validate accepts too: the simulation relies on it.
  sim::Validate(parameters);
  return 0;
}
