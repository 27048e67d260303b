/*
 * Checks the linked list of objects behind OBase, from the destruction of a very long chain to
 * lookup and relinking after a node is deleted.
 */
#include "engine/registry.h"

#include <gtest/gtest.h>

#include "plugins/contract.h"

TEST(Registry, DestroysAChainLongerThanAnyStackIsDeep) {
  Object head;
  Object* tail = &head;
  // The chain dies with head when the test ends, so a destructor that recursed through next would
  // overflow the stack there.
  for (int i = 0; i < 1000000; ++i, tail = tail->next) tail->Append(0);
  EXPECT_EQ(tail->prev->next, tail);
}

TEST(Registry, ForgetsANodeThatIsDestroyedAndClosesTheGap) {
  OBase.AddModules("stub_whole;zolk;zolk-dxp;xk7b");
  void* first = OBase.Append(RawScanType);
  void* second = OBase.Append(RawScanType);
  delete OBase.Find(second);
  EXPECT_EQ(OBase.Find(second), nullptr);
  void* third = OBase.Append(RawScanType);
  EXPECT_EQ(OBase.Find(first)->next, OBase.Find(third));
  EXPECT_EQ(OBase.Find(nullptr), &OBase);
}
