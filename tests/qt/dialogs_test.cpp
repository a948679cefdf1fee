// The dialog browses on real Qt dialogs: each opens from the sheet's "dots"
// button in a shown window, is answered as a user answers it, and the choice
// is stored and painted.
#include <QCheckBox>
#include <QColorDialog>
#include <QScreen>
#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "platform/system/font.h"
#include "platform/system/picture.h"
#include "qt/folder_chooser.h"
#include "dialogs/common_dialog.h"
#include "dialogs/dialog_enums.h"
#include "error_number.h"
#include "qt/qt_dialog_backend.h"
#include "qt_fixture.h"
#include "sample_sheet.h"

namespace propsheet::testing {
namespace {

// Opens real Qt dialogs, from the browse button of a property row or from a cCommonDialog used
// directly, and answers each from inside its own modal loop. Showing a dialog blocks the test, so
// a short timer started beforehand looks for an active modal widget of the expected type, and a
// callback then fills in and closes it. Only after that does the blocked call return and the test
// compare what was stored, and for property rows what the cell paints. The files used live in a
// temporary directory owned by the fixture.
class QtDialogsTest : public QtSheetTest {
 protected:
  void SetUp() override {
    QtSheetTest::SetUp();
    // Every path in these tests is built from this directory, so nothing can run without it.
    ASSERT_TRUE(files.isValid());
    general = AddCategory("General");
  }
  std::shared_ptr<TProperty> Add(const std::string& caption, const Variant& value, psPropertyType type) {
    return general->Properties()->Add(caption, value, type);
  }
  // Clicks the value, then the "dots" button; `answer` acts on the modal
  // dialog as soon as it is up. Returns whether a dialog of type D showed.
  template <class D>
  bool BrowseAndAnswer(const std::shared_ptr<TProperty>& prop, std::function<void(D&)> answer) {
    QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(prop->Row(), ValueColumn));
    auto* button = qobject_cast<QToolButton*>(widget->ViewOf("cmdBrowse"));
    // Without a visible button there is nothing to click, and the caller sees false.
    if (!button || !button->isVisible()) return false;
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // The cast gives null for a dialog of another type, so the poll goes on until a D is up.
      auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      // Stopped before the answer runs, so that a further tick cannot answer the same dialog
      // twice.
      poll.stop();
      shown = true;
      // The answer must close the dialog, because the click on the button returns only then.
      answer(*dialog);
    });
    poll.start(5);
    QTest::mouseClick(button, Qt::LeftButton);
    // Still running if no dialog came up, in which case shown has stayed false.
    poll.stop();
    Settle();
    return shown;
  }
  QString File(const QString& name) { return files.filePath(name); }
  std::string CellText(const std::shared_ptr<TProperty>& prop) { return grid().TextMatrix(prop->Row(), ValueColumn); }

  QTemporaryDir files;
  std::shared_ptr<TCategory> general;
};

TEST_F(QtDialogsTest, FileDialogChoosesAFile) {
  // Opening for writing creates an empty file, and the temporary QFile closes it at the end of the
  // statement.
  QFile(File("notes.txt")).open(QIODevice::WriteOnly);
  auto file = Add("Notes", Variant(""), psFile);
  ShowForm();
  QString title;
  QStringList filters;
  ASSERT_TRUE(BrowseAndAnswer<QFileDialog>(file, [&](QFileDialog& dialog) {
    // Copied out here because the dialog can no longer be asked once the browse has returned.
    title = dialog.windowTitle();
    filters = dialog.nameFilters();
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    dialog.setDirectory(files.path());
    dialog.selectFile(File("notes.txt"));
    // accept() is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(&dialog, "accept");
  }));
  EXPECT_EQ(title, QStringLiteral("Open"));
  // The pattern shows twice because the description already contains "(*.*)" and the conversion to
  // a Qt filter appends the pattern again in brackets.
  EXPECT_EQ(filters, QStringList{QStringLiteral("All files (*.*) (*.*)")});
  EXPECT_EQ(file->Value().ToString(), File("notes.txt").toStdString());
  EXPECT_EQ(CellText(file), File("notes.txt").toStdString());

  // Cancelled: nothing stored, and the next click opens the dialog again.
  ASSERT_TRUE(BrowseAndAnswer<QFileDialog>(file, [](QFileDialog& dialog) { dialog.reject(); }));
  EXPECT_EQ(file->Value().ToString(), File("notes.txt").toStdString());
  EXPECT_TRUE(BrowseAndAnswer<QFileDialog>(file, [](QFileDialog& dialog) { dialog.reject(); }));
}

TEST_F(QtDialogsTest, PictureDialogLoadsAPng) {
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(QColor(0, 128, 255));
  ASSERT_TRUE(image.save(File("logo.png")));
  auto picture = Add("Logo", Variant(), psPicture);
  ShowForm();
  ASSERT_TRUE(BrowseAndAnswer<QFileDialog>(picture, [&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open Picture"));
    dialog.setDirectory(files.path());
    dialog.selectNameFilter(dialog.nameFilters().last());  // "All Files": the picture filter's ".png" is as written
    dialog.selectFile(File("logo.png"));
    QMetaObject::invokeMethod(&dialog, "accept");
  }));
  // Asserted first, since the next line dereferences the object.
  ASSERT_TRUE(picture->Value().IsObject());
  const auto* loaded = ObjectAs<Picture>(*picture->Value().AsObject());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 4);
  EXPECT_EQ(loaded->Height(), 3);
  // The fill colour (0, 128, 255) as opaque ARGB: alpha FF, red 00, green 80, blue FF.
  EXPECT_EQ(loaded->PixelAt(1, 1), 0xFF0080FFu);
  EXPECT_EQ(loaded->SourcePath(), File("logo.png").toStdString());
  EXPECT_EQ(CellText(picture), "(Picture)");
}

TEST_F(QtDialogsTest, FolderChooserOpensOnThePathShowsTheSelectionAndChooses) {
  ASSERT_TRUE(QDir(files.path()).mkpath("build/out"));
  auto folder = Add("Output", Variant(files.path().toStdString()), psFolder);
  ShowForm();
  QString openedOn, status;
  ASSERT_TRUE(BrowseAndAnswer<FolderChooser>(folder, [&](FolderChooser& chooser) {
    // Read before Select changes it, to show that the chooser started on the property's stored
    // path.
    openedOn = chooser.SelectedPath();
    chooser.Select(File("build/out"));
    status = chooser.StatusText();
    chooser.accept();
  }));
  EXPECT_EQ(openedOn, files.path());
  EXPECT_EQ(status, File("build/out"));
  EXPECT_EQ(folder->Value().ToString(), File("build/out").toStdString());
  EXPECT_EQ(CellText(folder), File("build/out").toStdString());
}

TEST_F(QtDialogsTest, ColourDialogChoosesAColour) {
  // Red is the low byte of a stored colour, so 0x0000FF has to open the dialog on (255, 0, 0).
  auto colour = Add("Back colour", Variant(int32_t{0x0000FF}), psColor);
  ShowForm();
  QColor startedOn;
  ASSERT_TRUE(BrowseAndAnswer<QColorDialog>(colour, [&](QColorDialog& dialog) {
    startedOn = dialog.currentColor();
    dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog.accept();
  }));
  EXPECT_EQ(startedOn, QColor(255, 0, 0));
  // Red 0x12 goes to the low byte, green 0x34 to the middle and blue 0x56 to the high one, giving
  // 0x563412.
  EXPECT_EQ(colour->Value().AsLong(), 0x563412);
  // The swatch in the value cell shows the new colour.
  const QPoint origin = gridView().CellOrigin(colour->Row(), ValueColumn);
  const QImage shot = Screenshot();
  bool swatch = false;
  // Scans 20 pixels along one line, 6 below the top of the cell, and stops at the first match, so
  // the swatch's exact left edge does not matter.
  for (int x = 0; x < 20 && !swatch; ++x) {
    swatch = PixelAt(shot, InForm(origin + QPoint(x, 6))) == QColor(0x12, 0x34, 0x56);
  }
  EXPECT_TRUE(swatch);
}

TEST_F(QtDialogsTest, FontDialogChoosesAFont) {
  auto font = Add("Caption font", Variant(std::make_shared<Font>("DejaVu Sans", 8.25)), psFont);
  ShowForm();
  double startedAt = 0;
  ASSERT_TRUE(BrowseAndAnswer<QFontDialog>(font, [&](QFontDialog& dialog) {
    startedAt = dialog.currentFont().pointSizeF();
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    dialog.setCurrentFont(chosen);
    dialog.accept();
  }));
  // The property holds 8.25 points, but the dialog starts on the whole size 8.
  EXPECT_EQ(startedAt, 8);
  const auto* stored = ObjectAs<Font>(*font->Value().AsObject());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Name(), "DejaVu Sans");
  EXPECT_EQ(stored->Size(), 14);
  EXPECT_TRUE(stored->Bold());
  EXPECT_EQ(CellText(font), sheet().GetPropertyDisplayString(font));
  EXPECT_NE(CellText(font).find("DejaVu Sans"), std::string::npos);
}

TEST_F(QtDialogsTest, TheDemosBrowseRowsOpenRealDialogs) {
  const ImageListRef images = demo::FillSample(sheet());
  // Rows are clicked at their place on screen, so the categories are expanded and the form is made
  // tall before it is shown.
  for (const auto& category : *sheet().Categories()) category->SetExpanded(true);
  sheet().Refresh();
  form->resize(400, 1200);
  widget->setGeometry(0, 0, 400, 1200);
  ShowForm();
  // Takes the common base class, so one lambda serves all four dialog types.
  const auto reject = [](QDialog& dialog) { dialog.reject(); };
  const auto file = [&](const auto& p) { return BrowseAndAnswer<QFileDialog>(p, reject); };
  // The dialog type is a template argument, so each row carries its own function, which returns
  // true only if that kind of dialog showed.
  const std::pair<const char*, std::function<bool(const std::shared_ptr<TProperty>&)>> cases[] = {
      {"Document", file},
      {"Picture", file},
      {"Folder", [&](const auto& p) { return BrowseAndAnswer<FolderChooser>(p, reject); }},
      {"BackColor", [&](const auto& p) { return BrowseAndAnswer<QColorDialog>(p, reject); }},
      {"Font", [&](const auto& p) { return BrowseAndAnswer<QFontDialog>(p, reject); }},
  };
  for (const auto& [caption, opens] : cases) {
    const auto prop = sheet().Properties(Variant(caption));
    ASSERT_TRUE(prop) << caption;
    const Variant before = prop->Value();
    EXPECT_TRUE(opens(prop)) << caption;
    // Objects are compared by identity: after a cancel the property must hold the same object, not
    // an equal copy. Other values are compared as text.
    if (before.IsObject()) {
      EXPECT_EQ(prop->Value().AsObject(), before.AsObject()) << caption;
    } else {
      EXPECT_EQ(prop->Value().ToString(), before.ToString()) << caption;
    }
  }
}

// A modal dialog shown by `show`, answered by `answer` once it is up.
template <class D>
void WhenShown(std::function<void(D&)> answer, const std::function<void()>& show) {
  // The poll is local, so show must block until the dialog closes; once this function returns,
  // nothing is left to answer it.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll.stop();
    answer(*dialog);
  });
  poll.start(5);
  show();
}

TEST_F(QtDialogsTest, AHookedDialogRaisesItsEventsAndCanBeCentred) {
  ShowForm();
  auto dialog = std::make_shared<cCommonDialog>();
  dialog->HookDialog = true;
  dialog->flags = CC_FULLOPEN | CC_ANYCOLOR;
  std::vector<std::string> seen;
  int32_t left = -1, top = -1, width = 0, height = 0;
  dialog->Events.InitDialog.Connect([&](WindowHandle hDlg) {
    seen.push_back("init");
    // Centred before the size is read, so left and top hold the position the dialog is given while
    // it initialises. The answer later records where it really stands.
    dialog->CentreDialog(hDlg);
    dialog->GetDialogSize(hDlg, left, top, width, height);
  });
  dialog->Events.DialogClose.Connect([&] { seen.push_back("close"); });
  QRect shownAt;
  WhenShown<QColorDialog>(
      [&](QColorDialog& d) {
        shownAt = d.frameGeometry();
        d.setCurrentColor(Qt::green);
        d.accept();
      },
      [&] { dialog->ShowColor(); });
  // The order matters as well as the count: one init before the answer and one close after it.
  EXPECT_EQ(seen, (std::vector<std::string>{"init", "close"}));
  EXPECT_EQ(dialog->Color, 0x00FF00);
  EXPECT_GT(width, 0);
  EXPECT_EQ(QPoint(left, top), shownAt.topLeft());
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Halving an odd remainder drops half a pixel, hence the tolerance of 1.
  EXPECT_NEAR(left, area.left() + (area.width() - width) / 2, 1);
}

TEST_F(QtDialogsTest, TheOwnerMayKeepAHookedFileDialogOpen) {
  QFile(File("a.txt")).open(QIODevice::WriteOnly);
  ShowForm();
  auto dialog = std::make_shared<cCommonDialog>();
  dialog->HookDialog = true;
  int asked = 0;
  // Refuses the first OK and lets the second through.
  dialog->Events.DialogOK.Connect([&](bool& cancel) { cancel = ++asked == 1; });
  bool stayedOpen = false;
  WhenShown<QFileDialog>(
      [&](QFileDialog& d) {
        d.setDirectory(files.path());
        d.selectFile(File("a.txt"));
        QMetaObject::invokeMethod(&d, "accept");
        // Read between the two accepts: the first was refused, so the dialog must still be up, and
        // the second one closes it.
        stayedOpen = d.isVisible();
        QMetaObject::invokeMethod(&d, "accept");
      },
      [&] { dialog->ShowOpen(); });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(dialog->Filename, File("a.txt").toStdString());
}

TEST_F(QtDialogsTest, FileDialogTakesSeveralFilesTheReadOnlyBoxAndTheDefaultExtension) {
  for (const char* name : {"a.txt", "b.txt"}) QFile(File(name)).open(QIODevice::WriteOnly);
  ShowForm();
  cCommonDialog dialog;
  dialog.flags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
  dialog.InitDir = files.path().toStdString();
  // Descriptions and patterns alternate between the bars, so these four parts make two filters.
  dialog.Filter = "Text|*.txt|All|*";
  QStringList filters;
  WhenShown<QFileDialog>(
      [&](QFileDialog& d) {
        filters = d.nameFilters();
        EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFiles);
        auto* readOnly = d.findChild<QCheckBox*>();
        ASSERT_NE(readOnly, nullptr);
        readOnly->setChecked(true);
        // Quoted names separated by a space are how the dialog's name field holds several files.
        // They carry no path and resolve against InitDir.
        d.selectFile(QStringLiteral("\"a.txt\" \"b.txt\""));
        QMetaObject::invokeMethod(&d, "accept");
      },
      [&] { dialog.ShowOpen(); });
  EXPECT_EQ(filters, (QStringList{QStringLiteral("Text (*.txt)"), QStringLiteral("All (*)")}));
  // The flag was not among those set before showing, so it can only come from the ticked box.
  EXPECT_TRUE(dialog.flags & OFN_READONLY);
  std::string dir;
  std::vector<std::string> names;
  int32_t count = 0;
  // Splits the result into the shared directory and the bare file names.
  dialog.ParseMultiFileName(dir, names, count);
  EXPECT_EQ(dir, files.path().toStdString());
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt"}));

  cCommonDialog save;
  save.DefaultExt = "txt";
  save.InitDir = files.path().toStdString();
  WhenShown<QFileDialog>(
      [&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d.findChild<QCheckBox*>(), nullptr);  // a save dialog has no read-only box
        d.selectFile(QStringLiteral("report"));
        QMetaObject::invokeMethod(&d, "accept");
      },
      [&] { save.ShowSave(); });
  // The name was given without an extension, so DefaultExt is added: "report" becomes "report.txt"
  // in InitDir.
  EXPECT_EQ(save.Filename, File("report.txt").toStdString());
}

TEST_F(QtDialogsTest, HelpViewerOpensAnExistingFileAndReportsFailures) {
  auto backend = std::make_shared<QtDialogBackend>();
  // This program exits at once with success and ignores its arguments, so no real viewer opens.
  backend->SetHelpViewer(QStringLiteral("/bin/true"));
  ScopedDialogBackend installed(backend);
  QFile(File("help; rm -rf x.html")).open(QIODevice::WriteOnly);
  cCommonDialog help;
  // The name contains spaces and a semicolon and must still be found as one path.
  help.HelpFile = File("help; rm -rf x.html").toStdString();
  help.HelpCommand = HELP_CONTENTS;
  EXPECT_EQ(ErrorNumberOf([&] { help.ShowHelp(); }), 0);
  help.HelpFile = File("missing.html").toStdString();
  // Caught by hand because the description is checked along with the number, and a call that does
  // not throw has to count as a failure.
  try {
    help.ShowHelp();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ENOENT);
    EXPECT_EQ(e.Description(), std::strerror(ENOENT));
  }
  backend->SetHelpViewer(File("no-such-viewer"));
  // Back to the file that exists, so only the viewer that cannot start is left to cause the error.
  // Its number is left open, as long as it is not 0.
  help.HelpFile = File("help; rm -rf x.html").toStdString();
  EXPECT_NE(ErrorNumberOf([&] { help.ShowHelp(); }), 0);
}

}  // namespace
}  // namespace propsheet::testing
