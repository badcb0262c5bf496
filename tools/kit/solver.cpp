// SPDX-License-Identifier: MIT
// The level solver: A* over acts. A state is a bit string: the crate cells (192 bits, one per
// cell), one bit per removable piece still in place (steel blocks, mushrooms, hats), then the
// player's cell, the purple power and the freeze. The player's cell is always where the last act
// left it; the walk from there to the next act is found breadth-first and costs its presses, so
// the walking never multiplies the states. The bound on the presses still needed is a walk that
// visits every red mushroom left: to the nearest one, then at least a spanning tree of them all,
// in steps round the cells that never open. States are stored once in blocks, with a hash table
// of their indices; the open states wait in one bucket per bound.
#include "solver.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "core/game.h"
#include "shell/headless.h"

namespace {
constexpr int kCrateWords = 3;  // 187 cells in 192 bits
constexpr int kRemovableBase = kCrateWords * 64;
constexpr uint8_t kFar = 255;  // no way round the cells that never open
constexpr int kBlockStates = 1 << 16;
// An expanded state stores the acts whose total is at most this much above its bucket's; the
// rest wait for the state's next expansion. Measured on the benchmark: 0 expands the same
// states again and again, more stores states that are never expanded.
constexpr size_t kLookAhead = 2;

enum Removable : uint8_t { RemSteel, RemRed, RemPurple, RemBlue, RemGolden, RemNumbered, RemExit, RemHat };

// How a state was first reached at its best cost: the state before it and the act, a press in
// direction dir from cell from (the walk to from is found again when the path is written).
struct Node {
  int32_t parent;
  uint16_t cost;   // presses from the start
  uint16_t bound;  // presses still needed at least
  uint8_t from;
  uint8_t dir;
  uint16_t wait;  // the bucket it waits in; kDone once every act from it is stored
};
constexpr uint16_t kDone = 0xffff;

class Search {
 public:
  Search(const SolveLimits& limits, const SolveProgress& progress) : limits_(limits), progress_(progress) {}
  SolveResult run();
  // The bound of the field as it stands, before any search.
  int startBound() {
    setUp();
    return node(0).bound;
  }

 private:
  static bool bit(const uint64_t* s, int i) { return (s[i >> 6] >> (i & 63)) & 1; }
  static void setBit(uint64_t* s, int i, bool on) {
    if (on)
      s[i >> 6] |= uint64_t(1) << (i & 63);
    else
      s[i >> 6] &= ~(uint64_t(1) << (i & 63));
  }
  int player(const uint64_t* s) const { return static_cast<int>((s[playerBit_ >> 6] >> (playerBit_ & 63)) & 255); }
  void setPlayer(uint64_t* s, int cell) const {  // the player's 8 bits never straddle two words
    uint64_t& w = s[playerBit_ >> 6];
    w = (w & ~(uint64_t(255) << (playerBit_ & 63))) | (static_cast<uint64_t>(cell) << (playerBit_ & 63));
  }
  bool crate(const uint64_t* s, int c) const { return bit(s, c); }
  int removableAt(const uint64_t* s, int c) const {
    int r = removableOf_[c];
    return r >= 0 && bit(s, kRemovableBase + r) ? r : -1;
  }
  bool isFree(const uint64_t* s, int c) const { return !wall_[c] && !crate(s, c) && removableAt(s, c) < 0; }
  int eaten(const uint64_t* s, Removable kind) const;

  enum Request { Nothing, Acted, Stepped, Won };
  Request request(uint64_t* s, int direction) const;
  int press(uint64_t* s, int from, int direction) const;
  void setUp();
  int bound(const uint64_t* s) const;
  bool won(const uint64_t* s) const;
  bool allRedsEaten(const uint64_t* s) const;
  int redTree(const uint64_t* s) const;
  int boundAt(const uint64_t* s, int cell, int tree) const;
  void walks(const uint64_t* s, int16_t* distance, uint8_t* order, int& count, uint8_t* cameFrom) const;

  uint64_t* stateAt(int64_t index) const {
    return blocks_[static_cast<size_t>(index / kBlockStates)].get() + (index % kBlockStates) * words_;
  }
  Node& node(int64_t index) const { return nodes_[static_cast<size_t>(index / kBlockStates)][index % kBlockStates]; }
  static uint64_t hash(const uint64_t* s, int words);
  int64_t find(const uint64_t* s, uint64_t h) const;
  void place(int64_t slot, int64_t index, uint64_t h);
  bool grow();
  void add(const uint64_t* s, int32_t parent, int cost, int b, int from, int dir);
  void queue(int64_t index, size_t f);
  int64_t bytes() const;
  bool overLimit(int64_t extraBytes);
  std::string path(int64_t index) const;

  const SolveLimits& limits_;
  const SolveProgress& progress_;
  std::chrono::steady_clock::time_point started_;
  SolveResult::Limit stop_ = SolveResult::NoLimit;
  int words_ = 0;
  int playerBit_ = 0;
  int start_ = -1;
  bool wall_[kCellCount] = {};
  int removableOf_[kCellCount];
  int neighbour_[kCellCount][4];
  std::vector<Removable> removableKind_;
  std::vector<uint64_t> redMask_;
  std::vector<uint64_t> purpleMask_;
  struct Piece {
    int bit;
    int cell;
  };
  std::vector<Piece> reds_;
  std::vector<Piece> exits_;
  int redCount_ = 0;
  int64_t startLife_ = 0;
  std::vector<uint8_t> far_;  // steps between two cells round the cells that never open

  int64_t count_ = 0;
  std::vector<std::unique_ptr<uint64_t[]>> blocks_;
  std::vector<std::unique_ptr<Node[]>> nodes_;
  std::vector<uint64_t> table_;
  std::vector<std::vector<int32_t>> open_;  // the states waiting, by cost + bound
  size_t searching_ = 0;  // the bucket being searched
  int64_t openBytes_ = 0;
  int64_t peakBytes_ = 0;
};

int Search::eaten(const uint64_t* s, Removable kind) const {
  const std::vector<uint64_t>& mask = kind == RemRed ? redMask_ : purpleMask_;
  int n = 0;
  for (int i = 0; i < words_; ++i) n += __builtin_popcountll(mask[static_cast<size_t>(i)] & ~s[i]);
  return n;
}

// One move request of the player, as EntPlayer::move and the pieces it bumps would answer it.
Search::Request Search::request(uint64_t* s, int direction) const {
  const int t = neighbour_[player(s)][direction];
  if (t < 0) return Nothing;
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
    const int b = neighbour_[t][direction];
    if (b < 0 || !isFree(s, b)) return Nothing;
    setBit(s, t, false);
    setBit(s, b, true);
    return Acted;
  }
  // A mushroom is eaten, a hat put on: either way the cell empties.
  setBit(s, kRemovableBase + r, false);
  switch (removableKind_[r]) {
    case RemRed:
      if (allRedsEaten(s)) return Won;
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

// A held press in direction from cell from: a request that empties the cell in the way is
// followed by the step into it. The cell the player ends on, or -1 when the press does nothing.
int Search::press(uint64_t* s, int from, int direction) const {
  setPlayer(s, from);
  Request r = request(s, direction);
  if (r == Acted) r = request(s, direction);
  if (r == Nothing) return -1;
  const int to = neighbour_[from][direction];
  setPlayer(s, to);
  return to;
}

bool Search::allRedsEaten(const uint64_t* s) const {
  for (int i = 0; i < words_; ++i)
    if (s[i] & redMask_[static_cast<size_t>(i)]) return false;
  return true;
}

bool Search::won(const uint64_t* s) const {
  if (redCount_ > 0 && allRedsEaten(s)) return true;
  for (const Piece& e : exits_)
    if (!bit(s, e.bit)) return true;
  return false;
}

// Every press moves the player one cell, so the presses still needed are at least the steps of
// a walk that reaches the nearest red and then every other one (such a walk is a spanning tree of
// the reds), or that reaches an exit. kFar when neither can be reached.
int Search::bound(const uint64_t* s) const { return boundAt(s, player(s), redTree(s)); }

// The bound for the player standing on cell, the reds left having a spanning tree of tree steps.
int Search::boundAt(const uint64_t* s, int cell, int tree) const {
  if (won(s)) return 0;
  const uint8_t* fromCell = &far_[static_cast<size_t>(cell) * kCellCount];
  int best = kFar;
  for (const Piece& e : exits_)
    if (bit(s, e.bit)) best = std::min<int>(best, fromCell[e.cell]);
  if (tree >= kFar) return best;
  int nearest = kFar;
  for (const Piece& r : reds_)
    if (bit(s, r.bit)) nearest = std::min<int>(nearest, fromCell[r.cell]);
  return nearest >= kFar ? best : std::min(best, nearest + tree);
}

// The steps of Prim's spanning tree over the red mushrooms left; kFar when some cannot reach
// the others, or none is left.
int Search::redTree(const uint64_t* s) const {
  int left[kCellCount];
  int n = 0;
  for (const Piece& r : reds_)
    if (bit(s, r.bit)) left[n++] = r.cell;
  if (n == 0) return kFar;
  int tree[kCellCount];  // for each red not yet in the tree, its steps to the tree
  int total = 0;
  int waiting = n - 1;  // left[waiting] is in the tree; left[0..waiting) wait
  for (int i = 0; i < waiting; ++i) tree[i] = far_[static_cast<size_t>(left[waiting]) * kCellCount + left[i]];
  while (waiting > 0) {
    int pick = 0;
    for (int i = 1; i < waiting; ++i)
      if (tree[i] < tree[pick]) pick = i;
    if (tree[pick] >= kFar) return kFar;
    total += tree[pick];
    const int joined = left[pick];
    --waiting;
    left[pick] = left[waiting];
    tree[pick] = tree[waiting];
    const uint8_t* fromJoined = &far_[static_cast<size_t>(joined) * kCellCount];
    for (int i = 0; i < waiting; ++i) tree[i] = std::min<int>(tree[i], fromJoined[left[i]]);
  }
  return total;
}

// The walks from the player's cell over free cells: steps to each cell (-1 where it cannot go),
// the cells in the order reached and, for each, the direction of its last step.
void Search::walks(const uint64_t* s, int16_t* distance, uint8_t* order, int& count, uint8_t* cameFrom) const {
  std::fill(distance, distance + kCellCount, -1);
  const int p = player(s);
  distance[p] = 0;
  order[0] = static_cast<uint8_t>(p);
  count = 1;
  for (int head = 0; head < count; ++head) {
    const int c = order[head];
    for (int d = Up; d <= Right; ++d) {
      const int t = neighbour_[c][d];
      if (t < 0 || distance[t] >= 0 || !isFree(s, t)) continue;
      distance[t] = static_cast<int16_t>(distance[c] + 1);
      cameFrom[t] = static_cast<uint8_t>(d);
      order[count++] = static_cast<uint8_t>(t);
    }
  }
}

uint64_t Search::hash(const uint64_t* s, int words) {
  uint64_t h = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < words; ++i) {
    h ^= s[i];
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  return h;
}

// A slot of the table holds a state's index + 1 in its low half and the high half of the state's
// hash in its high half, so that most states which are not the one looked for are passed over
// without reading them. 0 is an empty slot.
int64_t Search::find(const uint64_t* s, uint64_t h) const {
  const size_t mask = table_.size() - 1;
  const uint64_t tag = h >> 32;
  for (size_t slot = h & mask;; slot = (slot + 1) & mask) {
    const uint64_t entry = table_[slot];
    if (entry == 0) return -1 - static_cast<int64_t>(slot);
    if ((entry >> 32) != tag) continue;
    const int64_t index = static_cast<int64_t>(entry & 0xffffffffu) - 1;
    const uint64_t* stored = stateAt(index);
    int i = 0;
    while (i < words_ && stored[i] == s[i]) ++i;
    if (i == words_) return index;
  }
}

void Search::place(int64_t slot, int64_t index, uint64_t h) {
  table_[static_cast<size_t>(slot)] = (h >> 32 << 32) | static_cast<uint64_t>(index + 1);
}

int64_t Search::bytes() const {
  const int64_t perBlock = int64_t(kBlockStates) * (words_ * 8 + static_cast<int64_t>(sizeof(Node)));
  return static_cast<int64_t>(blocks_.size()) * perBlock + static_cast<int64_t>(table_.size()) * 8 + openBytes_;
}

// Checks the limits before the tables grow; records what stopped the search.
bool Search::overLimit(int64_t extraBytes) {
  if (stop_ != SolveResult::NoLimit) return true;
  const int64_t total = bytes() + extraBytes;
  if (total > limits_.maxBytes) {
    stop_ = SolveResult::MemoryLimit;
    return true;
  }
  peakBytes_ = std::max(peakBytes_, total);
  return false;
}

// Room for one more state: a new block when the last is full, a table twice the size when it
// would be more than half full. False when a limit forbids it.
bool Search::grow() {
  if (count_ >= limits_.maxStates) {
    stop_ = SolveResult::StateLimit;
    return false;
  }
  if (count_ % kBlockStates == 0) {
    if (overLimit(int64_t(kBlockStates) * (words_ * 8 + static_cast<int64_t>(sizeof(Node))))) return false;
    blocks_.emplace_back(new uint64_t[static_cast<size_t>(kBlockStates) * static_cast<size_t>(words_)]);
    nodes_.emplace_back(new Node[kBlockStates]);
  }
  if ((count_ + 1) * 2 > static_cast<int64_t>(table_.size())) {
    const size_t size = table_.size() * 2;
    if (overLimit(static_cast<int64_t>(size - table_.size()) * 8)) return false;
    std::vector<uint64_t>().swap(table_);  // freed before the new one is taken
    table_.assign(size, 0);
    for (int64_t i = 0; i < count_; ++i) {
      const uint64_t* s = stateAt(i);
      const uint64_t h = hash(s, words_);
      place(-1 - find(s, h), i, h);
    }
  }
  return true;
}

// A state waits in the bucket of its cost and bound. One found while a higher bucket is being
// searched (an eaten red can shorten the tree of those left) takes that bucket: the parent's total
// less the act's cost is a bound too.
void Search::queue(int64_t index, size_t f) {
  Node& n = node(index);
  f = std::max(f, searching_);
  n.bound = static_cast<uint16_t>(std::max<size_t>(n.bound, f - n.cost));
  n.wait = static_cast<uint16_t>(f);
  if (f >= open_.size()) open_.resize(f + 1);
  std::vector<int32_t>& bucket = open_[f];
  const size_t before = bucket.capacity();
  bucket.push_back(static_cast<int32_t>(index));
  openBytes_ += static_cast<int64_t>(bucket.capacity() - before) * 4;
}

// A state reached at cost presses by the act (from, dir) after state parent, b presses at least
// from a win: a new one is stored and waits; one stored already waits again only when this way
// to it is cheaper.
void Search::add(const uint64_t* s, int32_t parent, int cost, int b, int from, int dir) {
  if (stop_ != SolveResult::NoLimit) return;
  const uint64_t h = hash(s, words_);
  int64_t where = find(s, h);
  if (where >= 0) {
    Node& n = node(where);
    if (cost >= n.cost) return;
    n.parent = parent;
    n.cost = static_cast<uint16_t>(cost);
    n.from = static_cast<uint8_t>(from);
    n.dir = static_cast<uint8_t>(dir);
    queue(where, static_cast<size_t>(cost) + n.bound);
    return;
  }
  if (!grow()) return;
  where = find(s, h);  // the table may have grown
  const int64_t index = count_++;
  std::memcpy(stateAt(index), s, sizeof(uint64_t) * static_cast<size_t>(words_));
  node(index) = Node{parent, static_cast<uint16_t>(cost), static_cast<uint16_t>(b), static_cast<uint8_t>(from),
                     static_cast<uint8_t>(dir), kDone};
  place(-1 - where, index, h);
  queue(index, static_cast<size_t>(cost) + static_cast<size_t>(b));
  if (progress_ && count_ % kSolveProgressEvery == 0 && !progress_(count_)) stop_ = SolveResult::Stopped;
}

// The presses from the start to state index: for each act, the walk to it and its press.
std::string Search::path(int64_t index) const {
  static const char kLetters[4] = {'U', 'D', 'L', 'R'};
  static const int kBack[4] = {Down, Up, Right, Left};
  std::string moves;
  int16_t distance[kCellCount];
  uint8_t order[kCellCount];
  uint8_t cameFrom[kCellCount];
  int count = 0;
  for (int64_t i = index; node(i).parent >= 0; i = node(i).parent) {
    const Node& n = node(i);
    moves += kLetters[n.dir];
    walks(stateAt(n.parent), distance, order, count, cameFrom);
    for (int c = n.from; distance[c] > 0; c = neighbour_[c][kBack[cameFrom[c]]]) moves += kLetters[cameFrom[c]];
  }
  std::reverse(moves.begin(), moves.end());
  return moves;
}

void Search::setUp() {
  std::fill(removableOf_, removableOf_ + kCellCount, -1);
  std::vector<int> crates;
  bool golden = false;
  for (int y = 0; y < kGridRows; ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      const int c = y * kGridColumns + x;
      for (int d = Up; d <= Right; ++d) {
        const GridPos to = stepFrom(x, y, d);
        const bool inside = to.x >= 0 && to.x < kGridColumns && to.y >= 0 && to.y < kGridRows;
        neighbour_[c][d] = inside ? to.y * kGridColumns + to.x : -1;
      }
      const char piece = fieldLegend(x, y);
      const char* const removables = "#rpbgne";  // then the hats, whose legend is their kind's digit
      const char* const removable = piece ? std::strchr(removables, piece) : nullptr;
      if (piece == '@') {
        if (game().cellAt(x, y).occupant == &game().player(0)) start_ = c;
      } else if (piece == 'o') {
        crates.push_back(c);
      } else if (removable || (piece >= '1' && piece <= '6')) {
        const Removable kind = removable ? static_cast<Removable>(removable - removables) : RemHat;
        const int bitIndex = kRemovableBase + static_cast<int>(removableKind_.size());
        if (kind == RemRed) reds_.push_back({bitIndex, c});
        if (kind == RemExit) exits_.push_back({bitIndex, c});
        golden = golden || kind == RemGolden;
        removableOf_[c] = static_cast<int>(removableKind_.size());
        removableKind_.push_back(kind);
      } else if (piece != '.' && piece != 'f') {
        wall_[c] = true;  // wells and other players
      }
    }
  }
  if (start_ < 0) return;
  startLife_ = game().player(0).life;
  playerBit_ = kRemovableBase + static_cast<int>(removableKind_.size());
  if ((playerBit_ & 63) > 56) playerBit_ = (playerBit_ | 63) + 1;  // the player's cell in one word
  words_ = (playerBit_ + 10 + 63) / 64;
  redMask_.assign(static_cast<size_t>(words_), 0);
  purpleMask_.assign(static_cast<size_t>(words_), 0);
  for (size_t r = 0; r < removableKind_.size(); ++r) {
    const int b = kRemovableBase + static_cast<int>(r);
    if (removableKind_[r] == RemRed) setBit(redMask_.data(), b, true);
    if (removableKind_[r] == RemPurple) setBit(purpleMask_.data(), b, true);
  }
  redCount_ = static_cast<int>(reds_.size());

  // Steps between cells round the wells, and round the steel when nothing can smash it.
  auto never = [&](int c) { return wall_[c] || (!golden && removableOf_[c] >= 0 && removableKind_[removableOf_[c]] == RemSteel); };
  far_.assign(static_cast<size_t>(kCellCount) * kCellCount, kFar);
  std::vector<int> reached;
  for (int from = 0; from < kCellCount; ++from) {
    uint8_t* row = &far_[static_cast<size_t>(from) * kCellCount];
    row[from] = 0;
    reached.assign(1, from);
    for (size_t head = 0; head < reached.size(); ++head) {
      const int c = reached[head];
      for (int d = Up; d <= Right; ++d) {
        const int t = neighbour_[c][d];
        if (t < 0 || row[t] != kFar || never(t)) continue;
        row[t] = static_cast<uint8_t>(std::min(row[c] + 1, kFar - 1));
        reached.push_back(t);
      }
    }
  }

  std::vector<uint64_t> first(static_cast<size_t>(words_), 0);
  for (int c : crates) setBit(first.data(), c, true);
  for (size_t r = 0; r < removableKind_.size(); ++r) setBit(first.data(), kRemovableBase + static_cast<int>(r), true);
  setPlayer(first.data(), start_);
  table_.assign(1024, 0);
  add(first.data(), -1, 0, bound(first.data()), 0, 0);
}

SolveResult Search::run() {
  started_ = std::chrono::steady_clock::now();
  setUp();
  SolveResult result;
  int16_t distance[kCellCount];
  uint8_t order[kCellCount];
  uint8_t cameFrom[kCellCount];
  std::vector<uint64_t> here(static_cast<size_t>(std::max(words_, 1)));
  std::vector<uint64_t> next(here.size());
  int64_t expanded = 0;
  for (size_t f = 0; f < open_.size() && stop_ == SolveResult::NoLimit; ++f) {
    searching_ = f;
    while (!open_[f].empty() && stop_ == SolveResult::NoLimit) {
      const int64_t index = open_[f].back();
      open_[f].pop_back();
      const Node at = node(index);
      if (at.wait != f) continue;  // reached more cheaply since, and waiting lower
      std::memcpy(here.data(), stateAt(index), sizeof(uint64_t) * static_cast<size_t>(words_));
      if (won(here.data())) {
        result.outcome = SolveResult::Solved;
        result.moves = path(index);
        result.states = count_;
        result.peakBytes = peakBytes_;
        return result;
      }
      if (limits_.maxSeconds > 0 && ++expanded % 256 == 0 &&
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count() > limits_.maxSeconds)
        stop_ = SolveResult::TimeLimit;
      // Only the acts that keep the total near this bucket's are stored now; the state waits again
      // in the bucket of the cheapest act left (most acts of an open field are never needed).
      node(index).wait = kDone;
      size_t later = SIZE_MAX;
      const int tree = redTree(here.data());  // the same after every act that eats no red
      int count = 0;
      walks(here.data(), distance, order, count, cameFrom);
      for (int i = 0; i < count; ++i) {
        const int c = order[i];
        for (int d = Up; d <= Right; ++d) {
          const int t = neighbour_[c][d];
          if (t < 0 || wall_[t] || isFree(here.data(), t)) continue;
          std::memcpy(next.data(), here.data(), sizeof(uint64_t) * static_cast<size_t>(words_));
          if (press(next.data(), c, d) < 0) continue;
          const bool eatsRed = removableAt(here.data(), t) >= 0 && removableKind_[removableOf_[t]] == RemRed;
          const int b = eatsRed || won(next.data()) ? bound(next.data()) : boundAt(here.data(), t, tree);
          if (b >= kFar) continue;  // no red and no exit can be reached any more
          const int cost = at.cost + distance[c] + 1;
          if (static_cast<size_t>(cost + b) <= f + kLookAhead)
            add(next.data(), static_cast<int32_t>(index), cost, b, c, d);
          else
            later = std::min(later, static_cast<size_t>(cost + b));
        }
      }
      if (later != SIZE_MAX && node(index).wait == kDone) queue(index, later);
    }
    // The buckets behind are empty for good: their memory goes back.
    openBytes_ -= static_cast<int64_t>(open_[f].capacity()) * 4;
    std::vector<int32_t>().swap(open_[f]);
  }
  result.outcome = stop_ == SolveResult::NoLimit ? SolveResult::Unsolvable : SolveResult::GaveUp;
  result.limit = stop_;
  result.states = count_;
  result.peakBytes = peakBytes_;
  return result;
}
}  // namespace

SolveResult solveLevel(const SolveLimits& limits, const SolveProgress& progress) {
  return Search(limits, progress).run();
}

int solveLowerBound() {
  const SolveLimits limits;
  const SolveProgress none;
  return Search(limits, none).startBound();
}
