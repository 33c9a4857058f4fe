/*
 * Merges nearby points into mean points. AutoMeanGroups clusters candidates on a grid as wide as
 * the distance, while manual mode takes all candidates as one group. TMeanGroup holds one group, a
 * display order and the mean of its selected points. RunMean asks the caller about each group,
 * logs accepted ones, deletes members through TPositions, which tracks document positions during
 * deletions, and adds the result.
 */
#include "UMean.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Dialogs.h"
#include "PointSelection.h"
#include "UPointTransforms.h"
#include "USortNR.h"

namespace {

struct CellKey {
  long long x, y, z;
  bool operator==(const CellKey&) const = default;
};
struct CellHash {
  std::size_t operator()(const CellKey& k) const {
    // Unsigned: the cells of a small distance over large coordinates are
    // numbers whose products overflow.
    using U = unsigned long long;
    return std::hash<U>()(U(k.x) * 73856093ULL ^ U(k.y) * 19349663ULL ^ U(k.z) * 83492791ULL);
  }
};

// Floor division gives the cell; clamping keeps huge or infinite quotients inside long long. With
// cell 1, 2.5 maps to 2 and -0.5 to -1.
long long CellOf(double v, double cell) {
  const long double c = std::floor(static_cast<long double>(v) / cell);
  return static_cast<long long>(std::clamp(c, -4e18L, 4e18L));
}

}  // namespace

std::vector<std::vector<int>> AutoMeanGroups(const TLstPkt& C, double MaxDistance) {
  std::vector<std::vector<int>> groups;
  // Rejects zero, negative, NaN and infinite distances, returning no groups.
  if (!(MaxDistance > 0) || !std::isfinite(MaxDistance)) return groups;
  // A grid of cells as wide as the distance: a point closer than it to the
  // seed lies in the seed's cell or a neighbouring one. The candidates are
  // ordered by cell so that each cell is one run of a flat list.
  const int n = static_cast<int>(C.size());
  std::vector<CellKey> keys(C.size());
  for (int i = 0; i < n; ++i)
    keys[i] = {CellOf(C[i].X, MaxDistance), CellOf(C[i].Y, MaxDistance), CellOf(C[i].Z, MaxDistance)};
  std::vector<int> byCell(C.size());
  for (int i = 0; i < n; ++i) byCell[i] = i;
  auto less = [&](int a, int b) {
    const CellKey &ka = keys[a], &kb = keys[b];
    if (ka.x != kb.x) return ka.x < kb.x;
    if (ka.y != kb.y) return ka.y < kb.y;
    if (ka.z != kb.z) return ka.z < kb.z;
    return a < b;
  };
  std::sort(byCell.begin(), byCell.end(), less);
  std::unordered_map<CellKey, std::pair<int, int>, CellHash> grid;  // run in byCell
  grid.reserve(C.size());
  for (int r = 0; r < n;) {
    int e = r + 1;
    while (e < n && keys[byCell[e]] == keys[byCell[r]]) ++e;
    grid.emplace(keys[byCell[r]], std::make_pair(r, e));
    r = e;
  }
  std::vector<char> used(C.size(), 0);
  std::vector<int> found;
  // Seeds run in list order, and each unused seed takes every later unused point strictly closer
  // than the distance to the seed. With distance 0.01 and points at X 0, 0.005 and 0.012, the
  // first seed takes the second; the third then finds only a used point and forms no group.
  for (int s = 0; s < static_cast<int>(C.size()); ++s) {
    if (used[s]) continue;
    found.clear();
    const CellKey k = keys[s];
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy)
        for (long long dz = -1; dz <= 1; ++dz) {
          auto it = grid.find({k.x + dx, k.y + dy, k.z + dz});
          if (it == grid.end()) continue;
          for (int r = it->second.first; r < it->second.second; ++r) {
            const int j = byCell[r];
            // An earlier unused point was a seed that found nothing, so it cannot lie within the
            // distance of s.
            if (j <= s || used[j]) continue;
            const double ddx = C[j].X - C[s].X, ddy = C[j].Y - C[s].Y, ddz = C[j].Z - C[s].Z;
            if (std::sqrt(ddx * ddx + ddy * ddy + ddz * ddz) < MaxDistance) found.push_back(j);
          }
        }
    if (found.empty()) continue;
    std::sort(found.begin(), found.end());
    // A group lists found points in index order, then the seed last.
    found.push_back(s);
    for (int j : found) used[j] = 1;
    groups.push_back(found);
  }
  return groups;
}

void TMeanGroup::Load(const TLstPkt& Group, int Mode) {
  Points = Group;
  for (auto& p : Points) p.Selected = true;
  SortMode = Mode;
  Compute();
}

// Order only changes display rows. The mean covers selected points in list order and is 0 when
// none is selected, while number, code and other fields come from the first point in display
// order.
void TMeanGroup::Compute() {
  Order.resize(Points.size());
  for (std::size_t i = 0; i < Order.size(); ++i) Order[i] = static_cast<int>(i);
  if (SortMode == 1)
    std::stable_sort(Order.begin(), Order.end(), [this](int a, int b) { return Points[a].No < Points[b].No; });
  else if (SortMode == 2)
    std::stable_sort(Order.begin(), Order.end(), [this](int a, int b) { return SortNR.Greater(Points[b].No, Points[a].No); });
  if (Points.empty()) return;
  const TPktXYZ& first = Points[Order[0]];
  Result = first;
  Result.Selected = false;
  long double sx = 0, sy = 0, sz = 0;
  int n = 0;
  for (const auto& p : Points)
    if (p.Selected) sx += p.X, sy += p.Y, sz += p.Z, ++n;
  Result.X = n ? static_cast<double>(sx / n) : 0;
  Result.Y = n ? static_cast<double>(sy / n) : 0;
  Result.Z = n ? static_cast<double>(sz / n) : 0;
  NewNumber = first.No;
  NewCode = first.Code;
}

void TMeanGroup::Toggle(int Row) {
  if (Row < 0 || Row >= static_cast<int>(Order.size())) return;
  TPktXYZ& p = Points[Order[Row]];
  p.Selected = !p.Selected;
  Compute();
}

namespace {

// Document positions of the candidates, kept current while points are deleted.
class TPositions {
 public:
  explicit TPositions(std::vector<int> pos) : pos_(std::move(pos)) {}
  // Deletes the given candidates from the document, last position first.
  void Delete(TPlikPTS& doc, std::vector<int> candidates) {
    std::vector<int> at;
    for (int c : candidates)
      if (pos_[c] >= 0) at.push_back(pos_[c]), pos_[c] = -1;
    std::sort(at.rbegin(), at.rend());
    for (int p : at) {
      doc.DeletePoint(p);
      for (int& q : pos_)
        if (q > p) --q;
    }
  }

 private:
  std::vector<int> pos_;
};

void Report(TPlikPTS& doc, const TMeanGroup& g, const TMeanOptions& o) {
  doc.StartOperation("MEAN");
  doc.AddLogLine(o.Automatic ? "Points selected automatically" : "Points selected manually");
  if (o.DeleteMeaned) doc.AddLogLine("Extisting points deleted");
  doc.AddLogLine("");
  for (const auto& p : g.Points)
    if (p.Selected) doc.AddLogLine(PointLine(p));
  doc.AddLogLine("");
  doc.AddLogLine("Mean point:");
  doc.AddLogLine(PointLine(g.Result));
}

}  // namespace

void RunMean(TPlikPTS& Doc, const TMeanOptions& o, const std::function<TMeanAnswer(TMeanGroup&)>& Ask,
             const std::function<void()>& Refresh) {
  TLstPkt candidates;
  std::vector<int> positions;
  for (int i = 0; i < static_cast<int>(Doc.Points.size()); ++i)
    if (!o.SelectedOnly || Doc.Points[i].Selected) candidates.push_back(Doc.Points[i]), positions.push_back(i);
  if (candidates.empty()) {
    MessageDlg(o.Automatic ? "No points to process." : "No points to process", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  std::vector<std::vector<int>> groups;
  if (o.Automatic) {
    groups = AutoMeanGroups(candidates, o.MaxDistance);
  } else {
    groups.emplace_back(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) groups[0][i] = static_cast<int>(i);
  }
  TPositions pos(positions);
  Doc.BeginLogUpdate();
  for (const auto& members : groups) {
    TLstPkt pts;
    for (int c : members) pts.push_back(candidates[c]);
    TMeanGroup g;
    g.Load(pts, o.SortMode);
    const TMeanAnswer a = Ask(g);
    // Cancel stops the remaining groups; groups already handled stay applied.
    if (a.Choice == TMeanChoice::Cancel) break;
    if (a.Choice == TMeanChoice::Accept || a.Choice == TMeanChoice::Leave) {
      g.Result = a.Result;
      Report(Doc, g, o);
    }
    std::vector<int> drop;
    if (a.Choice == TMeanChoice::Accept) {
      for (std::size_t k = 0; k < members.size(); ++k)
        if ((o.DeleteMeaned && g.Points[k].Selected) || g.Points[k].No == a.Result.No) drop.push_back(members[k]);
      pos.Delete(Doc, drop);
      Doc.AddPoint(a.Result);
    } else if (a.Choice == TMeanChoice::Leave) {
      for (std::size_t k = 0; k < members.size(); ++k)
        if (static_cast<int>(k) != a.Marked && (!o.Automatic || g.Points[k].Selected)) drop.push_back(members[k]);
      pos.Delete(Doc, drop);
    }
    if (!o.Automatic) DeselectAllPoints(Doc.Points);
    // The log update is closed before each refresh, so the caller sees the finished step, and
    // reopened for the next group.
    Doc.EndLogUpdate();
    if (Refresh) Refresh();
    Doc.BeginLogUpdate();
  }
  Doc.EndLogUpdate();
  if (o.Automatic && groups.empty()) MessageDlg("No more points to mean", TMsgDlgType::mtInformation, mbOK);
}
