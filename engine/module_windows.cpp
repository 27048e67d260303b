#include <windows.h>

#include "engine/module.h"

namespace {

// A call that works may leave a code behind, which is no error.
int ErrorUnless(const void* result) { return result ? 0 : static_cast<int>(GetLastError()); }

}  // namespace

bool Module::Load(const std::string& name) {
  handle.reset();
  SetLastError(0);
  handle.reset(LoadLibraryA(name.c_str()));
  error = ErrorUnless(handle.get());
  return handle != nullptr;
}

void* Module::Symbol(const char* name) {
  const auto library = static_cast<HMODULE>(handle.get());
  void* symbol = library ? reinterpret_cast<void*>(GetProcAddress(library, name)) : nullptr;
  error = ErrorUnless(symbol);
  return symbol;
}

void Module::Releaser::operator()(void* library) const {
  FreeLibrary(static_cast<HMODULE>(library));
}
