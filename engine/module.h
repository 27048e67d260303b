// Module: a loaded shared library. This is all that the engine knows of the platform's loader.
#pragma once

#include <memory>
#include <string>

class Module {
 public:
  /// Releases the library held, then loads `name`. Returns whether that worked.
  /// Linux: a name with a slash is a path; any other ("zolk", "zolk.so", "zolk.dll") is looked for
  /// beside the core library, then on the loader's path. Windows: the system's own search.
  bool Load(const std::string& name);

  /// An exported function of the library held, or null.
  template <class Function>
  Function* Find(const char* name) {
    return reinterpret_cast<Function*>(Symbol(name));
  }
  /// Any exported symbol of the library held, or null.
  void* Symbol(const char* name);

  /// Why the last Load or lookup failed; 0 after one that worked.
  int Error() const { return error; }
  /// Null when no library is held.
  const void* Handle() const { return handle.get(); }

 private:
  struct Releaser {
    void operator()(void* library) const;
  };

  std::unique_ptr<void, Releaser> handle;
  int error = 0;
};
