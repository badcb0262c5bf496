// The kit's sound synthesizer: turns the short text recipes in assets/sounds/ into the WAV files
// of the default data folder.
#pragma once
#include <string>

// Writes every sound the game plays under outDir/sounds/ from the recipes under assetsDir/sounds/.
// False, with a one-line reason in error, when a recipe is missing or malformed or a file cannot be written.
bool writeDefaultSounds(const std::string& assetsDir, const std::string& outDir, std::string& error);
