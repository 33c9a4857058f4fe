/*
 * Tests the general helpers: number text whose decimals come from the precision fields of the
 * global MngOb's current sub-job, padding by character count, wildcard patterns and file-name
 * stripping, day-month-year dates, copying and listing folder trees, starting a converter program
 * through the settable process starter, and 3D vector maths. Each test that changes a global
 * (MngOb, the process starter) sets it back before it ends, so later tests start from the
 * defaults.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreInit.h"
#include "Dialogs.h"
#include "Process.h"
#include "TestSupport.h"
#include "UObiekty.h"
#include "UOgolne.h"

using namespace std::chrono;

TEST(Ogolne, NumberTextFollowsTheCurrentSubJob) {
  // A default-constructed global has no precision set, so 2.5 rounds to a whole "3".
  MngOb = TMngOb();
  EXPECT_EQ(FloatToStrPrec(2.5L), "3") << "no sub-job: no decimals";
  // Precision drives FloatToStrPrec, Pad and Prec4 (3 + 4 = 7 decimals); PrecisionDefl alone
  // drives the Defl form, where -0.25 at one decimal gives "-0.3", a half rounded away from zero.
  MngOb.CurrentSubJob.Precision = 3;
  MngOb.CurrentSubJob.PrecisionDefl = 1;
  EXPECT_EQ(FloatToStrPrec(2.5L), "2.500");
  EXPECT_EQ(FloatToStrPrec4(2.5L), "2.5000000");
  EXPECT_EQ(FloatToStrPrecPad(2.5L), "       2.500");
  EXPECT_EQ(FloatToStrPrecDefl(-0.25L), "-0.3");
  // Restores the default so later tests do not inherit precision 3.
  MngOb = TMngOb();
}

// PadLeft never shortens its text; PadLeftBracketed adds the angle brackets only when the width
// exceeds the text's length (4 > 3 brackets even past the width, 3 does not).
TEST(Ogolne, Padding) {
  EXPECT_EQ(PadLeft("abc", 2), "abc");
  EXPECT_EQ(PadLeft("abc", 6), "   abc");
  // Four bytes make three characters here, so two spaces reach width 4.
  EXPECT_EQ(PadLeft("\xc3\xb3w", 4), "  \xc3\xb3w") << "width counts characters";
  EXPECT_EQ(PadLeftBracketed("abc", 8), "   <abc>");
  EXPECT_EQ(PadLeftBracketed("abc", 4), "<abc>");
  EXPECT_EQ(PadLeftBracketed("abc", 3), "abc");
}

TEST(Ogolne, WildcardsAndFileNames) {
  // Only '*' is turned into ".*"; '?' and '.' pass through unchanged, and the anchors make an
  // empty pattern match only empty text.
  EXPECT_EQ(WildcardToRegex("12*"), "^12.*$");
  EXPECT_EQ(WildcardToRegex(""), "^$");
  EXPECT_EQ(WildcardToRegex("A?.B"), "^A?.B$");
  // Only the last dot of the final path part starts the extension, so a dot in a folder name is
  // ignored and a leading dot leaves an empty name.
  const std::pair<const char*, const char*> names[] = {
      {"/jobs/a/PIPE.MRDX", "PIPE"}, {"a.b.c", "a.b"}, {".hidden", ""}, {"/x.y/noext", "noext"}, {"plain", "plain"}};
  for (const auto& [in, out] : names) EXPECT_EQ(ExtractFileNameNoExt(in), out) << in;
}

TEST(Ogolne, Dates) {
  EXPECT_EQ(DateToStrDMY(year(2020) / November / 5), "05-11-2020");
  // Whitespace around the text is trimmed before it is parsed.
  EXPECT_EQ(StrToDateDMY("  05-11-2020 \t"), year(2020) / November / 5);
  // A one-digit day, a two-digit year, an impossible day, letters and empty text must each throw
  // EDateError; returning normally counts as a failure.
  for (const char* bad : {"5-11-2020", "05-11-20", "31-02-2020", "aa-bb-cccc", ""}) {
    try {
      StrToDateDMY(bad);
      ADD_FAILURE() << bad;
    } catch (const EDateError& e) {
      EXPECT_STREQ(e.what(), "Date Error");
    }
  }
}

TEST(Ogolne, CopyFolderTreeCopiesSubFoldersAndTheirFilesOnly) {
  TempDir src, dst;
  std::filesystem::create_directories(src / "DXF" / "BLOCKS");
  std::filesystem::create_directories(src / "SCRIPTS");
  WriteText(src / "top.txt", "not copied");
  WriteText(src / "DXF" / "a.dxf", "A");
  WriteText(src / "DXF" / "BLOCKS" / "b.dwg", "B");
  WriteText(src / "SCRIPTS" / ".keep", "");
  WriteText(dst / "DXF_exists.txt", "");
  std::filesystem::create_directories(dst / "DXF");
  WriteText(dst / "DXF" / "a.dxf", "old");

  // With last argument 0 an existing target file keeps its content ("old"); the call with 63
  // overwrites it.
  CopyFolderTree(src.path().string(), dst.path().string(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dst / "DXF" / "BLOCKS"));
  EXPECT_TRUE(std::filesystem::is_directory(dst / "SCRIPTS"));
  EXPECT_EQ(ReadText(dst / "DXF" / "a.dxf"), "old");

  CopyFolderTree(src.path().string(), dst.path().string(), 63);
  EXPECT_EQ(ReadText(dst / "DXF" / "a.dxf"), "A");
  EXPECT_EQ(ReadText(dst / "DXF" / "BLOCKS" / "b.dwg"), "B");
  EXPECT_FALSE(std::filesystem::exists(dst / "top.txt"));
  EXPECT_FALSE(std::filesystem::exists(dst / "SCRIPTS" / ".keep")) << "template placeholders stay behind";

  std::vector<std::string> list;
  // With faDirectory only folders are appended, both top-level ones before the nested one.
  ListFilesRecursive(list, src.path().string(), "", faDirectory);
  const std::string s = src.path().string();
  EXPECT_EQ(list, (std::vector<std::string>{s + "/DXF", s + "/SCRIPTS", s + "/DXF/BLOCKS"}));
}

TEST(Ogolne, RunConverterStartsTheProgramWithItsParameterFile) {
  TempProgramFolder prog;
  ScopedMessageUI msgs;
  RecordingProcessStarter starter;
  SetProcessStarter(&starter);

  // A missing program shows a message and returns false before anything is started.
  EXPECT_FALSE(RunConverter((prog / "DXFOUT.exe").string(), "param file.xml"));
  EXPECT_TRUE(msgs.ui.Saw("There is no converter installed."));
  WriteText(prog / "DXFOUT.exe", "#!/bin/sh\n");
  EXPECT_FALSE(RunConverter((prog / "DXFOUT.exe").string(), "p.xml")) << "not executable";
  // Setting the owner execute bit lets the third call succeed.
  std::filesystem::permissions(prog / "DXFOUT.exe", std::filesystem::perms::owner_all);
  EXPECT_TRUE(RunConverter((prog / "DXFOUT.exe").string(), "param file.xml"));
  // Reset before the ASSERTs, so a failing check cannot leave the global pointing at this test's
  // local starter.
  SetProcessStarter(nullptr);

  // Only the successful call reaches the starter; the parameter name with a space arrives as one
  // argument and the program's folder is the working directory.
  ASSERT_EQ(starter.started.size(), 1u);
  EXPECT_EQ(starter.started[0].program, prog / "DXFOUT.exe");
  EXPECT_EQ(starter.started[0].args, (std::vector<std::string>{"param file.xml"}));
  EXPECT_EQ(starter.started[0].workDir, prog.path());
  EXPECT_EQ(msgs.ui.shown.size(), 2u);
}

TEST(Ogolne, Vectors) {
  const long double pi = std::acos(-1.0L);
  // Identical vectors give exactly 0, not a near-zero value.
  EXPECT_EQ(AngleBetweenVectors(1, 2, 3, 1, 2, 3), 0);
  EXPECT_NEAR(AngleBetweenVectors(1, 0, 0, 0, 1, 0), pi / 2, 1e-18);
  EXPECT_NEAR(AngleBetweenVectors(1, 0, 0, -2, 0, 0), pi, 1e-18);
  // Opposite directions count as parallel; a 0.01 sideways component is outside tolerance 0.0001.
  EXPECT_TRUE(VectorsParallel(1, 1, 0, -2, -2, 0, 0.0001L));
  EXPECT_FALSE(VectorsParallel(1, 0, 0, 1, 0.01L, 0, 0.0001L));
  long double x, y, z;
  CrossProduct(x, y, z, 1, 0, 0, 0, 1, 0);
  EXPECT_EQ(z, 1);
  double a = 3, b = 0, c = 4;
  // (3, 0, 4) has length 5, giving (0.6, 0, 0.8).
  NormalizeVector(a, b, c);
  EXPECT_DOUBLE_EQ(a, 0.6);
  EXPECT_DOUBLE_EQ(c, 0.8);

  // A point on the axis comes back exactly; a positive angle turns clockwise seen from the tip.
  RotatePointAboutAxis(x, y, z, 0.1L, 0.2L, 0.3L, 1, 2, 3, 1.0L);
  EXPECT_EQ(x, 0.1L);
  EXPECT_EQ(z, 0.3L);
  // The axis runs through the origin along (0, 0, 2), which need not be unit length; (1, 0, 5)
  // turns to (0, -1, 5), keeping its height along the axis.
  RotatePointAboutAxis(x, y, z, 1, 0, 5, 0, 0, 2, pi / 2);
  EXPECT_NEAR(x, 0, 1e-18);
  EXPECT_NEAR(y, -1, 1e-18);
  EXPECT_NEAR(z, 5, 1e-18);

  // A zero-length vector, whether normalized, compared or used as an axis, throws EVectorError.
  double zx = 0, zy = 0, zz = 0;
  EXPECT_THROW(NormalizeVector(zx, zy, zz), EVectorError);
  EXPECT_THROW(AngleBetweenVectors(0, 0, 0, 1, 0, 0), EVectorError);
  EXPECT_THROW(VectorsParallel(1, 0, 0, 0, 0, 0, 0.1L), EVectorError);
  EXPECT_THROW(RotatePointAboutAxis(x, y, z, 1, 2, 3, 0, 0, 0, 1), EVectorError);
}
