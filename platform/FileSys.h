#pragma once
// File-system services: the program folder, case-insensitive look-up of
// existing entries, whole-file reading and safe (temporary + rename) writing.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

// Folder of the running executable; tests set their own with SetProgramFolder.
fs::path ProgramFolder();
void SetProgramFolder(const fs::path& folder);

// The path with every component that exists under another letter case
// replaced by the existing entry's name ("survey" finds "SURVEY"). Components
// with no match are kept as given. An exact match is always preferred.
fs::path ResolveNoCase(const fs::path& p);

bool FileExists(const fs::path& p);    // a regular file (links not followed)
bool FolderExists(const fs::path& p);  // a folder (links not followed)
// An entry of any kind (a link followed). A path the file system cannot even
// look up (a name too long) is none: a path a user types never raises an error.
bool PathExists(const fs::path& p);

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whole file as bytes; throws FileError when it cannot be read.
std::string ReadFileBytes(const fs::path& p);

// Writes a file so that a failure never leaves a half-written target: the text
// goes to a temporary file in the target's folder, which Commit() flushes to
// disk and renames over the target. Destroyed without Commit(), the temporary
// file is removed and the target is untouched. Failures throw FileError.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const fs::path& target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  // Flushes the text to disk and closes the temporary file; the target is
  // still untouched (so backups can be made before Commit()).
  void Finish();
  // Finish() when not yet done, then renames the temporary file over the target.
  void Commit();
  const fs::path& TempPath() const { return temp_; }
  // The file that Commit() replaces: the target, or the file a link as target names.
  const fs::path& Target() const { return target_; }

  // Runs before the data of every writer is flushed; a check that throws
  // FileError fails the write as the disk would (a full disk, a lost
  // connection). An empty check restores the plain write.
  using TWriteCheck = std::function<void(const fs::path& target)>;
  static void SetWriteCheck(TWriteCheck check);

 private:
  void Flush();
  fs::path target_, temp_;
  int fd_ = -1;
  std::string buffer_;
  bool committed_ = false;
  bool finished_ = false;
};

// One-call form of AtomicFileWriter.
void WriteFileAtomic(const fs::path& target, std::string_view bytes);

// The steps a save is made of besides writing. Each returns false (errno
// set) when the file system refuses it.
// Renames from to to, replacing a file of that name in one step.
bool RenameFile(const fs::path& from, const fs::path& to);
// A second name for the file from (a hard link); file systems without hard
// links (FAT, exFAT) refuse it.
bool LinkFile(const fs::path& from, const fs::path& to);
// A copy of the file from (a link followed) named to, replacing one there; a
// failed copy leaves nothing named to.
bool CopyFile(const fs::path& from, const fs::path& to);

// A copy of a file (a hard link where the file system has them; a symbolic
// link is followed) made under a temporary name beside target, so that target is
// replaced only by a whole copy: Commit() renames it over target. Destroyed
// without Commit(), the copy is removed and target is untouched.
class StagedCopy {
 public:
  StagedCopy() = default;
  ~StagedCopy();
  StagedCopy(const StagedCopy&) = delete;
  StagedCopy& operator=(const StagedCopy&) = delete;

  // False (errno set) when no whole copy could be made; nothing is left then.
  bool Make(const fs::path& from, const fs::path& target);
  // False (errno set) when the rename is refused; the copy stays staged.
  bool Commit();
  bool Made() const { return !temp_.empty(); }
  const fs::path& Target() const { return target_; }

 private:
  void Drop();
  fs::path target_, temp_;
};

// Runs before each of these steps; a check that returns false refuses the
// step as the file system would (no hard links, a full disk, a name held by
// another program). An empty check restores the plain steps.
enum class TFileStep { Rename, Link, Copy };
using TFileStepCheck = std::function<bool(TFileStep step, const fs::path& from, const fs::path& to)>;
void SetFileStepCheck(TFileStepCheck check);
