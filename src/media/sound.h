// SPDX-License-Identifier: MIT
// The one-voice sound player: 22050 Hz stereo signed 16-bit, fed by SDL's audio callback.
// Starting a sound replaces whatever was playing. The only state shared with the audio thread is
// the voice (buffer, length, position), swapped under SDL's audio lock.
#pragma once
#include <SDL.h>

#include <cstdint>

// The device format every sound is converted to before it becomes the current sound.
constexpr int kSoundRate = 22050;
constexpr Uint16 kSoundFormat = AUDIO_S16LSB;
constexpr int kSoundChannels = 2;
constexpr int kSoundBufferFrames = 512;

class SoundPlayer {
 public:
  // Becomes the program's player, opens the audio device (a failure is ignored: the game runs
  // silently) and unpauses it.
  SoundPlayer();
  // Closes the audio device, frees the last sound and stops being the program's player.
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Plays the WAV file at path from its start, cutting off the current sound. Does nothing while
  // the sound setting is off, or when the file is missing, not plain PCM or cannot be converted.
  void play(const char* path);

  // The device callback: mixes up to len bytes of the program's player's sound into stream.
  static void audioCallback(void* userdata, Uint8* stream, int len);

  // The voice, for tests.
  const Uint8* currentSound() const { return sound_; }
  uint32_t length() const { return length_; }
  uint32_t position() const { return position_; }

 private:
  // Makes buffer (malloc'ed, in the device format) the sound to play from its start.
  void replaceSound(Uint8* buffer, uint32_t length);

  Uint8* sound_ = nullptr;
  uint32_t length_ = 0;
  uint32_t position_ = 0;
};

// True when src (read from its start, rewound to it afterwards) is a WAV file the player accepts:
// "RIFF"/"WAVE", a "fmt " chunk of PCM (tag 1) with 1 or 2 channels of 8 or 16 bits at 2000 to
// 96000 Hz, a non-empty "data" chunk, and every chunk inside the file. Used before SDL's loader
// sees a file, and by the kit's checks.
bool isPlainPcmWav(SDL_RWops* src);

// How a player opens the audio device: SDL_OpenAudio, or a stand-in that a test puts here to see
// the request. Returns what SDL_OpenAudio returns.
extern int (*openAudioDevice)(SDL_AudioSpec* wanted, SDL_AudioSpec* obtained);

// The program's sound player (null until one is built). play() through it from anywhere.
SoundPlayer* soundPlayer();
// Plays path on the program's sound player, if there is one.
void playSound(const char* path);
// The path of the last playSound request, whether or not anything played; empty before the
// first. Lets tests see which sound a piece asked for.
const char* lastSoundRequested();
