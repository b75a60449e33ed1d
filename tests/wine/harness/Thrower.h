#pragma once

#include <string>

#ifdef HARNESS_THROWER_BUILD
#define HARNESS_THROWER_API __declspec(dllexport)
#else
#define HARNESS_THROWER_API __declspec(dllimport)
#endif

namespace harness {

// Throws std::runtime_error(message) from inside the DLL.
HARNESS_THROWER_API void ThrowRuntimeError(const std::string& message);

}  // namespace harness
