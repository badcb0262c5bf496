// SPDX-License-Identifier: MIT
// The default data folder: every sprite of the game's load list, the font, the sounds, the
// level-pack list and the maps folder, generated from the text sources under assets/.
#pragma once
#include <string>
#include <vector>

#include "paint.h"

// The 123 sprite files the game loads at start-up, as paths below "sprites/", in load order.
const std::vector<std::string>& spriteLoadList();
// Loads the font glyphs from dir (text sources "<name>.txt" when text is true, else "<name>.fif");
// a glyph that cannot be read stays empty and its name is added to missing.
bool loadKitFont(const std::string& dir, bool text, KitFont& font, std::vector<std::string>& missing,
                 std::string& error);
// Writes the whole default data folder into outDir. Sprites without a source get a visible
// placeholder and a warning on standard error. False with a one-line reason on a real fault.
bool writeDefaultData(const std::string& assetsDir, const std::string& outDir, std::string& error);
// Draws every sprite and glyph of the data folder dataDir on a checkerboard sheet.
bool writeContactSheet(const std::string& dataDir, const std::string& pngPath, std::string& error);
