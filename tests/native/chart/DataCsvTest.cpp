#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "chart/core/DataTable.h"

namespace chart {
namespace {

// A spreadsheet's reading of a CSV file: records split at CR LF, fields at `separator`, quoted
// fields with doubled quotes inside.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text, char separator) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, wasQuoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && field.empty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (c == separator) {
      record.push_back(field);
      field.clear();
      wasQuoted = false;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
      wasQuoted = false;
      ++i;
    } else {
      EXPECT_NE(c, '\n') << "a bare line feed";
      field += c;
    }
  }
  EXPECT_TRUE(field.empty() && record.empty()) << "the last line has no CR LF";
  return records;
}

// A number as written, read in the C notation (a decimal comma turned into a point).
double Read(std::string field, char decimal) {
  for (char& c : field)
    if (c == decimal) c = '.';
  char* end = nullptr;
  const double v = std::strtod(field.c_str(), &end);
  EXPECT_EQ(*end, '\0') << field;
  return v;
}

const double kAwkward[] = {0.1,
                           1.0 / 3,
                           -2.0 / 3,
                           1234567.25,
                           -0.0,
                           1e-300,
                           5e-324,  // the least subnormal
                           std::numeric_limits<double>::max(),
                           1e22,
                           123456789012345678.0,
                           0.30000000000000004,
                           -19620.000000000004};

struct Notation {
  forms::FormatSettings Settings;
  char Separator;
  char Decimal;
};

const Notation kNotations[] = {
    {{U',', U'\u00A0'}, ';', ','},  // Polish: decimal comma, no-break space grouping
    {{U'.', U','}, ',', '.'},       // C / English
};

// Times 0, 0.1, ... and the awkward values in the first series; the second with a hole (NaN)
// and one infinite value.
void FillChart(Chart& c) {
  Series& a = c.AddSeries("A");
  a.SetTitle("v1 [m/s]");
  Series& b = c.AddSeries("B");
  b.SetTitle("S; \"siła\" [N]");
  for (std::size_t i = 0; i < std::size(kAwkward); ++i) {
    a.AddXY(i * 0.1, kAwkward[i]);
    const double v = i == 2   ? std::numeric_limits<double>::quiet_NaN()
                     : i == 3 ? std::numeric_limits<double>::infinity()
                              : -kAwkward[i];
    b.AddXY(i * 0.1, v);
  }
}

TEST(DataCsv, EveryValueReadsBackExactlyInEitherNotation) {
  for (const Notation& n : kNotations) {
    SCOPED_TRACE(n.Separator);
    Chart c;
    FillChart(c);
    const std::string csv = DataCsv(c, "t [s]", DataRange::WholeRun, n.Settings);
    const auto records = ReadCsv(csv, n.Separator);
    ASSERT_EQ(records.size(), std::size(kAwkward) + 1);
    EXPECT_EQ(records[0], (std::vector<std::string>{"t [s]", "v1 [m/s]", "S; \"siła\" [N]"}));
    for (std::size_t i = 0; i < std::size(kAwkward); ++i) {
      const auto& r = records[i + 1];
      ASSERT_EQ(r.size(), 3u);
      const double t = Read(r[0], n.Decimal);
      EXPECT_EQ(t, c.Series(0).XValues()[i]);
      const double v = Read(r[1], n.Decimal);
      EXPECT_EQ(v, kAwkward[i]) << r[1];
      EXPECT_EQ(std::signbit(v), std::signbit(kAwkward[i])) << r[1];
      if (i == 2 || i == 3) {
        EXPECT_EQ(r[2], "");  // NaN and infinity: no number a spreadsheet reads
      } else {
        EXPECT_EQ(Read(r[2], n.Decimal), -kAwkward[i]) << r[2];
      }
      // Nothing grouped, and no other decimal mark.
      for (const std::string& field : r) {
        EXPECT_EQ(field.find("\u00A0"), std::string::npos);
        EXPECT_EQ(field.find(n.Decimal == ',' ? '.' : ','), std::string::npos) << field;
      }
    }
  }
}

TEST(DataCsv, ShownRangeHoldsTheActiveSeriesInsideTheTimeAxis) {
  Chart c;
  FillChart(c);
  c.Series(0).SetActive(false);
  c.BottomAxis().SetMinMax(0.15, 0.45);
  const forms::FormatSettings dot;
  EXPECT_EQ(DataCsv(c, "t", DataRange::Shown, dot),
            "t,\"S; \"\"siła\"\" [N]\"\r\n"
            "0.2,\r\n"
            "0.30000000000000004,\r\n"
            "0.4,0\r\n");
  // The whole run ignores both.
  const std::string whole = DataCsv(c, "t", DataRange::WholeRun, dot);
  EXPECT_EQ(ReadCsv(whole, ',').size(), std::size(kAwkward) + 1);
  EXPECT_EQ(whole.rfind("t,v1 [m/s],", 0), 0u);
}

}  // namespace
}  // namespace chart
