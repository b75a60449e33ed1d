/*
 * Appends one record per drawing or clip call, in call order. A record holds copies of the points
 * and text, so it outlives the caller's buffers, and the clip then in force, which is kept between
 * calls. The queries scan the list and return pointers into it.
 */
#include "chart/core/RecordingSurface.h"

#include "chart/core/FixedMetrics.h"

namespace chart {

Color RecordingSurface::Resolve(Color color) const { return ClassicSystemColor(color); }

void RecordingSurface::FillRect(const Rect& rect, Color color) {
  DrawCall call;
  call.What = DrawCall::Kind::FillRect;
  call.Area = rect;
  call.DrawColor = color;
  call.Clip = clip_;
  calls_.push_back(std::move(call));
}

void RecordingSurface::Polyline(const Point* points, std::size_t count, Color color, int width) {
  DrawCall call;
  call.What = DrawCall::Kind::Polyline;
  call.Points.assign(points, points + count);
  call.DrawColor = color;
  call.PenWidth = width;
  call.Clip = clip_;
  calls_.push_back(std::move(call));
}

void RecordingSurface::DottedPolyline(const Point* points, std::size_t count, Color color) {
  DrawCall call;
  call.What = DrawCall::Kind::DottedPolyline;
  call.Points.assign(points, points + count);
  call.DrawColor = color;
  // A dotted line has no width argument; 1 replaces the field's default of 0.
  call.PenWidth = 1;
  call.Clip = clip_;
  calls_.push_back(std::move(call));
}

// Measuring leaves no record.
Size RecordingSurface::TextExtent(const Font& font, std::string_view text) {
  return FixedTextExtent(font, text);
}

void RecordingSurface::Text(int x, int y, const Font& font, std::string_view text,
                            int angleDegrees) {
  DrawCall call;
  call.What = DrawCall::Kind::Text;
  call.At = {x, y};
  call.TextFont = font;
  call.DrawColor = font.Color;
  call.Text = std::string(text);
  call.Angle = angleDegrees;
  call.Clip = clip_;
  calls_.push_back(std::move(call));
}

void RecordingSurface::SetClip(const Rect& rect) {
  // Set before the record is made, so a SetClip record carries its own rectangle as its clip.
  clip_ = rect;
  DrawCall call;
  call.What = DrawCall::Kind::SetClip;
  call.Area = rect;
  call.Clip = clip_;
  calls_.push_back(std::move(call));
}

void RecordingSurface::ResetClip() {
  // The record's Clip stays empty, matching the state after the call.
  clip_.reset();
  DrawCall call;
  call.What = DrawCall::Kind::ResetClip;
  calls_.push_back(std::move(call));
}

// The pointers hold only until the next recorded call or Clear, as growing the list may move its
// elements.
std::vector<const DrawCall*> RecordingSurface::CallsOf(DrawCall::Kind kind) const {
  std::vector<const DrawCall*> found;
  for (const DrawCall& c : calls_) {
    if (c.What == kind) found.push_back(&c);
  }
  return found;
}

// Matches whole strings, case included; the pointers are as short-lived as those of CallsOf.
std::vector<const DrawCall*> RecordingSurface::TextsEqual(std::string_view text) const {
  std::vector<const DrawCall*> found;
  for (const DrawCall& c : calls_) {
    if (c.What == DrawCall::Kind::Text && c.Text == text) found.push_back(&c);
  }
  return found;
}

}  // namespace chart
