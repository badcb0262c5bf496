// The bounded word reader of the plain text files: white space separates words, a word longer
// than its caller's limit keeps its first characters.
#include "util/words.h"

#include <cctype>
#include <climits>

int readWord(FILE* file, char* out, int limit) {
  int c;
  do {
    c = std::fgetc(file);
  } while (c != EOF && std::isspace(c));
  if (c == EOF) {
    out[0] = '\0';
    return -1;
  }
  int length = 0;
  while (c != EOF && !std::isspace(c)) {
    if (length < limit) out[length] = static_cast<char>(c);
    if (length < INT_MAX) ++length;
    c = std::fgetc(file);
  }
  out[length < limit ? length : limit] = '\0';
  return length;
}
