// SPDX-License-Identifier: MIT
// The journal's byte stream. Each read is one record: a tag byte and its fields as variable-length
// numbers. Clock readings, by far the most frequent, are stored as the difference from the reading
// before, and a difference under 128 is the tag itself, so most readings take one byte.
#include "util/journal.h"

#include <cstring>
#include <utility>

namespace {
// Turns reads of the outside world into a byte stream and back, steered by one file-wide mode.
// When off, a read hands back its live value; while recording it also appends a record; while
// playing it ignores the live value and decodes the record at position. Playback peeks at the next
// tag through nextTag, and a tag of the wrong kind stops it through goOutOfStep. Clock values are
// stored as differences, so lastTicks and lastWall must start and move alike on both sides.
// countJournal walks a byte range with the same Reader but leaves this shared state alone.
enum Tag : uint8_t {
  // 0x00..0x7f: a clock reading that many milliseconds after the one before.
  TagTicks = 0x80,  // a clock reading further on: the difference follows
  TagWall = 0x81,   // wall-clock seconds: the signed difference from the last ones follows
  TagEvent = 0x82,  // an event: its type, then its fields
  TagNoEvent = 0x83,
  TagMouse = 0x84,  // the mouse buttons' mask follows
  TagNoQuit = 0x85,
  TagQuit = 0x86,
  TagNoTouch = 0x87,
  TagTouch = 0x88,  // 16 bytes of touch record follow
  TagMark = 0x89,   // a mark's number follows
  TagNo = 0x8a,     // a yes-or-no read: no
  TagYes = 0x8b,
};
// Splits the tag byte: below this it is itself a clock difference, from here up it names a kind of
// record. A new tag needs a free value of 0x80 or more and a case in countJournal, which rejects
// tags it does not know.
constexpr uint8_t kSmallTicks = 0x80;

JournalMode mode = JournalMode::Off;
std::vector<uint8_t> bytes;
size_t position = 0;
bool cut = false;
// Set when playback can give no more records, whether the bytes ran out or a read did not match.
// It stays set until a journal is started or put back; outOfStep tells the two causes apart.
bool ended = false;
bool outOfStep = false;
uint32_t lastTicks = 0;
int64_t lastWall = 0;

// Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. Without it, -1 would take ten bytes in putNumber.
uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
// The low bit chooses the mask: 3 gives 1 ^ -1 = -2, and 2 gives 1 ^ 0 = 1.
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// Writing. A journal that reaches its largest size stops recording for good.
void put(uint8_t b) { bytes.push_back(b); }
// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xac, 0x02.
// Zero still takes one byte.
void putNumber(uint64_t v) {
  while (v >= 0x80) {
    put(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  put(static_cast<uint8_t>(v));
}
void putSigned(int64_t v) { putNumber(zigzag(v)); }
// Must be asked once, before a record's first byte, because it may switch the mode off. The read
// that finds no room goes unrecorded but still returns its live value.
bool recording() {
  if (mode != JournalMode::Recording) return false;
  // The 64 bytes of headroom are more than the longest record written here, so the limit never
  // splits a record.
  if (bytes.size() + 64 > kMaxJournalBytes) {
    cut = true;
    mode = JournalMode::Off;
    return false;
  }
  return true;
}

// Reading from a byte range; every reader fails softly on a short range.
struct Reader {
  const std::vector<uint8_t>& in;
  // A reference, so a Reader built on position moves playback forward as it reads.
  size_t& at;
  bool ok = true;
  uint8_t byte() {
    if (at >= in.size()) {
      // Sticky: callers may read a whole run of fields and check ok once at the end. The 0
      // returned also has no continuation bit, so number() stops at once on a short range.
      ok = false;
      return 0;
    }
    return in[at++];
  }
  uint64_t number() {
    uint64_t v = 0;
    // Ten bytes at most (shifts 0 to 63), enough for 64 bits. A tenth byte that still asks for
    // more marks the number as bad.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = byte();
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    ok = false;
    return 0;
  }
  int64_t signedNumber() { return unzigzag(number()); }
};

template <typename T>
T narrow(uint64_t v) {
  return static_cast<T>(v);
}

// The keyboard an event came from; the browser's SDL has no such field (always keyboard 0).
#if MORVANE_WEB
Uint8 keyboardOf(const SDL_KeyboardEvent&) { return 0; }
// The number is still read from the stream before this call drops it, so both builds keep the same
// field layout for keys.
void setKeyboardOf(SDL_KeyboardEvent&, Uint8) {}
#else
Uint8 keyboardOf(const SDL_KeyboardEvent& key) { return key.which; }
void setKeyboardOf(SDL_KeyboardEvent& key, Uint8 which) { key.which = which; }
#endif

// The fields of each event type the game looks at; other types are kept by type alone.
void putEvent(const JournalEvent& j) {
  const SDL_Event& e = j.event;
  // A number: the browser's SDL numbers its event types from 0x100 on, the desktop's fit a byte
  // (and so take the one byte they always took).
  putNumber(e.type);
  // readEvent must take the same fields in the same order and with the same signedness. Nothing in
  // the stream gives a record's length, so a mismatch would make the following bytes be read as
  // wrong tags.
  switch (e.type) {
    case SDL_ACTIVEEVENT:
      putNumber(e.active.gain);
      putNumber(e.active.state);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      putNumber(keyboardOf(e.key));
      putNumber(e.key.state);
      putNumber(static_cast<uint32_t>(e.key.keysym.scancode));
      putNumber(static_cast<uint32_t>(e.key.keysym.sym));
      putNumber(static_cast<uint32_t>(e.key.keysym.mod));
      putNumber(e.key.keysym.unicode);
      break;
    case SDL_MOUSEMOTION:
      putNumber(e.motion.which);
      putNumber(e.motion.state);
      putNumber(e.motion.x);
      putNumber(e.motion.y);
      // Relative motion can be negative; zigzag keeps a step of -3 to one byte (5).
      putSigned(e.motion.xrel);
      putSigned(e.motion.yrel);
      putSigned(j.pictureX);
      putSigned(j.pictureY);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      putNumber(e.button.which);
      putNumber(e.button.button);
      putNumber(e.button.state);
      putNumber(e.button.x);
      putNumber(e.button.y);
      putSigned(j.pictureX);
      putSigned(j.pictureY);
      break;
    case SDL_JOYAXISMOTION:
      putNumber(e.jaxis.which);
      putNumber(e.jaxis.axis);
      putSigned(e.jaxis.value);
      break;
    case SDL_JOYBALLMOTION:
      putNumber(e.jball.which);
      putNumber(e.jball.ball);
      putSigned(e.jball.xrel);
      putSigned(e.jball.yrel);
      break;
    case SDL_JOYHATMOTION:
      putNumber(e.jhat.which);
      putNumber(e.jhat.hat);
      putNumber(e.jhat.value);
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      putNumber(e.jbutton.which);
      putNumber(e.jbutton.button);
      putNumber(e.jbutton.state);
      break;
    case SDL_VIDEORESIZE:
      // The cast to 32 bits stops a negative int from being widened to a ten-byte number.
      putNumber(static_cast<uint32_t>(e.resize.w));
      putNumber(static_cast<uint32_t>(e.resize.h));
      break;
    default:
      break;
  }
}

bool readEvent(Reader& r, JournalEvent& j) {
  j = JournalEvent();
  // The event is a union and only the fields of its type are filled below, so the rest is cleared
  // to give the same contents on each playback.
  std::memset(&j.event, 0, sizeof j.event);
  SDL_Event& e = j.event;
  e.type = narrow<decltype(e.type)>(r.number());
  switch (e.type) {
    case SDL_ACTIVEEVENT:
      e.active.gain = narrow<Uint8>(r.number());
      e.active.state = narrow<Uint8>(r.number());
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      setKeyboardOf(e.key, narrow<Uint8>(r.number()));
      e.key.state = narrow<Uint8>(r.number());
      e.key.keysym.scancode = static_cast<decltype(e.key.keysym.scancode)>(r.number());
      e.key.keysym.sym = static_cast<SDLKey>(narrow<uint32_t>(r.number()));
      e.key.keysym.mod = static_cast<SDLMod>(narrow<uint32_t>(r.number()));
      e.key.keysym.unicode = narrow<Uint16>(r.number());
      break;
    case SDL_MOUSEMOTION:
      e.motion.which = narrow<Uint8>(r.number());
      e.motion.state = narrow<Uint8>(r.number());
      e.motion.x = narrow<Uint16>(r.number());
      e.motion.y = narrow<Uint16>(r.number());
      e.motion.xrel = narrow<Sint16>(r.signedNumber());
      e.motion.yrel = narrow<Sint16>(r.signedNumber());
      j.pictureX = narrow<int32_t>(r.signedNumber());
      j.pictureY = narrow<int32_t>(r.signedNumber());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      e.button.which = narrow<Uint8>(r.number());
      e.button.button = narrow<Uint8>(r.number());
      e.button.state = narrow<Uint8>(r.number());
      e.button.x = narrow<Uint16>(r.number());
      e.button.y = narrow<Uint16>(r.number());
      j.pictureX = narrow<int32_t>(r.signedNumber());
      j.pictureY = narrow<int32_t>(r.signedNumber());
      break;
    case SDL_JOYAXISMOTION:
      e.jaxis.which = narrow<Uint8>(r.number());
      e.jaxis.axis = narrow<Uint8>(r.number());
      e.jaxis.value = narrow<Sint16>(r.signedNumber());
      break;
    case SDL_JOYBALLMOTION:
      e.jball.which = narrow<Uint8>(r.number());
      e.jball.ball = narrow<Uint8>(r.number());
      e.jball.xrel = narrow<Sint16>(r.signedNumber());
      e.jball.yrel = narrow<Sint16>(r.signedNumber());
      break;
    case SDL_JOYHATMOTION:
      e.jhat.which = narrow<Uint8>(r.number());
      e.jhat.hat = narrow<Uint8>(r.number());
      e.jhat.value = narrow<Uint8>(r.number());
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      e.jbutton.which = narrow<Uint8>(r.number());
      e.jbutton.button = narrow<Uint8>(r.number());
      e.jbutton.state = narrow<Uint8>(r.number());
      break;
    case SDL_VIDEORESIZE:
      e.resize.w = narrow<int>(narrow<uint32_t>(r.number()));
      e.resize.h = narrow<int>(narrow<uint32_t>(r.number()));
      break;
    default:
      break;
  }
  // The type byte is also set in the member the switch filled (SDL keeps it in each).
  return r.ok;
}

// Playback: the next record must be of the kind asked for, or the session has gone out of step.
uint8_t nextTag() {
  // The 0 returned here is also a valid tag (a clock reading with no change), so callers must look
  // at ended as well. The tag is only peeked at; position does not move.
  if (ended) return 0;
  if (position >= bytes.size()) {
    ended = true;
    return 0;
  }
  return bytes[position];
}
void goOutOfStep() {
  outOfStep = true;
  // Ending as well keeps later reads from decoding records that no longer line up with what the
  // program asks for.
  ended = true;
}
}  // namespace

JournalMode journalMode() { return mode; }

void startRecording() {
  bytes.clear();
  mode = JournalMode::Recording;
  position = 0;
  cut = ended = outOfStep = false;
  // Zero here and in startPlayback alike: the first clock record holds the whole reading as its
  // difference from 0.
  lastTicks = 0;
  lastWall = 0;
}

void startPlayback(std::vector<uint8_t> journal) {
  bytes = std::move(journal);
  mode = JournalMode::Playing;
  position = 0;
  cut = ended = outOfStep = false;
  lastTicks = 0;
  lastWall = 0;
}

// Leaves position, the flags and the last readings as they stand, so they can still be asked about
// afterwards.
void stopJournal() { mode = JournalMode::Off; }

JournalSnapshot takeJournal() {
  JournalSnapshot s{mode, std::move(bytes), position, cut, ended, outOfStep, lastTicks, lastWall};
  // A moved-from vector has no promised contents, so it is emptied explicitly.
  bytes.clear();
  mode = JournalMode::Off;
  return s;
}

void putBackJournal(JournalSnapshot&& s) {
  mode = s.mode;
  bytes = std::move(s.bytes);
  position = s.position;
  cut = s.cut;
  ended = s.ended;
  outOfStep = s.outOfStep;
  // The next difference is taken from these. Left at the other journal's values, they would shift
  // each later clock reading.
  lastTicks = s.lastTicks;
  lastWall = s.lastWall;
}
const std::vector<uint8_t>& journalBytes() { return bytes; }
bool journalCut() { return cut; }
// The second test covers the moment after the last record is read: ended itself is set only when a
// further read finds nothing.
bool journalEnded() { return ended || (mode == JournalMode::Playing && position >= bytes.size()); }
bool journalOutOfStep() { return outOfStep; }
size_t journalPosition() { return position; }
bool journalPlaying() { return mode == JournalMode::Playing; }

uint32_t journalTicks(uint32_t live) {
  if (mode == JournalMode::Playing) {
    const uint8_t tag = nextTag();
    // Time stands still once the journal has ended.
    if (ended) return lastTicks;
    Reader r{bytes, position};
    r.byte();
    // The tag byte is already consumed here. In the last branch it is given back, so
    // journalPosition() points at the record that did not fit.
    if (tag < kSmallTicks)
      lastTicks += tag;
    else if (tag == TagTicks)
      lastTicks += narrow<uint32_t>(r.number());
    else
      position -= 1, goOutOfStep();
    if (!r.ok) goOutOfStep();
    return lastTicks;
  }
  if (recording()) {
    // Unsigned, so it wraps and playback's addition wraps back, even if the clock moved backwards.
    // From 1000, a reading of 1016 is the single byte 0x10, while 1300 is 0x80, 0xac, 0x02.
    const uint32_t delta = live - lastTicks;
    if (delta < kSmallTicks) {
      put(static_cast<uint8_t>(delta));
    } else {
      put(TagTicks);
      putNumber(delta);
    }
    lastTicks = live;
  }
  return live;
}

int64_t journalWallSeconds(int64_t live) {
  if (mode == JournalMode::Playing) {
    // nextTag must run first, since it may set ended. Running out of bytes is a plain end; only a
    // different record counts as out of step.
    if (nextTag() != TagWall || ended) {
      if (!ended) goOutOfStep();
      return lastWall;
    }
    Reader r{bytes, position};
    r.byte();
    const int64_t delta = r.signedNumber();
    if (!r.ok) goOutOfStep();
    lastWall = static_cast<int64_t>(static_cast<uint64_t>(lastWall) + static_cast<uint64_t>(delta));
    return lastWall;
  }
  if (recording()) {
    put(TagWall);
    // Subtracted as unsigned because signed overflow is undefined; playback adds the same way.
    putSigned(static_cast<int64_t>(static_cast<uint64_t>(live) - static_cast<uint64_t>(lastWall)));
    lastWall = live;
  }
  return live;
}

bool journalEvent(bool live, JournalEvent& e) {
  if (mode == JournalMode::Playing) {
    const uint8_t tag = nextTag();
    if (ended) return false;
    // Checked before anything is consumed, so position stays on the unexpected tag.
    if (tag != TagEvent && tag != TagNoEvent) {
      goOutOfStep();
      return false;
    }
    Reader r{bytes, position};
    r.byte();
    // An empty poll is a record of its own, which lets playback end a drain of events at the same
    // point as the recording did. e is left untouched.
    if (tag == TagNoEvent) return false;
    if (!readEvent(r, e)) {
      goOutOfStep();
      return false;
    }
    return true;
  }
  if (recording()) {
    if (live) {
      put(TagEvent);
      putEvent(e);
    } else {
      put(TagNoEvent);
    }
  }
  return live;
}

namespace {
// A record of one fixed tag, with or without one byte after it.
bool playTag(uint8_t tag) {
  // Consumes the tag only when it matches; otherwise position stays put.
  if (nextTag() != tag || ended) {
    if (!ended) goOutOfStep();
    return false;
  }
  ++position;
  return true;
}
}  // namespace

uint8_t journalMouseButtons(uint8_t live) {
  if (mode == JournalMode::Playing) {
    if (!playTag(TagMouse)) return 0;
    if (position >= bytes.size()) {
      goOutOfStep();
      return 0;
    }
    return bytes[position++];
  }
  if (recording()) {
    put(TagMouse);
    put(live);
  }
  return live;
}

bool journalFlag(bool live) {
  if (mode == JournalMode::Playing) {
    // Peeks for yes first. Anything else goes to playTag(TagNo), which consumes a no or reports
    // the mismatch, and the answer is false either way.
    if (nextTag() == TagYes) return playTag(TagYes);
    playTag(TagNo);
    return false;
  }
  if (recording()) put(live ? TagYes : TagNo);
  return live;
}

bool journalQuitSignal(bool live) {
  if (mode == JournalMode::Playing) {
    if (nextTag() == TagQuit) return playTag(TagQuit);
    playTag(TagNoQuit);
    return false;
  }
  if (recording()) put(live ? TagQuit : TagNoQuit);
  return live;
}

bool journalTouch(bool live, void* record) {
  if (mode == JournalMode::Playing) {
    if (nextTag() != TagTouch) {
      playTag(TagNoTouch);
      return false;
    }
    playTag(TagTouch);
    // The subtraction cannot wrap, as position never passes the end. The test comes before the
    // copy, so record is unchanged whenever the result is false.
    if (bytes.size() - position < kJournalTouchBytes) {
      goOutOfStep();
      return false;
    }
    std::memcpy(record, &bytes[position], kJournalTouchBytes);
    position += kJournalTouchBytes;
    return true;
  }
  if (recording()) {
    put(live ? TagTouch : TagNoTouch);
    // With no touch only the tag is written, and record is not read.
    if (live) {
      const uint8_t* b = static_cast<const uint8_t*>(record);
      bytes.insert(bytes.end(), b, b + kJournalTouchBytes);
    }
  }
  return live;
}

void journalMark(JournalMark mark) {
  if (mode == JournalMode::Playing) {
    if (!playTag(TagMark)) return;
    // The mark's number must match too: a MarkRunEnd where MarkRunStart is asked for is out of
    // step.
    if (position >= bytes.size() || bytes[position] != mark) {
      goOutOfStep();
      return;
    }
    ++position;
    return;
  }
  if (recording()) {
    put(TagMark);
    put(mark);
  }
}

bool countJournal(const std::vector<uint8_t>& in, JournalCounts& counts) {
  counts = JournalCounts();
  size_t at = 0;
  // Works on its own index, so counting does not disturb a journal being recorded or played.
  Reader r{in, at};
  JournalEvent e;
  while (at < in.size() && r.ok) {
    const uint8_t tag = r.byte();
    if (tag < kSmallTicks) {
      ++counts.clockReadings;
      continue;
    }
    switch (tag) {
      case TagTicks:
        r.number();
        ++counts.clockReadings;
        break;
      case TagWall:
        r.signedNumber();
        ++counts.wallReadings;
        break;
      case TagEvent:
        // Decoded only to step over its fields; the event is thrown away.
        readEvent(r, e);
        ++counts.events;
        break;
      case TagNoEvent:
        ++counts.emptyPolls;
        break;
      case TagMouse:
        r.byte();
        ++counts.mouseReadings;
        break;
      case TagNoQuit:
      case TagQuit:
        ++counts.quitReadings;
        break;
      case TagNoTouch:
        ++counts.touchReadings;
        break;
      case TagTouch:
        // Read byte by byte so that a record cut short clears ok.
        for (size_t i = 0; i < kJournalTouchBytes; ++i) r.byte();
        ++counts.touchReadings;
        break;
      case TagMark:
        r.byte();
        ++counts.marks;
        break;
      case TagNo:
      case TagYes:
        ++counts.flags;
        break;
      default:
        // An unknown tag has no known length, so the walk cannot go on. counts keeps what was
        // tallied up to there.
        return false;
    }
  }
  // False when the last record was cut short, though that record has been counted. Empty input is
  // a whole journal with zero counts.
  return r.ok;
}
