#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/wine/harness/Thrower.h"

namespace {

// On 32-bit an exception thrown in a DLL is caught by type in the program only when both use the
// shared GCC runtime; with the static one the program terminates instead.
TEST(SharedRuntime, ExceptionFromDllIsCaughtByType) {
  try {
    harness::ThrowRuntimeError("thrown in harness_thrower.dll");
    FAIL() << "ThrowRuntimeError returned";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "thrown in harness_thrower.dll");
  }
}

TEST(SharedRuntime, ProgramUsesTheRuntimeDlls) {
  EXPECT_NE(GetModuleHandleW(L"libstdc++-6.dll"), nullptr);
#ifdef _WIN64
  EXPECT_NE(GetModuleHandleW(L"libgcc_s_seh-1.dll"), nullptr);
#else
  EXPECT_NE(GetModuleHandleW(L"libgcc_s_dw2-1.dll"), nullptr);
#endif
}

}  // namespace
