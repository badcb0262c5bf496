// SPDX-License-Identifier: MIT
// The large pictures of the default data that are composed in code rather than drawn as text:
// backgrounds, splash, banners, menu pages, high-score and level-pack panels, credits pages.
#pragma once
#include <string>

#include "paint.h"

// True when rel (a sprite path below "sprites/", e.g. "menu.fif") is one of the composed pictures.
bool isComposedPicture(const std::string& rel);
// Draws the composed picture rel with the font's letters; false for a name that is not composed.
bool composePicture(const std::string& rel, const KitFont& font, Raster& out);
