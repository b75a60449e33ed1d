// The window with the analysis of a chart's run: the report's text and a "Kopiuj" button that
// puts it on the clipboard. A form of the class library, owned on screen by the frame; the chart
// window that opened it frees it. Esc or the close box hide it.
#pragma once

#include <string>

#include "forms/win32/Form.h"
#include "forms/win32/StdCtrls.h"

class AnalysisWindow : public forms::TForm {
 public:
  explicit AnalysisWindow(forms::TForm* chartWindow);
  ~AnalysisWindow() override;

  // Shows `text` (UTF-8, lines ending in CR LF) under `caption`. The first time the window comes
  // over its chart window, moved down and right by a step for each other analysis window shown.
  void ShowReport(const std::string& caption, const std::string& text);
  // The same without showing it, for a window that follows its run.
  void SetReport(const std::string& caption, const std::string& text);
  const std::string& Text() const { return text_->Text(); }

  bool PreTranslateMessage(MSG& message) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void FillCreateParams(CreateParams& params) override;

 private:
  void Place();
  void LayOutControls();
  void CopyClick(forms::TObject* sender);

  forms::TForm* chartWindow_;
  forms::TMemo* text_;
  forms::TButton* copy_;
  bool placed_ = false;
};
