// The context menu of the window's charts and its commands.
#include "lodrav/core/ChartMenu.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "chart/core/DataTable.h"
#include "forms/core/Exception.h"
#include "forms/win32/Text.h"
#include "lodrav/SDIForm.h"
#include "lodrav/core/Export.h"
#include "lodrav/core/Results.h"

namespace {

// Puts UTF-8 text on the clipboard as Unicode text, for `owner`.
void PutTextOnClipboard(HWND owner, const std::string& utf8) {
  const std::wstring text = forms::Widen(utf8);
  // The terminating null belongs to the data in this clipboard format: three UTF-16 units take (3
  // + 1) * 2 = 8 bytes.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  // The clipboard takes only movable global memory, which has to be unlocked again before it is
  // handed over.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) throw forms::Exception("Cannot copy to the clipboard: out of memory");
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    throw forms::Exception("Cannot copy to the clipboard: another program holds it open");
  }
  EmptyClipboard();
  // Once this succeeds the system owns the memory and it must not be freed here; after a failure
  // it is still ours. The clipboard is closed before the result is examined, so that the exception
  // does not leave it locked for other programs.
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!placed) {
    GlobalFree(memory);
    throw forms::Exception("Cannot copy to the clipboard");
  }
}

}  // namespace

// The menu is built anew for each call, so its check marks show the chart's present state, and it
// is destroyed before the chosen command runs.
void TChild::ShowChartMenu(int chart, POINT screen) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const lodrav::ChartMenuItem& item : lodrav::ChartMenuItems()) {
    const bool checked = item.Checkable && forceOnRightAxis_[chart];
    AppendMenuW(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED),
                lodrav::MenuId(item.Command), forms::Widen(item.Text).c_str());
  }
  // TPM_RETURNCMD makes the call return the chosen identifier instead of sending WM_COMMAND. A
  // dismissed menu gives 0, which goes through CommandOfMenuId like any other value.
  const UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                       screen.x, screen.y, 0, Handle(), nullptr));
  DestroyMenu(menu);
  RunChartCommand(chart, lodrav::CommandOfMenuId(chosen));
}

void TChild::RunChartCommand(int chart, lodrav::ChartCommand command) {
  chart::TChart* target = ChartAt(chart);
  switch (command) {
    case lodrav::ChartCommand::CopyData:
      PutTextOnClipboard(Handle(),
                         chart::ShownDataText(target->Model(), target->Model().BottomAxis().Title(),
                                              forms::DefaultFormatSettings()));
      break;
    case lodrav::ChartCommand::CopyChart:
      target->CopyToClipboard();
      break;
    case lodrav::ChartCommand::SavePng:
      SaveChartAsPng(target);
      break;
    case lodrav::ChartCommand::ForceOnRightAxis:
      // The flag is turned first, because both the series' axis and ShowAxisTitles below are set
      // from its new value.
      forceOnRightAxis_[chart] = !forceOnRightAxis_[chart];
      target->Series(lodrav::kLinkForce)
          ->Data()
          .SetValueAxis(forceOnRightAxis_[chart] ? chart::ValueAxis::Right
                                                 : chart::ValueAxis::Left);
      ShowAxisTitles(chart);
      target->Invalidate();
      break;
    case lodrav::ChartCommand::WholeView:
      target->Model().Home();
      target->Invalidate();
      break;
    case lodrav::ChartCommand::None:
      break;
  }
}

void TChild::SaveChartAsPng(chart::TChart* target) {
  // The dialog is made at the first save and used again by later ones, for whichever chart asks.
  if (!PngDialog_) {
    PngDialog_ = new forms::TSaveDialog(this);
    PngDialog_->DefaultExt = "png";
    PngDialog_->Filter = "PNG (*.png)|*.png";
  }
  if (!PngDialog_->Execute()) return;
  // The whole file or none; a failure keeps the name for the next try.
  target->SaveToPngFile(lodrav::PngFileName(PngDialog_->FileName));
  PngDialog_->FileName = "";
}
