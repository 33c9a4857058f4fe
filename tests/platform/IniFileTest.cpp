/*
 * These tests exercise TIniFile on files in a temporary folder. They cover reads with defaults,
 * section and key names that ignore case, writes that keep every other line, line ends and legacy
 * bytes, and failed writes. Changes reach the file through UpdateFile, which throws
 * EIniFileException when the write cannot be made and leaves the old file in place.
 */
#include <gtest/gtest.h>

#include "FileSys.h"
#include "IniFile.h"
#include "TestSupport.h"

TEST(IniFile, MissingFileReadsAsEmpty) {
  TempDir dir;
  TIniFile ini(dir / "none.ini");
  EXPECT_EQ(ini.ReadString("General", "Key", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("General", "Key", 7), 7);
  EXPECT_FALSE(ini.SectionExists("General"));
}

TEST(IniFile, NamesWithoutCaseValuesTrimmedAndConverted) {
  TempDir dir;
  WriteText(dir / "a.ini",
            "; comment\r\n[General]\r\n  Name =  Jan Kowalski  \r\nCount=0x10\r\nFlag=2\r\nOff=0\r\n"
            "Real=1.25\r\nComma=1,5\r\nBad=abc\r\n[Other]\r\nName=other\r\n");
  TIniFile ini(dir / "a.ini");
  // Names match without regard to case, and the value loses its surrounding spaces but keeps the
  // inner one.
  EXPECT_EQ(ini.ReadString("GENERAL", "name", ""), "Jan Kowalski");
  EXPECT_EQ(ini.ReadString("other", "NAME", ""), "other");
  // 0x10 reads as 16. Flag=2 counts as true and Off=0 as false.
  EXPECT_EQ(ini.ReadInteger("General", "Count", 0), 16);
  EXPECT_TRUE(ini.ReadBool("General", "Flag", false));
  EXPECT_FALSE(ini.ReadBool("General", "Off", true));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("General", "Real", 0), 1.25);
  // "1,5" is not a float, so the default 9 comes back, and the same goes for Bad as an integer.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("General", "Comma", 9), 9);
  EXPECT_EQ(ini.ReadInteger("General", "Bad", -1), -1);
  // Keys come back with their own case and order from the file.
  EXPECT_EQ(ini.ReadSection("general"), (std::vector<std::string>{"Name", "Count", "Flag", "Off", "Real", "Comma", "Bad"}));
}

TEST(IniFile, WritingAKeyKeepsEveryOtherLineInOrder) {
  TempDir dir;
  WriteText(dir / "a.ini", "; keep me\n[General]\nA=1\nB=2\n\n[Second]\nC=3\n");
  TIniFile ini(dir / "a.ini");
  // An existing key is rewritten in its own place under the case of the written name. New goes
  // after the last key of General, before the blank line, and Third becomes a new section at the
  // end.
  ini.WriteString("general", "b", "two");
  ini.WriteInteger("General", "New", 5);
  ini.WriteBool("Third", "Flag", true);
  ini.WriteFloat("Second", "F", 0.4);
  ini.UpdateFile();
  EXPECT_EQ(ReadText(dir / "a.ini"), "; keep me\n[General]\nA=1\nb=two\nNew=5\n\n[Second]\nC=3\nF=0.4\n\n[Third]\nFlag=1\n");
}

TEST(IniFile, CrLfFilesStayCrLfAndLegacyBytesAreRead) {
  TempDir dir;
  WriteText(dir / "a.ini", "[General]\r\nCalcsBy=J\xf3zef\r\n");  // Windows-1252 o acute
  TIniFile ini(dir / "a.ini");
  // The byte that is not UTF-8 is read as Windows-1252 and returned as UTF-8. It is written back
  // that way, and the new line also ends in CRLF.
  EXPECT_EQ(ini.ReadString("General", "CalcsBy", ""), "J\xc3\xb3zef");
  ini.WriteString("General", "X", "1");
  ini.UpdateFile();
  EXPECT_EQ(ReadText(dir / "a.ini"), "[General]\r\nCalcsBy=J\xc3\xb3zef\r\nX=1\r\n");
}

// A value is one line of the file: a line break written into it, or a lone CR
// another editor left inside it, is a blank.
TEST(IniFile, AValueIsOneLine) {
  TempDir dir;
  WriteText(dir / "a.ini", "[General]\r\nCalcsBy=me\r#ID: x\r\nNext=1\r\n");
  TIniFile ini(dir / "a.ini");
  // The lone CR reads as a space, yet the file keeps it as it was. In the written value, CR, LF
  // and the second LF each become a space.
  EXPECT_EQ(ini.ReadString("General", "CalcsBy", ""), "me #ID: x");
  EXPECT_EQ(ini.ReadString("General", "Next", ""), "1");
  ini.WriteString("General", "Client", "a\r\nb\n#ID: y");
  ini.UpdateFile();
  EXPECT_EQ(ReadText(dir / "a.ini"), "[General]\r\nCalcsBy=me\r#ID: x\r\nNext=1\r\nClient=a  b #ID: y\r\n");
}

TEST(IniFile, FailedWriteIsReportedAndFileUntouched) {
  TempDir dir;
  TIniFile missingFolder(dir / "nofolder" / "a.ini");
  missingFolder.WriteString("S", "K", "V");
  try {
    missingFolder.UpdateFile();
    FAIL() << "no error";
  } catch (const EIniFileException& e) {
    // The message carries the full path.
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + (dir / "nofolder" / "a.ini").string());
  }
  WriteText(dir / "b.ini", "[S]\nK=old\n");
  TIniFile ini(dir / "b.ini");
  ini.WriteString("S", "K", "new");
  {
    ScopedFullDisk full;
    // A full disk makes the write fail; the old text stays, and no temporary file is left behind.
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
  }
  EXPECT_EQ(ReadText(dir / "b.ini"), "[S]\nK=old\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "temporary file left behind";
}

TEST(IniFile, EveryWrittenNumberReadsBack) {
  TempDir dir;
  TIniFile ini(dir / "a.ini");
  // The largest double needs 17 significant digits to read back, while 0.1 is written in its
  // shortest form.
  ini.WriteFloat("N", "Max", 1.7976931348623157e308);
  ini.WriteFloat("N", "Tenth", 0.1);
  EXPECT_EQ(ini.ReadString("N", "Max", ""), "1.7976931348623157E308") << "15 digits would not read back";
  EXPECT_EQ(ini.ReadFloat("N", "Max", 0), 1.7976931348623157e308);
  EXPECT_EQ(ini.ReadString("N", "Tenth", ""), "0.1");
}
