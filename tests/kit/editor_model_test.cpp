// SPDX-License-Identifier: MIT
// The level editor's model without a window: placing and erasing pieces, the one player, routes,
// values and the hint with their refusals, undo and redo, the unsaved flag, and saving the picture.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "editor/editor_model.h"
#include "support/test_support.h"

namespace {
// Drives the level editor's model through its public calls and checks both what each edit answers
// and what it leaves in the level. The fixture opens a file name that does not exist yet in a
// temporary folder, so a test starts from an empty field with no history. Edits go through place,
// erase, setRoute, setValue and setHint; the results are read back through level(), undo, redo and
// unsaved. The save tests then look at the files on disk, including the temporary one named after
// the target with ".new" added. Steps inside a test share one model, so their order matters.
class EditorModelTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // This local hides the member of the same name, so a test body starts with an empty error
    // whatever open wrote here.
    std::string error;
    ASSERT_TRUE(model.open("new.txt", error)) << error;
  }
  // Cells are stored column by column, so (3, 4) is index 3 * kGridRows + 4. Nothing checks the
  // range: a row of -1 would read the column before it, or in front of the array for column 0.
  int32_t code(int x, int y) const { return model.level().code[x * kGridRows + y]; }

  EditorModel model;
  std::string error;
};
}  // namespace

TEST_F(EditorModelTest, ANewFileIsAnEmptySavedField) {
  for (int32_t c : model.level().code) EXPECT_EQ(c, MapEmpty);
  EXPECT_FALSE(model.unsaved());
  // Opening is not an edit, so there is nothing to take back.
  EXPECT_FALSE(model.undo());
  EXPECT_FALSE(model.redo());
}

TEST_F(EditorModelTest, PlaceAndEraseChangeOneCellAndRefuseWhatChangesNothing) {
  // The rows run in order on one model and build on each other: (3, 4) goes from crate to steel
  // block to empty, which is why the erase that follows finds nothing to change.
  const struct {
    const char* what;
    bool erase;
    int x, y, code;
    bool changes;
  } steps[] = {
      {"a crate", false, 3, 4, MapPushableBox, true},
      {"the same crate again", false, 3, 4, MapPushableBox, false},
      {"a steel block over the crate", false, 3, 4, MapFixedBox, true},
      {"a hat in the far corner", false, 16, 10, MapLastHat, true},
      {"a column off the field", false, 17, 0, MapRedMushroom, false},
      {"a row off the field", false, 0, -1, MapRedMushroom, false},
      {"a code that is no piece", false, 1, 1, 17, false},
      {"empty, placed", false, 3, 4, MapEmpty, true},
      {"an erase of an empty cell", true, 3, 4, 0, false},
      {"an erase of the hat", true, 16, 10, 0, true},
  };
  for (const auto& s : steps) {
    // A copy, not a reference, so the edit below cannot change what it is compared with.
    const LevelSource before = model.level();
    const bool changed = s.erase ? model.erase(s.x, s.y) : model.place(s.x, s.y, s.code);
    EXPECT_EQ(changed, s.changes) << s.what;
    // The answer and the level are checked separately: an edit that returns false but still
    // touches a cell fails here, and so does one that returns true and changes nothing.
    EXPECT_EQ(!sameLevel(before, model.level()), s.changes) << s.what;
    // Refused steps must not reach code(), since (17, 0) and (0, -1) lie outside the field.
    if (s.changes) {
      EXPECT_EQ(code(s.x, s.y), s.erase ? MapEmpty : s.code) << s.what;
    }
  }
}

TEST_F(EditorModelTest, ASecondPlayerMovesTheOne) {
  ASSERT_TRUE(model.place(1, 1, MapPlayer));
  ASSERT_TRUE(model.place(5, 6, MapPlayer));
  // Counting over the whole field also catches a player left in a cell the test does not name.
  int players = 0;
  for (int32_t c : model.level().code) players += c == MapPlayer;
  EXPECT_EQ(players, 1);
  EXPECT_EQ(code(5, 6), MapPlayer);
  EXPECT_EQ(code(1, 1), MapEmpty);
  // One undo brings the player back where it stood, in one cell.
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(code(1, 1), MapPlayer);
  EXPECT_EQ(code(5, 6), MapEmpty);
}

TEST_F(EditorModelTest, NewButterfliesAndNumberedMushroomsGetWritableDefaults) {
  ASSERT_TRUE(model.place(2, 2, MapButterfly));
  ASSERT_TRUE(model.place(4, 4, MapNumberedMushroom));
  EXPECT_EQ(model.level().route[2 * kGridRows + 2], kDefaultRoute);
  EXPECT_EQ(model.level().value[4 * kGridRows + 4], kDefaultValue);
  // Replaced by another piece, the cell forgets its route and value.
  ASSERT_TRUE(model.place(2, 2, MapPushableBox));
  // Placing over a piece and erasing it are separate calls, so the route is cleared by one and the
  // value by the other.
  ASSERT_TRUE(model.erase(4, 4));
  EXPECT_EQ(model.level().route[2 * kGridRows + 2], "");
  EXPECT_EQ(model.level().value[4 * kGridRows + 4], 0);
}

TEST_F(EditorModelTest, RoutesValuesAndHintsAreTakenOnlyWhereTheyFit) {
  ASSERT_TRUE(model.place(2, 2, MapButterfly));
  ASSERT_TRUE(model.place(4, 4, MapNumberedMushroom));
  // The lambdas capture nothing, so they convert to plain function pointers. The cases share one
  // level: an accepted edit stays in place while the later refusals are tried against it.
  const struct {
    const char* what;
    bool (*edit)(EditorModel&, std::string&);
    bool taken;
  } cases[] = {
      {"a route", [](EditorModel& m, std::string& e) { return m.setRoute(2, 2, "uurrddll", e); }, true},
      {"a route on a numbered mushroom", [](EditorModel& m, std::string& e) { return m.setRoute(4, 4, "u", e); }, false},
      {"an empty route", [](EditorModel& m, std::string& e) { return m.setRoute(2, 2, "", e); }, false},
      {"a route with a space", [](EditorModel& m, std::string& e) { return m.setRoute(2, 2, "uu rr", e); }, false},
      {"a route of 256", [](EditorModel& m, std::string& e) { return m.setRoute(2, 2, std::string(256, 'u'), e); }, false},
      {"a value", [](EditorModel& m, std::string& e) { return m.setValue(4, 4, -250, e); }, true},
      {"a value on a butterfly", [](EditorModel& m, std::string& e) { return m.setValue(2, 2, 5, e); }, false},
      {"a value on an empty cell", [](EditorModel& m, std::string& e) { return m.setValue(0, 0, 5, e); }, false},
      {"a value too large", [](EditorModel& m, std::string& e) { return m.setValue(4, 4, 1000001, e); }, false},
      {"a hint", [](EditorModel& m, std::string& e) { return m.setHint("  Push the crate  ", e); }, true},
      {"a hint with ^", [](EditorModel& m, std::string& e) { return m.setHint("a^b", e); }, false},
      {"a hint of 256", [](EditorModel& m, std::string& e) { return m.setHint(std::string(256, 'a'), e); }, false},
  };
  for (const auto& c : cases) {
    const LevelSource before = model.level();
    // Emptied for each case, because a message left by the refusal before would make an accepted
    // edit look refused.
    error.clear();
    EXPECT_EQ(c.edit(model, error), c.taken) << c.what;
    // A refusal must give a reason and an accepted edit must leave none.
    EXPECT_EQ(error.empty(), c.taken) << c.what;
    if (!c.taken) {
      EXPECT_TRUE(sameLevel(before, model.level())) << c.what;
    }
  }
  // These are the accepted edits, still there after the refusals: -250 outlived the attempt at
  // 1000001, and the hint lost the blanks around it but kept those between its words.
  EXPECT_EQ(model.level().route[2 * kGridRows + 2], "uurrddll");
  EXPECT_EQ(model.level().value[4 * kGridRows + 4], -250);
  EXPECT_EQ(model.level().hint, "Push the crate");
}

TEST_F(EditorModelTest, UndoAndRedoWalkTheHistoryAndANewEditForgetsTheRedo) {
  ASSERT_TRUE(model.place(0, 0, MapPlayer));
  ASSERT_TRUE(model.place(1, 0, MapRedMushroom));
  ASSERT_TRUE(model.setHint("Eat it", error));
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(model.level().hint, "");
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(code(1, 0), MapEmpty);
  ASSERT_TRUE(model.redo());
  EXPECT_EQ(code(1, 0), MapRedMushroom);
  // A new edit after an undo: the undone hint cannot come back.
  ASSERT_TRUE(model.erase(0, 0));
  EXPECT_FALSE(model.redo());
  ASSERT_TRUE(model.undo());
  ASSERT_TRUE(model.undo());
  ASSERT_TRUE(model.undo());
  EXPECT_FALSE(model.undo());
  for (int32_t c : model.level().code) EXPECT_EQ(c, MapEmpty);
}

TEST_F(EditorModelTest, TheUnsavedFlagFollowsTheLevelNotTheEdits) {
  ASSERT_TRUE(model.place(0, 0, MapPlayer));
  EXPECT_TRUE(model.unsaved());
  ASSERT_TRUE(model.undo());
  // Back at the level as it was opened, the flag clears although edits were made.
  EXPECT_FALSE(model.unsaved());
  ASSERT_TRUE(model.redo());
  ASSERT_TRUE(model.save(error)) << error;
  EXPECT_FALSE(model.unsaved());
  // Saving keeps the undo history. Stepping back now leaves the level different from the file, so
  // the flag is set again.
  ASSERT_TRUE(model.undo());
  EXPECT_TRUE(model.unsaved());
}

TEST_F(EditorModelTest, SaveWritesAPictureThatReadsBackEqual) {
  ASSERT_TRUE(model.place(8, 5, MapPlayer));
  ASSERT_TRUE(model.place(9, 5, MapRedMushroom));
  ASSERT_TRUE(model.place(3, 3, MapButterfly));
  ASSERT_TRUE(model.setRoute(3, 3, "uldr", error));
  // No value is set here, so the default given by place has to survive the picture as well.
  ASSERT_TRUE(model.place(12, 1, MapNumberedMushroom));
  ASSERT_TRUE(model.place(0, 10, MapFirstHat));
  ASSERT_TRUE(model.setHint("Mind the butterfly", error));
  ASSERT_TRUE(model.save(error)) << error;
  const std::string text = readFile("new.txt");
  EXPECT_TRUE(isPicture(text));
  EXPECT_EQ(text, writePicture(model.level()));
  struct stat info;
  EXPECT_NE(stat("new.txt.new", &info), 0) << "the temporary file is left behind";

  // A second model has only the file to go by, so equality shows that the picture carries the
  // route, value and hint.
  EditorModel again;
  ASSERT_TRUE(again.open("new.txt", error)) << error;
  EXPECT_TRUE(sameLevel(again.level(), model.level()));
  EXPECT_FALSE(again.unsaved());
}

TEST_F(EditorModelTest, AFailedSaveLeavesTheFileAndTheUnsavedFlag) {
  writeFile("level.txt", "old text\n");
  EditorModel notALevel;
  // Not a level: the open fails and names the file.
  EXPECT_FALSE(notALevel.open("level.txt", error));
  EXPECT_NE(error.find("level.txt"), std::string::npos);

  // A name with no file behind it opens as a new level, which lets the test see below that a
  // failed save creates nothing under that name.
  ASSERT_TRUE(model.open("level.txt.missing", error));
  ASSERT_TRUE(model.place(0, 0, MapPlayer));
  // The folder cannot take the file beside it: a directory stands where the temporary file goes.
  writeFile("level.txt.missing.new/blocker", "");
  // The failed open above left its message here; without this the check could be reading old text.
  error.clear();
  EXPECT_FALSE(model.save(error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_TRUE(model.unsaved());
  struct stat info;
  EXPECT_NE(stat("level.txt.missing", &info), 0);

  // The rename over the name fails (a folder took its place): reported, and nothing left behind.
  ASSERT_TRUE(model.open("taken.txt", error));
  ASSERT_TRUE(model.place(0, 0, MapPlayer));
  writeFile("taken.txt/inside", "");
  EXPECT_FALSE(model.save(error));
  EXPECT_TRUE(model.unsaved());
  EXPECT_NE(stat("taken.txt.new", &info), 0);

  // An existing file is kept whole when its replacement cannot be written.
  writeFile("kept.txt", writePicture(LevelSource()));
  ASSERT_TRUE(model.open("kept.txt", error)) << error;
  // The level must differ from the file, or an overwritten kept.txt would look the same as an
  // untouched one.
  ASSERT_TRUE(model.place(0, 0, MapPlayer));
  writeFile("kept.txt.new/blocker", "");
  EXPECT_FALSE(model.save(error));
  EXPECT_EQ(readFile("kept.txt"), writePicture(LevelSource()));
}

// A level opened from a map text with two players cannot be saved as a picture: the save is
// refused, naming the cell, before any file is written; once one player is gone it saves.
TEST_F(EditorModelTest, ALevelThatCannotBeAPictureIsNotSaved) {
  // The codes fill the first column downwards: a player at (0, 0), a red mushroom at (0, 1) and a
  // second player at (0, 2). The loop starts at 3 because these three are already written, giving
  // kCellCount codes in all.
  std::string text = "3 6 3";
  for (int i = 3; i < kCellCount; ++i) text += " 16";
  writeFile("two.txt", text + "\n");
  ASSERT_TRUE(model.open("two.txt", error)) << error;
  // An edit elsewhere leaves both players standing; only placing a player reduces them to one.
  ASSERT_TRUE(model.place(5, 5, MapFixedBox));
  EXPECT_FALSE(model.save(error));
  // The player at (0, 0) counts as the first, so the message names the other cell.
  EXPECT_EQ(error, "two.txt: cell (0, 2): a second player; a picture holds one");
  EXPECT_EQ(readFile("two.txt"), text + "\n");
  EXPECT_FALSE(std::filesystem::exists("two.txt.new"));
  ASSERT_TRUE(model.erase(0, 2));
  // This save replaces the map text in two.txt with a picture, which is then read back from disk.
  ASSERT_TRUE(model.save(error)) << error;
  LevelSource back;
  ASSERT_TRUE(loadLevelSource("two.txt", back, error)) << error;
  EXPECT_TRUE(sameLevel(back, model.level()));
}
