// A surface that draws nothing and records every call, for tests of layout and drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/core/Surface.h"

namespace chart {

struct DrawCall {
  enum class Kind { FillRect, Polyline, DottedPolyline, Text, SetClip, ResetClip };
  Kind What = Kind::FillRect;
  Rect Area;                  // FillRect, SetClip
  std::vector<Point> Points;  // Polyline, DottedPolyline
  Color DrawColor = clBlack;  // as passed (may be a system colour); text: the font colour
  int PenWidth = 0;           // Polyline
  std::string Text;           // Text
  Font TextFont;              // Text
  Point At;                   // Text: the corner passed
  int Angle = 0;              // Text
  std::optional<Rect> Clip;   // the clip in force when the call was made
};

// Text metrics and system colours come from FixedMetrics.h.
class RecordingSurface : public Surface {
 public:
  Color Resolve(Color color) const override;
  void FillRect(const Rect& rect, Color color) override;
  void Polyline(const Point* points, std::size_t count, Color color, int width) override;
  void DottedPolyline(const Point* points, std::size_t count, Color color) override;
  Size TextExtent(const Font& font, std::string_view text) override;
  void Text(int x, int y, const Font& font, std::string_view text, int angleDegrees) override;
  void SetClip(const Rect& rect) override;
  void ResetClip() override;

  const std::vector<DrawCall>& Calls() const { return calls_; }
  std::vector<const DrawCall*> CallsOf(DrawCall::Kind kind) const;
  // The Text calls with exactly this text.
  std::vector<const DrawCall*> TextsEqual(std::string_view text) const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<DrawCall> calls_;
  std::optional<Rect> clip_;
};

}  // namespace chart
