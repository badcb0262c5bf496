// SPDX-License-Identifier: MIT
// The touch panel of touch-screen consoles, read straight from its device file: one 16-byte
// little-endian record per read (pressure, x, y, padding, time stamp).
#pragma once
#include <cstdint>

struct TouchSample {
  uint16_t pressure = 0;  // 0: not touched
  uint16_t xReading = 0;
  uint16_t yReading = 0;
  uint16_t padding = 0;
  uint64_t timeStamp = 0;
};
static_assert(sizeof(TouchSample) == 16, "a touch record is 16 bytes");

// The console's device. Tests point touchDevicePath at a file of records.
extern const char* const kTouchDevice;
extern const char* touchDevicePath;
extern TouchSample touchSample;

// Opens the device, reads one record into touchSample and closes it again. False (and the
// sample unchanged) when there is no device or no whole record.
bool readTouchRecord();
