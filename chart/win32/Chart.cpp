/*
 * Puts the chart model on a window: mouse and key messages become calls on the model, and its
 * change callback or a true result invalidates the window. The next WM_PAINT draws the model into
 * a back buffer only if its picture key differs or a flag demands it, then copies that picture to
 * the screen, passing things such as the readout going over a second copy. Properties of a form
 * description are passed to the model or checked against the one value it supports. Exports draw
 * the model afresh and must leave the colour, key and update state of the screen's picture as they
 * found them.
 */
#include "chart/win32/Chart.h"

#include <windowsx.h>

#include <algorithm>
#include <array>

#include "chart/core/Readout.h"
#include "chart/win32/GdiSurface.h"
#include "forms/core/Exception.h"
#include "forms/core/NumberFormat.h"
#include "forms/win32/Clipboard.h"
#include "forms/win32/ImageFile.h"
#include "forms/win32/ScopedGdi.h"
#include "forms/win32/Streaming.h"

namespace chart {

namespace {

// Works on its own copy of the font, so the caller has to hand the result back through the model's
// setter for the change to take effect.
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
  // Fail must not return: nothing follows it here to give the function a value.
  context.Fail("unknown bevel '" + name + "'");
}

void Require(bool ok, const std::string& what, forms::StreamContext& context) {
  if (!ok) context.Fail(what);
}

// On a match `rest` holds what follows the prefix: "LeftAxis.Title.Caption" with "LeftAxis."
// leaves "Title.Caption". Without a match `rest` is untouched, so a chain of tests can share one
// string.
bool StartsWith(const std::string& s, const char* prefix, std::string& rest) {
  std::string p(prefix);
  // Searching backwards from position 0 can only match at the very start, so the rest of the
  // string is not searched.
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

// The link is set by TChart::AddDescribedChild. Until then the accessors built on Data throw
// instead of using a null series.
chart::Series& TFastLineSeries::Data() {
  if (!series_) throw forms::EInvalidOperation("Series " + Name() + " has no parent chart");
  return *series_;
}

const chart::Series& TFastLineSeries::Data() const {
  if (!series_) throw forms::EInvalidOperation("Series " + Name() + " has no parent chart");
  return *series_;
}

// The series must have been added to its chart before its first property arrives, as the values
// are stored in the chart's model and not here. Settings the chart has fixed are only checked: the
// one accepted value changes nothing, another one fails.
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
    // Read and dropped: the name has no effect on the series.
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
  // The callback holds `this`; a change made under an UpdateScope reaches Changed too and is held
  // back there.
  model_.OnChange = [this] { Changed(); };
}

// The model is destroyed after this body, when the chart is already partly gone, so it must not be
// able to call back any more.
TChart::~TChart() { model_.OnChange = nullptr; }

// Scopes nest: with two open the count goes 2, 1, 0 and only the last one to close asks for a
// redraw, and only if something changed. The count is already 0 when Changed runs, so the call is
// not held back again.
TChart::UpdateScope::~UpdateScope() {
  if (--chart_.updating_ == 0 && chart_.changedWhileUpdating_) {
    chart_.changedWhileUpdating_ = false;
    chart_.Changed();
  }
}

// Asks for a paint but does not mark the back buffer as stale: RenderBackBuffer finds that out by
// comparing picture keys. Without a window nothing needs remembering, for the first paint draws
// the chart anyway.
void TChart::Changed() {
  if (updating_ > 0) {
    changedWhileUpdating_ = true;
    return;
  }
  // Once is enough until the paint: a load or a tab's handler makes many changes in a row.
  if (handle_ && !repaintPending_) {
    InvalidateRect(handle_, nullptr, FALSE);
    repaintPending_ = true;
  }
}

// The colour flows one way, from the control to the model. DrawOnWhitePanel relies on this when it
// whitens the model's panel and leaves color_ alone.
void TChart::ColorChanged() { model_.SetPanelColor(color_); }

// CS_HREDRAW and CS_VREDRAW invalidate the whole client area on a resize. The picture is laid out
// for the full size, so painting only the uncovered strip would leave parts of two layouts side by
// side.
void TChart::FillCreateParams(CreateParams& params) {
  TWinControl::FillCreateParams(params);
  // Double clicks bring back the whole view; the second press still starts a drag.
  params.ClassName = forms::OwnWindowClass(L"Chart", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}

void TChart::RenderBackBuffer(int width, int height) {
  if (!backBuffer_ || backBuffer_->Width() != width || backBuffer_->Height() != height) {
    backBuffer_ = std::make_unique<forms::TDibSection>(width, height);
    // A new bitmap holds no picture yet, so a matching key must not skip the drawing.
    modelChanged_ = true;
  }
  Chart::PictureKey key = model_.DrawnPictureKey();
  if (!modelChanged_ && key == drawnKey_) return;
  {
    GdiSurface surface(backBuffer_->Canvas(), &gdiObjects_);
    model_.Draw(surface, {width, height});
  }
  // The flag and the key are updated only after the drawing succeeded. If Draw throws, the buffer
  // still counts as stale and the next paint tries again.
  modelChanged_ = false;
  drawnKey_ = std::move(key);
  // Remembered for DragEnded, which has to get this band out of the buffer once the drag is over.
  bandInBackBuffer_ = model_.RubberBand().has_value();
}

namespace {

constexpr int kReadoutPadding = 4;  // inside the box
constexpr Color kCursorColor = 0x808080;

// The closed line along the edge pixels of `r`.
std::array<Point, 5> Outline(const Rect& r) {
  // Right and Bottom lie one past the last pixel, hence the -1: a rectangle from 0, 0 to 10, 5 has
  // its far corner at 9, 4. The first point is repeated to close the line.
  return {{{r.Left, r.Top},
           {r.Right - 1, r.Top},
           {r.Right - 1, r.Bottom - 1},
           {r.Left, r.Bottom - 1},
           {r.Left, r.Top}}};
}

}  // namespace

std::vector<std::string> TChart::ReadoutLines() const {
  if (!hover_) return {};
  const std::optional<Readout> readout = ReadoutAt(model_, hover_->X);
  if (!readout) return {};
  return chart::ReadoutLines(*readout, "t =", "s", forms::DefaultFormatSettings());
}

// Goes over the lines twice, since the box must be sized and placed before any text is drawn on
// it.
void TChart::PaintReadout(Surface& surface, Point at) {
  const Rect plot = model_.PlotRect();
  const Point cursor[] = {{at.X, plot.Top}, {at.X, plot.Bottom - 1}};
  surface.Polyline(cursor, 2, kCursorColor, 1);

  const std::vector<std::string> lines = ReadoutLines();
  const chart::Font& font = model_.Legend().EntryFont();
  int width = 0, lineHeight = 0;
  for (const std::string& line : lines) {
    const Size extent = surface.TextExtent(font, line);
    width = std::max(width, extent.Width);
    lineHeight = std::max(lineHeight, extent.Height);
  }
  const Size size{width + 2 * kReadoutPadding,
                  lineHeight * static_cast<int>(lines.size()) + 2 * kReadoutPadding};
  // The box may use the whole control, not just the plotting area. The back buffer exists by now
  // because Paint renders it before the overlay.
  const Rect box = PlaceReadoutBox(size, at, {0, 0, backBuffer_->Width(), backBuffer_->Height()});
  surface.FillRect(box, clWhite);
  const std::array<Point, 5> frame = Outline(box);
  surface.Polyline(frame.data(), frame.size(), clBlack, 1);
  int y = box.Top + kReadoutPadding;
  for (const std::string& line : lines) {
    surface.Text(box.Left + kReadoutPadding, y, font, line, 0);
    y += lineHeight;
  }
}

void TChart::Hover(std::optional<Point> at) {
  // A point outside the plotting area counts as no point, so moving onto an axis or the legend
  // takes the readout away.
  if (at && !model_.PlotRect().Contains(*at)) at.reset();
  const bool same =
      at.has_value() == hover_.has_value() && (!at || (at->X == hover_->X && at->Y == hover_->Y));
  if (same) return;
  hover_ = at;
  // Windows reports leaving only once per request, so WM_MOUSELEAVE clears the flag and the next
  // hover asks again. If the request fails the flag stays false and the next change of position
  // retries.
  if (hover_ && !leaveTracked_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle_, 0};
    leaveTracked_ = TrackMouseEvent(&track) != FALSE;
  }
  if (handle_) InvalidateRect(handle_, nullptr, FALSE);
}

// The result says whether cursors show now, not whether this call changed anything. Only the
// column of the point counts.
bool TChart::PlaceCursorsAround(POINT client) {
  RedrawIf(model_.PlaceCursorsAround(client.x));
  return CursorsShown();
}

bool TChart::RemoveCursors() {
  const bool removed = model_.RemoveCursors();
  RedrawIf(removed);
  return removed;
}

std::vector<std::string> TChart::CursorLines() const {
  return model_.CursorBoxLines(forms::DefaultFormatSettings());
}

void TChart::PaintOverlay(HDC target, const RECT& dirty) {
  GdiSurface surface(target, &gdiObjects_);
  // Paint refreshes only the dirty rectangle of the overlay from the back buffer. Drawing outside
  // it would go on top of what earlier paints left there.
  const forms::ScopedClip clip(target, dirty);
  PaintMeasurements(surface, model_.Model(), model_.View(), model_.Layout());
  if (hover_) PaintReadout(surface, *hover_);
  const std::optional<Rect> band = model_.RubberBand();
  if (!band) return;
  const std::array<Point, 5> corners = Outline(*band);
  surface.DottedPolyline(corners.data(), corners.size(), clBlack);
}

void TChart::Paint() {
  // Cleared before the early return below as well: while it is set, Changed asks for no further
  // paint.
  repaintPending_ = false;
  const forms::ScopedPaintDC paint(handle_);
  RECT client;
  GetClientRect(handle_, &client);
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return;
  RenderBackBuffer(width, height);
  const RECT& d = paint.Dirty();
  HDC source = backBuffer_->Canvas();
  // With nothing to lay over the picture, the back buffer goes straight to the screen, and the
  // overlay bitmap is not even created until it is first needed.
  if (model_.RubberBand() || hover_ || model_.Cursors() || model_.View().Marks()) {
    if (!overlay_ || overlay_->Width() != width || overlay_->Height() != height)
      overlay_ = std::make_unique<forms::TDibSection>(width, height);
    BitBlt(overlay_->Canvas(), d.left, d.top, d.right - d.left, d.bottom - d.top, source, d.left,
           d.top, SRCCOPY);
    PaintOverlay(overlay_->Canvas(), d);
    source = overlay_->Canvas();
  }
  BitBlt(paint.Get(), d.left, d.top, d.right - d.left, d.bottom - d.top, source, d.left, d.top,
         SRCCOPY);
}

// Unlike the other exports this one keeps the panel's screen colour, so it changes nothing in the
// model and can be const; the reused bitmap and GDI objects are mutable.
void TChart::SaveToBitmapFile(const std::string& fileName) const {
  if (!exportPicture_ || exportPicture_->Width() != Width() || exportPicture_->Height() != Height())
    exportPicture_ = std::make_unique<forms::TDibSection>(Width(), Height());
  {
    // Every pixel is drawn again: the drawing starts with the whole panel.
    GdiSurface surface(exportPicture_->Canvas(), &gdiObjects_);
    model_.DrawExport(surface, {Width(), Height()});
  }
  forms::SaveBmpFile(*exportPicture_, fileName);
}

void TChart::DrawOnWhitePanel(Surface& surface) {
  // The panel is white for this drawing only.
  const chart::Color screenColor = model_.PanelColor();
  // An enclosing UpdateScope may already have a change waiting. Its flag is saved here and put
  // back at the end, so the two colour changes below neither cause a redraw nor lose that one.
  const bool pending = changedWhileUpdating_;
  // Tells whether the back buffer was up to date before the colour changed. Only then may the key
  // be renewed afterwards; otherwise a stale picture would pass for a current one.
  const bool kept = model_.DrawnPictureKey() == drawnKey_;
  // Must stand before the first colour change, or Changed would invalidate the window at once.
  const UpdateScope hold(*this);
  model_.SetPanelColor(clWhite);
  try {
    model_.DrawExport(surface, {Width(), Height()}, /*measurements*/ true);
  } catch (...) {
    // The screen's colour comes back on failure too. The waiting flag is not reset on this path,
    // so at worst one extra repaint follows.
    model_.SetPanelColor(screenColor);
    throw;
  }
  model_.SetPanelColor(screenColor);
  // The colour is back: the kept picture still shows the chart as it is.
  if (kept) drawnKey_ = model_.DrawnPictureKey();
  // `hold` is destroyed after this line and so sees the restored flag, not the one the colour
  // changes set.
  changedWhileUpdating_ = pending;
}

std::unique_ptr<forms::TDibSection> TChart::ExportPicture() {
  auto picture = std::make_unique<forms::TDibSection>(Width(), Height());
  GdiSurface surface(picture->Canvas(), &gdiObjects_);
  DrawOnWhitePanel(surface);
  return picture;
}

void TChart::SaveToPngFile(const std::string& fileName) {
  forms::SavePngFile(*ExportPicture(), fileName);
}

void TChart::CopyToClipboard() {
  forms::CopyToClipboard(Handle(), *ExportPicture(), ExportMetafile());
}

namespace {

// Shift+F10 and the menu key ask for the context menu.
bool IsMenuKey(WPARAM key) {
  // The high bit of GetKeyState means the key is down. F10 arrives as a WM_SYSKEYDOWN and the menu
  // key as a WM_KEYDOWN, which is why KeyDown makes this test for both messages.
  return key == VK_APPS || (key == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000));
}

}  // namespace

void TChart::RaiseContextPopup(POINT screen) {
  if (OnContextPopup) OnContextPopup(screen);
}

// The 0 lets a message handler return this call directly. It only asks for a paint; whether the
// model is drawn again is still decided by its picture key.
LRESULT TChart::RedrawIf(bool changed) {
  if (changed && handle_) InvalidateRect(handle_, nullptr, FALSE);
  return 0;
}

// A drag that changed nothing still needs a redraw if its band is in the buffer. The band's flag
// is not cleared here but by the next drawing of the model.
bool TChart::DragEnded(bool changed) {
  // A rubber band the model drew into the buffer goes with the next paint.
  if (bandInBackBuffer_) modelChanged_ = true;
  return changed || bandInBackBuffer_;
}

LRESULT TChart::ButtonUp(MouseButton button, Point at) {
  const bool right = button == MouseButton::Right;
  // The model must get the release before the capture is given up: ReleaseCapture sends
  // WM_CAPTURECHANGED at once, and its handler would cancel a drag still in progress.
  bool changed = DragEnded(model_.MouseUp(button, at));
  if (GetCapture() == handle_) ReleaseCapture();
  // A right click must end on the very pixel it began on: pressed at 40, 30 and released at 41, 30
  // it raises no menu. A left release counts only as the end of a double click that changed
  // nothing.
  const bool clicked =
      right ? at.X == rightPressAt_.X && at.Y == rightPressAt_.Y : doubleClicked_ && !changed;
  if (!right && clicked && model_.PlotRect().Contains(at)) {
    model_.Home();
    changed = true;
  }
  doubleClicked_ = false;
  rightPressAt_ = {-1, -1};
  RedrawIf(changed);
  // The menu comes last, when the drag state is reset and the redraw requested, because the
  // handler may run a menu loop that sends this window further messages.
  if (right && clicked) {
    POINT screen{at.X, at.Y};
    ClientToScreen(handle_, &screen);
    RaiseContextPopup(screen);
  }
  // Not passed on: the default handling would raise the menu once more.
  return 0;
}

// A handled key is used up even if the cursor could not move. Without cursors every key goes on to
// KeyDown's other tests.
bool TChart::CursorKey(WPARAM key) {
  if (!model_.Cursors()) return false;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
      const int direction = key == VK_RIGHT ? 1 : -1;
      RedrawIf(control ? model_.CursorToPeak(direction) : model_.StepCursor(direction));
      return true;
    }
    case VK_TAB:
      if (control) return false;  // Ctrl+Tab turns the window's pages
      RedrawIf(model_.SwitchCursor());
      return true;
    case VK_ESCAPE:
      RedrawIf(model_.RemoveCursors());
      return true;
  }
  return false;
}

bool TChart::KeyDown(UINT message, WPARAM key) {
  if (message == WM_KEYDOWN && CursorKey(key)) return true;
  if (key == VK_HOME && message == WM_KEYDOWN) {
    model_.Home();
    return true;
  }
  if (key == VK_BACK && message == WM_KEYDOWN) {
    model_.Back();
    return true;
  }
  // Alt turns the key into a WM_SYSKEYDOWN, so this never competes with plain Left, which
  // CursorKey takes from WM_KEYDOWN.
  if (key == VK_LEFT && message == WM_SYSKEYDOWN && (GetKeyState(VK_MENU) & 0x8000)) {
    model_.Back();
    // Passed on as well: the default handling must see a key between Alt's press and its
    // release, or the release would open the menu bar.
    return false;
  }
  if (IsMenuKey(key)) {
    const Rect plot = model_.PlotRect();
    POINT screen{(plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2};
    ClientToScreen(handle_, &screen);
    RaiseContextPopup(screen);
    return true;
  }
  return false;
}

LRESULT TChart::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only meaningful for mouse messages. The macros keep the sign, which matters during a captured
  // drag, where the mouse may be left of or above the window at negative coordinates.
  const Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased: Paint covers the dirty area itself, and erasing first
      // would flicker.
      return 1;
    case WM_SYSCOLORCHANGE:
      // The picture key does not cover the system colours, so the flag has to force the drawing.
      modelChanged_ = true;
      return RedrawIf(true);
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      Hover(std::nullopt);
      // The chart takes the keys once clicked; it is still not a stop of the Tab key.
      if (GetFocus() != handle_) ::SetFocus(handle_);
      // Keeps moves and the release coming when a drag leaves the window; ButtonUp gives the
      // capture back.
      SetCapture(handle_);
      // Set on every press, so a right press or a single click also clears what an earlier double
      // click left.
      doubleClicked_ = message == WM_LBUTTONDBLCLK;
      if (message == WM_RBUTTONDOWN) rightPressAt_ = at;
      return RedrawIf(
          model_.MouseDown(message == WM_RBUTTONDOWN ? MouseButton::Right : MouseButton::Left, at,
                           message != WM_RBUTTONDOWN && (wParam & MK_SHIFT) != 0));
    case WM_MOUSEMOVE:
      // No readout while a button is down: the drags have the mouse.
      Hover(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON) ? std::nullopt
                                                            : std::optional<Point>(at));
      return RedrawIf(model_.MouseMove(at));
    case WM_MOUSELEAVE:
      leaveTracked_ = false;
      Hover(std::nullopt);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse in the middle of a drag: the drag is over.
      if (reinterpret_cast<HWND>(lParam) != handle_)
        return RedrawIf(DragEnded(model_.CancelDrag()));
      return 0;
    case WM_LBUTTONUP:
      return ButtonUp(MouseButton::Left, at);
    case WM_RBUTTONUP:
      return ButtonUp(MouseButton::Right, at);
    case WM_MOUSEWHEEL: {
      // The wheel's point is on the screen; Ctrl zooms the value axes instead of the time.
      POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(handle_, &client);
      // Fine wheels send parts of a notch, which add up here. Three turns of 50 give sums of 50,
      // 100 and 150: the third makes one notch of 120 and 30 stay. Division rounds towards zero,
      // so turning back works alike: -150 gives -1 and keeps -30.
      wheelDelta_ += GET_WHEEL_DELTA_WPARAM(wParam);
      const int notches = wheelDelta_ / WHEEL_DELTA;
      wheelDelta_ -= notches * WHEEL_DELTA;
      model_.Wheel({client.x, client.y}, notches, (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) != 0);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (KeyDown(message, wParam)) return 0;
      break;
    // Dialog key handling would otherwise use the arrow keys to move the focus, and the cursors
    // would not get them.
    case WM_GETDLGCODE:
      // While the cursors show, Tab switches them instead of moving the focus.
      return DLGC_WANTARROWS | (model_.Cursors() ? DLGC_WANTTAB : 0);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // The default handling would open the menu bar (F10) or raise the menu once more.
      if (IsMenuKey(wParam)) return 0;
      break;
  }
  return TWinControl::WndProc(message, wParam, lParam);
}

// The series' name must be set by now, as the model's series is created with it. The model's
// series is held by address, so it has to stay in place while others are added. Children of other
// types are left to the base class.
bool TChart::AddDescribedChild(forms::TComponent* child) {
  auto* series = dynamic_cast<TFastLineSeries*>(child);
  if (!series) return TWinControl::AddDescribedChild(child);
  series->chart_ = this;
  series->series_ = &model_.AddSeries(series->Name());
  series_.push_back(series);
  return true;
}

// `path` comes without its axis prefix. SetProperty returns the false for an unknown name as it
// is, so the base class is not asked about axis properties.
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
    // The axis is recognised by its address: the left one is written upwards at 90 degrees, the
    // other at 0.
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
  // A value the model rejects with ERangeError is reported through the context instead. This
  // covers the axis calls too, since they run inside the try before their result is returned.
  try {
    if (StartsWith(path, "LeftAxis.", rest))
      return SetAxisProperty(model_.LeftAxis(), rest, value, context);
    if (StartsWith(path, "BottomAxis.", rest))
      return SetAxisProperty(model_.BottomAxis(), rest, value, context);
    if (StartsWith(path, "Title.Font.", rest)) {
      model_.SetTitleFont(ApplyFont(model_.TitleFont(), rest, value, context));
    } else if (path == "Title.Text.Strings") {
      std::string text;
      // Joins the lines with a break between them and none at the end: "A" and "B" become "A\nB".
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
      // Set on the control rather than the model, so that both agree; ColorChanged passes the
      // colour on.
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
