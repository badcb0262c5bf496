// SPDX-License-Identifier: MIT
// The settings file of desktop builds, "settings.txt" in the working folder: the sound, the
// colour-blind labels and the console model, kept as the player left them. The handheld build
// never calls these; the consoles start with the defaults on every run.
#pragma once

class Menu;

constexpr const char* kSettingsFile = "settings.txt";
// Larger files were not written by the game and are ignored whole.
constexpr int kMaxSettingsBytes = 4096;

// Sets the menu's three settings from "settings.txt", one "name value" line each ("sound on",
// "colour-blind off", "system wiz"); empty lines and lines starting with '#' are skipped. A
// setting whose line is missing or damaged keeps its start value, and so do all three when the
// file is missing, unreadable or too large. Does not touch the loop's periods.
void loadSettings(Menu& menu);
// Replaces "settings.txt" with the menu's three settings (through "settings.new", flushed and
// renamed). False, with the old file as it was, when it cannot be written.
bool saveSettings(const Menu& menu);
