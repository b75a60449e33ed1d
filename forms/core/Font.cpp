/*
 * Applies one font property to a TFont, picking the field by path and leaving kind checks to the
 * Value accessors, which throw on a mismatch.
 */
#include "forms/core/Font.h"

#include "forms/core/FormDescription.h"

namespace forms {

bool TFont::SetProperty(const std::string& path, const Value& value) {
  if (path == "Name") {
    Name = value.AsString();
  } else if (path == "Height") {
    // Descriptions give the height as a negative number (character height, not cell height).
    Height = static_cast<int>(value.AsInt());
    if (Height < 0) Height = -Height;
  } else if (path == "Color") {
    Color = ColorFromValue(value);
  } else if (path == "Style") {
    // The set states the whole style, so [] clears both flags.
    Bold = Italic = false;
    for (const std::string& s : value.AsSet()) {
      if (s == "fsBold")
        Bold = true;
      else if (s == "fsItalic")
        Italic = true;
      else
        return false;
    }
  } else if (path == "Charset") {
    // Called for its kind check; the charset is not stored.
    value.AsIdent();
  } else {
    return false;
  }
  return true;
}

}  // namespace forms
