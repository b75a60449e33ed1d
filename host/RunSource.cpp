/*
 * Produces the runs to show, either by simulating a drive or by parsing a result file, and turns
 * failures into messages that name the file or drive concerned. RunsOf picks the source from the
 * options. Both file routes read the bytes with ReadWholeFile and parse them from memory, while
 * both simulation routes end in Simulated. Errors are wrapped on the way up: the inner text is
 * placed inside a fuller sentence and thrown again.
 */
#include "host/RunSource.h"

#include <windows.h>

#include <sstream>
#include <stdexcept>

#include "forms/win32/Text.h"
#include "host/sim/DriveParameters.h"
#include "host/sim/DriveSimulation.h"
#include "host/sim/ResultCsv.h"

namespace host {

namespace {

// The system allocates the text, hence the LocalFree. Where it knows no message for the code, the
// pointer stays null and the result is "error " with the number.
std::string SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = text ? forms::Narrow(text) : "error " + std::to_string(error);
  if (text) LocalFree(text);
  // System messages end in a full stop and a line break. They are cut off because callers go on
  // with their own punctuation, such as ". Nothing was loaded."
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return message;
}

const char* KindName(int kind) { return kind == sim::kRotational ? "rotational drive" : "hoist"; }

// The source text is appended directly to the drive's name, so it is either empty or starts with a
// space, as in "hoist of 'a.txt'".
std::vector<sim::Run> Simulated(const sim::DriveParameters& parameters, const std::string& source) {
  try {
    return sim::SimulateAll(parameters);
  } catch (const std::exception& error) {
    throw std::runtime_error("The simulation of the " + std::string(KindName(parameters.Kind)) +
                             source + " failed: " + error.what());
  }
}

}  // namespace

std::string ReadWholeFile(const std::string& fileName) {
  // Sharing is for reading, so opening fails while another program holds the file open for
  // writing.
  HANDLE file = CreateFileW(forms::Widen(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    throw std::runtime_error("cannot open '" + fileName + "': " + SystemMessage(GetLastError()));
  std::string content;
  char buffer[65536];
  DWORD got = 0;
  BOOL ok = TRUE;
  // A successful read of 0 bytes means the end of the file; a false result means an error. The two
  // are told apart after the loop.
  while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr)) && got > 0)
    content.append(buffer, got);
  // Saved first, since CloseHandle may replace the last error.
  DWORD error = GetLastError();
  CloseHandle(file);
  if (!ok) throw std::runtime_error("cannot read '" + fileName + "': " + SystemMessage(error));
  return content;
}

std::vector<sim::Run> SimulatedRuns(int kind) {
  return Simulated(sim::DefaultParameters(kind), "");
}

std::vector<sim::Run> SimulatedRunsFromFile(const std::string& parameterFile, int expectedKind) {
  sim::DriveParameters parameters;
  try {
    std::istringstream input(ReadWholeFile(parameterFile));
    parameters = sim::ReadParameters(input);
  } catch (const std::exception& error) {
    throw std::runtime_error("The parameter file '" + parameterFile +
                             "' cannot be used: " + error.what() + ". Nothing was simulated.");
  }
  // Done outside the try block, so that this message is not wrapped in "cannot be used".
  if (expectedKind != 0 && parameters.Kind != expectedKind)
    throw std::runtime_error(
        "The parameter file '" + parameterFile + "' describes a " + KindName(parameters.Kind) +
        " (kind = " + std::to_string(parameters.Kind) + "), but --kind " +
        std::to_string(expectedKind) + " asks for a " + KindName(expectedKind) + ".");
  return Simulated(parameters, " of '" + parameterFile + "'");
}

std::vector<sim::Run> RunsFromCsvFile(const std::string& csvFile) {
  try {
    std::istringstream input(ReadWholeFile(csvFile));
    return sim::ReadResultCsv(input);
  } catch (const std::exception& error) {
    throw std::runtime_error("The results in '" + csvFile + "' cannot be shown: " + error.what() +
                             ". Nothing was loaded.");
  }
}

std::vector<sim::Run> RunsOf(const Options& options) {
  // A result file wins over a parameter file, and the kind option is not consulted for it.
  if (!options.CsvFile.empty()) return RunsFromCsvFile(options.CsvFile);
  if (!options.ParameterFile.empty())
    return SimulatedRunsFromFile(options.ParameterFile, options.Kind);
  return SimulatedRuns(options.Kind != 0 ? options.Kind : sim::kHoist);
}

}  // namespace host
