// SPDX-License-Identifier: MIT
// The journal of everything the game reads from outside while it plays: clock readings, wall-clock
// seconds, the events the loop drains, the mouse buttons, touch records and quit signals, kept in
// the order they were read. While recording, each read is appended as it happens; while playing,
// each read is answered from the journal instead, so the same code plays the same session again.
// Knows nothing of the game: the replay file (replay/) packs it with a header.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

enum class JournalMode { Off, Recording, Playing };

// A drained event as the loop applies it: the SDL event and, for the mouse, the pointer's place in
// the 320 x 240 picture (the window's mapping is looked up once, when the event is read).
struct JournalEvent {
  SDL_Event event;
  int32_t pictureX = 0;
  int32_t pictureY = 0;
};

// Marks written into the journal at moments the reader may look for.
enum JournalMark : uint8_t { MarkRunStart = 1, MarkRunEnd = 2 };

// Recording grows no larger than this; past it the journal stops recording (and is marked cut).
constexpr size_t kMaxJournalBytes = 32u * 1024 * 1024;

JournalMode journalMode();
// Starts a fresh journal in memory and records every read from now on.
void startRecording();
// Answers every read from bytes from now on, until they run out.
void startPlayback(std::vector<uint8_t> bytes);
// Back to reading the outside world; the recorded bytes stay readable.
void stopJournal();
// Everything the journal holds (mode, bytes, position, last readings), set aside while another
// journal is played (a replay watched in the middle of a recorded session) and put back after.
struct JournalSnapshot {
  JournalMode mode = JournalMode::Off;
  std::vector<uint8_t> bytes;
  size_t position = 0;
  bool cut = false, ended = false, outOfStep = false;
  uint32_t lastTicks = 0;
  int64_t lastWall = 0;
};
JournalSnapshot takeJournal();
void putBackJournal(JournalSnapshot&& snapshot);
// The bytes recorded so far (or being played).
const std::vector<uint8_t>& journalBytes();
// True when recording stopped because the journal reached its largest size.
bool journalCut();
// While playing: true once every record has been read, or once a read asked for something other
// than the next record (journalOutOfStep). Later reads get the last clock reading and no events.
bool journalEnded();
bool journalOutOfStep();
// Where playback stands, in bytes.
size_t journalPosition();

// The reads themselves, called by the clock and the loop. Each takes the live reading (ignored
// while playing) and returns the one the game must use.
uint32_t journalTicks(uint32_t live);
int64_t journalWallSeconds(int64_t live);
// live: whether SDL_PollEvent gave an event (then in e). Returns whether there is one.
bool journalEvent(bool live, JournalEvent& e);
uint8_t journalMouseButtons(uint8_t live);
bool journalQuitSignal(bool live);
// A touch panel record is this many bytes.
constexpr size_t kJournalTouchBytes = 16;
// live: whether a touch record was read (then its bytes in record).
bool journalTouch(bool live, void* record);
// Any other yes-or-no the game learns from outside (whether a replay file is kept for an entry).
bool journalFlag(bool live);
// True while playing: the live source must not be read at all (its events stay queued).
bool journalPlaying();
// Records a mark; while playing, consumes it (a missing mark is out of step).
void journalMark(JournalMark mark);

// Counts of each kind of record in bytes, for the kit and the size measurements. False when the
// bytes are not a whole journal.
struct JournalCounts {
  size_t clockReadings = 0;
  size_t wallReadings = 0;
  size_t events = 0;
  size_t emptyPolls = 0;
  size_t mouseReadings = 0;
  size_t quitReadings = 0;
  size_t touchReadings = 0;
  size_t marks = 0;
  size_t flags = 0;
};
bool countJournal(const std::vector<uint8_t>& bytes, JournalCounts& counts);
