/*
 * Creates and removes the temporary folders of the tests and reads and writes whole files byte for
 * byte; the streams are binary, so no line endings are translated.
 */
#include "TestSupport.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "FileSys.h"

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "meridex-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer itself, which is why tmpl is passed by its data.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner rights are added back first so a folder a test left read-only can still be removed;
  // errors land in ec, so the destructor does not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

TempProgramFolder::TempProgramFolder() {
  std::filesystem::create_directories(path() / "CONFIGURATION");
  SetProgramFolder(path());
}

TempProgramFolder::~TempProgramFolder() { SetProgramFolder({}); }

void WriteText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
