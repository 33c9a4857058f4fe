#pragma once
// A document with a clean set of globals and scripted messages, and point
// makers for the fit tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CoreInit.h"
#include "Dialogs.h"
#include "TestSupport.h"
#include "PointMaker.h"
#include "UObiekty.h"
#include "UFitList.h"
#include "UPlikPTS.h"

class FitDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    MngOb.CurrentSubJob.Precision = 3;
    MngOb.CurrentSubJob.PrecisionDefl = 3;
    doc = std::make_unique<TPlikPTS>();
  }
  // The points join the document selected and go into the list from there.
  void Fill(TFitList& list, const TLstPkt& pts) {
    for (const TPktXYZ& p : pts) doc->AddPoint(p);
    ASSERT_TRUE(AddSelectedPoints(list, doc->Points, 0));
  }
  bool LogHas(const std::string& line) const {
    for (const std::string& l : doc->Log)
      if (l == line) return true;
    return false;
  }
  TempProgramFolder prog;
  ScopedMessageUI msgs;
  std::unique_ptr<TPlikPTS> doc;
};
