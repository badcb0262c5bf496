// SPDX-License-Identifier: MIT
// The desktop gamepad: hat and stick directions become presses and releases of the console's
// direction buttons, through the same handlers as the buttons and keys. A direction held by both
// the hat and the stick is released only when neither holds it any more.
#include "shell/gamepad.h"

#include "core/entity.h"
#include "shell/input.h"

#include <cstdlib>
#include <cstring>

namespace {
// Which sources hold each direction (Up, Down, Left, Right).
constexpr uint8_t kFromHat = 1;
constexpr uint8_t kFromStick = 2;
uint8_t heldBy[4] = {};
// The stick's state per axis: -1, 0 or 1.
int8_t stickSide[2] = {};

constexpr int kDirectionButton[4] = {ButtonUp, ButtonDown, ButtonLeft, ButtonRight};

void setHeld(int direction, uint8_t source, bool held) {
  const uint8_t before = heldBy[direction];
  heldBy[direction] = held ? (before | source) : (before & ~source);
  if (before == 0 && heldBy[direction] != 0) handleButtonDown(kDirectionButton[direction]);
  if (before != 0 && heldBy[direction] == 0) handleButtonUp(kDirectionButton[direction]);
}

int8_t sideOf(int8_t was, int32_t value) {
  const int32_t distance = value < 0 ? -value : value;
  if (distance > kAxisPressZone) return value < 0 ? -1 : 1;
  if (distance < kAxisReleaseZone) return 0;
  // Between the zones a pushed stick stays pushed to the same side, and a centred one centred.
  return (was < 0) == (value < 0) ? was : 0;
}
}  // namespace

PadLayout padLayout = PadLayout::Linux;

PadLayout padLayoutFromEnvironment() {
  const char* value = std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  const bool on = value && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0 ||
                            std::strcmp(value, "yes") == 0 || std::strcmp(value, "on") == 0);
  return on ? PadLayout::GameController : PadLayout::Linux;
}

int buttonForJoystickButton(int joystickButton) {
#if MORVANE_HANDHELD
  return joystickButton;
#elif MORVANE_WEB
  // A browser gives every gamepad its standard layout: A, B, Start (9), and the d-pad as buttons
  // 12 to 15 instead of a hat.
  switch (joystickButton) {
    case 0:
      return ButtonB;
    case 1:
    case 9:
      return ButtonX;
    case 12:
      return ButtonUp;
    case 13:
      return ButtonDown;
    case 14:
      return ButtonLeft;
    case 15:
      return ButtonRight;
    default:
      return -1;
  }
#else
  if (padLayout == PadLayout::GameController) {
    switch (joystickButton) {
      case 0:
        return ButtonB;
      case 1:
      case 6:  // start
        return ButtonX;
      case 11:
        return ButtonUp;
      case 12:
        return ButtonDown;
      case 13:
        return ButtonLeft;
      case 14:
        return ButtonRight;
      default:
        return -1;
    }
  }
  switch (joystickButton) {
    case 0:
      return ButtonB;
    case 1:
    case 7:  // start on the usual Linux pad layout
      return ButtonX;
    default:
      return -1;
  }
#endif
}

void handleHatMotion(const SDL_JoyHatEvent& hat) {
  if (hat.which != 0 || hat.hat != 0) return;
  // Releases first, so that rolling the hat from Up to Right never has the menu see both at once.
  const bool held[4] = {(hat.value & SDL_HAT_UP) != 0, (hat.value & SDL_HAT_DOWN) != 0,
                        (hat.value & SDL_HAT_LEFT) != 0, (hat.value & SDL_HAT_RIGHT) != 0};
  for (int d = 0; d < 4; ++d)
    if (!held[d]) setHeld(d, kFromHat, false);
  for (int d = 0; d < 4; ++d)
    if (held[d]) setHeld(d, kFromHat, true);
}

void handleAxisMotion(const SDL_JoyAxisEvent& axis) {
  if (axis.which != 0 || axis.axis > 1) return;
  int8_t& side = stickSide[axis.axis];
  const int8_t now = sideOf(side, axis.value);
  if (now == side) return;
  side = now;
  // Axis 0: Left (-) and Right (+); axis 1: Up (-) and Down (+).
  const int negative = axis.axis == 0 ? Left : Up;
  const int positive = axis.axis == 0 ? Right : Down;
  if (now >= 0) setHeld(negative, kFromStick, false);
  if (now <= 0) setHeld(positive, kFromStick, false);
  if (now != 0) setHeld(now < 0 ? negative : positive, kFromStick, true);
}

void resetGamepad() {
  for (uint8_t& h : heldBy) h = 0;
  stickSide[0] = stickSide[1] = 0;
}
