// SPDX-License-Identifier: MIT
// The image cache's key rules: exact, case-sensitive keys; the first of equal keys wins; a file
// that fails to load keeps its key with a null surface; the colour key only for flag 1.
#include <gtest/gtest.h>

#include "media/fif.h"
#include "media/image_cache.h"
#include "media/pixels.h"
#include "support/test_support.h"

namespace {

class ImageCacheTest : public TempDirTest {
 protected:
  // Writes a w x 1 sprite file (folders created) so entries can be told apart by width.
  void sprite(const std::string& path, int w) {
    writeFile(path, "");
    SDL_Surface* s = SDL_CreateRGBSurface(0, w, 1, 16, 0, 0, 0, 0);
    ASSERT_TRUE(saveFifImage(path.c_str(), s));
    SDL_FreeSurface(s);
  }
};

}  // namespace

TEST_F(ImageCacheTest, KeysMatchExactly) {
  sprite("sprites/man/pu.fif", 3);
  ImageCache cache;
  cache.add("sprites/man/pu.fif", "sprites/pu.fif", 1);
  SDL_Surface* s = cache.find("sprites/pu.fif");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 3);
  for (const char* miss : {"sprites/man/pu.fif", "Sprites/pu.fif", "sprites/PU.fif", "sprites/pu.fi",
                           "sprites/pu.fif ", ""})
    EXPECT_EQ(cache.find(miss), nullptr) << '"' << miss << '"';
  EXPECT_EQ(cache.find(nullptr), nullptr);
}

TEST_F(ImageCacheTest, FirstOfEqualKeysWins) {
  sprite("sprites/a.fif", 2);
  sprite("sprites/b.fif", 5);
  ImageCache cache;
  cache.add("sprites/b.fif", "same", 0);
  cache.add("sprites/a.fif", "same", 0);
  ASSERT_NE(cache.find("same"), nullptr);
  EXPECT_EQ(cache.find("same")->w, 5);
  EXPECT_EQ(cache.entries().size(), 2u);
}

TEST_F(ImageCacheTest, MissingFileKeepsItsKeyWithNoSurface) {
  sprite("sprites/go.fif", 4);
  ImageCache cache;
  cache.add("sprites/well.fif", "sprites/well.fif", 1);
  cache.add("sprites/go.fif", "sprites/go.fif", 1);
  ASSERT_EQ(cache.entries().size(), 2u);
  EXPECT_EQ(cache.entries()[0].key, "sprites/well.fif");
  EXPECT_EQ(cache.entries()[0].surface, nullptr);
  EXPECT_EQ(cache.find("sprites/well.fif"), nullptr);
  // A null entry in front must not hide a later match of another key.
  EXPECT_NE(cache.find("sprites/go.fif"), nullptr);
}

TEST_F(ImageCacheTest, ColourKeyOnlyForFlagOne) {
  sprite("sprites/m1.fif", 1);
  ImageCache cache;
  cache.add("sprites/m1.fif", "k0", 0);
  cache.add("sprites/m1.fif", "k1", 1);
  cache.add("sprites/m1.fif", "k2", 2);
  EXPECT_FALSE(cache.find("k0")->flags & SDL_SRCCOLORKEY);
  EXPECT_TRUE(cache.find("k1")->flags & SDL_SRCCOLORKEY);
  EXPECT_EQ(cache.find("k1")->format->colorkey, SDL_MapRGB(cache.find("k1")->format, 0, 255, 0));
  EXPECT_FALSE(cache.find("k2")->flags & SDL_SRCCOLORKEY);
}
