/*
 * A gtest fixture over ShellTest: SetUp registers the transform module before the shell's own
 * setup runs, then sets 3 coordinate and 3 deflection decimals. WindowOf opens and activates a
 * points window holding the given points. WriteMrdx writes a point file into the program folder
 * and returns its path, and LogHas looks for an exact line in a window's log.
 */
#pragma once
// A main window with the transformation module, over a temporary program
// folder, with scripted messages and file dialogs.
#include "MrdxFile.h"
#include "ShellFixture.h"
#include "TransformModule.h"
#include "TransformTestSupport.h"
#include "UObiekty.h"

class TransformDialogTest : public ShellTest {
 protected:
  void SetUp() override {
    AddModule(RegisterTransformModule);
    ShellTest::SetUp();
    SetPrecisions(3, 3);
  }
  TPointsF* WindowOf(const TLstPkt& points, const std::string& fileName = "") {
    TPointsF* w = main->OpenChildWindow();
    for (const auto& p : points) w->PlikPTS().AddPoint(p);
    w->PlikPTS().FileName = fileName;
    w->RefreshGrid();
    main->ActivateChildWindow(w);
    return w;
  }
  std::string WriteMrdx(const std::string& name, const TLstPkt& points, const TLstFlange& flanges = {}) {
    const std::string path = (prog / name).string();
    EXPECT_TRUE(WritePointFileMrdx(path, points, flanges, {}, {}, {}, {}, "", false, true));
    return path;
  }
  bool LogHas(TPointsF* w, const std::string& line) const {
    for (const auto& l : w->PlikPTS().Log)
      if (l == line) return true;
    return false;
  }
};
