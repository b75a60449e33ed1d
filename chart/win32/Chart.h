// The chart control: the chart engine on a window, double-buffered, with mouse zoom and scroll,
// and its line series as components of a form description.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/DataTable.h"
#include "chart/win32/GdiSurface.h"
#include "forms/win32/Control.h"
#include "forms/win32/DibSection.h"
#include "forms/win32/Graphics.h"
#include "forms/win32/Metafile.h"

namespace chart {

class TChart;

class TFastLineSeries : public forms::TComponent {
 public:
  explicit TFastLineSeries(forms::TComponent* owner);

  TChart* ParentChart() const { return chart_; }
  chart::Series& Data();
  const chart::Series& Data() const;

  bool Active() const { return Data().Active(); }
  void SetActive(bool active) { Data().SetActive(active); }
  const std::string& Title() const { return Data().Title(); }
  void SetTitle(const std::string& title) { Data().SetTitle(title); }
  Color SeriesColor() const { return Data().SeriesColor(); }
  void AddXY(double x, double y, std::string_view label = {}, Color color = clDefault) {
    Data().AddXY(x, y, label, color);
  }
  void AddXYs(const double* x, const double* y, std::size_t count, Color color = clDefault) {
    Data().AddXYs(x, y, count, color);
  }
  int Count() const { return static_cast<int>(Data().Count()); }
  double MaxYValue() const { return Data().MaxYValue(); }
  double MinYValue() const { return Data().MinYValue(); }

  bool SetProperty(const std::string& path, const forms::Value& value,
                   forms::StreamContext& context) override;

 private:
  friend class TChart;
  TChart* chart_ = nullptr;
  chart::Series* series_ = nullptr;  // kept by the chart
};

class TChart : public forms::TWinControl {
 public:
  explicit TChart(forms::TComponent* owner);
  ~TChart() override;

  chart::Chart& Model() { return model_; }
  const chart::Chart& Model() const { return model_; }

  int SeriesCount() const { return static_cast<int>(series_.size()); }
  TFastLineSeries* Series(int index) const { return series_.at(index); }

  const std::string& TitleText() const { return model_.TitleText(); }
  void SetTitleText(const std::string& text) { model_.SetTitleText(text); }
  const std::string& LeftAxisTitle() const { return model_.LeftAxis().Title(); }
  void SetLeftAxisTitle(const std::string& text) { model_.LeftAxis().SetTitle(text); }
  int MaxPointsPerPage() const { return model_.MaxPointsPerPage(); }
  void SetMaxPointsPerPage(int points) { model_.SetMaxPointsPerPage(points); }

  // Draws the chart at the control's full size into a new bitmap, not from the screen, and
  // writes it as a BMP file. The file is complete or not written: a failure leaves an older
  // file of that name as it was and raises EFCreateError "Cannot create file <name>" (no folder,
  // a bad name, a file held open, a folder of that name) or Exception "Cannot write file
  // <name>..." (a full disk).
  void SaveToBitmapFile(const std::string& fileName) const;
  // The picture the BMP export writes of a chart on a white panel: at the control's full size,
  // on a white ground, whatever the panel's colour on screen; with the measuring cursors and the
  // marks over it (the BMP file has neither), here and in every picture below.
  std::unique_ptr<forms::TDibSection> ExportPicture();
  // That picture as a PNG file, by the same complete-file-or-none rule as SaveToBitmapFile.
  void SaveToPngFile(const std::string& fileName);
  // That picture on the clipboard as a device-independent bitmap, and beside it as vectors
  // (ExportMetafile) for programs that paste a scalable picture.
  void CopyToClipboard();
  // That picture as an enhanced metafile: the same drawing recorded as vectors (lines, text in
  // the chart's fonts), its frame the control's full size in pixels of the screen.
  forms::TEnhMetafile ExportMetafile();
  void SaveToEmfFile(const std::string& fileName);
  // That picture as an SVG document, laid out with the text extents of the screen's fonts.
  std::string ExportSvg();
  void SaveToSvgFile(const std::string& fileName);
  // The chart's data as a CSV file in the regional format (DataCsv), the time column titled
  // with the bottom axis' title; by the same complete-file-or-none rule.
  void SaveDataToCsvFile(const std::string& fileName, DataRange range) const;

  // The value readout while the mouse rests over the plotting area without a button down: the
  // time under the mouse, then per active series its legend text and its value at the nearest
  // sample (with the samples' own times where they differ), in the regional number format.
  // Empty while no readout shows. It is drawn over the shown picture only, never into exports or
  // the clipboard.
  std::vector<std::string> ReadoutLines() const;

  // The measuring cursors (chart::ChartView): placed by the program (the chart window's menu) at
  // a client point's column, the second beside it; a left press on a cursor's line or Shift with
  // a left press moves one with the mouse; with the focus on the chart Left and Right move the
  // active cursor one sample, Ctrl+Left and Ctrl+Right to the previous or next marked peak, Tab
  // (and Shift+Tab) switches the active cursor, Esc removes them. Drawn over the shown picture,
  // in the clipboard's picture and PNG, never in the BMP file.
  bool PlaceCursorsAround(POINT client);
  bool RemoveCursors();
  bool CursorsShown() const { return model_.Cursors().has_value(); }
  // The cursor box's lines (chart::CursorLines) in the regional number format; empty without
  // cursors.
  std::vector<std::string> CursorLines() const;
  // Marks drawn with the cursors; nothing removes them.
  void SetMarks(std::optional<ChartMarks> marks) { model_.SetMarks(std::move(marks)); }

  // Raised by a right click on the chart without a drag (the right drag scrolls), and by
  // Shift+F10 or the menu key while the chart has the focus; `screen` is where the menu is to
  // open, in screen coordinates (the clicked point, or the plotting area's centre for a key).
  // The chart window answers it with its menu (TrackPopupMenu at `screen`).
  std::function<void(POINT screen)> OnContextPopup;

  // Holds back redraws while many points arrive; one redraw follows.
  class UpdateScope {
   public:
    explicit UpdateScope(TChart& chart) : chart_(chart) { ++chart_.updating_; }
    ~UpdateScope();
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

   private:
    TChart& chart_;
  };

  bool SetProperty(const std::string& path, const forms::Value& value,
                   forms::StreamContext& context) override;
  bool AddDescribedChild(forms::TComponent* child) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  // The control's colour is the chart's panel colour.
  void ColorChanged() override;

 private:
  void Changed();
  // Draws the picture of the exports on a white panel, with the cursors and marks, through
  // `surface`; the screen's picture is not redrawn for it.
  void DrawOnWhitePanel(Surface& surface);
  void Paint();
  // Draws the model into the back buffer when data, ranges or settings changed since.
  void RenderBackBuffer(int width, int height);
  void PaintOverlay(HDC target, const RECT& dirty);
  void PaintReadout(Surface& surface, Point at);
  void Hover(std::optional<Point> at);
  void RaiseContextPopup(POINT screen);
  LRESULT RedrawIf(bool changed);
  // A drag is over: whether to redraw, given whether the model changed.
  bool DragEnded(bool changed);
  // A button's release ends its drag; a double click's second release without a drag brings back
  // the whole view, a right click without a drag raises OnContextPopup.
  LRESULT ButtonUp(MouseButton button, Point at);
  // Home, Backspace and Alt+Left walk the view history; the menu keys raise OnContextPopup;
  // the cursors' keys move them. True when the key is handled and not passed on.
  bool KeyDown(UINT message, WPARAM key);
  bool CursorKey(WPARAM key);
  bool SetAxisProperty(Axis& axis, const std::string& path, const forms::Value& value,
                       forms::StreamContext& context);

  chart::Chart model_;
  std::vector<TFastLineSeries*> series_;
  // The rendered model, blitted as it is while nothing changes; passing things (the rubber band)
  // are drawn over a copy of it, so a mouse move costs two blits and no drawing of the model.
  std::unique_ptr<forms::TDibSection> backBuffer_;
  std::unique_ptr<forms::TDibSection> overlay_;
  // The BMP export's picture, kept for the next export of the same size: a new section's memory
  // costs a page fault per 4 KiB at its first drawing, as much as drawing the chart into it.
  mutable std::unique_ptr<forms::TDibSection> exportPicture_;
  mutable GdiObjects gdiObjects_;
  // The back buffer is drawn again when the model's picture key differs from the one it was
  // drawn with, or when something outside the model changed (the system colours).
  Chart::PictureKey drawnKey_;
  bool modelChanged_ = true;
  bool bandInBackBuffer_ = false;  // the model drew a rubber band of its own into the buffer
  Point rightPressAt_{-1, -1};
  std::optional<Point> hover_;  // where the readout is shown
  int wheelDelta_ = 0;          // a fine wheel's turn short of a notch
  bool leaveTracked_ = false;
  bool doubleClicked_ = false;   // the press in progress is a double click's second one
  bool repaintPending_ = false;  // the whole control is invalid since the last paint
  int updating_ = 0;
  bool changedWhileUpdating_ = false;
};

// Makes TChart and TFastLineSeries known to form descriptions of this module.
void RegisterChartClasses();

}  // namespace chart
