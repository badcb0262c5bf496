// (stub)
#include "media/sound.h"
SoundPlayer::SoundPlayer() {}
SoundPlayer::~SoundPlayer() {}
void SoundPlayer::play(const char*) {}
void SoundPlayer::audioCallback(void*, Uint8*, int) {}
SoundPlayer* soundPlayer() { return nullptr; }
void playSound(const char*) {}
