#pragma once
// Shared by the fuzz targets of the readers that fill a point document: the
// settings they run with, and what every document they leave must hold:
// every value finite, and saved as MRDX it reopens with the same records.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "RecordCompare.h"
#include "RecordFields.h"
#include "UCompanySetup.h"
#include "UKody.h"
#include "UKonf.h"
#include "UPlikPTS.h"

// The delivered code patterns (faces ^21..^23, bolts ^24, planes ^25), so
// that face, bolt and plane groups form; no backups, no additional log.
inline void UseFuzzSettings() {
  static const bool patterns = [] {
    CompanySetup.CodeFace1 = "^21", CompanySetup.CodeFace2 = "^22", CompanySetup.CodeFace3 = "^23";
    CompanySetup.CodeBlt = "^24", CompanySetup.CodePlane = "^25", CompanySetup.CodeBltPlane = "^24CRC";
    CompanySetup.CodeCr = "^20", CompanySetup.CodeCtrl = "CTR", CompanySetup.CodeSetUp = "STN";
    InitCodePatterns();
    return true;
  }();
  (void)patterns;
  (void)ScratchFile("");  // installs the quiet message box
  Konf.BackupFile = false;
  Konf.SaveAdditionalLog = false;
}

[[noreturn]] inline void ReaderFault(const std::string& what) {
  std::fprintf(stderr, "reader fault: %s\n", what.c_str());
  std::abort();
}

inline bool Finite(const TPktXYZ& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

template <typename T>
bool FiniteObjects(const std::vector<T>& objects, std::span<const TObjectField<T>> fields) {
  for (const T& o : objects)
    for (const auto& f : fields)
      if (!std::isfinite(o.*f.member)) return false;
  return true;
}

// The first kind of record holding a value that is not finite; null when none.
inline const char* NonFiniteRecord(const TPlikPTS& d) {
  for (const TPktXYZ& p : d.Points)
    if (!Finite(p)) return "point";
  for (const TFlange& fl : d.Flanges) {
    for (const TFlangeField& f : FlangeFields()) {
      if (f.Kind == TFlangeFieldKind::Point && !Finite(fl.*f.Point)) return "flange point";
      if (f.Kind == TFlangeFieldKind::Number && !std::isfinite(fl.*f.Number)) return "flange value";
    }
    for (const TPktXYZ& b : fl.Bolts)
      if (!Finite(b)) return "bolt";
  }
  if (!FiniteObjects<TPlane>(d.Planes, PlaneFields())) return "plane";
  if (!FiniteObjects<TCircle>(d.Circles, CircleFields())) return "circle";
  if (!FiniteObjects<TCylinder>(d.Cylinders, CylinderFields())) return "cylinder";
  if (!FiniteObjects<TLine>(d.Lines, LineFields())) return "line";
  return nullptr;
}

// Text as an MRDX file keeps it: control characters other than TAB, CR and
// LF, U+FFFE and U+FFFF cannot stand in XML 1.0 and are left out.
inline void AsSaved(std::string& s) {
  std::erase_if(s, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n'; });
  for (const char* no : {"\xEF\xBF\xBE", "\xEF\xBF\xBF"})
    for (size_t at = s.find(no); at != std::string::npos; at = s.find(no, at)) s.erase(at, 3);
}
inline void AsSaved(TPktXYZ& p) { AsSaved(p.No), AsSaved(p.Code); }

// The records as a saved file holds them; the log with its line breaks as
// the document reads them back (a lone CR also ends a line there).
inline TPointFileRecords DocumentRecords(const TPlikPTS& d) {
  TPlikPTS lines;
  lines.SetLogText(d.LogText());
  TPointFileRecords r{{d.Points, d.Flanges, d.Planes, d.Circles, d.Cylinders, d.Lines}, lines.LogText()};
  for (TPktXYZ& p : r.Points) AsSaved(p);
  for (TFlange& fl : r.Flanges) {
    for (const TFlangeField& f : FlangeFields()) {
      if (f.Kind == TFlangeFieldKind::Text) AsSaved(fl.*f.Text);
      if (f.Kind == TFlangeFieldKind::Point) AsSaved(fl.*f.Point);
    }
    for (TPktXYZ& b : fl.Bolts) AsSaved(b);
  }
  for (auto& o : r.Planes) AsSaved(o.Name);
  for (auto& o : r.Circles) AsSaved(o.Name);
  for (auto& o : r.Cylinders) AsSaved(o.Name);
  for (auto& o : r.Lines) AsSaved(o.Name);
  AsSaved(r.Log);
  return r;
}

// The first log line that differs, both ways, for the report of a fault.
inline std::string LogDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const size_t from = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
  auto show = [&](const std::string& s) {
    std::string out;
    for (size_t k = from; k < s.size() && k < from + 160; ++k) {
      const auto u = static_cast<unsigned char>(s[k]);
      if (u < 0x20 || u == 0x7f) {
        char t[8];
        std::snprintf(t, sizeof t, "\\x%02x", u);
        out += t;
      } else {
        out += s[k];
      }
    }
    return out;
  };
  return "\n  kept:  " + show(a) + "\n  saved: " + show(b);
}

inline void CheckDocument(TPlikPTS& doc) {
  if (const char* what = NonFiniteRecord(doc)) ReaderFault(std::string("a value that is not finite in a ") + what);
  const auto path = ScratchFile("document.MRDX");
  if (!doc.SaveToFile(path.string(), false, true)) ReaderFault("the document could not be saved");
  TPlikPTS back;
  if (!back.LoadFromFile(path.string())) ReaderFault("the saved document does not reopen");
  const TPointFileRecords kept = DocumentRecords(doc), saved = DocumentRecords(back);
  std::string d = RecordDifference(kept, saved, {1e-14L, 0});
  if (d == "log") d += LogDifference(kept.Log, saved.Log);
  if (!d.empty()) RoundTripFault(d.c_str());
}

inline std::string BytesText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
