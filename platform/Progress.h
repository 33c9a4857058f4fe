#pragma once
// Progress of a long operation, shown while it works. The shell installs a Qt
// implementation at start-up; tests install their own; the default shows
// nothing.
#include <cstdint>
#include <string>

class IProgressUI {
 public:
  virtual ~IProgressUI() = default;
  // An operation begins: its steps follow, in percent from 0 to 100, then End.
  virtual void Begin(const std::string& text) = 0;
  virtual void Step(int percent) = 0;
  virtual void End() = 0;
};

// nullptr restores the default.
void SetProgressUI(IProgressUI* ui);
IProgressUI& ProgressUI();

// One operation over a known amount of work: Begin when made, a step each
// time the whole percent grows, End when destroyed.
class TProgress {
 public:
  TProgress(const std::string& text, uint64_t total);
  ~TProgress();
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;
  // The work done so far, of the total.
  void Advance(uint64_t done);

 private:
  IProgressUI& ui_;  // the one that saw Begin sees the End
  uint64_t total_;
  int percent_ = 0;
};
