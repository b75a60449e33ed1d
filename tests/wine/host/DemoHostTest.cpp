// Runs lodrav-demo.exe (beside this program) in its own process and checks what it leaves.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "forms/core/BmpFile.h"

namespace {

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// The length -1 makes the API count the terminating null, so n is one more than the text needs and
// the last resize drops it: "abc" gives n = 4 and a result of 3 bytes. A failed conversion gives n
// = 0 and an empty string.
std::string Narrow(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
  return out;
}

std::wstring Widen(const std::string& text) {
  int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
  out.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
  return out;
}

// True for a folder as well as for a file, since only the presence of attributes is tested.
bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A folder that does not exist gives the same empty list as an empty one. The failure tests count
// on this, as the host may stop before it makes its output folder.
std::vector<std::string> FilesIn(const std::wstring& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(Narrow(entry.cFileName));
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  // Enumeration order depends on the file system; sorting lets callers compare the list with a
  // sorted list of expected names.
  std::sort(names.begin(), names.end());
  return names;
}

// Works depth first, because RemoveDirectoryW removes only an empty folder. A folder that is not
// there is no error here: the search finds nothing and the last call simply fails.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = entry.cFileName;
      // Without this skip the recursion would enter the folder itself and its parent. In a
      // do-while loop, continue still evaluates the condition, so the search moves on to the next
      // entry.
      if (name == L"." || name == L"..") continue;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(folder + L"\\" + name);
      else
        DeleteFileW((folder + L"\\" + name).c_str());
    } while (FindNextFileW(find, &entry));
    // The search handle is closed before the folder is removed, since an open one can keep the
    // folder in use.
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

// A file that cannot be opened yields an empty vector, not an error, so the protocol test can poll
// for "ready" before it exists. Binary mode keeps "\r\n" as two bytes for the exact comparisons.
std::vector<std::uint8_t> ReadBytes(const std::wstring& path) {
  std::ifstream in(Narrow(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode writes the line ends just as the caller spelled them. The stream closes on return,
// so a host started afterwards finds the whole file. The folder must already exist.
void WriteText(const std::wstring& path, const std::string& text) {
  std::ofstream out(Narrow(path), std::ios::binary);
  out << text;
}

// A scratch folder per test, removed afterwards.
class ScratchFolder {
 public:
  // The process id keeps test programs running at the same time apart, and the counter keeps the
  // tests within one apart. Ids are reused by the system, so a leftover folder of the same name is
  // cleared before a new one is made.
  ScratchFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    static int counter = 0;
    path_ = std::wstring(temp) + L"lodrav-host-test-" + std::to_wstring(GetCurrentProcessId()) +
            L"-" + std::to_wstring(++counter);
    RemoveTree(path_);
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  // Tests declare the scratch folder before the HostProcess. Destruction runs in reverse, so a
  // host still running is terminated before its files are deleted; keep that order.
  ~ScratchFolder() { RemoveTree(path_); }
  const std::wstring& Path() const { return path_; }
  std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

// Keeps an argument with spaces, such as a menu caption, in one piece. Nothing is escaped, so an
// argument must hold no quote and must not end in a backslash, which would turn the closing quote
// into a literal one.
std::wstring Quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

// The demo host as a child process, its standard error read through a pipe.
class HostProcess {
 public:
  // Starts the program at once; a failure shows only through Started(). Standard output and
  // standard error share one pipe, so Output() holds both in the order written.
  HostProcess(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    std::wstring commandLine = Quoted(program);
    for (const std::wstring& argument : arguments) commandLine += L" " + Quoted(argument);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE errorWrite = nullptr;
    CreatePipe(&errorRead_, &errorWrite, &inherit, 0);
    // The security attributes made both pipe ends inheritable, but the child needs only the write
    // end. The read end is withdrawn before CreateProcessW, which passes on every inheritable
    // handle.
    SetHandleInformation(errorRead_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = errorWrite;
    startup.hStdError = errorWrite;
    PROCESS_INFORMATION info{};
    // CreateProcessW may modify the command line in place, so it gets the string's own writable
    // buffer. Handle inheritance must be TRUE for the standard handles in startup to reach the
    // child.
    started_ = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                              nullptr, nullptr, &startup, &info);
    // The child has its own copy by now. With this one closed, the pipe breaks when the last
    // writer exits, and it is closed even if the start failed.
    CloseHandle(errorWrite);
    if (started_) {
      process_ = info.hProcess;
      CloseHandle(info.hThread);
    }
  }
  ~HostProcess() {
    // A test that ends early on a failed assertion leaves no host behind.
    if (process_ && Running()) TerminateProcess(process_, 99);
    if (process_) CloseHandle(process_);
    CloseHandle(errorRead_);
  }

  bool Started() const { return started_; }
  // A wait of zero only asks for the state: WAIT_TIMEOUT means that the process has not ended.
  // False as well when it was never started.
  bool Running() { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

  // Waits for the exit (reading the output meanwhile, so a full pipe cannot stall the host);
  // -1 when it is still running after `ms`.
  int Wait(DWORD ms) {
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps to 0, whereas comparing with a
    // precomputed end time would not.
    while (Running() && GetTickCount() - start < ms) {
      Drain();
      // Back at once when the host exits; else a look at its output every 20 ms.
      WaitForSingleObject(process_, 20);
    }
    // Collects what the host wrote between the last look and its exit; the pipe keeps unread bytes
    // after the writer is gone.
    Drain();
    DWORD status = 0;
    // Also -1 for a process that never started, as its null handle has no exit code. The tests
    // expect only 0, 1 and 2, so -1 cannot pass for a real result.
    if (Running() || !GetExitCodeProcess(process_, &status)) return -1;
    return static_cast<int>(status);
  }
  const std::string& Output() const { return output_; }

 private:
  void Drain() {
    DWORD available = 0;
    // ReadFile on an empty pipe would block while the host keeps its end open, so it is called
    // only when bytes are waiting. The loop also ends once the pipe is both broken and empty,
    // because the peek then fails.
    while (PeekNamedPipe(errorRead_, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      char buffer[4096];
      DWORD got = 0;
      if (!ReadFile(errorRead_, buffer, sizeof buffer, &got, nullptr) || got == 0) return;
      output_.append(buffer, got);
    }
  }

  bool started_ = false;
  HANDLE process_ = nullptr;
  HANDLE errorRead_ = nullptr;
  // Grows only inside Wait(), so tests call that before they look for a message here.
  std::string output_;
};

// An upper bound of three minutes, not a delay: the waits end as soon as the host exits or is
// ready.
const DWORD kExitLimitMs = 180000;

std::wstring DemoProgram() { return ProgramFolder() + L"lodrav-demo.exe"; }

// Colours of the first two series as laid out (red, green); the legend lists only active series.
bool HasPixel(const forms::BmpImage& image, std::uint32_t rgb) {
  // One exactly equal pixel is enough; a blended shade of the colour does not count.
  return std::find(image.Pixels.begin(), image.Pixels.end(), rgb) != image.Pixels.end();
}

// COLORREF stores red in the lowest byte, while the image's pixels have it in the highest of
// three. The bytes are therefore swapped: 0x00C8D0D4 becomes 0xD4D0C8.
std::uint32_t ButtonFace() {
  const COLORREF c = GetSysColor(COLOR_BTNFACE);
  return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

// Two runs of a hoist, start-up and braking while lifting, in the result file format.
std::string SmallResultCsv() {
  std::string csv = "# written by the test\r\nscenario,kind,time,v1,v2,link\r\n";
  for (int scenario : {1, 3})
    for (int i = 0; i < 200; ++i) {
      // Time runs from 0 to 1.99 and the last column swings 500 either side of 19620. For scenario
      // 1 and i = 1 the row is "1,2,0.010000,0.010000,0.999950,19634.997750".
      const double t = i * 0.01;
      csv += std::to_string(scenario) + ",2," + std::to_string(t) + "," +
             std::to_string(std::sin(t)) + "," + std::to_string(std::cos(t)) + "," +
             std::to_string(19620 + 500 * std::sin(3 * t)) + "\r\n";
    }
  return csv;
}

struct DemoCase {
  const char* Name;
  std::vector<std::wstring> Arguments;  // before --out; "CSV" is replaced by a written file
  // Every file expected besides "ready", exports and saved pictures included, in the order "ready"
  // must list them.
  std::vector<std::string> Charts;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; failures then show the case's name instead of its raw bytes.
void PrintTo(const DemoCase& c, std::ostream* os) { *os << c.Name; }

class DemoMode : public testing::TestWithParam<DemoCase> {};

TEST_P(DemoMode, WritesTheBitmapOfEveryLoadedChartThenReady) {
  ScratchFolder scratch;
  // Only named here, not created: making the output folder is left to the host.
  const std::wstring out = scratch / L"out";
  std::vector<std::wstring> arguments;
  for (const std::wstring& argument : GetParam().Arguments) {
    // The scratch path is not known when the cases are registered, so they carry a placeholder
    // that is swapped for the real path here.
    if (argument == L"CSV") {
      WriteText(scratch / L"runs.csv", SmallResultCsv());
      arguments.push_back(scratch / L"runs.csv");
    } else {
      arguments.push_back(argument);
    }
  }
  for (const wchar_t* argument : {L"--out", out.c_str(), L"--hold", L"0"})
    arguments.push_back(argument);

  HostProcess host(DemoProgram(), arguments);
  ASSERT_TRUE(host.Started());
  ASSERT_EQ(host.Wait(kExitLimitMs), 0) << host.Output();

  std::vector<std::string> expectedFiles = GetParam().Charts;
  expectedFiles.push_back("ready");
  std::sort(expectedFiles.begin(), expectedFiles.end());
  // Exact equality, so an extra file fails as a missing one does. For RotationalDrive the sorted
  // list is hamowanie.bmp, ready, rozruch.bmp.
  EXPECT_EQ(FilesIn(out), expectedFiles);

  // Built from the unsorted list, because the order of the lines in "ready" is checked too.
  std::string listing;
  for (const std::string& chart : GetParam().Charts) listing += chart + "\n";
  std::vector<std::uint8_t> ready = ReadBytes(out + L"\\ready");
  EXPECT_EQ(std::string(ready.begin(), ready.end()), listing);

  for (const std::string& chart : GetParam().Charts) {
    SCOPED_TRACE(chart);
    const std::string ending = chart.substr(chart.rfind('.'));
    if (ending != ".bmp") {
      // The --export files and a pick's PNG: what each kind starts with.
      const std::vector<std::uint8_t> bytes = ReadBytes(out + L"\\" + Widen(chart));
      const std::string text(bytes.begin(), bytes.end());
      // For .emf only the length of this string matters: 40 filler characters and 4 of signature
      // make 44, so the size check below guarantees that substr(40, 4) is within the file.
      const std::string start = ending == ".svg"   ? "<?xml version=\"1.0\""
                                : ending == ".png" ? "\x89PNG"
                                : ending == ".csv"
                                    ? "t [s],omega1 [rad/s],omega2 [rad/s],M [N/m]\r\n"
                                    : std::string(40, '?') + " EMF";
      ASSERT_GE(text.size(), start.size());
      if (ending == ".emf")
        EXPECT_EQ(text.substr(40, 4), " EMF");  // the metafile header's signature
      else
        EXPECT_EQ(text.substr(0, start.size()), start);
      continue;
    }
    forms::BmpImage image;
    ASSERT_NO_THROW(image = forms::DecodeBmp(ReadBytes(out + L"\\" + Widen(chart))));
    EXPECT_GT(image.Width, 100);
    EXPECT_GT(image.Height, 100);
    EXPECT_TRUE(HasPixel(image, 0xFF0000)) << "first-mass velocity not drawn";
    EXPECT_TRUE(HasPixel(image, 0x008000)) << "second-mass velocity not drawn";
    // What the menu's export writes: the panel on white, none of the screen's grey.
    EXPECT_FALSE(HasPixel(image, ButtonFace())) << "written with the screen's grey panel";
    // Checks the row with index 4, leaving out 4 pixels at each end. At a width of 600 that is x
    // from 4 to 595, indexes 2404 to 2995. The assertion stops at the first wrong pixel instead of
    // reporting hundreds.
    for (int x = 4; x < image.Width - 4; ++x)
      ASSERT_EQ(image.Pixels[4 * image.Width + x], 0xFFFFFFu) << "panel at x " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DemoMode,
    testing::Values(
        DemoCase{"Hoist",
                 {L"--kind", L"2"},
                 {"rozruch.bmp", "hamowanie-opuszczanie.bmp", "hamowanie-podnoszenie.bmp"}},
        DemoCase{"RotationalDrive", {L"--kind=1"}, {"rozruch.bmp", "hamowanie.bmp"}},
        DemoCase{"ResultFile", {L"--csv", L"CSV"}, {"rozruch.bmp", "hamowanie-podnoszenie.bmp"}},
        DemoCase{
            "StepsBeforeTheScreenshot",
            {L"--kind", L"1", L"--pick", L"Kaskada", L"--pick", L"Siła na osi prawej", L"--hover"},
            {"rozruch.bmp", "hamowanie.bmp"}},
        // A pick whose command opens a save dialog, its caption typed with "..." for "…".
        DemoCase{"APickThatSavesAPicture",
                 {L"--kind", L"1", L"--pick", L"Zapisz jako PNG..."},
                 {"rozruch.bmp", "hamowanie.bmp", "pick1.png"}},
        DemoCase{"VectorsAndDataBesideTheBitmaps",
                 {L"--kind", L"1", L"--export", L"csv,emf,svg"},
                 {"rozruch.bmp", "rozruch.svg", "rozruch.emf", "rozruch.csv", "hamowanie.bmp",
                  "hamowanie.svg", "hamowanie.emf", "hamowanie.csv"}}),
    [](const testing::TestParamInfo<DemoCase>& info) { return info.param.Name; });

// The protocol a screenshot script relies on: the host is still up once "ready" exists, and
// closes as soon as "done" appears, long before its hold time.
TEST(DemoModeProtocol, StaysUpAfterReadyUntilDoneAppears) {
  ScratchFolder scratch;
  const std::wstring out = scratch / L"out";
  // Made by the test this time, since the stale files must be in place before the host starts.
  CreateDirectoryW(out.c_str(), nullptr);
  WriteText(out + L"\\ready", "left from an earlier run\n");
  WriteText(out + L"\\done", "");

  HostProcess host(DemoProgram(), {L"--out", out, L"--hold", L"600"});
  ASSERT_TRUE(host.Started());
  // The stale files go first, then a fresh "ready" comes.
  const DWORD start = GetTickCount();
  bool ready = false;
  while (!ready && host.Running() && GetTickCount() - start < kExitLimitMs) {
    std::vector<std::uint8_t> listing = ReadBytes(out + L"\\ready");
    // The call to rfind at position 0 tests for a prefix. The stale text, a missing file and a
    // half-written first line all fail it and lead to another look.
    ready = std::string(listing.begin(), listing.end()).rfind("rozruch.bmp\n", 0) == 0;
    if (!ready) Sleep(50);
  }
  ASSERT_TRUE(ready) << host.Output();
  EXPECT_TRUE(host.Running()) << "the host left before the screenshot could be taken";
  for (const wchar_t* chart :
       {L"rozruch.bmp", L"hamowanie-opuszczanie.bmp", L"hamowanie-podnoszenie.bmp"})
    EXPECT_TRUE(Exists(out + L"\\" + chart)) << Narrow(chart);

  // The file is empty because its appearance alone is the signal.
  WriteText(out + L"\\done", "");
  EXPECT_EQ(host.Wait(kExitLimitMs), 0) << host.Output();
}

struct FailureCase {
  const char* Name;
  // Must not be null in a case whose arguments contain "FILE", since the name is then turned into
  // a string.
  const char* FileName;  // written into the scratch folder when not null
  const char* FileText;
  std::vector<std::wstring> Arguments;  // "FILE" is replaced by the written file
  // The cases expect 2 when the command line itself is refused, and 1 when a file, a menu pick or
  // a conflict between file and arguments stops the run.
  int Status;
  const char* Message;  // part of what the host writes to its standard error
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Name; }

class DemoModeFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(DemoModeFailure, SaysWhyExitsNonZeroAndWritesNothing) {
  const FailureCase& c = GetParam();
  ScratchFolder scratch;
  const std::wstring out = scratch / L"out";
  std::vector<std::wstring> arguments;
  for (const std::wstring& argument : c.Arguments) {
    if (argument == L"FILE") {
      WriteText(scratch / Widen(c.FileName), c.FileText);
      arguments.push_back(scratch / Widen(c.FileName));
    } else {
      arguments.push_back(argument);
    }
  }
  for (const wchar_t* argument : {L"--out", out.c_str(), L"--hold", L"0"})
    arguments.push_back(argument);

  HostProcess host(DemoProgram(), arguments);
  ASSERT_TRUE(host.Started());
  EXPECT_EQ(host.Wait(kExitLimitMs), c.Status) << host.Output();
  EXPECT_NE(host.Output().find(c.Message), std::string::npos) << host.Output();
  EXPECT_TRUE(FilesIn(out).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Input, DemoModeFailure,
    testing::Values(
        FailureCase{"MalformedCsv",
                    "bad.csv",
                    "scenario,kind,time,v1,v2,link\n1,2,0,0,0,19620\n1,2,0.1,0,0\n",
                    {L"--csv", L"FILE"},
                    1,
                    "line 3"},
        FailureCase{
            "CsvOfAnotherFormat", "other.csv", "time,v1\n0,1\n", {L"--csv", L"FILE"}, 1, "line 1"},
        FailureCase{
            "MissingCsv", nullptr, nullptr, {L"--csv", L"Z:\\no\\such\\file.csv"}, 1, "file.csv"},
        FailureCase{"BadParameterFile",
                    "drive.txt",
                    "mass2 = 1200\nstiffness = -5\n",
                    {L"--params", L"FILE"},
                    1,
                    "line 2"},
        FailureCase{"ParametersOfAnotherKind",
                    "drive.txt",
                    "kind = 1\n",
                    {L"--params", L"FILE", L"--kind", L"2"},
                    1,
                    "--kind 2"},
        FailureCase{"UnknownArgument", nullptr, nullptr, {L"--bogus"}, 2, "'--bogus'"},
        FailureCase{"UnknownMenuCommand",
                    nullptr,
                    nullptr,
                    {L"--pick", L"Oś w kosmos"},
                    1,
                    "The menu has no command 'Oś w kosmos'"},
        FailureCase{"PickThatOpensAFileToRead",
                    nullptr,
                    nullptr,
                    {L"--pick", L"Wczytaj wyniki z pliku CSV\u2026"},
                    1,
                    "give the results with --csv FILE"},
        FailureCase{"Utf16Csv", "unicode.csv", "\xFF\xFEs", {L"--csv", L"FILE"}, 1, "UTF-16"},
        FailureCase{"BadKind", nullptr, nullptr, {L"--kind", L"3"}, 2, "--kind must be 1"},
        FailureCase{"BadExportList",
                    nullptr,
                    nullptr,
                    {L"--export", L"svg,png"},
                    2,
                    "--export takes svg, emf and csv"},
        FailureCase{"ExportTwice", nullptr, nullptr, {L"--export", L"csv,csv"}, 2, "twice"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.Name; });

// A host whose chart library is not beside it: a copy of the program and its runtime alone.
TEST(DemoModeFailure, WithoutTheChartLibrarySaysSoAndWritesNothing) {
  ScratchFolder scratch;
  const std::wstring out = scratch / L"out";
  for (const wchar_t* file :
       {L"lodrav-demo.exe", L"libstdc++-6.dll", L"libgcc_s_seh-1.dll", L"libgcc_s_dw2-1.dll"}) {
    // The two libgcc names belong to 64-bit and 32-bit builds, so the one that is absent is
    // skipped. The runtime has to come along, or the copy could fail to load before it can report
    // the library left out on purpose.
    if (Exists(ProgramFolder() + file)) {
      ASSERT_TRUE(CopyFileW((ProgramFolder() + file).c_str(), (scratch / file).c_str(), FALSE));
    }
  }
  HostProcess host(scratch / L"lodrav-demo.exe", {L"--out", out, L"--hold", L"0"});
  ASSERT_TRUE(host.Started());
  EXPECT_EQ(host.Wait(kExitLimitMs), 1) << host.Output();
  EXPECT_NE(host.Output().find("lodravdll.dll could not be loaded"), std::string::npos)
      << host.Output();
  EXPECT_TRUE(FilesIn(out).empty());
}

TEST(DemoHelp, PrintsTheUsageAndExitsZero) {
  HostProcess host(DemoProgram(), {L"--help"});
  ASSERT_TRUE(host.Started());
  EXPECT_EQ(host.Wait(kExitLimitMs), 0);
  // Found whichever standard stream the host prints to, as both feed the same pipe.
  EXPECT_NE(host.Output().find("usage: lodrav-demo.exe"), std::string::npos) << host.Output();
}

}  // namespace
