#include <dlfcn.h>

#include <filesystem>

#include "engine/module.h"

namespace {

// dlopen gives no codes; these are Windows's, so that traces read alike on both platforms.
constexpr int kModuleNotFound = 126;
constexpr int kSymbolNotFound = 127;

std::string OwnFolder() {
  Dl_info info;
  if (!dladdr(&kModuleNotFound, &info) || !info.dli_fname) return "";
  std::error_code ignored;
  return std::filesystem::absolute(info.dli_fname, ignored).parent_path();
}

// Fixed at load: the core may have been loaded by a relative path, and the host may move on.
const std::string kOwnFolder = OwnFolder();

std::string FileName(std::string_view name) {
  if (name.ends_with(".so")) return std::string(name);
  if (name.ends_with(".dll")) name.remove_suffix(4);
  return std::string(name) + ".so";
}

void* Open(const std::string& file) { return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* OpenByName(const std::string& name) {
  if (name.find('/') != name.npos) return Open(name);
  const std::string file = FileName(name);
  void* beside_core = kOwnFolder.empty() ? nullptr : Open(kOwnFolder + '/' + file);
  return beside_core ? beside_core : Open(file);
}

}  // namespace

bool Module::Load(const std::string& name) {
  handle.reset();
  handle.reset(OpenByName(name));
  error = handle ? 0 : kModuleNotFound;
  return handle != nullptr;
}

void* Module::Symbol(const char* name) {
  void* symbol = handle ? dlsym(handle.get(), name) : nullptr;
  error = symbol ? 0 : kSymbolNotFound;
  return symbol;
}

void Module::Releaser::operator()(void* library) const { dlclose(library); }
