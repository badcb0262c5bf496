// SPDX-License-Identifier: MIT
// The play field's building blocks: GridPos, the four directions, the grid Cell and BaseEntity,
// the root of every piece. Pieces meet only through the grid; nothing here knows a piece kind.
#pragma once
#include <cstdint>

// A pair of signed coordinates: a grid cell (column, row), a path point or a screen point.
struct GridPos {
  int32_t x = 0;
  int32_t y = 0;

  GridPos() = default;
  GridPos(int32_t px, int32_t py) : x(px), y(py) {}
  void set(int32_t px, int32_t py) {
    x = px;
    y = py;
  }
  bool operator==(const GridPos& o) const { return x == o.x && y == o.y; }
  bool operator!=(const GridPos& o) const { return !(*this == o); }
  // Straight-line distance to (px, py), truncated toward zero: diagonal neighbours are 1 apart.
  int32_t distanceTo(int32_t px, int32_t py) const;
  // |dx| + |dy| to (px, py).
  int32_t manhattanTo(int32_t px, int32_t py) const;
};

// Shared by the player, butterflies, boxes and the direction buttons.
enum Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

// (x, y) moved by distance in direction: Up is row - 1, Left column - 1. Unknown directions stay put.
inline GridPos stepFrom(int32_t x, int32_t y, int32_t direction, int32_t distance = 1) {
  return GridPos(x + distance * ((direction == Right) - (direction == Left)),
                 y + distance * ((direction == Down) - (direction == Up)));
}

// Field size and cell geometry: cell (x, y) is drawn at (8 + 18 x, 22 + 18 y).
constexpr int kGridColumns = 17;
constexpr int kGridRows = 11;
constexpr int kCellCount = kGridColumns * kGridRows;
constexpr int kCellPitch = 18;
constexpr int kFieldLeft = 8;
constexpr int kFieldTop = 22;

// True for a cell of the field; a step off its border ends outside.
inline bool onField(GridPos p) { return p.x >= 0 && p.x < kGridColumns && p.y >= 0 && p.y < kGridRows; }

// Piece kind codes; boxes and wells keep 0.
enum PieceKind : int32_t { KindNone = 0, KindPlayer = 1, KindButterfly = 2, KindMushroom = 3, KindHat = 4 };

class BaseEntity {
 public:
  BaseEntity() = default;
  virtual ~BaseEntity() = default;

  // Advances the piece by one game tick; called by the grid sweep while a cell points at it.
  virtual void update() {}
  // Draws the piece onto the back buffer; called once per rendered frame while a cell points at it.
  virtual void draw() {}
  // A mover (player or butterfly, always code 1) ran into this piece.
  virtual void interact(int32_t code, BaseEntity* other) {
    (void)code;
    (void)other;
  }

  GridPos position() const { return GridPos(x, y); }
  void setPosition(int32_t px, int32_t py) {
    x = px;
    y = py;
  }

  int32_t kind = KindNone;
  int32_t x = 0;
  int32_t y = 0;
  uint8_t active = 0;
};

struct Cell {
  BaseEntity* occupant = nullptr;  // not owning
  int32_t screenX = 0;
  int32_t screenY = 0;
};

// The cell containing screen point (px, py): the 18 x 18 pixels one right of and below the
// cell's drawing position. (-1, -1) for a point in no cell.
GridPos cellAtPoint(int32_t px, int32_t py);
