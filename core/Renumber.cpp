/*
 * Builds renumbering plans and applies them to a point document. NumberByIncrement, or
 * NumberByDictionary fed by ReadRenumberDictionary, turns the shown rows into one TRenumberEntry
 * per row. RenumberDuplicates checks that plan against the whole point list without changing it.
 * ApplyRenumber then writes the new numbers into the document and logs them as one operation. The
 * entries hold document indices, so they must be built from the same point list that ApplyRenumber
 * later changes.
 */
#include "Renumber.h"

#include <sstream>
#include <string_view>
#include <unordered_map>

#include "DuplicateNumbers.h"
#include "FileSys.h"
#include "SurveyMath.h"
#include "TextCodec.h"
#include "UOgolne.h"

std::vector<TRenumberEntry> NumberByIncrement(const TLstPkt& Points, const std::vector<int>& ShownRows, int64_t First,
                                              int64_t Increment) {
  std::vector<TRenumberEntry> out;
  out.reserve(ShownRows.size());
  // k counts only selected rows, so unselected rows in between leave no gap: with First 100 and
  // Increment 10 the selected rows get 100, 110, 120. Unselected rows stay in the result with
  // Change unset.
  int64_t k = 0;
  for (int p : ShownRows) {
    TRenumberEntry e;
    e.Point = p;
    if (Points[static_cast<size_t>(p)].Selected) {
      e.NewNo = std::to_string(First + k * Increment);
      e.Change = true;
      ++k;
    }
    out.push_back(std::move(e));
  }
  return out;
}

TDictionaryRead ReadRenumberDictionary(const std::string& FileName) {
  TDictionaryRead r;
  std::string bytes;
  try {
    bytes = ReadFileBytes(FileName);
  } catch (const FileError&) {
    r.Status = TDictionaryRead::ReadError;
    return r;
  }
  const std::string text = DecodeLegacyText(bytes);
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  // CR counts as a blank too, so a line ending in CRLF does not leave the CR on the new number.
  const std::string_view blanks = " \t\r\n";
  while (std::getline(lines, line)) {
    ++lineNo;
    std::string oldNo = ExtractField(line, 1, blanks);
    if (oldNo.empty()) continue;
    std::string newNo = ExtractField(line, 2, blanks);
    if (newNo.empty()) {
      r.Status = TDictionaryRead::MissingNewNumber;
      r.BadLine = lineNo;
      // One bad line rejects the whole file: no pairs come back, only the status and the line to
      // report.
      r.Pairs.clear();
      return r;
    }
    r.Pairs.emplace_back(std::move(oldNo), std::move(newNo));
  }
  return r;
}

std::vector<TRenumberEntry> NumberByDictionary(const TLstPkt& Points, const std::vector<int>& ShownRows,
                                               const TDictionaryPairs& Pairs) {
  // The views point into Pairs, which outlives the map, and try_emplace keeps the first pair of a
  // repeated old number. Each point is looked up by its number before renumbering, so pairs A->B
  // and B->C send A to B and B to C, not A to C.
  std::unordered_map<std::string_view, std::string_view> first;
  first.reserve(Pairs.size());
  for (const auto& [o, n] : Pairs) first.try_emplace(o, n);
  std::vector<TRenumberEntry> out;
  out.reserve(ShownRows.size());
  for (int p : ShownRows) {
    TRenumberEntry e;
    e.Point = p;
    auto it = first.find(Points[static_cast<size_t>(p)].No);
    if (it != first.end()) {
      // A number taken from a file enters the document upper-cased, as every
      // reader gives it; kept as written, it would compare unequal to the
      // same number until the file is saved and opened again.
      e.NewNo = UpperAscii(it->second);
      e.Change = true;
    }
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<std::string> RenumberDuplicates(const TLstPkt& Points, const std::vector<TRenumberEntry>& Entries) {
  TLstPkt candidates;
  candidates.reserve(Points.size());
  std::vector<char> shown(Points.size(), 0);
  for (const TRenumberEntry& e : Entries) {
    candidates.push_back(Points[static_cast<size_t>(e.Point)]);
    if (e.Change) candidates.back().No = e.NewNo;
    shown[static_cast<size_t>(e.Point)] = 1;
  }
  for (size_t i = 0; i < Points.size(); ++i)
    if (!shown[i]) candidates.push_back(Points[i]);
  std::vector<std::string> lines;
  ListDuplicates(candidates, lines);
  return lines;
}

int ApplyRenumber(TPlikPTS& Doc, const std::vector<TRenumberEntry>& Entries, const std::vector<std::string>& MethodLines) {
  Doc.StartOperation("RENUMERATE POINTS");
  Doc.BeginLogUpdate();
  for (const std::string& l : MethodLines) Doc.AddLogLine(l);
  Doc.AddLogLine("");
  Doc.AddLogLine("New points:");
  std::string header;
  PointTableHeader(header);
  Doc.AddLogLine(PadLeft("Old No", 10) + " -> " + header);
  int count = 0;
  for (const TRenumberEntry& e : Entries) {
    if (!e.Change) continue;
    TPktXYZ& p = Doc.Points[static_cast<size_t>(e.Point)];
    const std::string old = p.No;
    p.No = e.NewNo;
    std::string text;
    PointToText(p, text);
    Doc.AddLogLine(PadLeft(old, 10) + " -> " + text);
    ++count;
  }
  Doc.AddLogLine("");
  Doc.AddLogLine(std::to_string(count) + " points were renumarated");
  Doc.EndLogUpdate();
  return count;
}
