/*
 * Gives two QObject classes whose values are read and written by name through Qt's property
 * system. A Label's property list begins with QObject's own, goes on with Shape's and ends with
 * its own. For a MEMBER property moc generates the write, which stores the value and emits the
 * NOTIFY signal only if it differs; style does the same in written code. The Q_CLASSINFO texts are
 * keyed by property name and are plain hints for a reader of the meta-object: Qt itself enforces
 * no limit named there.
 */
#pragma once
// The objects of the demo's "Bound object" tab: a label on a shape, with a
// property of every kind the object binding shows, over three class levels
// (Label, Shape, QObject).
#include <QColor>
#include <QDate>
#include <QFont>
#include <QObject>
#include <QString>
#include <QTime>

namespace demo {

class Shape : public QObject {
  Q_OBJECT
  Q_CLASSINFO("width", "min=0;max=1000;step=10;description=The width in pixels, from 0 to 1000.")
  Q_CLASSINFO("colour", "description=The fill colour.")
  Q_PROPERTY(int width MEMBER width_ NOTIFY widthChanged)
  Q_PROPERTY(QColor colour MEMBER colour_ NOTIFY colourChanged)
  Q_PROPERTY(bool visible MEMBER visible_ NOTIFY visibleChanged)
  Q_PROPERTY(QString serial READ serial CONSTANT)

 public:
  // The serial is fixed from here on: its property has neither WRITE nor MEMBER, so setProperty
  // cannot change it, and CONSTANT tells readers that no change signal is needed.
  explicit Shape(QString serial, QObject* parent = nullptr) : QObject(parent), serial_(std::move(serial)) {}
  QString serial() const { return serial_; }

 signals:
  void widthChanged();
  void colourChanged();
  void visibleChanged();

 private:
  int width_ = 120;
  QColor colour_{0x3a, 0x7b, 0xd5};
  bool visible_ = true;
  QString serial_;
};

class Label : public Shape {
  Q_OBJECT
  Q_CLASSINFO("opacity", "min=0;max=1;step=0.1;description=From 0 (clear) to 1 (solid).")
  Q_CLASSINFO("image", "file;description=A picture file shown beside the text.")
  Q_CLASSINFO("folder", "folder;description=Where the label is saved.")
  Q_PROPERTY(QString text MEMBER text_ NOTIFY textChanged)
  Q_PROPERTY(double opacity MEMBER opacity_ NOTIFY opacityChanged)
  Q_PROPERTY(Alignment alignment MEMBER alignment_ NOTIFY alignmentChanged)
  Q_PROPERTY(Styles style READ style WRITE setStyle NOTIFY styleChanged)
  Q_PROPERTY(QFont font MEMBER font_ NOTIFY fontChanged)
  Q_PROPERTY(QDate created MEMBER created_ NOTIFY createdChanged)
  Q_PROPERTY(QTime alarm MEMBER alarm_ NOTIFY alarmChanged)
  Q_PROPERTY(QString image MEMBER image_ NOTIFY imageChanged)
  Q_PROPERTY(QString folder MEMBER folder_ NOTIFY folderChanged)
  Q_PROPERTY(int revision MEMBER revision_ DESIGNABLE false)

 public:
  enum Alignment { Left, Centre, Right };
  Q_ENUM(Alignment)
  enum Style { Bold = 1, Italic = 2, Underline = 4 };
  // The values of Style are separate bits so that one Styles value can hold several: Bold with
  // Underline is 1 | 4 = 5.
  Q_DECLARE_FLAGS(Styles, Style)
  Q_FLAG(Styles)

  Label(QString serial, QString text, QObject* parent = nullptr)
      : Shape(std::move(serial), parent), text_(std::move(text)) {}
  // moc reads and writes flags only through functions.
  Styles style() const { return style_; }
  void setStyle(Styles style) {
    // Without this test a write of the same value would still announce a change, and a listener
    // that writes back could loop.
    if (style == style_) return;
    style_ = style;
    emit styleChanged();
  }

 signals:
  void textChanged();
  void opacityChanged();
  void alignmentChanged();
  void styleChanged();
  void fontChanged();
  void createdChanged();
  void alarmChanged();
  void imageChanged();
  void folderChanged();

 private:
  QString text_;
  double opacity_ = 1.0;
  Alignment alignment_ = Centre;
  Styles style_ = Bold;
  QFont font_{QStringLiteral("DejaVu Sans"), 10};
  QDate created_{2026, 1, 15};
  QTime alarm_{7, 30};
  QString image_;
  QString folder_{QStringLiteral("/tmp")};
  // Its property has no NOTIFY signal, so a write from code goes unannounced.
  int revision_ = 1;
};

}  // namespace demo
