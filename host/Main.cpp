// lodrav-demo.exe: an MDI host for lodravdll.dll. Interactive by default; with --out it runs the
// demo by itself and exits (see DemoMode.h).
#include <windows.h>
// needs windows.h first
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/win32/Application.h"
#include "forms/win32/Text.h"
#include "host/ChartLibrary.h"
#include "host/CommandLine.h"
#include "host/DemoFrame.h"
#include "host/DemoMode.h"
#include "host/RunSource.h"

namespace {

// Exit codes of the process. kFailed covers runs that cannot be produced, a chart library that
// cannot be created and a demo that throws; kBadCommandLine is kept for a UsageError from parsing.
constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

// The loop starts at 1 to skip the program's own name. The words share one block, so a single
// LocalFree releases them; if the split fails, the pointer is null, the loop does not run and
// LocalFree accepts the null.
std::vector<std::string> Arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; words && i < count; ++i) arguments.push_back(forms::Narrow(words[i]));
  LocalFree(words);
  return arguments;
}

// A GUI program has standard streams only when its caller gave it some (a console, a pipe, a
// file); without, it borrows the console of the process that started it, if there is one.
HANDLE StandardStream(DWORD which) {
  HANDLE stream = GetStdHandle(which);
  if ((!stream || stream == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS))
    stream = GetStdHandle(which);
  return stream && stream != INVALID_HANDLE_VALUE ? stream : nullptr;
}

// Returns false when there is no stream or the write fails, which is what makes the callers fall
// back to a message box.
bool Write(DWORD which, const std::string& text) {
  HANDLE stream = StandardStream(which);
  DWORD written = 0;
  return stream &&
         WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Errors reach the user as a message box, or in demo mode as a line on the error stream.
class Reporter {
 public:
  explicit Reporter(bool toStream) : toStream_(toStream) {}
  void operator()(const std::string& message) const {
    // A failed write falls through to the message box, so the message still gets out when demo
    // mode has no usable stream.
    if (toStream_ && Write(STD_ERROR_HANDLE, "lodrav-demo: " + message + "\n")) return;
    MessageBoxW(GetActiveWindow(), forms::Widen(message).c_str(),
                forms::Widen(forms::Application->Title).c_str(), MB_OK | MB_ICONERROR);
  }

 private:
  bool toStream_;
};

int Demo(const host::Options& options, const Reporter& report) {
  std::vector<sim::Run> runs;
  // Declared outside the try block so that it outlives the frame's use of it and the closing of
  // the chart windows below.
  std::unique_ptr<host::ChartLibrary> library;
  try {
    runs = host::RunsOf(options);
    library = std::make_unique<host::ChartLibrary>();
  } catch (const std::exception& error) {
    report(error.what());
    return kFailed;
  }
  // The lambda refers to the caller's reporter, so it is taken out again before this function
  // returns. RunDemo puts its own handler in front of it and restores this one on leaving.
  forms::Application->OnException = [&](const std::exception& error) { report(error.what()); };
  int status = 0;
  try {
    auto* frame = forms::Application->CreateForm<host::TDemoFrame>(*library);
    frame->Show();
    host::RunDemo(*frame, runs, options);
  } catch (const std::exception& error) {
    report(error.what());
    status = kFailed;
  }
  // Reached after success and after an error alike. The frame is looked up again because the
  // pointer above is local to the try block and its creation may have thrown.
  if (forms::TForm* frame = forms::Application->MainForm()) {
    frame->Close();
    while (forms::Application->HandleMessage()) {
    }
  }
  host::CloseChartWindows(*forms::Application);
  forms::Application->OnException = nullptr;
  return status;
}

int Interactive(const host::Options& options, const Reporter& report) {
  std::unique_ptr<host::ChartLibrary> library;
  try {
    library = std::make_unique<host::ChartLibrary>();
  } catch (const std::exception& error) {
    report(error.what());
    return kFailed;
  }
  auto* frame = forms::Application->CreateForm<host::TDemoFrame>(*library);
  frame->Show();
  if (options.LoadsAtStart()) {
    try {
      frame->ShowRuns(host::RunsOf(options));
    } catch (const std::exception& error) {
      // Unlike in Demo, a failed load does not end the program: the error is shown and the frame
      // stays open for other work.
      forms::Application->HandleException(error);
    }
  }
  forms::Application->Run();
  host::CloseChartWindows(*forms::Application);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  forms::Application->Title = "lodrav-demo";
  std::vector<std::string> arguments = Arguments();
  host::Options options;
  try {
    options = host::ParseCommandLine(arguments);
  } catch (const host::UsageError& error) {
    bool demo = false;
    // The parser threw before options was filled, so demo mode has to be recognised from the raw
    // words; the match is on the start of a word, so "--out=x" counts too.
    for (const std::string& argument : arguments) demo = demo || argument.rfind("--out", 0) == 0;
    Reporter(demo || StandardStream(STD_ERROR_HANDLE) !=
                         nullptr)(std::string(error.what()) + "\n\n" + host::UsageText());
    return kBadCommandLine;
  }
  if (options.Help) {
    if (!Write(STD_OUTPUT_HANDLE, host::UsageText()))
      MessageBoxW(nullptr, forms::Widen(host::UsageText()).c_str(), L"lodrav-demo", MB_OK);
    return 0;
  }
  if (options.DemoMode()) return Demo(options, Reporter(true));
  return Interactive(options, Reporter(false));
}
