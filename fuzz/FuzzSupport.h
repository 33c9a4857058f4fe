#pragma once
// Shared by the fuzz targets: a quiet message box that answers every
// question Yes (so that the readers go as deep as they can), one scratch
// folder per process, and the report of a failed round trip.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "Dialogs.h"
#include "FileSys.h"

class YesMessageUI : public IMessageUI {
 public:
  void ShowMessage(const std::string&) override {}
  int MessageDlg(const std::string&, TMsgDlgType, TMsgDlgButtons) override { return mrYes; }
};

// Installs the quiet message box once and gives a scratch file path.
inline std::filesystem::path ScratchFile(const std::string& name) {
  static YesMessageUI ui;
  static const std::filesystem::path dir = [] {
    SetMessageUI(&ui);
    const char* shm = "/dev/shm";
    std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    std::filesystem::path d = base / ("meridex-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir / name;
}

inline void WriteBytes(const std::filesystem::path& p, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

[[noreturn]] inline void RoundTripFault(const char* what) {
  std::fprintf(stderr, "round trip changed the records: %s\n", what);
  std::abort();
}
