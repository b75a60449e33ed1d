// Colours as the class library numbers them: 0x00BBGGRR for plain colours; with the top byte
// 0x80 the low byte is an index into the system's colour scheme (resolved by the drawing surface).
#pragma once

#include <cstdint>

namespace chart {

using Color = std::uint32_t;

constexpr Color clBtnFace = 0x8000000F;
constexpr Color clBtnHighlight = 0x80000014;
constexpr Color clBtnShadow = 0x80000010;
constexpr Color clWindowText = 0x80000008;
constexpr Color clWhite = 0xFFFFFF;
constexpr Color clBlack = 0x000000;
constexpr Color clRed = 0x0000FF;
constexpr Color clGreen = 0x008000;
constexpr Color clBlue = 0xFF0000;
constexpr Color clGray = 0x808080;
constexpr Color clSilver = 0xC0C0C0;
// "No colour of its own": a point added with it takes its series' colour.
constexpr Color clDefault = 0x20000000;

constexpr bool IsSystemColor(Color c) { return (c & 0xFF000000u) == 0x80000000u; }
constexpr int SystemColorIndex(Color c) { return static_cast<int>(c & 0xFFu); }

}  // namespace chart
