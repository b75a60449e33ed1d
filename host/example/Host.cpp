// A complete host of lodravdll.dll: an MDI frame on the class library that opens a chart window,
// maximised so that its whole layout shows, fills it with one start-up run of a hoist, and shows
// that run's tab with its three curves ticked.
// Built from the package alone with example/build.sh; lodravdll.dll and the runtime DLLs from the
// package's bin/ go beside the program.
#include <windows.h>

#include <cmath>
#include <vector>

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/ComCtrls.h"  // TPageControl, to choose the run's tab
#include "forms/win32/Form.h"
#include "forms/win32/StdCtrls.h"  // TCheckBox, to tick the curves
#include "lodrav/SDIForm.h"        // TChild, for its window handle
#include "lodrav/lodrav.h"         // the three exports and their argument layout

class MyFrame : public forms::TForm {
 public:
  explicit MyFrame(forms::TComponent* owner) : TForm(owner) {
    SetFormStyle(forms::TFormStyle::fsMDIForm);
    SetCaption("My host");
    SetBounds(0, 0, 1100, 820);  // a chart window's layout needs about 1030 x 710
  }
};

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  auto* frame = forms::Application->CreateForm<MyFrame>();
  frame->Show();

  HMODULE dll = LoadLibraryW(L"lodravdll.dll");
  if (!dll) return 1;
  auto show = reinterpret_cast<ShowMDIChildFormFunction>(
      reinterpret_cast<void*>(GetProcAddress(dll, "_ShowMDIChildForm")));
  auto rysuj =
      reinterpret_cast<RysujFunction>(reinterpret_cast<void*>(GetProcAddress(dll, "_Rysuj")));
  auto child = reinterpret_cast<TChild**>(GetProcAddress(dll, "_Child"));
  if (!show || !rysuj || !child) return 1;

  // One run: time, link force, and four rows of 10000 samples (row 1 the first mass's velocity,
  // row 3 the second's; rows 0 and 2 the positions, not drawn).
  constexpr int kRow = 10000;
  const int samples = 2001;
  std::vector<double> time(samples), link(samples), state(4 * kRow);
  for (int i = 0; i < samples; ++i) {
    const double t = i * 0.002;
    const double v = t < 1 ? t : 1.0;  // a 1 s ramp to 1 m/s
    time[i] = t;
    state[1 * kRow + i] = v;
    state[3 * kRow + i] = v - 0.02 * std::exp(-t) * std::sin(30 * t);
    link[i] = 19620 + 1500 * std::exp(-2 * t) * std::sin(30 * t);
  }

  try {
    show(forms::Application);  // a chart window opens on its third tab, nothing ticked
    rysuj(0, time.data(), link.data(), state.data(), /*Scenario*/ 1, /*Kind*/ 2, samples);
    // The window still shows its third tab with nothing ticked, and Chart1 pages through its
    // run 27 samples at a time (the track bar widens it). The run's tab and its three curves:
    TChild* window = *child;
    window->PageControl1->SetActivePage(window->TabSheet1);  // "Rozruch", where scenario 1 went
    for (forms::TCheckBox* box : {window->CheckBox1, window->CheckBox2, window->CheckBox3})
      box->SetChecked(true);  // runs the box's click handler, as a user's click does
    // The window's layout is larger than an MDI child's default size: show it maximised.
    SendMessageW(frame->ClientHandle(), WM_MDIMAXIMIZE,
                 reinterpret_cast<WPARAM>((*child)->Handle()), 0);
  } catch (const forms::Exception& error) {
    forms::Application->HandleException(error);  // shows the message
  }
  forms::Application->Run();
  // Unloading frees the chart windows still open; their code lives in the DLL.
  FreeLibrary(dll);
  return 0;
}
