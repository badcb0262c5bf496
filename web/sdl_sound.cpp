// SPDX-License-Identifier: MIT
// Sound files for the web build: a file-backed SDL_RWops over stdio, the WAV reader for plain PCM
// and SDL 1.2's 16-bit mixing, which Emscripten's SDL leaves out. Its audio device is used as is,
// opened once the page has an audio context.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sdl_web.h"

namespace {
struct FileOps {
  SDL_RWops ops;
  FILE* file;
};

FILE* fileOf(SDL_RWops* ops) { return reinterpret_cast<FileOps*>(ops)->file; }

long seekFile(SDL_RWops* ops, long offset, int whence) {
  if (std::fseek(fileOf(ops), offset, whence) != 0) return -1;
  return std::ftell(fileOf(ops));
}
size_t readFile(SDL_RWops* ops, void* to, size_t size, size_t count) { return std::fread(to, size, count, fileOf(ops)); }
size_t writeFile(SDL_RWops* ops, const void* from, size_t size, size_t count) {
  return std::fwrite(from, size, count, fileOf(ops));
}
int closeFile(SDL_RWops* ops) {
  const int status = std::fclose(fileOf(ops));
  std::free(ops);
  return status == 0 ? 0 : -1;
}

Uint32 le32(const Uint8* p) { return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16 | Uint32(p[3]) << 24; }
Uint16 le16(const Uint8* p) { return Uint16(p[0] | p[1] << 8); }

// A WAV file larger than this is not one of the game's short effects.
constexpr long kMaxWavBytes = 16 * 1024 * 1024;
}  // namespace

extern "C" {

SDL_RWops* webRWFromFile(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  FILE* file = std::fopen(path, mode);
  if (!file) return nullptr;
  FileOps* ops = static_cast<FileOps*>(std::calloc(1, sizeof(FileOps)));
  if (!ops) {
    std::fclose(file);
    return nullptr;
  }
  ops->ops.seek = seekFile;
  ops->ops.read = readFile;
  ops->ops.write = writeFile;
  ops->ops.close = closeFile;
  ops->file = file;
  return &ops->ops;
}

// Plain PCM only (format tag 1, 8 or 16 bits): the fmt chunk gives the shape, the data chunk the
// samples, copied into a malloc'ed buffer for webFreeWAV. Null when the file is not such a WAV.
SDL_AudioSpec* webLoadWAV_RW(SDL_RWops* src, int freesrc, SDL_AudioSpec* spec, Uint8** data, Uint32* length) {
  if (!src || !spec || !data || !length) return nullptr;
  SDL_AudioSpec* result = nullptr;
  Uint8* whole = nullptr;
  const long size = SDL_RWseek(src, 0, RW_SEEK_END);
  if (size >= 12 && size <= kMaxWavBytes && SDL_RWseek(src, 0, RW_SEEK_SET) == 0 &&
      (whole = static_cast<Uint8*>(std::malloc(size_t(size)))) != nullptr &&
      SDL_RWread(src, whole, size_t(size), 1) == 1 && std::memcmp(whole, "RIFF", 4) == 0 &&
      std::memcmp(whole + 8, "WAVE", 4) == 0) {
    const Uint8* fmt = nullptr;
    const Uint8* samples = nullptr;
    Uint32 sampleBytes = 0;
    for (long pos = 12; pos + 8 <= size;) {
      const Uint32 chunk = le32(whole + pos + 4);
      if (chunk > Uint32(size - pos - 8)) break;
      if (std::memcmp(whole + pos, "fmt ", 4) == 0 && chunk >= 16) fmt = whole + pos + 8;
      if (std::memcmp(whole + pos, "data", 4) == 0) {
        samples = whole + pos + 8;
        sampleBytes = chunk;
      }
      pos += 8 + long(chunk) + (chunk & 1);
    }
    const Uint16 bits = fmt ? le16(fmt + 14) : 0;
    if (fmt && samples && le16(fmt) == 1 && (bits == 8 || bits == 16) &&
        (*data = static_cast<Uint8*>(std::malloc(sampleBytes ? sampleBytes : 1))) != nullptr) {
      std::memset(spec, 0, sizeof *spec);
      spec->freq = int(le32(fmt + 4));
      spec->format = bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
      spec->channels = Uint8(le16(fmt + 2));
      spec->samples = 4096;
      std::memcpy(*data, samples, sampleBytes);
      *length = sampleBytes;
      result = spec;
    }
  }
  std::free(whole);
  if (freesrc) SDL_RWclose(src);
  return result;
}

void webFreeWAV(Uint8* data) { std::free(data); }

// The game's own sounds are all in shapes its exact converter handles; a file of any other shape
// is refused, so it plays nothing rather than something converted differently from the desktop.
int webBuildAudioCVT(SDL_AudioCVT* cvt, Uint16, Uint8, int, Uint16, Uint8, int) {
  if (cvt) std::memset(cvt, 0, sizeof *cvt);
  return -1;
}

int webConvertAudio(SDL_AudioCVT*) { return -1; }

// SDL 1.2's mixing of signed 16-bit little-endian samples: the source scaled by volume / 128,
// added, held within the 16-bit range.
void webMixAudio(Uint8* dst, const Uint8* src, Uint32 length, int volume) {
  if (!dst || !src || volume == 0) return;
  for (Uint32 i = 0; i + 1 < length; i += 2) {
    int mixed = Sint16(src[i] | src[i + 1] << 8) * volume / SDL_MIX_MAXVOLUME + Sint16(dst[i] | dst[i + 1] << 8);
    if (mixed > 32767) mixed = 32767;
    if (mixed < -32768) mixed = -32768;
    dst[i] = Uint8(mixed & 0xFF);
    dst[i + 1] = Uint8((mixed >> 8) & 0xFF);
  }
}

// The device the game asked for, kept until the page has an audio context to open it with.
namespace {
SDL_AudioSpec wantedAudio;
bool audioWanted = false;
bool audioOpen = false;
int audioPaused = 1;
}  // namespace

#undef SDL_OpenAudio
#undef SDL_PauseAudio
#undef SDL_CloseAudio

int webOpenAudio(SDL_AudioSpec* wanted, SDL_AudioSpec* obtained) {
  if (!wanted || audioWanted) return -1;
  wantedAudio = *wanted;
  audioWanted = true;
  if (obtained) *obtained = *wanted;
  webOpenAudioWhenAllowed();
  return 0;
}

void webPauseAudio(int pause) {
  audioPaused = pause;
  if (audioOpen) SDL_PauseAudio(pause);
}

void webCloseAudio(void) {
  if (audioOpen) SDL_CloseAudio();
  audioWanted = audioOpen = false;
}

void webOpenAudioWhenAllowed(void) {
  if (!audioWanted || audioOpen || !EM_ASM_INT({ return typeof SDL == 'object' && SDL.audioContext ? 1 : 0; })) return;
  audioOpen = SDL_OpenAudio(&wantedAudio, nullptr) == 0;
  if (!audioOpen) audioWanted = false;
  if (audioOpen) SDL_PauseAudio(audioPaused);
}

}  // extern "C"
