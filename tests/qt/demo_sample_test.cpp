// The demo's sample sheet takes typed text in every property the text editor
// edits, through the line edit of a shown sheet, and a choice by keys in
// every kind of pop-up.
#include <QApplication>
#include <QLineEdit>
#include <utility>
#include <vector>

#include "qt_fixture.h"
#include "sample_sheet.h"

namespace propsheet::testing {
namespace {

class DemoSampleTest : public QtSheetTest {
 protected:
  void SetUp() override {
    QtSheetTest::SetUp();
    form->resize(400, 1200);
    widget->setGeometry(0, 0, 400, 1200);
    images = demo::FillSample(sheet());
    sheet().SetShowToolTips(false);
    for (const auto& category : *sheet().Categories()) category->SetExpanded(true);
    sheet().Refresh();
    ShowForm();
  }
  QLineEdit* Editor() { return qobject_cast<QLineEdit*>(widget->ViewOf("txtBox")); }
  // The row of that caption, selected by a click on its value: the editor shows.
  std::shared_ptr<TProperty> Edit(const char* caption) {
    auto prop = sheet().Properties(Variant(caption));
    EXPECT_TRUE(prop);
    if (!prop) return nullptr;
    QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(prop->Row(), ValueColumn));
    EXPECT_TRUE(Editor()->isVisible());
    return prop;
  }
  // The value cell as painted, without the indent.
  std::string Shown(const std::shared_ptr<TProperty>& prop) {
    std::string shown = grid().TextMatrix(prop->Row(), ValueColumn);
    shown.erase(0, shown.find_first_not_of(' '));
    return shown;
  }
  ImageListRef images;
};

TEST_F(DemoSampleTest, EveryTextEditedTypeTakesTypedText) {
  struct Case {
    const char* caption;
    const char* typed;
    const char* shown;  // the value cell afterwards
  } cases[] = {
      {"Byte", "17", "17"},
      {"Count", "123456", "123456"},
      {"Ratio", "0.5", "0.5"},
      {"Share", "30%", "30.0%"},
      {"Total", "99.5", "99.50"},
      {"Level", "7", "7"},
      {"Price", "1,000.25", "1,000.25"},
      {"Alarm", "6:30", "06:30:00"},
      {"Created", "2/3/2024", "2/3/2024"},
      {"Password", "hunter2", "*******"},
      {"Document", "/tmp/x.txt", "/tmp/x.txt"},
      {"Folder", "/var", "/var"},
      {"BackColor", "255", "#FF0000"},  // 0x0000FF is red in BGR
      {"City", "Rome", "Rome"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto prop = Edit(c.caption);
    ASSERT_TRUE(prop && Editor()->isVisible());
    Editor()->selectAll();
    QTest::keyClicks(Editor(), c.typed);
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(Shown(prop), c.shown);
  }
}

// Every list, long-text and date row of the demo: opened with Alt+Down from
// the text editor, a value picked with the keys the user types into the
// pop-up, stored and painted.
TEST_F(DemoSampleTest, EveryPopupEditedTypeTakesAChoiceByKeys) {
  using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
  const Qt::KeyboardModifiers none;
  const Keys addLine = {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Return, Qt::ControlModifier},
                        {Qt::Key_X, none}, {Qt::Key_Return, none}};
  auto created = sheet().Properties(Variant("Created"));
  ASSERT_TRUE(created);
  const std::string tomorrow = Variant::Date(created->Value().AsDate() + 1).ToString();
  struct Case {
    const char* caption;
    Keys keys;
    std::string stored;  // an array's elements joined by "|"
  } cases[] = {
      {"Alignment", {{Qt::Key_Down, none}, {Qt::Key_Return, none}}, "1"},  // psDropDownList, sorted: Left after Centre
      {"City", {{Qt::Key_Down, none}, {Qt::Key_Return, none}}, "Oslo"},               // psCombo
      {"Days", {{Qt::Key_Down, none}, {Qt::Key_Space, none}, {Qt::Key_Escape, none}}, "Friday"},  // check list
      {"Enabled", {{Qt::Key_Down, none}, {Qt::Key_Return, none}}, "True"},            // Boolean list
      {"Notes", addLine, "First line\r\nSecond line\r\nx"},                            // psLongText
      {"Tags", addLine, "red|round|x"},                                              // psCustom lines
      {"Created", {{Qt::Key_Right, none}, {Qt::Key_Return, none}}, tomorrow},         // psDate
  };
  auto storedText = [](const Variant& value) {
    if (!value.IsArray()) return value.ToString();
    std::string joined;
    for (const Variant& element : value.AsArray()) joined += (joined.empty() ? "" : "|") + element.ToString();
    return joined;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto prop = Edit(c.caption);
    ASSERT_TRUE(prop && Editor()->isVisible());
    QTest::keyClick(Editor(), Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(sheet().PopupOpen());
    QWidget* popup = widget->ViewOf(sheet().CurrentPopup()->Name());
    ASSERT_TRUE(popup && popup->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(popup));
    for (const auto& [key, modifiers] : c.keys) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_TRUE(focus && (focus == popup || popup->isAncestorOf(focus)));
      QTest::keyClick(focus, key, modifiers);
    }
    QApplication::processEvents();
    EXPECT_EQ(storedText(prop->Value()), c.stored);
    EXPECT_FALSE(popup->isVisible());
    widget->PaintNow();
    EXPECT_EQ(Shown(prop), sheet().GetPropertyDisplayString(prop));
  }
}

}  // namespace
}  // namespace propsheet::testing
