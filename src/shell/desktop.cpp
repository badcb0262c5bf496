// Desktop-only event handling: the mouse shows the drawn pointer and keys or gamepad use hide it,
// F11 switches fullscreen, and the gamepad's hat and stick press the direction buttons.
#include "shell/desktop.h"

#include "shell/display.h"
#include "shell/gamepad.h"
#include "shell/pointer.h"

bool handleDesktopEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      pointerMoved(event.motion.x, event.motion.y);
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pointerMoved(event.button.x, event.button.y);
      return false;
    case SDL_KEYDOWN:
      hidePointer();
      if (event.key.keysym.sym != SDLK_F11) return false;
      toggleFullscreen();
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
