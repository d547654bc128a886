#include "game/match/TouchStore.h"

#include <gtest/gtest.h>

namespace Quillon::Glidepuck {
namespace {

TEST(TouchStore, FirstEntryFollowsAddOrderAndANewEntryTakesTheLastFreedSlot) {
  TouchStore store;
  store.Add(1, {1, 0, 0});  // A
  store.Add(2, {2, 0, 0});  // B
  store.Add(1, {9, 9, 0});  // already stored: keeps its point
  EXPECT_EQ(store.Ids(), (std::vector<int>{1, 2}));
  EXPECT_EQ(store.FirstPoint()->x, 1);

  EXPECT_TRUE(store.Remove(1));
  EXPECT_EQ(store.FirstPoint()->x, 2);  // B takes over
  store.Add(3, {3, 0, 0});              // C lands in A's old slot and steers
  EXPECT_EQ(store.Ids(), (std::vector<int>{3, 2}));

  // Several freed slots are handed back last-freed first.
  store.Add(4, {4, 0, 0});
  store.Remove(3);
  store.Remove(4);
  store.Add(5, {5, 0, 0});
  store.Add(6, {6, 0, 0});
  EXPECT_EQ(store.Ids(), (std::vector<int>{6, 2, 5}));
}

TEST(TouchStore, SetAndRemoveOfUnknownPointersChangeNothing) {
  TouchStore store;
  EXPECT_FALSE(store.Set(7, {1, 1, 0}));
  EXPECT_FALSE(store.Remove(7));
  EXPECT_TRUE(store.empty());
  EXPECT_FALSE(store.FirstPoint().has_value());
  store.Add(7, {1, 1, 0});
  EXPECT_TRUE(store.Set(7, {2, 3, 0}));
  EXPECT_EQ(store.FirstPoint()->y, 3);
  EXPECT_EQ(store.size(), 1);
}

}  // namespace
}  // namespace Quillon::Glidepuck
