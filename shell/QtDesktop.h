#pragma once
// Opens folders, files and web addresses with the desktop's own programs.
#include "Desktop.h"

class TQtDesktop : public IDesktop {
 public:
  // Every failure says "Cannot open " + the path or address. False, opening
  // nothing, when the folder or file does not exist or no launcher started;
  // a launcher that fails after it started is told when it ends.
  bool OpenFolder(const std::string& path) override;
  bool OpenFile(const std::string& path) override;
  // Web addresses only (http and https).
  bool OpenUrl(const std::string& url) override;
};
