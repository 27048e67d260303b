// Keeps exceptions from crossing a library boundary.
#pragma once

/// Returns what `work` returns, or zero (null) when it throws.
template <class Work>
auto ZeroOnException(Work work) noexcept -> decltype(work()) {
  try {
    return work();
  } catch (...) {
    return {};
  }
}
