// SPDX-License-Identifier: MIT
// The level editor's window: the field drawn by the game's own pieces, a palette of every piece,
// the status lines and the hint wrapped as the get-ready banner wraps it; the mouse and the keys
// that edit, check, solve, play, save and quit. Every edit goes through the EditorModel.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/background_solve.h"
#include "editor/editor_model.h"
#include "editor/solution_playback.h"
#include "map_command.h"

// The editor's picture: the game's 320 x 240 frame on top, the editor's own lines below it.
constexpr int kEditorWidth = 320;
constexpr int kEditorHeight = 486;

class EditorWindow {
 public:
  // The window edits model, whose file it names as name; it needs the current game record
  // (sprites, font) and SDL video, and the working directory must be a scratch directory (the
  // game's working files land there).
  EditorWindow(EditorModel& model, const std::string& name, int scale);
  ~EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  // Opens the window at scale times kEditorWidth x kEditorHeight. False with one line in error.
  bool open(std::string& error);
  // Runs until the designer quits (asked first when the level has unsaved changes).
  void run();
  // Shows text on the status line and prints it on standard output.
  void say(const std::string& text, int colour);

 private:
  enum class Mode { Editing, Route, Value, Hint, ConfirmQuit };

  void handleEvent(const SDL_Event& event);
  void handleKey(const SDL_keysym& key);
  void handleTextKey(const SDL_keysym& key);
  void handleConfirmKey(const SDL_keysym& key);
  // A press (pressed) or a motion with buttons held at a window point: paints the field with
  // the chosen piece (left) or empties it (right); a press on the palette chooses a piece.
  void handleMouse(int windowX, int windowY, uint8_t buttons, bool pressed);

  // The model changed: the game's view of the level is rebuilt, and the check and a running solve
  // no longer belong to it.
  void levelChanged();
  void placeAt(int32_t x, int32_t y, int32_t code);
  void eraseAt(int32_t x, int32_t y);
  // Undo (forward false) or redo, with its message.
  void stepHistory(bool forward);
  void beginText(Mode mode);
  void commitText();
  void check();
  void play();
  void toggleSolve();
  // F8: the solver's moves played on the field; any key or click stops them, and once they are
  // over the next one brings the level back.
  void startPlayback();
  void endPlayback();
  void save();
  void askToQuit();

  void buildPalette();
  void draw();
  void drawStatus();
  void drawMoves();
  void drawHint();
  void present();
  // The cell (x, y) under a canvas point; false off the field.
  static bool cellAt(int canvasX, int canvasY, int32_t& x, int32_t& y);

  EditorModel& model_;
  std::string name_;
  int scale_;
  SDL_Surface* screen_ = nullptr;
  SDL_Surface* canvas_ = nullptr;
  SDL_Surface* palette_ = nullptr;
  bool quit_ = false;
  Mode mode_ = Mode::Editing;
  std::string typed_;
  // The route prompt opens with the current route selected: the first key typed replaces it.
  bool typedSelected_ = false;
  int32_t chosen_ = MapPushableBox;
  int32_t selX_ = 8;
  int32_t selY_ = 5;
  int32_t hoverX_ = -1;
  int32_t hoverY_ = -1;
  // The cell a held button painted last, so a drag places once a cell.
  int32_t paintedCell_ = -1;
  std::string message_;
  int messageColour_ = 0;
  std::vector<MapProblem> problems_;
  int problemShown_ = -1;
  BackgroundSolve solve_;
  bool solveReported_ = true;
  SolutionPlayback playback_;
  bool showingPlayback_ = false;  // the field shows a playback, running or over
};
