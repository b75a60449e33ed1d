// The chart window's part that opens its charts' context menu and runs the commands chosen
// there; the items and their rules are lodrav/core/ChartMenu.
#include "lodrav/core/ChartMenu.h"

#include <windows.h>

#include <iterator>
#include <vector>

#include "chart/core/DataTable.h"
#include "chart/win32/Chart.h"
#include "forms/core/Exception.h"
#include "forms/win32/Clipboard.h"
#include "forms/win32/ComCtrls.h"
#include "forms/win32/Dialogs.h"
#include "forms/win32/Text.h"
#include "forms/win32/WaitCursor.h"
#include "lodrav/AnalysisWindow.h"
#include "lodrav/SDIForm.h"
#include "lodrav/analysis/AnalysisReport.h"
#include "lodrav/core/AnalysisMarks.h"
#include "lodrav/core/Export.h"
#include "lodrav/core/Results.h"

// Returning true swallows the message; whatever neither shortcut takes goes on to TForm, so Ctrl+C
// in another control, such as the extremes list, is left to the base class.
bool TChild::PreTranslateMessage(MSG& message) {
  // GetKeyState is negative while a key is down, so >= 0 means up; F6 counts only with Ctrl, Alt
  // and Shift all released.
  const bool plain =
      GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0;
  if (message.message == WM_KEYDOWN && message.wParam == 'C' && GetKeyState(VK_CONTROL) < 0 &&
      GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0)
    for (int c = 0; c < lodrav::kChartCount; ++c)
      if (ChartAt(c)->HandleAllocated() && message.hwnd == ChartAt(c)->Handle()) {
        // A chart whose copy item is disabled still takes the key, so the shortcut follows the
        // menu's rule and the key goes no further.
        if (lodrav::ItemEnabled(lodrav::ChartCommand::CopyChart, MenuStateOf(c)))
          RunChartCommand(c, lodrav::ChartCommand::CopyChart);
        return true;
      }
  // F6 from anywhere in the window gives the shown chart the focus, so the keyboard reaches
  // its menu and cursors.
  if (message.message == WM_KEYDOWN && message.wParam == VK_F6 && plain && HandleAllocated() &&
      (message.hwnd == Handle() || IsChild(Handle(), message.hwnd)))
    if (chart::TChart* shown = ChartOfTab(PageControl1->TabIndex())) {
      if (shown->HandleAllocated()) ::SetFocus(shown->Handle());
      return true;
    }
  return TForm::PreTranslateMessage(message);
}

// Gathers from the live chart and the per-chart flags what the item rules ask, so the menu and
// Ctrl+C decide from the same facts. A run whose series are all inactive gives Loaded true but
// Drawn false.
lodrav::ChartMenuState TChild::MenuStateOf(int chart) const {
  const chart::TChart* target = ChartAt(chart);
  lodrav::ChartMenuState state;
  for (int q = 0; q < lodrav::kQuantityCount; ++q) {
    const chart::TFastLineSeries* series = target->Series(q);
    const bool points = series->Count() > 0;
    state.Loaded = state.Loaded || points;
    state.Drawn = state.Drawn || (points && series->Active());
    if (q == lodrav::kLinkForce) state.LinkDrawn = points && series->Active();
  }
  state.Zoomed = target->Model().Zoomed();
  state.CanGoBack = target->Model().CanGoBack();
  state.ForceOnRightAxis = forceOnRightAxis_[chart];
  state.CursorsShown = target->CursorsShown();
  state.MarksShown = marksShown_[chart];
  return state;
}

// One menu serves all three charts: it is built once, then its checks and enabled items are set
// afresh at each opening, since the state or the chart may have changed.
void TChild::ShowChartMenu(int chart, POINT screen) {
  if (!ChartMenu_) {
    ChartMenu_ = new forms::TPopupMenu(this);
    for (const lodrav::ChartMenuItem& entry : lodrav::ChartMenuItems()) {
      auto* item = new forms::TMenuItem(ChartMenu_);
      item->SetCaption(entry.Text);
      // The command is copied because entry is only a loop variable; menuChart_ is read at the
      // click, so the item acts on the chart whose menu was opened last.
      item->OnClick = [this, command = entry.Command](forms::TObject*) {
        RunChartCommand(menuChart_, command);
      };
      ChartMenu_->Add(item);
    }
  }
  menuChart_ = chart;
  const lodrav::ChartMenuState state = MenuStateOf(chart);
  const std::vector<lodrav::ChartMenuItem>& entries = lodrav::ChartMenuItems();
  // Items are matched to entries by position, which holds because both loops walk ChartMenuItems
  // in the same order.
  for (size_t i = 0; i < entries.size(); ++i) {
    forms::TMenuItem* item = ChartMenu_->Items(static_cast<int>(i));
    item->SetChecked(entries[i].Checkable && lodrav::ItemChecked(entries[i].Command, state));
    item->SetEnabled(lodrav::ItemEnabled(entries[i].Command, state));
  }
  // The cursors go where the menu was asked for.
  POINT at = screen;
  ScreenToClient(ChartAt(chart)->Handle(), &at);
  menuColumn_ = at.x;
  // menuChart_ and menuColumn_ must be set by now, for the chosen command runs inside this call;
  // the window may also be closed during it, so no member is touched afterwards.
  ChartMenu_->Popup(screen.x, screen.y);
}

// Does not ask ItemEnabled itself: the menu disables items beforehand and PreTranslateMessage
// checks before calling, and a new caller has to do likewise.
void TChild::RunChartCommand(int chart, lodrav::ChartCommand command) {
  chart::TChart* target = ChartAt(chart);
  switch (command) {
    case lodrav::ChartCommand::CopyData: {
      // A run of a million rows takes a while.
      const forms::TWaitCursor wait;
      forms::CopyTextToClipboard(
          Handle(), chart::ShownDataText(target->Model(), target->Model().BottomAxis().Title(),
                                         forms::DefaultFormatSettings()));
      break;
    }
    case lodrav::ChartCommand::CopyChart:
      target->CopyToClipboard();
      break;
    case lodrav::ChartCommand::SavePng:
      SaveChartFile(lodrav::ChartFile::Png,
                    [target](const std::string& name) { target->SaveToPngFile(name); });
      break;
    case lodrav::ChartCommand::SaveSvg:
      SaveChartFile(lodrav::ChartFile::Svg,
                    [target](const std::string& name) { target->SaveToSvgFile(name); });
      break;
    case lodrav::ChartCommand::SaveEmf:
      SaveChartFile(lodrav::ChartFile::Emf,
                    [target](const std::string& name) { target->SaveToEmfFile(name); });
      break;
    case lodrav::ChartCommand::SaveShownCsv:
    case lodrav::ChartCommand::SaveRunCsv: {
      const chart::DataRange range = command == lodrav::ChartCommand::SaveShownCsv
                                         ? chart::DataRange::Shown
                                         : chart::DataRange::WholeRun;
      SaveChartFile(lodrav::ChartFile::Csv, [target, range](const std::string& name) {
        target->SaveDataToCsvFile(name, range);
      });
      break;
    }
    case lodrav::ChartCommand::ForceOnRightAxis:
      forceOnRightAxis_[chart] = !forceOnRightAxis_[chart];
      target->Series(lodrav::kLinkForce)
          ->Data()
          .SetValueAxis(forceOnRightAxis_[chart] ? chart::ValueAxis::Right
                                                 : chart::ValueAxis::Left);
      ShowAxisTitles(chart);
      target->Invalidate();
      break;
    case lodrav::ChartCommand::RunAnalysis:
      ShowAnalysis(target);
      break;
    case lodrav::ChartCommand::WholeView:
      target->Model().Home();
      target->Invalidate();
      break;
    case lodrav::ChartCommand::PreviousView:
      target->Model().Back();
      target->Invalidate();
      break;
    case lodrav::ChartCommand::MeasuringCursors:
      // Acts as a toggle: only when RemoveCursors returns false are cursors placed, around the
      // column where the menu was last opened.
      if (!target->RemoveCursors()) target->PlaceCursorsAround({menuColumn_, 0});
      break;
    case lodrav::ChartCommand::AnalysisMarks:
      marksShown_[chart] = !marksShown_[chart];
      ShowMarks(chart);
      break;
    case lodrav::ChartCommand::None:
      break;
  }
}

// Works out the marks from the link's present samples on each call, so it has to be called again
// after the data change; a cleared setting removes them.
void TChild::ShowMarks(int chart) {
  chart::TChart* target = ChartAt(chart);
  if (!marksShown_[chart]) {
    target->SetMarks(std::nullopt);
    return;
  }
  const chart::Series& link = target->Series(lodrav::kLinkForce)->Data();
  target->SetMarks(lodrav::MarksOfLink(
      {link.XValues().data(), link.YValues().data(), link.XValues().size()}, lodrav::kLinkForce));
}

void TChild::SaveChartFile(lodrav::ChartFile file,
                           const std::function<void(const std::string& fileName)>& write) {
  // fileDialogs_ is indexed by ChartFile, so a new kind without a larger array stops the build
  // instead of reaching past its end.
  static_assert(std::size(decltype(fileDialogs_){}) == lodrav::kChartFileKinds,
                "a dialog for each kind of file");
  forms::TSaveDialog*& dialog = fileDialogs_[static_cast<int>(file)];
  if (!dialog) {
    const lodrav::ChartFileType& type = lodrav::FileTypeOf(file);
    dialog = new forms::TSaveDialog(this);
    // Skips the first character of the ending: ".png" would give "png".
    dialog->DefaultExt = type.Ending + 1;
    dialog->Filter = type.Filter;
  }
  if (!dialog->Execute()) return;
  // The whole file or none; a failure keeps the name for the next try.
  write(lodrav::ChartFileName(dialog->FileName, file));
  dialog->FileName = "";
}

// Takes in every quantity whether its curve is active or not, so hiding a curve does not change
// the report. The entries carry pointers into the chart's samples, which must stay unchanged until
// the text is made.
std::string TChild::AnalysisText(chart::TChart* target) const {
  std::vector<lodrav::analysis::ReportSeries> series;
  for (int q = 0; q < lodrav::kQuantityCount; ++q) {
    const chart::Series& data = target->Series(q)->Data();
    series.push_back({data.LegendText(),
                      {data.XValues().data(), data.YValues().data(), data.XValues().size()},
                      q == lodrav::kLinkForce});
  }
  return lodrav::analysis::AnalysisReportText(lodrav::analysis::AnalysisReportLines(
      target->TitleText(), series, forms::DefaultFormatSettings()));
}

std::string TChild::AnalysisCaption(chart::TChart* target) const {
  return lodrav::analysis::AnalysisWindowCaption(target->TitleText(), Caption(), number_);
}

void TChild::ShowAnalysis(chart::TChart* target) {
  // One analysis window per chart window: a request from another chart reuses it, and
  // analysisChart_ moves along so that FollowAnalysis tracks the new one.
  if (!analysis_) analysis_ = std::make_unique<AnalysisWindow>(this);
  analysisChart_ = target;
  analysis_->ShowReport(AnalysisCaption(target), AnalysisText(target));
}

void TChild::FollowAnalysis(chart::TChart* changed) {
  // Without an analysis window, or when another chart changed, there is nothing to refresh and the
  // report text is not built.
  if (analysis_ && analysisChart_ == changed)
    analysis_->SetReport(AnalysisCaption(changed), AnalysisText(changed));
}
