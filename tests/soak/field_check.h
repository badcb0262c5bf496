// SPDX-License-Identifier: MIT
// The play field's consistency, checked by the soak's monkey after every tick and by the map
// fuzz target after every load: each piece sits in the cell of its own position, in one cell
// only, and comes from the leading entries of its pool; every pool count fits its pool.
#pragma once
#include <string>

// An empty string when the current game record's field is consistent, else what is wrong.
std::string fieldProblem();
