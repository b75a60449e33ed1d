// Colours as the class library numbers them: 0x00BBGGRR for plain colours; with the top byte 0x80
// the low byte is an index into the system's colour scheme, resolved where the colour is drawn.
#pragma once

#include <cstdint>

namespace forms {

class Value;

using TColor = std::uint32_t;

constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clBtnHighlight = 0x80000014;
constexpr TColor clBtnShadow = 0x80000010;
constexpr TColor clHighlight = 0x8000000D;
constexpr TColor clWindow = 0x80000005;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;

constexpr bool IsSystemColor(TColor color) { return (color & 0xFF000000u) == 0x80000000u; }
constexpr int SystemColorIndex(TColor color) { return static_cast<int>(color & 0xFFu); }

// Reads clXxx names or numbers of a form description; throws EFormDescriptionError otherwise.
TColor ColorFromValue(const Value& value);

}  // namespace forms
