#pragma once
// Peak memory of a small program that reads one file: the program prints its
// own figure ("peak_kB N", from /proc: its own alone, also when a large
// process started it) and the benchmark runs it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// A figure of this process's /proc status in KiB ("VmHWM": the peak resident
// memory, "VmRSS": the resident memory now); 0 when /proc does not say.
inline long StatusKiB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  return 0;
}

inline void PrintPeakResident() { std::printf("peak_kB %ld\n", StatusKiB("VmHWM")); }

// The figures the driver prints ("key N" lines) when run with the arguments,
// in the order of the keys, as printed; all 0 when it could not be run or
// failed.
inline std::vector<double> DriverFigures(const char* driver, const std::vector<std::string>& args,
                                         const std::vector<std::string>& keys) {
  std::vector<double> figures(keys.size(), 0.0);
  int out[2];
  if (pipe(out) != 0) return figures;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<const char*> argv{driver};
  for (const auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, driver, &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return figures;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string tag = "\n" + keys[i] + " ";
    const size_t at = ("\n" + text).find(tag);
    if (at != std::string::npos) figures[i] = std::stod(text.substr(at + tag.size() - 1));
  }
  return figures;
}

// The memory figures (bytes) the driver prints for the file ("key_kB N"
// lines), in the order of the keys; all 0 when it could not be run or failed.
inline std::vector<double> DriverMemory(const char* driver, const std::string& file,
                                        const std::vector<std::string>& keys) {
  std::vector<std::string> tags;
  for (const auto& k : keys) tags.push_back(k + "_kB");
  std::vector<double> figures = DriverFigures(driver, {file}, tags);
  for (double& f : figures) f *= 1024.0;
  return figures;
}

// The driver's peak resident memory (bytes) for the file; 0 when it failed.
inline double DriverPeakMemory(const char* driver, const std::string& file) {
  return DriverMemory(driver, file, {"peak"})[0];
}
