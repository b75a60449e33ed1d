// The chart window: one tab per run of a drive simulation, three curves per chart, the check boxes
// that choose the curves, the extremes list, a time window per chart and the export to a bitmap.
#pragma once

#include <windows.h>

#include <string>

#include "chart/win32/Chart.h"
#include "forms/win32/ComCtrls.h"
#include "forms/win32/Dialogs.h"
#include "forms/win32/Form.h"
#include "forms/win32/Menus.h"
#include "forms/win32/StdCtrls.h"

using chart::TChart;
using chart::TFastLineSeries;
using forms::TCheckBox;
using forms::TGroupBox;
using forms::TListBox;
using forms::TMainMenu;
using forms::TMenuItem;
using forms::TPageControl;
using forms::TSaveDialog;
using forms::TTabSheet;
using forms::TTrackBar;

class TChild : public forms::TForm {
 public:
  TPageControl* PageControl1 = nullptr;
  TTabSheet* TabSheet1 = nullptr;
  TTabSheet* TabSheet2 = nullptr;
  TChart* Chart1 = nullptr;
  TFastLineSeries* Series1 = nullptr;
  TFastLineSeries* Series2 = nullptr;
  TFastLineSeries* Series3 = nullptr;
  TTabSheet* TabSheet3 = nullptr;
  TChart* Chart3 = nullptr;
  TFastLineSeries* Series7 = nullptr;
  TFastLineSeries* Series8 = nullptr;
  TFastLineSeries* Series9 = nullptr;
  TChart* Chart2 = nullptr;
  TFastLineSeries* Series4 = nullptr;
  TFastLineSeries* Series5 = nullptr;
  TFastLineSeries* Series6 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TCheckBox* CheckBox2 = nullptr;
  TCheckBox* CheckBox3 = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TGroupBox* GroupBox3 = nullptr;
  TGroupBox* GroupBox4 = nullptr;
  TTrackBar* TrackBar1 = nullptr;
  TTrackBar* TrackBar2 = nullptr;
  TTrackBar* TrackBar3 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* Plik1 = nullptr;
  TMenuItem* Zapisz1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TListBox* ListBox1 = nullptr;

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

  // Module to release when the window closes; only a host sets it.
  HMODULE LibHandle() const { return LibHandle_; }
  void SetLibHandle(HMODULE handle) { LibHandle_ = handle; }
  int ResultKind() const { return ResultKind_; }

  // One run into the chart of its scenario (the body of the exported Rysuj).
  void LoadRun(const double* TimeSamples, const double* LinkSamples, const double* StateSamples,
               int Scenario, int Kind, int SampleCount);

  // The chart of a tab position: 0 Chart1, 1 Chart2, 2 Chart3, anything else none.
  TChart* ChartOfTab(int tabIndex) const;

 private:
  void RefreshStatistics(TChart* chart);
  void VelocityBoxClick(TCheckBox* own, int position);

  HMODULE LibHandle_ = nullptr;
  int ResultKind_ = 0;
};
