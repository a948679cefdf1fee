// The demo's sample sheet takes typed text in every property the text editor
// edits, through the line edit of a shown sheet.
#include <QLineEdit>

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
    auto prop = sheet().Properties(Variant(c.caption));
    ASSERT_TRUE(prop);
    QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(prop->Row(), ValueColumn));
    ASSERT_TRUE(Editor()->isVisible());
    Editor()->selectAll();
    QTest::keyClicks(Editor(), c.typed);
    QTest::keyClick(Editor(), Qt::Key_Return);
    std::string shown = grid().TextMatrix(prop->Row(), ValueColumn);
    shown.erase(0, shown.find_first_not_of(' '));
    EXPECT_EQ(shown, c.shown);
  }
}

}  // namespace
}  // namespace propsheet::testing
