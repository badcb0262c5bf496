// SPDX-License-Identifier: MIT
// Turns buttons, keys, the mouse and the touch panel into the game's actions: the held-direction
// flags, the menu's cursor and activation, opening and closing the menu, quitting, tap-to-walk.
#pragma once
#include <SDL.h>

#include <cstdint>

// The console's joystick buttons.
enum Button : int { ButtonUp = 0, ButtonLeft = 2, ButtonDown = 4, ButtonRight = 6, ButtonB = 13, ButtonX = 14 };

// Tap-to-walk searches at most this often while the pointer is held.
constexpr uint32_t kPathRetryMs = 10;

// The button a desktop key stands for, or -1.
int buttonForKey(SDLKey key);
// Reads one touch record for a drained event and acts on a touch on the open menu. True when
// the drain must stop for this pass.
bool handleTouchSample();
// SDL_MOUSEMOTION: menu hover.
void handleMouseMotion(const SDL_MouseMotionEvent& motion);
// SDL_MOUSEBUTTONDOWN: notes a press of the left button (on the field, or on the score screen);
// the wheel moves a long list on the pack page a row at a time.
void handleMouseButtonDown(const SDL_MouseButtonEvent& button);
// SDL_MOUSEBUTTONUP: the corner button, menu activation, and a long list's marks.
void handleMouseButtonUp(const SDL_MouseButtonEvent& button);
// A button went down (joystick or key).
void handleButtonDown(int button);
// A button went up (joystick or key).
void handleButtonUp(int button);
// While the pointer is held on the field: walk player 0 toward the pointed cell.
void tapToWalk();
// The cursor entry of the current menu page under screen row y, or a negative number: -1 (none),
// or on the pack page a mark for rows out of sight (frontend/list_window.h).
int32_t menuZoneAt(int32_t y);
