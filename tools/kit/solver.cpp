// The breadth-first level solver. A state is a bit string: the crate cells (192 bits, one per
// cell), one bit per removable piece still in place (steel blocks, mushrooms, hats), then the
// player's cell, the purple power and the freeze. States are stored once, in the order they are
// found, which is also the order they are expanded; a hash table of their indices finds repeats.
#include "solver.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/game.h"
#include "shell/headless.h"

namespace {
constexpr int kCrateWords = 3;  // 187 cells in 192 bits
constexpr int kRemovableBase = kCrateWords * 64;

enum Removable : uint8_t { RemSteel, RemRed, RemPurple, RemBlue, RemGolden, RemNumbered, RemExit, RemHat };

class Search {
 public:
  Search(int64_t maxStates, const SolveProgress& progress) : maxStates_(maxStates), progress_(progress) {}
  SolveResult run();

 private:
  // Bit access on a state of words_ words.
  static bool bit(const uint64_t* s, int i) { return (s[i >> 6] >> (i & 63)) & 1; }
  static void setBit(uint64_t* s, int i, bool on) {
    if (on)
      s[i >> 6] |= uint64_t(1) << (i & 63);
    else
      s[i >> 6] &= ~(uint64_t(1) << (i & 63));
  }
  int player(const uint64_t* s) const {
    int p = 0;
    for (int i = 0; i < 8; ++i) p |= bit(s, playerBit_ + i) << i;
    return p;
  }
  void setPlayer(uint64_t* s, int cell) const {
    for (int i = 0; i < 8; ++i) setBit(s, playerBit_ + i, (cell >> i) & 1);
  }
  // What stands in cell c of state s.
  bool crate(const uint64_t* s, int c) const { return bit(s, c); }
  int removableAt(const uint64_t* s, int c) const {
    int r = removableOf_[c];
    return r >= 0 && bit(s, kRemovableBase + r) ? r : -1;
  }
  bool isFree(const uint64_t* s, int c) const { return !wall_[c] && !crate(s, c) && removableAt(s, c) < 0; }
  int eaten(const uint64_t* s, Removable kind) const;

  enum Request { Nothing, Acted, Stepped, Won };
  Request request(uint64_t* s, int direction) const;
  int64_t find(const uint64_t* s) const;
  void insert(int64_t index);
  bool add(const uint64_t* s, int32_t parent, char move);
  std::string path(int64_t index, char last) const;

  int64_t maxStates_;
  const SolveProgress& progress_;
  bool stopped_ = false;  // progress_ asked the search to stop
  int words_ = 0;
  int playerBit_ = 0;
  bool wall_[kCellCount] = {};
  int removableOf_[kCellCount];
  std::vector<Removable> removableKind_;
  // The bits of the red and of the purple mushrooms, to count those eaten.
  std::vector<uint64_t> redMask_;
  std::vector<uint64_t> purpleMask_;
  int redCount_ = 0;
  int64_t startLife_ = 0;  // the life the player brings into the level
  std::vector<uint64_t> states_;
  std::vector<int32_t> parent_;
  std::vector<char> move_;
  std::vector<int32_t> table_;
};

int Search::eaten(const uint64_t* s, Removable kind) const {
  const std::vector<uint64_t>& mask = kind == RemRed ? redMask_ : purpleMask_;
  int n = 0;
  for (int i = 0; i < words_; ++i) n += __builtin_popcountll(mask[static_cast<size_t>(i)] & ~s[i]);
  return n;
}

// One move request of the player, as EntPlayer::move and the pieces it bumps would answer it.
Search::Request Search::request(uint64_t* s, int direction) const {
  const int here = player(s);
  const GridPos to = stepFrom(here % kGridColumns, here / kGridColumns, direction);
  if (to.x < 0 || to.x >= kGridColumns || to.y < 0 || to.y >= kGridRows) return Nothing;
  const int t = to.y * kGridColumns + to.x;
  if (isFree(s, t)) {
    setPlayer(s, t);
    return Stepped;
  }
  if (wall_[t]) return Nothing;
  const bool purplePower = bit(s, playerBit_ + 8);
  const int r = removableAt(s, t);
  const bool steel = r >= 0 && removableKind_[r] == RemSteel;
  if (crate(s, t) || steel) {
    if (purplePower) {  // the smash
      if (steel) setBit(s, kRemovableBase + r, false);
      setBit(s, t, false);
      setBit(s, playerBit_ + 8, false);
      return Acted;
    }
    if (steel || bit(s, playerBit_ + 9)) return Nothing;  // steel, or every crate frozen
    const GridPos behind = stepFrom(to.x, to.y, direction);
    if (behind.x < 0 || behind.x >= kGridColumns || behind.y < 0 || behind.y >= kGridRows) return Nothing;
    const int b = behind.y * kGridColumns + behind.x;
    if (!isFree(s, b)) return Nothing;
    setBit(s, t, false);
    setBit(s, b, true);
    return Acted;
  }
  // A mushroom is eaten, a hat put on: either way the cell empties.
  setBit(s, kRemovableBase + r, false);
  switch (removableKind_[r]) {
    case RemRed:
      if (eaten(s, RemRed) == redCount_) return Won;
      break;
    case RemExit:
      return Won;
    case RemPurple:
      // Life at or below zero is death on the next tick: never a way forward.
      if (startLife_ + 10 * eaten(s, RemRed) - 40 * eaten(s, RemPurple) <= 0) return Nothing;
      break;
    case RemBlue:
      setBit(s, playerBit_ + 9, true);
      break;
    case RemGolden:
      setBit(s, playerBit_ + 8, true);
      break;
    default:
      break;
  }
  return Acted;
}

int64_t Search::find(const uint64_t* s) const {
  const size_t mask = table_.size() - 1;
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < words_; ++i) h = (h ^ s[i]) * 1099511628211ull;
  for (size_t slot = (h ^ (h >> 29)) & mask;; slot = (slot + 1) & mask) {
    const int32_t index = table_[slot];
    if (index < 0) return -1 - static_cast<int64_t>(slot);
    if (std::memcmp(&states_[static_cast<size_t>(index) * words_], s, sizeof(uint64_t) * words_) == 0) return index;
  }
}

void Search::insert(int64_t index) {
  const int64_t where = find(&states_[static_cast<size_t>(index) * words_]);
  table_[static_cast<size_t>(-1 - where)] = static_cast<int32_t>(index);
}

bool Search::add(const uint64_t* s, int32_t parent, char move) {
  if (find(s) >= 0) return false;
  const int64_t index = static_cast<int64_t>(parent_.size());
  states_.insert(states_.end(), s, s + words_);
  parent_.push_back(parent);
  move_.push_back(move);
  // Kept at most half full, so probing stays short.
  if (parent_.size() * 2 > table_.size()) {
    table_.assign(table_.size() * 2, -1);
    for (int64_t i = 0; i <= index; ++i) insert(i);
  } else {
    insert(index);
  }
  if (progress_ && parent_.size() % kSolveProgressEvery == 0 && !progress_(static_cast<int64_t>(parent_.size())))
    stopped_ = true;
  return true;
}

std::string Search::path(int64_t index, char last) const {
  std::string moves(1, last);
  for (int64_t i = index; parent_[static_cast<size_t>(i)] >= 0; i = parent_[static_cast<size_t>(i)])
    moves += move_[static_cast<size_t>(i)];
  std::reverse(moves.begin(), moves.end());
  return moves;
}

SolveResult Search::run() {
  std::fill(removableOf_, removableOf_ + kCellCount, -1);
  int start = -1;
  std::vector<int> crates;
  for (int y = 0; y < kGridRows; ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      const int c = y * kGridColumns + x;
      const char piece = fieldLegend(x, y);
      const char* const removables = "#rpbgne";  // then the hats, whose legend is their kind's digit
      const char* const removable = piece ? std::strchr(removables, piece) : nullptr;
      if (piece == '@') {
        if (game().cellAt(x, y).occupant == &game().player(0)) start = c;
      } else if (piece == 'o') {
        crates.push_back(c);
      } else if (removable || (piece >= '1' && piece <= '6')) {
        removableOf_[c] = static_cast<int>(removableKind_.size());
        removableKind_.push_back(removable ? static_cast<Removable>(removable - removables) : RemHat);
      } else if (piece != '.' && piece != 'f') {
        wall_[c] = true;  // wells and other players
      }
    }
  }
  SolveResult result;
  if (start < 0) return result;
  startLife_ = game().player(0).life;
  playerBit_ = kRemovableBase + static_cast<int>(removableKind_.size());
  words_ = (playerBit_ + 10 + 63) / 64;

  redMask_.assign(static_cast<size_t>(words_), 0);
  purpleMask_.assign(static_cast<size_t>(words_), 0);
  for (size_t r = 0; r < removableKind_.size(); ++r) {
    const int b = kRemovableBase + static_cast<int>(r);
    if (removableKind_[r] == RemRed) setBit(redMask_.data(), b, true);
    if (removableKind_[r] == RemPurple) setBit(purpleMask_.data(), b, true);
  }
  redCount_ = static_cast<int>(std::count(removableKind_.begin(), removableKind_.end(), RemRed));

  std::vector<uint64_t> first(static_cast<size_t>(words_), 0);
  for (int c : crates) setBit(first.data(), c, true);
  for (size_t r = 0; r < removableKind_.size(); ++r) setBit(first.data(), kRemovableBase + static_cast<int>(r), true);
  setPlayer(first.data(), start);
  table_.assign(1024, -1);
  add(first.data(), -1, 0);

  static const char kLetters[4] = {'U', 'D', 'L', 'R'};
  std::vector<uint64_t> next(static_cast<size_t>(words_));
  for (size_t head = 0; head < parent_.size(); ++head) {
    if (static_cast<int64_t>(parent_.size()) >= maxStates_ || stopped_) {
      result.outcome = SolveResult::GaveUp;
      result.states = static_cast<int64_t>(parent_.size());
      return result;
    }
    for (int d = Up; d <= Right; ++d) {
      std::memcpy(next.data(), &states_[head * words_], sizeof(uint64_t) * words_);
      // A held press: a request that empties the cell in the way is followed by the step into it.
      Request r = request(next.data(), d);
      if (r == Acted) r = request(next.data(), d);
      if (r == Won) {
        result.outcome = SolveResult::Solved;
        result.moves = path(static_cast<int64_t>(head), kLetters[d]);
        result.states = static_cast<int64_t>(parent_.size());
        return result;
      }
      if (r == Stepped) add(next.data(), static_cast<int32_t>(head), kLetters[d]);
    }
  }
  result.states = static_cast<int64_t>(parent_.size());
  return result;
}
}  // namespace

SolveResult solveLevel(int64_t maxStates, const SolveProgress& progress) { return Search(maxStates, progress).run(); }
