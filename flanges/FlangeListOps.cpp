#include "FlangeListOps.h"

#include "UOgolne.h"

namespace {
void RemoveOne(TPlikPTS& Doc, int Index, bool WithPoints) {
  const TFlange f = Doc.Flanges[Index];
  Doc.AddLogLine("Removed: " + f.Name);
  if (WithPoints)
    for (const std::string& no : {f.TP.No, f.BP.No}) {
      const int i = IndexOfPoint(Doc.Points, no);
      if (i < 0) {
        Doc.AddLogLine("Point: " + no + " NOT FOUND!");
        continue;
      }
      const TPktXYZ& p = Doc.Points[i];
      Doc.AddLogLine("Removed: " + PadLeft(p.No, 10) + " " + FloatToStrPrecPad(p.X) + " " + FloatToStrPrecPad(p.Y) +
                     " " + FloatToStrPrecPad(p.Z) + "  " + p.Code);
      Doc.DeletePoint(i);
    }
  Doc.DeleteFlange(Index);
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
  for (int i = static_cast<int>(Doc.Flanges.size()) - 1; i >= 0; --i) RemoveOne(Doc, i, WithPoints);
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
