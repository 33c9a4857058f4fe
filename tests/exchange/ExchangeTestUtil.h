#pragma once
// Small helpers of the exchange tests: script and file text as lines, and
// documents built in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <thread>
#include <vector>

#include "MrdxFile.h"
#include "PointMaker.h"
#include "TestSupport.h"

#include "UCompanySetup.h"
#include "UKody.h"
#include "UPunkty.h"

// The delivered company code patterns: faces ^21.. ^23, bolts ^24, planes ^25.
inline void UseDeliveredCodePatterns() {
  CompanySetup.CodeFace1 = "^21", CompanySetup.CodeFace2 = "^22", CompanySetup.CodeFace3 = "^23";
  CompanySetup.CodeBlt = "^24", CompanySetup.CodePlane = "^25", CompanySetup.CodeBltPlane = "^24CRC";
  CompanySetup.CodeCr = "^20", CompanySetup.CodeCtrl = "CTR", CompanySetup.CodeSetUp = "STN";
  InitCodePatterns();
}

// Lines of a text whose lines end with CR LF (the last one included).
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t e = text.find("\r\n", start);
    if (e == std::string::npos) {
      out.push_back(text.substr(start) + "<no CR LF>");
      break;
    }
    out.push_back(text.substr(start, e - start));
    start = e + 2;
  }
  return out;
}

// Index of the first place where `part` occurs as consecutive lines, or -1.
inline int FindLines(const std::vector<std::string>& lines, const std::vector<std::string>& part) {
  auto it = std::search(lines.begin(), lines.end(), part.begin(), part.end());
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

// A stand-in converter: records its working folder and arguments.
inline void InstallStandIn(const std::filesystem::path& exe) {
  WriteText(exe,
            "#!/bin/sh\n"
            "out=\"$0.ran\"\n"
            "pwd > \"$out.tmp\"\n"
            "for a in \"$@\"; do echo \"$a\" >> \"$out.tmp\"; done\n"
            "mv \"$out.tmp\" \"$out\"\n");
  std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
}

// What the stand-in recorded, waiting for it a bounded time.
inline std::string WaitForRun(const std::filesystem::path& exe) {
  const auto ran = exe.string() + ".ran";
  for (int i = 0; i < 500 && !std::filesystem::exists(ran); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(ran) ? ReadText(ran) : "<not run>";
}

// The attributes of a converter parameter file's <Data/>, which has no children.
inline std::vector<std::pair<std::string, std::string>> Attributes(const std::filesystem::path& file) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(file.c_str()));
  std::vector<std::pair<std::string, std::string>> out;
  for (auto a : doc.child("Data").attributes()) out.emplace_back(a.name(), a.value());
  EXPECT_TRUE(doc.child("Data").first_child().empty());
  return out;
}

// What an MRDX file holds (an unreadable file fails the test).
inline TPointFileRecords ReadMrdx(const std::filesystem::path& file) {
  TPointFileRecords c;
  EXPECT_TRUE(ReadPointFileMrdx(file.string(), c.Points, c.Flanges, c.Planes, c.Circles, c.Cylinders, c.Lines, c.Log,
                                false));
  return c;
}
