// The pop-up editors in a shown sheet: opened with the mouse and with
// Alt+Down, driven with the keyboard, their choice stored and painted, and
// closed by Escape, a click outside and the sheet hiding its editors.
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include "model/list_values.h"
#include "platform/controls/list_box.h"
#include "platform/controls/text_box.h"
#include "platform/values/date_serial.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

using namespace std::string_literals;

class QtPopupTest : public QtSheetTest {
 protected:
  void SetUp() override {
    QtSheetTest::SetUp();
    general = AddCategory("General");
    colour = general->Properties()->Add("Colour", Variant("r"), psDropDownList);
    letters = general->Properties()->Add("Letters", Variant(""), psDropDownCheckList);
    for (auto* prop : {&colour, &letters}) {
      (*prop)->ListValues()->SetSorted(false);
      (*prop)->ListValues()->Add(Variant("r"), "Red");
      (*prop)->ListValues()->Add(Variant("g"), "Green");
      (*prop)->ListValues()->Add(Variant("b"), "Blue");
    }
    notes = general->Properties()->Add("Notes", Variant("old"), psLongText);
    due = general->Properties()->Add("Due", Variant::Date(*DateFromYmd(2024, 3, 15)), psDate);
    ShowForm();
  }
  QLineEdit* Editor() { return qobject_cast<QLineEdit*>(widget->ViewOf("txtBox")); }
  QWidget* View(const char* name) { return widget->ViewOf(name); }
  void Click(const std::shared_ptr<TProperty>& prop, int32_t col = ValueColumn) {
    QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(prop->Row(), col));
  }
  void AltDown(const std::shared_ptr<TProperty>& prop) {
    Click(prop);
    QTest::keyClick(Editor(), Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
  }
  void PressBrowse(const std::shared_ptr<TProperty>& prop) {
    Click(prop);
    auto* button = qobject_cast<QToolButton*>(View("cmdBrowse"));
    ASSERT_TRUE(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }
  // Shown as a frameless tool window of its own, with the focus, just below
  // or above the value cell.
  void ExpectOpenPopup(QWidget* popup, const std::shared_ptr<TProperty>& prop) {
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->isWindow());
    EXPECT_TRUE(popup->windowFlags() & Qt::Tool);
    EXPECT_TRUE(popup->windowFlags() & Qt::FramelessWindowHint);
    // Qt activates a window of its own asynchronously.
    EXPECT_TRUE(QTest::qWaitForWindowActive(popup));
    EXPECT_TRUE(popup->hasFocus() || popup->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(Editor()->isVisible()) << "focus into the pop-up is no focus loss of the sheet";
    const QPoint cell = gridView().mapToGlobal(gridView().CellOrigin(prop->Row(), ValueColumn));
    const int cellBottom = cell.y() + static_cast<int>(grid().RowHeight(prop->Row()) / grid().System().TwipsPerPixelY());
    const bool below = std::abs(popup->geometry().top() - cellBottom) <= 4;
    const bool above = std::abs(popup->geometry().bottom() + 1 - cell.y()) <= 4;
    EXPECT_TRUE(below || above) << popup->geometry().top() << " " << cellBottom;
    EXPECT_NEAR(popup->geometry().left(), cell.x(), 8);
  }
  std::string Painted(const std::shared_ptr<TProperty>& prop) {
    Settle();
    std::string text = grid().TextMatrix(prop->Row(), ValueColumn);
    return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
  }

  std::shared_ptr<TCategory> general;
  std::shared_ptr<TProperty> colour, letters, notes, due;
};

TEST_F(QtPopupTest, TheListOpensFromAltDownAndStoresTheEntryChosenByKeys) {
  AltDown(colour);
  auto* list = qobject_cast<QListWidget*>(View("lstBox"));
  ExpectOpenPopup(list, colour);
  EXPECT_EQ(list->count(), 3);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(Editor()->text(), QStringLiteral("Green"));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(colour->Value().ToString(), "g");
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(Painted(colour), "Green");
}

TEST_F(QtPopupTest, TheCheckListStoresTheTicksAsTheyChange) {
  AltDown(letters);
  auto* checks = qobject_cast<QListWidget*>(View("lstCheck"));
  ExpectOpenPopup(checks, letters);
  QTest::keyClick(checks, Qt::Key_Down);
  QTest::keyClick(checks, Qt::Key_Space);
  QTest::keyClick(checks, Qt::Key_Down);
  QTest::keyClick(checks, Qt::Key_Down);
  QTest::keyClick(checks, Qt::Key_Space);
  EXPECT_EQ(letters->Value().ToString(), "r\0b"s);
  EXPECT_EQ(checks->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(checks->item(2)->checkState(), Qt::Checked);
  QTest::keyClick(checks, Qt::Key_Escape);
  EXPECT_FALSE(checks->isVisible());
  EXPECT_EQ(Painted(letters), sheet().GetPropertyDisplayString(letters));
}

TEST_F(QtPopupTest, TheLongTextTakesCtrlEnterAsALineBreakAndEnterAsTheCommit) {
  PressBrowse(notes);
  auto* text = qobject_cast<QPlainTextEdit*>(View("txtList"));
  ExpectOpenPopup(text, notes);
  EXPECT_EQ(text->toPlainText(), QStringLiteral("old"));
  QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(text, "new");
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(notes->Value().ToString(), "old\r\nnew");
  EXPECT_FALSE(text->isVisible());
  EXPECT_TRUE(sheet().txtBox()->HasFocus());
  EXPECT_EQ(Painted(notes), sheet().GetPropertyDisplayString(notes));
}

TEST_F(QtPopupTest, TheCalendarStoresTheDayChosenWithTheKeys) {
  AltDown(due);
  auto* calendar = qobject_cast<QCalendarWidget*>(View("monthView"));
  ExpectOpenPopup(calendar, due);
  QWidget* keys = QApplication::focusWidget();
  ASSERT_TRUE(keys);
  QTest::keyClick(keys, Qt::Key_Right);
  QTest::keyClick(keys, Qt::Key_Return);
  EXPECT_EQ(due->Value().AsDate(), *DateFromYmd(2024, 3, 16));
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(Painted(due), "3/16/2024");
}

TEST_F(QtPopupTest, AClickOutsideMovesThePopupAwayAndHidingTheEditorsClosesIt) {
  PressBrowse(colour);
  auto* list = View("lstBox");
  ASSERT_TRUE(list->isVisible());
  Click(colour, NameColumn);
  QApplication::processEvents();
  EXPECT_FALSE(list->isVisible());
  EXPECT_FALSE(sheet().PopupOpen());
  EXPECT_EQ(colour->Value().ToString(), "r");

  PressBrowse(colour);
  ASSERT_TRUE(list->isVisible());
  sheet().HideEditors();
  QApplication::processEvents();
  EXPECT_FALSE(list->isVisible());
}

}  // namespace
}  // namespace propsheet::testing
