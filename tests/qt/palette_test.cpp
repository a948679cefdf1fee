// The sheet in the application's colours: readable names, values and
// pictures under a dark palette, also when the palette changes while it is
// shown; colours the host set stay; a muted highlight without the focus.
#include <QLineEdit>
#include <QToolButton>

#include "platform/system/colors.h"
#include "platform/controls/image_list.h"
#include "platform/controls/toolbar.h"
#include "platform/system/picture.h"
#include "qt/pane_views.h"
#include "qt/qt_system_colors.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Fills the active and inactive groups alike and leaves the disabled group at its default. Text of
// 224 on a base of 35 gives a contrast of about 11.9, well above the 4.5 the tests ask for.
QPalette DarkPalette() {
  QPalette p;
  const QColor window(53, 53, 53), base(35, 35, 35), text(224, 224, 224);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, window);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::Button, window);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::Light, QColor(90, 90, 90));
    p.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
    p.setColor(group, QPalette::Dark, QColor(25, 25, 25));
    p.setColor(group, QPalette::Mid, QColor(40, 40, 40));
    p.setColor(group, QPalette::Shadow, Qt::black);
    p.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  return p;
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast inside a rectangle of the screenshot against `against`.
double BestContrast(const QImage& shot, const QRect& area, const QColor& against) {
  double best = 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) best = std::max(best, Contrast(shot.pixelColor(x, y), against));
  }
  return best;
}

class PaletteTest : public QtSheetTest {
 protected:
  // Called by the tests themselves and not from a SetUp, so that a test can set a palette or
  // images before the form is shown.
  void Build() {
    category = AddCategory("Layout");
    name = AddProperty(category, "Caption", Variant("Hello"));
    check = AddProperty(category, "Visible", Variant(true));
    check->SetFormat("checkbox");
    ShowForm();
  }
  // A cell in form coordinates, without its grid lines.
  QRect CellRect(int32_t row, int32_t col) {
    // Column widths and row heights are in twips and are divided down to pixels. At 15 twips per
    // pixel, 1500 twips are 100 pixels, and the rectangle is 99 wide without the grid line.
    const QPoint origin = InForm(gridView().CellOrigin(row, col));
    const int w = static_cast<int>(grid().ColWidth(col) / grid().System().TwipsPerPixelX());
    const int h = static_cast<int>(grid().RowHeight(row) / grid().System().TwipsPerPixelY());
    return QRect(origin, QSize(w - 1, h - 1));
  }
  QColor CellBackground(const QImage& shot, int32_t row, int32_t col) {
    const QRect cell = CellRect(row, col);
    // Reads one pixel near the right edge at half height. This works only while the cell's text or
    // picture ends before that point.
    return shot.pixelColor(cell.right() - 2, cell.center().y());
  }
  double TextContrast(const QImage& shot, int32_t row, int32_t col) {
    return BestContrast(shot, CellRect(row, col), CellBackground(shot, row, col));
  }
  // Ink against paper within the picture at the left of a value cell.
  double PictureContrast(const QImage& shot, int32_t row) {
    // Covers 14 pixels of width, starting one pixel inside the cell. The colour to compare with is
    // the pixel two to the left of the centre, so that point has to be paper and not ink.
    const QRect picture(CellRect(row, ValueColumn).topLeft() + QPoint(1, 1), QSize(14, CellRect(row, ValueColumn).height() - 2));
    return BestContrast(shot, picture, shot.pixelColor(picture.center() + QPoint(-2, 0)));
  }
  // Inside the check box, left of its tick.
  QColor CheckInside(const QImage& shot) {
    const QRect cell = CellRect(check->Row(), ValueColumn);
    return shot.pixelColor(cell.left() + 3, cell.center().y());
  }
  void ExpectReadable(const QImage& shot) {
    // 4.5 is the WCAG minimum for normal text. The expander below needs only 3.0, the minimum for
    // graphical objects.
    EXPECT_GE(TextContrast(shot, name->Row(), NameColumn), 4.5);
    EXPECT_GE(TextContrast(shot, name->Row(), ValueColumn), 4.5);
    EXPECT_GE(TextContrast(shot, category->Row(), NameColumn), 4.5);
    EXPECT_GE(PictureContrast(shot, check->Row()), 4.5);
    const QRect expander = CellRect(category->Row(), MarginColumn);
    EXPECT_GE(BestContrast(shot, expander, CellBackground(shot, category->Row(), MarginColumn)), 3.0);
    auto* toolbar = static_cast<ToolbarView*>(widget->ViewOf("tbrSort"));
    QToolButton* sorted = toolbar->ButtonFor("sort");
    // The screenshot is of the form, so the button's corner is mapped into form coordinates.
    const QRect button(sorted->mapTo(form.get(), QPoint(0, 0)), sorted->size());
    // Four pixels are cut off each side so that the button's frame can't pass for its picture.
    EXPECT_GE(BestContrast(shot, button.adjusted(4, 4, -4, -4), widget->palette().color(QPalette::Button)), 4.5);
  }

  std::shared_ptr<TCategory> category;
  std::shared_ptr<TProperty> name, check;
};

TEST_F(PaletteTest, ANewSheetStartsInSystemColours) {
  // The properties hold a reference to a system colour and not a fixed RGB value, which is what
  // lets the sheet follow a later palette change.
  EXPECT_EQ(sheet().BackColor(), SystemColorValue(kColorWindow));
  EXPECT_EQ(sheet().ForeColor(), SystemColorValue(kColorWindowText));
  EXPECT_EQ(sheet().CatBackColor(), SystemColorValue(kColorButtonFace));
  EXPECT_EQ(sheet().CatForeColor(), SystemColorValue(kColorButtonText));
  EXPECT_TRUE(IsSystemColor(sheet().GridColor()));
  EXPECT_EQ(sheet().SelBackColor(), SystemColorValue(kColorHighlight));
}

TEST_F(PaletteTest, UnderADarkPaletteNamesValuesAndPicturesAreReadable) {
  // Set before `Build`, so the sheet is dark from its first painting. The next test changes the
  // palette of a sheet already shown.
  form->setPalette(DarkPalette());
  Build();
  const QImage shot = Screenshot();
  EXPECT_EQ(CellBackground(shot, name->Row(), ValueColumn), DarkPalette().color(QPalette::Base));
  ExpectReadable(shot);
}

TEST_F(PaletteTest, APaletteChangeWhileShownRepaintsInTheNewColours) {
  Build();
  // Makes sure the background is not dark to begin with; otherwise the same comparison after the
  // change would prove nothing.
  EXPECT_NE(CellBackground(Screenshot(), name->Row(), ValueColumn), DarkPalette().color(QPalette::Base));
  form->setPalette(DarkPalette());
  Settle();
  const QImage shot = Screenshot();
  EXPECT_EQ(CellBackground(shot, name->Row(), ValueColumn), DarkPalette().color(QPalette::Base));
  EXPECT_EQ(CheckInside(shot), DarkPalette().color(QPalette::Base));  // not the white it was drawn on
  ExpectReadable(shot);
  // And back: the light palette's own pictures return.
  form->setPalette(QPalette());
  Settle();
  EXPECT_EQ(sheet().StdImages()->PictureOf(Variant("check_on"))->PixelAt(2, 2), 0xFFC0C0C0u);
  ExpectReadable(Screenshot());
}

TEST_F(PaletteTest, ColoursTheHostSetStayThroughAPaletteChange) {
  Build();
  // Red is in the lowest byte, so 0x00DDEEFF is red FF, green EE, blue DD, as the QColor at the
  // end of the test spells out.
  sheet().SetBackColor(0x00DDEEFF);
  sheet().SetForeColor(0x00400000);
  form->setPalette(DarkPalette());
  Settle();
  EXPECT_EQ(sheet().BackColor(), 0x00DDEEFF);
  EXPECT_EQ(sheet().ForeColor(), 0x00400000);
  EXPECT_EQ(CellBackground(Screenshot(), name->Row(), ValueColumn), QColor(0xFF, 0xEE, 0xDD));
}

TEST_F(PaletteTest, TheHighlightIsMutedWhileTheSheetDoesNotHaveTheFocus) {
  // Something else in the form that can take the focus. It is created before `Build` shows the
  // form, since Qt doesn't show a child added to a visible parent by itself.
  auto* other = new QLineEdit(form.get());
  other->setGeometry(0, 400, 100, 20);
  // A name picture: a green square on the mask colour, drawn on the row's background.
  auto images = std::make_shared<ImageList>(16, 16);
  auto square = std::make_shared<Picture>(16, 16, 0xFFC0C0C0);
  square->FillRect(4, 4, 8, 8, 0xFF00A000);
  images->Add(square, "square");
  sheet().SetImageList(Variant(images));
  Build();
  name->SetImage(Variant("square"));
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(name->Row(), NameColumn));
  // Puts the focus on the grid itself, whatever the click left focused, so the active highlight is
  // certain to apply.
  gridView().setFocus();
  Settle();
  const QColor active = widget->palette().color(QPalette::Active, QPalette::Highlight);
  EXPECT_EQ(CellBackground(Screenshot(), name->Row(), NameColumn), active);

  other->setFocus();
  Settle();
  const QImage shot = Screenshot();
  const QColor muted = CellBackground(shot, name->Row(), NameColumn);
  // The muted colour must differ from the active highlight and also from the plain value cell
  // beside it, so that the selected row can still be told apart.
  EXPECT_NE(muted, active);
  EXPECT_NE(muted, CellBackground(shot, name->Row(), ValueColumn));
  EXPECT_GE(TextContrast(shot, name->Row(), NameColumn), 4.5);
  // Around the picture the cell shows the muted colour too, not the one it was drawn on.
  const QRect cell = CellRect(name->Row(), NameColumn);
  // One pixel in lies on the picture's mask-coloured border, where the row's background must show.
  // Eight pixels in lies on the green square, which must keep its colour.
  EXPECT_EQ(shot.pixelColor(cell.left() + 1, cell.center().y()), muted);
  EXPECT_EQ(shot.pixelColor(cell.left() + 8, cell.center().y()), QColor(0, 0xA0, 0));
  // A palette with an inactive highlight of its own shows that one.
  QPalette own = widget->palette();
  // `other` still has the focus, so the inactive group applies. The colour is expected exactly as
  // given, with no further muting.
  own.setColor(QPalette::Inactive, QPalette::Highlight, QColor(200, 200, 120));
  form->setPalette(own);
  Settle();
  EXPECT_EQ(CellBackground(Screenshot(), name->Row(), NameColumn), QColor(200, 200, 120));
}

TEST_F(PaletteTest, ViewButtonsHaveToolTips) {
  // The cast is unchecked, so "tbrSort" has to remain a ToolbarView.
  auto* toolbar = static_cast<ToolbarView*>(widget->ViewOf("tbrSort"));
  EXPECT_EQ(toolbar->ButtonFor("prop")->toolTip(), QStringLiteral("Categorized"));
  EXPECT_EQ(toolbar->ButtonFor("sort")->toolTip(), QStringLiteral("Alphabetical"));
}

}  // namespace
}  // namespace propsheet::testing
