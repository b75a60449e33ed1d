// The extremes list as the list box shows it: before any load, after loads (only once a tab is
// shown again), labels by kind of results, rounding and grouping in the regional format.
//
// Run with --separators=pl when the process runs under LC_ALL=pl_PL.UTF-8: the numbers are then
// expected with ',' and a no-break space; otherwise with '.' and ','.
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/loading/Loading.h"

namespace {

wchar_t decimalSeparator = L'.';
wchar_t thousandSeparator = L',';

// A line written with '.' and ',' as the separators, in the separators of this run.
std::wstring Regional(const std::wstring& line) {
  std::wstring out = line;
  for (wchar_t& c : out) {
    if (c == L'.')
      c = decimalSeparator;
    else if (c == L',')
      c = thousandSeparator;
  }
  return out;
}

std::vector<std::wstring> Regional(const std::vector<std::wstring>& lines) {
  std::vector<std::wstring> out;
  for (const std::wstring& line : lines) out.push_back(Regional(line));
  return out;
}

const std::vector<std::wstring> kEmptyRotational = {
    L"Mmax = 0.00 [Nm]",         L"Mmin = 0.00 [Nm]",         L"omega1max = 0.00 [rad/s]",
    L"omega1min = 0.00 [rad/s]", L"omega2max = 0.00 [rad/s]", L"omege2min = 0.00 [rad/s]"};

}  // namespace

using StatisticsTest = LoadingTest;

TEST_F(StatisticsTest, BeforeAnyLoadSixRotationalZeros) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(List(window), Regional(kEmptyRotational));
  // Every tab of an empty window shows the same.
  ShowTab(window, 0);
  EXPECT_EQ(List(window), Regional(kEmptyRotational));
}

TEST_F(StatisticsTest, ValuesLabelsRoundingAndGrouping) {
  struct Case {
    const char* Name;
    int Kind;
    std::vector<double> V1, V2, Link;  // three samples each
    std::vector<std::wstring> Lines;
  };
  const Case cases[] = {
      {"translational, rounding and grouping",
       2,
       {-0.004, -0.5, -0.1},
       {0.125, -0.006, 0.0},
       {1234.5678, -12345678.9, 0.5},
       {L"Smax = 1,234.57 [N]", L"Smin = -12,345,678.90 [N]", L"V1max = 0.00 [m/s]",
        L"V1min = -0.50 [m/s]", L"V2max = 0.13 [m/s]", L"V2min = -0.01 [m/s]"}},
      {"rotational, negative only",
       1,
       {1000.0, 12.5, 999.0},
       {0.5, 0.0, 0.25},
       {-0.5, -2.25, -1.0},
       {L"Mmax = -0.50 [Nm]", L"Mmin = -2.25 [Nm]", L"omega1max = 1,000.00 [rad/s]",
        L"omega1min = 12.50 [rad/s]", L"omega2max = 0.50 [rad/s]", L"omege2min = 0.00 [rad/s]"}},
      {"other kind uses the rotational labels",
       3,
       {1.0, 2.0, 3.0},
       {-1.0, -2.0, -3.0},
       {999999.996, 100.0, 5.0},
       {L"Mmax = 1,000,000.00 [Nm]", L"Mmin = 5.00 [Nm]", L"omega1max = 3.00 [rad/s]",
        L"omega1min = 1.00 [rad/s]", L"omega2max = -1.00 [rad/s]", L"omege2min = -3.00 [rad/s]"}},
      {"kind 0 too",
       0,
       {0.0, 0.0, 0.0},
       {0.0, 0.0, 0.0},
       {-0.0, -0.001, 0.004},
       {L"Mmax = 0.00 [Nm]", L"Mmin = 0.00 [Nm]", L"omega1max = 0.00 [rad/s]",
        L"omega1min = 0.00 [rad/s]", L"omega2max = 0.00 [rad/s]", L"omege2min = 0.00 [rad/s]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TChild* window = Open();
    ASSERT_NE(window, nullptr);
    SimRun run = ValuesRun({0.0, 0.1, 0.2}, c.V1, c.V2, c.Link);
    Load(run, 2, c.Kind);
    // A rotational load has already shown Chart2's tab, before its points: show it anew.
    ShowTab(window, 0);
    ShowTab(window, 1);
    EXPECT_EQ(List(window), Regional(c.Lines));
    // The series are inactive: the list covers them all the same, and no box is ticked.
    for (int b = 1; b <= 3; ++b) EXPECT_FALSE(Ticked(Box(window, b)));
    Close(window);
  }
}

TEST_F(StatisticsTest, ALoadIsListedOnlyOnceATabIsShownAgain) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  SimRun run = LinearRun(5);  // v1 1..3, v2 -2..-3, link 3..403
  Load(run, 3, 2);            // into the displayed chart
  EXPECT_EQ(List(window), Regional(kEmptyRotational));
  ShowTab(window, 2);  // the tab already shown: nothing new
  EXPECT_EQ(List(window), Regional(kEmptyRotational));
  ShowTab(window, 0);
  const std::vector<std::wstring> emptyTranslational = {
      L"Smax = 0.00 [N]",    L"Smin = 0.00 [N]",    L"V1max = 0.00 [m/s]",
      L"V1min = 0.00 [m/s]", L"V2max = 0.00 [m/s]", L"V2min = 0.00 [m/s]"};
  EXPECT_EQ(List(window), Regional(emptyTranslational));
  ShowTab(window, 2);
  const std::vector<std::wstring> lines = {L"Smax = 403.00 [N]",   L"Smin = 3.00 [N]",
                                           L"V1max = 3.00 [m/s]",  L"V1min = 1.00 [m/s]",
                                           L"V2max = -2.00 [m/s]", L"V2min = -3.00 [m/s]"};
  EXPECT_EQ(List(window), Regional(lines));

  // A second run into the shown chart: the old numbers stay until the tab is shown again.
  SimRun more = LinearRun(3, 1.0, 0.01, -100.0);  // v1 -100..-200, link -300..-20300
  Load(more, 3, 2);
  EXPECT_EQ(List(window), Regional(lines));
  ShowTab(window, 1);
  ShowTab(window, 2);
  const std::vector<std::wstring> merged = {L"Smax = 403.00 [N]",    L"Smin = -20,300.00 [N]",
                                            L"V1max = 3.00 [m/s]",   L"V1min = -200.00 [m/s]",
                                            L"V2max = 250.00 [m/s]", L"V2min = -3.00 [m/s]"};
  EXPECT_EQ(List(window), Regional(merged));

  // Ticking a box and moving the time window leave the list as it is.
  Click(window->CheckBox1);
  Key(window->TrackBar3->Handle(), VK_END);
  for (int i = 0; i < 3; ++i) Key(window->TrackBar3->Handle(), VK_LEFT);
  ASSERT_EQ(window->Chart3->MaxPointsPerPage(), 3);
  EXPECT_EQ(List(window), Regional(merged));
  ShowTab(window, 0);
  ShowTab(window, 2);
  EXPECT_EQ(List(window), Regional(merged));
  EXPECT_TRUE(Ticked(window->CheckBox1));
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--separators=pl") == 0) {
      decimalSeparator = L',';
      thousandSeparator = L'\u00A0';
    }
  return RUN_ALL_TESTS();
}
