/*
 * Maps a property value to a colour number: an identifier goes through a fixed name table, and a
 * value of another kind must be an integer, taken as the number itself.
 */
#include "forms/core/Color.h"

#include <map>
#include <string>

#include "forms/core/Exception.h"
#include "forms/core/FormDescription.h"

namespace forms {

TColor ColorFromValue(const Value& value) {
  // Built on the first call and shared by later ones. Matching is exact, so clred is unknown
  // although keywords of the format ignore case. The bare numbers put blue in the high byte:
  // clNavy is 0x800000.
  static const std::map<std::string, TColor> names = {{"clBtnFace", clBtnFace},
                                                      {"clWindow", clWindow},
                                                      {"clWindowText", clWindowText},
                                                      {"clWhite", clWhite},
                                                      {"clBlack", clBlack},
                                                      {"clRed", clRed},
                                                      {"clGreen", clGreen},
                                                      {"clBlue", clBlue},
                                                      {"clGray", clGray},
                                                      {"clSilver", clSilver},
                                                      {"clNavy", 0x800000},
                                                      {"clMaroon", 0x000080},
                                                      {"clYellow", 0x00FFFF},
                                                      {"clLime", 0x00FF00},
                                                      {"clAqua", 0xFFFF00},
                                                      {"clFuchsia", 0xFF00FF},
                                                      {"clBtnShadow", clBtnShadow},
                                                      {"clHighlight", clHighlight},
                                                      {"clBtnHighlight", clBtnHighlight}};
  if (value.Kind() == ValueKind::Identifier) {
    auto it = names.find(value.AsIdent());
    // A name outside the table is an error, not a default colour.
    if (it == names.end()) throw EFormDescriptionError("unknown colour '" + value.AsIdent() + "'");
    return it->second;
  }
  // The cast keeps the low 32 bits, so $80000005 and -2147483643 both give clWindow. Strings, sets
  // and floats end in the error AsInt throws.
  return static_cast<TColor>(value.AsInt());
}

}  // namespace forms
