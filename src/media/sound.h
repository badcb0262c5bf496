// The one-voice sound player: 22050 Hz stereo signed 16-bit, fed by SDL's audio callback.
// Starting a sound replaces whatever was playing. The only state shared with the audio thread is
// the voice (buffer, length, position), swapped under SDL's audio lock.
#pragma once
#include <SDL.h>

#include <cstdint>

class SoundPlayer {
 public:
  // Opens the audio device (a failure is ignored: the game runs silently) and unpauses it.
  SoundPlayer();
  // Closes the audio device and frees the last sound.
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Plays the WAV file at path from its start, cutting off the current sound. Does nothing while
  // the sound setting is off, or when the file is missing, not plain PCM or cannot be converted.
  void play(const char* path);

  // The device callback: mixes up to len bytes of the current sound into stream.
  static void audioCallback(void* userdata, Uint8* stream, int len);

  // The voice, for tests.
  const Uint8* currentSound() const { return sound_; }
  uint32_t length() const { return length_; }
  uint32_t position() const { return position_; }

 private:
  Uint8* sound_ = nullptr;
  uint32_t length_ = 0;
  uint32_t position_ = 0;
};

// The program's sound player (null until one is built). play() through it from anywhere.
SoundPlayer* soundPlayer();
// Plays path on the program's sound player, if there is one.
void playSound(const char* path);
