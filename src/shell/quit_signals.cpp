// SPDX-License-Identifier: MIT
// The quit-signal flag and its handlers. A handler may interrupt any code, SDL's event queue
// included, so it does nothing but store to a lock-free flag.
#include "shell/quit_signals.h"

#include <signal.h>

namespace {
volatile sig_atomic_t quitSignalFlag = 0;

void onQuitSignal(int) { quitSignalFlag = 1; }

void installFor(int number) {
  struct sigaction old {};
  if (sigaction(number, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}
}  // namespace

void installQuitSignalHandlers() {
  installFor(SIGTERM);
  installFor(SIGINT);
}

bool takeQuitSignal() {
  if (!quitSignalFlag) return false;
  quitSignalFlag = 0;
  return true;
}
