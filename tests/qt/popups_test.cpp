// The pop-up editors in a shown sheet: opened with the mouse and with
// Alt+Down, driven with the keyboard, their choice stored and painted, and
// closed by Escape, a click outside and the sheet hiding its editors.
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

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
    city = general->Properties()->Add("City", Variant("Lisbon"), psCombo);
    city->ListValues()->SetSorted(false);
    for (const char* name : {"Lisbon", "Oslo", "Quito"}) city->ListValues()->Add(Variant(name), name);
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
  // A click where the sheet draws the browse button: at the right end of the
  // value cell, found as the user finds it, by what lies under the mouse.
  void ClickBrowseWhereDrawn(const std::shared_ptr<TProperty>& prop) {
    Click(prop);
    const QPoint cell = gridView().CellOrigin(prop->Row(), ValueColumn);
    const int cellWidth = static_cast<int>(grid().ColWidth(ValueColumn) / grid().System().TwipsPerPixelX());
    const int cellHeight = static_cast<int>(grid().RowHeight(prop->Row()) / grid().System().TwipsPerPixelY());
    const QPoint inForm = InForm(cell + QPoint(cellWidth - 6, cellHeight / 2));
    QWidget* hit = form->childAt(inForm);
    ASSERT_EQ(hit, View("cmdBrowse"));
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(form.get(), inForm));
    QApplication::processEvents();
  }
  enum class Opener { Mouse, AltDown };
  void Open(const std::shared_ptr<TProperty>& prop, Opener how) {
    if (how == Opener::Mouse) ClickBrowseWhereDrawn(prop);
    else AltDown(prop);
  }
  // Keys as the user types them: to whatever has Qt's focus.
  static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, key, modifiers);
  }
  // Out of sight, still open for the core.
  void ExpectParked(QWidget* popup) {
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(sheet().PopupOpen());
    ASSERT_TRUE(sheet().CurrentPopup());
    EXPECT_TRUE(sheet().CurrentPopup()->Visible());
    EXPECT_EQ(sheet().CurrentPopup()->Top(), -10000);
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
  std::shared_ptr<TProperty> colour, letters, city, notes, due;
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

// Each pop-up, opened by a click on the button where it is drawn and by
// Alt+Down, takes the keys the user types and stores and paints the choice.
TEST_F(QtPopupTest, EveryPopupOpensByMouseAndByAltDownAndTakesTheChoiceByKeys) {
  struct Case {
    std::shared_ptr<TProperty> prop;
    const char* popup;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    std::string stored;
    std::string painted;  // "" for the sheet's display string
  };
  const Qt::KeyboardModifiers none;
  const std::string date = Variant::Date(*DateFromYmd(2024, 3, 16)).ToString();
  const Case cases[] = {
      {colour, "lstBox", {{Qt::Key_Down, none}, {Qt::Key_Return, none}}, "g", "Green"},
      {city, "lstBox", {{Qt::Key_Down, none}, {Qt::Key_Return, none}}, "Oslo", "Oslo"},
      {letters, "lstCheck", {{Qt::Key_Down, none}, {Qt::Key_Space, none}, {Qt::Key_Escape, none}}, "r", ""},
      {due, "monthView", {{Qt::Key_Right, none}, {Qt::Key_Return, none}}, date, "3/16/2024"},
      {notes,
       "txtList",
       {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_X, none}, {Qt::Key_Return, none}},
       "old\r\nx",
       ""},
  };
  for (const Case& c : cases) {
    const Variant original = c.prop->Value();
    for (Opener how : {Opener::Mouse, Opener::AltDown}) {
      SCOPED_TRACE(c.prop->Caption() + (how == Opener::Mouse ? " by mouse" : " by Alt+Down"));
      c.prop->SetValue(original);
      Click(colour, NameColumn);  // another row first: each case starts closed
      Open(c.prop, how);
      QWidget* popup = View(c.popup);
      ExpectOpenPopup(popup, c.prop);
      for (const auto& [key, modifiers] : c.keys) Type(key, modifiers);
      EXPECT_EQ(c.prop->Value().ToString(), c.stored);
      EXPECT_FALSE(popup->isVisible());
      EXPECT_EQ(Painted(c.prop), c.painted.empty() ? sheet().GetPropertyDisplayString(c.prop) : c.painted);
    }
  }
}

// Escape and at once open again, by key and by mouse, over and over: each
// opening has the keys, with no wait on the window system between.
TEST_F(QtPopupTest, APopupReopenedAtOnceAfterEscapeHasTheFocusAgain) {
  for (const auto& [prop, name] : {std::pair{colour, "lstBox"}, {letters, "lstCheck"}, {notes, "txtList"},
                                   {due, "monthView"}}) {
    SCOPED_TRACE(name);
    Click(colour, NameColumn);
    Click(prop);
    for (Opener how : {Opener::AltDown, Opener::Mouse, Opener::AltDown, Opener::Mouse}) {
      if (how == Opener::Mouse) {
        auto* button = View("cmdBrowse");
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
      } else {
        QTest::keyClick(Editor(), Qt::Key_Down, Qt::AltModifier);
        QApplication::processEvents();
      }
      QWidget* popup = View(name);
      ExpectOpenPopup(popup, prop);
      Type(Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_FALSE(popup->isVisible());
      EXPECT_FALSE(sheet().PopupOpen());
      EXPECT_TRUE(Editor()->isVisible());
    }
  }
}

// A click on a window that is not the sheet's (another application's, or a
// host window that takes no focus) parks the pop-up out of sight, as a click
// elsewhere in the form does: the lists and the calendar store nothing, the
// long text stores what was typed, the editor under the pop-up stays.
TEST_F(QtPopupTest, AClickOutsideTheApplicationParksThePopup) {
  enum class Outside { OtherWindow, ApplicationInactive };
  struct Case {
    std::shared_ptr<TProperty> prop;
    const char* popup;
    Qt::Key key;
    std::string stored;
  } cases[] = {
      {colour, "lstBox", Qt::Key_Down, "r"},
      {due, "monthView", Qt::Key_Right, Variant::Date(*DateFromYmd(2024, 3, 15)).ToString()},
      {notes, "txtList", Qt::Key_X, "xold"},
  };
  for (const Case& c : cases) {
    for (Outside outside : {Outside::OtherWindow, Outside::ApplicationInactive}) {
      SCOPED_TRACE(std::string(c.popup) + (outside == Outside::OtherWindow ? " other window" : " inactive"));
      const Variant original = c.prop->Value();
      Click(colour, NameColumn);
      AltDown(c.prop);
      QWidget* popup = View(c.popup);
      ExpectOpenPopup(popup, c.prop);
      if (c.key == Qt::Key_X) Type(Qt::Key_Home, Qt::ControlModifier);
      Type(c.key);

      QWindow other;  // a window of no widget: as another application's
      if (outside == Outside::OtherWindow) {
        other.resize(80, 60);
        other.show();
        other.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
      } else {
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
      }
      QApplication::processEvents();
      EXPECT_EQ(c.prop->Value().ToString(), c.stored);
      if (c.key != Qt::Key_X) {
        ExpectParked(popup);
      } else {
        EXPECT_FALSE(popup->isVisible()) << "its commit closed it";
      }
      if (popup == View("monthView")) {
        EXPECT_TRUE(sheet().ReopenCalendar());
      }
      EXPECT_TRUE(Editor()->isVisible());
      other.hide();

      // Back in the form, the first press of the button closes a parked
      // pop-up and the next opens it again.
      form->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
      auto* button = View("cmdBrowse");
      if (sheet().PopupOpen()) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(sheet().PopupOpen());
      }
      QTest::mouseClick(button, Qt::LeftButton);
      QApplication::processEvents();
      ExpectOpenPopup(popup, c.prop);
      Type(Qt::Key_Escape);
      c.prop->SetValue(original);
    }
  }
}

// The button shows the built-in pictures: three dots for a dialog, an arrow
// for a drop-down.
TEST_F(QtPopupTest, TheBrowseButtonShowsTheDotsAndTheDropPictures) {
  auto grabButton = [&](const std::shared_ptr<TProperty>& prop) {
    Click(prop);
    Settle();
    QWidget* button = View("cmdBrowse");
    EXPECT_TRUE(button->isVisible());
    return button->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  // Pixels of the middle third that stand out from the button's face, taken
  // at its corner.
  auto glyph = [](const QImage& image) {
    const QRgb face = image.pixel(2, 2);
    std::vector<bool> marks;
    for (int y = image.height() / 3; y < image.height() * 2 / 3; ++y) {
      for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
        marks.push_back(qGray(image.pixel(x, y)) + 60 < qGray(face));
      }
    }
    return std::pair{std::count(marks.begin(), marks.end(), true), marks};
  };
  auto folder = general->Properties()->Add("Folder", Variant("/tmp"), psFolder);
  Settle();
  const auto [dotsCount, dots] = glyph(grabButton(folder));
  const auto [dropCount, drop] = glyph(grabButton(colour));
  EXPECT_GE(dotsCount, 6) << "three dots of 2 x 2";
  EXPECT_GE(dropCount, 4);
  EXPECT_NE(dots, drop);
}

}  // namespace
}  // namespace propsheet::testing
