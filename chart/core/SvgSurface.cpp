#include "chart/core/SvgSurface.h"

#include <cstdint>

namespace chart {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the UTF-8 sequence at `at` that XML allows as a character, 0 for one it does not.
std::size_t XmlCharacterLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
  std::size_t length = 0;
  std::uint32_t code = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  const bool allowed = code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) &&
                       code != 0xFFFE && code != 0xFFFF;
  return allowed ? length : 0;
}

}  // namespace

std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = XmlCharacterLength(text, at);
    if (length == 0) {
      out += kReplacement;
      ++at;
      continue;
    }
    switch (text[at]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // Kept as characters: a line break in an attribute or text would read as a space.
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

SvgSurface::SvgSurface(Size size, Surface& metrics) : size_(size), metrics_(metrics) {
  // A polyline's points are roughly "1234,567 ": a few per pixel column of each curve.
  body_.reserve(static_cast<std::size_t>(size.Width > 0 ? size.Width : 0) * 64 + 4096);
}

Color SvgSurface::Resolve(Color color) const { return metrics_.Resolve(color); }

void SvgSurface::Number(int value) {
  char digits[12];
  int n = 0;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) body_ += '-';
  while (n > 0) body_ += digits[--n];
}

void SvgSurface::Colour(Color color) {
  static constexpr char kHex[] = "0123456789abcdef";
  const Color c = Resolve(color);
  const unsigned channels[] = {c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu};  // r, g, b
  body_ += '#';
  for (unsigned channel : channels) {
    body_ += kHex[channel >> 4];
    body_ += kHex[channel & 0xFu];
  }
}

void SvgSurface::Points(const Point* points, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) body_ += ' ';
    Number(points[i].X);
    body_ += ',';
    Number(points[i].Y);
  }
}

void SvgSurface::FillRect(const Rect& rect, Color color) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  body_ += "<rect x=\"";
  Number(rect.Left);
  body_ += "\" y=\"";
  Number(rect.Top);
  body_ += "\" width=\"";
  Number(rect.Width());
  body_ += "\" height=\"";
  Number(rect.Height());
  body_ += "\" fill=\"";
  Colour(color);
  body_ += "\"/>\n";
}

// A pixel of the device is the square from (x, y) to (x + 1, y + 1); a one-pixel line through
// the pixels' centres is half a pixel off the integer grid, which one translate on the line says.
void SvgSurface::Polyline(const Point* points, std::size_t count, Color color, int width) {
  if (count < 2) return;
  const int pen = width > 1 ? width : 1;
  body_ += "<polyline transform=\"translate(.5 .5)\" fill=\"none\" stroke=\"";
  Colour(color);
  body_ += '"';
  if (pen > 1) {
    // A wide GDI pen has round ends and joins.
    body_ += " stroke-width=\"";
    Number(pen);
    body_ += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
  }
  body_ += " points=\"";
  Points(points, count);
  body_ += "\"/>\n";
}

// GDI's dotted pen: three pixels on, three off.
constexpr const char* kDots = "3 3";

void SvgSurface::DottedPolyline(const Point* points, std::size_t count, Color color) {
  if (count < 2) return;
  body_ += "<polyline transform=\"translate(.5 .5)\" fill=\"none\" stroke-dasharray=\"";
  body_ += kDots;
  body_ += "\" stroke=\"";
  Colour(color);
  body_ += "\" points=\"";
  Points(points, count);
  body_ += "\"/>\n";
}

void SvgSurface::Halves(int halves) {
  if (halves < 0) body_ += '-';
  const unsigned magnitude =
      halves < 0 ? 0u - static_cast<unsigned>(halves) : static_cast<unsigned>(halves);
  Number(static_cast<int>(magnitude / 2));
  if (magnitude % 2) body_ += ".5";
}

void SvgSurface::DottedLines(const Point* ends, std::size_t lines, Color color) {
  if (lines == 0) return;
  // One path of many pieces; each piece starts its dots afresh, as each GDI line does. A line
  // along a pixel row or column runs from the start pixel's edge to the end pixel's edge (GDI
  // leaves out the end pixel), so each dot covers whole pixels, as the pen's do.
  body_ += "<path fill=\"none\" stroke-dasharray=\"";
  body_ += kDots;
  body_ += "\" stroke=\"";
  Colour(color);
  body_ += "\" d=\"";
  for (std::size_t i = 0; i < lines; ++i) {
    const Point a = ends[2 * i], b = ends[2 * i + 1];
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    const bool straight = a.X == b.X || a.Y == b.Y;
    const int backX = straight ? sign(b.X - a.X) : 0, backY = straight ? sign(b.Y - a.Y) : 0;
    body_ += i > 0 ? " M" : "M";
    Halves(2 * a.X + 1 - backX);
    body_ += ',';
    Halves(2 * a.Y + 1 - backY);
    body_ += " L";
    Halves(2 * b.X + 1 - backX);
    body_ += ',';
    Halves(2 * b.Y + 1 - backY);
  }
  body_ += "\"/>\n";
}

Size SvgSurface::TextExtent(const Font& font, std::string_view text) {
  return metrics_.TextExtent(font, text);
}

int SvgSurface::TextAscent(const Font& font) { return metrics_.TextAscent(font); }

void SvgSurface::Text(int x, int y, const Font& font, std::string_view text, int angleDegrees) {
  if (text.empty()) return;
  const int baseline = y + metrics_.TextAscent(font);
  body_ += "<text x=\"";
  Number(x);
  body_ += "\" y=\"";
  Number(baseline);
  body_ += '"';
  if (angleDegrees != 0) {
    body_ += " transform=\"rotate(";
    Number(-angleDegrees);
    body_ += ' ';
    Number(x);
    body_ += ' ';
    Number(y);
    body_ += ")\"";
  }
  body_ += " font-family=\"";
  body_ += XmlEscaped(font.Name);
  body_ += ", sans-serif\" font-size=\"";
  Number(font.Height);
  body_ += "px\"";
  if (font.Bold) body_ += " font-weight=\"bold\"";
  if (font.Italic) body_ += " font-style=\"italic\"";
  body_ += " fill=\"";
  Colour(font.Color);
  body_ += "\">";
  body_ += XmlEscaped(text);
  body_ += "</text>\n";
}

void SvgSurface::SetClip(const Rect& rect) {
  ResetClip();
  const int id = ++clips_;
  body_ += "<clipPath id=\"clip";
  Number(id);
  body_ += "\"><rect x=\"";
  Number(rect.Left);
  body_ += "\" y=\"";
  Number(rect.Top);
  body_ += "\" width=\"";
  Number(rect.Width() > 0 ? rect.Width() : 0);
  body_ += "\" height=\"";
  Number(rect.Height() > 0 ? rect.Height() : 0);
  body_ += "\"/></clipPath>\n<g clip-path=\"url(#clip";
  Number(id);
  body_ += ")\">\n";
  clipped_ = true;
}

void SvgSurface::ResetClip() {
  if (!clipped_) return;
  body_ += "</g>\n";
  clipped_ = false;
}

std::string SvgSurface::Document() const {
  const std::string width = std::to_string(size_.Width > 0 ? size_.Width : 0);
  const std::string height = std::to_string(size_.Height > 0 ? size_.Height : 0);
  std::string document =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
      "\" shape-rendering=\"crispEdges\" xml:space=\"preserve\">\n";
  document.reserve(document.size() + body_.size() + 16);
  document += body_;
  if (clipped_) document += "</g>\n";
  document += "</svg>\n";
  return document;
}

}  // namespace chart
