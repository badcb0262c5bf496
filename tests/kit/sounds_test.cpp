// SPDX-License-Identifier: MIT
// The default sounds the kit synthesizes from assets/sounds/: every file the game plays exists in
// the generated data folder, passes the player's PCM check, loads in SDL, and is audible but unclipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "media/sound.h"

namespace {
const char* const kGameSounds[] = {
    "movebox",   "boxdestroy", "freezeboxes", "gravepickup", "hit",       "purplepickup", "crunch/c1", "crunch/c2",
    "crunch/c3", "crunch/c4",  "crunch/c5",   "crunch/c6",   "crunch/c7", "crunch/c8",    "crunch/c9", "lastred",
    "bde",       "death",      "wellshow",    "well",        "init",      "go"};
}  // namespace

TEST(DefaultSounds, EveryGameSoundIsAnAudiblePlainPcmWav) {
  for (const char* name : kGameSounds) {
    SCOPED_TRACE(name);
    std::string path = std::string(MORVANE_DATA) + "/sounds/" + name + ".wav";
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(isPlainPcmWav(file));
    SDL_AudioSpec loaded;
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV_RW(file, 1, &loaded, &data, &length), nullptr);
    EXPECT_EQ(loaded.format, AUDIO_S16LSB);
    EXPECT_EQ(loaded.channels, 1);
    EXPECT_EQ(loaded.freq, 22050);

    double seconds = length / 2.0 / loaded.freq;
    EXPECT_GE(seconds, 0.05);
    EXPECT_LE(seconds, 3.0);
    int peak = 0;
    for (Uint32 i = 0; i + 1 < length; i += 2) peak = std::max(peak, std::abs(int(Sint16(data[i] | (data[i + 1] << 8)))));
    // Audible, yet well below full scale so nothing clips once converted and mixed.
    EXPECT_GT(peak, 32767 / 5);
    EXPECT_LT(peak, 32767 * 3 / 4);
    SDL_FreeWAV(data);
  }
}
