/*
 * Turns CSV text into runs or chart tables and writes runs back as CSV. Both readers take lines
 * from text::ReadLine, settle on one of two dialects from the header (a chart file of one column
 * may settle it later, from a row), then split each line and parse its fields in that dialect.
 * Faults leave as CsvError carrying the line number the reader counts, so a caller never gets a
 * partial result. The result reader appends each sample to the last run in the list and checks it
 * against that run's earlier samples, so the order of lines matters.
 */
#include "host/sim/ResultCsv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>
#include <string_view>

#include "host/sim/TextParsing.h"

namespace sim {

namespace {

// The position here is the column index passed to ReadValue and ReadChoice for their messages.
// Names must stay lower case, because IsHeader lowers only the file's side before comparing.
constexpr std::array<std::string_view, 6> kColumns = {"scenario", "kind", "time",
                                                      "v1",       "v2",   "link"};
constexpr const char* kHeader = "scenario,kind,time,v1,v2,link";
constexpr const char* kSpreadsheetHeader = "scenario;kind;time;v1;v2;link";

// How the file writes its fields and numbers: the plain format, or the one a spreadsheet with
// Polish regional settings saves (";" between fields, decimal comma).
struct Dialect {
  char Separator = ',';
  char DecimalMark = '.';
};

constexpr Dialect kPlain{',', '.'};
constexpr Dialect kSpreadsheet{';', ','};

// Yields one more field than there are separators: "1,,2" gives three with an empty middle one,
// and an empty line gives one empty field. The views point into the caller's line and die with it.
std::vector<std::string_view> SplitFields(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto end = line.find(separator);
    // Without a further separator end is npos, and substr then takes the rest of the line.
    fields.push_back(text::Trim(line.substr(0, end)));
    if (end == std::string_view::npos) return fields;
    line.remove_prefix(end + 1);
  }
}

bool IsHeader(std::string_view line, char separator) {
  const auto fields = SplitFields(line, separator);
  if (fields.size() != kColumns.size()) return false;
  for (size_t i = 0; i < fields.size(); ++i) {
    // Equal lengths are settled first, so the index c below stays inside both strings.
    if (fields[i].size() != kColumns[i].size()) return false;
    for (size_t c = 0; c < fields[i].size(); ++c) {
      // The cast is needed because tolower is undefined for negative char values, which bytes of
      // non-ASCII text can be.
      if (std::tolower(static_cast<unsigned char>(fields[i][c])) != kColumns[i][c]) return false;
    }
  }
  return true;
}

// A number in the file's own notation. With a decimal comma a point is refused: it could only be
// a thousands separator, and reading it as a decimal point would change the value.
bool ParseInDialect(std::string_view field, const Dialect& dialect, double& value) {
  if (dialect.DecimalMark == '.') return text::ParseNumber(field, value);
  if (field.find('.') != std::string_view::npos) return false;
  // Every comma becomes a point, so "2,5" is read as 2.5, while "1,234,5" becomes "1.234.5" and is
  // refused because parsing stops at the second point.
  std::string plain(field);
  for (char& c : plain)
    if (c == dialect.DecimalMark) c = '.';
  return text::ParseNumber(plain, value);
}

double ReadValue(std::string_view field, size_t column, int line, const Dialect& dialect) {
  double value = 0;
  if (!ParseInDialect(field, dialect, value)) {
    throw CsvError(
        line, std::string(kColumns[column]) + " is not a number ('" + std::string(field) + "')");
  }
  // The number parser accepts spellings such as "inf" and "nan", so they have to be turned away
  // here.
  if (!std::isfinite(value)) {
    throw CsvError(
        line, std::string(kColumns[column]) + " must be finite (got '" + std::string(field) + "')");
  }
  return value;
}

int ReadChoice(std::string_view field, size_t column, int line, int first, int last,
               const Dialect& dialect) {
  const double value = ReadValue(field, column, line, dialect);
  // The range is checked before the cast to int below, which would be undefined for a value an int
  // cannot hold. "2.0" passes as 2; "2.5" is refused.
  if (value != std::floor(value) || value < first || value > last) {
    throw CsvError(line, std::string(kColumns[column]) + " must be a whole number from " +
                             std::to_string(first) + " to " + std::to_string(last) + " (got '" +
                             std::string(field) + "')");
  }
  return static_cast<int>(value);
}

// The fields of a line whose fields may be quoted ("" a quote inside).
std::vector<std::string> SplitQuotedFields(std::string_view line, char separator, int lineNumber) {
  // Starts with one empty field that characters are appended to; each separator outside quotes
  // opens the next, so a trailing separator leaves an empty last field. Spaces are kept, unlike in
  // SplitFields.
  std::vector<std::string> fields(1);
  bool inQuotes = false, fieldStarted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inQuotes) {
      // A doubled quote has to be tested before a closing one: "a""b" in quotes yields a"b, and
      // the extra step of i skips the second quote.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        inQuotes = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"' && !fieldStarted) {
      // A quote opens quoting only as the first character of a field; later in an unquoted field
      // it is kept as an ordinary character.
      inQuotes = fieldStarted = true;
    } else if (c == separator) {
      fields.emplace_back();
      fieldStarted = false;
    } else {
      fields.back() += c;
      fieldStarted = true;
    }
  }
  if (inQuotes) throw CsvError(lineNumber, "a quoted field does not end");
  return fields;
}

bool HasUnquoted(std::string_view line, char c) {
  bool inQuotes = false;
  for (char at : line) {
    // A doubled quote inside a quoted field flips the state twice and so leaves it unchanged.
    if (at == '"') inQuotes = !inQuotes;
    if (at == c && !inQuotes) return true;
  }
  return false;
}

// State gets its full size at once, since samples are stored in it by index and the position rows
// must read as 0. Time and Link start empty and grow with each sample.
Run StartRun(int scenario, int kind) {
  Run run;
  run.Scenario = scenario;
  run.Kind = kind;
  run.State.assign(kStateSize, 0.0);
  return run;
}

}  // namespace

CsvError::CsvError(int line, const std::string& message)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message),
      line_(line) {}

std::vector<Run> ReadResultCsv(std::istream& input) {
  std::vector<Run> runs;
  bool headerSeen = false;
  Dialect dialect = kPlain;
  std::string previousTime;  // as the file wrote it, for the message when time goes back
  std::string line;
  int lineNumber = 1;
  // The counter also advances for skipped lines, so messages match what an editor shows. After the
  // loop it is one past the last line read, hence the "- 1" in the checks at the end.
  for (; text::ReadLine(input, line, lineNumber); ++lineNumber) {
    const std::string_view content = text::Trim(line);
    if (content.empty() || content.front() == '#') continue;
    if (!headerSeen) {
      // The two headers cannot be confused: split at the wrong separator, either one gives a
      // single field instead of six.
      if (IsHeader(content, kSpreadsheet.Separator)) {
        dialect = kSpreadsheet;
      } else if (!IsHeader(content, kPlain.Separator)) {
        throw CsvError(lineNumber, std::string("expected the header '") + kHeader + "' or '" +
                                       kSpreadsheetHeader + "' (got '" + std::string(content) +
                                       "')");
      }
      headerSeen = true;
      continue;
    }
    const auto fields = SplitFields(content, dialect.Separator);
    if (fields.size() != kColumns.size()) {
      throw CsvError(lineNumber, "expected " + std::to_string(kColumns.size()) + " values, got " +
                                     std::to_string(fields.size()));
    }
    const int scenario = ReadChoice(fields[0], 0, lineNumber, kStartUp, kBrakingLifting, dialect);
    const int kind = ReadChoice(fields[1], 1, lineNumber, kRotational, kHoist, dialect);
    const double time = ReadValue(fields[2], 2, lineNumber, dialect);
    const double v1 = ReadValue(fields[3], 3, lineNumber, dialect);
    const double v2 = ReadValue(fields[4], 4, lineNumber, dialect);
    const double link = ReadValue(fields[5], 5, lineNumber, dialect);

    if (runs.empty() || runs.back().Scenario != scenario) {
      const bool seen = std::any_of(runs.begin(), runs.end(), [scenario](const Run& run) {
        return run.Scenario == scenario;
      });
      if (seen) {
        throw CsvError(lineNumber, "scenario " + std::to_string(scenario) +
                                       " continues after another run; keep the lines of a run "
                                       "together");
      }
      runs.push_back(StartRun(scenario, kind));
    }
    // Taken after the push_back above, which may move the runs and would leave an earlier
    // reference dangling.
    Run& run = runs.back();
    if (run.Kind != kind) {
      throw CsvError(lineNumber, "kind changes from " + std::to_string(run.Kind) + " to " +
                                     std::to_string(kind) + " within the run of scenario " +
                                     std::to_string(scenario));
    }
    // Must come before the sample is stored: index 10000 of one row is already index 0 of the
    // next, and in the last row it lies past the end of State.
    if (run.SampleCount == kRowLength) {
      throw CsvError(lineNumber, "scenario " + std::to_string(scenario) + " has more than " +
                                     std::to_string(kRowLength) + " samples");
    }
    // Equal times are accepted; only a step backwards is refused. The first sample of a run has
    // nothing to compare with, so time may restart with each run.
    if (run.SampleCount > 0 && time < run.Time.back()) {
      throw CsvError(lineNumber, "time " + std::string(fields[2]) +
                                     " goes back from the previous " + previousTime +
                                     " of scenario " + std::to_string(scenario));
    }
    previousTime = std::string(fields[2]);
    // The old count is the index of this sample. For sample 5, v1 goes to 1 * 10000 + 5 = 10005
    // and v2 to 30005.
    const int sample = run.SampleCount++;
    run.Time.push_back(time);
    run.Link.push_back(link);
    run.State[kRowVelocity1 * kRowLength + sample] = v1;
    run.State[kRowVelocity2 * kRowLength + sample] = v2;
  }
  if (!headerSeen) {
    // With no lines at all the counter is still 1, and max keeps the reported line from becoming
    // 0.
    throw CsvError(std::max(1, lineNumber - 1),
                   std::string("the file is empty; expected the header '") + kHeader + "'");
  }
  if (runs.empty()) throw CsvError(lineNumber - 1, "no samples after the header");
  return runs;
}

std::vector<Run> LoadResultCsvFile(const std::string& path) {
  // Binary mode passes line ends through untouched on every platform; ReadLine removes the "\r"
  // itself.
  std::ifstream input(path, std::ios::binary);
  if (!input) throw CsvError(0, "cannot open the result file '" + path + "'");
  return ReadResultCsv(input);
}

ChartTable ReadChartCsv(std::istream& input) {
  ChartTable table;
  Dialect dialect = kPlain;
  bool dialectKnown = false;
  std::string line;
  int lineNumber = 1;
  for (; text::ReadLine(input, line, lineNumber); ++lineNumber) {
    // Names doubles as the "header read" flag: the splitter returns at least one field, so it is
    // non-empty from the first line on.
    if (table.Names.empty()) {
      if (text::Trim(line).empty()) throw CsvError(lineNumber, "expected the column names");
      dialectKnown = HasUnquoted(line, kSpreadsheet.Separator) || HasUnquoted(line, ',');
      // A semicolon outside quotes wins over a comma, so a header such as "t;v, m/s" is split at
      // the semicolon only.
      if (HasUnquoted(line, kSpreadsheet.Separator)) dialect = kSpreadsheet;
      table.Names = SplitQuotedFields(line, dialect.Separator, lineNumber);
      table.Columns.resize(table.Names.size());
      continue;
    }
    if (line.empty()) continue;
    // Reached only while the header showed no separator, so there is one column and a comma in a
    // row must be a decimal one: "3,5" is 3.5, not two fields. Rows before it held no comma and
    // needed no other reading.
    if (!dialectKnown && line.find(',') != std::string::npos) {
      dialect = kSpreadsheet;
      dialectKnown = true;
    }
    const std::vector<std::string> fields = SplitQuotedFields(line, dialect.Separator, lineNumber);
    if (fields.size() != table.Names.size()) {
      throw CsvError(lineNumber, "expected " + std::to_string(table.Names.size()) +
                                     " values, got " + std::to_string(fields.size()));
    }
    for (std::size_t c = 0; c < fields.size(); ++c) {
      // An empty field skips the parser and keeps this NaN, so all columns stay equally long.
      double value = std::numeric_limits<double>::quiet_NaN();
      if (!fields[c].empty() && !ParseInDialect(fields[c], dialect, value)) {
        throw CsvError(lineNumber,
                       "'" + table.Names[c] + "' is not a number ('" + fields[c] + "')");
      }
      table.Columns[c].push_back(value);
    }
  }
  if (table.Names.empty()) throw CsvError(1, "the file is empty; expected the column names");
  return table;
}

ChartTable LoadChartCsvFile(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  if (!input) throw CsvError(0, "cannot open the data file '" + path + "'");
  return ReadChartCsv(input);
}

// Uses the plain dialect whatever the runs were read from. Position rows are not written, and
// Time, Link and State must hold at least SampleCount samples.
void WriteResultCsv(std::ostream& output, const std::vector<Run>& runs) {
  output << kHeader << '\n';
  for (const Run& run : runs) {
    for (int i = 0; i < run.SampleCount; ++i) {
      output << run.Scenario << ',' << run.Kind << ',' << text::FormatNumber(run.Time[i]) << ','
             << text::FormatNumber(run.StateAt(kRowVelocity1, i)) << ','
             << text::FormatNumber(run.StateAt(kRowVelocity2, i)) << ','
             << text::FormatNumber(run.Link[i]) << '\n';
    }
  }
}

}  // namespace sim
