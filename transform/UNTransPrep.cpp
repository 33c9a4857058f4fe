/*
 * Prepares and runs the absrot of many point files and writes its results. ReadAndRun reads every
 * listed file into the one point list of the engine E, file after file. When asked, it makes
 * prefix numbers unique; it then runs Checks and the engine and turns the points common to several
 * files into grid rows counted per file. Checks and LinkedCommonPoints fill FileInfo and
 * PointInfo, which the grid, the report and the plan read later, so WriteReport and WritePlan need
 * a ReadAndRun first. OFF marks live in E.OffFlags by point position and survive every ReadAndRun,
 * while ClearResults empties the other results.
 */
#include "UNTransPrep.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "Dialogs.h"
#include "TextCodec.h"
#include "UAbsrot.h"
#include "UOgolne.h"

namespace {

// Strips spaces, tabs and line breaks at both ends; an all-blank line gives an empty string.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// The file readers' own message boxes are kept back while the list is read:
// it is read again after every keystroke in the dialog, and its errors go to
// the message list. Questions get their cautious answer.
class TQuietReading : public IMessageUI {
 public:
  // Installs itself as the message UI for its lifetime and puts the previous one back on
  // destruction. It cannot be copied because it is registered by its address.
  TQuietReading() : previous_(MessageUI()) { SetMessageUI(this); }
  ~TQuietReading() override { SetMessageUI(&previous_); }
  TQuietReading(const TQuietReading&) = delete;
  TQuietReading& operator=(const TQuietReading&) = delete;
  void ShowMessage(const std::string&) override {}
  // Messages are dropped, and each question gets the answer CautiousAnswer picks for the buttons
  // offered.
  int MessageDlg(const std::string&, TMsgDlgType, TMsgDlgButtons buttons) override { return CautiousAnswer(buttons); }

 private:
  IMessageUI& previous_;
};

constexpr std::size_t kSuffix = 7;  // characters appended to every number in prefix mode

}  // namespace

// The point farthest from the centroid and the point farthest from it give a
// distance the answer reaches at least; pairs that cannot reach it (their distances from the centroid sum
// to less) are not compared, which leaves few pairs unless the points lie on
// a sphere about their centroid.
std::pair<int, int> FarthestPair(const TLstPkt& Pts, const std::vector<int>& c) {
  // Fewer than two candidates give no pair: {-1, -1} for none and {c[0], -1} for one.
  if (c.size() < 2) return {c.empty() ? -1 : c[0], -1};
  const std::size_t n = c.size();
  auto dist2 = [&](int a, int b) {
    const double dx = Pts[a].X - Pts[b].X, dy = Pts[a].Y - Pts[b].Y, dz = Pts[a].Z - Pts[b].Z;
    return dx * dx + dy * dy + dz * dz;
  };
  double cx = 0, cy = 0, cz = 0;
  for (int k : c) cx += Pts[k].X, cy += Pts[k].Y, cz += Pts[k].Z;
  cx /= n, cy /= n, cz /= n;
  std::vector<double> r(n);
  std::size_t outer = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const TPktXYZ& p = Pts[c[k]];
    r[k] = std::sqrt((p.X - cx) * (p.X - cx) + (p.Y - cy) * (p.Y - cy) + (p.Z - cz) * (p.Z - cz));
    // outer ends at the first point with the largest distance from the centroid.
    if (r[k] > r[outer]) outer = k;
  }
  double reach2 = 0;
  // reach2 is the square of a distance that actually occurs, so the answer is at least
  // sqrt(reach2).
  for (std::size_t k = 0; k < n; ++k) reach2 = std::max(reach2, dist2(c[outer], c[k]));
  // Room for the rounding of the distances from the centroid.
  const double scale = r[outer] + std::fabs(cx) + std::fabs(cy) + std::fabs(cz) + 1;
  // By the triangle inequality d(a, b) <= r[a] + r[b], so a pair whose sum falls below bound
  // cannot beat the known distance. For points at 0, 1 and 10 on a line, the centroid is 3.67, r =
  // 3.67, 2.67, 6.33, outer is the point at 10 and bound is about 10. The point at 1 gives 2.67 +
  // 6.33 = 9 and is dropped, so only the pair 0 and 10 is compared.
  double bound = std::sqrt(reach2) - 1e-9 * scale;
  if (!std::isfinite(bound)) bound = -HUGE_VAL;  // no number to prune by: compare every pair
  std::vector<std::size_t> cand;
  // r[outer] is the largest distance, so a point that fails against outer fails against every
  // partner.
  for (std::size_t k = 0; k < n; ++k)
    if (!(r[k] + r[outer] < bound)) cand.push_back(k);
  // best starts as a fallback, and best2 starts below any squared distance, so the first compared
  // pair replaces it. On a tie the earlier pair stays.
  std::pair<int, int> best{c[0], c[1]};
  double best2 = -1;
  for (std::size_t a = 0; a < cand.size(); ++a)
    for (std::size_t b = a + 1; b < cand.size(); ++b) {
      if (r[cand[a]] + r[cand[b]] < bound) continue;
      const double d2 = dist2(c[cand[a]], c[cand[b]]);
      if (d2 > best2) best2 = d2, best = {c[cand[a]], c[cand[b]]};
    }
  return best;
}

// Only the file-name part of the path, for the messages and the report.
std::string TNTransPrep::Name(int f) const { return std::filesystem::path(FileNames[f]).filename().string(); }

void TNTransPrep::ClearResults() {
  Messages.clear();
  FileNames.clear();
  FileInfo.clear();
  PointInfo.clear();
  GridData.clear();
  FileCommonCounts.clear();
  // -1 in both results means no engine run; the grid and AbsrotClick test for it.
  RunResult = -1;
  EngineResult = -1;
  CommonCounted = false;
}

void TNTransPrep::ReadAndRun() {
  ClearResults();
  // E's inputs are emptied too, but OffFlags is not, so the marks survive.
  E.FileCounts.clear();
  E.Points.clear();
  {
    // Only the points are needed: a DKP file without its log is read as it
    // is, and no log file is created on the way.
    TQuietReading quiet;
    TLstPkt pts;
    for (const std::string& line : FileList) {
      const std::string path = Trim(line);
      if (path.empty()) continue;
      // A read failure stops at once. FileCommonCounts gets one zero per file read so far, so
      // RowMap still yields their header rows, and RunResult stays -1.
      if (!ReadPointsFromFile(path, pts)) {
        Messages.push_back("ERROR reading file " + path);
        FileCommonCounts.assign(FileNames.size(), 0);
        return;
      }
      FileNames.push_back(path);
      E.FileCounts.push_back(static_cast<int>(pts.size()));
      E.Points.insert(E.Points.end(), std::make_move_iterator(pts.begin()), std::make_move_iterator(pts.end()));
    }
  }
  const int np = static_cast<int>(E.Points.size());
  const int nf = static_cast<int>(FileNames.size());
  E.OffFlags.resize(E.Points.size(), false);  // marks stay with their positions
  FileCommonCounts.assign(FileNames.size(), 0);
  // A number with the prefix gets seven underscores, so its copies in different files still match.
  // Any other number gets underscores and its position in the whole list, e.g. position 42 gives
  // "_____42". Two such points with the same number in different files then no longer match. Both
  // endings are seven characters long while the position has at most seven digits, and cut removes
  // them again.
  if (PrefixMode) {
    const std::string prefix = UpperAscii(Trim(Prefix));
    for (int i = 0; i < np; ++i) {
      std::string& no = E.Points[i].No;
      if (HasPrefix(no, prefix)) {
        no += std::string(kSuffix, '_');
      } else {
        const std::string n = std::to_string(i);
        no += std::string(kSuffix > n.size() ? kSuffix - n.size() : 0, '_') + n;
      }
    }
  }
  // With fewer than two files there are no checks and no run: RunResult stays -1 and CommonCounted
  // stays false.
  if (nf < 2) {
    Messages.push_back("At least two files are necessary");
    return;
  }
  // A failed check does not stop the run, so the grid still fills; RunResult is set to 999
  // afterwards.
  const bool valid = Checks();
  if (!valid) Messages.push_back("ABSROT NOT POSSIBLE!!! Check your data and try again.");

  // Six parameters without the scale, seven with it.
  E.ParamCount = NoScale ? 6 : 7;
  // The engine's capacities are checked here, so that a refusal says why.
  bool fits = np <= TNTransDK::MaxPoints && nf <= TNTransDK::MaxFiles;
  // The per-file limit leaves out the first file.
  for (int f = 1; f < nf; ++f) fits = fits && E.FileCounts[f] <= TNTransDK::MaxPointsPerLaterFile;
  if (!fits) {
    Messages.push_back("Too many points or files: at most " + std::to_string(TNTransDK::MaxPoints) + " points, " +
                       std::to_string(TNTransDK::MaxFiles) + " files and " +
                       std::to_string(TNTransDK::MaxPointsPerLaterFile) + " points in each file after the first.");
    return;
  }
  int result;
  // An exception from the engine leaves RunResult at -1, so AbsrotClick writes nothing.
  try {
    result = E.Run();
  } catch (const std::exception&) {
    Messages.push_back("ABSROT FAILS!!! Check your data and try again.");
    return;
  }
  RunResult = EngineResult = result;
  // When the checks already failed, their own message stands in for this one.
  if (result > 0 && valid) Messages.push_back("ABSROT FAILS!!! Check your data and try again.");
  for (int f = 0; f < nf; ++f)
    if (!FileOriented(f)) Messages.push_back("Error in file: " + Name(f));
  // EngineResult keeps the engine's own value for FileOriented and for adding points; RunResult
  // holds the overall verdict.
  if (!valid) RunResult = 999;
  // Removes the seven prefix-mode characters from the results, so numbers appear as they were
  // read.
  auto cut = [this](std::string& no) {
    if (PrefixMode && no.size() >= kSuffix) no.resize(no.size() - kSuffix);
  };
  for (auto& p : E.Transformed) cut(p.No);
  for (auto& p : E.Adjusted) cut(p.No);

  // Transformed coordinates and corrections are copied only when the engine returned one point per
  // input point; otherwise those fields of the row keep their defaults.
  const bool ran = static_cast<int>(E.Transformed.size()) == np;
  for (int i = 0; i < np; ++i) {
    // Only points with Occurrences above one get a row. Rows come in point order and so file by
    // file, which is the order RowMap and WriteReport walk GridData in.
    if (PointInfo[i].Occurrences <= 1) continue;
    TNTransGridRow r;
    const TPktXYZ& p = E.Points[i];
    r.No = p.No;
    // E.Points still carries the suffix, so the row's number is cut separately.
    cut(r.No);
    r.Code = p.Code;
    r.X1 = p.X, r.Y1 = p.Y, r.Z1 = p.Z;
    if (ran) {
      r.X2 = E.Transformed[i].X, r.Y2 = E.Transformed[i].Y, r.Z2 = E.Transformed[i].Z;
      r.dx = E.Corrections[i].X, r.dy = E.Corrections[i].Y, r.dz = E.Corrections[i].Z;
      r.dxyz = std::sqrt(r.dx * r.dx + r.dy * r.dy + r.dz * r.dz);
    }
    r.NoF = PointInfo[i].Occurrences;
    r.PointIndex = i;
    r.Off = E.OffFlags[i];
    GridData.push_back(r);
    ++FileCommonCounts[PointInfo[i].FileIndex];
  }
}

// Fills FileInfo and PointInfo and adds a message for each problem found. Any problem makes the
// result false, but the later checks still run, so every message is listed.
bool TNTransPrep::Checks() {
  const int np = static_cast<int>(E.Points.size());
  const int nf = static_cast<int>(FileNames.size());
  bool valid = true;
  FileInfo.assign(nf, TNTransFileInfo{});
  PointInfo.assign(np, TNTransPointInfo{});
  for (int f = 0, at = 0; f < nf; ++f) {
    FileInfo[f].First = at;
    // An empty file gets Last = First - 1, so loops over its range run zero times.
    FileInfo[f].Last = at + E.FileCounts[f] - 1;
    FileInfo[f].CommonWith.assign(nf, 0);
    for (int k = 0; k < E.FileCounts[f]; ++k) PointInfo[at + k].FileIndex = f;
    at += E.FileCounts[f];
  }
  // Every number once, as a small integer: the checks below count by it
  // instead of comparing every point with every other.
  std::vector<int> key(static_cast<std::size_t>(np));
  int keys = 0;
  {
    std::unordered_map<std::string_view, int> keyOf;
    keyOf.reserve(E.Points.size());
    for (int i = 0; i < np; ++i) {
      // The views point into E.Points' numbers, which stay unchanged while the map lives. Example:
      // numbers A, B, A get keys 0, 1, 0, and keys ends at 2.
      const auto [it, added] = keyOf.try_emplace(E.Points[i].No, keys);
      key[i] = it->second;
      keys += added;
    }
  }
  // Duplicates within each file, OFF points left out: a number is listed at
  // its first copy (the count is then negated), every copy is flagged.
  std::vector<int> count(static_cast<std::size_t>(keys), 0);
  for (int f = 0; f < nf; ++f) {
    const int first = FileInfo[f].First, last = FileInfo[f].Last;
    // Counts the ON copies of each number in this file.
    for (int i = first; i <= last; ++i)
      if (!E.OffFlags[i]) ++count[key[i]];
    std::string list;
    for (int i = first; i <= last; ++i) {
      int& c = count[key[i]];
      // OFF copies and numbers seen once are skipped. For a number seen three times, the first
      // copy is listed and its count turned to -3, so the other two copies are flagged without
      // being listed again.
      if (E.OffFlags[i] || (c < 2 && c > -2)) continue;
      PointInfo[i].Duplicate = true;
      if (c > 0) list += " " + E.Points[i].No, c = -c;
    }
    // Only this file's keys were touched, so resetting them leaves count all zero for the next
    // file without clearing the whole vector.
    for (int i = first; i <= last; ++i) count[key[i]] = 0;
    if (!list.empty()) {
      Messages.push_back("Duplicate numbers in " + Name(f) + ":" + list);
      valid = false;
    }
  }
  // Occurrences and common counts: each number's points per file, as runs
  // (file, count) in file order, since the points come file after file.
  std::vector<int> runStart(static_cast<std::size_t>(keys) + 1, 0), lastFile(static_cast<std::size_t>(keys), -1);
  // Each number's file index never decreases along the list, so each (number, file) pair forms one
  // run. runStart counts the runs per key and, after the prefix sum, holds where each key's runs
  // begin.
  for (int i = 0; i < np; ++i)
    if (lastFile[key[i]] != PointInfo[i].FileIndex) lastFile[key[i]] = PointInfo[i].FileIndex, ++runStart[key[i] + 1];
  for (int k = 0; k < keys; ++k) runStart[k + 1] += runStart[k];
  std::vector<std::pair<int, int>> runs(static_cast<std::size_t>(runStart[keys]));
  // runEnd is each key's write position in runs.
  std::vector<int> runEnd(runStart.begin(), runStart.end() - 1);
  std::fill(lastFile.begin(), lastFile.end(), -1);
  for (int i = 0; i < np; ++i) {
    const int k = key[i], f = PointInfo[i].FileIndex;
    // Example: number 5 twice in file 0 and once in file 2 gives the runs (0, 2) and (2, 1).
    if (lastFile[k] != f) lastFile[k] = f, runs[runEnd[k]++] = {f, 0};
    ++runs[runEnd[k] - 1].second;
  }
  for (int i = 0; i < np; ++i) {
    const int f = PointInfo[i].FileIndex;
    // A point adds the counts of its number in every other file. The same sums fill CommonWith, so
    // CommonWith[f][g] counts point pairs and its diagonal stays zero. OFF points are counted here
    // too.
    for (int r = runStart[key[i]]; r < runStart[key[i] + 1]; ++r) {
      const auto [g, c] = runs[r];
      if (g == f) continue;
      PointInfo[i].Occurrences += c;
      FileInfo[f].CommonWith[g] += c;
    }
  }
  for (int i = 0; i < np; ++i)
    if (PointInfo[i].Occurrences > 1) ++FileInfo[PointInfo[i].FileIndex].CommonCount;
  CommonCounted = true;
  // Each file needs at least three common points.
  for (int f = 0; f < nf; ++f)
    if (FileInfo[f].CommonCount < 3) {
      Messages.push_back("Not enough common points in: " + Name(f));
      valid = false;
    }
  // Colinearity of each file's common points about their two farthest points.
  for (int f = 0; f < nf; ++f) {
    // Files already reported just above are not tested again.
    if (FileInfo[f].CommonCount < 3) continue;
    std::vector<int> c;
    for (int i = FileInfo[f].First; i <= FileInfo[f].Last; ++i)
      if (PointInfo[i].Occurrences > 1) c.push_back(i);
    auto d = [this](int a, int b) {
      const double dx = E.Points[a].X - E.Points[b].X, dy = E.Points[a].Y - E.Points[b].Y, dz = E.Points[a].Z - E.Points[b].Z;
      return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    const auto [A, B] = FarthestPair(E.Points, c);
    const double ab = d(A, B);
    // Common points that all coincide define no direction: as colinear as can be.
    bool colinear = true;
    // A point lies on the line when the path through it is at most 7% longer than AB. With A at
    // (0, 0, 0), B at (10, 0, 0) and a point at (5, 1, 0), the path is 10.198, about 2% longer, so
    // it counts. A single point off the line clears the flag.
    if (ab > 0)
      for (int k : c)
        if (k != A && k != B && !(std::fabs(d(A, k) + d(B, k) - ab) / ab <= 0.07)) colinear = false;
    if (colinear) {
      Messages.push_back("Colinear points in the file: " + Name(f));
      valid = false;
    }
  }
  for (int f = 0; f < nf; ++f) {
    // Each file starts a fresh search.
    for (auto& fi : FileInfo) fi.Visited = false, fi.Reach = -1;
    FileInfo[f].Visited = true;
    if (LinkedCommonPoints(f, true) < 3) {
      Messages.push_back("Possible separate group of points or not enough common points with the rest of the files: " +
                         Name(f));
      valid = false;
    }
  }
  return valid;
}

bool TNTransPrep::FileOriented(int f) const {
  // Any engine error marks every file as not oriented; otherwise a file without its own result
  // counts as oriented.
  if (EngineResult != 0) return false;
  return f >= static_cast<int>(E.FileResults.size()) || E.FileResults[f].ErrorCount == 0;
}

// Sums the common points file f shares with neighbours that themselves lead on to file 0 without
// revisiting a file; file 0 answers with its number of points. With Top set, the marks are reset
// before each neighbour, so each one is searched afresh. Example: files 1 and 2 share four points
// and neither shares any with file 0. From file 1, file 2 returns 0 because its only partner is
// already visited, so file 1 sums 0 and is reported.
int TNTransPrep::LinkedCommonPoints(int f, bool Top) {
  FileInfo[f].Visited = true;
  if (f == 0) return FileInfo[0].Last - FileInfo[0].First + 1;
  // Reach keeps a file's sum until the next reset.
  if (FileInfo[f].Reach != -1) return FileInfo[f].Reach;
  int sum = 0;
  for (int g = 0; g < static_cast<int>(FileInfo.size()); ++g) {
    if (Top) {
      for (auto& fi : FileInfo) fi.Visited = false, fi.Reach = -1;
      FileInfo[f].Visited = true;
    }
    const int c = FileInfo[f].CommonWith[g];
    if (c > 0 && !FileInfo[g].Visited && LinkedCommonPoints(g, false) > 0) sum += c;
  }
  FileInfo[f].Reach = sum;
  return sum;
}

// Example: FileCommonCounts {2, 1} gives {-1, -1, 0, 1, -1, 2}: the heading row, the header of
// file 0, its two grid rows, the header of file 1 and its row.
std::vector<int> TNTransPrep::RowMap() const {
  std::vector<int> map{-1};
  int k = 0;
  for (int n : FileCommonCounts) {
    map.push_back(-1);
    for (int i = 0; i < n; ++i) map.push_back(k++);
  }
  return map;
}

void TNTransPrep::ToggleOff(int Row) {
  const std::vector<int> map = RowMap();
  // Header rows and rows out of range are ignored. The flag takes effect at the next ReadAndRun.
  if (Row < 0 || Row >= static_cast<int>(map.size()) || map[Row] < 0) return;
  const int i = GridData[map[Row]].PointIndex;
  if (i < static_cast<int>(E.OffFlags.size())) E.OffFlags[i] = !E.OffFlags[i];
}

namespace {

std::string P(double v) { return FloatToStrPrec(v); }

}  // namespace

// Writes the control point table, each file's transformed points, the handling of similar points
// and a footer into Doc's log within one log update.
void TNTransPrep::WriteReport(TPlikPTS& Doc, int Similar) {
  Doc.StartOperation("ABSROT OF MANY FILES");
  Doc.BeginLogUpdate();
  Doc.AddLogLine("");
  if (!NoScale) {
    Doc.AddLogLine("WARNING!!! SCALE CHANGED!");
    Doc.AddLogLine("");
  }
  const int nf = static_cast<int>(FileNames.size());
  Doc.AddLogLine("CONTROL POINTS AND DEFLECTIONS:");
  std::size_t row = 0;
  for (int f = 0; f < nf; ++f) {
    Doc.AddLogLine("");
    Doc.AddLogLine(std::string(15, '-'));
    Doc.AddLogLine("FILE " + std::to_string(f + 1));
    Doc.AddLogLine("File name: " + Name(f));
    std::string head = "CTR" + PadLeft("No", 10);
    for (const char* h : {"X1", "Y1", "Z1", "X2", "Y2", "Z2"}) head += "  " + PadLeft(h, 12);
    for (const char* h : {"dx", "dy", "dz", "dxyz"}) head += "  " + PadLeft(h, 8);
    Doc.AddLogLine(head + "  " + PadLeft("NoF", 4) + "  " + PadLeft("Code", 4));
    // GridData is read straight through, FileCommonCounts[f] rows per file, which depends on its
    // file-by-file order.
    for (int k = 0; k < FileCommonCounts[f]; ++k, ++row) {
      const TNTransGridRow& r = GridData[row];
      std::string s = "   " + PadLeft(r.No, 10);
      for (double v : {r.X1, r.Y1, r.Z1, r.X2, r.Y2, r.Z2}) s += "  " + PadLeft(P(v), 12);
      // OFF points show OFF in place of their deflections.
      for (double v : {r.dx, r.dy, r.dz, r.dxyz}) s += "  " + PadLeft(r.Off ? std::string("OFF") : P(v), 8);
      Doc.AddLogLine(s + "  " + PadLeft(std::to_string(r.NoF), 4) + "  " + PadLeft(r.Code, 4));
    }
    Doc.AddLogLine(FileOriented(f) ? "File absroted" : "ERROR during absrot file!");
  }
  Doc.AddLogLine("");
  Doc.AddLogLine(std::string(52, '-'));
  Doc.AddLogLine("RESULTS (NOT MEANED):");
  const int np = static_cast<int>(E.Transformed.size());
  // Engine occurrence counts as absolute values; a position outside the list counts as zero.
  auto occ = [this](int i) { return i < static_cast<int>(E.Occurrences.size()) ? std::abs(E.Occurrences[i]) : 0; };
  for (int f = 0; f < nf; ++f) {
    Doc.AddLogLine("");
    Doc.AddLogLine(std::string(15, '-'));
    Doc.AddLogLine("FILE " + std::to_string(f + 1));
    Doc.AddLogLine("File name: " + Name(f));
    Doc.AddLogLine("CTR" + PadLeft("No", 10) + "  " + PadLeft("X", 12) + "  " + PadLeft("Y", 12) + "  " + PadLeft("Z", 12) +
                   "  " + PadLeft("Code", 4));
    // Stops at the size of Transformed as well as at the file's last point.
    for (int i = FileInfo[f].First; i <= FileInfo[f].Last && i < np; ++i) {
      const TPktXYZ& t = E.Transformed[i];
      // ">" marks points that occur more than once.
      Doc.AddLogLine(std::string(" ") + (occ(i) > 1 ? ">" : " ") + " " + PadLeft(t.No, 10) + "  " + PadLeft(P(t.X), 12) +
                     "  " + PadLeft(P(t.Y), 12) + "  " + PadLeft(P(t.Z), 12) + "  " + PadLeft(t.Code, 4));
    }
  }

  // Similar control points: marks, then one compaction of both lists.
  std::vector<char> drop(static_cast<std::size_t>(np), 0);
  std::string text;
  auto fileOf = [this](int i) { return std::to_string(PointInfo[i].FileIndex + 1); };
  // Each number's positions in ascending order. The views into E.Transformed are used only before
  // the list is compacted, and the mean changes coordinates, not numbers.
  std::unordered_map<std::string_view, std::vector<int>> byNo;
  for (int i = 0; i < np; ++i) byNo[E.Transformed[i].No].push_back(i);
  if (Similar == spLeaveFirst) {
    Doc.AddLogLine("");
    Doc.AddLogLine(std::string(53, '-'));
    Doc.AddLogLine("First occurence of similar control points left. Points deleted:");
    Doc.AddLogLine("");
    // Runs backwards down to position 1. A point is dropped when an earlier point has its number,
    // so the first occurrence stays and position 0 never goes.
    for (int i = np - 1; i >= 1; --i) {
      if (occ(i) < 2 || byNo[E.Transformed[i].No].front() >= i) continue;
      PointToText(E.Transformed[i], text);
      Doc.AddLogLine(text + "  File " + fileOf(i));
      drop[i] = 1;
    }
  } else if (Similar == spMean) {
    Doc.AddLogLine("");
    Doc.AddLogLine(std::string(53, '-'));
    Doc.AddLogLine("Similar control points deleted. Mean left:");
    // Each point with copies that is not yet dropped absorbs every later point with its number, in
    // both lists, then divides by the count: copies at X 10, 11 and 12 give 11. Absorbed points
    // are dropped and so are not visited again; the last position can have no later copy.
    for (int i = 0; i + 1 < np; ++i) {
      if (occ(i) < 2 || drop[i]) continue;
      int n = 1;
      for (int j : byNo[E.Transformed[i].No]) {
        if (j <= i) continue;
        if (n == 1) {
          PointToText(E.Transformed[i], text);
          Doc.AddLogLine("");
          Doc.AddLogLine("Deleted: " + text + "  File " + fileOf(i));
        }
        PointToText(E.Transformed[j], text);
        Doc.AddLogLine("Deleted: " + text + "  File " + fileOf(j));
        drop[j] = 1;
        // Transformed and Adjusted are summed at the same positions.
        for (TLstPkt* l : {&E.Transformed, &E.Adjusted})
          (*l)[i].X += (*l)[j].X, (*l)[i].Y += (*l)[j].Y, (*l)[i].Z += (*l)[j].Z;
        ++n;
      }
      if (n > 1) {
        for (TLstPkt* l : {&E.Transformed, &E.Adjusted}) (*l)[i].X /= n, (*l)[i].Y /= n, (*l)[i].Z /= n;
        PointToText(E.Transformed[i], text);
        Doc.AddLogLine("Mean:    " + text);
      }
    }
  }
  // One pass per list keeps the points that are not dropped; positions past np, which drop does
  // not cover, are always kept.
  for (TLstPkt* l : {&E.Transformed, &E.Adjusted}) {
    TLstPkt kept;
    kept.reserve(l->size());
    for (int i = 0; i < static_cast<int>(l->size()); ++i)
      if (i >= np || !drop[i]) kept.push_back((*l)[i]);
    *l = std::move(kept);
  }
  // A failed adjustment has no coordinates to add (every point would land
  // on 0, 0, 0); a failed check after an adjustment that went through still
  // adds them, and the footer says the orientation failed.
  if (EngineResult == 0)
    for (const auto& p : E.Transformed) Doc.AddPoint(p);

  int errors = 0;
  // Counts the files that were not oriented.
  for (int f = 0; f < nf; ++f) errors += !FileOriented(f);
  Doc.AddLogLine("");
  Doc.AddLogLine(std::string(15, '-'));
  Doc.AddLogLine("dx, dy, dz, dxyz - deflections");
  Doc.AddLogLine("NoF - number of point occurrences in files");
  Doc.AddLogLine("");
  Doc.AddLogLine("Absrot on " + std::to_string(nf) + " files.");
  Doc.AddLogLine("Errors on " + std::to_string(errors) + " files.");
  if (errors > 0) Doc.AddLogLine("ABSROT ON SOME FILES WAS NOT CORRECT!!!");
  Doc.AddLogLine("");
  // The verdict comes from RunResult, so failed checks show ABSROT FAILS even when the engine
  // returned 0.
  Doc.AddLogLine(RunResult == 0 ? " Absrot OK" : " ABSROT FAILS!!!");
  if (!NoScale) {
    Doc.AddLogLine("");
    Doc.AddLogLine("WARNING!!! SCALE CHANGED!");
    Doc.AddLogLine("");
  }
  Doc.EndLogUpdate();
}

// Lists the files with bracketed numbers, then the matrix of CommonWith counts, whose diagonal is
// always 0. It reads FileInfo, so Checks must have filled it for the same files.
void TNTransPrep::WritePlan(TPlikPTS& Doc) const {
  const int nf = static_cast<int>(FileNames.size());
  Doc.StartOperation("COMMON POINTS PLAN FOR ABSROT");
  Doc.BeginLogUpdate();
  Doc.AddLogLine("File_No   File_Name");
  auto tag = [](int k) { return "[" + std::to_string(k + 1) + "]"; };
  for (int k = 0; k < nf; ++k) Doc.AddLogLine(PadLeft(tag(k) + " ", 7) + Name(k));
  Doc.AddLogLine("");
  Doc.AddLogLine("Number of common points between files");
  std::string head = "File_No ";
  for (int k = 0; k < nf; ++k) head += " " + PadLeft(tag(k), 4);
  Doc.AddLogLine(head);
  for (int k = 0; k < nf; ++k) {
    std::string row = "   " + PadLeft(tag(k), 4);
    for (int m = 0; m < nf; ++m) row += " " + PadLeft(std::to_string(FileInfo[k].CommonWith[m]), 4);
    Doc.AddLogLine(row);
  }
  Doc.EndLogUpdate();
}
