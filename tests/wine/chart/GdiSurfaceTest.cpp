// The GDI surface's batched fills and grid lines against one call each, pixel for pixel.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/win32/GdiSurface.h"
#include "forms/win32/DibSection.h"

namespace {

struct FillCase {
  const char* Name;
  std::vector<chart::Rect> Rects;
};

// Thin ones go as pen segments, the others as fills, taken as the fill takes them (an inverted
// one is filled as its normalised rectangle).
const FillCase kCases[] = {
    {"vertical ticks", {{10, 5, 11, 7}, {20, 5, 21, 9}, {30, 0, 31, 40}}},
    {"horizontal ticks", {{3, 10, 5, 11}, {0, 20, 4, 21}, {6, 39, 60, 40}}},
    {"single pixels", {{0, 0, 1, 1}, {59, 39, 60, 40}, {30, 20, 31, 21}}},
    {"thick and thin mixed", {{5, 5, 15, 12}, {20, 5, 21, 30}, {22, 8, 40, 9}, {40, 30, 55, 38}}},
    {"empty and inverted", {{10, 10, 10, 20}, {10, 10, 20, 10}, {30, 30, 25, 35}, {5, 5, 6, 6}}},
    {"beyond the picture", {{-5, 3, -4, 10}, {55, -3, 56, 4}, {58, 38, 70, 39}}},
};

std::vector<std::uint8_t> Drawn(const std::vector<chart::Rect>& rects, bool batched) {
  forms::TDibSection picture(60, 40);
  {
    chart::GdiSurface surface(picture.Canvas());
    surface.FillRect({0, 0, 60, 40}, chart::clWhite);
    if (batched) {
      surface.FillRects(rects.data(), rects.size(), 0x3366CC);
    } else {
      for (const chart::Rect& r : rects) surface.FillRect(r, 0x3366CC);
    }
  }
  GdiFlush();
  const auto* bits = static_cast<const std::uint8_t*>(picture.Bits());
  return std::vector<std::uint8_t>(bits, bits + picture.BitsSize());
}

TEST(GdiSurface, BatchedFillsDrawTheSamePixelsAsOneFillEach) {
  for (const FillCase& c : kCases) {
    const std::vector<std::uint8_t> one = Drawn(c.Rects, false);
    EXPECT_EQ(Drawn(c.Rects, true), one) << c.Name;
    EXPECT_NE(one, Drawn({}, false)) << c.Name << ": the case draws nothing at all";
  }
}

// Grid lines of a plot: level and upright, of lengths that end inside and outside a dot.
const std::vector<chart::Point> kGridEnds = {
    {0, 3},  {60, 3},  {2, 10}, {59, 10}, {5, 17}, {18, 17}, {7, 0},   {7, 40},
    {12, 1}, {12, 38}, {33, 5}, {33, 6},  {45, 2}, {45, 33}, {50, 39}, {20, 39}};

std::vector<std::uint8_t> Grid(bool batched) {
  forms::TDibSection picture(60, 40);
  {
    chart::GdiSurface surface(picture.Canvas());
    surface.FillRect({0, 0, 60, 40}, chart::clWhite);
    if (batched) {
      surface.DottedLines(kGridEnds.data(), kGridEnds.size() / 2, chart::clGray);
    } else {
      for (std::size_t i = 0; i < kGridEnds.size(); i += 2)
        surface.DottedPolyline(&kGridEnds[i], 2, chart::clGray);
    }
  }
  GdiFlush();
  const auto* bits = static_cast<const std::uint8_t*>(picture.Bits());
  return std::vector<std::uint8_t>(bits, bits + picture.BitsSize());
}

TEST(GdiSurface, DottedLinesInOneCallDrawTheSamePixelsAsOneCallEach) {
  const std::vector<std::uint8_t> one = Grid(false);
  EXPECT_EQ(Grid(true), one);
  EXPECT_NE(one, Drawn({}, false)) << "the grid draws nothing at all";
}

}  // namespace
