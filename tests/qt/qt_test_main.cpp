// Test runner for the Qt front end: one QApplication for all tests, offscreen
// unless the environment chose a platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/values/locale.h"
#include "qt/quiet_start.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  propsheet::PrepareQuietStart();
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  propsheet::Locale::SetCurrent(propsheet::Locale::FromName("en-US"));
  return RUN_ALL_TESTS();
}
