// SPDX-License-Identifier: MIT
// Joystick 0 on a desktop: a USB gamepad rather than the console's buttons. Its hat and first two
// axes press and release the direction buttons; its buttons 0, 1 and 7 stand for B, X and X.
// The handheld build passes the console's button numbers through unchanged.
#pragma once
#include <SDL.h>

#include <cstdint>

// An axis counts as pushed beyond this distance from the centre (of 32767) and as released again
// once back inside kAxisReleaseZone, so a stick resting near the edge does not chatter.
constexpr int32_t kAxisPressZone = 16000;
constexpr int32_t kAxisReleaseZone = 12000;

// The console button a joystick button stands for, or -1 for one that does nothing: on desktops
// 0 -> B, 1 -> X, 7 -> X; in a browser 0 -> B, 1 and 9 -> X and the d-pad's 12..15 -> Up, Down,
// Left, Right; on the consoles the number itself.
int buttonForJoystickButton(int joystickButton);
// SDL_JOYHATMOTION of joystick 0: presses and releases the direction buttons the hat covers.
void handleHatMotion(const SDL_JoyHatEvent& hat);
// SDL_JOYAXISMOTION of joystick 0: axis 0 is left/right, axis 1 up/down; other axes are ignored.
void handleAxisMotion(const SDL_JoyAxisEvent& axis);
// Forgets every pushed hat and axis direction (the loop's start state).
void resetGamepad();
