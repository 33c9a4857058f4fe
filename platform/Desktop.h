#pragma once
// Opening folders, files and web addresses with the desktop's own programs.
// The shell installs the Qt implementation; tests install RecordingDesktop.
#include <string>
#include <vector>

class IDesktop {
 public:
  virtual ~IDesktop() = default;
  virtual bool OpenFolder(const std::string& path) = 0;
  virtual bool OpenFile(const std::string& path) = 0;
  virtual bool OpenUrl(const std::string& url) = 0;
};

// nullptr restores the default, which opens nothing and reports failure.
void SetDesktop(IDesktop* desktop);
IDesktop& Desktop();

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
