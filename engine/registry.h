// Object: the registry of raw scans, a chain of nodes that starts at OBase.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/cvector.h"

/// Hosts can reach the chain through OBase, so the fields are plain and their order is fixed.
class MERVOX_API Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  /// Unlinks the node. The head of a chain destroys the whole chain, in order.
  ~Object();

  /// Links a new node behind the tail. One of RawScanType owns a new Raw, made with this node's
  /// module list. Returns the new node's `object`.
  void* Append(int type);
  /// The first node from here on whose `object` is `handle`, or null.
  Object* Find(void* handle);
  /// Keeps a copy of the module list. Null changes nothing.
  void AddModules(const char* text);

  // Passed on to the node's scan. Any other node does nothing and gives 0 or null.
  void Set(int code, double value);
  double Get(int code);
  Columnvector* Get(int type, int channel);

  std::int32_t type = 0;   ///< 0 for the head, RawScanType for a scan
  void* object = nullptr;  ///< the owned Raw: the handle that the host holds
  Object* prev = nullptr;
  Object* next = nullptr;
  char* modules = nullptr;  ///< on the head only; from malloc
};

static_assert(offsetof(Object, object) == sizeof(void*) &&
              offsetof(Object, modules) == 4 * sizeof(void*) &&
              sizeof(Object) == 5 * sizeof(void*));

/// The head of the registry. Unloading the library destroys it, and with it every scan.
extern "C" MERVOX_API Object OBase;
