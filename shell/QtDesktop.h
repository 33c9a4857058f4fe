#pragma once
// Opens folders, files and web addresses with the desktop's own programs.
#include "Desktop.h"

class TQtDesktop : public IDesktop {
 public:
  // False, opening nothing, when the folder or file does not exist.
  bool OpenFolder(const std::string& path) override;
  bool OpenFile(const std::string& path) override;
  // Web addresses only (http and https).
  bool OpenUrl(const std::string& url) override;
};
