// A host's own results as a CSV file, read into runs in the layout of the simulation.
//
// Format: text, one record per line, fields separated by ","; numbers with a decimal point; lines
// may end in "\r\n"; a UTF-8 byte order mark, blank lines and lines starting with "#" are ignored.
// The first other line is the header, exactly (spaces around names allowed, any letter case)
//   scenario,kind,time,v1,v2,link
// A spreadsheet with Polish regional settings saves ";" between fields and a decimal comma; a file
// whose header is written that way,
//   scenario;kind;time;v1;v2;link
// is read in that notation throughout (a "." in a value is then refused, never guessed at).
// Every further line is one sample:
//   scenario  1 start-up, 2 braking (a hoist: braking while lowering), 3 braking while lifting
//   kind      1 rotational (rad/s, N·m), 2 translational (m/s, N)
//   time      [s]; within a run it never decreases
//   v1        velocity of the first (motor) mass
//   v2        velocity of the second (load) mass
//   link      force or torque in the elastic link
// A run is the block of consecutive lines with one scenario; its kind is the same on every line,
// it has 1 .. 10000 samples, and its scenario has no other block in the file. The positions (state
// rows 0 and 2) are not in the file and are left 0.
//
// Example:
//   scenario,kind,time,v1,v2,link
//   1,2,0.000,0.000,0.000,19620
//   1,2,0.001,0.001,0.000,19650
//   2,2,0.000,-1.000,-1.000,19620
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/sim/Run.h"

namespace sim {

// A result file that cannot be used. Line() is the 1-based line at fault, 0 when the file could
// not be opened.
class CsvError : public std::runtime_error {
 public:
  CsvError(int line, const std::string& message);
  int Line() const noexcept { return line_; }

 private:
  int line_;
};

// Reads the whole input; on any fault throws CsvError ("line 7: expected 6 values, got 5") and
// returns nothing. A file without data lines is a fault too. Values in messages are quoted as the
// file wrote them.
std::vector<Run> ReadResultCsv(std::istream& input);
std::vector<Run> LoadResultCsvFile(const std::string& path);

// A chart's data file as the chart window saves it ("Zapisz dane jako CSV…"): a header of column
// names (the time's title, then each series' legend text with its unit), then one row of numbers
// per sample, in one of the two notations above: ',' between fields and a decimal point, or ';'
// and a decimal comma; which one the header says (a ';' outside quotes), or for a file of one
// column its rows (a ','). A field may be quoted ("" for a quote inside); an empty field is a
// missing value, read as NaN. Lines end in CR LF or LF. Every row has as many fields as the
// header.
struct ChartTable {
  std::vector<std::string> Names;
  std::vector<std::vector<double>> Columns;  // one per name, one value per row
};
ChartTable ReadChartCsv(std::istream& input);
ChartTable LoadChartCsvFile(const std::string& path);

// Writes runs in the same format, numbers so that they read back unchanged.
void WriteResultCsv(std::ostream& output, const std::vector<Run>& runs);

}  // namespace sim
