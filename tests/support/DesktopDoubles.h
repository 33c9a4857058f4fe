/*
 * RecordingDesktop implements IDesktop by appending each open call's kind and target to requests
 * and returning result. A test can then check what would have been opened, and set result to false
 * to make every open report failure.
 */
#pragma once
// Desktop opens in tests: recorded, never carried out.
#include <string>
#include <vector>

#include "Desktop.h"

class RecordingDesktop : public IDesktop {
 public:
  struct Request {
    std::string kind;  // "folder", "file" or "url"
    std::string target;
  };
  std::vector<Request> requests;
  bool result = true;
  bool OpenFolder(const std::string& path) override { return record("folder", path); }
  bool OpenFile(const std::string& path) override { return record("file", path); }
  bool OpenUrl(const std::string& url) override { return record("url", url); }

 private:
  bool record(const char* kind, const std::string& t) {
    requests.push_back({kind, t});
    return result;
  }
};
