/*
 * Prepares the process for running Qt without a desktop session: it points XDG_RUNTIME_DIR at a
 * per-user folder when the variable is empty, then puts a message handler in front of the current
 * one that drops one kind of warning.
 */
#include "qt/quiet_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace propsheet {

namespace {

QtMessageHandler previousHandler = nullptr;

void FilterNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && QGuiApplication::platformName() == QLatin1String("offscreen") &&
      message.startsWith(QLatin1String("This plugin does not support"))) {
    return;
  }
  if (previousHandler) previousHandler(type, context, message);
  else qt_message_output(type, context, message);
}

void EnsureRuntimeDirectory() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const QByteArray path = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
  // Qt accepts the folder only when it is ours alone (mode 0700).
  if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return;
  struct stat info {};
  // The folder may have existed already, so its owner and mode are checked too; if a check or the
  // chmod fails, the variable is left as it was.
  if (stat(path.constData(), &info) != 0 || info.st_uid != getuid()) return;
  if ((info.st_mode & 0777) != 0700 && chmod(path.constData(), 0700) != 0) return;
  qputenv("XDG_RUNTIME_DIR", path);
}

}  // namespace

void PrepareQuietStart() {
  EnsureRuntimeDirectory();
  static bool installed = false;
  // Installing twice would make FilterNotices its own previous handler, and a message passed on
  // would recurse without end.
  if (!installed) {
    installed = true;
    previousHandler = qInstallMessageHandler(FilterNotices);
  }
}

}  // namespace propsheet
