// SPDX-License-Identifier: MIT
// EntButterfly: route and free flight, the chase of a nearby player, the strike that takes it out
// of play, the wing flap and the one-pixel slide between cells. It changes other pieces only
// through their interact and the grid.
#include "player/butterfly.h"

#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "media/pixels.h"
#include "util/clock.h"
#include "util/random.h"

namespace {
constexpr int32_t kWingPeriodMs = 180;
constexpr int32_t kSlideStepMs = 50;
constexpr int32_t kWanderMinMs = 700;
constexpr int32_t kWanderMaxMs = 2700;  // exclusive
// A route butterfly turns on a player in the 3 x 3 block around it, a free one in the 5 x 5 block.
constexpr int32_t kRouteChaseDistance = 1;
constexpr int32_t kFreeChaseDistance = 2;

// Three wing frames for each direction, in the order Up, Down, Left, Right.
const char* const kSprites[12] = {
    "sprites/butterfly/bu1.fif", "sprites/butterfly/bu2.fif", "sprites/butterfly/bu3.fif",
    "sprites/butterfly/bd1.fif", "sprites/butterfly/bd2.fif", "sprites/butterfly/bd3.fif",
    "sprites/butterfly/bl1.fif", "sprites/butterfly/bl2.fif", "sprites/butterfly/bl3.fif",
    "sprites/butterfly/br1.fif", "sprites/butterfly/br2.fif", "sprites/butterfly/br3.fif"};

int32_t now() { return static_cast<int32_t>(ticksNow()); }

// The last player, in index order, whose cell lies within distance of (x, y); null if none.
const EntPlayer* playerInRange(int32_t x, int32_t y, int32_t distance) {
  Game& g = game();
  const EntPlayer* found = nullptr;
  for (int i = 0; i < g.playerCount && i < kMaxPlayers; ++i)
    if (g.player(i).position().distanceTo(x, y) <= distance) found = &g.player(i);
  return found;
}
}  // namespace

int32_t routeDirection(char c) {
  switch (c) {
    case 'u': return Up;
    case 'd': return Down;
    case 'l': return Left;
    case 'r': return Right;
    default: return -1;
  }
}


void EntButterfly::setUpButterfly(const char* routeText) {
  for (int i = 0; i < 12; ++i) sprites[i] = game().images.find(kSprites[i]);
  facing = Up;
  wingFrame = 0;
  lastWingTime = 0;
  lastWanderTime = 0;
  lastStepTime = 0;
  wanderPeriod = 0;
  routeIndex = 0;
  moving = 0;
  caught = 0;
  std::memset(route, 0, sizeof route);
  if (routeText) std::strncpy(route, routeText, kRouteLength);
  active = 1;
  kind = KindButterfly;
}

void EntButterfly::flyMove(int32_t direction) {
  if (caught == 1 || active == 0 || game().levelStarted == 0) return;
  Cell* target = beginStep(direction, game().grid);
  if (!target) return;
  BaseEntity* other = target->occupant;
  if (other && other->active == 1) {
    other->interact(1, this);
    // Having struck a player, the butterfly leaves play but stays its cell's occupant: nothing
    // draws or updates it any more, and the player may walk over it.
    if (other->kind == KindPlayer) {
      caught = 1;
      active = 0;
    }
    return;
  }
  enterCell(game().grid);
}

void EntButterfly::chase(const EntPlayer& player) {
  const int32_t dx = player.x - x;
  const int32_t dy = player.y - y;
  // A diagonal neighbour is approached vertically first.
  if (std::abs(dx) > std::abs(dy)) {
    flyMove(dx > 0 ? Right : Left);
  } else if (dy != 0) {
    flyMove(dy > 0 ? Down : Up);
  }
}

void EntButterfly::update() {
  if (active == 0 || game().levelStarted == 0) return;

  if (now() > lastWingTime + kWingPeriodMs) {
    wingFrame = wingFrame + 1 > 2 ? 0 : wingFrame + 1;
    lastWingTime = now();
  }

  if (moving == 0) {
    if (route[0] != 0 && route[0] != 'X') {
      if (const EntPlayer* target = playerInRange(x, y, kRouteChaseDistance)) {
        chase(*target);
        return;
      }
      const char next = route[routeIndex];
      if (next == 0) {
        // The tick that meets the end of the route only rewinds it.
        routeIndex = 0;
        return;
      }
      const int32_t direction = routeDirection(next);
      if (direction < 0) return;  // halted for good
      flyMove(direction);
      ++routeIndex;
      return;
    }
    if (const EntPlayer* target = playerInRange(x, y, kFreeChaseDistance)) {
      chase(*target);
      return;
    }
    if (now() > lastWanderTime + wanderPeriod) {
      flyMove(randomRange(Up, Right + 1));
      // The wait runs from the request, not from the end of the slide it starts.
      lastWanderTime = now();
      wanderPeriod = randomRange(kWanderMinMs, kWanderMaxMs);
    }
  }

  if (moving == 1) {
    if (now() > lastStepTime + kSlideStepMs) {
      const GridPos slid = stepFrom(slideX, slideY, facing);
      slideX = slid.x;
      slideY = slid.y;
      lastStepTime = now();
    }
    const Cell& home = game().cellAt(x, y);
    if (slideX == home.screenX && slideY == home.screenY) moving = 0;
  }
}

void EntButterfly::draw() {
  if (active == 0) return;
  if (facing < Up || facing > Right || wingFrame < 0 || wingFrame > 2) return;
  const GridPos base = drawnAt(game().grid);
  drawImage(sprites[facing * 3 + wingFrame], game().backBuffer, base.x + 1, base.y + 1);
}
