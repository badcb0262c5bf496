// SPDX-License-Identifier: MIT
// The frame renderer: the splash at start-up, then each frame from scratch: background, HUD,
// pieces, the get-ready / GO opening of a level, effects and the two overlays, then the flip.
// It owns the splash and opening timing; everything else only draws when asked to here.
#include "core/renderer.h"

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "levels/hint.h"
#include "media/font.h"
#include "media/pixels.h"
#include "media/sound.h"
#include "shell/display.h"
#include "util/clock.h"

namespace {
constexpr int32_t kSplashMs = 3000;
constexpr uint32_t kReadyDelayMs = 500;
constexpr uint32_t kReadyBaseMs = 1600;
constexpr uint32_t kGoMs = 300;
constexpr uint32_t kMsPerHintCharacter = 60;
constexpr float kVeilWeight = 0.8f;
const int kHintLineY[kHintLines] = {140, 154, 166, 178, 192};

void drawHud(Game& g) {
  const EntPlayer& p = g.player(0);
  char text[16];
  drawText(g.font, g.backBuffer, 8, 4, "Life:", Grey);
  std::snprintf(text, sizeof text, "%i%%", p.life);
  drawText(g.font, g.backBuffer, 42, 4, text, p.life > 49 ? Green : Red);
  drawText(g.font, g.backBuffer, 188, 4, "Score:", Grey);
  std::snprintf(text, sizeof text, "%i", p.score);
  drawText(g.font, g.backBuffer, 234, 4, text, Blue);
  drawText(g.font, g.backBuffer, 8, 224, "Level:", Grey);
  std::snprintf(text, sizeof text, "%i", g.levelNumber);
  drawText(g.font, g.backBuffer, 53, 224, text, Grey);
}

// The opening of a level: nothing for half a second, the get-ready banner (over a blue veil
// with the hint, if the level has one) for 1.1 s plus 60 ms a hint character, GO for 0.3 s.
// The deadlines are compared unsigned, as tick counts.
void drawOpening(Game& g) {
  const uint32_t start = static_cast<uint32_t>(g.readyStartTicks);
  const uint32_t hintLength = static_cast<uint32_t>(std::strlen(g.levelHint));
  const uint32_t readyEnd = start + kMsPerHintCharacter * hintLength + kReadyBaseMs;

  if (g.levelStarted == 0 &&
      static_cast<int32_t>(ticksNow()) > g.readyStartTicks + static_cast<int32_t>(kReadyDelayMs) &&
      ticksNow() < readyEnd) {
    if (hintLength > 0) {
      // The veil covers the back buffer, whatever size the window is shown at.
      SDL_Rect whole = makeRect(0, 0, g.backBuffer->w, g.backBuffer->h);
      tintRect(g.backBuffer, whole, SDL_MapRGB(g.backBuffer->format, 0, 120, 230), kVeilWeight);
    }
    drawImage(g.getReadyImage, g.backBuffer, 45, 100);
    if (hintLength > 0) {
      for (int line = 0; line < kHintLines; ++line)
        drawText(g.font, g.backBuffer, 40, kHintLineY[line], hintLines[line], White);
    }
  }
  if (g.levelStarted == 0 && ticksNow() > readyEnd) drawImage(g.goImage, g.backBuffer, 75, 90);
  if (g.levelStarted == 0 && ticksNow() > readyEnd + kGoMs) {
    g.levelStarted = 1;
    playSound("sounds/go.wav");
  }
}
}  // namespace

void prepareVeil(SDL_Surface* backBuffer) {
  if (backBuffer) prepareTint(backBuffer, SDL_MapRGB(backBuffer->format, 0, 120, 230), kVeilWeight);
}

void drawPieces() {
  Game& g = game();
  for (int y = 0; y < kGridRows; ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      BaseEntity* piece = g.cellAt(x, y).occupant;
      if (piece) piece->draw();
    }
  }
}

void (*frameOverlay)(SDL_Surface* backBuffer) = nullptr;

void renderFrame() {
  Game& g = game();
  if (!g.backBuffer) return;

  if (g.splashStart == 0) {
    playSound("sounds/init.wav");
    // 0 means "not begun", so a splash begun at tick 0 is stamped 1 rather than begun twice.
    int32_t now = static_cast<int32_t>(ticksNow());
    g.splashStart = now != 0 ? now : 1;
  }
  if (g.splashStart != -1) {
    drawImage(g.images.find("sprites/sban.fif"), g.backBuffer, 0, 0);
    if (frameOverlay) frameOverlay(g.backBuffer);
    presentFrame(g.backBuffer);
    if (static_cast<int32_t>(ticksNow()) > g.splashStart + kSplashMs) g.splashStart = -1;
    return;
  }

  drawImage(g.bonusKind == 2 ? g.moleGridImage : g.gridImage, g.backBuffer, 0, 0);
  drawHud(g);

  drawPieces();
  drawLoweredLabels();

  // A bonus level, and any level during which the menu is opened, skips the opening.
  if (g.bonusPending != 0 || g.menu.open == 1) {
    g.levelStarted = 1;
    g.bonusPending = 0;
  }
  drawOpening(g);

  g.effects.drawEffects();
  // The end-of-run screen stands in for the menu until it gives way to the scores.
  if (g.runEnd.shown) {
    g.runEnd.drawRunEnd();
  } else {
    if (g.menu.open == 1) g.menu.drawMenu();
    if (g.highScores.shown == 1) g.highScores.drawScores();
  }
  if (frameOverlay) frameOverlay(g.backBuffer);
  presentFrame(g.backBuffer);
}
