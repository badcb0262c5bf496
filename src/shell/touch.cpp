// (stub)
#include "shell/touch.h"
const char* const kTouchDevice = "/dev/touchscreen/wm97xx";
const char* touchDevicePath = kTouchDevice;
TouchSample touchSample;
bool readTouchRecord() { return false; }
