// SPDX-License-Identifier: MIT
// Score and life arithmetic: a map may hold mushrooms worth up to the 32-bit limit, so sums stop
// at the limits instead of overflowing.
#pragma once
#include <cstdint>

// a + b, clamped to the signed 32-bit range.
inline int32_t saturatingAdd(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}
