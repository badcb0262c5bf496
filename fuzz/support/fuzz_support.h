// SPDX-License-Identifier: MIT
// Shared set-up of the fuzz targets: a private scratch working directory (in memory where the
// system offers one), SDL's dummy drivers, files written from the fuzzer's bytes, one game record.
#pragma once
#include <cstddef>
#include <cstdint>

class Game;

// Moves into a fresh scratch directory, removed again at exit, and selects SDL's dummy video
// and audio drivers. Every target calls it once from LLVMFuzzerInitialize.
void enterScratchDirectory();
// Writes size bytes of data to path (created or truncated). False if the file cannot be written.
bool writeInputFile(const char* path, const uint8_t* data, size_t size);
// The game record of the target, built on first use over the scratch directory's files.
Game& fuzzGame();
// Aborts with message when a rule the game relies on is broken, so libFuzzer keeps the input.
void fuzzAssert(bool rule, const char* message);
