#pragma once
// Regular expressions typed by the user (point numbers, codes, job search),
// compiled once and matched many times. Case-sensitive; an empty match never
// counts, so an empty text never matches.
#include <memory>
#include <string>
#include <string_view>

class TRegex {
 public:
  // Null with a reason in error when the pattern does not compile.
  static std::unique_ptr<TRegex> Compile(const std::string& pattern, std::string& error);
  ~TRegex();
  TRegex(const TRegex&) = delete;
  TRegex& operator=(const TRegex&) = delete;

  enum class TResult { NoMatch, Match, TooComplex };
  // Whether the pattern is found in the text; TooComplex when the search ran
  // past its limit of backtracking steps (a pathological pattern).
  TResult Test(std::string_view text) const;
  // True when the pattern is found; a search past its limit counts as no match.
  bool Match(std::string_view text) const { return Test(text) == TResult::Match; }

 private:
  TRegex() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
