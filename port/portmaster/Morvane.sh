#!/bin/bash
# SPDX-License-Identifier: MIT
# Starts Morvane from the handheld's port collection. The collection's control folder gives the
# device's details ($directory, DEVICE_ARCH, DISPLAY_WIDTH, DISPLAY_HEIGHT), the pad's SDL
# mapping (get_controls), the pad-to-keys helper ($GPTOKEYB, here only for its Start+Select quit)
# and the clean-up at the end (pm_finish). The game runs in its own folder, where its settings,
# progress and scores are kept, so they outlast firmware updates.

XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}
if [ -d /opt/system/Tools/PortMaster/ ]; then
  controlfolder=/opt/system/Tools/PortMaster
elif [ -d /opt/tools/PortMaster/ ]; then
  controlfolder=/opt/tools/PortMaster
elif [ -d "$XDG_DATA_HOME/PortMaster/" ]; then
  controlfolder=$XDG_DATA_HOME/PortMaster
else
  controlfolder=/roms/ports/PortMaster
fi

source "$controlfolder/control.txt"
[ -f "$controlfolder/mod_${CFW_NAME}.txt" ] && source "$controlfolder/mod_${CFW_NAME}.txt"
get_controls

GAMEDIR="/$directory/ports/morvane"
cd "$GAMEDIR" || exit 1
exec > >(tee "$GAMEDIR/log.txt") 2>&1

# Unzipping drops the run bit.
chmod +x "./morvane.$DEVICE_ARCH"

export LD_LIBRARY_PATH="$GAMEDIR/libs.$DEVICE_ARCH${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# The pad reaches the game through SDL 2's controller mapping, as sdl12-compat offers it; the
# picture is scaled by whole pixels by the game itself, and sdl12-compat must not smooth it.
export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"
export SDL12COMPAT_USE_GAME_CONTROLLERS=1
export SDL12COMPAT_SCALE_METHOD=nearest

screen=()
case "${DISPLAY_WIDTH:-}x${DISPLAY_HEIGHT:-}" in
  [0-9]*x[0-9]*) screen=(--screen "${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}") ;;
esac

$GPTOKEYB "morvane.$DEVICE_ARCH" -c "$GAMEDIR/morvane.gptk" &
"./morvane.$DEVICE_ARCH" --fullscreen "${screen[@]}"
status=$?

pm_finish
exit $status
