// The chart window: one tab per run of a drive simulation, three curves per chart, the check boxes
// that choose the curves, the extremes list, a time window per chart and the export to a bitmap.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/win32/Form.h"
#include "forms/win32/WinTypes.h"

// The window's controls are named by pointer only: a host that reaches one includes its header.
namespace chart {
class TChart;
class TFastLineSeries;
}  // namespace chart
namespace forms {
class TCheckBox;
class TGroupBox;
class TListBox;
class TPageControl;
class TSaveDialog;
class TTabSheet;
class TTrackBar;
}  // namespace forms
namespace lodrav {
enum class ChartCommand : int;
struct ChartMenuState;
enum class ChartFile : int;
}  // namespace lodrav

class AnalysisWindow;

class TChild : public forms::TForm {
 public:
  forms::TPageControl* PageControl1 = nullptr;
  forms::TTabSheet* TabSheet1 = nullptr;
  forms::TTabSheet* TabSheet2 = nullptr;
  chart::TChart* Chart1 = nullptr;
  chart::TFastLineSeries* Series1 = nullptr;
  chart::TFastLineSeries* Series2 = nullptr;
  chart::TFastLineSeries* Series3 = nullptr;
  forms::TTabSheet* TabSheet3 = nullptr;
  chart::TChart* Chart3 = nullptr;
  chart::TFastLineSeries* Series7 = nullptr;
  chart::TFastLineSeries* Series8 = nullptr;
  chart::TFastLineSeries* Series9 = nullptr;
  chart::TChart* Chart2 = nullptr;
  chart::TFastLineSeries* Series4 = nullptr;
  chart::TFastLineSeries* Series5 = nullptr;
  chart::TFastLineSeries* Series6 = nullptr;
  forms::TGroupBox* GroupBox1 = nullptr;
  forms::TCheckBox* CheckBox1 = nullptr;
  forms::TCheckBox* CheckBox2 = nullptr;
  forms::TCheckBox* CheckBox3 = nullptr;
  forms::TGroupBox* GroupBox2 = nullptr;
  forms::TGroupBox* GroupBox3 = nullptr;
  forms::TGroupBox* GroupBox4 = nullptr;
  forms::TTrackBar* TrackBar1 = nullptr;
  forms::TTrackBar* TrackBar2 = nullptr;
  forms::TTrackBar* TrackBar3 = nullptr;
  forms::TMainMenu* MainMenu1 = nullptr;
  forms::TMenuItem* Plik1 = nullptr;
  forms::TMenuItem* Zapisz1 = nullptr;
  forms::TSaveDialog* SaveDialog1 = nullptr;
  forms::TListBox* ListBox1 = nullptr;

  void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
  void TrackBar1Change(forms::TObject* Sender);
  void TrackBar2Change(forms::TObject* Sender);
  void TrackBar3Change(forms::TObject* Sender);
  void TabSheet1Show(forms::TObject* Sender);
  void TabSheet2Show(forms::TObject* Sender);
  void TabSheet3Show(forms::TObject* Sender);
  void CheckBox1Click(forms::TObject* Sender);
  void CheckBox2Click(forms::TObject* Sender);
  void CheckBox3Click(forms::TObject* Sender);
  void Plik1Click(forms::TObject* Sender);

  explicit TChild(forms::TComponent* Owner);
  ~TChild() override;
  // Ctrl+C on a chart that holds the focus copies its picture (the context menu's first item).
  bool PreTranslateMessage(MSG& message) override;

  // Module to release when the window closes; only a host sets it.
  HMODULE LibHandle() const { return LibHandle_; }
  void SetLibHandle(HMODULE handle) { LibHandle_ = handle; }
  int ResultKind() const { return ResultKind_; }

  // One run into the chart of its scenario (the body of the exported Rysuj).
  void LoadRun(const double* TimeSamples, const double* LinkSamples, const double* StateSamples,
               int Scenario, int Kind, int SampleCount);

  // The chart of a tab position: 0 Chart1, 1 Chart2, 2 Chart3, anything else none.
  chart::TChart* ChartOfTab(int tabIndex) const;

 private:
  // The context menu of chart 0 (Chart1) to 2 at a screen point, opened by the chart's context
  // event; the chosen command runs before it returns (none when the window was closed meanwhile).
  void ShowChartMenu(int chart, POINT screen);
  void RunChartCommand(int chart, lodrav::ChartCommand command);
  lodrav::ChartMenuState MenuStateOf(int chart) const;
  // Shows on chart 0..2 the marks of its link's analysis, or takes them away, by its setting.
  void ShowMarks(int chart);
  // The file dialog of a kind of file, then `write` with the chosen name and its ending.
  void SaveChartFile(lodrav::ChartFile file,
                     const std::function<void(const std::string& fileName)>& write);
  void ShowAnalysis(chart::TChart* target);
  // The analysis window follows its chart's run: a new report when the run's data change.
  void FollowAnalysis(chart::TChart* changed);
  std::string AnalysisText(chart::TChart* target) const;
  std::string AnalysisCaption(chart::TChart* target) const;
  // Shows on chart 0..2 the value axes' titles of its selection and its right-axis choice.
  void ShowAxisTitles(int chart);

  // The controls of a chart number (0 Chart1 .. 2 Chart3) and the box of a quantity.
  chart::TChart* ChartAt(int chart) const {
    chart::TChart* const charts[] = {Chart1, Chart2, Chart3};
    return charts[chart];
  }
  forms::TTabSheet* SheetAt(int chart) const {
    forms::TTabSheet* const sheets[] = {TabSheet1, TabSheet2, TabSheet3};
    return sheets[chart];
  }
  forms::TTrackBar* TrackBarAt(int chart) const {
    forms::TTrackBar* const bars[] = {TrackBar1, TrackBar2, TrackBar3};
    return bars[chart];
  }
  forms::TCheckBox* BoxAt(int quantity) const {
    forms::TCheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3};
    return boxes[quantity];
  }

  // The shared bodies of the three show, click and change handlers.
  void ShowChart(int chart);
  void BoxClick(int quantity);
  void TrackBarChange(int chart);

  std::unique_ptr<AnalysisWindow> analysis_;  // made on first use
  chart::TChart* analysisChart_ = nullptr;    // the chart it analyses
  int number_ = 0;                            // this window's place among those made, from 1
  // By lodrav::ChartFile; made on first use, owned by the window.
  forms::TSaveDialog* fileDialogs_[4] = {};
  forms::TPopupMenu* ChartMenu_ = nullptr;  // the charts' context menu, made on first use
  int menuChart_ = 0;                       // the chart whose menu is open
  // Per chart: the link's series against the right axis, and the left-axis title the check
  // boxes' rules wrote (shown as it is while the right axis is off).
  bool forceOnRightAxis_[3] = {false, false, false};
  bool marksShown_[3] = {false, false, false};  // the analysis marks, per chart
  int menuColumn_ = -1;  // the client column of its chart where the last context menu opened
  std::string selectionTitle_[3];
  HMODULE LibHandle_ = nullptr;
  int ResultKind_ = 0;
};
