#include "chart/win32/Chart.h"

#include <windowsx.h>

#include "chart/win32/GdiSurface.h"
#include "forms/core/Exception.h"
#include "forms/win32/Streaming.h"

namespace chart {

namespace {

Font ApplyFont(Font font, const std::string& path, const forms::Value& value,
               forms::StreamContext& context) {
  if (!font.SetProperty(path, value)) context.Fail("unknown font property '" + path + "'");
  return font;
}

BevelStyle Bevel(const forms::Value& value, forms::StreamContext& context) {
  const std::string& name = value.AsIdent();
  if (name == "bvNone") return BevelStyle::None;
  if (name == "bvRaised") return BevelStyle::Raised;
  if (name == "bvLowered") return BevelStyle::Lowered;
  context.Fail("unknown bevel '" + name + "'");
}

void Require(bool ok, const std::string& what, forms::StreamContext& context) {
  if (!ok) context.Fail(what);
}

bool StartsWith(const std::string& s, const char* prefix, std::string& rest) {
  std::string p(prefix);
  if (s.rfind(p, 0) != 0) return false;
  rest = s.substr(p.size());
  return true;
}

}  // namespace

void RegisterChartClasses() {
  forms::RegisterComponentClass<TChart>("TChart");
  forms::RegisterComponentClass<TFastLineSeries>("TFastLineSeries");
}

TFastLineSeries::TFastLineSeries(forms::TComponent* owner) : TComponent(owner) {}

chart::Series& TFastLineSeries::Data() {
  if (!series_) throw forms::EInvalidOperation("Series " + Name() + " has no parent chart");
  return *series_;
}

const chart::Series& TFastLineSeries::Data() const {
  if (!series_) throw forms::EInvalidOperation("Series " + Name() + " has no parent chart");
  return *series_;
}

bool TFastLineSeries::SetProperty(const std::string& path, const forms::Value& value,
                                  forms::StreamContext& context) {
  if (!series_) context.Fail("a series must stand inside a chart");
  if (path == "SeriesColor" || path == "LinePen.Color") {
    series_->SetSeriesColor(forms::ColorFromValue(value));
  } else if (path == "Title") {
    series_->SetTitle(value.AsString());
  } else if (path == "Active") {
    series_->SetActive(value.AsBool());
  } else if (path == "Marks.Visible") {
    Require(!value.AsBool(), "fast line series show no marks", context);
  } else if (path == "XValues.Order") {
    Require(value.AsIdent() == "loAscending", "x values are kept in ascending order only", context);
  } else if (path == "YValues.Order") {
    Require(value.AsIdent() == "loNone", "y values are kept in no order", context);
  } else if (path == "XValues.Name" || path == "YValues.Name") {
    value.AsString();
  } else if (path == "XValues.Multiplier" || path == "YValues.Multiplier") {
    Require(value.AsDouble() == 1.0, "value multipliers other than 1 are not supported", context);
  } else if (path == "XValues.DateTime" || path == "YValues.DateTime") {
    Require(!value.AsBool(), "date-time values are not supported", context);
  } else {
    return TComponent::SetProperty(path, value, context);
  }
  return true;
}

TChart::TChart(forms::TComponent* owner) : TWinControl(owner) {
  color_ = model_.PanelColor();
  parentColor_ = false;
  model_.OnChange = [this] { Changed(); };
}

TChart::~TChart() { model_.OnChange = nullptr; }

TChart::UpdateScope::~UpdateScope() {
  if (--chart_.updating_ == 0 && chart_.changedWhileUpdating_) {
    chart_.changedWhileUpdating_ = false;
    chart_.Changed();
  }
}

void TChart::Changed() {
  if (updating_ > 0) {
    changedWhileUpdating_ = true;
    return;
  }
  if (handle_) InvalidateRect(handle_, nullptr, FALSE);
}

void TChart::ColorChanged() { model_.SetPanelColor(color_); }

void TChart::FillCreateParams(CreateParams& params) {
  TWinControl::FillCreateParams(params);
  // No double clicks: a quick second press starts a drag like any other.
  params.ClassName = forms::OwnWindowClass(L"Chart", CS_HREDRAW | CS_VREDRAW);
}

void TChart::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(handle_, &ps);
  RECT client;
  GetClientRect(handle_, &client);
  const int width = client.right, height = client.bottom;
  if (width > 0 && height > 0) {
    if (!backBuffer_ || backBuffer_->Width() != width || backBuffer_->Height() != height)
      backBuffer_ = std::make_unique<forms::TBitmap>(width, height);
    {
      GdiSurface surface(backBuffer_->Canvas());
      model_.Draw(surface, {width, height});
    }
    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
           ps.rcPaint.bottom - ps.rcPaint.top, backBuffer_->Canvas(), ps.rcPaint.left,
           ps.rcPaint.top, SRCCOPY);
  }
  EndPaint(handle_, &ps);
}

void TChart::SaveToBitmapFile(const std::string& fileName) const {
  forms::TBitmap bitmap(Width(), Height());
  {
    GdiSurface surface(bitmap.Canvas());
    model_.DrawExport(surface, {Width(), Height()});
  }
  bitmap.SaveToFile(fileName);
}

LRESULT TChart::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  auto redrawIf = [this](bool changed) {
    if (changed && handle_) InvalidateRect(handle_, nullptr, FALSE);
    return 0;
  };
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      SetCapture(handle_);
      return redrawIf(
          model_.MouseDown(message == WM_LBUTTONDOWN ? MouseButton::Left : MouseButton::Right, at));
    case WM_MOUSEMOVE:
      return redrawIf(model_.MouseMove(at));
    case WM_CAPTURECHANGED:
      // Another window took the mouse in the middle of a drag: the drag is over.
      if (reinterpret_cast<HWND>(lParam) != handle_) return redrawIf(model_.CancelDrag());
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      bool changed =
          model_.MouseUp(message == WM_LBUTTONUP ? MouseButton::Left : MouseButton::Right, at);
      if (GetCapture() == handle_) ReleaseCapture();
      return redrawIf(changed);
    }
  }
  return TWinControl::WndProc(message, wParam, lParam);
}

bool TChart::AddDescribedChild(forms::TComponent* child) {
  auto* series = dynamic_cast<TFastLineSeries*>(child);
  if (!series) return TWinControl::AddDescribedChild(child);
  series->chart_ = this;
  series->series_ = &model_.AddSeries(series->Name());
  series_.push_back(series);
  return true;
}

bool TChart::SetAxisProperty(Axis& axis, const std::string& path, const forms::Value& value,
                             forms::StreamContext& context) {
  std::string rest;
  auto asInt = [&] { return static_cast<int>(value.AsInt()); };
  if (path == "Title.Caption")
    axis.SetTitle(value.AsString());
  else if (StartsWith(path, "Title.Font.", rest))
    axis.SetTitleFont(ApplyFont(axis.TitleFont(), rest, value, context));
  else if (StartsWith(path, "LabelsFont.", rest))
    axis.SetLabelsFont(ApplyFont(axis.LabelsFont(), rest, value, context));
  else if (path == "Title.Angle") {
    const int expected = &axis == &model_.LeftAxis() ? 90 : 0;
    Require(asInt() == expected,
            "this axis title is written at " + std::to_string(expected) + " degrees only", context);
  } else if (path == "TitleSize")
    axis.SetTitleSize(asInt());
  else if (path == "LabelsSize")
    axis.SetLabelsSize(asInt());
  else if (path == "LabelsMultiLine")
    axis.SetLabelsMultiLine(value.AsBool());
  else if (path == "TickLength")
    axis.SetTickLength(asInt());
  else if (path == "TickInnerLength")
    axis.SetTickInnerLength(asInt());
  else if (path == "MinorTickLength")
    axis.SetMinorTickLength(asInt());
  else if (path == "Grid.Visible")
    axis.SetGridVisible(value.AsBool());
  else if (path == "Automatic")
    axis.SetAutomatic(value.AsBool());
  else
    return false;
  return true;
}

bool TChart::SetProperty(const std::string& path, const forms::Value& value,
                         forms::StreamContext& context) {
  std::string rest;
  try {
    if (StartsWith(path, "LeftAxis.", rest))
      return SetAxisProperty(model_.LeftAxis(), rest, value, context);
    if (StartsWith(path, "BottomAxis.", rest))
      return SetAxisProperty(model_.BottomAxis(), rest, value, context);
    if (StartsWith(path, "Title.Font.", rest)) {
      model_.SetTitleFont(ApplyFont(model_.TitleFont(), rest, value, context));
    } else if (path == "Title.Text.Strings") {
      std::string text;
      for (const std::string& line : value.AsStrings()) text += (text.empty() ? "" : "\n") + line;
      model_.SetTitleText(text);
    } else if (path == "BackWall.Brush.Color") {
      model_.SetBackWallColor(forms::ColorFromValue(value));
    } else if (path == "BackWall.Brush.Style") {
      const std::string& style = value.AsIdent();
      Require(style == "bsClear" || style == "bsSolid", "unknown brush style '" + style + "'",
              context);
      model_.SetBackWallTransparent(style == "bsClear");
    } else if (path == "BevelInner") {
      model_.SetBevelInner(Bevel(value, context));
    } else if (path == "BevelOuter") {
      model_.SetBevelOuter(Bevel(value, context));
    } else if (path == "BevelWidth") {
      model_.SetBevelWidth(static_cast<int>(value.AsInt()));
    } else if (path == "Gradient.Visible") {
      Require(!value.AsBool(), "gradients are not supported", context);
    } else if (path == "View3D") {
      model_.SetView3D(value.AsBool());
    } else if (path == "Color") {
      SetColor(forms::ColorFromValue(value));
    } else if (path == "MaxPointsPerPage") {
      model_.SetMaxPointsPerPage(static_cast<int>(value.AsInt()));
    } else if (path == "AllowZoom") {
      model_.SetAllowZoom(value.AsBool());
    } else if (path == "AllowPanning") {
      model_.SetAllowPanning(value.AsBool());
    } else if (path == "Legend.Alignment") {
      Require(value.AsIdent() == "laBottom", "the legend stands below the chart only", context);
    } else if (path == "Legend.Visible") {
      model_.Legend().SetVisible(value.AsBool());
    } else if (path == "Legend.ColorWidth") {
      model_.Legend().SetColorWidthPercent(static_cast<int>(value.AsInt()));
    } else if (path == "Legend.HorizMargin") {
      model_.Legend().SetHorizMarginPercent(static_cast<int>(value.AsInt()));
    } else if (path == "Legend.ShadowSize") {
      model_.Legend().SetShadowSize(static_cast<int>(value.AsInt()));
    } else if (path == "Legend.VertMargin") {
      model_.Legend().SetVertMargin(static_cast<int>(value.AsInt()));
    } else {
      return TWinControl::SetProperty(path, value, context);
    }
  } catch (const forms::ERangeError& error) {
    context.Fail(error.Message());
  }
  return true;
}

}  // namespace chart
