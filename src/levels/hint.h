// SPDX-License-Identifier: MIT
// The hint of a map level as the get-ready banner shows it: wrapped into five lines of at most
// 35 characters.
#pragma once

constexpr int kHintLines = 5;
constexpr int kHintLineSize = 64;
// A shown hint line holds at most this many characters.
constexpr int kHintLineWidth = 35;
// The one rule for the bytes of a level's hint, kept alike by the game, the checker, headless play
// and the editor: any byte the map reader takes into the hint's word but a control byte (below 32,
// and 127), which no editor shows and no banner draws. Bytes the font has no glyph for (letters
// with accents, say) are allowed and left out when the hint is shown.
inline bool hintByteAllowed(unsigned char c) { return c >= 32 && c != 127; }

// The hint of the current level as shown under the get-ready banner.
extern char hintLines[kHintLines][kHintLineSize];

// Splits text (at most 255 characters are used) into at most five lines of at most 35 characters,
// as wrapHint does. True when the whole text fits.
bool wrapText(const char* text, char (&lines)[kHintLines][kHintLineSize]);
// Splits levelHint into at most five lines of at most 35 characters, breaking at spaces (the
// space is dropped); a stretch of 36 characters without a space is broken after 35.
void wrapHint();
