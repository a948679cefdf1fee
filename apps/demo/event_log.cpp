/*
 * A read-only log that folds repeats: Add() either rewrites the last line with a count or appends
 * a new one, and Clear() resets both text and repeat state.
 */
#include "event_log.h"

#include <QTextBlock>
#include <QTextCursor>

namespace demo {

EventLog::EventLog(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setMaximumBlockCount(2000);
  setPlaceholderText(tr("Events appear here"));
}

void EventLog::Add(const QString& line) {
  if (line == last_ && repeats_ > 0 && !document()->isEmpty()) {
    ++repeats_;
    QTextCursor cursor(document()->lastBlock());
    // The selected last line is replaced, so a third repeat shows ×3.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line + QStringLiteral(" \u00D7") + QString::number(repeats_));
    return;
  }
  last_ = line;
  repeats_ = 1;
  appendPlainText(line);
}

void EventLog::Clear() {
  clear();
  last_.clear();
  repeats_ = 0;
}

}  // namespace demo
