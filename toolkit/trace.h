// Arguments for trace lines. All libraries trace with printf, whose one stream keeps the lines in
// order; doubles go through number_format.h, because printf would follow the host's locale.
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>

/// For "%s".
inline const char* Printable(const char* text) { return text ? text : "(null)"; }

/// For "%" PRIxPTR.
inline std::uintptr_t Address(const void* pointer) {
  return reinterpret_cast<std::uintptr_t>(pointer);
}
