// The image-list property page in a real dialog: it fills from a sheet on a
// form, takes typed indexes and a chosen list, and applies them.
#include <QComboBox>
#include <QLineEdit>

#include "design/image_list_page.h"
#include "platform/controls/image_list.h"
#include "platform/system/container.h"
#include "qt/image_list_page_dialog.h"
#include "qt/qt_container.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Opens the dialog on a sheet whose form holds two image lists and a control of another kind, then
// works its fields as a user would. Typed text and the chosen entry go into the dialog's page
// first, and the sheet changes when Apply or OK writes them. The sheet's images and its list are
// set before the dialog is built, because the dialog takes its starting contents from them. The
// last test lets the sheet go before the dialog does.
class ImageListPageDialogTest : public QtSheetTest {
 protected:
  void SetUp() override {
    QtSheetTest::SetUp();
    widget->Container().Form().AddControl("ImageList1", first);
    // The timer stands between the two image lists to show that the page offers image lists and
    // passes over other controls.
    widget->Container().Form().AddControl("Timer1", "Timer");
    widget->Container().Form().AddControl("ImageList2", second);
    sheet().SetExpandedImage(2);
    sheet().SetCollapsedImage(1);
    sheet().SetImageList(Variant(second));
    ShowForm();
    dialog = std::make_unique<ImageListPageDialog>(widget->SheetRef());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  }
  void TearDown() override {
    // The dialog works on the fixture's sheet, so it goes before the base class takes that down.
    dialog.reset();
    QtSheetTest::TearDown();
  }
  QComboBox* List() const { return qobject_cast<QComboBox*>(dialog->ViewOf("cmbImageList")); }
  QLineEdit* Field(const char* name) const { return qobject_cast<QLineEdit*>(dialog->ViewOf(name)); }
  // Replaces a field's text by typing, as a user does.
  void Retype(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    // End comes first so that the old text lies before the caret. Six Backspaces clear up to six
    // characters, more than the short indexes used here need.
    QTest::keyClick(field, Qt::Key_End);
    for (int i = 0; i < 6; ++i) QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }

  // Two separate lists of the same size, told apart by their handles when a test checks which one
  // was applied.
  ImageListRef first = std::make_shared<ImageList>(16, 16), second = std::make_shared<ImageList>(16, 16);
  std::unique_ptr<ImageListPageDialog> dialog;
};

TEST_F(ImageListPageDialogTest, FillsFromTheSheetOnItsForm) {
  ASSERT_TRUE(List() && Field("txtExpandedImage") && Field("txtCollapsedImage"));
  ASSERT_EQ(List()->count(), 3);
  EXPECT_EQ(List()->itemText(0), "(None)");
  EXPECT_EQ(List()->itemText(1), "ImageList1");
  EXPECT_EQ(List()->itemText(2), "ImageList2");
  EXPECT_EQ(List()->currentText(), "ImageList2");
  EXPECT_EQ(Field("txtExpandedImage")->text(), "2");
  EXPECT_EQ(Field("txtCollapsedImage")->text(), "1");
  EXPECT_TRUE(dialog->ApplyButton()->isEnabled());  // a filled page counts as changed
  // The fields stand where the page puts them, in the sheet's screen units.
  EXPECT_EQ(Field("txtExpandedImage")->x(), qRound(1776 / sheet().GetContainer()->TwipsPerPixelX()));
}

TEST_F(ImageListPageDialogTest, TypedIndexesAndAChosenListApply) {
  Retype(Field("txtCollapsedImage"), "3");
  // The page's own text box already has the 3, although nothing has been applied yet.
  EXPECT_EQ(dialog->Page().txtCollapsedImage.Text(), "3");
  List()->setFocus();
  QTest::keyClick(List(), Qt::Key_Up);  // from ImageList2 to ImageList1
  EXPECT_EQ(dialog->Page().cmbImageList.ListIndex(), 1);

  QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);

  EXPECT_EQ(sheet().CollapsedImage(), 3);
  // The untouched field is applied with the value it was filled with, so the expanded image stays
  // at 2.
  EXPECT_EQ(sheet().ExpandedImage(), 2);
  EXPECT_EQ(sheet().ImageListHandle(), first->hImageList());
  EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
  EXPECT_TRUE(dialog->ErrorText().isEmpty());
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ImageListPageDialogTest, AFailedApplyIsShownAndTheDialogStaysOpen) {
  Retype(Field("txtCollapsedImage"), "4");
  // "x" cannot be turned into an index, so the apply stops at this field with a type mismatch.
  Retype(Field("txtExpandedImage"), "x");
  QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->ErrorText(), "Error 13: Type mismatch");
  // The collapsed image is written before the expanded one and is not rolled back, so a failed
  // apply can leave the sheet partly changed.
  EXPECT_EQ(sheet().CollapsedImage(), 4);  // written before the failure
  EXPECT_EQ(sheet().ExpandedImage(), 2);
  // The button stays enabled after a failure, so the user can correct the field and try again.
  EXPECT_TRUE(dialog->ApplyButton()->isEnabled());

  dialog->accept();  // OK applies first, and fails the same way
  EXPECT_TRUE(dialog->isVisible());
  // With a number in the field, the same call applies, closes the dialog and reports Accepted.
  Retype(Field("txtExpandedImage"), "5");
  dialog->accept();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(sheet().ExpandedImage(), 5);
}

TEST_F(ImageListPageDialogTest, ASheetReleasedMeanwhileTakesNothing) {
  std::shared_ptr<TPropertySheet> kept = widget->SheetRef();
  ImageListPageDialog orphan(kept);
  // This reference has to go before the widget is deleted, since it would otherwise keep the sheet
  // alive.
  kept.reset();
  delete widget;
  widget = nullptr;
  // With no sheet left to write to, Apply counts as a success. The list still has its three
  // entries from when the dialog was built, although it was not shown.
  EXPECT_TRUE(orphan.Apply());
  EXPECT_EQ(qobject_cast<QComboBox*>(orphan.ViewOf("cmbImageList"))->count(), 3);
}

}  // namespace
}  // namespace propsheet::testing
