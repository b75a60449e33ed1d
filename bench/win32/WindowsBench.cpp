// The chart window under Wine timed against bare baselines written here: each operation and its
// baseline run alternately in one process, several rounds, and the medians are printed as
// `operation  ours  baseline  ratio`, then the growth of paint, export and load with the number
// of points. Absolute times are noisy; the ratios are the figures. Run it with script/wine-run
// under a display (see the README's benchmark section).
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/core/RecordingSurface.h"
#include "chart/win32/Chart.h"
#include "forms/win32/Application.h"
#include "forms/win32/ComCtrls.h"
#include "forms/win32/Form.h"
#include "forms/win32/StdCtrls.h"
#include "forms/win32/Text.h"
#include "lodrav/SDIForm.h"
#include "lodrav/lodrav.h"

namespace {

constexpr int kSamples = 10000;

double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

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
  TChild* Open() {
    show(forms::Application);
    Pump();
    return *child;
  }
  static void Close(TChild* window) {
    SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
    Pump();
  }
};

// One run laid out as Rysuj reads it: times t0 + i*dt (dt < 0: decreasing), three curves apart.
struct Run {
  std::vector<double> time, link, state;
  explicit Run(int n, double t0 = 0, double dt = 1e-3)
      : time(static_cast<size_t>(n)), link(static_cast<size_t>(n)), state(4 * kSamples) {
    for (int i = 0; i < n; ++i) {
      const double t = t0 + i * dt;
      time[i] = t;
      link[i] = 2e4 + 1e3 * std::sin(t * 40);
      state[kSamples + i] = std::cos(t * 3);
      state[3 * kSamples + i] = std::sin(t * 5);
    }
  }
};

// A bare window whose paint is given as a function of its DC.
class BareWindow {
 public:
  BareWindow(int width, int height, std::function<void(HDC)> paint, HWND parent = nullptr,
             int x = 0, int y = 0)
      : paint_(std::move(paint)) {
    static const ATOM atom = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"lodrav.bench.bare";
      return RegisterClassW(&wc);
    }();
    (void)atom;
    hwnd_ = CreateWindowExW(0, L"lodrav.bench.bare", L"bare",
                            parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE, x, y, width,
                            height, parent, nullptr, GetModuleHandleW(nullptr), this);
    Pump();
  }
  ~BareWindow() { DestroyWindow(hwnd_); }
  HWND Handle() const { return hwnd_; }
  void Repaint() {
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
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
      self->paint_(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  std::function<void(HDC)> paint_;
  HWND hwnd_ = nullptr;
};

// A 32-bit DIB section in a memory DC.
struct Dib {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  void* bits = nullptr;
  BITMAPINFOHEADER header{};
  Dib(int width, int height) {
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(width) * height * 4;
    bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                              nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Dib() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

// The bare frame of a chart: fill, one Polyline per curve of all its points scaled into the
// area, a title; the points are transformed on every frame as the chart must.
void BareFrame(HDC dc, int width, int height, const Run& run, int points) {
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  static std::vector<POINT> pts;
  pts.resize(static_cast<size_t>(points));
  const double* curves[3] = {run.state.data() + kSamples, run.state.data() + 3 * kSamples,
                             run.link.data()};
  const double t0 = run.time.front(), t1 = run.time[static_cast<size_t>(points) - 1];
  SelectObject(dc, GetStockObject(DC_PEN));
  for (int c = 0; c < 3; ++c) {
    double lo = curves[c][0], hi = curves[c][0];
    for (int i = 0; i < points; ++i)
      lo = std::min(lo, curves[c][i]), hi = std::max(hi, curves[c][i]);
    const double sx = (width - 1) / (t1 - t0), sy = (height - 1) / (hi - lo > 0 ? hi - lo : 1);
    for (int i = 0; i < points; ++i) {
      pts[i].x = static_cast<LONG>((run.time[i] - t0) * sx + 0.5);
      pts[i].y = static_cast<LONG>((hi - curves[c][i]) * sy + 0.5);
    }
    SetDCPenColor(dc, RGB(c == 0 ? 255 : 0, c == 1 ? 128 : 0, c == 2 ? 255 : 0));
    Polyline(dc, pts.data(), points);
  }
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, width / 2, 8, L"Hamowanie", 9);
}

template <class Work>
double Timed(Work work) {
  const double t0 = Now();
  work();
  return Now() - t0;
}

struct Row {
  const char* name;
  std::function<double()> ours;
  std::function<double()> baseline;
  double goal;
};

// Forces the chart to draw its model again, then waits for the paint.
double TimedRepaint(HWND chart) {
  const double t0 = Now();
  SendMessageW(chart, WM_SYSCOLORCHANGE, 0, 0);
  UpdateWindow(chart);
  return Now() - t0;
}

// Rysuj of each run in turn into scenario 2 of a new chart window; only the loads are timed.
double TimedLoads(Dll& dll, const std::vector<Run*>& runs) {
  TChild* window = dll.Open();
  const double t = Timed([&] {
    for (Run* r : runs)
      dll.rysuj(0, r->time.data(), r->link.data(), r->state.data(), 2, 2,
                static_cast<int>(r->time.size()));
  });
  Dll::Close(window);
  return t;
}

bool WriteBmp(const wchar_t* name, const Dib& dib) {
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof dib.header;
  file.bfSize = file.bfOffBits + dib.header.biSizeImage;
  HANDLE h =
      CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(h, &file, sizeof file, &written, nullptr) &&
            WriteFile(h, &dib.header, sizeof dib.header, &written, nullptr) &&
            WriteFile(h, dib.bits, dib.header.biSizeImage, &written, nullptr);
  CloseHandle(h);
  return ok;
}

// A chart window showing three series of `pointsPerSeries` ascending points on its second tab,
// loaded by Rysuj in parts of 10000 samples (their time goes to `loadMs`).
TChild* Showing(Dll& dll, int pointsPerSeries, double* loadMs = nullptr) {
  TChild* window = dll.Open();
  const double t0 = Now();
  for (int done = 0; done < pointsPerSeries; done += kSamples) {
    const int n = std::min(kSamples, pointsPerSeries - done);
    Run part(n, done * 1e-3);
    dll.rysuj(0, part.time.data(), part.link.data(), part.state.data(), 2, 2, n);
  }
  if (loadMs) *loadMs = Now() - t0;
  window->PageControl1->SetActivePage(window->TabSheet2);
  for (forms::TCheckBox* box : {window->CheckBox1, window->CheckBox2, window->CheckBox3})
    box->SetChecked(true);
  Pump();
  UpdateWindow(window->Handle());
  return window;
}

}  // namespace

// The vector exports beside the BMP export of the same chart, alternating in one run, at 10^4 and
// 10^6 points per series (three series), with the files' sizes: the decimated curves keep the
// SVG and the EMF as large as the chart is wide, whatever the number of points.
void VectorExports(Dll& dll, int rounds) {
  std::printf("\n%-42s %10s %10s %9s %6s %12s\n", "export, 3 series / BMP export", "ours ms",
              "BMP ms", "ratio", "goal", "file bytes");
  for (int n : {10000, 1000000}) {
    TChild* w = Showing(dll, n);
    chart::TChart* chart = w->Chart2;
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
    Dll::Close(w);
  }
  for (const wchar_t* file : {L"bench-vector.bmp", L"bench-vector.svg", L"bench-vector.emf"})
    DeleteFileW(file);
}

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  forms::Application->CreateForm<Frame>()->Show();
  Dll dll;
  if (!dll.module || !dll.show || !dll.rysuj || !dll.child) {
    std::fprintf(stderr, "lodravdll.dll did not load\n");
    return 1;
  }
  Run ascending(kSamples), decreasing(kSamples, kSamples * 1e-3, -1e-3);

  TChild* window = Showing(dll, kSamples);
  chart::TChart* chart = window->Chart2;
  HWND chartHandle = chart->Handle();
  RECT client{};
  GetClientRect(chartHandle, &client);
  const int width = client.right, height = client.bottom;
  Run& run = ascending;

  Dib frame(width, height);
  BareWindow barePaint(width, height, [&](HDC dc) {
    BareFrame(frame.dc, width, height, run, kSamples);
    BitBlt(dc, 0, 0, width, height, frame.dc, 0, 0, SRCCOPY);
  });
  // The sparse chart's texts (title, axis labels and titles, legend) as the chart writes them,
  // taken from a recording of its drawing, so the bare paint writes the same texts in the same
  // fonts with plain TextOutW calls.
  struct BareText {
    int x, y;
    HFONT font;
    COLORREF color;
    std::wstring text;
  };
  std::vector<BareText> sparseTexts;
  std::vector<HFONT> bareFonts;
  {
    chart->SetMaxPointsPerPage(27);
    chart::RecordingSurface recording;
    chart->Model().DrawExport(recording, {width, height});
    chart->SetMaxPointsPerPage(0);
    for (const chart::DrawCall* call : recording.CallsOf(chart::DrawCall::Kind::Text)) {
      const chart::Font& f = call->TextFont;
      HFONT font = CreateFontW(-f.Height, 0, call->Angle * 10, call->Angle * 10,
                               f.Bold ? FW_BOLD : FW_NORMAL, f.Italic, 0, 0, DEFAULT_CHARSET,
                               OUT_TT_PRECIS, 0, 0, 0, forms::Widen(f.Name).c_str());
      bareFonts.push_back(font);
      const COLORREF color = chart::IsSystemColor(f.Color)
                                 ? GetSysColor(chart::SystemColorIndex(f.Color))
                                 : static_cast<COLORREF>(f.Color & 0xFFFFFFu);
      sparseTexts.push_back({call->At.X, call->At.Y, font, color, forms::Widen(call->Text)});
    }
  }
  BareWindow bareSparse(width, height, [&](HDC dc) {
    RECT all{0, 0, width, height};
    FillRect(frame.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(frame.dc, TRANSPARENT);
    const HGDIOBJ old = SelectObject(frame.dc, GetStockObject(SYSTEM_FONT));
    for (const BareText& t : sparseTexts) {
      SelectObject(frame.dc, t.font);
      SetTextColor(frame.dc, t.color);
      TextOutW(frame.dc, t.x, t.y, t.text.c_str(), static_cast<int>(t.text.size()));
    }
    SelectObject(frame.dc, old);
    BitBlt(dc, 0, 0, width, height, frame.dc, 0, 0, SRCCOPY);
  });
  BareWindow bareBlit(width, height,
                      [&](HDC dc) { BitBlt(dc, 0, 0, width, height, frame.dc, 0, 0, SRCCOPY); });
  // A bare comctl32 tab control with three tabs over two bare pages: a click on a tab shows its
  // page and hides the other, as any tab control's owner does. Each page holds what a page of
  // the chart window holds, at the same places: a group box with a track bar and a child window
  // that blits a frame (the chart).
  BareWindow tabHost(width, height + 30, [](HDC) {});
  HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, 30,
                              tabHost.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  for (int i = 0; i < 3; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    wchar_t text[] = L"Rozruch";
    item.pszText = text;
    SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  auto blitFrame = [&](HDC dc) { BitBlt(dc, 0, 0, width, height, frame.dc, 0, 0, SRCCOPY); };
  const RECT sheet{0, 0, window->TabSheet2->Width(), window->TabSheet2->Height()};
  auto bounds = [](forms::TWinControl* c) {
    return RECT{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
  };
  const RECT group = bounds(window->GroupBox3), track = bounds(window->TrackBar2),
             chartAt = bounds(chart);
  BareWindow barePage0(
      sheet.right, sheet.bottom, [](HDC) {}, tabHost.Handle(), 0, 30);
  BareWindow barePage1(
      sheet.right, sheet.bottom, [](HDC) {}, tabHost.Handle(), 0, 30);
  std::vector<std::unique_ptr<BareWindow>> bareCharts;
  for (HWND page : {barePage0.Handle(), barePage1.Handle()}) {
    HWND box = CreateWindowExW(0, L"BUTTON", L"Czas symulacji", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                               group.left, group.top, group.right - group.left,
                               group.bottom - group.top, page, nullptr, nullptr, nullptr);
    CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, track.left,
                    track.top, track.right - track.left, track.bottom - track.top, box, nullptr,
                    nullptr, nullptr);
    bareCharts.push_back(
        std::make_unique<BareWindow>(width, height, blitFrame, page, chartAt.left, chartAt.top));
  }
  ShowWindow(barePage1.Handle(), SW_HIDE);
  SetWindowPos(window->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Pump();

  const chart::Rect plot = chart->Model().PlotRect();
  std::vector<Run> later;
  for (int k = 0; k < 100; ++k) later.emplace_back(kSamples, k * 10.0);
  std::vector<Run*> laterRuns;
  for (Run& r : later) laterRuns.push_back(&r);
  int move = 0;
  int tab = 1;
  int bareTab = 0;
  std::vector<Row> rows = {
      {"Rysuj 10000 samples / push_back 30000 values", [&] { return TimedLoads(dll, {&run}); },
       [&] {
         return Timed([&] {
           std::vector<double> x[3], y[3];
           const double* curves[3] = {run.state.data() + kSamples, run.state.data() + 3 * kSamples,
                                      run.link.data()};
           for (int c = 0; c < 3; ++c)
             for (int i = 0; i < kSamples; ++i) {
               x[c].push_back(run.time[i]);
               y[c].push_back(curves[c][i]);
             }
           volatile double keep = x[2].back() + y[2].back();
           (void)keep;
         });
       },
       2.0},
      {"100 loads, same times / ascending times",
       [&] { return TimedLoads(dll, std::vector<Run*>(100, &run)); },
       [&] { return TimedLoads(dll, laterRuns); }, 1.5},
      {"one run, decreasing / ascending times", [&] { return TimedLoads(dll, {&decreasing}); },
       [&] { return TimedLoads(dll, {&run}); }, 2.0},
      {"paint 3 x 10000 points / bare fill+3 Polyline+text+blit",
       [&] { return TimedRepaint(chartHandle); },
       [&] { return Timed([&] { barePaint.Repaint(); }); }, 1.0},
      {"paint at 27 points per page / bare fill+same texts+blit",
       [&] {
         chart->SetMaxPointsPerPage(27);
         const double t = TimedRepaint(chartHandle);
         chart->SetMaxPointsPerPage(0);
         return t;
       },
       [&] { return Timed([&] { bareSparse.Repaint(); }); }, 1.5},
      {"BMP export / bare DIB frame + WriteFile",
       [&] { return Timed([&] { chart->SaveToBitmapFile("bench-export.bmp"); }); },
       [&] {
         return Timed([&] {
           Dib dib(width, height);
           BareFrame(dib.dc, width, height, run, kSamples);
           GdiFlush();
           WriteBmp(L"bench-bare.bmp", dib);
         });
       },
       1.0},
      {"drag: one mouse move / bare blit paint",
       [&] {
         const int x = plot.Left + 100 + (move++ % 50) * 4, y = plot.Top + 100 + (move % 7);
         return Timed([&] {
           SendMessageW(chartHandle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
           UpdateWindow(chartHandle);
         });
       },
       [&] { return Timed([&] { bareBlit.Repaint(); }); }, 2.0},
      {"tab switch until repainted / bare tab click + same page",
       [&] {
         tab = tab == 1 ? 0 : 1;
         RECT r{};
         HWND pages = window->PageControl1->Handle();
         SendMessageW(pages, TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(&r));
         const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
         return Timed([&] {
           SendMessageW(pages, WM_LBUTTONDOWN, MK_LBUTTON, at);
           SendMessageW(pages, WM_LBUTTONUP, 0, at);
           RedrawWindow(window->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
         });
       },
       [&] {
         bareTab = (bareTab + 1) % 2;
         RECT r{};
         SendMessageW(tabs, TCM_GETITEMRECT, bareTab, reinterpret_cast<LPARAM>(&r));
         const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
         HWND shown = (bareTab ? barePage1 : barePage0).Handle();
         HWND hidden = (bareTab ? barePage0 : barePage1).Handle();
         return Timed([&] {
           SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
           SendMessageW(tabs, WM_LBUTTONUP, 0, at);
           ShowWindow(shown, SW_SHOW);
           ShowWindow(hidden, SW_HIDE);
           RedrawWindow(tabHost.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
         });
       },
       1.5},
  };

  std::printf("%-58s %10s %10s %9s %6s\n", "operation", "ours ms", "base ms", "ratio", "goal");
  for (Row& row : rows) {
    const bool drag = row.name[0] == 'd';
    if (drag) {
      SendMessageW(chartHandle, WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM(plot.Left + 50, plot.Top + 50));
      SendMessageW(chartHandle, WM_MOUSEMOVE, MK_LBUTTON,
                   MAKELPARAM(plot.Left + 90, plot.Top + 90));
      UpdateWindow(chartHandle);
    }
    // Drags and paints are short: many per round, so each round's figure is a median itself.
    const int perRound = drag ? 21 : row.name[0] == 'p' ? 5 : 1;
    std::vector<double> ours, base;
    for (int r = 0; r < rounds; ++r) {
      std::vector<double> o, b;
      for (int i = 0; i < perRound; ++i) {
        o.push_back(row.ours());
        b.push_back(row.baseline());
      }
      ours.push_back(Median(o));
      base.push_back(Median(b));
    }
    if (drag) {
      // Released where it started: no zoom.
      SendMessageW(chartHandle, WM_LBUTTONUP, 0, MAKELPARAM(plot.Left + 50, plot.Top + 50));
      Pump();
    }
    const double o = Median(ours), b = Median(base);
    std::printf("%-58s %10.3f %10.3f %8.2fx %5.1fx%s\n", row.name, o, b, o / b, row.goal,
                o / b <= row.goal ? "" : "  (missed)");
    std::fflush(stdout);
  }
  Dll::Close(window);

  // Growth with the number of points per series (three series): load through Rysuj in parts of
  // 10000 samples, a paint that draws the model again, and the BMP export.
  std::printf("\n%-10s %12s %12s %12s\n", "points", "load ms", "paint ms", "export ms");
  double previous[3] = {0, 0, 0};
  std::vector<double> orders[3];
  for (int n = 1000; n <= 1000000; n *= 10) {
    std::vector<double> load, paint, exported;
    const int scaleRounds = n >= 1000000 ? 1 : 3;
    for (int r = 0; r < scaleRounds; ++r) {
      double loadMs = 0;
      TChild* w = Showing(dll, n, &loadMs);
      load.push_back(loadMs);
      paint.push_back(TimedRepaint(w->Chart2->Handle()));
      const double t1 = Now();
      w->Chart2->SaveToBitmapFile("bench-export.bmp");
      exported.push_back(Now() - t1);
      Dll::Close(w);
    }
    const double now[3] = {Median(load), Median(paint), Median(exported)};
    std::printf("%-10d %12.2f %12.2f %12.2f", n, now[0], now[1], now[2]);
    if (previous[0] > 0) {
      std::printf("   growth per x10: n^%.2f n^%.2f n^%.2f", std::log10(now[0] / previous[0]),
                  std::log10(now[1] / previous[1]), std::log10(now[2] / previous[2]));
    }
    std::printf("\n");
    std::fflush(stdout);
    std::copy(now, now + 3, previous);
  }
  VectorExports(dll, rounds);
  for (HFONT font : bareFonts) DeleteObject(font);
  DeleteFileW(L"bench-export.bmp");
  DeleteFileW(L"bench-bare.bmp");
  FreeLibrary(dll.module);
  return 0;
}
