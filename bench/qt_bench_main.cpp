// The main of the Qt benchmark programs: painting needs a QApplication, and
// offscreen unless a platform is asked for.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/values/locale.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  propsheet::Locale::SetCurrent(propsheet::Locale::FromName("en-US"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
