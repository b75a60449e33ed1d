#include "lodrav/SDIForm.h"

#include "forms/core/Exception.h"
#include "forms/core/NumberFormat.h"
#include "forms/win32/Streaming.h"
#include "lodrav/Library.h"

namespace {

constexpr int kRowLength = 10000;  // samples per row of the state history

const char* VelocityUnit(int kind) { return kind == 1 ? "[rad/s]" : "[m/s]"; }
const char* ForceUnit(int kind) { return kind == 1 ? "[N/m]" : "[N]"; }

// Title statements run in this order of (result kind, tab); series statements in this order of
// tabs.
struct KindAndTab {
  int Kind;
  int Tab;
};
constexpr KindAndTab kTitleOrder[] = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
constexpr int kSeriesTabOrder[] = {1, 0, 2};

std::string Number(double value) {
  return forms::FloatToStrF(value, forms::FloatFormat::Number, 15, 2);
}

}  // namespace

TChild::TChild(forms::TComponent* Owner) : TForm(Owner) {
  forms::StreamContext context;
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

  RegisterLibraryClasses();
  ReadDescription(ChildFormDescription(), "TChild", context);

  for (TChart* chart : {Chart1, Chart2, Chart3})
    for (int i = 0; i < 3; ++i) chart->Series(i)->SetActive(false);

  FinishConstruction();
  // Only a window that was fully made is listed: a failed construction has freed it already.
  RememberChild(this);
}

TChild::~TChild() { ForgetChild(this); }

TChart* TChild::ChartOfTab(int tabIndex) const {
  switch (tabIndex) {
    case 0:
      return Chart1;
    case 1:
      return Chart2;
    case 2:
      return Chart3;
    default:
      return nullptr;
  }
}

void TChild::FormClose(forms::TObject*, forms::TCloseAction& Action) {
  // Taken from the field first: releasing the handle can end in this window being freed.
  if (HMODULE handle = LibHandle_) {
    LibHandle_ = nullptr;
    FreeLibrary(handle);
  }
  Action = forms::TCloseAction::caFree;
}

void TChild::TrackBar1Change(forms::TObject*) {
  Chart1->SetMaxPointsPerPage(10000 - TrackBar1->Position());
}
void TChild::TrackBar2Change(forms::TObject*) {
  Chart2->SetMaxPointsPerPage(10000 - TrackBar2->Position());
}
void TChild::TrackBar3Change(forms::TObject*) {
  Chart3->SetMaxPointsPerPage(10000 - TrackBar3->Position());
}

void TChild::TabSheet1Show(forms::TObject*) { RefreshStatistics(Chart1); }
void TChild::TabSheet2Show(forms::TObject*) { RefreshStatistics(Chart2); }
void TChild::TabSheet3Show(forms::TObject*) { RefreshStatistics(Chart3); }

void TChild::RefreshStatistics(TChart* chart) {
  const bool translational = ResultKind_ == 2;
  struct Line {
    const char* Label[2];  // otherwise, translational
    const char* Unit[2];
    int Position;
    bool Greatest;
  };
  static const Line lines[] = {
      {{"Mmax = ", "Smax = "}, {" [Nm]", " [N]"}, 2, true},
      {{"Mmin = ", "Smin = "}, {" [Nm]", " [N]"}, 2, false},
      {{"omega1max = ", "V1max = "}, {" [rad/s]", " [m/s]"}, 0, true},
      {{"omega1min = ", "V1min = "}, {" [rad/s]", " [m/s]"}, 0, false},
      {{"omega2max = ", "V2max = "}, {" [rad/s]", " [m/s]"}, 1, true},
      {{"omege2min = ", "V2min = "}, {" [rad/s]", " [m/s]"}, 1, false},
  };
  std::vector<std::string> text;
  for (const Line& line : lines) {
    TFastLineSeries* series = chart->Series(line.Position);
    double value = line.Greatest ? series->MaxYValue() : series->MinYValue();
    text.push_back(std::string(line.Label[translational]) + Number(value) +
                   line.Unit[translational]);
  }
  // Rebuilt only when its lines differ, so a tab switch between equal extremes leaves it still.
  ListBox1->Items().Assign(text);

  // The boxes follow this chart; clearing and re-ticking leaves every Active flag as it was.
  const bool active[3] = {chart->Series(0)->Active(), chart->Series(1)->Active(),
                          chart->Series(2)->Active()};
  TCheckBox* boxes[3] = {CheckBox1, CheckBox2, CheckBox3};
  const TCheckBox::HeldState held({CheckBox1, CheckBox2, CheckBox3});  // painted once, at the end
  for (TCheckBox* box : boxes) box->SetChecked(false);
  for (int i = 0; i < 3; ++i)
    if (active[i]) boxes[i]->SetChecked(true);
}

void TChild::VelocityBoxClick(TCheckBox* own, int position) {
  for (const KindAndTab& s : kTitleOrder)
    if (own->Checked() && !CheckBox3->Checked() && PageControl1->TabIndex() == s.Tab &&
        ResultKind_ == s.Kind)
      ChartOfTab(s.Tab)->SetLeftAxisTitle(VelocityUnit(s.Kind));
  for (int tab : kSeriesTabOrder) {
    if (PageControl1->TabIndex() == tab && own->Checked())
      ChartOfTab(tab)->Series(position)->SetActive(true);
    if (PageControl1->TabIndex() == tab && !own->Checked())
      ChartOfTab(tab)->Series(position)->SetActive(false);
  }
}

void TChild::CheckBox1Click(forms::TObject*) { VelocityBoxClick(CheckBox1, 0); }
void TChild::CheckBox2Click(forms::TObject*) { VelocityBoxClick(CheckBox2, 1); }

void TChild::CheckBox3Click(forms::TObject*) {
  for (const KindAndTab& s : kTitleOrder)
    if (CheckBox3->Checked() && PageControl1->TabIndex() == s.Tab && ResultKind_ == s.Kind)
      ChartOfTab(s.Tab)->SetLeftAxisTitle(ForceUnit(s.Kind));
  for (const KindAndTab& s : kTitleOrder)
    if (!CheckBox3->Checked() && (CheckBox1->Checked() || CheckBox2->Checked()) &&
        PageControl1->TabIndex() == s.Tab && ResultKind_ == s.Kind)
      ChartOfTab(s.Tab)->SetLeftAxisTitle(VelocityUnit(s.Kind));
  for (int tab : kSeriesTabOrder) {
    if (PageControl1->TabIndex() == tab && CheckBox3->Checked())
      ChartOfTab(tab)->Series(2)->SetActive(true);
    if (PageControl1->TabIndex() == tab && !CheckBox3->Checked())
      ChartOfTab(tab)->Series(2)->SetActive(false);
  }
}

void TChild::Plik1Click(forms::TObject*) {
  if (!SaveDialog1->Execute()) return;
  const std::string exportName = SaveDialog1->FileName + ".BMP";
  int tab = PageControl1->TabIndex();
  TChart* chart = tab == 0 ? Chart1 : tab == 1 ? Chart2 : Chart3;
  chart->SetColor(forms::clWhite);
  try {
    chart->SaveToBitmapFile(exportName);
  } catch (...) {
    // The chart must not stay white on screen after a failed export; the error still reaches
    // the user through the message loop.
    chart->SetColor(forms::clBtnFace);
    throw;
  }
  chart->SetColor(forms::clBtnFace);
  SaveDialog1->FileName = "";
}

void TChild::LoadRun(const double* TimeSamples, const double* LinkSamples,
                     const double* StateSamples, int Scenario, int Kind, int SampleCount) {
  const int first = Scenario == 1 ? 1 : 0;
  if (SampleCount > kRowLength)
    throw forms::ERangeError("Rysuj: SampleCount " + std::to_string(SampleCount) +
                             " is more than the 10000 samples of a row of StateSamples");
  if (SampleCount > first && (!TimeSamples || !LinkSamples || !StateSamples))
    throw forms::EInvalidOperation("Rysuj: a sample array is missing (null pointer)");

  ResultKind_ = Kind;
  if (Kind == 1) {
    TabSheet2->SetCaption("Hamowanie");
    Chart1->SetTitleText("Rozruch");
    Chart2->SetTitleText("Hamowanie");
    TabSheet3->SetTabVisible(false);
    const char* titles[3] = {"omega1 [rad/s]", "omega2 [rad/s]", "M [N/m]"};
    for (TChart* chart : {Chart1, Chart2})
      for (int q = 0; q < 3; ++q) chart->Series(q)->SetTitle(titles[q]);
  }
  if (Kind == 2) {
    Chart1->SetTitleText("Rozruch");
    Chart2->SetTitleText("Hamowanie Opuszczanie");
    Chart3->SetTitleText("Hamowanie Podnoszenie");
    const char* titles[3] = {"v1 [m/s]", "v2 [m/s]", "S [N]"};
    for (TChart* chart : {Chart1, Chart2, Chart3})
      for (int q = 0; q < 3; ++q) chart->Series(q)->SetTitle(titles[q]);
  }
  const chart::Color colours[3] = {Chart1->Series(0)->SeriesColor(),
                                   Chart1->Series(1)->SeriesColor(),
                                   Chart1->Series(2)->SeriesColor()};

  TChart* target = Scenario == 1 ? Chart1 : Scenario == 2 ? Chart2 : Chart3;
  TTabSheet* sheet = Scenario == 1 ? TabSheet1 : Scenario == 2 ? TabSheet2 : TabSheet3;
  {
    TChart::UpdateScope batch(*target);  // one redraw for the whole run
    if (SampleCount > first) {
      // Each curve is one contiguous array: appended whole, as AddXY point by point would.
      const double* curves[3] = {StateSamples + kRowLength + first,
                                 StateSamples + 3 * kRowLength + first, LinkSamples + first};
      for (int q = 0; q < 3; ++q)
        target->Series(q)->AddXYs(TimeSamples + first, curves[q],
                                  static_cast<std::size_t>(SampleCount - first), colours[q]);
    }
  }
  sheet->SetTabVisible(true);
}
