#pragma once
// Starting external programs: an absolute program path and an argument
// vector, never a shell; the working folder is given to the new process only
// (our own current folder never changes). The program is not waited for; it
// is reaped when it ends.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ProcessRequest {
  std::filesystem::path program;   // absolute path of the executable
  std::vector<std::string> args;   // arguments after the program name
  std::filesystem::path workDir;   // working folder of the new process (empty: ours)
  // Called once the program has ended, on the thread that reaps it, with its
  // exit status (128 + the signal's number when a signal ended it, -1 when
  // it could not be waited for).
  std::function<void(int status)> onExit = nullptr;
};

class IProcessStarter {
 public:
  virtual ~IProcessStarter() = default;
  // True when the program was started; otherwise false with a reason.
  virtual bool Start(const ProcessRequest& request, std::string& error) = 0;
};

// nullptr restores the real starter (posix_spawn).
void SetProcessStarter(IProcessStarter* starter);
IProcessStarter& ProcessStarter();

bool StartProcess(const ProcessRequest& request, std::string& error);

// An existing regular file we may execute.
bool IsExecutableFile(const std::filesystem::path& p);

class RecordingProcessStarter : public IProcessStarter {
 public:
  std::vector<ProcessRequest> started;
  bool result = true;
  bool Start(const ProcessRequest& request, std::string& error) override {
    started.push_back(request);
    if (!result) error = "refused by the test";
    return result;
  }
};
