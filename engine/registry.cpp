#include "engine/registry.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

#include "engine/raw.h"

namespace {

// Short cuts into the chain of OBase, so that a call costs the same however many scans there are.
// They stand before OBase here so that they outlive it.
std::unordered_map<const void*, Object*> registered;
Object* last_registered = nullptr;

Raw* ScanOf(const Object& node) {
  return node.type == RawScanType ? static_cast<Raw*>(node.object) : nullptr;
}

}  // namespace

Object OBase;

Object::~Object() {
  registered.erase(object);
  if (last_registered == this) last_registered = nullptr;
  std::free(modules);
  delete ScanOf(*this);

  if (prev) {
    prev->next = next;
    if (next) next->prev = prev;
    return;
  }
  // Each node is cut loose first, or it would destroy its successor one stack frame deeper.
  for (Object* node = next; node;) {
    const std::unique_ptr<Object> doomed(node);
    node = std::exchange(doomed->next, nullptr);
    doomed->prev = nullptr;
  }
}

void* Object::Append(int type) {
  Object* tail = this == &OBase && last_registered ? last_registered : this;
  while (tail->next) tail = tail->next;

  auto node = std::make_unique<Object>();
  node->type = type;
  if (type == RawScanType) node->object = new Raw(modules);
  if (this == &OBase) {
    if (node->object) registered[node->object] = node.get();
    last_registered = node.get();
  }
  node->prev = tail;
  tail->next = node.release();
  return tail->next->object;
}

Object* Object::Find(void* handle) {
  if (this == &OBase) {
    if (const auto found = registered.find(handle); found != registered.end()) return found->second;
  }
  Object* node = this;
  while (node && node->object != handle) node = node->next;
  return node;
}

void Object::AddModules(const char* text) {
  if (!text) return;
  const std::size_t size = std::strlen(text) + 1;
  void* copy = std::malloc(size);
  if (!copy) throw std::bad_alloc();
  std::free(std::exchange(modules, static_cast<char*>(std::memcpy(copy, text, size))));
}

void Object::Set(int code, double value) {
  if (Raw* scan = ScanOf(*this)) scan->SetValue(code, value);
}

double Object::Get(int code) {
  Raw* scan = ScanOf(*this);
  return scan ? scan->GetValue(code) : 0.0;
}

Columnvector* Object::Get(int type, int channel) {
  Raw* scan = ScanOf(*this);
  return scan ? scan->Get(type, channel) : nullptr;
}
