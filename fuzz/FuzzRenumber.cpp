// The renumber dictionary on any file: what reads gives every shown point of
// a fixed list the new number (upper-cased) of the first pair naming it, and the
// renumbered document saves and reopens unchanged.
#include <cstdint>

#include "FuzzDocument.h"
#include "PointMaker.h"
#include "Renumber.h"
#include "TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSettings();
  const auto path = ScratchFile("dictionary.txt");
  WriteBytes(path, data, size);
  const TDictionaryRead read = ReadRenumberDictionary(path.string());
  if (read.Status != TDictionaryRead::Ok) return 0;
  TPlikPTS doc;
  for (const char* no : {"1", "2", "10", "101", "A1", "STN1", "1.5", "P-7", "ÄÖ7", "99999"})
    doc.AddPoint(Pt(no, 1, 2, 3, "21"));
  std::vector<int> shown;
  for (int i = 0; i < static_cast<int>(doc.Points.size()); i += 2) shown.push_back(i);  // a filter hides the rest
  const auto entries = NumberByDictionary(doc.Points, shown, read.Pairs);
  (void)RenumberDuplicates(doc.Points, entries);
  const TLstPkt before = doc.Points;
  ApplyRenumber(doc, entries, {"Renumbered by dictionary"});
  for (size_t i = 0; i < before.size(); ++i) {
    const bool isShown = i % 2 == 0;
    std::string expected = before[i].No;
    if (isShown)
      for (const auto& [oldNo, newNo] : read.Pairs)
        if (oldNo == before[i].No) {
          expected = UpperAscii(newNo);
          break;
        }
    if (doc.Points[i].No != expected) ReaderFault("a point got another number than its first pair gives");
  }
  CheckDocument(doc);
  return 0;
}
