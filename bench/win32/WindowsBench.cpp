// The chart window under Wine as a host and its user meet it, beside bare baselines written
// here. The benchmark is a table of rows; each row times what one user action costs, until it
// is painted (a load with its first read, a paint after a change, an export after a view
// change), and either the minimal correct way to produce the same output with bare calls or,
// for the interactive steps on large runs, the 16.7 ms of one 60 Hz frame. Ours and the baseline
// take turns, several rounds; a row prints both medians, their ratio and the spread of the
// per-round ratios. Absolute times are noisy; the ratios are the figures. Run it with
// script/wine-run under a display (see the README's benchmark section).
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bench/BareChart.h"
#include "chart/core/RecordingSurface.h"
#include "chart/win32/Chart.h"
#include "forms/win32/Application.h"
#include "forms/win32/ComCtrls.h"
#include "forms/win32/Form.h"
#include "forms/win32/Parallel.h"
#include "forms/win32/StdCtrls.h"
#include "forms/win32/Text.h"
#include "lodrav/SDIForm.h"
#include "lodrav/lodrav.h"

namespace {

constexpr int kSamples = 10000;  // one Rysuj at most, the row length of StateSamples
constexpr int kLarge = 3000000;  // points per series of the interactive rows
constexpr double kFrameMs = 1000.0 / 60;

double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <class Work>
double Timed(Work work) {
  const double t0 = Now();
  work();
  return Now() - t0;
}

// Sorts its own copy, so the caller's order stays. An even count averages the middle two: {1, 2,
// 4, 10} gives 3. The list must hold at least one value.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Handles what is waiting and returns once the queue is empty; it does not wait for more.
// PeekMessageW also yields WM_PAINT for invalid windows, so pending paints are done here too,
// outside the timed code.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

class Frame : public forms::TForm {
 public:
  explicit Frame(forms::TComponent* owner) : TForm(owner) {
    SetFormStyle(forms::TFormStyle::fsMDIForm);
    SetCaption("lodrav bench");
    SetBounds(0, 0, 1200, 900);
  }
};

struct Dll {
  HMODULE module = LoadLibraryW(L"lodravdll.dll");
  ShowMDIChildFormFunction show = nullptr;
  RysujFunction rysuj = nullptr;
  TChild** child = nullptr;
  Dll() {
    if (!module) return;
    show = reinterpret_cast<ShowMDIChildFormFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "_ShowMDIChildForm")));
    rysuj =
        reinterpret_cast<RysujFunction>(reinterpret_cast<void*>(GetProcAddress(module, "_Rysuj")));
    child = reinterpret_cast<TChild**>(GetProcAddress(module, "_Child"));
  }
  bool Loaded() const { return module && show && rysuj && child; }
};

// One Rysuj's arrays, made before any timing: times t0 + i * dt (dt < 0: decreasing) and the
// three curves, which all move.
struct Run {
  std::vector<double> time, link, state;
  explicit Run(int n, double t0 = 0, double dt = 1e-3)
      : time(static_cast<size_t>(n)), link(static_cast<size_t>(n)), state(4 * kSamples) {
    for (int i = 0; i < n; ++i) {
      const double t = t0 + i * dt;
      time[i] = t;
      state[kSamples + i] = bench::Curve(0, t);
      state[3 * kSamples + i] = bench::Curve(1, t);
      link[i] = bench::Curve(2, t);
    }
  }
  int Count() const { return static_cast<int>(time.size()); }
  const double* Quantity(int q) const {
    return q == 0 ? state.data() + kSamples : q == 1 ? state.data() + 3 * kSamples : link.data();
  }
};

// The same points as the bare baselines hold them: one time array, three value arrays.
struct Columns {
  std::vector<double> time, values[3];
  void Append(const Run& run, int first = 0) {
    time.insert(time.end(), run.time.begin() + first, run.time.end());
    for (int q = 0; q < 3; ++q)
      values[q].insert(values[q].end(), run.Quantity(q) + first, run.Quantity(q) + run.Count());
  }
};

// Rysuj of one run into the scenario's chart (it only reads the arrays).
void Rysuj(Dll& dll, const Run& r, int scenario) {
  dll.rysuj(0, const_cast<double*>(r.time.data()), const_cast<double*>(r.link.data()),
            const_cast<double*>(r.state.data()), scenario, 2, r.Count());
}

// Rysuj of `runs` (ascending, as parts) into the scenario's chart.
void Load(Dll& dll, const std::vector<Run>& runs, int scenario) {
  for (const Run& r : runs) Rysuj(dll, r, scenario);
}

BITMAPINFOHEADER DibHeader(int width, int height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(width) * height * 4;
  return header;
}

std::vector<Run> Parts(int points) {
  std::vector<Run> parts;
  for (int done = 0; done < points; done += kSamples)
    parts.emplace_back(std::min(kSamples, points - done), done * 1e-3);
  return parts;
}

void ClearChart(chart::TChart* chart) {
  for (int q = 0; q < chart->SeriesCount(); ++q) chart->Series(q)->Data().Clear();
}

// The first read after a load, which pays a merge the load left.
void FirstRead(chart::TChart* chart) {
  volatile double keep = 0;
  for (int q = 0; q < chart->SeriesCount(); ++q)
    keep = keep + chart->Series(q)->Data().XValues()[0];
}

COLORREF Plain(chart::Color c) {
  return chart::IsSystemColor(c) ? GetSysColor(chart::SystemColorIndex(c))
                                 : static_cast<COLORREF>(c & 0xFFFFFFu);
}

// A chart's picture drawn with bare GDI calls: what the chart draws besides its lines (panel,
// bevels, the dotted grid as one call per colour, axes, the texts, the legend), taken from a
// recording of the chart's own drawing of the same view, and the lines worked out from the
// points: the least and greatest value per pixel column, found by binary search, one Polyline
// a curve.
class BarePicture {
 public:
  // Records `chart` as it is now (it has painted this view).
  explicit BarePicture(chart::TChart* chart) {
    chart::RecordingSurface recording;
    chart->Model().DrawExport(recording, {chart->Width(), chart->Height()});
    const chart::ChartLayout& layout = chart->Model().Layout();
    const chart::Rect& plot = layout.PlotRect;
    view_ = bench::ViewOf(layout);
    clip_ = {plot.Left, plot.Top, plot.Right, plot.Bottom};
    for (int q = 0; q < 3; ++q) colors_[q] = Plain(chart->Series(q)->SeriesColor());
    for (const chart::DrawCall& call : recording.Calls()) {
      const bool seriesLine = call.What == chart::DrawCall::Kind::Polyline && call.Clip;
      if (!seriesLine) Add(call);
    }
  }
  ~BarePicture() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
    for (auto& [key, pen] : pens_) DeleteObject(pen);
  }
  BarePicture(const BarePicture&) = delete;

  void Draw(HDC dc, const Columns& points) {
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, GetStockObject(DC_BRUSH));
    for (const Op& op : ops_) {
      switch (op.What) {
        case Op::Fill:
          SetDCBrushColor(dc, op.Color);
          FillRect(dc, &op.Area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
          break;
        case Op::Lines:
          SelectObject(dc, op.Pen);
          PolyPolyline(dc, op.Points.data(), op.Counts.data(),
                       static_cast<DWORD>(op.Counts.size()));
          break;
        case Op::Write:
          SelectObject(dc, op.Font);
          SetTextColor(dc, op.Color);
          TextOutW(dc, op.Area.left, op.Area.top, op.Text.c_str(),
                   static_cast<int>(op.Text.size()));
          break;
        case Op::Clip:
          IntersectClipRect(dc, op.Area.left, op.Area.top, op.Area.right, op.Area.bottom);
          break;
        case Op::NoClip:
          SelectClipRgn(dc, nullptr);
          break;
      }
    }
    IntersectClipRect(dc, clip_.left, clip_.top, clip_.right, clip_.bottom);
    SelectObject(dc, GetStockObject(DC_PEN));
    for (int q = 0; q < 3; ++q) {
      line_.clear();
      bench::MinMaxColumns(points.time.data(), points.values[q].data(), points.time.size(), view_,
                           [&](int x, int y) {
                             line_.push_back({x, y});
                           });
      SetDCPenColor(dc, colors_[q]);
      Polyline(dc, line_.data(), static_cast<int>(line_.size()));
    }
    SelectClipRgn(dc, nullptr);
  }

 private:
  struct Op {
    enum Kind { Fill, Lines, Write, Clip, NoClip } What = Fill;
    RECT Area{};
    COLORREF Color = 0;
    HPEN Pen = nullptr;
    std::vector<POINT> Points;
    std::vector<DWORD> Counts;
    HFONT Font = nullptr;
    std::wstring Text;
  };

  HPEN PenOf(int style, int width, COLORREF color) {
    HPEN& pen = pens_[{style, width, color}];
    if (!pen) pen = CreatePen(style, width, color);
    return pen;
  }

  void Add(const chart::DrawCall& call) {
    Op op;
    switch (call.What) {
      case chart::DrawCall::Kind::FillRect:
        op.What = Op::Fill;
        op.Area = {call.Area.Left, call.Area.Top, call.Area.Right, call.Area.Bottom};
        op.Color = Plain(call.DrawColor);
        break;
      case chart::DrawCall::Kind::Polyline:
      case chart::DrawCall::Kind::DottedPolyline: {
        const bool dotted = call.What == chart::DrawCall::Kind::DottedPolyline;
        HPEN pen =
            PenOf(dotted ? PS_DOT : PS_SOLID, dotted ? 1 : call.PenWidth, Plain(call.DrawColor));
        // Lines of one pen in a row are one PolyPolyline, as the chart draws its grid.
        if (!ops_.empty() && ops_.back().What == Op::Lines && ops_.back().Pen == pen) {
          op = std::move(ops_.back());
          ops_.pop_back();
        }
        op.What = Op::Lines;
        op.Pen = pen;
        for (const chart::Point& p : call.Points) op.Points.push_back({p.X, p.Y});
        op.Counts.push_back(static_cast<DWORD>(call.Points.size()));
        break;
      }
      case chart::DrawCall::Kind::Text: {
        op.What = Op::Write;
        op.Area = {call.At.X, call.At.Y, 0, 0};
        op.Color = Plain(call.TextFont.Color);
        op.Text = forms::Widen(call.Text);
        const chart::Font& f = call.TextFont;
        HFONT& font =
            fonts_[{forms::Widen(f.Name) + (f.Bold ? L"b" : L"") + (f.Italic ? L"i" : L""),
                    f.Height, call.Angle}];
        if (!font)
          font = CreateFontW(-f.Height, 0, call.Angle * 10, call.Angle * 10,
                             f.Bold ? FW_BOLD : FW_NORMAL, f.Italic, 0, 0, DEFAULT_CHARSET,
                             OUT_TT_PRECIS, 0, 0, 0, forms::Widen(f.Name).c_str());
        op.Font = font;
        break;
      }
      case chart::DrawCall::Kind::SetClip:
        op.What = Op::Clip;
        op.Area = {call.Area.Left, call.Area.Top, call.Area.Right, call.Area.Bottom};
        break;
      case chart::DrawCall::Kind::ResetClip:
        op.What = Op::NoClip;
        break;
    }
    ops_.push_back(std::move(op));
  }

  std::vector<Op> ops_;
  bench::View view_{};
  RECT clip_{};
  COLORREF colors_[3]{};
  std::vector<POINT> line_;
  std::map<std::tuple<int, int, COLORREF>, HPEN> pens_;
  std::map<std::tuple<std::wstring, int, int>, HFONT> fonts_;
};

// A bare window that keeps a 32-bit DIB section and paints by a function of it, then one blit.
class BareWindow {
 public:
  BareWindow(int width, int height, std::function<void(HDC)> draw)
      : width_(width), height_(height), draw_(std::move(draw)) {
    static const ATOM atom = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"lodrav.bench.bare";
      return RegisterClassW(&wc);
    }();
    (void)atom;
    BITMAPINFOHEADER header = DibHeader(width, height);
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits_,
                               nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    hwnd_ = CreateWindowExW(0, L"lodrav.bench.bare", L"bare", WS_POPUP | WS_VISIBLE, 0, 0, width,
                            height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    Pump();
  }
  ~BareWindow() {
    DestroyWindow(hwnd_);
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Canvas() const { return dc_; }
  const void* Bits() const { return bits_; }
  // Draws the picture again and shows it.
  double Repaint() {
    redraw_ = true;
    return Blit();
  }
  // Shows the kept picture.
  double Blit() {
    return Timed([&] {
      InvalidateRect(hwnd_, nullptr, FALSE);
      UpdateWindow(hwnd_);
    });
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrW(
          hwnd, GWLP_USERDATA,
          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<BareWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT && self) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (self->redraw_) self->draw_(self->dc_);
      self->redraw_ = false;
      BitBlt(dc, 0, 0, self->width_, self->height_, self->dc_, 0, 0, SRCCOPY);
      EndPaint(hwnd, &ps);
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  int width_, height_;
  std::function<void(HDC)> draw_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
  HWND hwnd_ = nullptr;
  bool redraw_ = true;
};

// The bare export: the picture drawn into the kept DIB, written whole to a new file that then
// replaces the target, so the target is complete or untouched (the export's own promise).
bool BareExport(BareWindow& bare, BarePicture& picture, const Columns& points, int width,
                int height, const wchar_t* target) {
  picture.Draw(bare.Canvas(), points);
  GdiFlush();
  const BITMAPINFOHEADER header = DibHeader(width, height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + header.biSizeImage;
  const std::wstring temporary = std::wstring(target) + L".new";
  HANDLE h = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  char head[sizeof file + sizeof header];
  std::memcpy(head, &file, sizeof file);
  std::memcpy(head + sizeof file, &header, sizeof header);
  DWORD written = 0;
  const bool ok = WriteFile(h, head, sizeof head, &written, nullptr) &&
                  WriteFile(h, bare.Bits(), header.biSizeImage, &written, nullptr);
  CloseHandle(h);
  return ok &&
         MoveFileExW(temporary.c_str(), target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// What the rows work on: the DLL, one chart window, the runs and their bare copies.
struct Bench {
  Dll dll;
  TChild* window = nullptr;
  chart::TChart* chart = nullptr;  // the second tab's chart, shown
  HWND chartHandle = nullptr;
  int width = 0, height = 0;
  Run one{kSamples};
  Run decreasing{kSamples, kSamples * 1e-3, -1e-3};
  std::vector<Run> later;  // 100 runs one after another
  Columns sparse;          // the points of `one`
  int tab = 1;

  // The chart of the second tab as a user sees it after a load: tab shown, boxes ticked.
  void Open() {
    window = (dll.show(forms::Application), Pump(), *dll.child);
    Load(dll, {one}, 2);
    window->PageControl1->SetActivePage(window->TabSheet2);
    for (forms::TCheckBox* box : {window->CheckBox1, window->CheckBox2, window->CheckBox3})
      box->SetChecked(true);
    chart = window->Chart2;
    chartHandle = chart->Handle();
    SetWindowPos(window->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump();
    UpdateWindow(window->Handle());
    RECT client{};
    GetClientRect(chartHandle, &client);
    width = client.right;
    height = client.bottom;
    sparse.Append(one);
    for (int k = 0; k < 100; ++k) later.emplace_back(kSamples, k * 10.0);
  }

  // Chart2 holding only `runs`, painted.
  void Reload(const std::vector<Run>& runs) {
    ClearChart(chart);
    Load(dll, runs, 2);
    UpdateWindow(chartHandle);
  }

  double Paint() {
    return Timed([&] { UpdateWindow(chartHandle); });
  }
  // A step and the step back, each until painted: the slower of the two.
  double StepPair(const std::function<void()>& step) {
    double slower = 0;
    for (int k = 0; k < 2; ++k) {
      slower = std::max(slower, Timed([&] {
                          step();
                          UpdateWindow(chartHandle);
                        }));
    }
    return slower;
  }
  double Repaint() {
    return Timed([&] {
      InvalidateRect(chartHandle, nullptr, FALSE);
      UpdateWindow(chartHandle);
    });
  }
  POINT PlotCentre() const {
    const chart::Rect plot = chart->Model().PlotRect();
    return {(plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2};
  }
  // One notch of the wheel at the plot's centre (in: > 0), not yet painted.
  void Wheel(int notches) {
    POINT at = PlotCentre();
    ClientToScreen(chartHandle, &at);
    SendMessageW(chartHandle, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA),
                 MAKELPARAM(at.x, at.y));
  }
  // One step of the track bar by its keys, as a user's key press: away from the position the
  // view was reset to, then back.
  void TrackStep() {
    forms::TTrackBar* bar = window->TrackBar2;
    const bool away = bar->Position() == trackHome;
    const WPARAM key = (trackHome == 0) == away ? VK_RIGHT : VK_LEFT;
    SendMessageW(bar->Handle(), WM_KEYDOWN, key, 0);
    SendMessageW(bar->Handle(), WM_KEYUP, key, 0);
  }
  // One wheel notch in, then out again, in turns.
  void WheelStep() { Wheel((wheelIn = !wheelIn) ? 1 : -1); }
  // The whole view with the track bars at `position` (0: 10^4 points a page; the right end:
  // every point), painted.
  void ResetView(int position) {
    trackHome = position;
    for (forms::TTrackBar* bar : {window->TrackBar1, window->TrackBar2}) bar->SetPosition(position);
    SendMessageW(chartHandle, WM_KEYDOWN, VK_HOME, 0);
    wheelIn = false;
    UpdateWindow(chartHandle);
  }
  int trackHome = 0;
  bool wheelIn = false;
  // A click on tab `index` and the window painted.
  double ClickTab(int index) {
    RECT r{};
    HWND pages = window->PageControl1->Handle();
    SendMessageW(pages, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return Timed([&] {
      SendMessageW(pages, WM_LBUTTONDOWN, MK_LBUTTON, at);
      SendMessageW(pages, WM_LBUTTONUP, 0, at);
      RedrawWindow(window->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
  }
};

// A row of the table. `ours` and `baseline` return the milliseconds of one step (preparing what
// they need untimed); without a baseline the row is measured against one frame.
struct Row {
  const char* name;
  double goal;  // ratio; 0: none
  int perRound;
  std::function<double()> ours;
  std::function<double()> baseline;
};

void RunRow(const Row& row, int rounds) {
  std::vector<double> ours, base, ratios;
  for (int r = 0; r < rounds; ++r) {
    std::vector<double> o, b;
    for (int i = 0; i < row.perRound; ++i) {
      const bool oursFirst = (r + i) % 2 == 0;
      if (oursFirst) o.push_back(row.ours());
      if (row.baseline) b.push_back(row.baseline());
      if (!oursFirst) o.push_back(row.ours());
    }
    ours.push_back(Median(o));
    base.push_back(row.baseline ? Median(b) : kFrameMs);
    ratios.push_back(ours.back() / base.back());
  }
  const double o = Median(ours), b = Median(base);
  char goal[32] = "-";
  if (row.goal > 0)
    std::snprintf(goal, sizeof goal, "%.2fx%s", row.goal, o / b <= row.goal ? "" : " missed");
  std::printf("| %-72s | %8.3f | %8.3f | %6.2fx | %5.2f-%5.2f | %s |\n", row.name, o, b, o / b,
              *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()), goal);
  std::fflush(stdout);
}

void Header(const char* title) {
  std::printf("\n%s\n| %-72s | %8s | %8s | %7s | %11s | %7s |\n|---|---|---|---|---|---|---|\n",
              title, "operation / baseline", "ours ms", "base ms", "ratio", "spread", "goal");
}

// The bare copy of a load: one time array and three value arrays, each copied whole.
double BareLoad(const Run& run) {
  return Timed([&] {
    Columns c;
    c.time.assign(run.time.begin(), run.time.end());
    for (int q = 0; q < 3; ++q) c.values[q].assign(run.Quantity(q), run.Quantity(q) + run.Count());
    volatile double keep = c.values[2].back();
    (void)keep;
  });
}

// Rows on one run of 10^4 samples (three series of 10^4 points): loads, paints, the export.
std::vector<Row> SparseRows(Bench& b, BareWindow& bare, std::vector<BarePicture*>& pictures) {
  auto loads = [&b](std::vector<const Run*> runs) {
    ClearChart(b.chart);
    return Timed([&] {
      for (const Run* r : runs) Rysuj(b.dll, *r, 2);
      FirstRead(b.chart);
    });
  };
  std::vector<const Run*> same(100, &b.one), ascending;
  for (const Run& r : b.later) ascending.push_back(&r);
  return {
      {"Rysuj 10^4 samples + first read / each array copied (1 time + 3 values)", 0, 3,
       [=] { return loads({&b.one}); }, [&b] { return BareLoad(b.one); }},
      {"100 Rysuj, same times + first read / 100 Rysuj, ascending + first read", 1.2, 1,
       [=] { return loads(same); }, [=] { return loads(ascending); }},
      {"one Rysuj, decreasing times + first read / ascending + first read", 2.0, 3,
       [=, &b] { return loads({&b.decreasing}); }, [=, &b] { return loads({&b.one}); }},
      {"first paint after a load of 3 x 10^4 / bare GDI picture + blit", 1.2, 3,
       [&b] {
         b.Reload({});
         Load(b.dll, {b.one}, 2);
         return b.Paint();
       },
       [&] { return bare.Repaint(); }},
      {"repaint, nothing changed (cache hit) / bare blit", 1.5, 5, [&b] { return b.Repaint(); },
       [&] { return bare.Blit(); }},
      {"paint after a track-bar step / bare picture of that view", 1.2, 5,
       [&b] {
         b.TrackStep();
         return b.Paint();
       },
       [&] { return bare.Repaint(); }},
      {"paint after a wheel step / bare picture of that view", 1.2, 5,
       [&b] {
         b.WheelStep();
         return b.Paint();
       },
       [&] { return bare.Repaint(); }},
      {"BMP export after a view change / bare picture in a kept DIB + temp file + move", 1.2, 3,
       [&b] {
         b.WheelStep();
         UpdateWindow(b.chartHandle);
         return Timed([&] { b.chart->SaveToBitmapFile("bench-export.bmp"); });
       },
       [&] {
         return Timed([&] {
           BareExport(bare, *pictures[0], b.sparse, b.width, b.height, L"bench-bare.bmp");
         });
       }},
  };
}

// Interactive steps on kLarge points per series, each against one frame.
std::vector<Row> LargeRows(Bench& b, const std::vector<Run>& parts) {
  static int moves = 0;
  return {
      {"wheel step at 3 x 3 x 10^6 points (slower of in and out) / one 60 Hz frame", 1.0, 3,
       [&b] { return b.StepPair([&b] { b.WheelStep(); }); }, nullptr},
      {"track-bar step (slower of a step and its step back) / one frame", 1.0, 3,
       [&b] { return b.StepPair([&b] { b.TrackStep(); }); }, nullptr},
      {"track-bar step after a wheel zoom (slower of the two) / one frame", 1.0, 3,
       [&b] {
         if (!b.chart->Model().Zoomed()) {
           b.WheelStep();
           UpdateWindow(b.chartHandle);
         }
         return b.StepPair([&b] { b.TrackStep(); });
       },
       nullptr},
      {"mouse move with the readout, until painted / one frame", 1.0, 9,
       [&b] {
         const chart::Rect plot = b.chart->Model().PlotRect();
         const int x = plot.Left + 20 + (moves++ % 40) * 15, y = (plot.Top + plot.Bottom) / 2;
         return Timed([&] {
           SendMessageW(b.chartHandle, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
           UpdateWindow(b.chartHandle);
         });
       },
       nullptr},
      {"rubber band: one mouse move of a drag, until painted / one frame", 1.0, 9,
       [&b] {
         const chart::Rect plot = b.chart->Model().PlotRect();
         const int x = plot.Left + 100 + (moves++ % 40) * 10, y = plot.Top + 100 + moves % 7;
         return Timed([&] {
           SendMessageW(b.chartHandle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
           UpdateWindow(b.chartHandle);
         });
       },
       nullptr},
      {"tab switch between two loaded tabs, until painted / one frame", 1.0, 3,
       [&b] {
         b.tab = b.tab == 1 ? 0 : 1;
         return b.ClickTab(b.tab);
       },
       nullptr},
      {"first show of a freshly loaded tab, until painted / one frame", 1.0, 1,
       [&b, &parts] {
         if (b.tab != 1) b.ClickTab(b.tab = 1);
         ClearChart(b.window->Chart1);
         Load(b.dll, parts, 1);
         b.tab = 0;
         return b.ClickTab(0);
       },
       nullptr},
  };
}

// Bytes a point that a load of kLarge points per series adds to the process (private bytes and
// working set), through Rysuj in parts, after its first paint.
void MemoryRow(Bench& b, const std::vector<Run>& parts) {
  PROCESS_MEMORY_COUNTERS_EX before{}, after{};
  b.Reload({});
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&before),
                       sizeof before);
  Load(b.dll, parts, 2);
  UpdateWindow(b.chartHandle);
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&after),
                       sizeof after);
  const double points = 3.0 * kLarge;
  std::printf(
      "\nmemory of 3 x 3 x 10^6 points loaded by Rysuj: %.2f B a point working set, "
      "%.2f B a point committed (goal <= 11)\n",
      (static_cast<double>(after.WorkingSetSize) - before.WorkingSetSize) / points,
      (static_cast<double>(after.PagefileUsage) - before.PagefileUsage) / points);
}

// Growth with the points per series: load through Rysuj in parts, the paint after it, the BMP
// export.
void Growth(Bench& b) {
  std::printf("\n%-10s %12s %12s %12s\n", "points", "load ms", "paint ms", "export ms");
  double previous[3] = {0, 0, 0};
  for (int n = 1000; n <= 1000000; n *= 10) {
    const std::vector<Run> parts = Parts(n);
    std::vector<double> load, paint, exported;
    for (int r = 0; r < (n >= 1000000 ? 1 : 3); ++r) {
      b.Reload({});
      load.push_back(Timed([&] {
        Load(b.dll, parts, 2);
        FirstRead(b.chart);
      }));
      paint.push_back(b.Paint());
      exported.push_back(Timed([&] { b.chart->SaveToBitmapFile("bench-export.bmp"); }));
    }
    const double now[3] = {Median(load), Median(paint), Median(exported)};
    std::printf("%-10d %12.2f %12.2f %12.2f", n, now[0], now[1], now[2]);
    if (previous[0] > 0)
      std::printf("   growth per x10: n^%.2f n^%.2f n^%.2f", std::log10(now[0] / previous[0]),
                  std::log10(now[1] / previous[1]), std::log10(now[2] / previous[2]));
    std::printf("\n");
    std::fflush(stdout);
    std::copy(now, now + 3, previous);
  }
}

// The vector exports beside the BMP export of the same chart, alternating in one run, at 10^4 and
// 10^6 points per series (three series), with the files' sizes: the decimated curves keep the
// SVG and the EMF as large as the chart is wide, whatever the number of points.
void VectorExports(Bench& b, int rounds) {
  std::printf("\n%-42s %10s %10s %9s %6s %12s\n", "export, 3 series / BMP export", "ours ms",
              "BMP ms", "ratio", "goal", "file bytes");
  for (int n : {10000, 1000000}) {
    b.Reload(Parts(n));
    chart::TChart* chart = b.chart;
    struct Kind {
      const char* name;
      const wchar_t* file;
      std::function<void()> save;
      std::vector<double> ms;
    } kinds[] = {
        {"BMP", L"bench-vector.bmp", [&] { chart->SaveToBitmapFile("bench-vector.bmp"); }, {}},
        {"SVG", L"bench-vector.svg", [&] { chart->SaveToSvgFile("bench-vector.svg"); }, {}},
        {"EMF", L"bench-vector.emf", [&] { chart->SaveToEmfFile("bench-vector.emf"); }, {}},
    };
    for (int r = 0; r < rounds; ++r)
      for (Kind& k : kinds) k.ms.push_back(Timed(k.save));
    const double bmp = Median(kinds[0].ms);
    for (int k = 1; k < 3; ++k) {
      WIN32_FILE_ATTRIBUTE_DATA data{};
      GetFileAttributesExW(kinds[k].file, GetFileExInfoStandard, &data);
      char name[64];
      std::snprintf(name, sizeof name, "%s export 3 x %d points", kinds[k].name, n);
      const double ours = Median(kinds[k].ms);
      const double goal = n == 10000 ? 2.0 : 0;
      std::printf("%-42s %10.3f %10.3f %8.2fx", name, ours, bmp, ours / bmp);
      if (goal > 0)
        std::printf(" %5.1fx%s", goal, ours / bmp <= goal ? "" : "  (missed)");
      else
        std::printf(" %6s", "");
      std::printf(" %12lu\n", static_cast<unsigned long>(data.nFileSizeLow));
    }
    std::fflush(stdout);
  }
  for (const wchar_t* file : {L"bench-vector.bmp", L"bench-vector.svg", L"bench-vector.emf"})
    DeleteFileW(file);
}

// "Kopiuj dane" of the chart's context menu on 10^6 rows of three series, every point in view,
// from the right click until the text is on the clipboard (the menu's own time included), beside
// the bare way to the same clipboard: the same text written by std::to_chars, converted to
// UTF-16 once into the clipboard's memory. The goal is absolute: half a second.
std::vector<UINT> gMenuKeys;
void CALLBACK AnswerMenu(HWND, UINT, UINT_PTR id, DWORD) {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) return;  // the timer comes again
  KillTimer(nullptr, id);
  for (UINT key : gMenuKeys) {
    PostMessageW(menu, WM_KEYDOWN, key, 0);
    PostMessageW(menu, WM_KEYUP, key, 0xC0000000);
  }
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// The bare way to the same clipboard text: the header converted from UTF-8; the rows written in
// parts at the same time, one to a processor, as ASCII; then the parts widened at the same time
// straight into the clipboard's memory at their places; then put on the clipboard.
bool BareClipboard(const chart::Chart& c) {
  const std::string header = bench::BareHeader(c);
  const int headerUnits =
      MultiByteToWideChar(CP_UTF8, 0, header.data(), static_cast<int>(header.size()), nullptr, 0);
  const size_t rows = c.Series(0).XValues().size();
  const size_t count = std::max<size_t>(1, std::min(forms::ProcessorCount(), rows / 10000));
  std::vector<std::string> parts(count);
  forms::RunInParallel(count, [&](size_t k) {
    bench::PutBareRows(
        c, [&](const char* first, const char* last) { parts[k].append(first, last); },
        rows * k / count, rows * (k + 1) / count);
  });
  std::vector<size_t> at(count + 1, static_cast<size_t>(headerUnits));
  for (size_t k = 0; k < count; ++k) at[k + 1] = at[k] + parts[k].size();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (at[count] + 1) * sizeof(wchar_t));
  if (!memory) return false;
  auto* const start = static_cast<wchar_t*>(GlobalLock(memory));
  MultiByteToWideChar(CP_UTF8, 0, header.data(), static_cast<int>(header.size()), start,
                      headerUnits);
  forms::RunInParallel(count, [&](size_t k) {
    wchar_t* to = start + at[k];
    for (char ch : parts[k]) *to++ = static_cast<unsigned char>(ch);
  });
  start[at[count]] = L'\0';
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!put) GlobalFree(memory);
  return put;
}

void CopyDataRow(Bench& b, int rounds) {
  b.Reload(Parts(1000000));
  b.ResetView(b.window->TrackBar2->Max());
  RECT client{};
  GetClientRect(b.chartHandle, &client);
  const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
  auto ours = [&] {
    // The pointer away from where the menu opens, so that no item is under it.
    SetCursorPos(0, 0);
    gMenuKeys = {VK_DOWN, VK_DOWN, VK_RETURN};  // the second item, "Kopiuj dane"
    SetTimer(nullptr, 0, 5, AnswerMenu);
    return Timed([&] {
      SendMessageW(b.chartHandle, WM_RBUTTONDOWN, MK_RBUTTON, at);
      SendMessageW(b.chartHandle, WM_RBUTTONUP, 0, at);
    });
  };
  auto bare = [&] { return Timed([&] { BareClipboard(b.chart->Model()); }); };
  ours();
  const std::wstring copied = ClipboardText();
  BareClipboard(b.chart->Model());
  const std::wstring expected = ClipboardText();
  std::printf("\n(Kopiuj dane and the bare text are %s, %zu characters)\n",
              copied == expected ? "equal" : "DIFFERENT", copied.size());
  std::vector<double> o, base;
  for (int r = 0; r < rounds; ++r) {
    if (r % 2 == 0) {
      o.push_back(ours());
      base.push_back(bare());
    } else {
      base.push_back(bare());
      o.push_back(ours());
    }
  }
  const double mo = Median(o), mb = Median(base);
  std::printf(
      "| %-72s | %8.3f | %8.3f | %6.2fx | %s |\n",
      "Kopiuj dane, 10^6 rows x 3 series, until on the clipboard / bare to_chars in parallel", mo,
      mb, mo / mb, mo <= 500 ? "<= 500 ms" : "<= 500 ms missed");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  forms::Application->CreateForm<Frame>()->Show();
  static Bench b;
  if (!b.dll.Loaded()) {
    std::fprintf(stderr, "lodravdll.dll did not load\n");
    return 1;
  }
  b.Open();
  auto finish = [] {
    SendMessageW(b.window->Handle(), WM_CLOSE, 0, 0);
    Pump();
    DeleteFileW(L"bench-export.bmp");
    DeleteFileW(L"bench-bare.bmp");
    FreeLibrary(b.dll.module);
    return 0;
  };
  // "copy": only the row of "Kopiuj dane".
  if (argc > 2 && std::strcmp(argv[2], "copy") == 0) {
    CopyDataRow(b, rounds);
    return finish();
  }
  // First, while the process has freed nothing it could hand out again.
  const std::vector<Run> parts = Parts(kLarge);
  MemoryRow(b, parts);
  b.Reload({b.one});

  // The bare picture follows the view the chart shows; each step's view is recorded after the
  // chart painted it.
  BarePicture* shown = nullptr;
  std::vector<BarePicture*> pictures;
  BareWindow bare(b.width, b.height, [&](HDC dc) { shown->Draw(dc, b.sparse); });
  auto record = [&] {
    b.Repaint();
    pictures.push_back(new BarePicture(b.chart));
    shown = pictures.back();
  };
  record();
  std::vector<Row> rows = SparseRows(b, bare, pictures);
  // Rows that step between two views give the bare one the view of the step it stands beside.
  Header("One run of 10^4 samples (3 x 10^4 points), bare baselines");
  for (Row& row : rows) {
    const std::string name = row.name;
    if (name.rfind("paint after a track", 0) == 0 || name.rfind("paint after a wheel", 0) == 0) {
      const bool track = name.find("track-bar") != std::string::npos;
      BarePicture* views[2];
      for (int k = 0; k < 2; ++k) {
        if (track) {
          b.TrackStep();
        } else {
          b.WheelStep();
        }
        record();
        views[k] = shown;
      }
      int step = 0;
      row.baseline = [&bare, &shown, views, step]() mutable {
        shown = views[step++ % 2];
        return bare.Repaint();
      };
    }
    if (name.rfind("BMP export", 0) == 0) shown = pictures[0];
    RunRow(row, rounds);
    b.ResetView(0);
    shown = pictures[0];
  }

  b.Reload(parts);
  Header("Interactive steps at 3 x 10^6 points per series (three series), until painted");
  Load(b.dll, parts, 1);  // the first tab, shown once before the tab switches
  for (Row& row : LargeRows(b, parts)) {
    const std::string name = row.name;
    b.ResetView(b.window->TrackBar2->Max());
    if (name.rfind("rubber", 0) == 0) {
      const chart::Rect plot = b.chart->Model().PlotRect();
      SendMessageW(b.chartHandle, WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM(plot.Left + 50, plot.Top + 50));
    }
    RunRow(row, rounds);
    if (name.rfind("rubber", 0) == 0) {
      // Released where it started: no zoom.
      const chart::Rect plot = b.chart->Model().PlotRect();
      SendMessageW(b.chartHandle, WM_LBUTTONUP, 0, MAKELPARAM(plot.Left + 50, plot.Top + 50));
      Pump();
    }
    if (name.rfind("mouse", 0) == 0) {
      SendMessageW(b.chartHandle, WM_MOUSELEAVE, 0, 0);
      Pump();
    }
  }
  if (b.tab != 1) b.ClickTab(1);
  ClearChart(b.window->Chart1);
  b.ResetView(b.window->TrackBar2->Max());  // every point in view

  Growth(b);
  VectorExports(b, rounds);
  CopyDataRow(b, rounds);
  for (BarePicture* p : pictures) delete p;
  return finish();
}
