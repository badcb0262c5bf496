// SPDX-License-Identifier: MIT
// Generation of the default data folder and its contact sheet. Art sources are compiled as they
// are; what the load list names but no source provides is written as a loud placeholder.
#include "data.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "level_source.h"
#include "map_command.h"
#include "pictures.h"
#include "sounds.h"
#include "util/safe_file.h"

namespace fs = std::filesystem;

// Builds the data folder in passes that share one font and one record of compiled art, and can
// draw a finished folder on a single sheet. The glyphs come first, then the pixel art, then a walk
// over the load list that fills in composed pictures and placeholders; sounds, the pack list and
// maps follow. A pass that fails stops the ones after it, with earlier output left in place. The
// contact sheet reads the written .fif files back, so the data folder must exist before it is
// asked for.
const std::vector<std::string>& spriteLoadList() {
  // Built on the first call; later calls return the same vector, so callers may keep the
  // reference.
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l = {"grid.fif", "levelpacks.fif", "molegrid.fif", "sban.fif", "box2.fif", "box1.fif"};
    for (int i = 1; i <= 6; ++i) l.push_back("m" + std::to_string(i) + ".fif");
    l.push_back("getready.fif");
    l.push_back("go.fif");
    const char* const player[] = {"pu", "pu1", "pu2", "pd", "pd1", "pd2", "pl", "pl1", "pl2", "pr", "pr1", "pr2"};
    for (const char* f : player) l.push_back(std::string("man/") + f + ".fif");
    for (const char* f : player) l.push_back(std::string("purple/") + f + ".fif");
    // Looping over a std::string leaves out the literal's closing zero byte, which would add three
    // bogus names. The order runs bu1, bu2, bu3, bd1 and on to br3.
    for (char d : std::string("udlr"))
      for (int i = 1; i <= 3; ++i) l.push_back(std::string("butterfly/b") + d + std::to_string(i) + ".fif");
    l.push_back("well.fif");
    l.push_back("well2.fif");
    const char* const evolved[] = {"ed", "ed1", "ed2", "el", "el1", "el2", "er", "er1", "er2", "eu", "eu1", "eu2"};
    for (const char* f : evolved) l.push_back(std::string("evo/") + f + ".fif");
    for (const char* f : evolved) l.push_back(std::string("evop/") + f + ".fif");
    l.push_back("highscores.fif");
    l.push_back("fail.fif");
    l.push_back("menu.fif");
    l.push_back("cursor.fif");
    for (int i = 1; i <= 3; ++i) l.push_back("effects/smoke" + std::to_string(i) + ".fif");
    for (int i = 1; i <= 9; ++i) l.push_back("effects/db" + std::to_string(i) + ".fif");
    for (int i = 1; i <= 3; ++i) l.push_back("hats/sc" + std::to_string(i) + ".fif");
    for (const char* h : {"nc", "mh", "fz", "dv", "dh"})
      for (int i = 1; i <= 4; ++i) l.push_back(std::string("hats/") + h + std::to_string(i) + ".fif");
    l.push_back("stalk.fif");
    for (int i = 1; i <= 3; ++i) l.push_back("effects/bh" + std::to_string(i) + ".fif");
    for (int i = 1; i <= 4; ++i) l.push_back("c" + std::to_string(i) + ".fif");
    return l;
  }();
  return list;
}

namespace {

// The twelve pictures the game shows without colour key: pure green would show as green.
bool shownWithoutKey(const std::string& rel) {
  static const char* const names[] = {"grid.fif", "levelpacks.fif", "molegrid.fif", "sban.fif",
                                      "box2.fif", "box1.fif",       "highscores.fif", "menu.fif",
                                      "c1.fif",   "c2.fif",         "c3.fif",   "c4.fif"};
  // The match is exact, so rel must be spelled as in the load list, with .fif and no leading
  // folder.
  return std::find(std::begin(names), std::end(names), rel) != std::end(names);
}

// A magenta and black checker nobody can mistake for finished art.
Raster placeholder(int w, int h) {
  Raster r(w, h, 0);
  // Squares are 3 pixels wide: (4, 0) gives 1 + 0, odd, so magenta; (4, 3) gives 1 + 1, even, and
  // stays black.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (((x / 3) + (y / 3)) & 1) r.set(x, y, rgb(255, 0, 255));
  return r;
}

// One pixel of exactly the key colour is enough; a near green does not count.
bool hasKeyGreen(const Raster& r) { return std::find(r.px.begin(), r.px.end(), kKeyGreen) != r.px.end(); }

}  // namespace

namespace {
// A map source of pack folder `pack`: "<pack><level>.txt", the name the game looks for.
bool isMapSource(const fs::path& file, const std::string& pack) {
  const std::string name = file.filename().string();
  // The 4 is the length of ".txt". At least one character must be left between the pack name and
  // the extension, which also keeps number[0] below from looking at an empty string.
  if (file.extension() != ".txt" || name.size() <= pack.size() + 4 || name.compare(0, pack.size(), pack) != 0)
    return false;
  const std::string number = name.substr(pack.size(), name.size() - pack.size() - 4);
  // For a pack "moor", moor12.txt passes, while moor12b.txt fails on the letter and moor012.txt on
  // the leading zero.
  return number.find_first_not_of("0123456789") == std::string::npos && number[0] != '0';
}

// Checks and scrambles every map source levelsDir/<pack>/<pack><n>.txt (a picture or a plain map
// text) into mapsDir/<pack><n>.mrl, a picture as its map text; other files beside them (solutions,
// notes) are left alone. A map with a problem stops the build.
bool writeDefaultMaps(const std::string& levelsDir, const std::string& mapsDir, std::string& error) {
  std::error_code ec;
  // Without a levels folder there is nothing to convert, which counts as success.
  if (!fs::is_directory(levelsDir, ec)) return true;
  std::vector<fs::path> sources;
  for (const auto& packDir : fs::directory_iterator(levelsDir, ec)) {
    if (!packDir.is_directory()) continue;
    const std::string pack = packDir.path().filename().string();
    for (const auto& file : fs::directory_iterator(packDir.path(), ec))
      if (file.is_regular_file() && isMapSource(file.path(), pack)) sources.push_back(file.path());
  }
  // Directory order is up to the file system; sorting makes the map that stops the build the same
  // one on every machine.
  std::sort(sources.begin(), sources.end());
  for (const fs::path& src : sources) {
    std::vector<MapProblem> problems;
    // A check that returns false brings its own error text; a check that ran and found problems
    // gets its message from the first of them.
    if (!checkMapFile(src.string(), problems, error)) return false;
    if (!problems.empty()) {
      error = src.string() + ": " + problems[0].line + (problems.size() > 1 ? " (and more: morvane-kit map check)" : "");
      return false;
    }
    std::string bytes, text;
    if (!readLevelBytes(src.string(), bytes, error) || !mapTextOf(bytes, text, error)) return false;
    const std::string out = mapsDir + "/" + src.stem().string() + ".mrl";
    if (!writeMapFile(out, text)) {
      error = out + ": cannot write";
      return false;
    }
  }
  return true;
}
}  // namespace

// Fills the font slot by slot, from text sources or from compiled .fif files. A glyph without a
// file leaves its slot as it was and adds its name to missing, which is still a success. A file
// that exists but cannot be read ends the load at once, with the later slots not reached.
bool loadKitFont(const std::string& dir, bool text, KitFont& font, std::vector<std::string>& missing,
                 std::string& error) {
  for (int s = 0; s < kFontGlyphs; ++s) {
    std::string path = dir + "/" + glyphName(s) + (text ? ".txt" : ".fif");
    if (!fs::exists(path)) {
      missing.push_back(glyphName(s));
      continue;
    }
    bool shortBlock = false;
    if (!(text ? readArtText(path, font.glyph[s], error) : readFif(path, font.glyph[s], shortBlock, error)))
      return false;
  }
  return true;
}

bool writeDefaultData(const std::string& assetsDir, const std::string& outDir, std::string& error) {
  std::error_code ec;
  // A mistyped assets folder would otherwise fill the output with placeholders before failing.
  if (!fs::is_directory(assetsDir, ec)) {
    error = assetsDir + ": no such assets folder";
    return false;
  }
  const std::string sprites = outDir + "/sprites";
  for (const char* sub : {"", "/man", "/purple", "/butterfly", "/evo", "/evop", "/effects", "/hats", "/font"})
    fs::create_directories(sprites + sub, ec);
  fs::create_directories(outDir + "/maps", ec);
  // Errors from creating the folders land in ec unread, so this test decides: the font folder can
  // exist only if the output and sprites folders do.
  if (!fs::is_directory(sprites + "/font")) {
    error = outDir + ": cannot create the data folders";
    return false;
  }

  // The font first: the composed pictures write with it.
  KitFont font;
  std::vector<std::string> missingGlyphs;
  if (!loadKitFont(assetsDir + "/font", true, font, missingGlyphs, error)) return false;
  for (const std::string& name : missingGlyphs)
    std::fprintf(stderr, "warning: no glyph source assets/font/%s.txt; wrote a placeholder\n", name.c_str());
  for (int s = 0; s < kFontGlyphs; ++s) {
    // Width 0 marks a slot no source filled. The placeholder goes into the font itself as well as
    // the file, so the pictures composed later draw with it too.
    if (font.glyph[s].w == 0) font.glyph[s] = placeholder(6, 11);
    if (!writeFif(sprites + "/font/" + glyphName(s) + ".fif", font.glyph[s], error)) return false;
  }

  // Every pixel-art source, whether or not the game loads it.
  std::map<std::string, bool> compiled;
  const fs::path artRoot = fs::path(assetsDir) / "sprites";
  if (fs::is_directory(artRoot)) {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(artRoot, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".txt") sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    for (const fs::path& src : sources) {
      // sprites/man/pu.txt becomes man/pu.fif. generic_string keeps forward slashes on every
      // platform, so the key matches the load list's spelling.
      std::string rel = fs::relative(src, artRoot).replace_extension(".fif").generic_string();
      Raster art;
      if (!readArtText(src.string(), art, error)) return false;
      // A source may lie in a folder that is not among those made above.
      fs::create_directories(fs::path(sprites + "/" + rel).parent_path(), ec);
      if (!writeFif(sprites + "/" + rel, art, error)) return false;
      // Pure green in a compiled source only earns a warning here; in a composed picture it stops
      // the build below.
      if (shownWithoutKey(rel) && hasKeyGreen(art))
        std::fprintf(stderr, "warning: %s is shown without colour key but uses pure green\n", src.c_str());
      compiled[rel] = true;
    }
  }

  for (const std::string& rel : spriteLoadList()) {
    Raster picture;
    // A composed picture wins over a source of the same name: the file compiled above is
    // overwritten.
    if (composePicture(rel, font, picture)) {
      if (shownWithoutKey(rel) && hasKeyGreen(picture)) {
        error = "sprites/" + rel + " uses pure green but is shown without colour key";
        return false;
      }
    } else if (compiled.count(rel)) {
      // The art pass has already written this file; going on would replace it with the empty
      // picture.
      continue;
    } else {
      std::fprintf(stderr, "warning: no art source assets/sprites/%s; wrote a placeholder\n",
                   fs::path(rel).replace_extension(".txt").c_str());
      picture = placeholder(18, 18);
    }
    if (!writeFif(sprites + "/" + rel, picture, error)) return false;
  }

  if (!writeDefaultSounds(assetsDir, outDir, error)) return false;

  const std::string packs = assetsDir + "/levelpacks.txt", packsOut = outDir + "/levelpacks.txt";
  // Stays empty when there is no source, so levelpacks.txt is still written, with no bytes in it.
  std::string list;
  if (fs::exists(packs)) {
    if (!readFileBytes(packs, list, error)) return false;
  } else {
    std::fprintf(stderr, "warning: no %s; the level-pack list is empty\n", packs.c_str());
  }
  if (!replaceFile(packsOut.c_str(), list.data(), list.size())) {
    error = packsOut + ": cannot write";
    return false;
  }
  // Maps come last, so a bad map fails the build after the sprites, sounds and pack list are
  // already written.
  return writeDefaultMaps(assetsDir + "/levels", outDir + "/maps", error);
}

// Lays the pictures out in rows on a tall sheet, small ones and glyphs at double size and then
// large ones at their own size, and crops it to the height used. A picture that cannot be read is
// warned about and left out, without failing the sheet.
bool writeContactSheet(const std::string& dataDir, const std::string& pngPath, std::string& error) {
  const fs::path root = fs::path(dataDir) / "sprites";
  if (!fs::is_directory(root)) {
    error = dataDir + ": no sprites folder";
    return false;
  }
  KitFont font;
  std::vector<std::string> missing;
  std::string fontError;
  // The result is not checked, so a font that loads only in part does not stop the sheet.
  loadKitFont(root.string() + "/font", false, font, missing, fontError);

  struct Item {
    std::string label;
    Raster image;
  };
  // A side over 64 pixels makes a picture large: 64 by 64 goes with the small ones, 65 by 10 does
  // not. Glyphs keep their own group whatever their size.
  std::vector<Item> small, glyphs, large;
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(root, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".fif") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    Item item;
    bool shortBlock = false;
    std::string why;
    if (!readFif(f.string(), item.image, shortBlock, why)) {
      std::fprintf(stderr, "warning: %s\n", why.c_str());
      continue;
    }
    std::string rel = fs::relative(f, root).replace_extension("").generic_string();
    // Decided before the slashes turn into spaces. The swap keeps the length, so substr(5) still
    // cuts the folder off: "font/x" is labelled "x", while "man/pu" becomes "man pu".
    bool glyph = rel.rfind("font/", 0) == 0;
    std::replace(rel.begin(), rel.end(), '/', ' ');
    item.label = glyph ? rel.substr(5) : rel;
    (glyph ? glyphs : item.image.w > 64 || item.image.h > 64 ? large : small).push_back(item);
  }

  const int width = 1040, pad = 8, labelH = 13;
  Raster sheet(width, 4096, rgb(22, 26, 48));
  int x = pad, y = pad, rowH = 0, usedH = 0;
  // Glyphs are light grey on see-through: they read best on a dark checker, sprites on a light one.
  auto place = [&](const Item& it, int scale, bool dark) {
    // A cell is as wide as its picture or its label, whichever is wider, so labels do not run into
    // the next cell. An 18 by 18 picture at scale 2 is 36 + 13 + 2 = 51 high.
    int w = std::max(it.image.w * scale, textWidth(font, it.label)), h = it.image.h * scale + labelH + 2;
    // The right margin starts at 1040 - 8 = 1032. The next row begins below the tallest cell of
    // this one, not below the last.
    if (x + w > width - pad) {
      x = pad;
      y += rowH + pad;
      rowH = 0;
    }
    // Pure green shows as the checkerboard, the way the game makes it see-through.
    for (int j = 0; j < it.image.h * scale; ++j)
      for (int i = 0; i < it.image.w * scale; ++i) {
        // Integer division repeats each source pixel scale times both ways: at scale 2, i = 6 and
        // i = 7 both read column 3.
        uint32_t p = it.image.at(i / scale, j / scale);
        if (p == kKeyGreen) {
          bool odd = (i / 4 + j / 4) & 1;
          p = dark ? (odd ? rgb(58, 62, 92) : rgb(44, 48, 74)) : (odd ? rgb(204, 204, 214) : rgb(172, 172, 186));
        }
        sheet.set(x + i, y + j, p);
      }
    drawText(sheet, font, x, y + it.image.h * scale + 2, it.label, rgb(228, 224, 210), rgb(8, 8, 16));
    x += w + pad;
    rowH = std::max(rowH, h);
    // Later rows start below earlier ones, so the latest value is the lowest edge drawn so far,
    // which the crop relies on.
    usedH = y + rowH;
  };
  // Ends a started row and leaves a double gap before the next group. With nothing placed in the
  // current row it does nothing, so an empty group adds no second gap.
  auto newSection = [&] {
    if (x > pad) {
      x = pad;
      y += rowH + 2 * pad;
      rowH = 0;
    }
  };
  for (const Item& it : small) place(it, 2, false);
  newSection();
  for (const Item& it : glyphs) place(it, 2, true);
  newSection();
  for (const Item& it : large) place(it, 1, false);
  if (usedH + pad > sheet.h) {
    error = "too many pictures for one sheet";
    return false;
  }
  Raster cropped(width, usedH + pad, 0);
  // Both rasters have the same width, so the first cropped.px.size() pixels are the top usedH +
  // pad rows, unchanged.
  std::copy(sheet.px.begin(), sheet.px.begin() + cropped.px.size(), cropped.px.begin());
  return writePng(pngPath, cropped, error);
}
