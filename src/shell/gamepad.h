// SPDX-License-Identifier: MIT
// Joystick 0 on a desktop: a USB gamepad rather than the console's buttons. Its hat and first two
// axes press and release the direction buttons; its buttons 0, 1 and 7 stand for B, X and X, or
// in sdl12-compat's game-controller view 0, 1 and 6, with the d-pad as buttons 11 to 14.
// The handheld build passes the console's button numbers through unchanged.
#pragma once
#include <SDL.h>

#include <cstdint>

// An axis counts as pushed beyond this distance from the centre (of 32767) and as released again
// once back inside kAxisReleaseZone, so a stick resting near the edge does not chatter.
constexpr int32_t kAxisPressZone = 16000;
constexpr int32_t kAxisReleaseZone = 12000;

// How a desktop pad numbers its buttons: as Linux gives a pad (A 0, B 1, Start 7, the d-pad a
// hat), or as sdl12-compat gives one when SDL12COMPAT_USE_GAME_CONTROLLERS is on, through SDL 2's
// controller mapping (A 0, B 1, Start 6, the d-pad buttons 11 to 14 and no hat), which is how the
// handhelds' firmwares hand their built-in pads to a game.
enum class PadLayout { Linux, GameController };
extern PadLayout padLayout;
// The layout the environment asks sdl12-compat for (classic SDL ignores the variable).
PadLayout padLayoutFromEnvironment();

// The console button a joystick button stands for, or -1 for one that does nothing: on desktops
// 0 -> B, 1 -> X, Start -> X, and in the game-controller layout the d-pad's 11..14 -> Up, Down,
// Left, Right; in a browser 0 -> B, 1 and 9 -> X and the d-pad's 12..15 -> Up, Down,
// Left, Right; on the consoles the number itself.
int buttonForJoystickButton(int joystickButton);
// SDL_JOYHATMOTION of joystick 0: presses and releases the direction buttons the hat covers.
void handleHatMotion(const SDL_JoyHatEvent& hat);
// SDL_JOYAXISMOTION of joystick 0: axis 0 is left/right, axis 1 up/down; other axes are ignored.
void handleAxisMotion(const SDL_JoyAxisEvent& axis);
// Forgets every pushed hat and axis direction (the loop's start state).
void resetGamepad();
