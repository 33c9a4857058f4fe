#pragma once
#include <gtest/gtest.h>

#include <string>

#include "CoreInit.h"
#include "TestSupport.h"
#include "UObiekty.h"
#include "UPunkty.h"

inline TPktXYZ Pt(const std::string& no, double x = 0, double y = 0, double z = 0, const std::string& code = "",
                  bool sel = false) {
  TPktXYZ p;
  p.No = no, p.X = x, p.Y = y, p.Z = z, p.Code = code, p.Selected = sel;
  return p;
}

// Fresh globals and a sub-job precision of three decimals.
class PointFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    MngOb.CurrentSubJob.Precision = 3;
  }
  TempProgramFolder prog;
};
