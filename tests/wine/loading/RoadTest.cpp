// A typical use from the host's first call to the closed window: open, three translational
// loads, the first tab, one quantity ticked, the time window narrowed with the keyboard, closed.
#include <string>
#include <vector>

#include "tests/wine/loading/Loading.h"

using RoadTest = LoadingTest;

TEST_F(RoadTest, OpenLoadShowTickNarrowClose) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  const HWND handle = window->Handle();

  // 1. The window opens on its third tab with the rotational lines of an empty chart.
  EXPECT_EQ(TabCount(window), 3);
  EXPECT_EQ(SelectedTab(window), 2);
  const std::vector<std::wstring> empty = {
      L"Mmax = 0.00 [Nm]",         L"Mmin = 0.00 [Nm]",         L"omega1max = 0.00 [rad/s]",
      L"omega1min = 0.00 [rad/s]", L"omega2max = 0.00 [rad/s]", L"omege2min = 0.00 [rad/s]"};
  EXPECT_EQ(List(window), empty);

  // 2. Three translational runs; nothing is switched on, nothing is listed yet.
  SimRun startUp = LinearRun(100, 0.0, 0.01, 1.0);
  SimRun lowering = LinearRun(60, 0.0, 0.02, 2.0);
  SimRun lifting = LinearRun(80, 0.0, 0.03, 3.0);
  Load(startUp, 1, 2);
  Load(lowering, 2, 2);
  Load(lifting, 3, 2);
  EXPECT_EQ(window->ResultKind(), 2);
  EXPECT_EQ(window->Chart1->TitleText(), "Rozruch");
  EXPECT_EQ(window->Chart2->TitleText(), "Hamowanie Opuszczanie");
  EXPECT_EQ(window->Chart3->TitleText(), "Hamowanie Podnoszenie");
  EXPECT_EQ(window->Series1->Title(), "v1 [m/s]");
  EXPECT_EQ(window->Series9->Title(), "S [N]");
  for (int c = 1; c <= 3; ++c)
    for (int q = 0; q < 3; ++q)
      EXPECT_FALSE(ChartOf(window, c)->Series(q)->Active()) << "chart " << c << " series " << q;
  EXPECT_EQ(window->Series1->Count(), 99);
  EXPECT_EQ(window->Series4->Count(), 60);
  EXPECT_EQ(window->Series7->Count(), 80);
  EXPECT_EQ(List(window), empty);

  // 3. The first tab: the start-up run's extremes (samples 1 to 99), force first.
  ShowTab(window, 0);
  EXPECT_EQ(SelectedTab(window), 0);
  const std::vector<std::wstring> startUpLines = {L"Smax = 9,903.00 [N]", L"Smin = 103.00 [N]",
                                                  L"V1max = 50.50 [m/s]", L"V1min = 1.50 [m/s]",
                                                  L"V2max = -2.25 [m/s]", L"V2min = -26.75 [m/s]"};
  EXPECT_EQ(List(window), startUpLines);
  for (int b = 1; b <= 3; ++b) EXPECT_FALSE(Ticked(Box(window, b))) << "CheckBox" << b;

  // 4. The first mass's velocity is drawn and the left axis shows its unit.
  Click(window->CheckBox1);
  EXPECT_TRUE(Ticked(window->CheckBox1));
  EXPECT_TRUE(window->Series1->Active());
  EXPECT_FALSE(window->Series2->Active());
  EXPECT_FALSE(window->Series3->Active());
  EXPECT_EQ(window->Chart1->LeftAxisTitle(), "[m/s]");
  EXPECT_EQ(window->Chart2->LeftAxisTitle(), "");

  // 5. The time window: 27 points as laid out, the whole run at the left end, then 40 points.
  EXPECT_EQ(window->Chart1->MaxPointsPerPage(), 27);
  ExpectRange(window->Chart1->Model().BottomRange(), startUp.Time[1], startUp.Time[27], "27");
  const HWND bar = window->TrackBar1->Handle();
  Key(bar, VK_HOME);
  EXPECT_EQ(window->Chart1->MaxPointsPerPage(), 10000);
  ExpectRange(window->Chart1->Model().BottomRange(), startUp.Time[1], startUp.Time[99], "whole");
  Key(bar, VK_END);
  for (int i = 0; i < 40; ++i) Key(bar, VK_LEFT);
  EXPECT_EQ(window->TrackBar1->Position(), 9960);
  EXPECT_EQ(window->Chart1->MaxPointsPerPage(), 40);
  ExpectRange(window->Chart1->Model().BottomRange(), startUp.Time[1], startUp.Time[40], "40");
  EXPECT_EQ(List(window), startUpLines);

  // 7. Closing frees the window; Child no longer designates it.
  Close(window);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(*lib.Child, nullptr);
}
