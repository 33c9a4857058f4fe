#include "FileSys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "TextCodec.h"

namespace {
fs::path programFolder;
AtomicFileWriter::TWriteCheck writeCheck;
TFileStepCheck stepCheck;

// False, with errno set, when the installed check refuses the step.
bool StepAllowed(TFileStep step, const fs::path& from, const fs::path& to) {
  if (!stepCheck || stepCheck(step, from, to)) return true;
  errno = EIO;
  return false;
}

std::string ErrnoText() { return std::strerror(errno); }

// mkstemp's template for a temporary file beside target: hidden, named after it.
std::string TempTemplate(const fs::path& target) {
  const std::string name = "." + target.filename().string() + ".XXXXXX";
  return target.parent_path().empty() ? name : (target.parent_path() / name).string();
}
}  // namespace

fs::path ProgramFolder() {
  if (programFolder.empty()) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    programFolder = ec ? fs::current_path() : exe.parent_path();
  }
  return programFolder;
}

void SetProgramFolder(const fs::path& folder) { programFolder = folder; }

bool FileExists(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(fs::status(p, ec));
}

bool FolderExists(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(fs::status(p, ec));
}

bool PathExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

fs::path ResolveNoCase(const fs::path& p) {
  fs::path out;
  bool resolving = true;  // once a component is missing, the rest cannot exist
  for (const auto& part : p) {
    fs::path next = out / part;
    if (out.empty()) next = part;
    std::error_code ec;
    if (resolving && !fs::exists(fs::symlink_status(next, ec))) {
      bool found = false;
      fs::path dir = out.empty() ? fs::path(".") : out;
      const std::string want = part.string();
      for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualsNoCase(it->path().filename().string(), want)) {
          next = out / it->path().filename();
          found = true;
          break;
        }
      }
      if (!found) resolving = false;
    }
    out = next;
  }
  return out;
}

std::string ReadFileBytes(const fs::path& p) {
  if (!FileExists(p)) throw FileError("Cannot open " + p.string());
  std::ifstream in(p, std::ios::binary);
  if (!in) throw FileError("Cannot open " + p.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw FileError("Cannot read " + p.string());
  return ss.str();
}

AtomicFileWriter::AtomicFileWriter(const fs::path& target) : target_(target) {
  // A link is written through: the file it names gets the new text.
  std::error_code lec;
  if (fs::is_symlink(fs::symlink_status(target_, lec))) {
    fs::path real = fs::weakly_canonical(target_, lec);
    if (!lec) target_ = real;
  }
  std::string tmpl = TempTemplate(target_);
  fd_ = ::mkstemp(tmpl.data());
  if (fd_ < 0) throw FileError("Unable to write to " + target.string() + " (" + ErrnoText() + ")");
  temp_ = tmpl;
  // The new file keeps the old one's permissions; a new file gets the usual
  // ones (mkstemp would leave it private to the owner).
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    ::fchmod(fd_, st.st_mode & 07777);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
  }
  buffer_.reserve(1 << 16);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (finished_) throw FileError("Unable to write to " + target_.string() + " (already finished)");
  buffer_.append(bytes);
  if (buffer_.size() >= (1 << 20)) Flush();
}

void AtomicFileWriter::Flush() {
  const char* p = buffer_.data();
  size_t left = buffer_.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError("Unable to write to " + target_.string() + " (" + ErrnoText() + ")");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  buffer_.clear();
}

void AtomicFileWriter::Finish() {
  if (finished_) return;
  if (writeCheck) writeCheck(target_);
  Flush();
  int syncRc = ::fsync(fd_);
  int closeRc = ::close(fd_);
  fd_ = -1;
  if (syncRc != 0 || closeRc != 0) throw FileError("Unable to write to " + target_.string() + " (" + ErrnoText() + ")");
  finished_ = true;
}

void AtomicFileWriter::Commit() {
  Finish();
  if (!RenameFile(temp_, target_))
    throw FileError("Unable to write to " + target_.string() + " (" + ErrnoText() + ")");
  committed_ = true;
}

void AtomicFileWriter::SetWriteCheck(TWriteCheck check) { writeCheck = std::move(check); }

void WriteFileAtomic(const fs::path& target, std::string_view bytes) {
  AtomicFileWriter w(target);
  w.Write(bytes);
  w.Commit();
}

bool RenameFile(const fs::path& from, const fs::path& to) {
  return StepAllowed(TFileStep::Rename, from, to) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool LinkFile(const fs::path& from, const fs::path& to) {
  return StepAllowed(TFileStep::Link, from, to) && ::link(from.c_str(), to.c_str()) == 0;
}

bool CopyFile(const fs::path& from, const fs::path& to) {
  if (!StepAllowed(TFileStep::Copy, from, to)) return false;
  std::error_code ec;
  if (fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) return true;
  const int copyErrno = ec.value();
  fs::remove(to, ec);  // a half copy is no copy
  errno = copyErrno;
  return false;
}

void SetFileStepCheck(TFileStepCheck check) { stepCheck = std::move(check); }

StagedCopy::~StagedCopy() { Drop(); }

void StagedCopy::Drop() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool StagedCopy::Make(const fs::path& from, const fs::path& target) {
  Drop();
  std::error_code ec;
  fs::path real = fs::canonical(from, ec);
  if (ec) real = from;
  std::string tmpl = TempTemplate(target);
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  ::close(fd);
  // mkstemp only picks the name: a hard link needs it free, and a copy that
  // fails must leave nothing under it.
  ::unlink(tmpl.c_str());
  if (!LinkFile(real, tmpl) && !CopyFile(real, tmpl)) return false;
  target_ = target;
  temp_ = tmpl;
  return true;
}

bool StagedCopy::Commit() {
  if (temp_.empty() || !RenameFile(temp_, target_)) return false;
  // A link to the file target already names (the backup of a file that a
  // failed save left linked to its backup) is renamed by doing nothing: the
  // temporary name stays and goes here.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(temp_, ec))) ::unlink(temp_.c_str());
  temp_.clear();
  return true;
}
