// A DLL built on the class library, loaded and unloaded again and again by a host, frees the GDI
// objects it made: after a few cycles the process holds no more of them from cycle to cycle.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/wine/support/Host.h"

namespace {

// GDI objects alive in the process, counted by type. Wine 8 reports 0 from GetGuiResources; it
// accepts a handle of only its table index (high word 0) for any object alive at that index.
struct GdiCount {
  int Fonts = 0, Brushes = 0, Pens = 0, Bitmaps = 0, Dcs = 0, Other = 0;
  int Total() const { return Fonts + Brushes + Pens + Bitmaps + Dcs + Other; }
};

GdiCount CountGdiObjects() {
  GdiCount count;
  for (UINT_PTR index = 1; index <= 0xFFFF; ++index) {
    switch (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) {
      case 0:
        break;
      case OBJ_FONT:
        ++count.Fonts;
        break;
      case OBJ_BRUSH:
        ++count.Brushes;
        break;
      case OBJ_PEN:
      case OBJ_EXTPEN:
        ++count.Pens;
        break;
      case OBJ_BITMAP:
        ++count.Bitmaps;
        break;
      case OBJ_DC:
      case OBJ_MEMDC:
        ++count.Dcs;
        break;
      default:
        ++count.Other;
    }
  }
  return count;
}

// One cycle as a host makes it: load, open a chart window and let it paint, close it, unload.
void Cycle() {
  Library lib;
  ASSERT_NE(lib.Module, nullptr);
  lib.ShowMDIChildForm(forms::Application);
  TChild* window = *lib.Child;
  ASSERT_NE(window, nullptr);
  UpdateWindow(window->Handle());
  PumpUntilIdle();
  EXPECT_TRUE(CloseAndWait(window->Handle()));
  lib.Unload();
}

}  // namespace

TEST(GdiCounting, SeesObjectsMadeAndFreed) {
  // The counter itself: objects made show, objects freed go.
  const GdiCount before = CountGdiObjects();
  HPEN pens[20];
  HFONT fonts[10];
  for (HPEN& pen : pens) pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  for (HFONT& font : fonts) font = CreateFontW(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
  const GdiCount made = CountGdiObjects();
  EXPECT_EQ(made.Pens - before.Pens, 20);
  EXPECT_EQ(made.Fonts - before.Fonts, 10);
  for (HPEN pen : pens) DeleteObject(pen);
  for (HFONT font : fonts) DeleteObject(font);
  const GdiCount freed = CountGdiObjects();
  EXPECT_EQ(freed.Pens, before.Pens);
  EXPECT_EQ(freed.Fonts, before.Fonts);
}

TEST(ModuleCycles, LoadOpenCloseUnloadLeavesNoGdiObjectBehind) {
  Frame();
  PumpUntilIdle();
  for (int i = 0; i < 5; ++i) Cycle();  // warm-up: what the host and the system keep once
  const GdiCount before = CountGdiObjects();
  for (int i = 0; i < 100; ++i) {
    Cycle();
    if (HasFatalFailure()) return;
  }
  const GdiCount after = CountGdiObjects();
  EXPECT_EQ(after.Fonts, before.Fonts);
  EXPECT_EQ(after.Brushes, before.Brushes);
  EXPECT_EQ(after.Pens, before.Pens);
  EXPECT_EQ(after.Bitmaps, before.Bitmaps);
  EXPECT_EQ(after.Dcs, before.Dcs);
  EXPECT_EQ(after.Total(), before.Total());
}
