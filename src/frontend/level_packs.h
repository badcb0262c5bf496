// The level-pack list ("levelpacks.txt") and the menu's level-pack page: drawing and selection.
#pragma once

class Menu;

// Fills menu.packNames and menu.packItemCount from "levelpacks.txt" in the working directory.
void readPackList(Menu& menu);
// Draws the level-pack page onto the back buffer.
void drawPackPage(Menu& menu);
// Starts a random run (cursor 0) or the chosen pack, and closes the menu.
void selectPack(Menu& menu);
