// SPDX-License-Identifier: MIT
// morvane-kit edit FILE [--scale N] [--data DIR]: finds the game's data, opens the level, builds
// the game record in a scratch directory holding a copy of the data's sprites and sounds, and
// runs the editor's window until the designer quits.
#include "editor/edit_command.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli.h"
#include "core/game.h"
#include "editor/editor_model.h"
#include "editor/editor_window.h"
#include "headless_level.h"
#include "media/sound.h"
#include "player/path_search.h"
#include "shell/display.h"

namespace fs = std::filesystem;

namespace {
const Help kHelp = {
    "edit FILE [--scale N] [--data DIR]",
    "  opens a window to edit the level FILE (a picture, a plain map text or a .mrl map file); a FILE\n"
    "  that does not exist yet starts as an empty field. Saving writes FILE as a picture (a packed\n"
    "  map file NAME.mrl stays as it is: its picture goes to NAME.txt beside it).\n"
    "  --scale N: the window N (1..4) times 320 x 486; without it, the largest that fits the screen.\n"
    "  --data DIR: the game's data folder to draw with (the one holding sprites/); without it, the\n"
    "  data folder beside the kit (a build's data/), else the installed one.\n"
    "  Mouse: left click places the chosen piece or picks one from the palette (hold to paint),\n"
    "  right click empties a cell. Keys: . @ o # w f r p b g n 1-6 choose a piece, arrows move the\n"
    "  selected cell, Enter or space places there, Delete empties it; F2 the selected butterfly's\n"
    "  route, F3 the selected numbered mushroom's value, F4 the hint (Enter keeps, Esc cancels);\n"
    "  F5 plays the level (Esc comes back), F6 solves it in the background (again: cancel) and shows\n"
    "  the moves, F8 plays them back on the field (any key stops), F7 checks it (again: the next\n"
    "  problem); Ctrl-S saves, Ctrl-Z undoes, Ctrl-Y redoes, Esc quits\n"
    "  (asking first when there are unsaved changes). Every status message is also printed on\n"
    "  standard output, one line each."};

// The largest scale whose window fits the screen's width and nine tenths of its height (the
// editor is taller than the game, whose rule would make it small on most screens).
int editorScale(int screenWidth, int screenHeight) {
  int scale = 1;
  while (scale < kMaxDisplayScale && kEditorWidth * (scale + 1) <= screenWidth &&
         kEditorHeight * (scale + 1) * 10 <= screenHeight * 9)
    ++scale;
  return scale;
}

bool hasSprites(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "sprites" / "grid.fif", ec);
}

// The data folder beside the kit (a build) and the installed one, relative to the kit's folder.
std::vector<fs::path> defaultDataFolders() {
  std::vector<fs::path> folders;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return folders;
  folders.push_back(self.parent_path() / "data");
#ifdef MORVANE_DATA_FROM_BIN
  folders.push_back((self.parent_path() / MORVANE_DATA_FROM_BIN).lexically_normal());
#endif
  return folders;
}

bool findData(const std::string& given, fs::path& data, std::string& error) {
  std::error_code ec;
  if (!given.empty()) {
    data = fs::absolute(given, ec);
    if (hasSprites(data)) return true;
    error = given + ": not a game data folder (no sprites/grid.fif)";
    return false;
  }
  std::string looked;
  for (const fs::path& folder : defaultDataFolders()) {
    if (hasSprites(folder)) {
      data = folder;
      return true;
    }
    looked += (looked.empty() ? "" : ", ") + folder.string();
  }
  error = "no game data found (looked in " + looked + "); give --data DIR";
  return false;
}

// The game record loads its sprites and sounds from the working directory, and writes a working
// file beside each sprite it loads: the scratch directory gets a copy of the data folder's, so an
// installed, read-only data folder serves as well as a build's.
bool copyData(const fs::path& data, std::string& error) {
  for (const char* folder : {"sprites", "sounds"}) {
    std::error_code ec;
    fs::copy(data / folder, folder, fs::copy_options::recursive, ec);
    if (ec) {
      error = "cannot copy " + (data / folder).string() + " into the scratch directory";
      return false;
    }
  }
  return true;
}
}  // namespace

int editCommand(int argc, char** argv) {
  if (wantsHelp(argc, argv)) return showHelp(kHelp);
  if (argc < 3 || argc % 2 == 0) return usageError(kHelp);
  int scale = 0;
  std::string dataOption;
  for (int i = 3; i < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--scale") {
      if (!parseCount(argv[i + 1], 1, kMaxDisplayScale, &scale)) return fail("--scale takes a whole number 1..4");
    } else if (option == "--data") {
      dataOption = argv[i + 1];
    } else {
      return usageError(kHelp);
    }
  }
  const std::string opened = argv[2];
  std::string error;
  fs::path data;
  if (!findData(dataOption, data, error)) return fail(error);
  std::error_code ec;
  EditorModel model;
  if (!model.open(opened, error)) return fail(error);
  // A packed map stays as the game reads it: its picture is saved beside it.
  const bool packed = isMapFileName(opened);
  const std::string name = packed ? fs::path(opened).replace_extension(".txt").string() : opened;
  // Saved from inside the scratch directory.
  model.saveTo(fs::absolute(name, ec).string());

  ScratchDir scratch;
  if (!scratch.enter()) return fail("cannot make a scratch directory in /tmp");
  if (!copyData(data, error)) return fail(error);
  if (SDL_Init(SDL_INIT_VIDEO) < 0) return fail(std::string("cannot start SDL: ") + SDL_GetError());
  int status = 0;
  {
    // Built in the game's order: the path search and the sound player before the record.
    PathSearch search;
    SoundPlayer sound;
    Game record;
    if (scale == 0) {
      const SDL_VideoInfo* info = SDL_GetVideoInfo();
      scale = info ? editorScale(info->current_w, info->current_h) : 1;
    }
    EditorWindow window(model, name, scale);
    if (window.open(error)) {
      if (packed) window.say(opened + " is a packed map: Ctrl-S saves " + name, Grey);
      window.run();
    } else {
      status = fail(error);
    }
  }
  SDL_Quit();
  return status;
}
