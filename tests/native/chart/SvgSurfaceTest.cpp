/*
 * Draws one chart onto a recording surface and an SVG surface and checks that both pictures agree.
 * A small strict XML reader turns the SVG text into a flat list of elements in document order,
 * from which the tests pick elements by name. Texts and curves are then compared by index with the
 * recorded calls, so the order of drawing is checked as well as the content. Further tests draw
 * hand-made shapes and awkward texts straight onto the surface and compare the exact attributes or
 * escaped bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/FixedMetrics.h"
#include "chart/core/RecordingSurface.h"
#include "chart/core/SvgSurface.h"

namespace chart {
namespace {

// An element of a parsed document: its name, attributes and the character data directly in it.
struct Element {
  std::string Name;
  std::map<std::string, std::string> Attributes;
  // Pieces around child elements are joined: "a<b/>c" leaves "ac" here.
  std::string Text;
  std::vector<std::string> Ancestors;  // names, outermost first
};

// A strict reader of the XML the surface writes: a declaration, then one element with nested
// elements and character data. Fails on anything not well formed (unbalanced or crossed tags,
// unquoted or repeated attributes, a bare '<' or '&', an unknown entity, a control character).
class XmlReader {
 public:
  // Only a reference is kept, so the text must outlive the reader.
  explicit XmlReader(const std::string& text) : s_(text) {}

  // Errors are thrown as std::string from any depth of nesting and end here as false plus a
  // message. Elements read before the error stay in the list, and `fault` is left alone on
  // success.
  bool Read(std::vector<Element>& elements, std::string& fault) {
    try {
      Expect("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
      Space();
      ReadElement(elements, {});
      Space();
      if (at_ != s_.size()) Fail("content after the root element");
      return true;
    } catch (const std::string& message) {
      // Expect moves on only after a match, so for a mismatch this offset is where the expected
      // text should have begun.
      fault = message + " at byte " + std::to_string(at_);
      return false;
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& message) { throw message; }
  // Near the end of the input compare sees a shorter piece and reports a difference, so a cut-off
  // document fails here instead of reading past the end.
  void Expect(const std::string& text) {
    if (s_.compare(at_, text.size(), text) != 0) Fail("expected '" + text + "'");
    at_ += text.size();
  }
  void Space() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t'))
      ++at_;
  }
  std::string Name() {
    const std::size_t start = at_;
    // The cast matters: isalnum is undefined for negative values, which bytes of UTF-8 text become
    // where char is signed.
    while (at_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[at_])) ||
                               s_[at_] == '-' || s_[at_] == ':' || s_[at_] == '_'))
      ++at_;
    if (at_ == start) Fail("expected a name");
    return s_.substr(start, at_ - start);
  }
  // Character data up to `end`, references resolved.
  std::string Characters(char end) {
    std::string out;
    while (at_ < s_.size() && s_[at_] != end) {
      const unsigned char c = static_cast<unsigned char>(s_[at_]);
      if (c == '<') Fail("a bare '<'");
      // Looks at raw bytes only. A line break or tab written as a reference takes the branch below
      // and is not tested here.
      if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') Fail("a control character");
      if (c != '&') {
        out += s_[at_++];
        continue;
      }
      const std::size_t semicolon = s_.find(';', at_);
      if (semicolon == std::string::npos) Fail("an unterminated reference");
      const std::string ref = s_.substr(at_ + 1, semicolon - at_ - 1);
      static const std::map<std::string, std::string> kEntities = {
          {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
      if (kEntities.count(ref)) {
        out += kEntities.at(ref);
      } else if (ref.size() > 1 && ref[0] == '#' &&
                 ref.find_first_not_of("0123456789", 1) == std::string::npos) {
        out += static_cast<char>(std::stoi(ref.substr(1)));  // only the ASCII ones are written
      } else {
        Fail("an unknown reference '" + ref + "'");
      }
      at_ = semicolon + 1;
    }
    return out;
  }
  // Reads one element and, by calling itself, everything inside it. Parents are appended before
  // their children, which gives document order and puts the root at index 0. `ancestors` is passed
  // by value, so a name added for one element's children never reaches its siblings.
  void ReadElement(std::vector<Element>& elements, std::vector<std::string> ancestors) {
    Expect("<");
    Element element;
    element.Name = Name();
    element.Ancestors = ancestors;
    for (;;) {
      Space();
      if (s_.compare(at_, 2, "/>") == 0) {
        at_ += 2;
        elements.push_back(element);
        return;
      }
      if (s_.compare(at_, 1, ">") == 0) {
        ++at_;
        break;
      }
      const std::string name = Name();
      Expect("=\"");
      const std::string value = Characters('"');
      Expect("\"");
      // emplace refuses a key that is already there, which is how a repeated attribute shows up.
      if (!element.Attributes.emplace(name, value).second) Fail("a repeated attribute " + name);
    }
    // An index rather than a reference, since reading the children appends to the same vector and
    // may move its contents.
    const std::size_t index = elements.size();
    elements.push_back(element);
    ancestors.push_back(element.Name);
    // Each pass takes the text up to the next '<', then either closes this element or reads one
    // child and goes round again.
    for (;;) {
      const std::string text = Characters('<');
      elements[index].Text += text;
      if (s_.compare(at_, 2, "</") == 0) {
        at_ += 2;
        if (Name() != element.Name) Fail("a crossed end tag of " + element.Name);
        Space();
        Expect(">");
        return;
      }
      ReadElement(elements, ancestors);
    }
  }

  const std::string& s_;
  // Byte offset of the next unread character; it never passes s_.size(), which compare and substr
  // rely on.
  std::size_t at_ = 0;
};

// Bad XML marks the test as failed but does not stop it, and the partial list is returned. Callers
// therefore assert on sizes before they index.
std::vector<Element> Parse(const std::string& document) {
  std::vector<Element> elements;
  std::string fault;
  EXPECT_TRUE(XmlReader(document).Read(elements, fault)) << fault;
  return elements;
}

// The pointers refer into `elements`, so that vector must stay alive and unchanged while they are
// used.
std::vector<const Element*> Named(const std::vector<Element>& elements, const std::string& name) {
  std::vector<const Element*> found;
  for (const Element& e : elements)
    if (e.Name == name) found.push_back(&e);
  return found;
}

// Splits at white space, then at the comma: "1,2 3,4" gives {1,2} and {3,4}. Coordinates are read
// as whole numbers.
std::vector<Point> PointsOf(const std::string& list) {
  std::vector<Point> points;
  std::istringstream in(list);
  std::string pair;
  while (in >> pair) {
    const std::size_t comma = pair.find(',');
    points.push_back({std::stoi(pair.substr(0, comma)), std::stoi(pair.substr(comma + 1))});
  }
  return points;
}

// A Color holds red in its lowest byte, the reverse of the SVG notation: 0x123456 becomes
// "#563412". The buffer fits exactly seven characters and the terminator.
std::string Hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return text;
}

// The chart window's set-up: a title, axis titles (the left one written upwards), a legend,
// three series of `points` samples each, all active.
void FillChart(Chart& c, int points) {
  // The &, < and > are there on purpose: a later test looks for their escaped form in the
  // document.
  c.SetTitleText("Rozruch & <hamowanie>");
  c.SetTitleFont({"Arial", 21, clBlue});
  c.BottomAxis().SetTitle("t [s]");
  c.BottomAxis().SetTitleFont({"Arial", 16, clBlack});
  c.LeftAxis().SetTitle("v [m/s]");
  c.LeftAxis().SetTitleFont({"Arial", 16, clBlack, true});
  c.Legend().SetShadowSize(0);
  const char* titles[] = {"v1 [m/s]", "v2 [m/s]", "S [N]"};
  const Color colors[] = {clRed, clGreen, clBlue};
  for (int q = 0; q < 3; ++q) {
    Series& s = c.AddSeries("Series" + std::to_string(q + 1));
    s.SetTitle(titles[q]);
    s.SetSeriesColor(colors[q]);
    std::vector<double> x(points), y(points);
    for (int i = 0; i < points; ++i) {
      // x runs from 0 to just under 10 for any number of points, so more points mean a denser
      // curve, not a longer one.
      x[i] = i * 10.0 / points;
      // The second sine follows the sample index, not x, so neighbouring samples can differ by up
      // to about 0.45 and a dense curve does not collapse into a smooth line.
      y[i] = std::sin(x[i] * (q + 1)) * (q + 1) + 0.3 * std::sin(i * 1.7);
    }
    s.AddXYs(x.data(), y.data(), x.size());
  }
}

// The size test repeats these numbers as strings, so change both together.
constexpr Size kSize{1009, 513};

struct Pictures {
  RecordingSurface Recording;
  std::string Document;
};

// The chart drawn once for the record and once as SVG, laid out with the same fixed metrics.
Pictures Draw(int points) {
  Chart c;
  FillChart(c, points);
  Pictures pictures;
  c.DrawExport(pictures.Recording, kSize);
  // Kept apart from pictures.Recording, so that nothing the SVG drawing does with its metrics can
  // get into the record it is compared with.
  RecordingSurface metrics;
  SvgSurface svg(kSize, metrics);
  c.DrawExport(svg, kSize);
  pictures.Document = svg.Document();
  return pictures;
}

TEST(SvgSurface, DocumentIsWellFormedAndOfTheChartsSize) {
  const Pictures p = Draw(1000);
  const std::vector<Element> elements = Parse(p.Document);
  ASSERT_FALSE(elements.empty());
  EXPECT_EQ(elements[0].Name, "svg");
  EXPECT_EQ(elements[0].Attributes.at("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(elements[0].Attributes.at("width"), "1009");
  EXPECT_EQ(elements[0].Attributes.at("height"), "513");
  EXPECT_EQ(elements[0].Attributes.at("viewBox"), "0 0 1009 513");
}

TEST(SvgSurface, EveryTextIsATextElementInItsFontAtItsPlace) {
  const Pictures p = Draw(1000);
  const std::vector<Element> elements = Parse(p.Document);
  const std::vector<const Element*> texts = Named(elements, "text");
  const std::vector<const DrawCall*> calls = p.Recording.CallsOf(DrawCall::Kind::Text);
  // Pairs are matched by index below, so the counts must agree first.
  ASSERT_EQ(texts.size(), calls.size());
  bool rotated = false;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const DrawCall& call = *calls[i];
    const Element& text = *texts[i];
    SCOPED_TRACE(call.Text);
    EXPECT_EQ(text.Text, call.Text);
    EXPECT_EQ(text.Attributes.at("x"), std::to_string(call.At.X));
    // Placed by its baseline: the fixed metrics' ascent is the whole line.
    EXPECT_EQ(text.Attributes.at("y"), std::to_string(call.At.Y + call.TextFont.Height));
    EXPECT_EQ(text.Attributes.at("font-family"), call.TextFont.Name + ", sans-serif");
    EXPECT_EQ(text.Attributes.at("font-size"), std::to_string(call.TextFont.Height) + "px");
    // The attribute must be present for bold fonts and absent for all others.
    EXPECT_EQ(text.Attributes.count("font-weight") == 1, call.TextFont.Bold);
    EXPECT_EQ(text.Attributes.at("fill"), Hex(ClassicSystemColor(call.TextFont.Color)));
    // SVG angles grow clockwise, so text running upwards needs -90. It turns about the recorded
    // position itself, not about the baseline point in x and y.
    if (call.Angle == 90) {
      rotated = true;
      EXPECT_EQ(text.Attributes.at("transform"),
                "rotate(-90 " + std::to_string(call.At.X) + " " + std::to_string(call.At.Y) + ")");
    } else {
      EXPECT_EQ(text.Attributes.count("transform"), 0u);
    }
  }
  // Makes sure the branch for rotated text ran at least once; otherwise its checks could be
  // skipped unnoticed.
  EXPECT_TRUE(rotated);
  // Searched in the raw document, because the parser has already resolved the references in the
  // elements' text.
  EXPECT_NE(p.Document.find(">Rozruch &amp; &lt;hamowanie&gt;</text>"), std::string::npos);
}

// The curves are the decimated points the screen draws, clipped to the plotting area; their
// number, and with it the file's size, follows the chart's width, not the samples.
TEST(SvgSurface, CurvesAreTheDecimatedPolylinesOfTheScreenInsideTheClip) {
  std::size_t sizes[2] = {};
  int round = 0;
  for (int points : {30000, 3000000}) {
    SCOPED_TRACE(points);
    const Pictures p = Draw(points);
    const std::vector<Element> elements = Parse(p.Document);
    // Each series has a colour of its own, so filtering both pictures by colour pairs the same
    // curves.
    for (Color colour : {clRed, clGreen, clBlue}) {
      std::vector<std::vector<Point>> recorded, written;
      for (const DrawCall* call : p.Recording.CallsOf(DrawCall::Kind::Polyline))
        if (call->DrawColor == colour) recorded.push_back(call->Points);
      for (const Element* line : Named(elements, "polyline")) {
        if (line->Attributes.at("stroke") != Hex(colour)) continue;
        written.push_back(PointsOf(line->Attributes.at("points")));
        // The points stay whole pixel numbers, and this shift by half a pixel puts the line
        // through the pixels' centres.
        EXPECT_EQ(line->Attributes.at("transform"), "translate(.5 .5)");
        ASSERT_FALSE(line->Ancestors.empty());
        EXPECT_EQ(line->Ancestors.back(), "g");  // the clipped group
      }
      ASSERT_EQ(written.size(), recorded.size());
      // Two empty lists would also be equal, so there must be something to compare.
      ASSERT_FALSE(written.empty());
      std::size_t total = 0;
      for (std::size_t i = 0; i < written.size(); ++i) {
        ASSERT_EQ(written[i].size(), recorded[i].size());
        for (std::size_t k = 0; k < written[i].size(); ++k) {
          EXPECT_EQ(written[i][k].X, recorded[i][k].X);
          EXPECT_EQ(written[i][k].Y, recorded[i][k].Y);
        }
        total += written[i].size();
      }
      // At most four points per pixel column and colour, here 4036, even for 3,000,000 samples.
      EXPECT_LE(total, 4u * static_cast<std::size_t>(kSize.Width));
    }
    const std::vector<const Element*> clips = Named(elements, "clipPath");
    ASSERT_FALSE(clips.empty());
    sizes[round++] = p.Document.size();
  }
  // A hundred times the points, about the same file.
  EXPECT_LT(sizes[1], sizes[0] * 3 / 2);
  EXPECT_LT(sizes[1], 400u * 1024u);
}

TEST(SvgSurface, FillsAndColoursAsTheSurfaceResolvesThem) {
  RecordingSurface metrics;
  SvgSurface svg({20, 10}, metrics);
  // The rectangle is given by its edges, left, top, right, bottom: 5 - 1 = 4 wide and 7 - 2 = 5
  // high.
  svg.FillRect({1, 2, 5, 7}, clBtnFace);
  svg.FillRect({3, 3, 3, 9}, clRed);  // empty: nothing
  const Point line[] = {{0, 0}, {19, 9}};
  svg.Polyline(line, 2, 0x123456, 3);
  // Three lines of two points each; the count passed is of lines, while Polyline's is of points.
  // The end point's own pixel is left out: from (2,9) to (2,0) the path runs from y 10 to y 1,
  // covering rows 9 to 1.
  const Point dots[] = {{0, 5}, {10, 5}, {2, 9}, {2, 0}, {-3, 1}, {4, 8}};
  svg.DottedLines(dots, 3, clBlack);
  const std::vector<Element> elements = Parse(svg.Document());
  const std::vector<const Element*> rects = Named(elements, "rect");
  // Only the first fill may leave a rect, so the document must not add one of its own either.
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->Attributes.at("x"), "1");
  EXPECT_EQ(rects[0]->Attributes.at("y"), "2");
  EXPECT_EQ(rects[0]->Attributes.at("width"), "4");
  EXPECT_EQ(rects[0]->Attributes.at("height"), "5");
  EXPECT_EQ(rects[0]->Attributes.at("fill"), "#c0c0c0");
  const std::vector<const Element*> lines = Named(elements, "polyline");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Attributes.at("stroke"), "#563412");
  EXPECT_EQ(lines[0]->Attributes.at("stroke-width"), "3");
  EXPECT_EQ(lines[0]->Attributes.at("stroke-linecap"), "round");
  const std::vector<const Element*> paths = Named(elements, "path");
  // All three dotted lines share one path element.
  ASSERT_EQ(paths.size(), 1u);
  // From the first pixel's edge to the last one's, across the middle of the pixel row; a slanted
  // line through the pixels' centres.
  EXPECT_EQ(paths[0]->Attributes.at("d"), "M0,5.5 L10,5.5 M2.5,10 L2.5,1 M-2.5,1.5 L4.5,8.5");
  EXPECT_EQ(paths[0]->Attributes.at("stroke-dasharray"), "3 3");
}

TEST(SvgSurface, AnyTextMakesWellFormedCharacterData) {
  // Every byte that cannot be part of valid UTF-8 becomes its own U+FFFD: two for the overlong
  // pair, three for the surrogate. A lone lead byte does not swallow the space after it. The
  // length 9 keeps the embedded NUL in the input, and the split literal stops "be" from being read
  // as more hex digits of the escape before it.
  const struct {
    std::string In;
    std::string Out;
  } cases[] = {
      {"a&b<c>d\"e", "a&amp;b&lt;c&gt;d&quot;e"},
      {"Siła [N·m]", "Siła [N·m]"},
      {"bad \xC3 byte", "bad \xEF\xBF\xBD byte"},
      {"over\xC0\xAFlong", "over\xEF\xBF\xBD\xEF\xBF\xBDlong"},
      {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string("nul\0bell\x07", 9),
       "nul\xEF\xBF\xBD"
       "bell\xEF\xBF\xBD"},
      {"two\nlines\ttab", "two&#10;lines&#9;tab"},
      {"\xF0\x9F\x93\x88", "\xF0\x9F\x93\x88"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_EQ(XmlEscaped(c.In), c.Out);
    RecordingSurface metrics;
    SvgSurface svg({10, 10}, metrics);
    svg.Text(0, 0, {"Arial", 11, clBlack}, c.In, 0);
    // The result is dropped because Parse itself fails the test on malformed XML.
    Parse(svg.Document());
  }
}

}  // namespace
}  // namespace chart
