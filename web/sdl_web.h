// SPDX-License-Identifier: MIT
// The web build's stand-ins for the parts of SDL 1.2 that Emscripten's SDL does not give the way
// the game needs them. Included ahead of every game source of the web build (never in desktop or
// handheld builds), it renames those calls to the stand-ins:
// - surfaces: Emscripten keeps each surface in a canvas, makes every surface 32-bit, ignores
//   colour keys and copies a whole canvas back to memory after every blit. The game's surfaces
//   live in memory instead (web/sdl_surfaces.cpp), at the depth asked for, so every drawing rule
//   gives the very pixels of the desktop; only the finished frame goes to the page's canvas.
// - sound files: Emscripten has no file-backed SDL_RWops, WAV loader or mixer
//   (web/sdl_sound.cpp); its audio device itself is used as it is, but opened only once the page
//   has an audio context: making one can hold a page up for half a second, so the page makes it at
//   the visitor's first key or touch (before which a browser plays nothing anyway) and the web
//   shell then opens the device the game asked for (webOpenAudioWhenAllowed).
#pragma once
#include <SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

SDL_Surface* webCreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 rmask, Uint32 gmask,
                                 Uint32 bmask, Uint32 amask);
void webFreeSurface(SDL_Surface* surface);
int webSetColorKey(SDL_Surface* surface, int flag, Uint32 key);
Uint32 webMapRGB(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b);
int webUpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect);
int webFillRect(SDL_Surface* dst, SDL_Rect* dstrect, Uint32 color);
int webLockSurface(SDL_Surface* surface);
void webUnlockSurface(SDL_Surface* surface);

SDL_RWops* webRWFromFile(const char* path, const char* mode);
SDL_AudioSpec* webLoadWAV_RW(SDL_RWops* src, int freesrc, SDL_AudioSpec* spec, Uint8** data, Uint32* length);
void webFreeWAV(Uint8* data);
int webBuildAudioCVT(SDL_AudioCVT* cvt, Uint16 srcFormat, Uint8 srcChannels, int srcRate, Uint16 dstFormat,
                     Uint8 dstChannels, int dstRate);
int webConvertAudio(SDL_AudioCVT* cvt);
void webMixAudio(Uint8* dst, const Uint8* src, Uint32 length, int volume);
int webOpenAudio(SDL_AudioSpec* wanted, SDL_AudioSpec* obtained);
void webPauseAudio(int pause);
void webCloseAudio(void);
void webOpenAudioWhenAllowed(void);

#ifdef __cplusplus
}
#endif

#define SDL_CreateRGBSurface webCreateRGBSurface
#define SDL_FreeSurface webFreeSurface
#define SDL_SetColorKey webSetColorKey
#define SDL_MapRGB webMapRGB
#undef SDL_BlitSurface
#define SDL_BlitSurface webUpperBlit
#define SDL_UpperBlit webUpperBlit
#define SDL_FillRect webFillRect
#define SDL_LockSurface webLockSurface
#define SDL_UnlockSurface webUnlockSurface
#undef SDL_MUSTLOCK
#define SDL_MUSTLOCK(surface) 0
#define SDL_RWFromFile webRWFromFile
#define SDL_LoadWAV_RW webLoadWAV_RW
#define SDL_FreeWAV webFreeWAV
#define SDL_BuildAudioCVT webBuildAudioCVT
#define SDL_ConvertAudio webConvertAudio
#define SDL_MixAudio webMixAudio
#define SDL_OpenAudio webOpenAudio
#define SDL_PauseAudio webPauseAudio
#define SDL_CloseAudio webCloseAudio
