/*
 * Checks StartProcess on a POSIX system: it runs a program given by absolute path with an argument
 * vector in a chosen working folder, refuses programs it cannot run, leaves no unreaped child and
 * reports the exit status through onExit. Each result is observed from outside: a script writes a
 * file that WaitForFile polls for, /proc is scanned for children of this process, and a promise
 * receives the status.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "Process.h"
#include "TestSupport.h"

namespace {
// Polls every 10 ms, at most 200 times, so it gives up after about two seconds.
bool WaitForFile(const std::filesystem::path& p) {
  for (int i = 0; i < 200; ++i) {
    if (std::filesystem::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}
}  // namespace

TEST(Process, StartsWithArgumentVectorInItsOwnFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir / "work dir");
  // The script records its working folder and its arguments, one per line.
  WriteText(dir / "tool.sh", "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > out.tmp\nmv out.tmp out.txt\n");
  // Gives the script execute permission, without which it would be refused like plain.txt below.
  std::filesystem::permissions(dir / "tool.sh", std::filesystem::perms::owner_all);
  const auto before = std::filesystem::current_path();

  // The arguments hold shell characters and the folder holds a space; the expected output shows
  // each argument arrives literally, one per line.
  ProcessRequest r{dir / "tool.sh", {"a b; rm -rf x", "$HOME", "*"}, dir / "work dir"};
  std::string error;
  ASSERT_TRUE(StartProcess(r, error)) << error;
  // out.txt only appears when out.tmp is renamed after it is fully written, so its existence means
  // the content is complete.
  ASSERT_TRUE(WaitForFile(dir / "work dir" / "out.txt"));
  EXPECT_EQ(ReadText(dir / "work dir" / "out.txt"), (dir / "work dir").string() + "\na b; rm -rf x\n$HOME\n*\n");
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(Process, RefusesRelativeMissingAndNonExecutablePrograms) {
  TempDir dir;
  WriteText(dir / "plain.txt", "x");
  std::string error;
  // A bare program name is refused.
  EXPECT_FALSE(StartProcess({"sh", {}, {}}, error));
  EXPECT_FALSE(StartProcess({dir / "missing", {}, {}}, error));
  EXPECT_FALSE(StartProcess({dir / "plain.txt", {}, {}}, error));
  // error is checked only after the last call, so this shows only that the non-executable case
  // fills it.
  EXPECT_FALSE(error.empty());
}

namespace {
// Processes (zombies included) whose parent is this test program.
int CountOwnChildren() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    std::string stat = ReadText(e.path() / "stat");
    // The command name in stat sits in parentheses and may itself hold ')', so parsing starts
    // after the last one; state and parent pid follow it.
    size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid()) ++n;
  }
  return n;
}
}  // namespace

TEST(Process, ChildrenAreReaped) {
  std::string error;
  ASSERT_TRUE(StartProcess({"/bin/true", {}, {}}, error)) << error;
  // Up to 300 tries at 10 ms each, about three seconds, for the child to end and be reaped.
  for (int i = 0; i < 300; ++i) {
    if (CountOwnChildren() == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  FAIL() << "a finished child is still there (not reaped)";
}

#include <future>

TEST(Process, ReportsHowTheProgramEnded) {
  struct Case {
    const char* script;
    int status;
  } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"kill -9 $$", 128 + 9}};
  for (const Case& c : cases) {
    std::promise<int> ended;
    ProcessRequest r{"/bin/sh", {"-c", c.script}, {}};
    // The callback writes to a promise local to this iteration, so the wait below must see it
    // ready before the loop moves on.
    r.onExit = [&ended](int status) { ended.set_value(status); };
    std::string error;
    ASSERT_TRUE(StartProcess(r, error)) << error;
    std::future<int> status = ended.get_future();
    ASSERT_EQ(status.wait_for(std::chrono::seconds(10)), std::future_status::ready) << c.script;
    EXPECT_EQ(status.get(), c.status) << c.script;
  }
}
