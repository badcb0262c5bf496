// SPDX-License-Identifier: MIT
// The level editor's window. The field is the game's own: the level is loaded into the game record
// by the game's loader and its pieces draw themselves; the palette is a row of such pieces drawn
// once. Below the frame come the palette, the status lines, the hint wrapped by the game's wrapText
// and the key help, all in the game's font.
#include "editor/editor_window.h"

#include <algorithm>
#include <cstdio>

#include "cli.h"
#include "core/game.h"
#include "core/renderer.h"
#include "editor/level_in_game.h"
#include "editor/play_level.h"
#include "levels/hint.h"
#include "media/font.h"
#include "media/pixels.h"
#include "shell/display.h"
#include "util/clock.h"

namespace {
// The palette: every piece in its key's order, drawn in field cells below the frame.
constexpr char kPaletteKeys[] = ".@o#wfrpbgn123456";
// The subtraction drops the string's closing NUL, which leaves 17 pieces; a key added to the
// string widens the palette by one column.
constexpr int kPaletteCount = sizeof kPaletteKeys - 1;
// The palette is drawn as field row 1 of a level of its own and copied from there, from the top
// of the player's head (8 pixels above its cell) to the cell's foot.
constexpr int kPaletteSourceY = kFieldTop + kCellPitch - 8;
constexpr int kPaletteHeight = 8 + kCellPitch;
// Two pixels below the 240-row game frame. The palette, status, solve, moves, hint and help tops
// are chained from here, so a change shifts everything below it, and kEditorHeight must still hold
// the last help line.
constexpr int kPaletteTop = 242;
constexpr int kKeyTop = kPaletteTop + kPaletteHeight + 1;
constexpr int kLineHeight = 13;
constexpr int kStatusTop = kKeyTop + 14;  // two lines: a long message goes on in the second
constexpr int kSolveTop = kStatusTop + 2 * kLineHeight;
constexpr int kMovesTop = kSolveTop + kLineHeight;  // the solver's moves, wrapped
constexpr int kMovesLines = 4;
constexpr int kHintTop = kMovesTop + kMovesLines * kLineHeight + 1;
constexpr int kHintX = 40;  // where the get-ready banner starts its hint lines
constexpr int kHelpTop = kHintTop + kHintLines * kLineHeight + 4;
constexpr int kTextRight = kEditorWidth - 8;
constexpr int kTopStripY = 4;      // the rows of the game's HUD: life and score, and the level
constexpr int kBottomStripY = 224;
// Slept after every pass of run(), on top of the time drawing takes, so the window refreshes at
// most about 50 times a second.
constexpr uint32_t kFrameMs = 20;

// draw() prints exactly three of these, one per text line, so a line added here also needs that
// loop and kEditorHeight changed.
const char* const kHelp[] = {"F2 route   F3 value   F4 hint   F5 play", "F6 solve   F7 check   F8 replay   Esc quit",
                             "Ctrl-S save   Ctrl-Z undo   Ctrl-Y redo"};

int cellLeft(int32_t x) { return kFieldLeft + kCellPitch * x; }
int cellTop(int32_t y) { return kFieldTop + kCellPitch * y; }

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  // SDL_FillRect clips the rectangle to the surface and may write the clipped size back, hence a
  // local copy. Parts that stick out past an edge are simply not painted.
  SDL_Rect rect = makeRect(x, y, w, h);
  SDL_FillRect(s, &rect, SDL_MapRGB(s->format, r, g, b));
}

// A rectangle's outline, thickness pixels wide, inside (x, y, w, h).
void outline(SDL_Surface* s, int x, int y, int w, int h, int thickness, Uint8 r, Uint8 g, Uint8 b) {
  // The four bars overlap at the corners, which does no harm because the colour is opaque.
  fill(s, x, y, w, thickness, r, g, b);
  fill(s, x, y + h - thickness, w, thickness, r, g, b);
  fill(s, x, y, thickness, h, r, g, b);
  fill(s, x + w - thickness, y, thickness, h, r, g, b);
}

// The two palette keys the game's font has no glyph for, as 5 x 7 pictures of their own.
void drawKey(Font& font, SDL_Surface* s, int centreX, int y, char key) {
  static const char* const kAt[7] = {".###.", "#...#", "#.###", "#.#.#", "#.###", "#....", ".###."};
  static const char* const kHash[7] = {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."};
  // Every other key is a plain font character, centred by its measured width.
  if (key != '@' && key != '#') {
    const char text[2] = {key, '\0'};
    drawText(font, s, centreX - textWidth(font, text) / 2, y, text, Grey);
    return;
  }
  const char* const* rows = key == '@' ? kAt : kHash;
  // Each '#' in a picture becomes one pixel: columns centreX - 2 to centreX + 2, rows y + 2 to y +
  // 8.
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 5; ++col)
      if (rows[row][col] == '#') fill(s, centreX - 2 + col, y + 2 + row, 1, 1, 200, 200, 200);
}

std::string cellText(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }
}  // namespace

EditorWindow::EditorWindow(EditorModel& model, const std::string& name, int scale)
    : model_(model), name_(name), scale_(scale) {}

EditorWindow::~EditorWindow() {
  // Only the surfaces made here are freed; the window's own surface belongs to SDL. Either pointer
  // is still null when open() failed early or was never called.
  if (palette_) SDL_FreeSurface(palette_);
  if (canvas_) SDL_FreeSurface(canvas_);
  // The game's display code must not present onto a screen that is going away.
  screen = nullptr;
}

// Must succeed before run(), since drawing uses screen_ and canvas_ without testing them. After a
// failure the destructor still frees whatever had been made.
bool EditorWindow::open(std::string& error) {
  screen_ = setVideoMode(kEditorWidth * scale_, kEditorHeight * scale_, kScreenDepth, SDL_HWSURFACE);
  if (!screen_) {
    error = std::string("cannot open the editor's window: ") + SDL_GetError();
    return false;
  }
  const SDL_PixelFormat* f = screen_->format;
  // The canvas takes the window's depth and colour masks, so present() can copy pixels across
  // without converting them.
  canvas_ = SDL_CreateRGBSurface(SDL_SWSURFACE, kEditorWidth, kEditorHeight, f->BitsPerPixel, f->Rmask, f->Gmask,
                                 f->Bmask, f->Amask);
  if (!canvas_) {
    error = std::string("cannot make the editor's picture: ") + SDL_GetError();
    return false;
  }
  // Play draws through the game's own display code onto the top of this window.
  screen = screen_;
  // The picture is placed at the window's top left corner and enlarged like the canvas, so a
  // played level appears exactly where the edited field was.
  displayScale = scale_;
  pictureScale = scale_;
  pictureLeft = 0;
  pictureTop = 0;
  fullScreenRect = makeRect(0, 0, kScreenWidth, kScreenHeight);
  SDL_WM_SetCaption(("Morvane editor: " + name_).c_str(), nullptr);
  // SDL fills in keysym.unicode only when this is on, and both the piece keys and the text prompts
  // read it.
  SDL_EnableUNICODE(1);
  // Repeats arrive as further key presses, so a held arrow keeps moving the selection and a held
  // Backspace keeps deleting.
  SDL_EnableKeyRepeat(SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL);
  // The order matters: building the palette needs canvas_ for its pixel format and leaves its own
  // row of pieces in the game record, which levelChanged() then replaces with the edited level.
  buildPalette();
  levelChanged();
  return true;
}

void EditorWindow::buildPalette() {
  LevelSource row;
  for (int i = 0; i < kPaletteCount; ++i) {
    // Cells are stored column by column, so this is row 1 of column i: piece 0 lands at index 1,
    // piece 1 at kGridRows + 1. The grid must therefore have at least as many columns as the
    // palette has keys.
    const int32_t cell = i * kGridRows + 1;
    row.code[cell] = codeForPictureChar(kPaletteKeys[i]);
    // The map text needs them; a numbered mushroom beside the player would show its value.
    if (row.code[cell] == MapButterfly) row.route[cell] = kDefaultRoute;
    if (row.code[cell] == MapNumberedMushroom) row.value[cell] = kDefaultValue;
  }
  loadLevelIntoGame(row);
  Game& g = game();
  // The grid picture goes in first as the background, and the pieces are then drawn over it.
  drawImage(g.gridImage, g.backBuffer, 0, 0);
  drawPieces();
  palette_ = SDL_CreateRGBSurface(SDL_SWSURFACE, kScreenWidth, kPaletteHeight, canvas_->format->BitsPerPixel,
                                  canvas_->format->Rmask, canvas_->format->Gmask, canvas_->format->Bmask, 0);
  SDL_Rect from = makeRect(0, kPaletteSourceY, kScreenWidth, kPaletteHeight);
  // If the surface could not be made, the editor carries on and draw() leaves the strip of pieces
  // out.
  if (palette_) SDL_BlitSurface(g.backBuffer, &from, palette_, nullptr);
}

void EditorWindow::run() {
  while (!quit_) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    // When advance() reports the end, only the message changes: showingPlayback_ stays set, so the
    // final position remains on the field until a key or click calls endPlayback().
    if (playback_.playing() && !playback_.advance())
      say(playback_.won() ? "played back: the level is won" : "played back: the level is not won", playback_.won() ? Green : Red);
    solve_.poll();
    // solveReported_ is cleared only when toggleSolve() starts a solve, so each outcome is
    // announced once and not on every pass.
    if (!solveReported_ && solve_.state() != BackgroundSolve::Running) {
      solveReported_ = true;
      say(solve_.status(), solve_.state() == BackgroundSolve::Solved ? Green : Red);
    }
    draw();
    present();
    sleepMs(kFrameMs);
  }
  // Quitting is possible while a solve is still running in the background, so it is stopped before
  // the loop is left.
  solve_.cancel();
}

void EditorWindow::say(const std::string& text, int colour) {
  message_ = text;
  messageColour_ = colour;
  std::printf("%s\n", text.c_str());
  // Flushed at once so that a program reading the output through a pipe sees each message as it
  // happens.
  std::fflush(stdout);
}

void EditorWindow::handleEvent(const SDL_Event& event) {
  // For key presses the order of the tests below is the priority: a playback on show takes any
  // key, then the quit question, then an open text prompt, and only then the editing keys.
  switch (event.type) {
    case SDL_QUIT:
      askToQuit();
      break;
    case SDL_KEYDOWN:
      if (showingPlayback_)
        endPlayback();
      else if (mode_ == Mode::ConfirmQuit)
        handleConfirmKey(event.key.keysym);
      else if (mode_ != Mode::Editing)
        handleTextKey(event.key.keysym);
      else
        handleKey(event.key.keysym);
      break;
    case SDL_MOUSEMOTION:
      // A motion event already carries a mask of held buttons, while a press carries a button
      // number that SDL_BUTTON turns into the same kind of mask, so handleMouse() can treat both
      // alike.
      handleMouse(event.motion.x, event.motion.y, event.motion.state, false);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // The click that ends a playback is used up here and does not also paint the cell under it.
      if (showingPlayback_) {
        endPlayback();
        break;
      }
      // Forgetting the last painted cell lets a new click act on the same cell again, for example
      // after another piece was chosen.
      paintedCell_ = -1;
      handleMouse(event.button.x, event.button.y, SDL_BUTTON(event.button.button), true);
      break;
    case SDL_ACTIVEEVENT:
      // The pointer left the window: the cell line goes back to the selected cell.
      if ((event.active.state & SDL_APPMOUSEFOCUS) && !event.active.gain) hoverX_ = hoverY_ = -1;
      break;
    default:
      break;
  }
}

void EditorWindow::handleMouse(int windowX, int windowY, uint8_t buttons, bool pressed) {
  // Window points are divided down to canvas pixels: at scale 2, window column 101 is canvas
  // column 50.
  const int cx = windowX / scale_, cy = windowY / scale_;
  int32_t x, y;
  const bool onField = cellAt(cx, cy, x, y);
  hoverX_ = onField ? x : -1;
  hoverY_ = onField ? y : -1;
  // The hover cell above is updated in every mode, but painting is held back while a prompt, the
  // quit question or a playback is up. This also keeps the selection fixed under an open prompt.
  if (mode_ != Mode::Editing || showingPlayback_) return;
  const bool left = buttons & SDL_BUTTON(SDL_BUTTON_LEFT), right = buttons & SDL_BUTTON(SDL_BUTTON_RIGHT);
  if (!left && !right) return;
  if (onField) {
    const int32_t cell = x * kGridRows + y;
    // Motion events arrive many times within one cell; without this test each would call the model
    // again and repeat the message.
    if (cell == paintedCell_) return;
    paintedCell_ = cell;
    // The selection follows the painting, so F2 or F3 pressed right after placing a piece edits
    // that piece.
    selX_ = x;
    selY_ = y;
    if (left)
      placeAt(x, y, chosen_);
    else
      eraseAt(x, y);
    return;
  }
  // Division rounds toward zero, so a point just left of the field would also give slot 0; the
  // test of cx below rules that out.
  const int slot = (cx - kFieldLeft) / kCellPitch;
  // Only a fresh press chooses, so a stroke dragged off the field onto the palette changes
  // nothing. The clickable area includes the key labels under the pieces.
  if (pressed && left && cx >= kFieldLeft && slot < kPaletteCount && cy >= kPaletteTop && cy < kKeyTop + 11) {
    chosen_ = codeForPictureChar(kPaletteKeys[slot]);
    say(std::string("piece: ") + pieceName(chosen_), Grey);
  }
}

bool EditorWindow::cellAt(int canvasX, int canvasY, int32_t& x, int32_t& y) {
  // Tested before dividing, because a small negative offset would round to cell 0. On this path x
  // and y are left unset, so callers may use them only when the result is true.
  if (canvasX < kFieldLeft || canvasY < kFieldTop) return false;
  x = (canvasX - kFieldLeft) / kCellPitch;
  y = (canvasY - kFieldTop) / kCellPitch;
  return x < kGridColumns && y < kGridRows;
}

void EditorWindow::handleKey(const SDL_keysym& key) {
  // Ctrl+S, Ctrl+Z and Ctrl+Y are the shortcuts; any other key works as usual while Ctrl is still
  // held (an Escape just after a save), but typed characters then choose nothing.
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  if (ctrl && (key.sym == SDLK_s || key.sym == SDLK_z || key.sym == SDLK_y)) {
    if (key.sym == SDLK_s) save();
    if (key.sym == SDLK_z) stepHistory(false);
    if (key.sym == SDLK_y) stepHistory(true);
    // Returning here keeps the letter of a shortcut from being taken as a piece key as well.
    return;
  }
  switch (key.sym) {
    case SDLK_ESCAPE: askToQuit(); return;
    case SDLK_F2: beginText(Mode::Route); return;
    case SDLK_F3: beginText(Mode::Value); return;
    case SDLK_F4: beginText(Mode::Hint); return;
    case SDLK_F5: play(); return;
    case SDLK_F6: toggleSolve(); return;
    case SDLK_F7: check(); return;
    case SDLK_F8: startPlayback(); return;
    // The arrows stop at the edges instead of wrapping round, so the selection is always a valid
    // cell index.
    case SDLK_UP: selY_ = selY_ > 0 ? selY_ - 1 : 0; return;
    case SDLK_DOWN: selY_ = selY_ < kGridRows - 1 ? selY_ + 1 : selY_; return;
    case SDLK_LEFT: selX_ = selX_ > 0 ? selX_ - 1 : 0; return;
    case SDLK_RIGHT: selX_ = selX_ < kGridColumns - 1 ? selX_ + 1 : selX_; return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: placeAt(selX_, selY_, chosen_); return;
    case SDLK_DELETE:
    case SDLK_BACKSPACE: eraseAt(selX_, selY_); return;
    default: break;
  }
  // The picture's characters choose pieces (space places, as Enter does).
  const char typed = !ctrl && key.unicode > 0 && key.unicode < 128 ? static_cast<char>(key.unicode) : '\0';
  if (typed == ' ') {
    placeAt(selX_, selY_, chosen_);
  } else if (typed != '\0' && codeForPictureChar(typed) >= 0) {
    // This only picks the piece; the field changes when Enter, space or the left button places it.
    chosen_ = codeForPictureChar(typed);
    say(std::string("piece: ") + pieceName(chosen_), Grey);
  }
}

void EditorWindow::stepHistory(bool forward) {
  if (forward ? model_.redo() : model_.undo()) {
    // The level is refreshed before the message is set, because levelChanged() may put its own
    // "solve stopped" on the status line and the later text is the one that stays.
    levelChanged();
    say(forward ? "redone" : "undone", Grey);
  } else {
    say(forward ? "nothing to redo" : "nothing to undo", Red);
  }
}

void EditorWindow::placeAt(int32_t x, int32_t y, int32_t code) {
  // The player's old cell is looked up before place() runs, since afterwards the level can no
  // longer tell a move from a first placing. It stays -1 when the level has no player yet.
  int32_t playerWas = -1;
  for (int i = 0; i < kCellCount; ++i)
    if (model_.level().code[i] == MapPlayer) playerWas = i;
  // A refused or needless placement ends here, so a running solve and the current list of problems
  // are left alone.
  if (!model_.place(x, y, code)) return;
  levelChanged();
  const std::string where = " at " + cellText(x, y);
  if (code == MapButterfly)
    say(std::string("butterfly") + where + ", route " + kDefaultRoute + ": free flight, F2 edits", Grey);
  else if (code == MapNumberedMushroom)
    say("numbered mushroom" + where + ", worth " + std::to_string(kDefaultValue) + ": F3 edits", Grey);
  else if (code == MapPlayer && playerWas >= 0)
    say("player moved to " + cellText(x, y), Grey);
  else
    say(pieceName(code) + where, Grey);
}

void EditorWindow::eraseAt(int32_t x, int32_t y) {
  if (!model_.erase(x, y)) return;
  levelChanged();
  say("emptied " + cellText(x, y), Grey);
}

void EditorWindow::levelChanged() {
  // The game record holds a copy built from the model, so it must be reloaded after each change or
  // the field would go on showing the old level.
  loadLevelIntoGame(model_.level());
  // The problems name cells of the previous level; emptying the list makes the next F7 check
  // afresh instead of stepping through them.
  problems_.clear();
  problemShown_ = -1;
  if (solve_.state() == BackgroundSolve::Running) say("solve stopped: the level changed", Red);
  // A finished answer was about the level before this change: the solve line goes back to its prompt.
  solve_.cancel();
  // The cancelled solve is no longer Running, and without this run() would announce that as a
  // result.
  solveReported_ = true;
}

void EditorWindow::beginText(Mode mode) {
  // Route and Value act on the selected cell. The selection cannot move while the prompt is open,
  // so commitText() finds the same cell again through selX_ and selY_.
  const int32_t cell = selX_ * kGridRows + selY_;
  const int32_t code = model_.level().code[cell];
  if (mode == Mode::Route && code != MapButterfly) {
    say("F2: cell " + cellText(selX_, selY_) + " holds no butterfly", Red);
    return;
  }
  if (mode == Mode::Value && code != MapNumberedMushroom) {
    say("F3: cell " + cellText(selX_, selY_) + " holds no numbered mushroom", Red);
    return;
  }
  mode_ = mode;
  typedSelected_ = mode == Mode::Route;
  // Each prompt opens with the present text, so Enter straight away changes nothing and is
  // reported as unchanged.
  typed_ = mode == Mode::Route   ? model_.level().route[cell]
           : mode == Mode::Value ? std::to_string(model_.level().value[cell])
                                 : model_.level().hint;
}

void EditorWindow::handleTextKey(const SDL_keysym& key) {
  if (key.sym == SDLK_ESCAPE) {
    mode_ = Mode::Editing;
    say("edit cancelled", Grey);
  } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
    commitText();
  } else if (key.sym == SDLK_BACKSPACE) {
    // With the whole text selected, Backspace removes all of it. The emptiness test after it is
    // needed because pop_back on an empty string is undefined.
    if (typedSelected_) typed_.clear();
    if (!typed_.empty()) typed_.pop_back();
    typedSelected_ = false;
  } else if (key.unicode >= ' ' && key.unicode <= '~' && typed_.size() < kMapWordTokenLength) {
    // A route is one word and a value a whole number: other keys type nothing there.
    const char c = static_cast<char>(key.unicode);
    if (mode_ == Mode::Route && c == ' ') return;
    // Where a minus sign stands is not checked here; the text is judged as a whole when Enter
    // commits it.
    if (mode_ == Mode::Value && c != '-' && (c < '0' || c > '9')) return;
    // Cleared only after the filters above, so a key that types nothing leaves the selected text
    // as it was.
    if (typedSelected_) typed_.clear();
    typedSelected_ = false;
    typed_ += c;
  }
}

void EditorWindow::commitText() {
  std::string error;
  bool taken = false;
  // A copy taken before the setters run, so the level can be compared with itself afterwards.
  const LevelSource before = model_.level();
  if (mode_ == Mode::Route) {
    taken = model_.setRoute(selX_, selY_, typed_, error);
  } else if (mode_ == Mode::Value) {
    int value = 0;
    // Text that does not parse never reaches the model and leaves error empty, which is how the
    // next line knows to supply a message. A refusal by setValue keeps its own.
    taken = parseCount(typed_.c_str(), -kLargestValue, kLargestValue, &value) &&
            model_.setValue(selX_, selY_, value, error);
    if (!taken && error.empty()) error = "a value is a whole number from -1000000 to 1000000";
  } else {
    taken = model_.setHint(typed_, error);
  }
  // A refused text stays open for mending.
  if (!taken) {
    say(error, Red);
    return;
  }
  // Read before mode_ goes back to Editing, since the mode is what tells which text was edited.
  const char* what = mode_ == Mode::Route ? "route" : mode_ == Mode::Value ? "value" : "hint";
  mode_ = Mode::Editing;
  // Entering the same text again skips levelChanged(), so a running or finished solve is kept.
  if (sameLevel(before, model_.level())) {
    say(std::string(what) + " unchanged", Grey);
    return;
  }
  levelChanged();
  say(std::string(what) + " set", Grey);
}

void EditorWindow::check() {
  // F7 again steps to the next problem of the same check; after the last, the level is checked anew.
  if (problemShown_ >= 0 && problemShown_ + 1 < static_cast<int>(problems_.size())) {
    // With three problems the index goes 0, 1, 2; on the next press 2 + 1 is no longer below 3, so
    // the level is checked again from the start.
    ++problemShown_;
  } else {
    problems_.clear();
    // The check reads the level as map text, the same form that is handed to the solver.
    mapTextProblems(writeMapText(model_.level()), problems_);
    if (problems_.empty()) {
      problemShown_ = -1;
      say("check: no problems", Green);
      return;
    }
    problemShown_ = 0;
  }
  say("problem " + std::to_string(problemShown_ + 1) + " of " + std::to_string(problems_.size()) + ": " +
          problems_[problemShown_].line,
      Red);
}

void EditorWindow::play() {
  bool player = false;
  for (int32_t code : model_.level().code) player = player || code == MapPlayer;
  if (!player) {
    say("play needs a player: choose @ and place it", Red);
    return;
  }
  say("playing: Escape comes back", Grey);
  // Drawn by hand because run() does not get back to its own drawing until playLevel() returns.
  draw();
  present();
  const PlayResult result = playLevel(model_.level());
  // Playing has moved and used up pieces in the game record, so the field is rebuilt from the
  // model, which stays as it was edited.
  loadLevelIntoGame(model_.level());
  switch (result.end) {
    case PlayEnd::Won:
      say("play: won with life " + std::to_string(result.life) + " and score " + std::to_string(result.score), Green);
      break;
    case PlayEnd::Died:
      say("play: the player died", Red);
      break;
    case PlayEnd::Left:
      say("play left", Grey);
      break;
    case PlayEnd::Closed:
      // Closing the window during play asks about unsaved changes just as closing it while editing
      // does.
      askToQuit();
      break;
  }
}

void EditorWindow::toggleSolve() {
  if (solve_.state() == BackgroundSolve::Running) {
    solve_.cancel();
    // Marked as reported, since the message below already tells the outcome and run() must not add
    // another.
    solveReported_ = true;
    say("solve cancelled", Grey);
    return;
  }
  std::string error;
  if (!solve_.start(writeMapText(model_.level()), error)) {
    say(error, Red);
    return;
  }
  // Set only after a successful start, so a solve that could not begin is not reported a second
  // time by run().
  solveReported_ = false;
  say("solving", Grey);
}

void EditorWindow::startPlayback() {
  // Any change to the level cancels the solve, so a Solved state means the moves fit the level as
  // it now stands.
  if (solve_.state() != BackgroundSolve::Solved) {
    say("F8: no moves to play; F6 solves the level", Red);
    return;
  }
  // The moves count from the level's opening, so the playback begins on a freshly loaded field.
  loadLevelIntoGame(model_.level());
  playback_.start(solve_.moves());
  showingPlayback_ = true;
  say("playing the solution: any key stops", Grey);
}

void EditorWindow::endPlayback() {
  // Read before stop(), as it decides whether the message speaks of an interruption or of a return
  // after the end.
  const bool stopped = playback_.playing();
  playback_.stop();
  showingPlayback_ = false;
  loadLevelIntoGame(model_.level());
  say(stopped ? "playback stopped" : "back to the level", Grey);
}

void EditorWindow::save() {
  std::string error;
  if (model_.save(error))
    say("saved " + name_, Green);
  else
    say(error, Red);
}

void EditorWindow::askToQuit() {
  if (!model_.unsaved()) {
    quit_ = true;
    return;
  }
  mode_ = Mode::ConfirmQuit;
  say("unsaved changes: S save and quit, Q quit, Esc stay", Red);
}

void EditorWindow::handleConfirmKey(const SDL_keysym& key) {
  if (key.sym == SDLK_ESCAPE) {
    mode_ = Mode::Editing;
    say("still editing", Grey);
  } else if (key.sym == SDLK_q) {
    quit_ = true;
  } else if (key.sym == SDLK_s) {
    // Editing resumes before the save is tried, so a failed save leaves the editor usable with the
    // error on show, and the line below quits only once nothing is unsaved. Keys other than S, Q
    // and Esc leave the question standing.
    mode_ = Mode::Editing;
    save();
    quit_ = !model_.unsaved();
  }
}

void EditorWindow::draw() {
  Game& g = game();
  // The whole frame is rebuilt on each pass, so outlines and texts from the previous pass need no
  // erasing.
  drawImage(g.gridImage, g.backBuffer, 0, 0);
  drawPieces();
  SDL_BlitSurface(g.backBuffer, nullptr, canvas_, nullptr);
  fill(canvas_, 0, kScreenHeight, kEditorWidth, kEditorHeight - kScreenHeight, 16, 24, 40);

  // The top strip: the file and the chosen piece; the bottom strip: the cell under the mouse, or
  // else the selected one.
  const int nameWidth = drawText(g.font, canvas_, 8, kTopStripY, name_.substr(name_.find_last_of('/') + 1).c_str(), Grey);
  if (model_.unsaved()) drawText(g.font, canvas_, 8 + nameWidth + 6, kTopStripY, "unsaved", Red);
  const std::string piece = std::string("piece: ") + pieceName(chosen_);
  drawText(g.font, canvas_, kTextRight - textWidth(g.font, piece.c_str()), kTopStripY, piece.c_str(), Blue);
  const bool hovering = hoverX_ >= 0;
  const int32_t infoX = hovering ? hoverX_ : selX_, infoY = hovering ? hoverY_ : selY_;
  const int32_t cell = infoX * kGridRows + infoY;
  const int32_t code = model_.level().code[cell];
  std::string info = "cell " + cellText(infoX, infoY) + ": " + pieceName(code);
  if (code == MapButterfly) info += ", route " + model_.level().route[cell];
  if (code == MapNumberedMushroom) info += ", worth " + std::to_string(model_.level().value[cell]);
  drawText(g.font, canvas_, 8, kBottomStripY, info.c_str(), Grey);

  outline(canvas_, cellLeft(selX_) - 1, cellTop(selY_) - 1, kCellPitch + 2, kCellPitch + 2, 1, 255, 255, 255);
  if (problemShown_ >= 0) {
    // The index is split back into column (cell / kGridRows) and row (cell % kGridRows). A problem
    // whose cell is out of range gets no frame, only its message.
    const int problemCell = problems_[problemShown_].cell;
    if (problemCell >= 0 && problemCell < kCellCount)
      outline(canvas_, cellLeft(problemCell / kGridRows) - 2, cellTop(problemCell % kGridRows) - 2, kCellPitch + 4,
              kCellPitch + 4, 2, 255, 0, 0);
  }

  if (palette_) {
    SDL_Rect to = makeRect(0, kPaletteTop, kScreenWidth, kPaletteHeight);
    SDL_BlitSurface(palette_, nullptr, canvas_, &to);
  }
  for (int i = 0; i < kPaletteCount; ++i) {
    drawKey(g.font, canvas_, cellLeft(i) + kCellPitch / 2, kKeyTop, kPaletteKeys[i]);
    if (codeForPictureChar(kPaletteKeys[i]) == chosen_)
      outline(canvas_, cellLeft(i) - 1, kPaletteTop, kCellPitch + 2, kPaletteHeight + 13, 1, 255, 220, 0);
  }
  drawStatus();
  drawHint();
  for (int line = 0; line < 3; ++line) drawText(g.font, canvas_, 8, kHelpTop + line * kLineHeight, kHelp[line], Grey);
}

void EditorWindow::drawStatus() {
  Game& g = game();
  if (mode_ == Mode::Route || mode_ == Mode::Value) {
    const std::string label = mode_ == Mode::Route ? "route: " : "value: ";
    const std::string text = label + typed_;
    // A selected route is shown on a blue bar, as text about to be replaced.
    if (typedSelected_) {
      const int labelWidth = textWidth(g.font, label.c_str());
      // The bar is painted before the text, which would otherwise be covered.
      fill(canvas_, 8 + labelWidth, kStatusTop, textWidth(g.font, typed_.c_str()), 11, 40, 80, 200);
    }
    const int width = drawText(g.font, canvas_, 8, kStatusTop, text.c_str(), White);
    fill(canvas_, 8 + width + 1, kStatusTop, 2, 11, 255, 255, 255);
    drawText(g.font, canvas_, 8, kSolveTop, "Enter keeps, Esc cancels", Grey);
  } else if (mode_ == Mode::Hint) {
    drawText(g.font, canvas_, 8, kStatusTop, "hint: type, Enter keeps, Esc cancels", White);
  } else {
    // A message too long for the line is broken at the last space that fits.
    size_t split = message_.size();
    // Each pass moves the cut back to the previous space until the first part fits. If no usable
    // space is left, the message stays whole on one line.
    while (textWidth(g.font, message_.substr(0, split).c_str()) > kTextRight - 8) {
      const size_t space = message_.rfind(' ', split - 1);
      if (space == std::string::npos || space == 0) {
        split = message_.size();
        break;
      }
      split = space;
    }
    drawText(g.font, canvas_, 8, kStatusTop, message_.substr(0, split).c_str(), messageColour_);
    // The second line starts one character past the cut, which skips the space itself.
    if (split < message_.size())
      drawText(g.font, canvas_, 16, kStatusTop + kLineHeight, message_.substr(split + 1).c_str(), messageColour_);
  }
  // The route and value prompts use this row for their Enter and Esc help.
  if (mode_ != Mode::Route && mode_ != Mode::Value) {
    std::string solveLine = solve_.state() == BackgroundSolve::Idle ? "F6 solves the level" : solve_.status();
    if (solve_.state() == BackgroundSolve::Solved) {
      if (playback_.playing())
        solveLine = "playing move " + std::to_string(playback_.played() + 1) + " of " +
                    std::to_string(solve_.moves().size()) + ": any key stops";
      else if (showingPlayback_)
        solveLine = "played back: any key returns to the level";
      else
        solveLine += ": F8 plays them";
    }
    drawText(g.font, canvas_, 8, kSolveTop, solveLine.c_str(), Blue);
  }
  drawMoves();
}

// The solver's moves wrapped to the width of the lines, the ones played back so far in white;
// a route longer than the lines scrolls to keep the move being played in view.
void EditorWindow::drawMoves() {
  if (solve_.state() != BackgroundSolve::Solved) return;
  Game& g = game();
  const std::string& moves = solve_.moves();
  // Each entry is the index of the first move on a line. A move that would make its line too wide
  // opens the next one, so if 40 fit on each line the list reads 0, 40, 80 and so on.
  std::vector<size_t> starts = {0};
  for (size_t i = 0; i < moves.size(); ++i)
    if (textWidth(g.font, moves.substr(starts.back(), i + 1 - starts.back()).c_str()) > kTextRight - 8) starts.push_back(i);
  const size_t played = showingPlayback_ ? playback_.played() : 0;
  size_t first = 0;
  while (first + kMovesLines < starts.size() && starts[first + kMovesLines] <= played) ++first;
  for (size_t line = first; line < starts.size() && line < first + kMovesLines; ++line) {
    const size_t from = starts[line], to = line + 1 < starts.size() ? starts[line + 1] : moves.size();
    // Clamped to this line's range: for moves 40 to 80, a count of 55 splits at 55, 100 makes the
    // whole line white and 10 leaves it all grey.
    const size_t split = std::min(std::max(played, from), to);
    const int y = kMovesTop + static_cast<int>(line - first) * kLineHeight;
    const int width = drawText(g.font, canvas_, 8, y, moves.substr(from, split - from).c_str(), White);
    drawText(g.font, canvas_, 8 + width, y, moves.substr(split, to - split).c_str(), Grey);
  }
}

void EditorWindow::drawHint() {
  Game& g = game();
  // The hint's veil colour of the get-ready banner, and its lines as the game wraps them.
  fill(canvas_, 0, kHintTop - 2, kEditorWidth, kHintLines * kLineHeight + 4, 0, 96, 184);
  // While the hint is being typed, the unsaved text is wrapped, so the designer sees at once where
  // the lines break and whether they fit.
  const std::string& hint = mode_ == Mode::Hint ? typed_ : model_.level().hint;
  char lines[kHintLines][kHintLineSize];
  const bool fits = wrapText(hint.c_str(), lines);
  // These remember the last line that holds text, where the caret goes. For an empty hint both
  // stay 0 and the caret stands at the start of the first line.
  int lastWidth = 0, lastLine = 0;
  for (int line = 0; line < kHintLines; ++line) {
    const int width = drawText(g.font, canvas_, kHintX, kHintTop + line * kLineHeight, lines[line], White);
    if (lines[line][0] != '\0') {
      lastWidth = width;
      lastLine = line;
    }
  }
  if (hint.empty() && mode_ != Mode::Hint) drawText(g.font, canvas_, kHintX, kHintTop, "no hint: F4 writes one", Grey);
  if (!fits) drawText(g.font, canvas_, 8, kHintTop + 4 * kLineHeight, "cut", Red);
  if (mode_ == Mode::Hint) fill(canvas_, kHintX + lastWidth + 1, kHintTop + lastLine * kLineHeight, 2, 11, 255, 255, 255);
}

void EditorWindow::present() {
  // At scale 1 the canvas and the window have the same size, so a plain copy is enough.
  if (scale_ == 1)
    SDL_BlitSurface(canvas_, nullptr, screen_, nullptr);
  else
    enlargeSurface(canvas_, screen_, scale_);
  SDL_Flip(screen_);
}
