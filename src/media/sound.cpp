// SPDX-License-Identifier: MIT
// The one-voice sound player: opening the device, checking and converting WAV files, and the audio
// callback that mixes the current sound. Only play() and the callback touch the voice; the rest of
// the game reaches it through playSound().
#include "media/sound.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game.h"

namespace {
SoundPlayer* currentPlayer = nullptr;

// Effects are a few seconds long; anything far bigger is not one of ours and is not worth the memory.
constexpr uint32_t kMaxWavFileBytes = 16u << 20;
constexpr uint64_t kMaxConvertedBytes = 64u << 20;
constexpr uint32_t kMinWavRate = 2000;
constexpr uint32_t kMaxWavRate = 96000;

uint32_t le32(const Uint8* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const Uint8* p) { return uint16_t(p[0] | (p[1] << 8)); }

bool readAt(SDL_RWops* src, uint32_t pos, Uint8* out, int size) {
  if (SDL_RWseek(src, int(pos), RW_SEEK_SET) != int(pos)) return false;
  return SDL_RWread(src, out, size, 1) == 1;
}

// The walk below follows SDL's own loader step by step (it skips only "fact" and "LIST" before the
// format, then anything up to "data"), so every chunk that loader will read has been checked here.
bool checkChunks(SDL_RWops* src, uint32_t fileSize) {
  Uint8 head[12];
  if (fileSize < 12 || !readAt(src, 0, head, 12)) return false;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return false;
  if (le32(head + 4) > fileSize - 8) return false;

  uint32_t pos = 12;
  bool haveFormat = false;
  uint32_t frameBytes = 0;
  for (;;) {
    Uint8 chunk[8];
    if (fileSize - pos < 8 || !readAt(src, pos, chunk, 8)) return false;
    pos += 8;
    uint32_t size = le32(chunk + 4);
    if (size > fileSize - pos) return false;
    if (!haveFormat) {
      if (std::memcmp(chunk, "fact", 4) == 0 || std::memcmp(chunk, "LIST", 4) == 0) {
        pos += size;
        continue;
      }
      Uint8 fmt[16];
      if (std::memcmp(chunk, "fmt ", 4) != 0 || size < 16 || !readAt(src, pos, fmt, 16)) return false;
      uint16_t tag = le16(fmt), channels = le16(fmt + 2), bits = le16(fmt + 14);
      uint32_t rate = le32(fmt + 4);
      if (tag != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return false;
      if (rate < kMinWavRate || rate > kMaxWavRate) return false;
      frameBytes = channels * bits / 8u;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      return size >= frameBytes;
    }
    pos += size;
  }
}

// The device format from the WAV file's 8-bit or 16-bit PCM, mono or stereo, at the device rate
// times or divided by a power of two: doubling repeats each frame and halving keeps the first of
// each pair, as classic SDL 1.2 converts. sdl12-compat resamples through SDL 2's filters, which
// would make the same file sound (slightly) different; other shapes are left to the library. Null
// when the shape is not one of these or the result would be too large; the caller frees the result.
Uint8* convertExactly(const SDL_AudioSpec& wav, const Uint8* data, uint32_t length, uint32_t* outLength) {
  // A WAV file holds unsigned 8-bit or little-endian signed 16-bit samples.
  const bool eightBit = wav.format == AUDIO_U8;
  if (!eightBit && wav.format != AUDIO_S16LSB) return nullptr;
  if (wav.channels != 1 && wav.channels != 2) return nullptr;
  const int64_t rate = wav.freq;
  int up = 1, down = 1;  // each frame is written up times, and one frame of every down is kept
  while (kSoundRate > rate * up && up < 8) up *= 2;
  while (int64_t(kSoundRate) * down < rate && down < 8) down *= 2;
  if (rate * up != int64_t(kSoundRate) * down) return nullptr;
  const uint32_t frameBytes = wav.channels * (eightBit ? 1u : 2u);
  const uint64_t frames = uint64_t(length / frameBytes) / down;
  const uint64_t bytes = frames * up * 4;
  if (bytes == 0 || bytes > kMaxConvertedBytes) return nullptr;
  Uint8* out = static_cast<Uint8*>(std::malloc(size_t(bytes)));
  if (!out) return nullptr;
  auto sample = [&](const Uint8* at) {
    return eightBit ? int16_t((at[0] - 128) * 256) : int16_t(at[0] | at[1] << 8);
  };
  Uint8* to = out;
  for (uint64_t f = 0; f < frames; ++f) {
    const Uint8* frame = data + f * down * frameBytes;
    const int16_t left = sample(frame);
    const int16_t right = wav.channels == 2 ? sample(frame + frameBytes / 2) : left;
    for (int k = 0; k < up; ++k) {
      *to++ = Uint8(left & 0xFF);
      *to++ = Uint8(uint16_t(left) >> 8);
      *to++ = Uint8(right & 0xFF);
      *to++ = Uint8(uint16_t(right) >> 8);
    }
  }
  *outLength = uint32_t(bytes);
  return out;
}
}  // namespace

bool isPlainPcmWav(SDL_RWops* src) {
  if (!src) return false;
  int end = SDL_RWseek(src, 0, RW_SEEK_END);
  bool ok = end >= 0 && uint32_t(end) <= kMaxWavFileBytes && checkChunks(src, uint32_t(end));
  if (SDL_RWseek(src, 0, RW_SEEK_SET) != 0) return false;
  return ok;
}

int (*openAudioDevice)(SDL_AudioSpec* wanted, SDL_AudioSpec* obtained) = SDL_OpenAudio;

SoundPlayer::SoundPlayer() {
  currentPlayer = this;
  SDL_AudioSpec wanted;
  std::memset(&wanted, 0, sizeof wanted);
  wanted.freq = kSoundRate;
  wanted.format = kSoundFormat;
  wanted.channels = kSoundChannels;
  wanted.samples = kSoundBufferFrames;
  wanted.callback = audioCallback;
  wanted.userdata = nullptr;
  // Nothing asked back: SDL converts to whatever the hardware wants, so the callback always sees ours.
  openAudioDevice(&wanted, nullptr);
  SDL_PauseAudio(0);
}

SoundPlayer::~SoundPlayer() {
  // Closing first stops the audio thread, so nothing reads the buffer once it is freed.
  SDL_CloseAudio();
  std::free(sound_);
  sound_ = nullptr;
  if (currentPlayer == this) currentPlayer = nullptr;
}

void SoundPlayer::play(const char* path) {
  if (haveGame() && !game().menu.soundOn) return;
  if (!path) return;
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (!file) return;
  if (!isPlainPcmWav(file)) {
    SDL_RWclose(file);
    return;
  }
  SDL_AudioSpec fileSpec;
  Uint8* fileData = nullptr;
  Uint32 fileLength = 0;
  if (!SDL_LoadWAV_RW(file, 1, &fileSpec, &fileData, &fileLength)) return;

  uint32_t exactLength = 0;
  if (Uint8* exact = fileLength ? convertExactly(fileSpec, fileData, fileLength, &exactLength) : nullptr) {
    SDL_FreeWAV(fileData);
    replaceSound(exact, exactLength);
    return;
  }
  SDL_AudioCVT cvt;
  if (fileLength == 0 || SDL_BuildAudioCVT(&cvt, fileSpec.format, fileSpec.channels, fileSpec.freq, kSoundFormat,
                                           kSoundChannels, kSoundRate) < 0 ||
      cvt.len_mult < 1) {
    SDL_FreeWAV(fileData);
    return;
  }
  uint64_t bufferBytes = uint64_t(fileLength) * uint64_t(cvt.len_mult);
  Uint8* buffer = bufferBytes <= kMaxConvertedBytes ? static_cast<Uint8*>(std::malloc(size_t(bufferBytes))) : nullptr;
  if (!buffer) {
    SDL_FreeWAV(fileData);
    return;
  }
  std::memcpy(buffer, fileData, fileLength);
  cvt.buf = buffer;
  cvt.len = int(fileLength);
  int converted = SDL_ConvertAudio(&cvt);
  SDL_FreeWAV(fileData);
  if (converted < 0 || cvt.len_cvt <= 0 || uint64_t(cvt.len_cvt) > bufferBytes) {
    std::free(buffer);
    return;
  }

  replaceSound(buffer, uint32_t(cvt.len_cvt));
}

void SoundPlayer::replaceSound(Uint8* buffer, uint32_t length) {
  Uint8* old = sound_;
  SDL_LockAudio();
  position_ = 0;
  sound_ = buffer;
  length_ = length;
  SDL_UnlockAudio();
  std::free(old);
}

void SoundPlayer::audioCallback(void*, Uint8* stream, int len) {
  SoundPlayer* player = currentPlayer;
  if (!player || !player->sound_ || len <= 0) return;
  uint32_t amount = player->length_ - player->position_;
  if (uint32_t(len) < amount) amount = uint32_t(len);
  if (amount == 0) return;
  SDL_MixAudio(stream, player->sound_ + player->position_, amount, SDL_MIX_MAXVOLUME);
  player->position_ += amount;
}

SoundPlayer* soundPlayer() { return currentPlayer; }

namespace {
char lastRequest[256] = {};
}  // namespace

void playSound(const char* path) {
  if (path) std::snprintf(lastRequest, sizeof lastRequest, "%s", path);
  if (currentPlayer) currentPlayer->play(path);
}

const char* lastSoundRequested() { return lastRequest; }
