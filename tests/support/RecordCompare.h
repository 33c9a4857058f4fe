/*
 * Compares two TPointFileRecords list by list in a fixed order: points, flanges, planes, circles,
 * cylinders, lines, then the log. It stops at the first difference and returns a short text naming
 * the list, index or field; an empty string means equal. Numbers go through Close with the given
 * tolerance, while numbers of points, codes, names, integers and flags must match exactly. Flange
 * and object fields are walked through the field tables of RecordFields.h, so a field listed there
 * is compared without changes here.
 */
#pragma once
// Field-by-field comparison of the six record lists and the log of a point
// file, for round-trip checks (tests and fuzz targets). Numbers may differ
// within the rounding of the file's number text.
#include <cmath>
#include <span>
#include <string>

#include "RecordFields.h"
#include "UPunkty.h"

// relative: of the larger magnitude (the file's significant digits);
// absolute: the file's fixed decimals. Both 0: exactly equal.
struct TNumberTolerance {
  long double relative = 0, absolute = 0;
};

namespace record_compare {

template <typename T>
bool Close(T a, T b, TNumberTolerance t) {
  // The exact check comes first so equal infinities count as equal, where their difference would
  // be NaN and fail, and so a zero tolerance means exact equality.
  if (a == b) return true;
  const long double x = static_cast<long double>(a), y = static_cast<long double>(b);
  // Worked: relative 1e-6, absolute 0.0005, a = 1000.0004, b = 1000.0: allowed 0.0005 + 1e-6 ×
  // 1000.0004 ≈ 0.0015, difference 0.0004, so close.
  return std::fabs(x - y) <= t.absolute + t.relative * std::fmax(std::fabs(x), std::fabs(y));
}

inline std::string Point(const TPktXYZ& a, const TPktXYZ& b, TNumberTolerance t, const std::string& where) {
  // The point number and code are compared exactly and before the coordinates, so the message
  // names the first field that differs.
  if (a.No != b.No) return where + " number " + a.No + " / " + b.No;
  if (a.Code != b.Code) return where + " code " + a.Code + " / " + b.Code;
  if (!Close(a.X, b.X, t) || !Close(a.Y, b.Y, t) || !Close(a.Z, b.Z, t)) return where + " coordinates";
  return "";
}

inline std::string Points(const TLstPkt& a, const TLstPkt& b, TNumberTolerance t, const std::string& where) {
  // Counts are checked before any point, so an index in a later message stands for the same place
  // in both lists.
  if (a.size() != b.size()) return where + " count";
  for (size_t i = 0; i < a.size(); ++i)
    if (auto d = Point(a[i], b[i], t, where + " " + std::to_string(i)); !d.empty()) return d;
  return "";
}

inline std::string Flange(const TFlange& a, const TFlange& b, TNumberTolerance t) {
  for (const TFlangeField& f : FlangeFields()) {
    const std::string where = std::string("flange ") + f.Name;
    switch (f.Kind) {
      case TFlangeFieldKind::Text:
        if (a.*f.Text != b.*f.Text) return where;
        break;
      case TFlangeFieldKind::Point:
        if (auto d = Point(a.*f.Point, b.*f.Point, t, where); !d.empty()) return d;
        break;
      case TFlangeFieldKind::Number:
        if (!Close(a.*f.Number, b.*f.Number, t)) return where;
        break;
      case TFlangeFieldKind::Integer:
        if (a.*f.Integer != b.*f.Integer) return where;
        break;
      case TFlangeFieldKind::Flag:
        if (a.*f.Flag != b.*f.Flag) return where;
        break;
    }
  }
  // Bolts are compared only after every listed field matched; their messages read like "bolt 2
  // coordinates".
  return Points(a.Bolts, b.Bolts, t, "bolt");
}

template <typename T>
std::string Objects(const std::vector<T>& a, const std::vector<T>& b, std::span<const TObjectField<T>> fields,
                    TNumberTolerance t, const char* what) {
  if (a.size() != b.size()) return std::string(what) + " count";
  for (size_t i = 0; i < a.size(); ++i) {
    // Names compare exactly, before the numeric fields the table lists for this type.
    if (a[i].Name != b[i].Name) return std::string(what) + " name";
    for (const auto& f : fields)
      if (!Close(a[i].*f.member, b[i].*f.member, t)) return std::string(what) + " " + f.attr;
  }
  return "";
}

}  // namespace record_compare

// The first difference, described; empty when the records are the same.
inline std::string RecordDifference(const TPointFileRecords& a, const TPointFileRecords& b, TNumberTolerance t) {
  using namespace record_compare;
  if (auto d = Points(a.Points, b.Points, t, "point"); !d.empty()) return d;
  if (a.Flanges.size() != b.Flanges.size()) return "flange count";
  for (size_t i = 0; i < a.Flanges.size(); ++i)
    if (auto d = Flange(a.Flanges[i], b.Flanges[i], t); !d.empty()) return d;
  if (auto d = Objects<TPlane>(a.Planes, b.Planes, PlaneFields(), t, "plane"); !d.empty()) return d;
  if (auto d = Objects<TCircle>(a.Circles, b.Circles, CircleFields(), t, "circle"); !d.empty()) return d;
  if (auto d = Objects<TCylinder>(a.Cylinders, b.Cylinders, CylinderFields(), t, "cylinder"); !d.empty()) return d;
  if (auto d = Objects<TLine>(a.Lines, b.Lines, LineFields(), t, "line"); !d.empty()) return d;
  // Log lines compare exactly, with no number tolerance.
  if (a.Log != b.Log) return "log";
  return "";
}
