// Calls a host must not make: a null application object as the first call, and calls from
// another thread than the one that runs the chart windows. Each is refused with a clear error
// before anything changes, and the library carries on for proper calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/core/Exception.h"
#include "tests/wine/support/Host.h"

namespace {

int CountLibraryWindows(forms::TApplication* app) {
  int n = 0;
  for (int i = 0; i < app->ComponentCount(); ++i)
    if (dynamic_cast<TChild*>(app->Components(i))) ++n;
  return n;
}

struct Job {
  std::function<void()> call;
  std::string error = "";
  bool raised = false;
};

DWORD WINAPI RunJob(void* p) {
  Job& j = *static_cast<Job*>(p);
  try {
    j.call();
  } catch (const forms::EInvalidOperation& e) {
    j.raised = true;
    j.error = e.Message();
  } catch (const std::exception& e) {
    j.raised = true;
    j.error = std::string("another error: ") + e.what();
  }
  return 0;
}

// Runs `call` on a thread of its own and returns the message of the class library's error it
// raised ("" when it raised none). The test thread keeps handling its messages meanwhile, so a
// call that wrongly reaches this thread's windows cannot hang the test.
std::string OnAnotherThread(std::function<void()> call) {
  Job job{std::move(call)};
  HANDLE thread = CreateThread(nullptr, 0, RunJob, &job, 0, nullptr);
  EXPECT_NE(thread, nullptr);
  if (!thread) return "";
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
    Pump();
  CloseHandle(thread);
  EXPECT_TRUE(job.raised) << "the call from another thread raised nothing";
  return job.error;
}

std::string Refusal(const char* function) {
  return std::string(function) +
         ": called from another thread than the one that runs the chart windows; call it on "
         "the host's user-interface thread";
}

}  // namespace

TEST(Callers, ANullApplicationObjectIsRefusedBeforeAnythingIsAdopted) {
  Frame();
  forms::TApplication* host = forms::Application;
  Library lib;
  ASSERT_TRUE(lib.Module);
  forms::TApplication* own = ApplicationEvents::Log().back().first;
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    try {
      lib.ShowMDIChildForm(nullptr);
      ADD_FAILURE() << "a null application object was accepted";
    } catch (const forms::EInvalidOperation& error) {
      EXPECT_EQ(error.Message(),
                "ShowMDIChildForm: the host's application object is missing (null pointer)");
    }
    EXPECT_EQ(*lib.Child, nullptr);
    EXPECT_EQ(CountLibraryWindows(host), 0);
  }
  // Nothing was adopted: the next call adopts the host's object, and unloading frees only the
  // library's own.
  lib.ShowMDIChildForm(host);
  TChild* window = *lib.Child;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Owner(), host);
  EXPECT_TRUE(IsWindowVisible(window->Handle()));
  EXPECT_TRUE(CloseAndWait(window->Handle()));
  lib.Unload();
  EXPECT_TRUE(ApplicationEvents::Destroyed(own));
  EXPECT_FALSE(ApplicationEvents::Destroyed(host));
  EXPECT_EQ(forms::Application, host);
}

TEST(Callers, AFirstCallFromAnotherThreadAdoptsNothing) {
  Frame();
  forms::TApplication* host = forms::Application;
  Library lib;
  ASSERT_TRUE(lib.Module);
  auto show = lib.ShowMDIChildForm;
  EXPECT_EQ(OnAnotherThread([&] { show(host); }), Refusal("ShowMDIChildForm"));
  EXPECT_EQ(*lib.Child, nullptr);
  EXPECT_EQ(CountLibraryWindows(host), 0);

  lib.ShowMDIChildForm(host);
  ASSERT_NE(*lib.Child, nullptr);
  EXPECT_EQ((*lib.Child)->Owner(), host);
  EXPECT_TRUE(CloseAndWait((*lib.Child)->Handle()));
}

TEST(Callers, CallsFromAnotherThreadAreRefusedAndChangeNothing) {
  Frame();
  Library lib;
  ASSERT_TRUE(lib.Module);
  lib.ShowMDIChildForm(forms::Application);
  TChild* window = *lib.Child;
  ASSERT_NE(window, nullptr);
  double t[3] = {0, 1, 2}, link[3] = {5, 6, 7};
  std::vector<double> state(40000, 1.0);
  lib.Rysuj(0, t, link, state.data(), 2, 2, 3);
  PumpUntilIdle();

  auto rysuj = lib.Rysuj;
  auto show = lib.ShowMDIChildForm;
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* function;
  };
  const Case cases[] = {
      // Rotational results would hide the third tab and retitle the charts.
      {"Rysuj", [&] { rysuj(0, t, link, state.data(), 2, 1, 3); }, "Rysuj"},
      {"Rysuj with arrays it must not read", [&] { rysuj(0, t, nullptr, nullptr, 1, 1, 3); },
       "Rysuj"},
      {"ShowMDIChildForm", [&] { show(forms::Application); }, "ShowMDIChildForm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OnAnotherThread(c.call), Refusal(c.function));
    EXPECT_EQ(*lib.Child, window);
    EXPECT_EQ(CountLibraryWindows(forms::Application), 1);
    EXPECT_EQ(window->ResultKind(), 2);
    EXPECT_EQ(window->Chart2->Series(0)->Count(), 3);
    EXPECT_EQ(window->Chart1->Series(0)->Count(), 0);
    EXPECT_EQ(window->Chart2->TitleText(), "Hamowanie Opuszczanie");
    EXPECT_TRUE(window->TabSheet3->TabVisible());
  }
  // The thread that runs the window still loads.
  lib.Rysuj(0, t, link, state.data(), 2, 2, 3);
  EXPECT_EQ(window->Chart2->Series(0)->Count(), 6);
  EXPECT_TRUE(CloseAndWait(window->Handle()));
}
