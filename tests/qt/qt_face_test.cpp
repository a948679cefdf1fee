// The widget in Qt types: values to and from QVariant, the facade that adds
// and reads properties by caption, and the Qt-typed signals.
#include <QDateTime>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>

#include "platform/system/picture.h"
#include "qt/qt_values.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Each row of the table goes through FromQVariant and back through ToQVariant. The test checks the
// core kind in the middle, then the type and value that return, so a conversion that loses its Qt
// type fails even when the number is right.
TEST(QtValues, QtValuesBecomeTheCoresKindsAndComeBack) {
  struct Case {
    QVariant qt;
    VarType kind;
    QVariant back;  // invalid: the same as `qt`
  };
  const QDateTime moment(QDate(2024, 2, 29), QTime(18, 30, 15));
  // The rows with a third value come back changed. 5'000'000'000 does not fit a 32-bit Long and
  // returns as the double 5e9, while -7 fits and returns as a plain int. A QDate gains midnight
  // and returns as a QDateTime. QColor(255, 128, 0) becomes 0x000080FF, with red in the lowest
  // byte, green in the next and blue above.
  const Case cases[] = {
      {QVariant(), VarType::Empty, {}},
      {QVariant::fromValue(nullptr), VarType::Null, {}},
      {QVariant(42), VarType::Long, {}},
      {QVariant(qlonglong{5'000'000'000}), VarType::Double, QVariant(5e9)},
      {QVariant(qlonglong{-7}), VarType::Long, QVariant(-7)},
      {QVariant(2.5), VarType::Double, {}},
      {QVariant(1.5f), VarType::Single, {}},
      {QVariant(true), VarType::Boolean, {}},
      {QVariant(QStringLiteral("Grüße")), VarType::String, {}},
      {QVariant(QByteArray("utf-8 ü")), VarType::String, QVariant(QStringLiteral("utf-8 ü"))},
      {QVariant(moment), VarType::Date, {}},
      {QVariant(QDate(1899, 12, 29)), VarType::Date, QVariant(QDateTime(QDate(1899, 12, 29), QTime(0, 0)))},
      {QVariant(QColor(255, 128, 0)), VarType::Long, QVariant(0x000080FF)},
      {QVariant(QVariantList{1, QStringLiteral("two")}), VarType::Array, {}},
  };
  for (const Case& c : cases) {
    const Variant core = FromQVariant(c.qt);
    EXPECT_EQ(core.Type(), c.kind) << c.qt.typeName();
    const QVariant expected = c.back.isValid() ? c.back : c.qt;
    const QVariant back = ToQVariant(core);
    EXPECT_EQ(back.typeId(), expected.typeId()) << c.qt.typeName();
    // For an invalid QVariant and a null pointer the type comparison above is the whole check,
    // since they hold no value to compare.
    if (expected.isValid() && expected.typeId() != QMetaType::Nullptr) {
      EXPECT_EQ(back, expected) << c.qt.typeName();
    }
  }
  // Currency counts ten-thousandths, so 123456 reads as 12.3456.
  EXPECT_EQ(ToQVariant(Variant(Currency{123456})), QVariant(12.3456));
  EXPECT_EQ(ToQVariant(Variant(int16_t{-3})), QVariant(-3));
  EXPECT_EQ(ToQVariant(Variant(ObjectRef(std::make_shared<Picture>(2, 2)))).typeId(), QMetaType::QImage);
  // A QPoint has no matching core kind, and the conversion throws instead of returning an empty
  // Variant.
  EXPECT_THROW(FromQVariant(QVariant::fromValue(QPoint(1, 2))), Error);
}

TEST(QtValues, FontsAndPicturesKeepTheirAttributes) {
  QFont font(QStringLiteral("DejaVu Sans"), 11);
  font.setBold(true);
  font.setItalic(true);
  const std::shared_ptr<Font> core = ToFont(font);
  EXPECT_EQ(core->Name(), "DejaVu Sans");
  EXPECT_DOUBLE_EQ(core->Size(), 11);
  EXPECT_TRUE(core->Bold());
  EXPECT_TRUE(core->Italic());
  // The way back goes through an ObjectRef inside a Variant, the form in which a property holds a
  // font.
  const QFont back = ToQVariant(Variant(ObjectRef(core))).value<QFont>();
  EXPECT_EQ(back.family(), QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(back.bold());

  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(QColor(10, 20, 30));
  // One differing pixel in the last column and row of a 3 by 2 image exposes flipped rows, swapped
  // axes or exchanged colour channels, which a uniform fill would hide.
  image.setPixelColor(2, 1, QColor(200, 100, 50));
  const QImage round = ToQVariant(FromQVariant(image)).value<QImage>();
  EXPECT_EQ(round.size(), image.size());
  EXPECT_EQ(round.pixelColor(2, 1), QColor(200, 100, 50));
  EXPECT_EQ(round.pixelColor(0, 0), QColor(10, 20, 30));
}

TEST(QtValues, TextThatIsNoNumberOrDateIsRefusedForThoseTypes) {
  EXPECT_EQ(ToPropertyValue(QStringLiteral("12"), psLong).AsLong(), 12);
  // A fraction is rounded to the nearest integer, so 12.6 gives 13 where truncation would give 12.
  EXPECT_EQ(ToPropertyValue(12.6, psInteger).AsInteger(), 13);
  for (psPropertyType type : {psLong, psDouble, psColor, psCurrency}) {
    try {
      ToPropertyValue(QStringLiteral("wide"), type);
      // Reached only when the conversion above did not throw; the message then tells which type
      // accepted the text.
      ADD_FAILURE() << type;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), kErrTypeMismatch);
      EXPECT_NE(e.Description().find("\"wide\" is no number"), std::string::npos);
    }
  }
  EXPECT_THROW(ToPropertyValue(QStringLiteral("someday"), psDate), Error);
  EXPECT_THROW(ToPropertyValue(100000, psInteger), Error);  // overflow
  // The text refused in the loop is valid here: the refusal depends on the requested type, not on
  // the text.
  EXPECT_EQ(ToPropertyValue(QStringLiteral("wide"), psString).AsString(), "wide");
}

class QtFaceTest : public QtSheetTest {
 protected:
  // What the commit path does with a user's edit: the veto event, then the store.
  void Commit(const std::shared_ptr<TProperty>& prop, Variant value) {
    // Stays false unless a handler sets it, so an edit nobody objects to is stored.
    bool cancel = false;
    widget->Signals()->PropertyChanged(prop, value, cancel);
    if (!cancel) prop->SetValue(value);
  }
};

TEST_F(QtFaceTest, PropertiesAddedInQtTypesReadBackInThem) {
  // psNone leaves the type to be worked out from the Qt value: the int 120 yields psLong, as
  // checked below, and the QColor, QFont, QDate and QTime yield their own types.
  auto width = widget->addProperty("Layout", "Width", 120, psNone, "How wide");
  auto colour = widget->addProperty("Layout", "Colour", QColor(Qt::red));
  auto font = widget->addProperty("Text", "Font", QFont(QStringLiteral("DejaVu Sans"), 9));
  auto due = widget->addProperty("Text", "Due", QDate(2025, 1, 31));
  auto alarm = widget->addProperty("Text", "Alarm", QTime(7, 45));
  // Stops the test here if an add was refused, because the lines below dereference all five
  // pointers.
  ASSERT_TRUE(width && colour && font && due && alarm) << widget->errorString().toStdString();
  EXPECT_EQ(sheet().Categories()->Count(), 2);  // a named category is made once, then found
  EXPECT_EQ(width->ValueType(), psLong);
  EXPECT_EQ(width->Description(), "How wide");
  EXPECT_EQ(colour->ValueType(), psColor);
  EXPECT_EQ(colour->Value().AsLong(), 0x0000FF);
  EXPECT_EQ(font->ValueType(), psFont);
  EXPECT_EQ(due->ValueType(), psDate);
  EXPECT_EQ(alarm->ValueType(), psTime);

  // Captions are matched without regard to case: "width" finds "Width".
  EXPECT_EQ(widget->property("width"), QVariant(120));
  EXPECT_EQ(widget->property("Colour"), QVariant(QColor(Qt::red)));
  EXPECT_EQ(widget->property("Font").value<QFont>().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(widget->property("Due"), QVariant(QDate(2025, 1, 31)));
  EXPECT_EQ(widget->property("Alarm"), QVariant(QTime(7, 45)));
  EXPECT_FALSE(widget->property("Nothing").isValid());
  // The widget's property() looks up captions and hides the one inherited from QObject, so the
  // base version needs the qualified call.
  EXPECT_EQ(widget->QObject::property("objectName"), QVariant(QString()));  // the QObject's own stays reachable
}

TEST_F(QtFaceTest, RefusedCallsChangeNothingAndSayWhy) {
  auto width = widget->addProperty("Layout", "Width", 120);
  // "WIDTH" collides with "Width" because captions ignore case; a refused add returns null and
  // leaves the reason in errorString().
  EXPECT_EQ(widget->addProperty("Layout", "WIDTH", 5), nullptr);
  EXPECT_FALSE(widget->errorString().isEmpty());
  EXPECT_EQ(widget->addProperty("Other", "Height", QStringLiteral("tall"), psLong), nullptr);
  EXPECT_TRUE(widget->errorString().contains(QStringLiteral("\"tall\" is no number")));
  EXPECT_EQ(sheet().Categories()->Count(), 1);  // no category left behind by a refused value
  EXPECT_EQ(widget->addCategory(QStringLiteral("Layout")), nullptr);

  // The text cannot become a Long, so the call returns false and the stored 120 must survive.
  EXPECT_FALSE(widget->setValue("Width", QStringLiteral("wide")));
  EXPECT_EQ(width->Value().AsLong(), 120);
  EXPECT_FALSE(widget->setValue("Breadth", 3));
  EXPECT_TRUE(widget->errorString().contains(QStringLiteral("Breadth")));
  // Text that does read as a number is converted to the property's existing type, and the success
  // clears the error left by the previous call.
  EXPECT_TRUE(widget->setValue("width", QStringLiteral("130")));
  EXPECT_TRUE(widget->errorString().isEmpty());
  ShowForm();
  EXPECT_EQ(grid().TextMatrix(width->Row(), ValueColumn), "130");
}

TEST_F(QtFaceTest, PropertyChangedFollowsAnApprovedEditWithTheStoredValue) {
  auto width = widget->addProperty("Layout", "Width", 120);
  std::vector<std::pair<QString, QVariant>> heard;
  // The handler reads the property while the signal is being delivered, which proves that the
  // value is stored before the signal goes out.
  QObject::connect(widget, &PropertySheetWidget::propertyChanged, [&](const QString& name, const QVariant& value) {
    heard.emplace_back(name, value);
    EXPECT_EQ(widget->property(name), value);  // stored already
  });
  Commit(width, Variant(int32_t{150}));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::make_pair(QStringLiteral("Width"), QVariant(150)));

  // A veto, and the host's own assignments, raise nothing.
  QObject::connect(widget->Signals(), &SheetSignals::propertyChanged,
                   [](const PropertyRef&, Variant* value, bool* cancel) { *cancel = value->ToLong() > 500; });
  // 900 exceeds the handler's limit of 500, so Commit skips SetValue and 150 stays stored.
  Commit(width, Variant(int32_t{900}));
  widget->setValue("Width", 160);
  width->SetValue(Variant(int32_t{170}));
  // Still the single entry from the first Commit: neither the vetoed edit nor the two direct
  // assignments added one.
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(QtFaceTest, AUsersSelectionAndEditArriveAsQtSignals) {
  widget->addProperty("Layout", "Width", 120);
  auto height = widget->addProperty("Layout", "Height", 80);
  ShowForm();
  // The spies are created after the form is shown, so they count only what the simulated user
  // causes.
  QSignalSpy selected(widget, &PropertySheetWidget::selectionChanged);
  QSignalSpy changed(widget, &PropertySheetWidget::propertyChanged);
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(height->Row(), NameColumn));
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected.at(0).at(0).toString(), QStringLiteral("Height"));

  auto* edit = qobject_cast<QLineEdit*>(widget->ViewOf("txtBox"));
  ASSERT_TRUE(edit && edit->isVisible());
  edit->setFocus();
  // Selecting the old text makes the typed "95" replace the 80 instead of being inserted beside
  // it.
  edit->selectAll();
  QTest::keyClicks(edit, "95");
  // Return commits the edit; the signal then carries the integer 95, not the typed text.
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Height"));
  EXPECT_EQ(changed.at(0).at(1), QVariant(95));
}

}  // namespace
}  // namespace propsheet::testing
