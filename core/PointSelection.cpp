/*
 * Sets or clears the Selected flag of the points in a TLstPkt by one of several tests. The tests
 * are a wildcard mask on number or code, the flange or circle number that ClassifyPointCode
 * decodes from the code, and the parity of a numeric point number. Mask selection tests every
 * point before it changes any flag. GetSelectedPoints copies the selected points with their flags
 * cleared.
 */
#include "PointSelection.h"

#include "Dialogs.h"
#include "NumText.h"
#include "UKody.h"
#include "UOgolne.h"
#include "URegex.h"

namespace {

template <typename Field>
void SelectByPattern(TLstPkt& Points, const std::string& Mask, bool Value, Field field) {
  // An empty list returns before the mask is compiled, so a bad mask then gives no message.
  if (Points.empty()) return;
  std::string error;
  auto re = TRegex::Compile(WildcardToRegex(Mask), error);
  if (!re) {
    ShowMessage("Wrong regular expression");
    return;
  }
  // A pattern too complex to search (it would take seconds per point on a
  // large file) is refused like one that does not compile: nothing changes.
  std::vector<size_t> found;
  for (size_t i = 0; i < Points.size(); ++i) {
    const TRegex::TResult r = re->Test(field(Points[i]));
    if (r == TRegex::TResult::TooComplex) {
      ShowMessage("Wrong regular expression");
      return;
    }
    if (r == TRegex::TResult::Match) found.push_back(i);
  }
  // Flags change only after every point has been tested, so a refusal at any point leaves all of
  // them as they were.
  for (size_t i : found) Points[i].Selected = Value;
}

}  // namespace

void DeselectAllPoints(TLstPkt& Points) {
  for (auto& p : Points) p.Selected = false;
}

void SelectPointsByNumber(TLstPkt& Points, const std::string& Mask, bool Value) {
  SelectByPattern(Points, Mask, Value, [](const TPktXYZ& p) -> const std::string& { return p.No; });
}

void SelectPointsByCode(TLstPkt& Points, const std::string& Mask, bool Value) {
  SelectByPattern(Points, Mask, Value, [](const TPktXYZ& p) -> const std::string& { return p.Code; });
}

void SelectFlangePoints(TLstPkt& Points, const std::string& FlangeNo, bool Value) {
  for (auto& p : Points) {
    std::string number;
    int pattern = ClassifyPointCode(p.Code, number);
    // Every pattern from cpFace1 to cpBolt, in their numeric order, counts as a flange point.
    if (pattern >= cpFace1 && pattern <= cpBolt && number == FlangeNo) p.Selected = Value;
  }
}

void SelectCirclePoints(TLstPkt& Points, const std::string& CircleNo, bool Value) {
  for (auto& p : Points) {
    std::string number;
    if (ClassifyPointCode(p.Code, number) == cpCircle && number == CircleNo) p.Selected = Value;
  }
}

void SelectPointsByParity(TLstPkt& Points, bool Even, bool Value, bool OnlySelected) {
  for (auto& p : Points) {
    if (OnlySelected && !p.Selected) continue;
    int n = 0;
    // Numbers that do not parse as integers are skipped. For -3, % gives -1, so it counts as odd.
    if (!ParseInt(p.No, n)) continue;
    if ((n % 2 == 0) == Even) p.Selected = Value;
  }
}

void GetSelectedPoints(const TLstPkt& Points, TLstPkt& Selected) {
  // Building into a local list first keeps the result right even when Selected is the same list as
  // Points.
  TLstPkt out;
  for (const auto& p : Points) {
    if (!p.Selected) continue;
    out.push_back(p);
    out.back().Selected = false;
  }
  Selected = std::move(out);
}
