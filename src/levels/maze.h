// The maze bonus level: a random walk through every cell, lined with box walls.
#pragma once

// Builds the maze level around the player and gives it the purple power.
void buildMazeLevel();
