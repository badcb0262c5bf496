// SPDX-License-Identifier: MIT
// morvane-kit: the content tools of the game. Converts images between PNG and the game's own
// format, generates the default data folder from assets/, and draws a contact sheet of it.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli.h"
#include "data.h"
#include "editor/edit_command.h"
#include "icon.h"
#include "map_command.h"
#include "raster.h"
#include "replay_command.h"
#include "run_command.h"
#include "scores_command.h"
#include "solve_command.h"

namespace {

// Picks one command by argv[1] and returns its result as the process status. The whole argument
// vector is passed on unshifted, so a command finds its own words from argv[2] on and its argument
// counts include the program and command names. The image, data and sheet commands are carried out
// here, and share one order: help first, then the argument count, then the work, with a failure's
// error text handed to fail. In the image conversions a file is read completely before the output
// path is compared with it and written.
const char* const kUsage =
    "usage: morvane-kit COMMAND ...\n"
    "  image encode IN.png OUT.fif               convert a PNG to the game's image format\n"
    "  image decode IN.fif OUT.png [--scale N]   convert a game image to PNG, N times larger\n"
    "  image info FILE.fif                       print the size, or why the game would not load it\n"
    "  data ASSETS_DIR OUT_DIR                   generate the default data folder from assets/\n"
    "  sheet [DATA_DIR] OUT.png                  draw every sprite and glyph of a data folder (default: .)\n"
    "  run LEVEL [--moves MOVES] [--seed N] [--console gp2x|wiz] [--life N] [--score N]\n"
    "                                            play a level headless, print the report\n"
    "  solve LEVEL [--max-states N] [--life N] [--score N] [--progress]\n"
    "                                            find a shortest winning move string\n"
    "  icon ART.txt SIZE OUT.png|OUT.ico         draw the desktop or web icon from pixel art, SIZE pixels square\n"
    "  edit FILE [--scale N] [--data DIR]        edit a level in a window: place, play, solve, check, save\n"
    "  map pack IN.txt OUT.mrl | map unpack IN.mrl OUT.txt | map check FILE | map draw LEVEL\n"
    "                                            level pictures, map texts and map files\n"
    "  scores show [FILE]                        print a high-score table (default: ./highscores.dat)\n"
    "  replay FILE [--data DIR] [--frames DIR] [--at N,N,...]\n"
    "                                            play a replay headless, print where it ended\n"
    "Every command takes --help.\n";

// The subcommand is argv[2] and its files follow, so "image encode IN OUT" has an argc of 5. Each
// branch tests its own exact count and returns.
int imageCommand(int argc, char** argv) {
  const Help help = {
      "image encode IN.png OUT.fif | image decode IN.fif OUT.png [--scale N] | image info FILE.fif",
      "  encode keeps all eight bits of every channel; pure green (0 255 0) is the see-through colour.\n"
      "  decode and info refuse a file the game's loader would not load."};
  if (wantsHelp(argc, argv)) return showHelp(help);
  if (argc < 3) return usageError(help);
  std::string sub = argv[2], error;
  // An unknown word gets its own message here. A known one with the wrong number of arguments
  // matches no branch below and ends at the usage error.
  if (sub != "encode" && sub != "decode" && sub != "info")
    return fail("unknown image command \"" + sub + "\" (try morvane-kit image --help)");
  if (sub == "encode" && argc == 5) {
    Raster image;
    if (!readPng(argv[3], image, error)) return fail(error);
    // This has to stand before the write, or a conversion onto its own source would replace the
    // picture it was made from.
    if (outputIsInput(argv[3], argv[4])) return 1;
    if (!writeFif(argv[4], image, error)) return fail(error);
    return 0;
  }
  // Only 5 or 7 arguments pass: the option and its number come together, after both file names. An
  // argc of 6, an option without its number, is a usage error.
  if (sub == "decode" && (argc == 5 || (argc == 7 && std::strcmp(argv[5], "--scale") == 0))) {
    int scale = 1;
    if (argc == 7 && !parseCount(argv[6], 1, 8, &scale)) return fail("--scale takes a whole number 1..8");
    Raster image;
    bool shortBlock = false;
    if (!readFif(argv[3], image, shortBlock, error)) return fail(error);
    if (outputIsInput(argv[3], argv[4])) return 1;
    // Integer division repeats each source pixel as a square block without blending: at scale 3,
    // output columns 0 to 2 read source column 0 and columns 3 to 5 read column 1.
    Raster big(image.w * scale, image.h * scale, 0);
    for (int y = 0; y < big.h; ++y)
      for (int x = 0; x < big.w; ++x) big.set(x, y, image.at(x / scale, y / scale));
    if (!writePng(argv[4], big, error)) return fail(error);
    // A short pixel block is only a warning: the PNG has been written by now and the status stays
    // 0.
    if (shortBlock) std::fprintf(stderr, "warning: %s: pixel block is short; the missing pixels are black\n", argv[3]);
    return 0;
  }
  if (sub == "info" && argc == 4) {
    Raster image;
    bool shortBlock = false;
    if (!readFif(argv[3], image, shortBlock, error)) return fail(error);
    int keyed = 0;
    // The comparison adds 1 for a pixel that is exactly the key colour and 0 for any other.
    for (uint32_t p : image.px) keyed += p == kKeyGreen;
    std::printf("%s: %d x %d, %d see-through pixels%s\n", argv[3], image.w, image.h, keyed,
                shortBlock ? ", pixel block short (loads with black at the end)" : "");
    return 0;
  }
  return usageError(help);
}

int dataCommand(int argc, char** argv) {
  const Help help = {
      "data ASSETS_DIR OUT_DIR",
      "  writes sprites/ (all sprites the game loads and the font), sounds/, maps/ and levelpacks.txt.\n"
      "  A sprite with no art source yet becomes a magenta checker and a warning is printed."};
  if (wantsHelp(argc, argv)) return showHelp(help);
  if (argc != 4) return usageError(help);
  std::string error;
  if (!writeDefaultData(argv[2], argv[3], error)) return fail(error);
  return 0;
}

int sheetCommand(int argc, char** argv) {
  const Help help = {"sheet [DATA_DIR] OUT.png",
                     "  draws every sprite (twice the size), every glyph and every large picture of DATA_DIR/sprites;\n"
                     "  without DATA_DIR, of the data folder in the working directory, as the game reads it."};
  if (wantsHelp(argc, argv)) return showHelp(help);
  if (argc != 3 && argc != 4) return usageError(help);
  // With one path it is the output and the folder is the working directory; with two the folder
  // comes first. The output is the last argument either way, hence argv[argc - 1] below.
  const char* dataDir = argc == 4 ? argv[2] : ".";
  std::string error;
  if (!writeContactSheet(dataDir, argv[argc - 1], error)) return fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Usage asked for goes to stdout with status 0; a call without a command prints the same text to
  // stderr with status 2, so a script can tell them apart. The argc test comes first because
  // argv[1] is no string to compare when no argument was given.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  std::string command = argv[1];
  if (command == "image") return imageCommand(argc, argv);
  if (command == "data") return dataCommand(argc, argv);
  if (command == "sheet") return sheetCommand(argc, argv);
  if (command == "run") return runCommand(argc, argv);
  if (command == "solve") return solveCommand(argc, argv);
  if (command == "icon") return iconCommand(argc, argv);
  if (command == "map") return mapCommand(argc, argv);
  if (command == "edit") return editCommand(argc, argv);
  if (command == "scores") return scoresCommand(argc, argv);
  if (command == "replay") return replayCommand(argc, argv);
  return fail("unknown command \"" + command + "\" (try --help)");
}
