// The orientation of many files on any list of point files: the input holds
// the files one after another, each begun by a form feed (MRDX when it then
// begins with "<", else DKP), and the list names them with blanks around.
// With all points and with prefixed points as control points, with and
// without a change of scale, the report and the plan it writes keep finite
// values and save and reopen unchanged.
#include <cstdint>
#include <string_view>

#include "FuzzDocument.h"
#include "UNTransPrep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSettings();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> list;
  for (size_t at = input.find('\f'); at != std::string_view::npos && list.size() < 6;) {
    const size_t next = input.find('\f', at + 1);
    const std::string_view file = input.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
    const auto path = ScratchFile("file" + std::to_string(list.size()) + (file.starts_with('<') ? ".MRDX" : ".DKP"));
    WriteBytes(path, reinterpret_cast<const uint8_t*>(file.data()), file.size());
    list.push_back(" " + path.string() + "\t");
    at = next;
  }
  for (int round = 0; round < 2; ++round) {
    TNTransDK engine;
    TNTransPrep prep(engine);
    prep.FileList = list;
    prep.PrefixMode = round == 1;
    prep.Prefix = " c ";
    prep.NoScale = round == 0;
    prep.ReadAndRun();
    TPlikPTS doc;
    if (prep.CommonCounted) prep.WritePlan(doc);
    if (prep.RunResult != -1) prep.WriteReport(doc, round == 0 ? spMean : spLeaveFirst);
    CheckDocument(doc);
  }
  return 0;
}
