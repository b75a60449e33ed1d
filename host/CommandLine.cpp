/*
 * Turns the argument list into one Options value, or throws UsageError at the first thing it
 * cannot accept. Each turn of the loop splits off a value joined by "=", matches the name, and
 * takes the next argument where a value is still needed. Rules that tie options together are
 * checked after the loop, so the arguments may come in any order. The usage text is a separate
 * literal, to be kept in step with the parser by hand.
 */
#include "host/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace host {

namespace {

// The whole text must be a number: "2.5" passes, "3s" fails because strtod stops at the "s", and
// "inf", "nan", "-1" and the overflowing "1e999" fail the tests after it. `value` may be
// overwritten even when the result is false.
bool ParseNonNegative(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value) && value >= 0;
}

}  // namespace

Options ParseCommandLine(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::string value;
    bool hasValue = false;
    // Only names that start with "--" are split, and at the first "=", so "--out=a=b" gives the
    // folder "a=b".
    if (size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
      hasValue = true;
    }
    // Moves `i` past the argument it takes, whatever that looks like: "--out --hover" names a
    // folder "--hover". Call it once per option, since a second call could take another argument.
    auto takeValue = [&]() -> std::string {
      if (hasValue) return value;
      if (i + 1 >= arguments.size()) throw UsageError(name + " needs a value");
      return arguments[++i];
    };

    if (name == "--help" || name == "-h" || name == "/?") {
      options.Help = true;
    } else if (name == "--kind") {
      std::string kind = takeValue();
      if (kind != "1" && kind != "2")
        throw UsageError("--kind must be 1 (rotational drive) or 2 (hoist), not '" + kind + "'");
      // The text is known to be "1" or "2" here, so subtracting '0' gives the number.
      options.Kind = kind[0] - '0';
    } else if (name == "--params") {
      options.ParameterFile = takeValue();
      if (options.ParameterFile.empty()) throw UsageError("--params needs a file name");
    } else if (name == "--csv") {
      options.CsvFile = takeValue();
      if (options.CsvFile.empty()) throw UsageError("--csv needs a file name");
    } else if (name == "--out") {
      options.OutputFolder = takeValue();
      if (options.OutputFolder.empty()) throw UsageError("--out needs a folder name");
    } else if (name == "--hold") {
      std::string seconds = takeValue();
      if (!ParseNonNegative(seconds, options.HoldSeconds))
        throw UsageError("--hold must be a number of seconds, 0 or more, not '" + seconds + "'");
    } else if (name == "--pick") {
      // Repeats add up in the order given, whereas a repeated --export replaces the earlier list.
      options.Picks.push_back(takeValue());
      if (options.Picks.back().empty()) throw UsageError("--pick needs a menu command's caption");
    } else if (name == "--export") {
      const std::string list = takeValue();
      options.Exports.clear();
      // The commas put round both texts make only whole items match. Walking the fixed list sets
      // the order, so "csv,svg" gives svg, then csv.
      for (const char* format : {"svg", "emf", "csv"}) {
        const std::string f = format;
        if (("," + list + ",").find("," + f + ",") != std::string::npos)
          options.Exports.push_back(f);
      }
      std::size_t named = 0;
      // `at` may equal the size, so that an empty last item is seen: "svg," yields "svg" and then
      // "", which is refused, as is an empty list.
      for (std::size_t at = 0; at <= list.size(); ++named) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        const std::string item = list.substr(at, comma - at);
        if (item != "svg" && item != "emf" && item != "csv")
          throw UsageError("--export takes svg, emf and csv separated by commas, not '" + list +
                           "'");
        at = comma + 1;
      }
      // "svg,svg" counts two items but added one format, so the difference reveals the repeat.
      if (named != options.Exports.size())
        throw UsageError("--export names a format twice: '" + list + "'");
    } else if (name == "--hover" && !hasValue) {
      options.Hover = true;
    } else {
      // Shows the argument as typed, with any "=value"; "--hover=1" ends here too, as --hover
      // takes no value.
      throw UsageError("unknown argument '" + arguments[i] + "'");
    }
  }
  if ((options.Hover || !options.Picks.empty()) && !options.DemoMode())
    throw UsageError("--hover and --pick are steps of demo mode; they need --out");
  if (!options.Exports.empty() && !options.DemoMode())
    throw UsageError("--export is a step of demo mode; it needs --out");
  // A Kind other than 0 means that --kind was given, since the parser stores only 1 or 2.
  if (!options.CsvFile.empty() && (options.Kind != 0 || !options.ParameterFile.empty()))
    throw UsageError("--csv cannot be combined with --kind or --params: the file names the kind");
  return options;
}

// Points to a string literal, which lives as long as the program and must not be freed.
const char* UsageText() {
  return "usage: lodrav-demo.exe [--kind 1|2] [--params FILE] [--csv FILE] [--out DIR]"
         " [--hold SECONDS]\n"
         "                       [--pick CAPTION]... [--hover] [--export svg,emf,csv] [--help]\n"
         "\n"
         "Shows the runs of a two-mass drive simulation in lodravdll.dll's chart windows.\n"
         "\n"
         "  --kind 1|2      simulate a rotational drive (1) or a hoist (2) with default values\n"
         "  --params FILE   simulate with the parameters of FILE (its 'kind' line picks the\n"
         "                  drive; --kind, if given too, must agree)\n"
         "  --csv FILE      show the results of FILE (scenario,kind,time,v1,v2,link, or\n"
         "                  scenario;kind;time;v1;v2;link with decimal commas)\n"
         "  --out DIR       demo mode: open a chart window, load the runs, tick the three\n"
         "                  quantities on each tab, write one BMP per chart into DIR, write\n"
         "                  DIR\\ready, then close after --hold seconds or once DIR\\done exists\n"
         "  --hold SECONDS  how long demo mode stays up after DIR\\ready (default 3)\n"
         "  --pick CAPTION  demo mode, after the exports: run the menu command of that caption\n"
         "                  (of the menu bar, else of the shown chart's context menu), as a\n"
         "                  user picks it; repeatable\n"
         "  --hover         demo mode, last: rest the mouse pointer on the middle of the chart\n"
         "  --export LIST   demo mode: also write each chart as NAME.svg, NAME.emf and its data\n"
         "                  as NAME.csv beside NAME.bmp (any of svg,emf,csv), through the\n"
         "                  chart's context menu and its save dialogs, as a user saves them\n"
         "  --help          this text\n"
         "\n"
         "Without --out the program runs interactively; with --kind, --params or --csv it opens\n"
         "a chart window with those runs at start. In demo mode errors go to the standard error\n"
         "stream and the exit status is 1 (2 for a bad command line).\n";
}

}  // namespace host
