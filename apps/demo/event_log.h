#pragma once
// The demo's log: one line per event, a line that repeats the one before it
// folded into it with a count ("HideControls() on Width ×6").
#include <QPlainTextEdit>

namespace demo {

class EventLog : public QPlainTextEdit {
 public:
  explicit EventLog(QWidget* parent = nullptr);
  void Add(const QString& line);
  void Clear();

 private:
  QString last_;
  int repeats_ = 0;
};

}  // namespace demo
