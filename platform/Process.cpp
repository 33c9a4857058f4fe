/*
 * Starts external programs through a replaceable starter: StartProcess forwards to whichever
 * IProcessStarter is current, the posix_spawn one unless SetProcessStarter installed another. The
 * POSIX starter checks that the path is absolute and executable, then builds a null-terminated
 * argv whose first entry is the program path. It spawns with this process's environment and the
 * requested working folder, then detaches a thread that waits for the child and passes its status
 * to onExit.
 */
#include "Process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

class PosixProcessStarter : public IProcessStarter {
 public:
  bool Start(const ProcessRequest& r, std::string& error) override {
    if (!r.program.is_absolute()) {
      error = "program path is not absolute: " + r.program.string();
      return false;
    }
    if (!IsExecutableFile(r.program)) {
      error = "not an executable file: " + r.program.string();
      return false;
    }
    // argvStore owns the strings, so the char pointers in argv stay valid until posix_spawn has
    // copied them.
    std::vector<std::string> argvStore;
    argvStore.push_back(r.program.string());
    argvStore.insert(argvStore.end(), r.args.begin(), r.args.end());
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder change is a file action, so it happens only in the child.
    if (!r.workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, r.workDir.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, r.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      error = std::strerror(rc);
      return false;
    }
    // Not waited for by the caller; a small reaper keeps it from lingering as a zombie.
    std::thread([pid, onExit = r.onExit] {
      int status = 0;
      pid_t done = -1;
      // Retries only when a signal interrupted the wait; any other failure leaves done at -1.
      while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
      }
      if (!onExit) return;
      // A child ended by signal 9 reports 128 + 9 = 137.
      if (done != pid)
        onExit(-1);
      else
        onExit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0));
    }).detach();
    return true;
  }
};

PosixProcessStarter posixStarter;
IProcessStarter* current = &posixStarter;

}  // namespace

// Only the pointer is kept, so the starter must outlive every call made through it.
void SetProcessStarter(IProcessStarter* starter) { current = starter ? starter : &posixStarter; }
IProcessStarter& ProcessStarter() { return *current; }

bool StartProcess(const ProcessRequest& request, std::string& error) { return current->Start(request, error); }

bool IsExecutableFile(const std::filesystem::path& p) {
  struct stat st{};
  // The file must exist as a regular file, with stat following links, and access must grant
  // execute permission.
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}
