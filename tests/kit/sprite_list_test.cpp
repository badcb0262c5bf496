// SPDX-License-Identifier: MIT
// The sprite names kept in three places agree: the game's load list (Game), the kit's list of
// the files it writes into the default data, and the names the pieces look up.
#include <set>
#include <string>

#include "data.h"
#include "support/field.h"
#include "support/test_support.h"

namespace {

class SpriteListTest : public GameTest {};

TEST_F(SpriteListTest, TheGameLoadsExactlyTheFilesTheKitWrites) {
  // The player's default set is read from sprites/man/ but kept under names in sprites/.
  std::set<std::string> written;
  for (const std::string& rel : spriteLoadList())
    written.insert("sprites/" + (rel.rfind("man/", 0) == 0 ? rel.substr(4) : rel));
  // (That each of them loads is DefaultDataTest's business.)
  std::set<std::string> loaded;
  for (const ImageEntry& e : g().images.entries()) loaded.insert(e.key);
  EXPECT_EQ(loaded, written);
  EXPECT_EQ(g().images.entries().size(), spriteLoadList().size());
}

TEST_F(SpriteListTest, EveryPieceFindsEachOfItsPictures) {
  EntBox box;
  box.setUpBox(1);
  for (SDL_Surface* s : box.sprites) EXPECT_NE(s, nullptr) << "box";
  EntMushroom mushroom;
  mushroom.setUpMushroom(VarietyR);
  for (SDL_Surface* s : mushroom.sprites) EXPECT_NE(s, nullptr) << "mushroom";
  EntWell well;
  well.setUpWell(0);
  for (SDL_Surface* s : well.sprites) EXPECT_NE(s, nullptr) << "well";
  EntButterfly butterfly;
  butterfly.setUpButterfly("");
  for (SDL_Surface* s : butterfly.sprites) EXPECT_NE(s, nullptr) << "butterfly";

  // The four player sets: normal or evolved, each plain and purple.
  EntPlayer& p = g().player(0);
  clearField();
  putPiece(p, 8, 5);
  for (uint8_t evolved : {0, 1}) {
    for (uint8_t purple : {0, 1}) {
      p.evolved = evolved;
      p.purple = purple;
      p.normalSetLoaded = purple;  // the set the draw is about to swap out
      p.draw();
      for (SDL_Surface* s : p.sprites) EXPECT_NE(s, nullptr) << "evolved " << int(evolved) << " purple " << int(purple);
    }
  }

  // Each hat on the board and worn; only the skullcap has no picture for one facing.
  for (int32_t kind = 1; kind <= 6; ++kind) {
    EntHat hat;
    hat.setUpHat(kind);
    for (SDL_Surface* s : hat.boardImages) EXPECT_NE(s, nullptr) << "hat " << kind;
    p.pickUpHat(&hat);
    int missing = 0;
    for (SDL_Surface* s : p.hatFrames) missing += s == nullptr;
    EXPECT_EQ(missing, kind == 6 ? 1 : 0) << "worn hat " << kind;
  }
}

}  // namespace
