// SPDX-License-Identifier: MIT
// The background solve: a private temporary folder holding the map text, and the kit's solve run
// on it in a child process (fork and exec with an argument array, no shell) whose TMPDIR is that
// folder, so the child's own scratch folder lands inside it and one removal clears everything,
// even after the child was killed. Its output comes through non-blocking pipes.
#include "editor/background_solve.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {
const std::string kProgress = "searched: ";
const std::string kKitPrefix = "morvane-kit: ";

bool startsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

// Our environment with TMPDIR replaced.
std::vector<std::string> childEnvironment(const std::string& tmpdir) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!startsWith(*e, "TMPDIR=")) env.push_back(*e);
  env.push_back("TMPDIR=" + tmpdir);
  return env;
}

// The null-terminated array exec wants; words must outlive it.
std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> p;
  for (std::string& w : words) p.push_back(&w[0]);
  p.push_back(nullptr);
  return p;
}

// Appends whatever is waiting on fd to text and closes fd once the child's end is closed. Never waits.
void drain(int& fd, std::string& text) {
  char buf[4096];
  while (fd >= 0) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      if (n == 0 || errno != EAGAIN) {
        close(fd);
        fd = -1;
      }
      return;
    }
  }
}
}  // namespace

BackgroundSolve::BackgroundSolve(std::vector<std::string> command) : command_(std::move(command)) {}

BackgroundSolve::~BackgroundSolve() { cancel(); }

bool BackgroundSolve::start(const std::string& mapText, std::string& error) {
  cancel();
  const auto failed = [&](const std::string& why) {
    closeRun();
    state_ = Failed;
    reason_ = error = why;
    return false;
  };
  std::error_code ec;
  std::string folder = (fs::temp_directory_path(ec) / "morvane-solve-XXXXXX").string();
  if (ec || !mkdtemp(&folder[0])) return failed("cannot make a temporary folder");
  folder_ = folder;
  const std::string level = folder_ + "/level.txt";
  std::ofstream(level, std::ios::binary) << mapText;
  if (fs::file_size(level, ec) != mapText.size()) return failed("cannot write " + level);

  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return failed("cannot make a pipe");
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return failed("cannot make a pipe");
  }
  // Everything the child needs is made before the fork: between fork and exec it may only make
  // async-signal-safe calls.
  std::vector<std::string> args = command_;
  args.insert(args.end(), {"solve", level, "--progress"});
  std::vector<std::string> env = childEnvironment(folder_);
  const std::vector<char*> argv = pointers(args), envp = pointers(env);
  const std::string execFailed = kKitPrefix + "cannot run " + args[0] + "\n";
  const pid_t editor = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The search dies with the editor, however the editor ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != editor) _exit(127);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    const ssize_t ignored = write(STDERR_FILENO, execFailed.data(), execFailed.size());
    (void)ignored;
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
  if (pid < 0) return failed("cannot start a process");
  child_ = pid;
  fcntl(out_, F_SETFL, O_NONBLOCK);
  fcntl(err_, F_SETFL, O_NONBLOCK);
  state_ = Running;
  return true;
}

void BackgroundSolve::poll() {
  if (state_ != Running) return;
  readPipes();
  int status = 0;
  if (waitpid(child_, &status, WNOHANG) != child_) return;
  child_ = -1;
  readPipes();  // what it printed just before it ended
  finish(status);
}

void BackgroundSolve::cancel() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }
  closeRun();
  state_ = Idle;
  outText_.clear();
  errLine_.clear();
  reason_.clear();
  states_ = 0;
  limit_.clear();
  moves_.clear();
  verified_ = false;
}

std::string BackgroundSolve::status() const {
  switch (state_) {
    case Idle:
      break;
    case Running:
      return states_ == 0 ? "solving..." : "solving: " + std::to_string(states_) + " states searched";
    case Solved:
      return "solved in " + std::to_string(moves_.size()) + (moves_.size() == 1 ? " move" : " moves") +
             (verified_ ? "" : ", but butterflies spoil the replay");
    case Unsolvable:
      return "unsolvable";
    case GaveUp:
      return "gave up after " + std::to_string(states_) + " states" + (limit_.empty() ? "" : ": " + limit_);
    case Failed:
      return "solver failed: " + reason_;
  }
  return "";
}

void BackgroundSolve::readPipes() {
  drain(out_, outText_);
  drain(err_, errLine_);
  // Standard error carries the progress lines, and one line saying why when the solve fails.
  for (size_t end; (end = errLine_.find('\n')) != std::string::npos; errLine_.erase(0, end + 1)) {
    std::string line = errLine_.substr(0, end);
    if (startsWith(line, kProgress)) {
      states_ = std::atoll(line.c_str() + kProgress.size());
      continue;
    }
    if (startsWith(line, kKitPrefix)) line.erase(0, kKitPrefix.size());
    // The temporary file's name means nothing to the designer.
    const std::string level = folder_ + "/level.txt: ";
    if (startsWith(line, level)) line.erase(0, level.size());
    if (!line.empty()) reason_ = line;
  }
}

void BackgroundSolve::finish(int waitStatus) {
  closeRun();
  const int exitStatus = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  if (exitStatus == 0 && startsWith(outText_, "solution: ")) {
    const size_t from = std::strlen("solution: ");
    moves_ = outText_.substr(from, outText_.find('\n', from) - from);
    verified_ = outText_.find("\nverified: yes\n") != std::string::npos;
    state_ = Solved;
    return;
  }
  if (exitStatus == 3 && startsWith(outText_, "unsolvable")) {
    state_ = Unsolvable;
    return;
  }
  if (exitStatus == 3 && startsWith(outText_, "gave up after ")) {
    states_ = std::atoll(outText_.c_str() + std::strlen("gave up after "));
    // The limit that stopped it, as the kit names it after "states: ".
    const size_t line = outText_.find('\n'), named = outText_.find("states: ");
    if (named < line) limit_ = outText_.substr(named + 8, line - named - 8);
    state_ = GaveUp;
    return;
  }
  state_ = Failed;
  if (WIFSIGNALED(waitStatus))
    reason_ = "stopped by signal " + std::to_string(WTERMSIG(waitStatus));
  else if (reason_.empty())
    reason_ = "no answer (status " + std::to_string(exitStatus) + ")";
}

void BackgroundSolve::closeRun() {
  for (int* fd : {&out_, &err_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  if (!folder_.empty()) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    folder_.clear();
  }
}
