/*
 * Builds a chart window from its compiled description and runs its three charts, each with the
 * same three quantities as series. LoadRun checks a run, reserves its room and appends it to the
 * chart of its scenario. Showing a tab refreshes the statistics and the check boxes from that
 * chart's series; a box click goes the other way and changes series and axis titles. Menu commands
 * act on one chart by its number and on state kept for each chart, such as the axis of the force
 * and the marks. ResultKind_ is common to the charts and must be set before texts are chosen by
 * it.
 */
#include "lodrav/SDIForm.h"

#include <windows.h>

#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "chart/core/DataTable.h"
#include "chart/win32/Chart.h"
#include "forms/core/Exception.h"
#include "forms/win32/Clipboard.h"
#include "forms/win32/ComCtrls.h"
#include "forms/win32/Dialogs.h"
#include "forms/win32/Menus.h"
#include "forms/win32/Parallel.h"
#include "forms/win32/StdCtrls.h"
#include "forms/win32/Streaming.h"
#include "forms/win32/Text.h"
#include "forms/win32/WaitCursor.h"
#include "lodrav/AnalysisWindow.h"
#include "lodrav/ChildRegistry.h"
#include "lodrav/analysis/AnalysisReport.h"
#include "lodrav/core/AnalysisMarks.h"
#include "lodrav/core/ChartMenu.h"
#include "lodrav/core/Export.h"
#include "lodrav/core/Results.h"
#include "lodrav/core/Selection.h"
#include "lodrav/core/Statistics.h"
#include "lodrav/core/TimeWindow.h"

namespace {
// Classes that the chart window's description names.
void RegisterDescribedClasses() {
  // Set only after the last registration, so if one of them throws, the next window tries again.
  static bool done = false;
  if (done) return;
  forms::RegisterComponentClass<forms::TPageControl>("TPageControl");
  forms::RegisterComponentClass<forms::TTabSheet>("TTabSheet");
  forms::RegisterComponentClass<forms::TGroupBox>("TGroupBox");
  forms::RegisterComponentClass<forms::TCheckBox>("TCheckBox");
  forms::RegisterComponentClass<forms::TTrackBar>("TTrackBar");
  forms::RegisterComponentClass<forms::TListBox>("TListBox");
  forms::RegisterComponentClass<forms::TMainMenu>("TMainMenu");
  forms::RegisterComponentClass<forms::TMenuItem>("TMenuItem");
  forms::RegisterComponentClass<forms::TSaveDialog>("TSaveDialog");
  chart::RegisterChartClasses();
  done = true;
}

// The chart window's description, compiled into the library as a resource.
const std::string& ChildFormDescription() {
  // Read when the first window is made and then kept, so the returned reference stays valid for
  // later windows.
  static const std::string text = forms::ModuleTextResource(L"TCHILD");
  return text;
}
}  // namespace

TChild::TChild(forms::TComponent* Owner) : TForm(Owner) {
  // Counts the windows ever made, not those open: after the first is closed the next is still
  // number 2. AnalysisCaption uses the number.
  static int made = 0;
  number_ = ++made;
  forms::StreamContext context;
  // Ties a component name in the description to a member pointer. A component of another class
  // makes the cast null and the function return false, so a mismatch is reported to the reader of
  // the description.
  auto field = [&context](const char* name, auto*& slot) {
    context.Fields[name] = [&slot](forms::TComponent* component) {
      slot = dynamic_cast<std::remove_reference_t<decltype(slot)>>(component);
      return slot != nullptr;
    };
  };
  field("PageControl1", PageControl1);
  field("TabSheet1", TabSheet1);
  field("TabSheet2", TabSheet2);
  field("Chart1", Chart1);
  field("Series1", Series1);
  field("Series2", Series2);
  field("Series3", Series3);
  field("TabSheet3", TabSheet3);
  field("Chart3", Chart3);
  field("Series7", Series7);
  field("Series8", Series8);
  field("Series9", Series9);
  field("Chart2", Chart2);
  field("Series4", Series4);
  field("Series5", Series5);
  field("Series6", Series6);
  field("GroupBox1", GroupBox1);
  field("CheckBox1", CheckBox1);
  field("CheckBox2", CheckBox2);
  field("CheckBox3", CheckBox3);
  field("GroupBox2", GroupBox2);
  field("GroupBox3", GroupBox3);
  field("GroupBox4", GroupBox4);
  field("TrackBar1", TrackBar1);
  field("TrackBar2", TrackBar2);
  field("TrackBar3", TrackBar3);
  field("MainMenu1", MainMenu1);
  field("Plik1", Plik1);
  field("Zapisz1", Zapisz1);
  field("SaveDialog1", SaveDialog1);
  field("ListBox1", ListBox1);

  // Ties a handler name in the description to a method. The stored function copies `this` and the
  // method pointer, since it is called long after this constructor has returned.
  auto bind = [this, &context](const char* name, void (TChild::*handler)(forms::TObject*)) {
    context.NotifyHandlers[name] = [this, handler](forms::TObject* sender) {
      (this->*handler)(sender);
    };
  };
  bind("TrackBar1Change", &TChild::TrackBar1Change);
  bind("TrackBar2Change", &TChild::TrackBar2Change);
  bind("TrackBar3Change", &TChild::TrackBar3Change);
  bind("TabSheet1Show", &TChild::TabSheet1Show);
  bind("TabSheet2Show", &TChild::TabSheet2Show);
  bind("TabSheet3Show", &TChild::TabSheet3Show);
  bind("CheckBox1Click", &TChild::CheckBox1Click);
  bind("CheckBox2Click", &TChild::CheckBox2Click);
  bind("CheckBox3Click", &TChild::CheckBox3Click);
  bind("Plik1Click", &TChild::Plik1Click);
  context.CloseHandlers["FormClose"] = [this](forms::TObject* sender, forms::TCloseAction& action) {
    FormClose(sender, action);
  };

  RegisterDescribedClasses();
  // Both name tables and the registered classes have to be complete here, because the description
  // refers to them by name.
  ReadDescription(ChildFormDescription(), "TChild", context);

  // No curve is active at the start; the effects of box clicks switch them on. ShowChart later
  // reads these same flags to set the boxes.
  for (int c = 0; c < lodrav::kChartCount; ++c)
    for (int q = 0; q < lodrav::kQuantityCount; ++q) ChartAt(c)->Series(q)->SetActive(false);

  for (int c = 0; c < lodrav::kChartCount; ++c) {
    // The chart's number is captured by value, so each chart keeps its own after the loop has
    // moved on.
    ChartAt(c)->OnContextPopup = [this, c](POINT screen) { ShowChartMenu(c, screen); };
    chart::Chart& model = ChartAt(c)->Model();
    // Marks nothing until a series is put on the right axis.
    model.Legend().SetRightAxisMark(lodrav::kRightAxisMark);
    // The force's axis, when shown, reads like the velocities' axis the description laid out.
    model.RightAxis().SetTitleFont(model.LeftAxis().TitleFont());
  }

  FinishConstruction();
  // Only a window that was fully made is listed: a failed construction has freed it already.
  RememberChild(this);
}

TChild::~TChild() {
  // The analysis window holds a pointer to this one, so it is freed while this object is still
  // whole.
  analysis_.reset();
  ForgetChild(this);
}

void TChild::FormClose(forms::TObject*, forms::TCloseAction& Action) {
  // Taken from the field first: releasing the handle can end in this window being freed.
  if (HMODULE handle = LibHandle_) {
    LibHandle_ = nullptr;
    FreeLibrary(handle);
  }
  Action = forms::TCloseAction::caFree;
}

// The description numbers its controls from 1, while charts and quantities count from 0 here:
// TrackBar1 and TabSheet1 serve chart 0, CheckBox1 serves quantity 0.
void TChild::TrackBar1Change(forms::TObject*) { TrackBarChange(0); }
void TChild::TrackBar2Change(forms::TObject*) { TrackBarChange(1); }
void TChild::TrackBar3Change(forms::TObject*) { TrackBarChange(2); }

void TChild::TrackBarChange(int chart) {
  ChartAt(chart)->SetMaxPointsPerPage(lodrav::PointsPerPageAt(TrackBarAt(chart)->Position()));
}

void TChild::TabSheet1Show(forms::TObject*) { ShowChart(0); }
void TChild::TabSheet2Show(forms::TObject*) { ShowChart(1); }
void TChild::TabSheet3Show(forms::TObject*) { ShowChart(2); }

// Brings the statistics list and the boxes in line with a chart that has just been shown. The
// extremes and active flags are copied before any box is touched, because the click handlers run
// by the box changes can alter the same flags.
void TChild::ShowChart(int chart) {
  chart::TChart* shown = ChartAt(chart);
  std::array<lodrav::Extremes, lodrav::kQuantityCount> extremes;
  std::array<bool, lodrav::kQuantityCount> active;
  for (int q = 0; q < lodrav::kQuantityCount; ++q) {
    const chart::TFastLineSeries* series = shown->Series(q);
    extremes[static_cast<size_t>(q)] = {series->MaxYValue(), series->MinYValue()};
    active[static_cast<size_t>(q)] = series->Active();
  }
  // Rebuilt only when its lines differ, so a tab switch between equal extremes leaves it still.
  ListBox1->Items().Assign(lodrav::StatisticsList(ResultKind_, extremes));
  // Each change of a box runs its click handler, nested here, on the shown chart; the buttons
  // are painted once, in their final state.
  const forms::TCheckBox::HeldState held({CheckBox1, CheckBox2, CheckBox3});
  // The steps are taken in the order BoxResync gives them, since each one runs a click handler
  // that reads all three boxes as they stand at that moment.
  for (const lodrav::BoxAssignment& step : lodrav::BoxResync(active))
    BoxAt(step.Quantity)->SetChecked(step.Ticked);
}

void TChild::CheckBox1Click(forms::TObject*) { BoxClick(0); }
void TChild::CheckBox2Click(forms::TObject*) { BoxClick(1); }
void TChild::CheckBox3Click(forms::TObject*) { BoxClick(2); }

// The rules lie in BoxClickEffects, and this method only carries out their result. It passes the
// state of all three boxes, not just the clicked one, with the selected tab and the kind of
// result.
void TChild::BoxClick(int quantity) {
  const lodrav::BoxInputs inputs = {
      {CheckBox1->Checked(), CheckBox2->Checked(), CheckBox3->Checked()},
      PageControl1->TabIndex(),
      ResultKind_};
  for (const lodrav::BoxEffect& effect : lodrav::BoxClickEffects(quantity, inputs)) {
    chart::TChart* target = ChartAt(effect.Chart);
    if (effect.What == lodrav::BoxEffect::Kind::LeftAxisTitle) {
      // Kept for each chart, because ShowAxisTitles needs it again when the force changes axis
      // without a box being clicked.
      selectionTitle_[effect.Chart] = effect.Title;
      ShowAxisTitles(effect.Chart);
    } else
      target->Series(effect.Quantity)->SetActive(effect.Active);
  }
}

void TChild::Plik1Click(forms::TObject*) {
  // Leaving the dialog without a choice changes neither the chart's colour nor the kept file name.
  if (!SaveDialog1->Execute()) return;
  const std::string exportName = lodrav::ExportFileName(SaveDialog1->FileName);
  chart::TChart* target = ChartAt(lodrav::ChartToExport(PageControl1->TabIndex()));
  target->SetColor(forms::clWhite);
  // A failure leaves the chart white and the name kept until an export succeeds; the error
  // reaches the user through the message loop.
  target->SaveToBitmapFile(exportName);
  target->SetColor(forms::clBtnFace);
  SaveDialog1->FileName = "";
}

// The checks and the reservation of memory come before the first change to the window, so a run
// they refuse leaves the earlier texts and curves in place. After them the order is kind, texts,
// points, marks, tab and analysis, as the later steps read what the earlier ones set.
void TChild::LoadRun(const double* TimeSamples, const double* LinkSamples,
                     const double* StateSamples, int Scenario, int Kind, int SampleCount) {
  const lodrav::ScenarioChart scenario = lodrav::ChartOfScenario(Scenario);
  const lodrav::RunArrays run = {TimeSamples, LinkSamples, StateSamples};
  lodrav::CheckRun(run, scenario.FirstSample, SampleCount);
  chart::TChart* target = ChartAt(scenario.Chart);
  // With a first sample of 2, a run of 1000 samples gives 998 points. The comparison comes before
  // the subtraction because a negative difference would turn into a huge unsigned count.
  const std::size_t count = SampleCount > scenario.FirstSample
                                ? static_cast<std::size_t>(SampleCount - scenario.FirstSample)
                                : 0;
  // Room for the whole run in its three series before anything changes: a run that cannot be
  // stored is refused whole.
  try {
    // Room is made in all three series before any of them grows, so the run cannot end up in one
    // curve and be missing from another.
    for (int q = 0; q < lodrav::kQuantityCount; ++q) target->Series(q)->Data().MakeRoomFor(count);
  } catch (const forms::EOutOfMemory&) {
    // Replaces the error of the single series with a text made for the sample count of the whole
    // run.
    throw forms::EOutOfMemory(lodrav::OutOfMemoryText(SampleCount));
  }

  ResultKind_ = Kind;
  // Hiding the third tab can show the second one, whose show handler runs here, after the texts
  // above it and before any point is added.
  const lodrav::KindTexts& texts = lodrav::TextsOfKind(Kind);
  // A null text in the table means that the caption or title stays as it is.
  if (texts.SecondTabCaption) TabSheet2->SetCaption(texts.SecondTabCaption);
  for (int c = 0; c < lodrav::kChartCount; ++c)
    if (texts.ChartTitles[c]) ChartAt(c)->SetTitleText(texts.ChartTitles[c]);
  // The tab is only hidden and its chart keeps its data. Loading a run into that chart shows the
  // tab again at the end of this method.
  if (texts.HidesThirdTab) TabSheet3->SetTabVisible(false);
  // Charts from TitledCharts on keep the series titles they had.
  for (int c = 0; c < texts.TitledCharts; ++c)
    for (int q = 0; q < lodrav::kQuantityCount; ++q)
      ChartAt(c)->Series(q)->SetTitle(texts.SeriesTitles[q]);

  // The colours of Chart1's series serve whichever chart is filled.
  chart::Color colours[lodrav::kQuantityCount];
  for (int q = 0; q < lodrav::kQuantityCount; ++q) colours[q] = Chart1->Series(q)->SeriesColor();

  {
    chart::TChart::UpdateScope batch(*target);  // one redraw for the whole run
    if (count > 0) {
      // Each curve is one contiguous array: appended whole, as AddXY point by point would.
      const auto first = static_cast<std::size_t>(scenario.FirstSample);
      // The same offset is applied to the times and the values, so each value stays with its own
      // time. With a first sample of 2 and 998 points, indices 2 to 999 are read from each array.
      for (int q = 0; q < lodrav::kQuantityCount; ++q)
        target->Series(q)->AddXYs(TimeSamples + first, lodrav::QuantityArray(run, q) + first, count,
                                  colours[q]);
    }
  }
  // The marks follow the run's data.
  if (marksShown_[scenario.Chart]) ShowMarks(scenario.Chart);
  // Done after the points are added, so that a show handler run from here reads the extremes of
  // the new run.
  SheetAt(scenario.Chart)->SetTabVisible(true);
  FollowAnalysis(target);
}

// The charts' context menu: opened by a chart's context event, its commands run here; the
// items and their rules are lodrav/core/ChartMenu.

chart::TChart* TChild::ChartOfTab(int tabIndex) const {
  // A negative number stands for a tab without a chart. The null returned for it lets
  // PreTranslateMessage leave F6 alone there.
  const int chart = lodrav::ChartOfSelectedTab(tabIndex);
  return chart < 0 ? nullptr : ChartAt(chart);
}

// Works out both titles afresh from the force's axis, the title of the selection and the kind of
// result. It has to be called after a change of the first two, as the box clicks and the axis
// command do.
void TChild::ShowAxisTitles(int chart) {
  const lodrav::ValueAxisTitles titles =
      lodrav::AxisTitles(forceOnRightAxis_[chart], selectionTitle_[chart], ResultKind_);
  ChartAt(chart)->SetLeftAxisTitle(titles.Left);
  ChartAt(chart)->Model().RightAxis().SetTitle(titles.Right);
}

bool TChild::PreTranslateMessage(MSG& message) {
  // GetKeyState is negative while a key is down, so this holds when none of the three modifier
  // keys is pressed.
  const bool plain =
      GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0;
  // Only Ctrl with C counts: with Alt or Shift added the message goes on to the base class. The
  // chart itself must have the focus, so Ctrl+C in another control keeps its own meaning.
  if (message.message == WM_KEYDOWN && message.wParam == 'C' && GetKeyState(VK_CONTROL) < 0 &&
      GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0)
    for (int c = 0; c < lodrav::kChartCount; ++c)
      if (ChartAt(c)->HandleAllocated() && message.hwnd == ChartAt(c)->Handle()) {
        if (lodrav::ItemEnabled(lodrav::ChartCommand::CopyChart, MenuStateOf(c)))
          RunChartCommand(c, lodrav::ChartCommand::CopyChart);
        // The key is used up even when the command is not enabled, so nothing else acts on it.
        return true;
      }
  // F6 from anywhere in the window gives the shown chart the focus, so the keyboard reaches
  // its menu and cursors.
  if (message.message == WM_KEYDOWN && message.wParam == VK_F6 && plain && HandleAllocated() &&
      (message.hwnd == Handle() || IsChild(Handle(), message.hwnd)))
    if (chart::TChart* shown = ChartOfTab(PageControl1->TabIndex())) {
      // A chart without a handle yet is not given the focus, but the key still counts as handled.
      if (shown->HandleAllocated()) ::SetFocus(shown->Handle());
      return true;
    }
  return TForm::PreTranslateMessage(message);
}

// Collects what the rules for enabled and checked items need, for the menu and for Ctrl+C alike.
lodrav::ChartMenuState TChild::MenuStateOf(int chart) const {
  const chart::TChart* target = ChartAt(chart);
  lodrav::ChartMenuState state;
  for (int q = 0; q < lodrav::kQuantityCount; ++q) {
    const chart::TFastLineSeries* series = target->Series(q);
    const bool points = series->Count() > 0;
    // Loaded needs points in at least one series, Drawn needs points in one that is also active.
    // With the force loaded but switched off and another curve visible, Loaded and Drawn are true
    // and LinkDrawn is false.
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

// One menu, made at its first use, serves all the charts. Only its check marks and enabled items
// are set again before each opening.
void TChild::ShowChartMenu(int chart, POINT screen) {
  if (!ChartMenu_) {
    ChartMenu_ = new forms::TPopupMenu(this);
    for (const lodrav::ChartMenuItem& entry : lodrav::ChartMenuItems()) {
      auto* item = new forms::TMenuItem(ChartMenu_);
      item->SetCaption(entry.Text);
      // The item keeps its command by value, but reads the chart from menuChart_ when clicked,
      // because the same item serves each chart in turn.
      item->OnClick = [this, command = entry.Command](forms::TObject*) {
        RunChartCommand(menuChart_, command);
      };
      ChartMenu_->Add(item);
    }
  }
  menuChart_ = chart;
  const lodrav::ChartMenuState state = MenuStateOf(chart);
  const std::vector<lodrav::ChartMenuItem>& entries = lodrav::ChartMenuItems();
  // Items and entries are matched by position. This holds because the menu was filled from the
  // same list in the same order, so an item added in between would shift the states.
  for (size_t i = 0; i < entries.size(); ++i) {
    forms::TMenuItem* item = ChartMenu_->Items(static_cast<int>(i));
    item->SetChecked(entries[i].Checkable && lodrav::ItemChecked(entries[i].Command, state));
    item->SetEnabled(lodrav::ItemEnabled(entries[i].Command, state));
  }
  // The cursors go where the menu was asked for.
  POINT at = screen;
  // The cursors need a column in the chart's own coordinates: with the client area starting at 300
  // on the screen, a menu asked for at 420 gives column 120.
  ScreenToClient(ChartAt(chart)->Handle(), &at);
  menuColumn_ = at.x;
  ChartMenu_->Popup(screen.x, screen.y);
}

// Does not ask whether the command is enabled: the menu disables its items beforehand, and the
// Ctrl+C path asks ItemEnabled before it calls.
void TChild::RunChartCommand(int chart, lodrav::ChartCommand command) {
  chart::TChart* target = ChartAt(chart);
  switch (command) {
    case lodrav::ChartCommand::CopyData: {
      // A run of a million rows takes a while: its rows are written in parts at the same time,
      // one to a processor, and converted onto the clipboard in order.
      const forms::TWaitCursor wait;
      const chart::ShownDataParts table(target->Model(), target->Model().BottomAxis().Title(),
                                        forms::DefaultFormatSettings(), forms::ProcessorCount());
      // Sized before the parallel work starts, so that each task writes only its own element and
      // no lock is needed. The index also keeps the parts in order, whichever is finished first.
      std::vector<std::string> rows(table.Count());
      forms::RunInParallel(rows.size(), [&](std::size_t k) { rows[k] = table.Part(k); });
      std::vector<std::string_view> text{table.Header()};
      // These are views, not copies of the rows, so `rows` must stay unchanged until the text is
      // on the clipboard.
      text.insert(text.end(), rows.begin(), rows.end());
      forms::CopyTextToClipboard(Handle(), text);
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
      // The two CSV commands share the dialog and the writing, and differ only in the range of
      // data.
      const chart::DataRange range = command == lodrav::ChartCommand::SaveShownCsv
                                         ? chart::DataRange::Shown
                                         : chart::DataRange::WholeRun;
      SaveChartFile(lodrav::ChartFile::Csv, [target, range](const std::string& name) {
        target->SaveDataToCsvFile(name, range);
      });
      break;
    }
    case lodrav::ChartCommand::ForceOnRightAxis:
      // Turned before the calls below, which take the new axis and titles from it.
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
      // A toggle: cursors are placed only when RemoveCursors reports that there were none to
      // remove. The column is the one stored when the menu was last opened.
      if (!target->RemoveCursors()) target->PlaceCursorsAround({menuColumn_, 0});
      break;
    case lodrav::ChartCommand::AnalysisMarks:
      // The flag outlives the command, and LoadRun looks at it to work the marks out again for a
      // new run.
      marksShown_[chart] = !marksShown_[chart];
      ShowMarks(chart);
      break;
    case lodrav::ChartCommand::None:
      break;
  }
}

// Works out the marks from the chart's present data at each call, so it must be called again
// whenever the data or the flag changes.
void TChild::ShowMarks(int chart) {
  chart::TChart* target = ChartAt(chart);
  if (!marksShown_[chart]) {
    target->SetMarks(std::nullopt);
    return;
  }
  // The marks depend on the link force alone, whether or not its curve is active.
  const chart::Series& link = target->Series(lodrav::kLinkForce)->Data();
  target->SetMarks(lodrav::MarksOfLink(
      {link.XValues().data(), link.YValues().data(), link.XValues().size()}, lodrav::kLinkForce));
}

// Common path of the chart's file commands: the caller supplies the function that writes, and this
// method finds the name. `write` is not called when the dialog is left without a choice.
void TChild::SaveChartFile(lodrav::ChartFile file,
                           const std::function<void(const std::string& fileName)>& write) {
  static_assert(std::size(decltype(fileDialogs_){}) == lodrav::kChartFileKinds,
                "a dialog for each kind of file");
  // A reference to the slot in the array, so the dialog made below is stored there. Each kind of
  // file has its own dialog, shared by all the charts.
  forms::TSaveDialog*& dialog = fileDialogs_[static_cast<int>(file)];
  if (!dialog) {
    const lodrav::ChartFileType& type = lodrav::FileTypeOf(file);
    dialog = new forms::TSaveDialog(this);
    // Skips the first character of the ending, because the dialog wants the extension without its
    // dot: \".png\" would give \"png\".
    dialog->DefaultExt = type.Ending + 1;
    dialog->Filter = type.Filter;
  }
  if (!dialog->Execute()) return;
  // The whole file or none; a failure keeps the name for the next try.
  write(lodrav::ChartFileName(dialog->FileName, file));
  dialog->FileName = "";
}

// Hands the series over as pointers and lengths, and the report is finished before this method
// returns. Active is not asked, so curves that are switched off are in the report too.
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

// The window's number goes into the call with the two titles, as several chart windows can have
// the same ones.
std::string TChild::AnalysisCaption(chart::TChart* target) const {
  return lodrav::analysis::AnalysisWindowCaption(target->TitleText(), Caption(), number_);
}

// A chart window has one analysis window: asking for the analysis of another chart replaces the
// report in it.
void TChild::ShowAnalysis(chart::TChart* target) {
  if (!analysis_) analysis_ = std::make_unique<AnalysisWindow>(this);
  // Remembered so that FollowAnalysis can tell whether a newly loaded run belongs to the report.
  analysisChart_ = target;
  analysis_->ShowReport(AnalysisCaption(target), AnalysisText(target));
}

// A run loaded into another chart leaves the report alone. SetReport does not show the window, so
// one the user has closed stays hidden while its text is kept up to date.
void TChild::FollowAnalysis(chart::TChart* changed) {
  if (analysis_ && analysisChart_ == changed)
    analysis_->SetReport(AnalysisCaption(changed), AnalysisText(changed));
}
