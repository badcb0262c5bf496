// SPDX-License-Identifier: MIT
// The field's legend: one character for each piece a cell can hold, shared by the headless run's
// report and the kit's level pictures, so a designer reads a level and a run's end the same way.
#pragma once
#include <cstdint>

// The exit mushroom of the bonus levels; no map code places one.
constexpr char kLegendExit = 'e';

// The legend character of a map code: 'o' crate, '#' steel block, 'f' butterfly, '@' player,
// 'w' well, 'b' 'r' 'p' 'g' 'n' the blue, red, purple, golden and numbered mushrooms, the hat
// kind's digit '1'..'6' for a hat, and '.' for an empty cell (16 and every other code, which the
// reader leaves empty).
char legendForCode(int32_t code);
// The map code of a legend character ('.' gives the empty cell's 16); -1 for a character that no
// map code has, kLegendExit among them.
int32_t codeForLegend(char c);
// The legend character of a mushroom variety (kLegendExit for the exit); '?' for no variety.
char legendForVariety(int32_t variety);
// The legend character of a hat of kind 1..6, its digit; '?' for any other kind.
char legendForHatKind(int32_t kind);
