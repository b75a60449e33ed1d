// The chart control: the chart engine on a window, double-buffered, with mouse zoom and scroll,
// and its line series as components of a form description.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/core/Chart.h"
#include "forms/win32/Control.h"
#include "forms/win32/Graphics.h"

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
  // writes it as a BMP file (raising the class library's file-creation error on failure).
  void SaveToBitmapFile(const std::string& fileName) const;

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
  void Paint();
  bool SetAxisProperty(Axis& axis, const std::string& path, const forms::Value& value,
                       forms::StreamContext& context);

  chart::Chart model_;
  std::vector<TFastLineSeries*> series_;
  std::unique_ptr<forms::TBitmap> backBuffer_;
  int updating_ = 0;
  bool changedWhileUpdating_ = false;
};

// Makes TChart and TFastLineSeries known to form descriptions of this module.
void RegisterChartClasses();

}  // namespace chart
