// Times the library as a host uses it: loading runs of 10000 samples into a chart window (also
// merged into a chart that holds a run already), painting the chart, and exporting it to a file.
// Prints milliseconds per operation; run it under Wine with a display.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "forms/win32/Application.h"
#include "forms/win32/Form.h"
#include "lodrav/SDIForm.h"
#include "lodrav/lodrav.h"

namespace {

// Milliseconds on the performance counter, meant for differences only: at 10,000,000 ticks per
// second, 25,000 ticks between two calls give 2.5.
double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

class Frame : public forms::TForm {
 public:
  explicit Frame(forms::TComponent* owner) : TForm(owner) {
    SetFormStyle(forms::TFormStyle::fsMDIForm);
    SetCaption("lodrav bench");
    SetBounds(0, 0, 1200, 900);
  }
};

}  // namespace

int main() {
  forms::Application->CreateForm<Frame>()->Show();
  HMODULE dll = LoadLibraryW(L"lodravdll.dll");
  if (!dll) {
    std::fprintf(stderr, "lodravdll.dll did not load\n");
    return 1;
  }
  auto show = reinterpret_cast<ShowMDIChildFormFunction>(
      reinterpret_cast<void*>(GetProcAddress(dll, "_ShowMDIChildForm")));
  auto rysuj =
      reinterpret_cast<RysujFunction>(reinterpret_cast<void*>(GetProcAddress(dll, "_Rysuj")));
  auto child = reinterpret_cast<TChild**>(GetProcAddress(dll, "_Child"));

  const int n = 10000;
  // `state` holds four rows of n values one after another. Only rows 1 and 3 are filled, at
  // 10000..19999 and 30000..39999; rows 0 and 2 keep the zeros the vector starts with.
  std::vector<double> time(n), link(n), state(4 * n);
  for (int i = 0; i < n; ++i) {
    time[i] = i * 1e-3;
    link[i] = 2e4 + 1e3 * std::sin(time[i] * 40);
    state[n + i] = std::cos(time[i] * 3);
    state[3 * n + i] = std::sin(time[i] * 5);
  }
  const int rounds = 20;
  double load = 0, merge = 0, paint = 0, exportTime = 0;
  for (int round = 0; round < rounds; ++round) {
    show(forms::Application);
    // `_Child` exports a variable, not a function, so it is read through the pointer after `show`,
    // anew in each round.
    TChild* window = *child;
    double t0 = Now();
    rysuj(0, time.data(), link.data(), state.data(), 2, 2, n);
    double t1 = Now();
    rysuj(0, time.data(), link.data(), state.data(), 2, 2, n);  // same times: a full merge
    double t2 = Now();
    // Switching the page, ticking the boxes and invalidating fall between t2 and t3, so they count
    // towards none of the four figures.
    window->PageControl1->SetActivePage(window->TabSheet2);
    for (forms::TCheckBox* box : {window->CheckBox1, window->CheckBox2, window->CheckBox3})
      box->SetChecked(true);
    window->Chart2->Invalidate();
    double t3 = Now();
    // UpdateWindow sends WM_PAINT straight to the window procedure and returns when it is done, so
    // t4 - t3 covers the whole paint and no wait in the message queue.
    UpdateWindow(window->Chart2->Handle());
    double t4 = Now();
    window->Chart2->SaveToBitmapFile("bench-export.bmp");
    double t5 = Now();
    load += t1 - t0;
    merge += t2 - t1;
    paint += t4 - t3;
    exportTime += t5 - t4;
    // Each round closes its window, so the next first load meets an empty chart again. `window`
    // must not be used after this.
    SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
    forms::Application->ProcessMessages();
  }
  DeleteFileW(L"bench-export.bmp.BMP");
  DeleteFileW(L"bench-export.bmp");
  std::printf("Rysuj, 10000 samples into an empty chart:      %7.2f ms\n", load / rounds);
  std::printf("Rysuj, 10000 samples merged into 10000 points: %7.2f ms\n", merge / rounds);
  std::printf("paint of 3 x 20000 points at 1009 x 513:       %7.2f ms\n", paint / rounds);
  std::printf("export of that chart to a BMP file:            %7.2f ms\n", exportTime / rounds);
  FreeLibrary(dll);
  return 0;
}
