#pragma once
// A disk that is full for as long as this object lives: every atomic write
// fails when it flushes, as the real one would.
#include "FileSys.h"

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
