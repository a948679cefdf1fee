/*
 * Assembles the demo window and turns the signals of its sheets into lines of the log. The
 * constructor makes the sheet, connects the log, fills in the sample and then builds the panes: a
 * DesignerPanel beside the sheet in designer mode, otherwise a second tab with a sheet bound to
 * two Labels. ConnectEventLog formats each signal's arguments and hands the line to Log, while
 * signals that carry no property go by the sheet's current selection. Saving and loading meet in
 * the one settings file that DemoSettings opens.
 */
#include "demo_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/categories.h"
#include "model/category.h"
#include "model/property.h"
#include "platform/grid/grid.h"
#include "qt/object_binding.h"
#include "designer_view.h"
#include "sample_sheet.h"

namespace demo {

using namespace propsheet;

namespace {

// A null reference gives "-", so the handlers can pass on whatever property they receive without
// testing it.
QString Caption(const PropertyRef& prop) { return prop ? QString::fromStdString(prop->Caption()) : QStringLiteral("-"); }
QString Text(const Variant& value) {
  // Everything is caught because the callers are slots, and Qt does not support an exception that
  // leaves a slot.
  try {
    return QString::fromStdString(value.ToString());
  } catch (...) {
    return QStringLiteral("(no text)");
  }
}
// Events hand over their flags by address, so this shows the value at the moment of logging. The
// pointer must not be null.
QString Flag(const bool* value) { return *value ? QStringLiteral("True") : QStringLiteral("False"); }

// QSettings can be neither copied nor moved. Returning the temporary directly works because it is
// built in the caller's variable; a named local returned from here would not compile. The explicit
// INI format gives a settings file on every platform.
QSettings DemoSettings() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "propsheet", "demo"); }

}  // namespace

DemoWindow::DemoWindow(bool designer, int rows, QWidget* parent) : QWidget(parent), log_(new EventLog) {
  setWindowTitle(designer ? tr("propsheet demo (designer)") : tr("propsheet demo"));
  PropertySheetWidget::Options options;
  options.designer = designer;
  sheet_ = new PropertySheetWidget(options);
  // Connected before the sample is filled in, so events raised by the filling reach the log too.
  // The handlers need log_, which the initialiser list has already made.
  ConnectEventLog();
  if (!designer) {
    images_ = FillSample(sheet_->Sheet());
    if (rows > 0) FillRows(sheet_->Sheet(), rows);
    // The window opens with a property selected, its description shown.
    QMetaObject::invokeMethod(
        this,
        [this] {
          // The call is queued, so this runs from the event loop after the constructor has
          // returned, and is dropped if the window is gone by then. The paint comes before
          // SelectProperty, which asks the property for its row.
          sheet_->PaintNow();
          SelectProperty("BackColor");
        },
        Qt::QueuedConnection);
  }

  auto* save = new QPushButton(tr("Save settings"));
  auto* load = new QPushButton(tr("Load settings"));
  auto* clear = new QPushButton(tr("Clear log"));
  connect(save, &QPushButton::clicked, this, &DemoWindow::SaveSettings);
  connect(load, &QPushButton::clicked, this, &DemoWindow::LoadSettings);
  connect(clear, &QPushButton::clicked, log_, [this] { log_->Clear(); });

  // The panes are made without a parent; the layouts and the splitter adopt them, so they are
  // destroyed with the window.
  auto* right = new QWidget;
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(log_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  buttons->addWidget(load);
  buttons->addStretch();
  buttons->addWidget(clear);
  rightLayout->addLayout(buttons);

  auto* splitter = new QSplitter;
  if (designer) {
    splitter->addWidget(sheet_);
    // The designer's properties window for the sheet, with its property page.
    auto* panel = new DesignerPanel(*sheet_);
    connect(panel, &DesignerPanel::note, this, &DemoWindow::Log);
    splitter->addWidget(panel);
  } else {
    auto* tabs = new QTabWidget;
    tabs->addTab(sheet_, tr("Sample"));
    tabs->addTab(MakeBoundTab(), tr("Bound object"));
    splitter->addWidget(tabs);
  }
  splitter->addWidget(right);
  splitter->setStretchFactor(0, 3);
  // The log is the last pane in both modes: index 2 beside the designer's panel, index 1 beside
  // the tabs.
  splitter->setStretchFactor(splitter->count() - 1, 2);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(splitter);
  resize(designer ? 1180 : 820, 560);
  // The list needs one number for each pane. In designer mode 440 + 380 + 360 = 1180, the window's
  // width; the splitter then adapts the numbers to the room it really has.
  splitter->setSizes(designer ? QList<int>{440, 380, 360} : QList<int>{440, 360});
}

QWidget* DemoWindow::MakeBoundTab() {
  // Both labels have the same text but differ in serial, object name, width (120 and 80) and
  // colour, so binding both brings together equal and unequal values. The window is their parent
  // and destroys them.
  firstLabel_ = new Label(QStringLiteral("L-1001"), tr("Hello"), this);
  firstLabel_->setObjectName(QStringLiteral("greeting"));
  secondLabel_ = new Label(QStringLiteral("L-1002"), tr("Hello"), this);
  secondLabel_->setObjectName(QStringLiteral("farewell"));
  secondLabel_->setProperty("width", 80);
  secondLabel_->setProperty("colour", QColor(0xe8, 0xa3, 0x3d));
  boundSheet_ = new PropertySheetWidget;

  auto* which = new QComboBox;
  which->addItems({tr("First label"), tr("Second label"), tr("Both labels")});
  // The items were added before this connection, so the combo box's first move to index 0 binds
  // nothing; the explicit bindObject call further down does that. The indexes follow the order of
  // the items, and whatever is neither 0 nor 1 binds both labels.
  connect(which, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index == 0) bindObject(*boundSheet_, firstLabel_);
    else if (index == 1) bindObject(*boundSheet_, secondLabel_);
    else bindObjects(*boundSheet_, {firstLabel_, secondLabel_});
  });
  // A change the program makes reaches the sheet through the notify signal.
  auto* widen = new QPushButton(tr("Widen from code"));
  connect(widen, &QPushButton::clicked, this, [this] {
    // The objects are asked for at each click, so the button follows the choice in the combo box.
    // With both labels bound, widths of 120 and 80 become 130 and 90: each object grows from its
    // own value.
    for (QObject* object : ObjectBinding::Of(*boundSheet_).objects()) {
      object->setProperty("width", object->property("width").toInt() + 10);
    }
  });
  connect(boundSheet_, &PropertySheetWidget::propertyChanged, this, [this](const QString& name, const QVariant& value) {
    Log("(bound object: " + name + " is now " + value.toString() + ")");
  });
  connect(boundSheet_, &PropertySheetWidget::controlError, this, [this](int number, const QString& text, const QString&) {
    Log(QStringLiteral("(bound object: error %1: %2)").arg(number).arg(text));
  });
  // Bound only now that the handlers above are connected, so an error signalled while binding is
  // logged as well.
  bindObject(*boundSheet_, firstLabel_);

  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* controls = new QHBoxLayout;
  controls->addWidget(which);
  controls->addStretch();
  controls->addWidget(widen);
  layout->addLayout(controls);
  layout->addWidget(boundSheet_);
  return tab;
}

void DemoWindow::Log(const QString& line) { log_->Add(line); }

QString DemoWindow::Selected() const {
  // With nothing selected the reference is null, both casts give null and the result is "-".
  const ObjectRef item = sheet_->Sheet().SelectedItem();
  if (auto category = std::dynamic_pointer_cast<TCategory>(item)) return QString::fromStdString(category->Caption());
  if (auto prop = std::dynamic_pointer_cast<TProperty>(item)) return QString::fromStdString(prop->Caption());
  return QStringLiteral("-");
}

void DemoWindow::LogOnSelected(const QString& event) {
  // The suffix is left off when nothing is selected; otherwise a line reads like "Click() on
  // BackColor".
  const QString selected = Selected();
  Log(selected == QLatin1String("-") ? event : event + " on " + selected);
}

// Many of these signals pass pointers so that a handler can change the value for the sheet. The
// handlers read them during the call and keep none; a queued connection would read them after the
// sender had moved on.
void DemoWindow::ConnectEventLog() {
  SheetSignals* s = sheet_->Signals();
  connect(s, &SheetSignals::browse, this, [this](const Variant& l, const Variant& t, const Variant& w, const PropertyRef& p) {
    Log(QStringLiteral("Browse(Left=%1, Top=%2, Width=%3, Prop=%4)").arg(Text(l), Text(t), Text(w), Caption(p)));
  });
  // The category that opens or closes is the selected one.
  connect(s, &SheetSignals::categoryCollapsed, this, [this](bool* c) {
    Log("CategoryCollapsed(Category=" + Selected() + ", Cancel=" + Flag(c) + ")");
  });
  connect(s, &SheetSignals::categoryExpanded, this, [this](bool* c) {
    Log("CategoryExpanded(Category=" + Selected() + ", Cancel=" + Flag(c) + ")");
  });
  connect(s, &SheetSignals::enterEditMode, this, [this](const PropertyRef& p, bool* c) {
    Log("EnterEditMode(Prop=" + Caption(p) + ", Cancel=" + Flag(c) + ")");
  });
  connect(s, &SheetSignals::getDisplayString, this, [this](const PropertyRef& p, std::string* text, bool* useDefault) {
    // The text is replaced before the line is logged, so the log shows the new one. This is the
    // one handler here that changes an argument; useDefault is logged as it came.
    if (p && p->Caption() == "Status") *text = "Status code " + p->Value().ToString();
    Log("GetDisplayString(Prop=" + Caption(p) + ", DisplayString=\"" + QString::fromStdString(*text) +
        "\", UseDefault=" + Flag(useDefault) + ")");
  });
  connect(s, &SheetSignals::propertyChanged, this, [this](const PropertyRef& p, Variant* value, bool* c) {
    Log("PropertyChanged(Prop=" + Caption(p) + ", NewValue=" + Text(*value) + ", Cancel=" + Flag(c) + ")");
  });
  connect(s, &SheetSignals::selectionChanged, this, [this](const PropertyRef& p) { Log("SelectionChanged(Prop=" + Caption(p) + ")"); });
  connect(s, &SheetSignals::parseString, this, [this](const PropertyRef& p, std::string* text, bool* c) {
    Log("ParseString(Prop=" + Caption(p) + ", Text=\"" + QString::fromStdString(*text) + "\", Cancel=" + Flag(c) + ")");
  });
  // Events without an object of their own concern the selected category or property.
  connect(s, &SheetSignals::clicked, this, [this] { LogOnSelected(QStringLiteral("Click()")); });
  connect(s, &SheetSignals::doubleClicked, this, [this] { LogOnSelected(QStringLiteral("DblClick()")); });
  connect(s, &SheetSignals::keyDown, this, [this](int16_t* key, int16_t shift) {
    LogOnSelected(QStringLiteral("KeyDown(KeyCode=%1, Shift=%2)").arg(*key).arg(shift));
  });
  connect(s, &SheetSignals::keyPress, this,
          [this](int16_t* key) { LogOnSelected(QStringLiteral("KeyPress(KeyAscii=%1)").arg(*key)); });
  connect(s, &SheetSignals::keyUp, this, [this](int16_t* key, int16_t shift) {
    LogOnSelected(QStringLiteral("KeyUp(KeyCode=%1, Shift=%2)").arg(*key).arg(shift));
  });
  // Makes one handler for each mouse signal, as the three have the same arguments. The handler
  // keeps only the pointer to the name and outlives this method, so the name must be a string
  // literal.
  auto mouse = [this](const char* name) {
    return [this, name](int16_t button, int16_t shift, float x, float y) {
      LogOnSelected(QStringLiteral("%1(Button=%2, Shift=%3, X=%4, Y=%5)")
                        .arg(QLatin1String(name)).arg(button).arg(shift).arg(x).arg(y));
    };
  };
  connect(s, &SheetSignals::mouseDown, this, mouse("MouseDown"));
  connect(s, &SheetSignals::mouseMove, this, mouse("MouseMove"));
  connect(s, &SheetSignals::mouseUp, this, mouse("MouseUp"));
  connect(s, &SheetSignals::editError, this, [this](std::string* m) { Log("EditError(ErrMessage=\"" + QString::fromStdString(*m) + "\")"); });
  connect(s, &SheetSignals::hideControls, this, [this] { LogOnSelected(QStringLiteral("HideControls()")); });
  connect(s, &SheetSignals::browseForFile, this, [this](const PropertyRef& p, std::string* title, std::string* dir,
                                                        std::string* filter, int16_t* index, int32_t* flags) {
    // The four strings fill %1 to %4 in one call; each later call fills the lowest marker left, so
    // the index goes to %5 and the flags to %6.
    Log(QStringLiteral("BrowseForFile(Prop=%1, Title=\"%2\", InitDir=\"%3\", Filter=\"%4\", FilterIndex=%5, Flags=%6)")
            .arg(Caption(p), QString::fromStdString(*title), QString::fromStdString(*dir),
                 QString::fromStdString(*filter))
            .arg(*index)
            .arg(*flags));
  });
  connect(s, &SheetSignals::browseForFolder, this, [this](const PropertyRef& p, std::string* title, std::string* path,
                                                          std::string* prompt) {
    // One call replaces all four markers in a single pass, so a "%1" inside a title or path stays
    // as it is.
    Log(QStringLiteral("BrowseForFolder(Prop=%1, Title=\"%2\", Path=\"%3\", Prompt=\"%4\")")
            .arg(Caption(p), QString::fromStdString(*title), QString::fromStdString(*path),
                 QString::fromStdString(*prompt)));
  });
  connect(s, &SheetSignals::cleared, this, [this] { Log(QStringLiteral("OnClear()")); });
  connect(sheet_, &PropertySheetWidget::controlError, this, [this](int number, const QString& text, const QString& source) {
    // The signal gives the text before the source, but the line names the source first, hence the
    // swapped arguments.
    Log(QStringLiteral("(error %1 in %2: %3)").arg(number).arg(source, text));
  });
  connect(sheet_, &PropertySheetWidget::settingChanged, this, [this](const QString& name) {
    Log("(setting changed: " + name + ")");
  });
}

void DemoWindow::SelectProperty(const std::string& caption) {
  TPropertySheet& sheet = sheet_->Sheet();
  // The selection goes through the grid's click handling on the name column instead of being set
  // directly. If the lookup yields no property, nothing is clicked.
  if (auto prop = sheet.Properties(Variant(caption))) sheet.fGrid()->UserClick(prop->Row(), NameColumn);
}

void DemoWindow::SaveSettings() {
  QSettings settings = DemoSettings();
  // Pending changes are written to the file at the latest when the local settings object is
  // destroyed at the end of this method.
  sheet_->WriteProperties(settings);
  Log("(settings saved to " + settings.fileName() + ")");
}

void DemoWindow::LoadSettings() {
  QSettings settings = DemoSettings();
  sheet_->ReadProperties(settings);
  // Refreshed after the read, so that the sheet is brought up to date with the loaded settings.
  sheet_->Sheet().Refresh();
  Log("(settings loaded from " + settings.fileName() + ")");
}

}  // namespace demo
