/*
 * Tests the DXF exchange through the program folder. Export writes a copy of the document to
 * Temp.mrdx and its settings to DXFPar.tmp, then starts MRDX_DXF.exe with the folder and the
 * parameter file name. StartDxfImport writes MRDXPar.tmp and starts DXF_MRDX.exe in the same way.
 * SetUp fills the current subjob with the values the parameter list is expected to carry.
 * Attributes reads a parameter file back as ordered name/value pairs, and WaitForRun returns what
 * the started converter was given.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <pugixml.hpp>
#include <thread>

#include "CoreInit.h"
#include "Dialogs.h"
#include "ExchangeTestUtil.h"
#include "FileSys.h"
#include "MrdxFile.h"
#include "TestSupport.h"
#include "UCompanySetup.h"
#include "UExportDXF.h"
#include "UObiekty.h"

namespace {

class DxfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    TSubJob& sj = MngOb.CurrentSubJob;
    sj.minNEHzVdefl = 1, sj.minBoltCorr = 0.5, sj.AlwaysShowDeflection = false, sj.SymbolForPoints = 0;
    sj.DXFACIColorTPDATA = "1", sj.DXFShowCircleDesc = true, sj.DXFShowPlaneDesc = true, sj.MarkAlert = true;
    // The logo is named, but its file does not exist yet, so LogoFile is written empty until the
    // end of the first test creates it.
    CompanySetup.LogoForDXF = "logo.bmp";
  }
  TempProgramFolder prog;
  ScopedMessageUI msgs;
};

}  // namespace

TEST_F(DxfTest, ExportWritesParametersAndCopyThenStartsConverter) {
  const auto exe = prog / "MRDX_DXF.exe";
  InstallStandIn(exe);
  TPlikPTS doc;
  doc.Points = {Pt("1", 1, 2, 3, "A"), Pt("2", 4, 5, 6)};
  doc.Points[0].Selected = true;
  TFlange f;
  f.No = "7";
  doc.Flanges = {f};
  doc.AddLogLine("not copied");
  ASSERT_TRUE(ExportDXF.Export(doc, "/out/d.dxf", "", "/x/TempArrow.xml"));
  // The list is compared as a whole, so the order of the parameters matters as much as their
  // values.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Path", (prog / "Temp.mrdx").string()},
      {"PathDXF", "/out/d.dxf"},
      {"PathTemplate", ""},
      {"PathDeflections", "/x/TempArrow.xml"},
      {"Unit", "mm"},
      {"minNEHzVdefl", "1"},
      {"minBoltCorr", "0.5"},
      {"AlwaysShowDeflection", "false"},
      {"SymbolForPoints", "0"},
      {"DXFACIColorTPDATA", "1"},
      {"DXFShowCircleDesc", "true"},
      {"DXFShowPlaneDesc", "true"},
      {"MarkAlert", "true"},
      {"LogoFile", ""}};
  EXPECT_EQ(Attributes(prog / "DXFPar.tmp"), expected);
  // The converter gets the program folder and the parameter file name, one per line.
  EXPECT_EQ(WaitForRun(exe), prog.path().string() + "\nDXFPar.tmp\n");

  // The copy holds both points, not only the selected one, and the flange, but not the log line.
  const TPointFileRecords copy = ReadMrdx(prog / "Temp.mrdx");
  EXPECT_EQ(copy.Points.size(), 2u);
  EXPECT_EQ(copy.Flanges.size(), 1u);
  EXPECT_TRUE(copy.Log.find("not copied") == std::string::npos);

  // The logo is named once its file exists.
  WriteText(prog / "CONFIGURATION" / "logo.bmp", "x");
  EXPECT_EQ(ExportDXF.Parameters("", "", "").back().second, (prog / "CONFIGURATION" / "logo.bmp").string());
}

TEST_F(DxfTest, SmallLimitsAreWrittenInTheArrowFilesFixedForm) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {{0.00005L, "0.00005"}, {0.00001L, "0.00001"}, {0.0000025L, "2.5E-6"}, {0.25L, "0.25"}};
  TSubJob& sj = MngOb.CurrentSubJob;
  for (const auto& c : cases) {
    sj.minNEHzVdefl = sj.minBoltCorr = c.value;
    TPlikPTS doc;
    ASSERT_TRUE(ExportDXF.Export(doc, "d.dxf", "", ""));
    const auto written = Attributes(prog / "DXFPar.tmp");
    // The limits are entries 5 and 6 of the list: Path, PathDXF, PathTemplate, PathDeflections and
    // Unit come before them.
    const std::vector<std::pair<std::string, std::string>> limits(written.begin() + 5, written.begin() + 7);
    EXPECT_EQ(limits, (std::vector<std::pair<std::string, std::string>>{{"minNEHzVdefl", c.text}, {"minBoltCorr", c.text}}));
  }
}

TEST_F(DxfTest, MissingConverterIsReportedAndFilesStay) {
  TPlikPTS doc;
  // Without MRDX_DXF.exe, Export still returns true. It shows the message and leaves both written
  // files in place.
  EXPECT_TRUE(ExportDXF.Export(doc, "d.dxf", "", ""));
  EXPECT_TRUE(msgs.ui.Saw("There is no converter installed."));
  EXPECT_TRUE(std::filesystem::exists(prog / "DXFPar.tmp"));
  EXPECT_TRUE(std::filesystem::exists(prog / "Temp.mrdx"));
}

TEST_F(DxfTest, ImportParametersAreTrimmedAndLayerUpperCase) {
  const auto exe = prog / "DXF_MRDX.exe";
  InstallStandIn(exe);
  // Both paths are trimmed and the layer name is trimmed and upper-cased.
  ASSERT_TRUE(StartDxfImport("  /s/new.MRDX ", " /s/d.dxf", "  points a "));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"PathMRDX", "/s/new.MRDX"}, {"PathDXF", "/s/d.dxf"}, {"LayerPoints", "POINTS A"}};
  EXPECT_EQ(Attributes(prog / "MRDXPar.tmp"), expected);
  EXPECT_EQ(WaitForRun(exe), prog.path().string() + "\nMRDXPar.tmp\n");
  // Removing the .ran file beside exe lets the next WaitForRun observe the second start rather
  // than the first.
  std::filesystem::remove(exe.string() + ".ran");
  ASSERT_TRUE(StartDxfImport("a", "b", "   "));
  // A layer of blanks only is replaced by SURVEY.
  EXPECT_EQ(Attributes(prog / "MRDXPar.tmp")[2].second, "SURVEY");
  // Pressing Convert again starts the converter again.
  EXPECT_EQ(WaitForRun(exe), prog.path().string() + "\nMRDXPar.tmp\n");
}
