/*
 * Turns a run's samples into the Polish lines of the analysis report, and builds the window title
 * and the clipboard text. AnalysisReportLines summarizes each series and, for the link alone, adds
 * the figures of AnalyzeLink; Writer formats the numbers and AddLine sets the label and indent.
 * AnalysisReportText then joins the finished lines. Nothing is kept between calls, so the same
 * samples and settings give the same report.
 */
#include "lodrav/analysis/AnalysisReport.h"

#include <optional>

namespace lodrav::analysis {
namespace {

const char kNoFigure[] = "\u2014";
const char kEstimate[] = " (oszacowanie)";

class Writer {
 public:
  explicit Writer(const forms::FormatSettings& settings) : settings_(settings) {}

  std::string Value(double value) const {
    return forms::FloatToStrF(value, forms::FloatFormat::Number, 15, 2, settings_);
  }
  std::string Time(double time) const {
    return forms::FloatToStrF(time, forms::FloatFormat::Number, 15, 3, settings_) + " s";
  }
  std::string Figure(const std::optional<double>& value, const char* unit = "") const {
    // A missing figure returns before the unit is added, so the dash stands alone.
    if (!value) return kNoFigure;
    return forms::FloatToStrF(*value, forms::FloatFormat::General, 4, 0, settings_) + unit;
  }

 private:
  // Held by reference, so the settings must outlive the Writer; here it lives only within one
  // call.
  const forms::FormatSettings& settings_;
};

void AddLine(std::vector<std::string>& lines, const char* label, const std::string& text) {
  lines.push_back(std::string("  ") + label + ": " + text);
}

}  // namespace

std::vector<std::string> AnalysisReportLines(const std::string& chartTitle,
                                             const std::vector<ReportSeries>& series,
                                             const forms::FormatSettings& settings) {
  const Writer w(settings);
  std::vector<std::string> lines;
  lines.push_back(chartTitle.empty() ? "Analiza przebiegu" : "Analiza przebiegu: " + chartTitle);
  for (const ReportSeries& s : series) {
    const std::optional<SeriesSummary> summary = Summarize(s.Data);
    if (!summary) continue;
    lines.push_back(s.Title);
    AddLine(lines, "Wartość największa",
            w.Value(summary->Greatest) + " (t = " + w.Time(summary->GreatestTime) + ")");
    AddLine(lines, "Wartość najmniejsza",
            w.Value(summary->Least) + " (t = " + w.Time(summary->LeastTime) + ")");
    AddLine(lines, "Wartość końcowa", w.Value(summary->Final));
    if (!s.IsLink) continue;
    // Dereferenced unchecked because AnalyzeLink returns nothing only when Summarize does, and
    // that has just succeeded on the same samples.
    const LinkAnalysis link = *AnalyzeLink(s.Data);
    // Marks the two figures that rest on the static value: 25112.40 / 19620.02 gives a factor of
    // 1.28, which is only as good as its divisor.
    const std::string estimate = link.Settled ? "" : kEstimate;
    AddLine(lines, "Wartość statyczna", w.Value(link.Static) + estimate);
    AddLine(lines, "Współczynnik dynamiczny", w.Figure(link.DynamicFactor) + estimate);
    AddLine(lines, "Okres drgań", w.Figure(link.Oscillation.Period, " s"));
    AddLine(lines, "Częstotliwość drgań", w.Figure(link.Oscillation.Frequency, " Hz"));
    AddLine(lines, "Dekrement logarytmiczny", w.Figure(link.Oscillation.LogDecrement));
    // The dash appears here exactly when Settled is false, so it goes together with the closing
    // explanation below.
    AddLine(lines, "Czas ustalania (±5 %)",
            link.SettlingTime ? w.Time(*link.SettlingTime) : kNoFigure);
    if (!link.Settled) {
      lines.push_back(
          std::string("  Przebieg nie ustalił się w paśmie ±5 % do końca: wartość statyczna "
                      "i współczynnik dynamiczny są oszacowaniem (wartość statyczna to ") +
          (link.StaticFromWholePeriods ? "średnia z pełnych okresów drgań na końcu)."
                                       : "wartość końcowa)."));
    }
  }
  // Only the heading is there when no series had a finite point.
  if (lines.size() == 1) lines.push_back("  Brak punktów do analizy.");
  return lines;
}

std::string AnalysisWindowCaption(const std::string& chartTitle, const std::string& windowCaption,
                                  int windowNumber) {
  const std::string window = " (" + windowCaption + " " + std::to_string(windowNumber) + ")";
  return (chartTitle.empty() ? "Analiza przebiegu" : "Analiza przebiegu: " + chartTitle) + window;
}

std::string AnalysisReportText(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace lodrav::analysis
