// SPDX-License-Identifier: MIT
// morvane-kit scores show: prints the scrambled table "highscores.dat" as the game reads it,
// without writing anything (the game's own load would leave "temp.dat" behind in the folder).
#include "scores_command.h"

#include <cstdio>
#include <string>

#include "cli.h"
#include "frontend/high_scores.h"
#include "levels/scramble.h"

namespace {
// A table is 20 groups of three numbers; anything this large is some other file.
constexpr long kLargestTableFile = 64 * 1024;

const Help kHelp = {"scores show [FILE]",
                    "  prints the high-score table FILE (default: highscores.dat in the working directory)\n"
                    "  as the game shows it, best first: one line \"PLACE LEVEL SCORE LIFE\" per result,\n"
                    "  or \"no scores\" for an empty table."};
}  // namespace

int scoresCommand(int argc, char** argv) {
  if (wantsHelp(argc, argv)) return showHelp(kHelp);
  if (argc < 3 || std::string(argv[2]) != "show" || argc > 4) return usageError(kHelp);
  const std::string path = argc == 4 ? argv[3] : "highscores.dat";
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return fail(path + ": cannot read");
  std::string bytes;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && static_cast<long>(bytes.size()) <= kLargestTableFile)
    bytes.append(buffer, got);
  std::fclose(file);
  if (static_cast<long>(bytes.size()) > kLargestTableFile) return fail(path + ": too large to be a score table");
  scrambleBytes(bytes, MORVANE_SCORE_SCRAMBLE_KEY);

  HighScoreEntry entries[kHighScoreCount];
  bool any = false;
  if (!bytes.empty()) {
    FILE* text = fmemopen(&bytes[0], bytes.size(), "rb");
    if (!text) return fail(path + ": cannot read");
    any = readScoreText(text, entries);
    std::fclose(text);
  }
  if (!bytes.empty() && !any) return fail(path + ": not a score table");
  // The game lists the table down to its first empty entry.
  if (entries[0].score == 0) {
    std::printf("no scores\n");
    return 0;
  }
  std::printf("PLACE LEVEL SCORE LIFE\n");
  for (int i = 0; i < kHighScoreCount && entries[i].score != 0; ++i)
    std::printf("%d %d %d %d\n", i + 1, static_cast<int>(entries[i].level), static_cast<int>(entries[i].score),
                static_cast<int>(entries[i].life));
  return 0;
}
