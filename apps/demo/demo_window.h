#pragma once
// The demo's window: the sheet beside a log of every event it raises, with
// buttons that save its settings to and load them from a settings file, and
// a "Bound object" tab whose sheet edits the properties of QObjects.
#include <QWidget>

#include "bound_sample.h"

#include "event_log.h"
#include "platform/controls/image_list.h"
#include "qt/property_sheet_widget.h"

namespace demo {

class DemoWindow : public QWidget {
  Q_OBJECT
 public:
  // `rows` generated properties join the sample (none in a designer).
  explicit DemoWindow(bool designer, int rows = 0, QWidget* parent = nullptr);
  propsheet::PropertySheetWidget& Sheet() const { return *sheet_; }
  // Selects the property with this caption as a user's click would.
  void SelectProperty(const std::string& caption);

 private:
  void Log(const QString& line);
  // The caption of the selected category or property ("-" for none).
  QString Selected() const;
  void LogOnSelected(const QString& event);
  void ConnectEventLog();
  void SaveSettings();
  void LoadSettings();
  // The bound sheet with its choice of objects and a change made from code.
  QWidget* MakeBoundTab();

  propsheet::PropertySheetWidget* sheet_;
  propsheet::PropertySheetWidget* boundSheet_ = nullptr;
  Label* firstLabel_ = nullptr;
  Label* secondLabel_ = nullptr;
  EventLog* log_;
  propsheet::ImageListRef images_;
};

}  // namespace demo
