// SPDX-License-Identifier: MIT
// randomRange's bounds and the refresh of the reseeding pool, stepped with the fake clock.
// The pool draw never hangs here: each refresh banks a value before it draws, so a draw under the
// standing fake clock finds it (and a pool of zeros would still stop at the try cap).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "util/clock.h"
#include "util/random.h"

namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setFakeClock(1000);
    resetEntropyState();
    std::srand(1);
  }
  void TearDown() override {
    resetEntropyState();
    useRealClock();
  }
};

TEST_F(RandomTest, RangeStaysInsideItsBoundsAndReachesBothEnds) {
  struct Case {
    int32_t lo, hi;
  };
  const Case cases[] = {{0, 17}, {0, 11}, {-150, 150}, {7, 8}};
  for (const Case& c : cases) {
    int32_t low = c.hi, high = c.lo - 1;
    for (int i = 0; i < 20000; ++i) {
      int32_t v = randomRange(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      if (v < low) low = v;
      if (v > high) high = v;
    }
    EXPECT_EQ(low, c.lo) << c.lo << ".." << c.hi;
    EXPECT_EQ(high, c.hi - 1) << c.lo << ".." << c.hi;
  }
}

TEST_F(RandomTest, PoolFillsFromTheTopSlotDownward) {
  EntropyState& s = entropyState();
  refreshRandomness();
  EXPECT_NE(s.pool[999], 0);
  EXPECT_EQ(s.pool[998], 0);
  advanceFakeClock(500);
  refreshRandomness();
  EXPECT_NE(s.pool[998], 0);
  EXPECT_EQ(s.pool[997], 0);
  for (int slot = 0; slot < 998; ++slot) ASSERT_EQ(s.pool[slot], 0) << slot;
}

TEST_F(RandomTest, NextRefreshComesAfterItsIntervalAndNotBefore) {
  EntropyState& s = entropyState();
  refreshRandomness();
  EXPECT_EQ(s.lastRefresh, 1000);
  EXPECT_GE(s.refreshInterval, 100);
  EXPECT_LT(s.refreshInterval, 500);

  EntropyState before = s;
  advanceFakeClock(static_cast<uint32_t>(s.refreshInterval - 1));
  refreshRandomness();
  EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0) << "a call inside the interval changed the state";

  advanceFakeClock(1);
  refreshRandomness();
  EXPECT_NE(s.pool[998], 0);
  EXPECT_EQ(s.lastRefresh, 1000 + before.refreshInterval);
}

// With only slot 0 empty the scan's choice would be 0, which it never takes: a random slot of the
// whole pool is refreshed instead. Over many seeds that is one slot each time, and not always the same.
TEST_F(RandomTest, OnlySlotZeroEmptyRefreshesARandomSlotInstead) {
  EntropyState& s = entropyState();
  std::set<int> refreshed;
  for (unsigned seed = 1; seed <= 50; ++seed) {
    resetEntropyState();
    for (int slot = 1; slot < 1000; ++slot) s.pool[slot] = -1;
    std::srand(seed);
    refreshRandomness();
    EXPECT_EQ(s.lastEmptySlot, 0);
    int changed = 0;
    for (int slot = 0; slot < 1000; ++slot)
      if (s.pool[slot] != (slot == 0 ? 0 : -1)) {
        ++changed;
        refreshed.insert(slot);
      }
    EXPECT_EQ(changed, 1) << "seed " << seed;
  }
  EXPECT_GT(refreshed.size(), 10u) << "the slot refreshed must be drawn, not chosen by the scan";
}

// A headless replay must not depend on the date: under the fake clock the wall clock the
// generator reseeds from moves with the fake milliseconds, not with real time.
TEST(FakeWallClock, FollowsTheFakeClockInWholeSeconds) {
  setFakeClock(1500);
  const int64_t start = wallClockSeconds();
  advanceFakeClock(5000);
  EXPECT_EQ(wallClockSeconds(), start + 5);
  advanceFakeClock(400);
  EXPECT_EQ(wallClockSeconds(), start + 5);
  setFakeClock(1500);
  EXPECT_EQ(wallClockSeconds(), start);
  useRealClock();
}

}  // namespace
