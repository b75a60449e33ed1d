// Rysuj when memory runs out: the second chart's series may grow their arrays to 4 MiB each (the
// storage's test limit, set on the DLL's own series), and loads go on until they cannot grow.
// The load that cannot be stored raises a clear forms::Exception before anything changes; with
// the limit lifted the window takes runs, paints and switches tabs as before.
#include <string>
#include <vector>

#include "forms/core/Exception.h"
#include "tests/wine/loading/Loading.h"

using MemoryTest = LoadingTest;

namespace {

void LimitStorage(TChild* window, std::size_t bytes) {
  for (int q = 0; q < 3; ++q) window->Chart2->Series(q)->Data().SetStorageLimit(bytes);
}

}  // namespace

TEST_F(MemoryTest, ARunThatCannotBeStoredRaisesBeforeAnythingChanges) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  SimRun run = LinearRun(10000, 0, 0.001);
  Load(run, 2, 2);
  ASSERT_EQ(window->Series4->Count(), 10000);

  std::string message;
  int loaded = 1, countBefore = 0, kindAfterFailure = 0;
  std::wstring captionAfterFailure;
  {
    LimitStorage(window, std::size_t{4} << 20);
    // Loads of the same run fill the room the series have; the first that needs more fails.
    for (; loaded < 400; ++loaded) {
      countBefore = window->Series4->Count();
      try {
        lib.Rysuj(0, run.Time.data(), run.Link.data(), run.State.data(), 2, 2, run.Samples());
      } catch (const forms::EOutOfMemory& error) {
        message = error.Message();
        break;
      }
    }
    // A rotational run fails the same way, and its texts are not applied.
    try {
      lib.Rysuj(0, run.Time.data(), run.Link.data(), run.State.data(), 2, 1, run.Samples());
      message += " / a second load went through";
    } catch (const forms::EOutOfMemory&) {
    }
    kindAfterFailure = window->ResultKind();
    captionAfterFailure = TabCaption(window, 1);
    LimitStorage(window, static_cast<std::size_t>(-1));
  }
  ASSERT_LT(loaded, 400) << "no load ran out of memory";
  EXPECT_EQ(message,
            "Rysuj: not enough memory to store the run of 10000 samples; nothing of it was loaded");
  EXPECT_EQ(kindAfterFailure, 2);
  EXPECT_EQ(captionAfterFailure, L"Hamowanie opuszczanie");
  for (int q = 0; q < 3; ++q) EXPECT_EQ(window->Chart2->Series(q)->Count(), countBefore);

  // Memory back: the window goes on as before.
  Load(run, 2, 2);
  EXPECT_EQ(window->Series4->Count(), countBefore + 10000);
  EXPECT_EQ(window->Series6->Data().Y(static_cast<size_t>(countBefore + 9999)), run.Link[9999]);
  ShowTab(window, 1);
  EXPECT_EQ(SelectedTab(window), 1);
  EXPECT_TRUE(RedrawWindow(window->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN));
  Close(window);
}
