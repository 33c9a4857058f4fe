#include "FlangeListOps.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "UOgolne.h"

namespace {
void LogRemovedPoint(TPlikPTS& Doc, const TPktXYZ& p) {
  Doc.AddLogLine("Removed: " + PadLeft(p.No, 10) + " " + FloatToStrPrecPad(p.X) + " " + FloatToStrPrecPad(p.Y) + " " +
                 FloatToStrPrecPad(p.Z) + "  " + p.Code);
}

void LogPointNotFound(TPlikPTS& Doc, const std::string& no) { Doc.AddLogLine("Point: " + no + " NOT FOUND!"); }

void RemoveOne(TPlikPTS& Doc, int Index, bool WithPoints) {
  const TFlange f = Doc.Flanges[Index];
  Doc.AddLogLine("Removed: " + f.Name);
  if (WithPoints)
    for (const std::string& no : {f.TP.No, f.BP.No}) {
      const int i = IndexOfPoint(Doc.Points, no);
      if (i < 0) {
        LogPointNotFound(Doc, no);
        continue;
      }
      LogRemovedPoint(Doc, Doc.Points[i]);
      Doc.DeletePoint(i);
    }
  Doc.DeleteFlange(Index);
}

// Every flange with its TP and OE points, the last flange first. Each number
// takes the first point of that number still in the list, as removing the
// flanges one by one would: the earliest occurrence not yet taken. So one
// pass over the points collects, for each number the flanges ask for, as
// many occurrences as it is asked for; the flanges then take them in turn,
// and the list is compacted once, in place of a search and an erase per point.
void RemoveAllWithPoints(TPlikPTS& Doc) {
  struct Wanted {
    int Asked = 0;
    int Taken = 0;
    std::vector<int> Found;  // the first Asked points of the number, in list order
  };
  // Keyed by the flanges' own numbers, which stay in place until the end.
  std::unordered_map<std::string_view, Wanted> wanted;
  wanted.reserve(2 * Doc.Flanges.size());
  for (const TFlange& f : Doc.Flanges) ++wanted[f.TP.No].Asked, ++wanted[f.BP.No].Asked;
  TLstPkt& pts = Doc.Points;
  for (size_t i = 0; i < pts.size(); ++i) {
    auto it = wanted.find(pts[i].No);
    if (it != wanted.end() && static_cast<int>(it->second.Found.size()) < it->second.Asked)
      it->second.Found.push_back(static_cast<int>(i));
  }
  std::vector<char> gone(pts.size(), 0);
  for (size_t k = Doc.Flanges.size(); k-- > 0;) {
    const TFlange& f = Doc.Flanges[k];
    Doc.AddLogLine("Removed: " + f.Name);
    for (const std::string* no : {&f.TP.No, &f.BP.No}) {
      Wanted& w = wanted.find(*no)->second;
      if (w.Taken == static_cast<int>(w.Found.size())) {
        LogPointNotFound(Doc, *no);
        continue;
      }
      const size_t i = static_cast<size_t>(w.Found[static_cast<size_t>(w.Taken++)]);
      LogRemovedPoint(Doc, pts[i]);
      gone[i] = 1;
    }
  }
  size_t kept = 0;
  for (size_t i = 0; i < pts.size(); ++i)
    if (!gone[i]) {
      if (kept != i) pts[kept] = std::move(pts[i]);
      ++kept;
    }
  pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(kept), pts.end());
  Doc.Flanges.clear();
}
}  // namespace

void RemoveFlangeOperation(TPlikPTS& Doc, int Index, bool WithPoints) {
  if (Index < 0 || Index >= static_cast<int>(Doc.Flanges.size())) return;
  Doc.StartOperation("REMOVE FLANGE");
  Doc.AddLogLine("");
  RemoveOne(Doc, Index, WithPoints);
}

void RemoveAllFlangesOperation(TPlikPTS& Doc, bool WithPoints) {
  if (Doc.Flanges.empty()) return;
  Doc.StartOperation("REMOVE ALL FLANGES");
  Doc.AddLogLine("");
  if (WithPoints) {
    RemoveAllWithPoints(Doc);
    return;
  }
  for (int i = static_cast<int>(Doc.Flanges.size()) - 1; i >= 0; --i) RemoveOne(Doc, i, false);
}

void ListFlangeOperation(TPlikPTS& Doc, int Index) {
  if (Index < 0 || Index >= static_cast<int>(Doc.Flanges.size())) return;
  Doc.StartOperation("LIST FLANGE");
  Doc.BeginLogUpdate();
  std::string text;
  FlangeToText(Doc.Flanges[Index], text);
  Doc.AddLogLine(text);
  Doc.EndLogUpdate();
}
