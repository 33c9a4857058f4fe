/*
 * Checks the global Konf settings against Configuration.ini in a temporary program folder: the
 * defaults when the file is absent, the fallback to a default when a value does not convert, what
 * Save writes and in which order, and the exception when Save cannot write. InitCoreGlobals
 * reloads Konf from the file, so each test writes or copies the file first and only then calls it.
 */
#include <gtest/gtest.h>

#include "CoreInit.h"
#include "IniFile.h"
#include "TestSupport.h"
#include "UKonf.h"

TEST(Konf, NoFileGivesTheDefaults) {
  TempProgramFolder prog;
  InitCoreGlobals();
  EXPECT_EQ(Konf.ObjectsDir, (prog.path() / "JOBS").string());
  EXPECT_EQ(Konf.UndoNumber, 20);
  EXPECT_EQ(Konf.DefaultSortMethod, 2);
  EXPECT_TRUE(Konf.BackupFile);
  EXPECT_EQ(Konf.DefaultDXFFolder, "SURVEY");
  EXPECT_EQ(Konf.DefaultPrecisionDefl, 1);
  EXPECT_DOUBLE_EQ(Konf.DirectionPointForCirclesDistance, 10.0);
  EXPECT_DOUBLE_EQ(Konf.DefaultCircleRadius, 0.4);
  EXPECT_EQ(Konf.LengthUnit, "mm");
  EXPECT_DOUBLE_EQ(Konf.DesignDiffLimit, 5.0);
}

TEST(Konf, ValuesThatDoNotConvertGiveTheDefaultAndBooleansNormalise) {
  TempProgramFolder prog;
  WriteText(prog / "CONFIGURATION/Configuration.ini",
            "[General]\nDefaultMinNEHzVdefl=0,5\nBackupFile=2\nUndoNumber=-$80000000\nFontSize=x\n"
            "CalcsBy=  Anna  \nExtensionTS=1\n"
            "[DXFSPOOLCOMP]\nDefaultViewFrom=3\n");
  InitCoreGlobals();
  // "0,5" uses a comma, does not convert, and gives the default 1.0.
  EXPECT_EQ(Konf.DefaultMinNEHzVdefl, 1.0L);
  // Any nonzero value such as 2 reads as true, and Save writes it back as "1".
  EXPECT_TRUE(Konf.BackupFile);
  EXPECT_EQ(Konf.UndoNumber, 20) << "out of the integer range";
  EXPECT_EQ(Konf.FontSize, 10);
  // The spaces around the value are trimmed on reading.
  EXPECT_EQ(Konf.CalcsBy, "Anna");
  EXPECT_TRUE(Konf.ExtensionTS);
  EXPECT_EQ(Konf.DefaultViewFrom, 3);

  Konf.AdvanceMode = true;
  Konf.ExtensionTS = false;
  Konf.DefaultMinNEHzVdefl = 0.25L;
  Konf.Save();
  // A second Save must leave the same file, so the checks below also cover a save over a file Save
  // has already written.
  Konf.Save();
  TIniFile ini(TKonf::FileName());
  EXPECT_EQ(ini.ReadString("General", "BackupFile", ""), "1");
  // ExtensionTS was set to false in memory, but the file keeps the "1" it was loaded with.
  EXPECT_EQ(ini.ReadString("General", "ExtensionTS", ""), "1") << "never written";
  EXPECT_FALSE(ini.ValueExists("General", "AdvanceMode"));
  EXPECT_EQ(ini.ReadString("General", "DefaultMinNEHzVdefl", ""), "0.25");
  // Keys that were absent from the loaded file are written with their defaults.
  EXPECT_EQ(ini.ReadString("General", "DefaultDXFACIColorTPDATA", ""), "1");
  EXPECT_EQ(ini.ReadString("DXFSPOOLCOMP", "DefaultCircleRadius", ""), "0.4");

  // Reloading gives ExtensionTS back from the file, and AdvanceMode falls back to false because
  // Save did not store it.
  InitCoreGlobals();
  EXPECT_TRUE(Konf.ExtensionTS);
  EXPECT_FALSE(Konf.AdvanceMode);
  EXPECT_EQ(Konf.DefaultMinNEHzVdefl, 0.25L);
}

TEST(Konf, SaveWritesEveryKeyInOrderUnderItsSection) {
  TempProgramFolder prog;
  InitCoreGlobals();
  Konf.CalcsBy = "Ewa";
  Konf.Save();
  std::string text = ReadText(TKonf::FileName());
  // rfind with position 0 only matches at the start, so this checks that the file begins with
  // [General] and ObjectsDir.
  EXPECT_EQ(text.rfind("[General]\nObjectsDir=", 0), 0u);
  EXPECT_LT(text.find("CalcsBy=Ewa"), text.find("BackupFile=1"));
  EXPECT_LT(text.find("CustomTextInARAYFile="), text.find("[DXFSPOOLCOMP]"));
  EXPECT_NE(text.find("[DXFSPOOLCOMP]\nDefaultProportionalArrows=0\n"), std::string::npos);
  EXPECT_NE(text.find("DefaultMarkAlert=1\n"), std::string::npos);
}

TEST(Konf, FailedSaveIsReportedAndKeepsTheFields) {
  TempProgramFolder prog;
  InitCoreGlobals();
  // With CONFIGURATION removed, the ini file cannot be written.
  std::filesystem::remove_all(prog / "CONFIGURATION");
  Konf.CalcsBy = "Ola";
  EXPECT_THROW(Konf.Save(), EIniFileException);
  EXPECT_EQ(Konf.CalcsBy, "Ola");
}

// The configuration fixture (also a fuzz seed): integers at the limits of
// their range, in decimal and hexadecimal.
TEST(Konf, IntegersAtTheLimitsOfTheFixture) {
  TempProgramFolder prog;
  std::filesystem::copy_file(std::filesystem::path(TEST_DATA_DIR) / "core/data/ini/Configuration.ini",
                             prog / "CONFIGURATION/Configuration.ini");
  InitCoreGlobals();
  EXPECT_EQ(Konf.DefaultPrecision, 3);
  EXPECT_EQ(Konf.UndoNumber, 20) << "-$80000000 does not convert";
  EXPECT_EQ(Konf.CalcsBy, "J. Smith");
  TIniFile ini(TKonf::FileName());
  // These are read straight from the fixture's DXF section, not through Konf.
  EXPECT_EQ(ini.ReadInteger("DXF", "DefaultViewFrom", 0), 2147483647);
  EXPECT_EQ(ini.ReadInteger("DXF", "DefaultRoundTo", 0), -1);
}
