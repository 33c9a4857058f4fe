#pragma once
// INI files with the Windows rules: section and key names compared without
// case, values trimmed, a key written in place keeps every other line and its
// order, a missing file reads as empty. Values are held in memory; UpdateFile()
// writes the file (temporary file + rename) and reports a failure.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class EIniFileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TIniFile {
 public:
  explicit TIniFile(std::filesystem::path fileName);

  const std::filesystem::path& FileName() const { return fileName_; }

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  // Key names of a section in file order.
  std::vector<std::string> ReadSection(const std::string& section) const;

  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // Decimal ("0x"/"$" hexadecimal); a value that does not convert gives def.
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  // Read as an integer, any value other than 0 is true.
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  // "." decimal separator; a value that does not convert gives def.
  double ReadFloat(const std::string& section, const std::string& key, double def) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);  // "1" / "0"
  void WriteFloat(const std::string& section, const std::string& key, double value);  // 15 digits
  void DeleteKey(const std::string& section, const std::string& key);
  void EraseSection(const std::string& section);

  bool Modified() const { return modified_; }
  // Writes the file when something was written; throws EIniFileException
  // "Unable to write to <path>" on failure.
  void UpdateFile();

 private:
  // Index of the header line of the first section with that name, or -1.
  long FindSection(const std::string& section) const;
  // Index of the key line inside the section starting at header h, or -1.
  long FindKey(long h, const std::string& key) const;
  long SectionEnd(long h) const;  // index after the section's last non-blank line

  std::filesystem::path fileName_;
  std::vector<std::string> lines_;
  std::string eol_ = "\n";
  bool modified_ = false;
};
