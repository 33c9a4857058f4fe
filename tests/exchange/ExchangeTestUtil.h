#pragma once
// Small helpers of the exchange tests: script and file text as lines, and
// documents built in code.
#include <algorithm>
#include <string>
#include <vector>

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

inline TPktXYZ Pkt(const std::string& no, double x, double y, double z, const std::string& code = "") {
  TPktXYZ p;
  p.No = no, p.X = x, p.Y = y, p.Z = z, p.Code = code;
  return p;
}
