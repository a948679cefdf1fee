// The sheet in a real window, driven through the real widgets: expanders,
// view buttons, cursor keys, the splitter, tooltips, focus and painting.
#include <QEventLoop>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QToolTip>

#include "platform/controls/image_list.h"
#include "platform/controls/list_box.h"
#include "platform/controls/toolbar.h"
#include "qt/pane_views.h"
#include "qt/qt_container.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Tests call Build() for a shown sheet with two categories and three properties, then drive it
// with mouse and key events at cell positions taken from the grid. Tests that need other rows, or
// handlers in place before the first paint, set those up before the form is shown.
class SheetWidgetTest : public QtSheetTest {
 protected:
  // The grid then holds Appearance, Caption, Width, Behaviour and Enabled in rows 0 to 4. Tests
  // rely on Caption and Width being neighbours and on Appearance coming first.
  void Build() {
    appearance = AddCategory("Appearance");
    caption = AddProperty(appearance, "Caption", Variant("Hello"), "The caption text");
    width = AddProperty(appearance, "Width", Variant(int32_t{120}));
    behaviour = AddCategory("Behaviour");
    enabled = AddProperty(behaviour, "Enabled", Variant(true));
    // Comes last because the first paint builds the rows; cell positions are of use only after it.
    ShowForm();
  }
  PictureRef StdPicture(const char* key) { return sheet().StdImages()->PictureOf(Variant(key)); }

  std::shared_ptr<TCategory> appearance, behaviour;
  std::shared_ptr<TProperty> caption, width, enabled;
};

TEST_F(SheetWidgetTest, ClickOnExpanderTogglesTheCategoryAndItsPicture) {
  Build();
  const int32_t row = appearance->Row();
  // One pixel above the centre: white in a minus box, on the vertical bar of a plus.
  const QPoint upper = InForm(CellCentre(row, MarginColumn)) - QPoint(0, 2);
  // Sampled before the click, so that the later comparison shows the picture changed on screen and
  // not just in the cell's style.
  const QColor before = PixelAt(Screenshot(), upper);
  ASSERT_EQ(grid().CellStyleAt(row, MarginColumn).picture, StdPicture("minus"));

  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(row, MarginColumn));
  EXPECT_FALSE(appearance->Expanded());
  EXPECT_EQ(grid().CellStyleAt(row, MarginColumn).picture, StdPicture("plus"));
  // Collapsing keeps the property's row in the grid and sets its height to 0, so row numbers stay
  // usable.
  EXPECT_EQ(grid().RowHeight(caption->Row()), 0);
  // The click changes the grid's data at once, but the screenshot needs the pending events and the
  // repaint to have run.
  Settle();
  EXPECT_NE(PixelAt(Screenshot(), upper), before);

  // The last argument delays this click by 600 milliseconds, which sets it apart from the click
  // before.
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(row, MarginColumn), 600);
  EXPECT_TRUE(appearance->Expanded());
  EXPECT_EQ(grid().CellStyleAt(row, MarginColumn).picture, StdPicture("minus"));
}

TEST_F(SheetWidgetTest, HostVetoThroughTheSignalKeepsTheCategoryOpen) {
  Build();
  int asked = 0;
  // The handler gets a pointer to the cancel flag; setting it stops the collapse before the state
  // or the picture changes.
  QObject::connect(widget->Signals(), &SheetSignals::categoryCollapsed, [&](bool* cancel) {
    ++asked;
    *cancel = true;
  });
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(appearance->Row(), MarginColumn));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(appearance->Expanded());
  EXPECT_EQ(grid().CellStyleAt(appearance->Row(), MarginColumn).picture, StdPicture("minus"));
}

TEST_F(SheetWidgetTest, DoubleClicksArriveAsOneClickAndOneDoubleClick) {
  // Through the window system, as a user's double click comes: the second
  // press is the double click, not another click.
  Build();
  // Starting collapsed lets the first double click show an expansion; Refresh brings the grid in
  // line before its row is used.
  appearance->SetExpanded(false);
  sheet().Refresh();
  int expands = 0, collapses = 0;
  QObject::connect(widget->Signals(), &SheetSignals::categoryExpanded, [&](bool*) { ++expands; });
  QObject::connect(widget->Signals(), &SheetSignals::categoryCollapsed, [&](bool*) { ++collapses; });
  const int32_t row = appearance->Row();

  // Events sent to the window handle take window coordinates, so the cell position is mapped with
  // InForm, unlike clicks sent straight to the grid view.
  QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, InForm(CellCentre(row, NameColumn)));
  EXPECT_TRUE(appearance->Expanded());
  EXPECT_EQ(expands, 1);

  // On the expander the click toggles and the double click toggles back.
  QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, InForm(CellCentre(row, MarginColumn)));
  EXPECT_TRUE(appearance->Expanded());
  // The category was open, so the click collapsed it and the double click expanded it again: one
  // collapse, and a second expansion on top of the one from the name cell.
  EXPECT_EQ(collapses, 1);
  EXPECT_EQ(expands, 2);
}

TEST_F(SheetWidgetTest, HostSinkHearsEventsBeforeTheSignals) {
  struct Sink : HostEvents {
    std::vector<std::string>* order;
    void GetDisplayString(const PropertyRef&, std::string& text, bool&) override {
      order->push_back("sink");
      text = "from sink";
    }
  } sink;
  std::vector<std::string> order;
  sink.order = &order;
  // Installed before the property exists, so the sink already hears the requests made during the
  // first paint.
  widget->SetHostEvents(&sink);
  QObject::connect(widget->Signals(), &SheetSignals::getDisplayString,
                   [&](const PropertyRef&, std::string* text, bool*) {
                     order.push_back("signal:" + *text);
                     *text = "from signal";
                   });
  auto category = AddCategory("Host");
  auto custom = category->Properties()->Add("Custom", Variant(int32_t{1}), psCustom);
  ShowForm();
  // At least two rather than exactly two, because painting may ask for the display text more than
  // once.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "sink");
  // The signal receives the text as the sink left it, and what the signal handler writes is the
  // text the cell shows.
  EXPECT_EQ(order[1], "signal:from sink");
  EXPECT_EQ(grid().TextMatrix(custom->Row(), ValueColumn), "from signal");
  // The sink is a local variable, while the widget lives until TearDown, so it must be detached
  // before the test returns.
  widget->SetHostEvents(nullptr);
}

TEST_F(SheetWidgetTest, AnErrorDuringUserInputIsReportedNotThrownIntoQt) {
  struct Refusing : HostEvents {
    // Thrown from inside a mouse event; exceptions must not travel through Qt's event delivery, so
    // the widget has to catch this one and report it.
    void CategoryCollapsed(bool&) override { throw Error(kErrInvalidCall, "Refused by the host", "Host"); }
  } refusing;
  widget->SetHostEvents(&refusing);
  Build();
  std::vector<std::pair<int, std::string>> errors;
  QObject::connect(widget, &PropertySheetWidget::controlError,
                   [&](int number, const QString&, const QString& source) {
                     errors.emplace_back(number, source.toStdString());
                   });
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(appearance->Row(), MarginColumn));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].first, kErrInvalidCall);
  // The reported source names the sheet's event handler that failed, not the "Host" given by the
  // thrown error.
  EXPECT_EQ(errors[0].second, "TPropertySheet.fGrid_Click");
  // The error came before the collapse took effect, so the category is still open.
  EXPECT_TRUE(appearance->Expanded());
  widget->SetHostEvents(nullptr);
}

TEST_F(SheetWidgetTest, ToolbarSwitchesToAlphabeticalViewAndBack) {
  Build();
  // ViewOf returns a general widget; the cast gives access to ButtonFor, which finds a button by
  // its key.
  auto* toolbar = static_cast<ToolbarView*>(widget->ViewOf("tbrSort"));
  ASSERT_NE(toolbar, nullptr);
  QToolButton* sorted = toolbar->ButtonFor("sort");
  QToolButton* categorized = toolbar->ButtonFor("prop");
  ASSERT_TRUE(sorted && categorized);
  EXPECT_TRUE(categorized->isChecked());

  QTest::mouseClick(sorted, Qt::LeftButton);
  EXPECT_FALSE(sheet().ShowCategories());
  EXPECT_TRUE(sorted->isChecked());
  EXPECT_FALSE(categorized->isChecked());
  // Category rows stay in the grid with height 0, and the margin that held the expanders shrinks
  // to width 0.
  EXPECT_EQ(grid().RowHeight(appearance->Row()), 0);
  EXPECT_EQ(grid().ColWidth(MarginColumn), 0);
  // Alphabetical: Caption, Enabled, Width among the rows that show.
  std::vector<std::string> shown;
  for (int32_t r = 0; r < grid().Rows(); ++r) {
    // Rows of height 0 are skipped, since the hidden category rows still carry their captions.
    if (grid().RowHeight(r) > 0) shown.push_back(grid().TextMatrix(r, NameColumn));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Caption", "Enabled", "Width"}));

  QTest::mouseClick(categorized, Qt::LeftButton);
  EXPECT_TRUE(sheet().ShowCategories());
  EXPECT_TRUE(categorized->isChecked());
  EXPECT_GT(grid().RowHeight(appearance->Row()), 0);
  // Switching back restores the category order, with the first category in row 0 again.
  EXPECT_EQ(grid().TextMatrix(0, NameColumn), "Appearance");
}

TEST_F(SheetWidgetTest, CursorKeysMoveTheHighlightAndSignalTheSelection) {
  Build();
  std::vector<std::string> selected;
  QObject::connect(widget->Signals(), &SheetSignals::selectionChanged,
                   [&](const PropertyRef& prop) { selected.push_back(prop->Caption()); });
  // The click gives the cursor keys a starting row and accounts for the first entry in the list of
  // selections.
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(caption->Row(), NameColumn));
  ASSERT_EQ(selected, std::vector<std::string>{"Caption"});

  QTest::keyClick(&gridView(), Qt::Key_Down);
  EXPECT_EQ(sheet().SelectedItem().get(), width.get());
  EXPECT_TRUE(width->Selected());
  EXPECT_FALSE(caption->Selected());
  // The highlight is the background of the name cell: it has to appear on the new row and leave
  // the old one.
  EXPECT_EQ(grid().CellStyleAt(width->Row(), NameColumn).backColor, sheet().SelBackColor());
  EXPECT_NE(grid().CellStyleAt(caption->Row(), NameColumn).backColor, sheet().SelBackColor());

  QTest::keyClick(&gridView(), Qt::Key_Up);
  EXPECT_EQ(sheet().SelectedItem().get(), caption.get());
  // Each move is signalled once with the newly selected property, including the return to Caption.
  EXPECT_EQ(selected, (std::vector<std::string>{"Caption", "Width", "Caption"}));
}

TEST_F(SheetWidgetTest, DraggingTheSplitterChangesTheDescriptionHeight) {
  Build();
  // The sheet's model measures in twips and the widgets in pixels; this factor converts between
  // them, for example 15 twips per pixel at 96 dpi.
  const double py = grid().System().TwipsPerPixelY();
  const int height = widget->height();
  ASSERT_EQ(sheet().DescriptionHeight(), 1000);
  // The bare band between the grid's bottom edge and the pane.
  const int band = static_cast<int>((grid().Top() + grid().Height()) / py) + 2;
  const int x = widget->width() / 2;
  // Pressing alone does not start the visible drag: the cursor stays an arrow until the first
  // move.
  QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(x, band));
  EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);
  QTest::mouseMove(widget, QPoint(x, band - 60));
  EXPECT_EQ(widget->cursor().shape(), Qt::SizeVerCursor);
  const QWidget* bar = widget->ViewOf("picSplitter");
  EXPECT_TRUE(bar->isVisible());
  // While dragging, the bar spans the full width, is 5 pixels high and has its top at the pointer.
  EXPECT_EQ(bar->geometry(), QRect(0, band - 60, widget->width(), 5));
  QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(x, band - 60));
  EXPECT_FALSE(bar->isVisible());

  const double barTop = (band - 60) * py;
  // The pane takes the space below the bar, less 75 twips. With 15 twips per pixel and a widget
  // 420 pixels high, a bar at y = 300 gives 6300 - 4500 - 75 = 1725.
  EXPECT_EQ(sheet().DescriptionHeight(), static_cast<int32_t>(std::lround(height * py - barTop - 75)));
  // Dragging upwards enlarges the pane.
  EXPECT_GT(sheet().DescriptionHeight(), 1000);
  const QWidget* pane = widget->ViewOf("picStatus");
  EXPECT_EQ(pane->height(), static_cast<int>(std::lround(sheet().DescriptionHeight() / py)));
}

TEST_F(SheetWidgetTest, SelectingAPropertyShowsItInTheDescriptionPane) {
  Build();
  // A click in the value column selects the row just as one in the name column does.
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(caption->Row(), ValueColumn));
  auto* head = qobject_cast<QLabel*>(widget->ViewOf("lblStatusHeadLine"));
  auto* body = qobject_cast<QLabel*>(widget->ViewOf("lblStatusBody"));
  ASSERT_TRUE(head && body);
  EXPECT_EQ(head->text(), QStringLiteral("Caption"));
  EXPECT_EQ(body->text(), QStringLiteral("The caption text"));
  EXPECT_TRUE(head->font().bold());
  EXPECT_TRUE(head->isVisible());
}

TEST_F(SheetWidgetTest, TooltipShowsTheRowsTooltipWhenShowToolTipsIsOn) {
  Build();
  caption->SetTooltipText("Caption tip");
  width->SetTooltipText("Width tip");
  const QPoint at = CellCentre(caption->Row(), NameColumn);
  // Sends a move and then the tooltip request that Qt would issue after a pause, both at the same
  // point, so no waiting is needed.
  const auto hover = [&](const QPoint& point) {
    // A plain move event: QTest::mouseMove moves the cursor, which offscreen delivers nothing.
    QMouseEvent move(QEvent::MouseMove, point, gridView().mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&gridView(), &move);
    QHelpEvent help(QEvent::ToolTip, point, gridView().mapToGlobal(point));
    QApplication::sendEvent(&gridView(), &help);
  };
  hover(at);
  EXPECT_FALSE(QToolTip::isVisible()) << "ShowToolTips is off";

  sheet().SetShowToolTips(true);
  hover(CellCentre(width->Row(), NameColumn));
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Width tip"));
  // Going back to the first row must replace the text, which shows that the tooltip follows the
  // row under the pointer.
  hover(at);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Caption tip"));

  // The tooltip belongs to the application, not to this form, so it is hidden before the next
  // test.
  QToolTip::hideText();
}

TEST_F(SheetWidgetTest, ManyRowsShowTheScrollBarAndScrollingMovesTheTopRow) {
  auto category = AddCategory("Many");
  // The batch keeps the 60 adds from rebuilding the grid one by one.
  sheet().BeginUpdate();
  for (int i = 0; i < 60; ++i) AddProperty(category, "Item " + std::to_string(100 + i), Variant(int32_t{i}));
  sheet().EndUpdate();
  ShowForm();
  ASSERT_TRUE(grid().HasVerticalScrollBar());
  QScrollBar* bar = gridView().VerticalScrollBar();
  EXPECT_TRUE(bar->isVisible());
  // The bar counts rows, not pixels: its value is the index of the top row.
  EXPECT_EQ(bar->maximum(), grid().MaxTopRow());
  // The layout left room for the bar: the value column ends where the bar begins.
  const double px = grid().System().TwipsPerPixelX();
  double columns = 0;
  for (int32_t c = 0; c < grid().Cols(); ++c) columns += grid().ColWidth(c);
  // Column widths are summed in twips and converted once; the extra pixel allows for rounding.
  EXPECT_LE(std::lround(columns / px), bar->x() + 1);

  int scrolls = 0;
  grid().Scroll.Connect([&] { ++scrolls; });
  // Moving the bar must reach the grid and raise its Scroll event exactly once, without an echo
  // from the view updating the bar.
  bar->setValue(10);
  EXPECT_EQ(grid().TopRow(), 10);
  EXPECT_EQ(scrolls, 1);
  // Row 10 is now the first one in view, and its cell starts at pixel 1.
  EXPECT_EQ(gridView().CellOrigin(10, NameColumn).y(), 1);
}

TEST_F(SheetWidgetTest, RedrawFalseSuspendsPaintingUntilReleased) {
  Build();
  sheet().SetRedraw(false);
  EXPECT_FALSE(widget->updatesEnabled());
  sheet().SetRedraw(true);
  EXPECT_TRUE(widget->updatesEnabled());
  EXPECT_TRUE(gridView().updatesEnabled());
}

TEST_F(SheetWidgetTest, FocusLeavingForTheHostHidesTheEditorsButPopupsDoNot) {
  // A sibling of the sheet inside the same form; focus moving to it leaves the control altogether.
  auto* other = new QLineEdit(form.get());
  other->setGeometry(0, 400, 100, 20);
  Build();
  int hides = 0, gridLosses = 0;
  QObject::connect(widget->Signals(), &SheetSignals::hideControls, [&] { ++hides; });
  grid().LostFocus.Connect([&] { ++gridLosses; });
  gridView().setFocus();
  QApplication::processEvents();

  // The list is part of the control although it becomes a window of its own, so focus moving into
  // it must not count as leaving.
  sheet().lstBox()->SetVisible(true);
  QWidget* list = widget->ViewOf("lstBox");
  ASSERT_TRUE(list->isWindow());  // moved out of the control when it was first shown
  EXPECT_EQ(list->windowType(), Qt::Tool);
  // Keyboard focus follows the active window, so the popup has to be activated before it can take
  // focus.
  QApplication::setActiveWindow(list);
  list->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), list);
  EXPECT_TRUE(sheet().lstBox()->HasFocus());
  EXPECT_EQ(gridLosses, 1);  // within the control: the grid's own loss, not the control's
  EXPECT_EQ(hides, 0);

  QApplication::setActiveWindow(form.get());
  other->setFocus();
  QApplication::processEvents();
  // Now the focus has left the control and its popups, so the editors are told to hide once, and
  // the list closes with them.
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(sheet().lstBox()->HasFocus());
  EXPECT_FALSE(list->isVisible());
}

TEST_F(SheetWidgetTest, PopupsOpenAtTheFormPositionTheCoreComputes) {
  // Moving the form off the screen's origin makes form and screen coordinates differ, so a missing
  // conversion shows.
  form->move(200, 150);
  Build();
  ListBox& list = *sheet().lstBox();
  // Position and size are in twips of the form: at 15 per pixel, 300 and 450 are the point (20,
  // 30) and the width 1500 is 100 pixels.
  list.Move(300, 450, 1500, 900);
  list.SetVisible(true);
  QWidget* view = widget->ViewOf("lstBox");
  const QPoint expected = form->mapToGlobal(QPoint(20, 30));
  EXPECT_EQ(view->geometry().topLeft(), expected);
  EXPECT_EQ(view->width(), 100);
}

TEST(QtContainerTest, TwipsPerPixelFollowTheLogicalDpi) {
  QWidget widget;
  QtContainer container(widget, true);
  const double dpi = widget.screen()->logicalDotsPerInchX();
  // An inch has 1440 twips, so 96 dpi gives 15 per pixel.
  EXPECT_DOUBLE_EQ(container.TwipsPerPixelX(), 1440.0 / dpi);
  EXPECT_TRUE(container.AmbientUserMode());
  QtContainer designer(widget, false);
  EXPECT_FALSE(designer.AmbientUserMode());
}

TEST_F(SheetWidgetTest, AddsOfOneTurnOfTheLoopRebuildWhenItTurns) {
  Build();
  // The first add outside a batch opens a fold: the property exists at once, but the rebuild waits
  // for the event loop.
  auto alpha = AddProperty(appearance, "Alpha", Variant(int32_t{1}));
  EXPECT_TRUE(sheet().FoldOpen());
  EXPECT_EQ(grid().TextMatrix(alpha->Row(), NameColumn), "") << "painted by the rebuild, at the turn";
  // Until the rebuild the new row sits provisionally at the end, after Enabled; the rebuild then
  // moves it directly under its category.
  EXPECT_GT(alpha->Row(), enabled->Row());
  QApplication::processEvents();
  EXPECT_FALSE(sheet().InUpdate());
  EXPECT_EQ(alpha->Row(), appearance->Row() + 1);
  EXPECT_EQ(grid().TextMatrix(alpha->Row(), NameColumn), "Alpha");

  // PaintNow closes the fold at once.
  auto beta = AddProperty(appearance, "Beta", Variant(int32_t{2}));
  // Beta lands right after Alpha without a turn of the event loop.
  widget->PaintNow();
  EXPECT_FALSE(sheet().InUpdate());
  EXPECT_EQ(beta->Row(), alpha->Row() + 1);

  // Switched off, each add rebuilds as the control specifies; switching off
  // closes a fold that is open.
  auto gamma = AddProperty(appearance, "Gamma", Variant(int32_t{3}));
  widget->SetFoldHostCalls(false);
  EXPECT_FALSE(sheet().InUpdate());
  // The rows under Appearance are now Alpha, Beta, Caption, Gamma and Width, in caption order.
  EXPECT_EQ(gamma->Row(), caption->Row() + 1);
  auto delta = AddProperty(appearance, "Delta", Variant(int32_t{4}));
  EXPECT_FALSE(sheet().InUpdate());
  // Delta sorts before Gamma and takes its place right after Caption, with the row already final
  // when the add returns.
  EXPECT_EQ(delta->Row(), caption->Row() + 1);
  EXPECT_EQ(grid().TextMatrix(delta->Row(), ValueColumn), "4");
}

TEST_F(SheetWidgetTest, AFoldLeftOpenByAClearOrAClosedWindowEndsQuietly) {
  Build();
  AddProperty(appearance, "Alpha", Variant(int32_t{1}));
  // Clears the sheet while the fold still refers to the property just added; the postponed rebuild
  // must cope with an empty sheet.
  sheet().Clear();
  QApplication::processEvents();
  EXPECT_FALSE(sheet().InUpdate());
  EXPECT_EQ(grid().Rows(), 0);
  AddProperty(AddCategory("Again"), "Beta", Variant(int32_t{2}));
  // Destroys the sheet too, so widget and sheet() must not be used after this. The events
  // processed next must not reach it, and the reset in TearDown finds nothing left to do.
  form.reset();  // the widget goes with its fold open
  QApplication::processEvents();
}

// A host's call into another sheet that runs its event pump has not given
// control back to the loop: this sheet's fold stays open until it has. A
// dialog's loop run from inside that pump is a loop: the fold closes there.
TEST_F(SheetWidgetTest, AFoldStaysOpenWhileAnotherSheetsCallRunsTheLoop) {
  Build();
  AddProperty(appearance, "Alpha", Variant(int32_t{1}));
  ASSERT_TRUE(sheet().FoldOpen());
  QtEventPump otherSheets;
  // The pump processes events as a call into another sheet would, and the fold must outlast it.
  otherSheets.Run();
  EXPECT_TRUE(sheet().FoldOpen());
  QApplication::processEvents();
  EXPECT_FALSE(sheet().FoldOpen());

  AddProperty(appearance, "Beta", Variant(int32_t{2}));
  // Starts true, so the test also fails if the timer inside the dialog does not run.
  bool openInDialog = true;
  // Queued, so that it runs when the pump below delivers events, which puts the dialog's loop
  // inside the pump.
  QMetaObject::invokeMethod(
      form.get(),
      [&] {
        QEventLoop dialog;
        // Fires once the dialog's loop is running, records whether the fold is still open there
        // and ends that loop.
        QTimer::singleShot(0, &dialog, [&] {
          openInDialog = sheet().FoldOpen();
          dialog.quit();
        });
        dialog.exec();
      },
      Qt::QueuedConnection);
  QtEventPump().Run();
  EXPECT_FALSE(openInDialog);
}

// The region of every paint of the grid view.
class PaintRegions : public QObject {
 public:
  // Watches the view from construction to destruction; the view must outlive this object, whose
  // destructor takes the filter off again.
  explicit PaintRegions(QWidget& view) : view_(view) { view.installEventFilter(this); }
  ~PaintRegions() override { view_.removeEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Regions add up over several paints; a test resets the field to start a new measurement.
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    // Returning false lets the view handle the event, so watching does not suppress the painting.
    return false;
  }

 private:
  QWidget& view_;
};

TEST_F(SheetWidgetTest, AChangedValueRepaintsItsOwnRow) {
  Build();
  PaintRegions regions(gridView());
  // The view gathers the changes in one pass of the loop and repaints in the next.
  auto flush = [] {
    QApplication::processEvents();
    QApplication::processEvents();
  };
  // Lets the paints left over from building the sheet finish before the record is cleared.
  flush();
  regions.painted = QRegion();
  width->SetValue(Variant(int32_t{250}));
  flush();
  EXPECT_TRUE(regions.painted.contains(CellCentre(width->Row(), ValueColumn)));
  EXPECT_TRUE(regions.painted.contains(CellCentre(width->Row(), NameColumn)));
  // The rows on either side stay untouched, which proves that the change did not repaint the whole
  // grid.
  EXPECT_FALSE(regions.painted.contains(CellCentre(caption->Row(), ValueColumn)));
  EXPECT_FALSE(regions.painted.contains(CellCentre(enabled->Row(), NameColumn)));

  // Rows appended below the visible area repaint none of those in view.
  regions.painted = QRegion();
  // The batch stays open until the end of the test, so the appended rows are seen without a
  // rebuild, which could repaint the visible ones.
  sheet().BeginUpdate();
  for (int i = 0; i < 80; ++i) AddProperty(behaviour, "Item " + std::to_string(100 + i), Variant(int32_t{i}));
  flush();  // the scroll bar comes, and the cells make room for it
  regions.painted = QRegion();
  // Adds straight to the grid, past the sheet's model, with tabs separating the cells of a row.
  for (int i = 0; i < 5; ++i) grid().AddItem("\t\t\t0");
  flush();
  EXPECT_FALSE(regions.painted.contains(CellCentre(caption->Row(), ValueColumn)));
  sheet().EndUpdate();
}

// A host call that fills rows in a batch runs the event pump: the view
// repaints nothing meanwhile and, once released, all that changed.
TEST_F(SheetWidgetTest, AHeldViewRepaintsNothingUntilReleasedAndThenAllThatChanged) {
  Build();
  auto flush = [] {
    QApplication::processEvents();
    QApplication::processEvents();
  };
  flush();
  bool held = true;
  // The view asks this function whether to wait. It reads the variable by reference, so changing
  // it later is enough to release the view.
  gridView().HoldSyncWhile([&] { return held; });
  PaintRegions regions(gridView());
  auto* bar = gridView().findChild<QScrollBar*>();
  ASSERT_TRUE(bar);
  // The few rows from Build fit, so a bar that appears later can only come from the rows added
  // below.
  ASSERT_FALSE(bar->isVisible());
  sheet().BeginUpdate();
  for (int i = 0; i < 80; ++i) AddProperty(appearance, "Item " + std::to_string(100 + i), Variant(int32_t{i}));
  flush();
  EXPECT_TRUE(regions.painted.isEmpty());
  EXPECT_FALSE(bar->isVisible());
  grid().SetBackColorBkg(0x00FFEEDD);  // a change of the whole grid waits as well
  flush();
  EXPECT_TRUE(regions.painted.isEmpty());

  // No call announces the release: the next passes of the event loop find the condition false and
  // catch up on all that was held.
  held = false;
  flush();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(regions.painted.contains(CellCentre(caption->Row(), ValueColumn)));
  sheet().EndUpdate();
}

}  // namespace
}  // namespace propsheet::testing
