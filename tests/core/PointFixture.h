#pragma once
#include <gtest/gtest.h>

#include <string>

#include "CoreInit.h"
#include "PointMaker.h"
#include "TestSupport.h"
#include "UObiekty.h"
#include "UPunkty.h"

// Fresh globals and a sub-job precision of three decimals.
class PointFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    MngOb.CurrentSubJob.Precision = 3;
  }
  TempProgramFolder prog;
};
