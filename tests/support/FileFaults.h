#pragma once
// Faults of the file system, for the tests of what a failed save leaves.
#include <string>
#include <vector>

#include "FileSys.h"

// A disk that is full for as long as this object lives: every atomic write
// fails when it flushes, as the real one would.
class ScopedFullDisk {
 public:
  ScopedFullDisk() {
    AtomicFileWriter::SetWriteCheck([](const fs::path& target) {
      throw FileError("Unable to write to " + target.string() + " (no space left on device)");
    });
  }
  ~ScopedFullDisk() { AtomicFileWriter::SetWriteCheck({}); }
  ScopedFullDisk(const ScopedFullDisk&) = delete;
  ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;
};

// Renames, hard links and copies that the file system refuses for as long as
// this object lives: each fault names the step and the file names (without
// folder) it goes from and to; an empty name stands for any, and a name also
// stands for the temporary files staged for it (".a.bak.XXXXXX" for "a.bak",
// as the writers and StagedCopy name them). refused counts
// the steps refused, so that a test knows its fault was met.
class ScopedFileStepFaults {
 public:
  struct TFault {
    TFileStep Step;
    std::string From, To;
  };
  explicit ScopedFileStepFaults(std::vector<TFault> faults) : faults_(std::move(faults)) {
    SetFileStepCheck([this](TFileStep step, const fs::path& from, const fs::path& to) {
      for (const TFault& f : faults_) {
        if (f.Step == step && Names(f.From, from) && Names(f.To, to)) {
          ++refused;
          return false;
        }
      }
      return true;
    });
  }
  ~ScopedFileStepFaults() { SetFileStepCheck({}); }
  ScopedFileStepFaults(const ScopedFileStepFaults&) = delete;
  ScopedFileStepFaults& operator=(const ScopedFileStepFaults&) = delete;

  int refused = 0;

 private:
  static bool Names(const std::string& name, const fs::path& p) {
    const std::string file = p.filename().string();
    return name.empty() || file == name || (file.size() == name.size() + 8 && file.rfind("." + name + ".", 0) == 0);
  }
  std::vector<TFault> faults_;
};
