// The small window with the analysis of a chart's run: the report's text, and a "Kopiuj" button
// that puts it on the clipboard. Owned by the chart window, which frees it when it goes.
#pragma once

#include <windows.h>

#include <string>

class AnalysisWindow {
 public:
  // A new window over `owner` showing `text` (UTF-8, lines ending in CR LF).
  AnalysisWindow(HWND owner, const std::string& text);
  ~AnalysisWindow();
  AnalysisWindow(const AnalysisWindow&) = delete;
  AnalysisWindow& operator=(const AnalysisWindow&) = delete;

  HWND Handle() const { return handle_; }
  void SetText(const std::string& text);

  static constexpr int kCopyButtonId = 1;
  static constexpr int kTextId = 2;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Layout();

  HWND handle_ = nullptr;
  HWND text_ = nullptr;
  HWND copy_ = nullptr;
  HFONT font_ = nullptr;
  std::string content_;
};
