// The grid as assistive technology sees it: a table of the shown rows with
// name, value, description and state, kept current as values, the
// selection and the shown rows change.
#include <QAccessible>
#include <QAccessibleInterface>

#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Reads the grid through Qt's accessibility interfaces, as a screen reader would, and compares the
// result with the sheet. The table has one child per shown row, and its cells belong to those
// rows. The setup mixes plain, password and read-only properties with an open and a closed
// category, so that the various states turn up in one table. Rows are looked up by name where a
// test changes the sheet, because expanding a category alters their number.
class GridAccessibleTest : public QtSheetTest {
 protected:
  void SetUp() override {
    QtSheetTest::SetUp();
    appearance = AddCategory("Appearance");
    width = AddProperty(appearance, "Width", Variant(int32_t{120}), "How wide, in pixels");
    secret = appearance->Properties()->Add("Secret", Variant("hunter2"), psString);
    secret->SetFormat("Password");
    version = AddProperty(appearance, "Version", Variant("1.0"));
    version->SetReadOnly(true);
    behaviour = AddCategory("Behaviour", false);
    AddProperty(behaviour, "Enabled", Variant(true));
    ShowForm();
  }
  QAccessibleInterface* Table() {
    // Queried afresh on each call. The check is a non-fatal one because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&gridView());
    EXPECT_TRUE(table);
    return table;
  }
  QAccessibleInterface* RowNamed(const QString& name) {
    QAccessibleInterface* table = Table();
    for (int i = 0; table && i < table->childCount(); ++i) {
      // A linear search that returns the first row with this name. A miss is recorded as a failure
      // and gives null, so callers that go on to use the row several times assert on it first.
      if (table->child(i)->text(QAccessible::Name) == name) return table->child(i);
    }
    ADD_FAILURE() << "no row " << name.toStdString();
    return nullptr;
  }
  void ClickRow(const std::shared_ptr<TProperty>& prop) {
    // Clicks the name column, which selects the row just as the value column does.
    QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(prop->Row(), NameColumn));
    QApplication::processEvents();
  }

  std::shared_ptr<TCategory> appearance, behaviour;
  std::shared_ptr<TProperty> width, secret, version;
};

TEST_F(GridAccessibleTest, TheGridIsATableOfTheShownRowsWithNameValueAndState) {
  QAccessibleInterface* table = Table();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->role(), QAccessible::Table);
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_TRUE(cells);
  EXPECT_EQ(cells->columnCount(), 2);

  enum Kind { Editable, ReadOnly, Expanded, Collapsed };
  // The expected rows stand in shown order, sorted by name within their category: Width was added
  // first but comes last of the three. The password has seven characters and so reads as seven
  // asterisks.
  struct Row {
    const char* name;
    const char* value;
    const char* description;
    Kind kind;
  } expected[] = {
      {"Appearance", "", "", Expanded},
      {"Secret", "*******", "", Editable},  // as painted: never the password
      {"Version", "1.0", "", ReadOnly},
      {"Width", "120", "How wide, in pixels", Editable},
      {"Behaviour", "", "", Collapsed},  // its Enabled row is hidden: no row
  };
  // A fatal check, because the loop below indexes the expected rows by the table's own row count.
  ASSERT_EQ(cells->rowCount(), static_cast<int>(std::size(expected)));
  ASSERT_EQ(table->childCount(), cells->rowCount());
  for (int i = 0; i < cells->rowCount(); ++i) {
    const Row& want = expected[i];
    SCOPED_TRACE(want.name);
    QAccessibleInterface* row = table->child(i);
    ASSERT_TRUE(row && row->isValid());
    EXPECT_EQ(row->role(), QAccessible::Row);
    EXPECT_EQ(row->parent(), table);
    // The index and the child must agree in both directions, or a reader could not tell where it
    // is in the table.
    EXPECT_EQ(table->indexOfChild(row), i);
    EXPECT_EQ(row->text(QAccessible::Name).toStdString(), want.name);
    EXPECT_EQ(row->text(QAccessible::Value).toStdString(), want.value);
    EXPECT_EQ(row->text(QAccessible::Description).toStdString(), want.description);
    const QAccessible::State state = row->state();
    // One kind decides five flags. Both category kinds must report expandable, and they are
    // neither editable nor read-only.
    EXPECT_EQ(bool(state.editable), want.kind == Editable);
    EXPECT_EQ(bool(state.readOnly), want.kind == ReadOnly);
    EXPECT_EQ(bool(state.expandable), want.kind == Expanded || want.kind == Collapsed);
    EXPECT_EQ(bool(state.expanded), want.kind == Expanded);
    EXPECT_EQ(bool(state.collapsed), want.kind == Collapsed);

    // The cells: the name, then the value, each where the grid draws it.
    QAccessibleInterface* name = cells->cellAt(i, 0);
    QAccessibleInterface* value = cells->cellAt(i, 1);
    ASSERT_TRUE(name && value);
    EXPECT_EQ(name->role(), QAccessible::Cell);
    EXPECT_EQ(name->text(QAccessible::Name).toStdString(), want.name);
    EXPECT_EQ(value->text(QAccessible::Value).toStdString(), want.value);
    EXPECT_EQ(value->tableCellInterface()->columnIndex(), 1);
    EXPECT_EQ(value->tableCellInterface()->rowIndex(), i);
    // The table hands out the cell, but the cell's parent is its row.
    EXPECT_EQ(value->parent(), row);
    EXPECT_TRUE(row->rect().contains(value->rect().center()));
    // A hit test on the table stops at the row and does not go down to the cell under the point.
    EXPECT_EQ(table->childAt(row->rect().center().x(), row->rect().center().y()), row);
  }
}

// A reader keeps the row it was given: a new value shows in it, the
// selection moves to the clicked row, and expanding a category adds rows.
TEST_F(GridAccessibleTest, TheTableFollowsValuesSelectionAndExpanding) {
  QAccessibleInterface* row = RowNamed("Width");
  ASSERT_TRUE(row);
  width->SetValue(Variant(int32_t{130}));
  Settle();
  // The comparison is by pointer: a changed value must not replace the row object that a reader
  // may be holding. The new text then has to show through the old pointer.
  ASSERT_EQ(RowNamed("Width"), row);
  EXPECT_EQ(row->text(QAccessible::Value).toStdString(), "130");
  // Width is row 3, after Appearance, Secret and Version. The value cell gives its text as its
  // name too, so a reader that asks just for names still hears 130.
  EXPECT_EQ(Table()->tableInterface()->cellAt(3, 1)->text(QAccessible::Name).toStdString(), "130");

  ClickRow(version);
  QAccessibleInterface* selected = RowNamed("Version");
  ASSERT_TRUE(selected);
  EXPECT_TRUE(selected->state().selected);
  EXPECT_TRUE(selected->state().focused);
  EXPECT_FALSE(RowNamed("Width")->state().selected);
  EXPECT_EQ(Table()->focusChild(), selected);
  // Version is row 2, counted from 0 with the category rows included.
  EXPECT_EQ(Table()->tableInterface()->selectedRows(), QList<int>{2});
  EXPECT_TRUE(Table()->tableInterface()->isRowSelected(2));

  behaviour->SetExpanded(true);
  sheet().Refresh();
  Settle();
  // The five rows from before plus Enabled, which its closed category had kept out of the table.
  ASSERT_EQ(Table()->childCount(), 6);
  QAccessibleInterface* enabled = RowNamed("Enabled");
  ASSERT_TRUE(enabled);
  EXPECT_EQ(enabled->text(QAccessible::Value).toStdString(), "True");
  EXPECT_TRUE(enabled->state().editable);
  EXPECT_TRUE(RowNamed("Behaviour")->state().expanded);
}

}  // namespace
}  // namespace propsheet::testing
