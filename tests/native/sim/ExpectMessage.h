// Compares an error message with an expected one; an expectation ending in "..." is a prefix.
#pragma once

#include <gtest/gtest.h>

#include <string>

inline ::testing::AssertionResult MessageMatches(const std::string& message,
                                                 const std::string& expected) {
  const bool prefix = expected.size() >= 3 && expected.compare(expected.size() - 3, 3, "...") == 0;
  const bool matches =
      prefix ? message.compare(0, expected.size() - 3, expected, 0, expected.size() - 3) == 0
             : message == expected;
  if (matches) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "message \"" << message << "\"\n expected \"" << expected << "\"";
}
