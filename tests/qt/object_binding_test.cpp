// QObjects bound to a shown sheet: rows from their meta-properties, edits
// written back, notify signals repainting, several objects at once, and
// objects or the widget going away while bound.
#include "qt/object_binding.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "bound_sample.h"
#include "model/list_value.h"
#include "model/list_values.h"
#include "platform/system/font.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Shares `width` with a Shape, but only to read.
class FixedShape : public QObject {
  Q_OBJECT
  Q_PROPERTY(int width READ width CONSTANT)
  Q_PROPERTY(QString colour READ colour CONSTANT)  // a Shape's colour is a QColor
 public:
  int width() const { return 40; }
  QString colour() const { return QStringLiteral("red"); }
};

// A setter that keeps its value to 100 and changes a second property.
class Square : public QObject {
  Q_OBJECT
  Q_PROPERTY(int side READ side WRITE setSide NOTIFY sideChanged)
  Q_PROPERTY(int area READ area NOTIFY areaChanged)
 public:
  int side() const { return side_; }
  int area() const { return side_ * side_; }
  // The value is capped first, then compared with the stored one, so typing 500 stores 100, and
  // typing 500 again at 100 returns early and emits nothing. Both signals come after the store, so
  // a slot that reads `side()` or `area()` already gets the new numbers, 100 and 10000.
  void setSide(int side) {
    side = std::min(side, 100);
    if (side == side_) return;
    side_ = side;
    emit sideChanged();
    emit areaChanged();
  }
 signals:
  void sideChanged();
  void areaChanged();

 private:
  int side_ = 2;
};

class ObjectBindingTest : public QtSheetTest {
 protected:
  // The form is shown before a test binds anything, so each bind here fills a sheet that is
  // already on screen.
  void SetUp() override {
    QtSheetTest::SetUp();
    ShowForm();
  }
  // Gives a null pointer for a caption the sheet doesn't have, which some tests check on purpose.
  // The helpers below dereference the result unchecked, so pass them only captions that are bound.
  std::shared_ptr<TProperty> Row(const std::string& caption) { return sheet().Properties(Variant(caption)); }
  // A value cell's text, without the room a colour swatch takes.
  std::string Shown(const std::string& caption) {
    const std::string text = grid().TextMatrix(Row(caption)->Row(), ValueColumn);
    // For an empty or all-blank cell `find_first_not_of` gives npos. Capping it at the text's size
    // makes `substr` return "" instead of throwing. With three leading blanks the position is 3
    // and the rest of the text is returned.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
  }
  // `CellPicture` takes no position and answers for the grid's current cell, so the row and column
  // are set first. They stay there afterwards: the call moves the current cell as a side effect.
  bool HasPicture(const std::string& caption) {
    grid().SetRow(Row(caption)->Row());
    grid().SetCol(ValueColumn);
    return grid().CellPicture() != nullptr;
  }
  void Select(const std::string& caption) { grid().UserClick(Row(caption)->Row(), NameColumn); }
  // The host's commit of a value for a row, as after a Browse.
  void Commit(const std::string& caption, const Variant& value) {
    // `UpdateProperty` is given a value but no property, so the row it is meant for has to be
    // selected first.
    Select(caption);
    sheet().UpdateProperty(value, true);
  }
  QLineEdit* Editor() { return qobject_cast<QLineEdit*>(widget->ViewOf("txtBox")); }
  // Unlike `Commit`, this goes through real mouse and key events: the click puts the editor on the
  // value cell, selecting all makes the keys replace the old text, and Return commits. The editor
  // is looked up again for each step.
  void TypeInto(const std::string& caption, const char* text) {
    QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(Row(caption)->Row(), ValueColumn));
    Editor()->selectAll();
    QTest::keyClicks(Editor(), text);
    QTest::keyClick(Editor(), Qt::Key_Return);
  }
  // Keeps the order in which the sheet holds its categories, so the tests compare order as well as
  // names.
  std::vector<std::string> CategoryCaptions() {
    std::vector<std::string> captions;
    for (const auto& category : *sheet().Categories()) captions.push_back(category->Caption());
    return captions;
  }

  // As a member of the derived fixture, the label is destroyed before the members of the base
  // fixture. It outlives each test body, so a test can still change it after the form has gone.
  demo::Label label{QStringLiteral("A-1"), QStringLiteral("Hello")};
};

TEST_F(ObjectBindingTest, ACategoryPerClassLevelHoldsARowOfEachKind) {
  label.setObjectName(QStringLiteral("first"));
  bindObject(*widget, &label);
  Settle();
  // The most derived class comes first and QObject last.
  EXPECT_EQ(CategoryCaptions(), (std::vector<std::string>{"demo::Label", "demo::Shape", "QObject"}));
  const struct {
    const char* caption;
    psPropertyType type;
    const char* shown;
  } rows[] = {
      {"text", psString, "Hello"},      {"width", psLong, "120"},        {"opacity", psDouble, "1"},
      {"visible", psBoolean, "True"},   {"alignment", psDropDownList, "Centre"},
      {"style", psDropDownCheckList, "(List)"},                          {"colour", psColor, "#3A7BD5"},
      {"font", psFont, "DejaVu Sans, 10pt"},  {"created", psDate, "1/15/2026"}, {"alarm", psTime, "07:30:00"},
      {"image", psFile, ""},            {"folder", psFolder, "/tmp"},    {"serial", psString, "A-1"},
      {"objectName", psString, "first"},
  };
  for (const auto& row : rows) {
    // An assertion that ends the test, because the next lines dereference the row.
    ASSERT_TRUE(Row(row.caption)) << row.caption;
    EXPECT_EQ(Row(row.caption)->ValueType(), row.type) << row.caption;
    EXPECT_EQ(Shown(row.caption), row.shown) << row.caption;
  }
  EXPECT_EQ(Row("width")->Parent()->Caption(), "demo::Shape");
  EXPECT_EQ(Row("width")->Description(), "The width in pixels, from 0 to 1000.");
  Variant minValue, maxValue;
  Row("width")->GetRange(minValue, maxValue);
  EXPECT_EQ(minValue.ToLong(), 0);
  EXPECT_EQ(maxValue.ToLong(), 1000);
  EXPECT_EQ(Row("width")->UpDownIncrement().ToLong(), 10);
}

TEST_F(ObjectBindingTest, EnumsAndFlagsListTheirKeysInDeclarationOrder) {
  bindObject(*widget, &label);
  // Pairs what the user reads with what is stored. An enum entry stores its number, so "Centre"
  // goes with "1", while a flag entry stores its key's own name.
  const auto entries = [&](const char* caption) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& entry : *Row(caption)->ListValues()) found.emplace_back(entry->Caption(), entry->Value().ToString());
    return found;
  };
  using Entries = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(entries("alignment"), (Entries{{"Left", "0"}, {"Centre", "1"}, {"Right", "2"}}));
  EXPECT_EQ(entries("style"), (Entries{{"Bold", "Bold"}, {"Italic", "Italic"}, {"Underline", "Underline"}}));
  EXPECT_EQ(Row("style")->Value().ToString(), "Bold");

  Commit("alignment", Variant(int32_t{2}));
  EXPECT_EQ(label.property("alignment").value<demo::Label::Alignment>(), demo::Label::Right);
  EXPECT_EQ(Shown("alignment"), "Right");
  // A set of flags is stored as its keys with a null character between them. Adding '\0' to a
  // std::string keeps that character; a plain literal passed as a C string would end at "Italic".
  Commit("style", Variant(std::string("Italic") + '\0' + "Underline"));
  EXPECT_EQ(label.property("style").value<demo::Label::Styles>(), demo::Label::Italic | demo::Label::Underline);

  // The other direction, from object to row. There is no `Settle` before the check, so the row's
  // value has to be current as soon as `setProperty` returns.
  label.setProperty("style", QVariant::fromValue(demo::Label::Styles(demo::Label::Bold | demo::Label::Underline)));
  EXPECT_EQ(Row("style")->Value().ToString(), std::string("Bold") + '\0' + "Underline");
}

TEST_F(ObjectBindingTest, EditsInTheSheetChangeTheObject) {
  bindObject(*widget, &label);
  Settle();
  TypeInto("width", "300");
  EXPECT_EQ(label.property("width").toInt(), 300);
  TypeInto("width", "5000");
  EXPECT_EQ(label.property("width").toInt(), 1000) << "kept in the hint's range, as the row is";
  EXPECT_EQ(Shown("width"), "1000");
  TypeInto("text", "Bye");
  EXPECT_EQ(label.property("text").toString(), QStringLiteral("Bye"));

  // The sheet's colour numbers hold red in the lowest byte, so 0x0000FF is pure red and not blue.
  Commit("colour", Variant(int32_t{0x0000FF}));
  EXPECT_EQ(label.property("colour").value<QColor>(), QColor(Qt::red));
  EXPECT_TRUE(HasPicture("colour"));
  Commit("font", Variant(std::make_shared<Font>("DejaVu Serif", 14, true)));
  EXPECT_EQ(label.property("font").value<QFont>().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_TRUE(label.property("font").value<QFont>().bold());
  // Dates given as text are read month first: "3/4/2025" is the 4th of March.
  Commit("created", Variant("3/4/2025"));
  EXPECT_EQ(label.property("created").toDate(), QDate(2025, 3, 4));
  Commit("alarm", Variant("18:05:00"));
  EXPECT_EQ(label.property("alarm").toTime(), QTime(18, 5));
  Commit("visible", Variant(false));
  EXPECT_FALSE(label.property("visible").toBool());
  Commit("opacity", Variant(0.25));
  EXPECT_DOUBLE_EQ(label.property("opacity").toDouble(), 0.25);
}

TEST_F(ObjectBindingTest, AChangeOnTheObjectRepaintsOnlyItsRow) {
  bindObject(*widget, &label);
  Settle();
  std::vector<GridUpdate> updates;
  // Connected after `Settle`, so the updates from binding and first painting are not recorded, and
  // disconnected straight after the change. The lambda refers to the local vector, so it must not
  // stay connected beyond it.
  const auto token = grid().Updated.Connect([&](const GridUpdate& change) { updates.push_back(change); });
  label.setProperty("width", 77);
  grid().Updated.Disconnect(token);
  EXPECT_EQ(Shown("width"), "77");
  // Without this, an empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(updates.empty());
  const int32_t row = Row("width")->Row();
  // `what` is a set of bits, and one update may carry several. The row range is compared only for
  // updates that touch cells.
  for (const GridUpdate& change : updates) {
    EXPECT_FALSE(change.what & GridUpdate::kRows) << "no rebuild";
    if (change.what & GridUpdate::kCells) {
      EXPECT_EQ(change.firstRow, row);
      EXPECT_EQ(change.lastRow, row);
    }
  }
  label.setObjectName(QStringLiteral("renamed"));  // a notify signal with an argument
  EXPECT_EQ(Shown("objectName"), "renamed");
}

TEST_F(ObjectBindingTest, TheRowsShowWhatTheSetterMadeOfAnEdit) {
  Square square;
  bindObject(*widget, &square);
  Settle();
  // Only `side` is typed. The area row has to follow through its own notify signal, to 3 * 3 = 9.
  TypeInto("side", "3");
  Settle();
  EXPECT_EQ(Shown("side"), "3");
  EXPECT_EQ(Shown("area"), "9");
  TypeInto("side", "500");
  Settle();
  EXPECT_EQ(square.side(), 100);
  EXPECT_EQ(Shown("side"), "100");
  // The stored value is checked as well as the painted text, since a row could show 100 and still
  // hold the typed 500.
  EXPECT_EQ(Row("side")->Value().ToLong(), 100);
  EXPECT_EQ(Shown("area"), "10000");
}

TEST_F(ObjectBindingTest, SeveralObjectsShowWhatTheyShareAndTakeOneEdit) {
  // Has the same text as the fixture's label but another serial. The calls below make the other
  // listed properties differ too, for example width 80 against 120.
  demo::Label second(QStringLiteral("B-2"), QStringLiteral("Hello"));
  second.setProperty("width", 80);
  second.setProperty("colour", QColor(Qt::green));
  second.setProperty("visible", false);
  second.setProperty("alignment", QVariant::fromValue(demo::Label::Left));
  second.setProperty("font", QFont(QStringLiteral("DejaVu Serif"), 10));
  second.setProperty("created", QDate(2020, 2, 2));
  second.setProperty("alarm", QTime(9, 0));
  second.setProperty("opacity", 0.5);
  bindObjects(*widget, {&label, &second});
  Settle();
  EXPECT_EQ(Shown("text"), "Hello");
  // A row whose objects disagree stays in the sheet, with an empty value cell.
  for (const char* differing :
       {"width", "colour", "serial", "visible", "alignment", "font", "created", "alarm", "opacity"}) {
    EXPECT_EQ(Shown(differing), "") << differing;
  }
  EXPECT_FALSE(HasPicture("colour")) << "no swatch of a colour they do not share";

  TypeInto("width", "250");
  EXPECT_EQ(label.property("width").toInt(), 250);
  EXPECT_EQ(second.property("width").toInt(), 250);
  EXPECT_EQ(Shown("width"), "250");
  // The label still has 250, so one object changing by itself is enough to empty the cell.
  second.setProperty("width", 90);
  EXPECT_EQ(Shown("width"), "") << "they differ again";
  label.setProperty("width", 90);
  Settle();
  EXPECT_EQ(Shown("width"), "90") << "and agree again";

  // A Shape lacks the Label's level; a FixedShape has no colour of the same type.
  demo::Shape shape(QStringLiteral("C-3"));
  // Its `width` matches a Shape's in name and type, though it doesn't derive from Shape. Its
  // `colour` is a QString, which is why that row drops out below.
  FixedShape fixed;
  // Binding again replaces the earlier set without an unbind. The three local objects are
  // destroyed at the end of the test body, before the fixture is torn down, so they go while the
  // widget may still be bound.
  bindObjects(*widget, {&label, &shape, &fixed});
  EXPECT_EQ(CategoryCaptions(), (std::vector<std::string>{"demo::Shape", "QObject"}));
  EXPECT_FALSE(Row("text"));
  EXPECT_FALSE(Row("colour"));
  EXPECT_TRUE(Row("width")->ReadOnly()) << "one of them cannot write it";
}

TEST_F(ObjectBindingTest, ReadOnlyAndUndesignablePropertiesAreReadOnly) {
  bindObject(*widget, &label);
  EXPECT_TRUE(Row("serial")->ReadOnly());
  EXPECT_TRUE(Row("revision")->ReadOnly());
  EXPECT_FALSE(Row("width")->ReadOnly());

  // A host that commits to one anyway is refused by the object, with a number.
  QSignalSpy errors(widget, &PropertySheetWidget::controlError);
  Commit("serial", Variant("Z-9"));
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors[0][0].toInt(), kErrInvalidPropertyValue);
  EXPECT_EQ(errors[0][1].toString(), QStringLiteral("Can't update serial: the object refused the value"));
  EXPECT_EQ(label.serial(), QStringLiteral("A-1"));
  // The row returns to the object's value and doesn't keep the refused "Z-9".
  EXPECT_EQ(Row("serial")->Value().ToString(), "A-1");
}

TEST_F(ObjectBindingTest, ARefusalByOneObjectUndoesTheOthersAndKeepsTheTypedText) {
  FixedShape fixed;
  bindObjects(*widget, {&label, &fixed});
  Settle();
  QSignalSpy errors(widget, &PropertySheetWidget::controlError);
  // The row is read-only because `fixed` can't write its width. Lifting that lets the edit reach
  // the objects, so the refusal comes from there.
  Row("width")->SetReadOnly(false);  // as a host may
  TypeInto("width", "60");
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors[0][0].toInt(), kErrInvalidPropertyValue);
  EXPECT_EQ(label.property("width").toInt(), 120) << "taken back";
  EXPECT_EQ(Editor()->text(), QStringLiteral("60")) << "the rejected text stays";
  // The widths are 120 and 40 again, so the cell has no common value to show.
  EXPECT_EQ(Shown("width"), "");
}

TEST_F(ObjectBindingTest, TheHostsVetoAndReplacementComeFirst) {
  bindObject(*widget, &label);
  Settle();
  // Runs before the object is written: setting `*cancel` drops the edit, and changing `*value`
  // replaces what is written. It stays connected for the rest of the test, so it sees every later
  // edit too.
  QObject::connect(widget->Signals(), &SheetSignals::propertyChanged, [](const PropertyRef& prop, Variant* value, bool* cancel) {
    if (prop->Caption() == "width") *cancel = value->ToLong() > 500;
    if (prop->Caption() == "text") *value = Variant("Replaced");
    // "\1" is a single character with code 1, which makes the text match no key of the flags.
    if (prop->Caption() == "style") *value = Variant("Bold\1");
  });
  TypeInto("width", "700");
  EXPECT_EQ(label.property("width").toInt(), 120);
  EXPECT_EQ(Row("width")->Value().ToLong(), 120);
  TypeInto("width", "400");
  EXPECT_EQ(label.property("width").toInt(), 400);
  TypeInto("text", "Typed");
  EXPECT_EQ(label.property("text").toString(), QStringLiteral("Replaced"));

  QSignalSpy errors(widget, &PropertySheetWidget::controlError);
  // The handler swaps "Italic" for "Bold\1" before the write. The error therefore quotes the
  // replacement, and the style stays Bold.
  Commit("style", Variant("Italic"));
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors[0][1].toString(), QStringLiteral("Can't update style: \"Bold\1\" is no key of Styles"));
  EXPECT_EQ(label.property("style").value<demo::Label::Styles>(), demo::Label::Styles(demo::Label::Bold));
}

TEST_F(ObjectBindingTest, AnObjectDestroyedWhileBoundLeavesNoStaleRow) {
  auto first = std::make_unique<demo::Label>(QStringLiteral("A-1"), QStringLiteral("One"));
  auto second = std::make_unique<demo::Label>(QStringLiteral("B-2"), QStringLiteral("Two"));
  ObjectBinding& binding = bindObjects(*widget, {first.get(), second.get()});
  Settle();
  // Makes a row current before its object goes, so the rebuild also has a selection to deal with.
  Select("text");
  first.reset();
  Settle();
  // The binding drops a destroyed object from its list by itself; nobody unbinds it here.
  EXPECT_EQ(binding.objects(), QList<QObject*>{second.get()});
  EXPECT_EQ(Shown("text"), "Two") << "the one left shows its own values";
  second.reset();
  Settle();
  EXPECT_EQ(sheet().Categories()->Count(), 0);
  EXPECT_EQ(grid().Rows(), 0);

  // Destroyed by the host's handler in the middle of an edit.
  auto doomed = std::make_unique<demo::Label>(QStringLiteral("C-3"), QStringLiteral("Three"));
  bindObject(*widget, doomed.get());
  Settle();
  // Deletes the object after the edit has begun and before its value is written, so the write must
  // notice that its target is gone.
  QObject::connect(widget->Signals(), &SheetSignals::propertyChanged,
                   [&](const PropertyRef&, Variant*, bool*) { doomed.reset(); });
  TypeInto("text", "Gone");
  Settle();
  EXPECT_FALSE(doomed);
  EXPECT_EQ(sheet().Categories()->Count(), 0);
}

TEST_F(ObjectBindingTest, UnbindingEmptiesTheSheetAndLetsGoOfTheObject) {
  bindObject(*widget, &label);
  unbindObjects(*widget);
  EXPECT_EQ(sheet().Categories()->Count(), 0);
  label.setProperty("width", 5);  // heard by no one
  // `Of` still returns a binding after the unbind, with an empty list of objects.
  EXPECT_TRUE(ObjectBinding::Of(*widget).objects().isEmpty());
  // A null object is accepted and leaves the sheet empty.
  bindObject(*widget, nullptr);
  EXPECT_EQ(sheet().Categories()->Count(), 0);
}

TEST_F(ObjectBindingTest, TheBindingEndsWithTheWidget) {
  // An object the widget owns goes with it, after the sheet.
  auto* owned = new demo::Label(QStringLiteral("D-4"), QStringLiteral("Owned"), widget);
  bindObjects(*widget, {&label, owned});
  Settle();
  // Destroys the widget and its child `owned` while both objects are bound. `widget` must not be
  // used after this line.
  form.reset();
  // The label has outlived the binding. Its notify signal must no longer reach anything that went
  // with the form.
  label.setProperty("width", 5);
  EXPECT_EQ(label.property("width").toInt(), 5);
}

}  // namespace
}  // namespace propsheet::testing

#include "object_binding_test.moc"
