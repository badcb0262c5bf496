// SPDX-License-Identifier: MIT
// The kit's sound synthesizer: turns the short text recipes in assets/sounds/ into the WAV files
// of the default data folder.
//
// A recipe (assets/sounds/<name>.txt, giving sounds/<name>.wav) is lines of words; a word starting with '#' begins a comment.
//   volume V                 peak of the finished sound as a fraction of full scale (default 0.5)
//   <wave> key=value ...     one voice; wave is square, triangle, sine, saw or noise
//   notes key=value ... : N  a melody: one voice per note N (C5, F#4, Bb3, "-" a rest, "G5*3" three steps)
// Voice keys: at (start, s), len (s), freq (Hz; for noise, how often a new value is drawn), to (end
// frequency of an exponential sweep), gain, attack and release (linear ramps, s), decay (exponential
// fall, time constant in s), duty (square), vib and vibdepth (vibrato rate in Hz and depth as a
// fraction of the frequency), soft (cutoff of a gentle two-stage low-pass, Hz), seed (noise). Notes lines also
// take step (s between notes); freq comes from each note. The voices are summed and scaled to the peak.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The sample rate of every generated sound (mono, signed 16-bit).
constexpr int kRecipeRate = 22050;

// Renders the recipe text into samples. False, with "line N: reason" in error, when a line is
// malformed, the sound would be longer than ten seconds, or it is silent.
bool renderSoundRecipe(const std::string& text, std::vector<int16_t>& samples, std::string& error);

// Writes samples as a 22050 Hz mono 16-bit PCM WAV file. False when the file cannot be written.
bool writeWavFile(const std::string& path, const std::vector<int16_t>& samples);

// Writes every sound the game plays under outDir/sounds/ from the recipes under assetsDir/sounds/.
// False, with a one-line reason in error, when a recipe is missing or malformed or a file cannot be written.
bool writeDefaultSounds(const std::string& assetsDir, const std::string& outDir, std::string& error);
