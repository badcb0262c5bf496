// SPDX-License-Identifier: MIT
// Desktop-only event handling: the mouse shows the drawn pointer and keys or gamepad use hide it,
// F11 switches fullscreen, and the gamepad's hat and stick press the direction buttons.
#include "shell/desktop.h"

#include "shell/display.h"
#include "shell/gamepad.h"
#include "shell/pointer.h"
#include "util/journal.h"

bool handleDesktopEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // sdl12-compat reports a motion that moved nothing when the window gains focus, at a place
      // of its own choosing (the window's centre when the pointer is elsewhere): it must not
      // show the pointer there or move the menu cursor under it.
      if (event.motion.xrel == 0 && event.motion.yrel == 0) return true;
      pointerMoved(event.motion.x, event.motion.y);
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pointerMoved(event.button.x, event.button.y);
      return false;
    case SDL_KEYDOWN:
      hidePointer();
      if (event.key.keysym.sym != SDLK_F11) return false;
      // A replay played back leaves the window as the player has it.
      if (!journalPlaying()) toggleFullscreen();
      return true;
    case SDL_JOYBUTTONDOWN:
      hidePointer();
      return false;
    case SDL_JOYHATMOTION:
      if (event.jhat.value != SDL_HAT_CENTERED) hidePointer();
      handleHatMotion(event.jhat);
      return true;
    case SDL_JOYAXISMOTION:
      if (event.jaxis.value > kAxisPressZone || event.jaxis.value < -kAxisPressZone) hidePointer();
      handleAxisMotion(event.jaxis);
      return true;
    case SDL_ACTIVEEVENT:
      if ((event.active.state & SDL_APPMOUSEFOCUS) && !event.active.gain) hidePointer();
      return true;
    default:
      return false;
  }
}
