// propsheet-demo: a sheet holding one property of every kind, beside a log of
// its events. --screenshot FILE renders the window to a PNG and exits;
// --designer shows the control as a form designer would; --rows N adds N
// numbered properties.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "demo_window.h"
#include "platform/values/locale.h"
#include "qt/quiet_start.h"

int main(int argc, char** argv) {
  propsheet::PrepareQuietStart();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("propsheet-demo"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The property sheet with a sample of every value type."));
  parser.addHelpOption();
  QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Render the window to FILE and exit."),
                                QStringLiteral("FILE"));
  QCommandLineOption designer(QStringLiteral("designer"), QStringLiteral("Show the design-time sample."));
  QCommandLineOption rows(QStringLiteral("rows"), QStringLiteral("Add N numbered properties to the sample."),
                          QStringLiteral("N"), QStringLiteral("0"));
  parser.addOption(screenshot);
  parser.addOption(designer);
  parser.addOption(rows);
  parser.process(app);
  bool rowsValid = false;
  const int rowCount = parser.value(rows).toInt(&rowsValid);
  if (!rowsValid || rowCount < 0) {
    std::fprintf(stderr, "propsheet-demo: --rows takes a number of 0 or more\n");
    return 2;
  }

  propsheet::Locale::SetCurrent(propsheet::Locale::FromEnvironment());
  demo::DemoWindow window(parser.isSet(designer), rowCount);
  window.show();
  if (!parser.isSet(screenshot)) return QApplication::exec();

  // The window's first turn of the loop paints the sheet and selects a property.
  QApplication::processEvents();
  QApplication::processEvents();
  const QString file = parser.value(screenshot);
  if (!window.grab().save(file, "PNG")) {
    std::fprintf(stderr, "propsheet-demo: cannot write %s\n", qPrintable(file));
    return 1;
  }
  return 0;
}
