// What ends a run.
#pragma once

#include <stdexcept>
#include <string>

/// `subject` is the file or the option at fault.
struct Failure : std::runtime_error {
  Failure(const std::string& subject, const std::string& cause)
      : std::runtime_error(subject + ": " + cause) {}
};
