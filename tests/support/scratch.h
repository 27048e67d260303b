// Files, traces and locales for tests.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

/// A path in a folder that is the running test's alone and starts empty.
std::string ScratchPath(const std::string& name = "");
/// Writes the bytes there and returns the path.
std::string WriteFile(const std::string& bytes, const std::string& name = "scan.dat");
/// With the platform's line ends as "\n".
std::string ReadFile(const std::string& path);

/// What `action` prints on standard output.
template <class Action>
std::string TraceOf(Action action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

/// While one lives, the C library writes 0.5 as "0,5".
struct DecimalComma {
  DecimalComma();
  ~DecimalComma();
};

inline auto Near(const std::vector<double>& expected, double tolerance = 1e-9) {
  return testing::Pointwise(testing::DoubleNear(tolerance), expected);
}
