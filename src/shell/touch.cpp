// SPDX-License-Identifier: MIT
// Reads the touch panel's device file: one 16-byte little-endian record per read. The device is
// opened and closed around every read so descriptors never pile up over a long session. Each read
// goes through the journal like the loop's other outside reads.
#include "shell/touch.h"

#include <cstdio>

#include "util/journal.h"

const char* const kTouchDevice = "/dev/touchscreen/wm97xx";
const char* touchDevicePath = kTouchDevice;
TouchSample touchSample;

namespace {
uint16_t little16(const unsigned char* b) { return static_cast<uint16_t>(b[0] | (b[1] << 8)); }

bool readDevice(unsigned char (&record)[16]) {
  if (!touchDevicePath) return false;
  FILE* device = std::fopen(touchDevicePath, "rb");
  if (!device) return false;
  size_t got = std::fread(record, 1, sizeof record, device);
  std::fclose(device);
  return got == sizeof record;
}
}  // namespace

bool readTouchRecord() {
  unsigned char record[16];
  static_assert(sizeof record == kJournalTouchBytes, "the journal keeps whole touch records");
  if (!journalTouch(!journalPlaying() && readDevice(record), record)) return false;
  touchSample.pressure = little16(record);
  touchSample.xReading = little16(record + 2);
  touchSample.yReading = little16(record + 4);
  touchSample.padding = little16(record + 6);
  uint64_t stamp = 0;
  for (int i = 7; i >= 0; --i) stamp = (stamp << 8) | record[8 + i];
  touchSample.timeStamp = stamp;
  return true;
}
