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

// A stand-in converter: records its working folder and arguments.
void InstallStandIn(const std::filesystem::path& exe) {
  WriteText(exe,
            "#!/bin/sh\n"
            "out=\"$0.ran\"\n"
            "pwd > \"$out.tmp\"\n"
            "for a in \"$@\"; do echo \"$a\" >> \"$out.tmp\"; done\n"
            "mv \"$out.tmp\" \"$out\"\n");
  std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
}

// What the stand-in recorded, waiting for it a bounded time.
std::string WaitForRun(const std::filesystem::path& exe) {
  const auto ran = exe.string() + ".ran";
  for (int i = 0; i < 500 && !std::filesystem::exists(ran); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(ran) ? ReadText(ran) : "<not run>";
}

std::vector<std::pair<std::string, std::string>> Attributes(const std::filesystem::path& file) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(file.c_str()));
  std::vector<std::pair<std::string, std::string>> out;
  for (auto a : doc.child("Data").attributes()) out.emplace_back(a.name(), a.value());
  EXPECT_TRUE(doc.child("Data").first_child().empty());
  return out;
}

class DxfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    TSubJob& sj = MngOb.CurrentSubJob;
    sj.minNEHzVdefl = 1, sj.minBoltCorr = 0.5, sj.AlwaysShowDeflection = false, sj.SymbolForPoints = 0;
    sj.DXFACIColorTPDATA = "1", sj.DXFShowCircleDesc = true, sj.DXFShowPlaneDesc = true, sj.MarkAlert = true;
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
  doc.Points = {Pkt("1", 1, 2, 3, "A"), Pkt("2", 4, 5, 6)};
  doc.Points[0].Selected = true;
  TFlange f;
  f.No = "7";
  doc.Flanges = {f};
  doc.AddLogLine("not copied");
  ASSERT_TRUE(ExportDXF.Export(doc, "/out/d.dxf", "", "/x/TempArrow.xml"));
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
  EXPECT_EQ(WaitForRun(exe), prog.path().string() + "\nDXFPar.tmp\n");

  TLstPkt pts;
  TLstFlange fl;
  TLstPlane pl;
  TLstCircle ci;
  TLstCylinder cy;
  TLstLine li;
  std::string log;
  ASSERT_TRUE(ReadPointFileMrdx((prog / "Temp.mrdx").string(), pts, fl, pl, ci, cy, li, log, false));
  EXPECT_EQ(pts.size(), 2u);
  EXPECT_EQ(fl.size(), 1u);
  EXPECT_TRUE(log.find("not copied") == std::string::npos);

  // The logo is named once its file exists.
  WriteText(prog / "CONFIGURATION" / "logo.bmp", "x");
  EXPECT_EQ(ExportDXF.Parameters("", "", "").back().second, (prog / "CONFIGURATION" / "logo.bmp").string());
}

TEST_F(DxfTest, MissingConverterIsReportedAndFilesStay) {
  TPlikPTS doc;
  EXPECT_TRUE(ExportDXF.Export(doc, "d.dxf", "", ""));
  EXPECT_TRUE(msgs.ui.Saw("There is no converter installed."));
  EXPECT_TRUE(std::filesystem::exists(prog / "DXFPar.tmp"));
  EXPECT_TRUE(std::filesystem::exists(prog / "Temp.mrdx"));
}

TEST_F(DxfTest, ImportParametersAreTrimmedAndLayerUpperCase) {
  const auto exe = prog / "DXF_MRDX.exe";
  InstallStandIn(exe);
  ASSERT_TRUE(StartDxfImport("  /s/new.MRDX ", " /s/d.dxf", "  points a "));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"PathMRDX", "/s/new.MRDX"}, {"PathDXF", "/s/d.dxf"}, {"LayerPoints", "POINTS A"}};
  EXPECT_EQ(Attributes(prog / "MRDXPar.tmp"), expected);
  EXPECT_EQ(WaitForRun(exe), prog.path().string() + "\nMRDXPar.tmp\n");
  ASSERT_TRUE(StartDxfImport("a", "b", "   "));
  EXPECT_EQ(Attributes(prog / "MRDXPar.tmp")[2].second, "SURVEY");
}
