#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "MeridexApplication.h"
#include "Startup.h"

int main(int argc, char** argv) {
  // Never a display, not even while tests are listed.
#ifndef TEST_PLATFORM
#define TEST_PLATFORM "offscreen"
#endif
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", TEST_PLATFORM, 1);
  ProvideRuntimeFolder();  // as the program does: no warning about a missing runtime folder
  TMeridexApplication app(argc, argv);  // the program's own, as the dialogs meet it
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
