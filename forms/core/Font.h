// A font as the class library and the chart describe it; the drawing side makes the device font.
#pragma once

#include <string>

#include "forms/core/Color.h"

namespace forms {

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 11;  // character height in pixels
  TColor Color = clWindowText;
  bool Bold = false;
  bool Italic = false;

  // Assigns one Font.xxx property of a form description (`path` without "Font."); false when
  // the font has no such property.
  bool SetProperty(const std::string& path, const Value& value);
};

inline bool operator==(const TFont& a, const TFont& b) {
  return a.Name == b.Name && a.Height == b.Height && a.Color == b.Color && a.Bold == b.Bold &&
         a.Italic == b.Italic;
}
inline bool operator!=(const TFont& a, const TFont& b) { return !(a == b); }

}  // namespace forms
