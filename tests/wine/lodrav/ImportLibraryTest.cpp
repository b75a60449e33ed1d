// A host that links the import library (liblodravdll.dll.a) and calls the functions that lodrav.h
// declares, with no GetProcAddress: the calls reach the DLL's exports, and a load shows in the
// chart window that Child designates.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "chart/win32/Chart.h"
#include "forms/win32/Application.h"
#include "lodrav/SDIForm.h"
#include "lodrav/lodrav.h"
#include "tests/wine/support/Host.h"

namespace {

template <class T>
void* Address(T* entity) {
  return reinterpret_cast<void*>(entity);
}

}  // namespace

TEST(ImportLibrary, TheDeclaredNamesAreTheDllsExports) {
  // The program imports lodravdll.dll, so the loader has mapped it before main.
  HMODULE module = GetModuleHandleW(L"lodravdll.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(Address(&ShowMDIChildForm),
            reinterpret_cast<void*>(GetProcAddress(module, "_ShowMDIChildForm")));
  EXPECT_EQ(Address(&Rysuj), reinterpret_cast<void*>(GetProcAddress(module, "_Rysuj")));
  EXPECT_EQ(Address(&Child), reinterpret_cast<void*>(GetProcAddress(module, "_Child")));
  // The declared types are the function types a run-time host casts to.
  ShowMDIChildFormFunction show = &ShowMDIChildForm;
  RysujFunction rysuj = &Rysuj;
  EXPECT_NE(show, nullptr);
  EXPECT_NE(rysuj, nullptr);
}

TEST(ImportLibrary, ARunLoadedThroughTheImportsFillsItsChart) {
  Frame();
  EXPECT_EQ(Child, nullptr);
  ShowMDIChildForm(forms::Application);
  TChild* window = Child;
  ASSERT_NE(window, nullptr);

  // A hoist's braking while lowering (chart 2, read from sample 0): v1 = i, v2 = 2i, link 3i.
  const int samples = 50;
  std::vector<double> time(samples), link(samples), state(30000 + samples, 0.0);
  for (int i = 0; i < samples; ++i) {
    time[i] = 0.01 * i;
    state[10000 + i] = i;
    state[30000 + i] = 2.0 * i;
    link[i] = 3.0 * i;
  }
  const std::vector<double>& readOnlyTime = time;
  Rysuj(0, readOnlyTime.data(), link.data(), state.data(), 2, 2, samples);
  Pump();

  EXPECT_EQ(Child, window);
  const chart::TChart* chart = window->Chart2;
  ASSERT_NE(chart, nullptr);
  for (int q = 0; q < 3; ++q) {
    SCOPED_TRACE(q);
    const chart::TFastLineSeries* series = chart->Series(q);
    ASSERT_EQ(series->Count(), samples);
    for (int i = 0; i < samples; i += 7) {
      EXPECT_DOUBLE_EQ(series->Data().X(static_cast<size_t>(i)), 0.01 * i);
      EXPECT_DOUBLE_EQ(series->Data().Y(static_cast<size_t>(i)), (q + 1.0) * i);
    }
  }
  // Closed as a user closes it: the window frees itself and Child no longer designates it.
  EXPECT_TRUE(CloseAndWait(window->Handle()));
  EXPECT_EQ(Child, nullptr);
}
