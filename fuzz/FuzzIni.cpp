// The INI class on any file: every key it lists reads, a write of each value
// back plus new keys saved and read again gives the same values.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = ScratchFile("fuzz.ini");
  WriteBytes(path, data, size);
  // Section names as the file spells them ("[name]" lines).
  std::vector<std::string> sections;
  {
    TIniFile probe(path);
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size() && sections.size() < 50) {
      size_t nl = text.find('\n', start);
      if (nl == std::string::npos) nl = text.size();
      std::string line = text.substr(start, nl - start);
      const size_t open = line.find('['), close = line.find(']');
      if (open != std::string::npos && close != std::string::npos && close > open)
        sections.push_back(line.substr(open + 1, close - open - 1));
      start = nl + 1;
    }
  }
  TIniFile ini(path);
  std::vector<std::pair<std::pair<std::string, std::string>, std::string>> values;
  double lastFloat = 0.5;
  for (const auto& s : sections) {
    if (!ini.SectionExists(s)) continue;
    for (const auto& k : ini.ReadSection(s)) {
      values.push_back({{s, k}, ini.ReadString(s, k, "\x01missing")});
      (void)ini.ReadInteger(s, k, 0);
      const double f = ini.ReadFloat(s, k, 0.5);
      if (std::isfinite(f)) lastFloat = f;
      (void)ini.ReadBool(s, k, false);
    }
  }
  for (const auto& [key, value] : values) ini.WriteString(key.first, key.second, value);
  ini.WriteString("Fuzz Section", "Added", "value = 1");
  ini.WriteInteger("Fuzz Section", "Number", -2147483647 - 1);
  ini.WriteFloat("Fuzz Section", "Float", lastFloat);
  try {
    ini.UpdateFile();
  } catch (const EIniFileException&) {
    return 0;
  }
  TIniFile back(path);
  for (const auto& [key, value] : values) {
    // A key that appears twice reads its first value both times.
    if (back.ReadString(key.first, key.second, "\x01missing") != ini.ReadString(key.first, key.second, ""))
      RoundTripFault("ini value");
  }
  if (back.ReadString("Fuzz Section", "Added", "") != "value = 1") RoundTripFault("ini added key");
  if (back.ReadInteger("Fuzz Section", "Number", 0) != -2147483647 - 1) RoundTripFault("ini integer");
  // 15 digits, or the shortest exact text where 15 would not read back.
  const double f = back.ReadFloat("Fuzz Section", "Float", 0.5);
  if (std::fabs(f - lastFloat) > 1e-14 * std::fabs(lastFloat)) RoundTripFault("ini number");
  return 0;
}
