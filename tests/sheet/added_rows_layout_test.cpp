// A batch's rows put in the listed order before they are painted end up
// exactly where sorting them after painting puts them: each script fills
// one sheet in a plain batch and a twin whose grid is written once first
// (with what a cell holds already), so that its rebuild sorts.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "headless_sheet.h"
#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/grid/grid.h"
#include "sheet/property_sheet.h"

namespace propsheet {
namespace {

// What the rows show, with handles and pictures as positions in the
// sheet's list of objects and presence, so that two sheets compare.
struct RowsSeen {
  std::vector<std::string> cells;  // row by row, with RowData, MergeRow, height and styles
  std::vector<int32_t> objectRows;  // Row() of each category and property as listed
  std::vector<int32_t> cursor;      // SelectedRow, Row, Col, RowSel, ColSel, TopRow
  friend bool operator==(const RowsSeen&, const RowsSeen&) = default;
};

RowsSeen See(TPropertySheet& sheet) {
  RowsSeen seen;
  std::map<uint32_t, int> listed;
  for (const auto& category : *sheet.Categories()) {
    listed[category->Handle()] = static_cast<int>(listed.size());
    seen.objectRows.push_back(category->Row());
    for (const auto& prop : *category->Properties()) {
      listed[prop->Handle()] = static_cast<int>(listed.size());
      seen.objectRows.push_back(prop->Row());
    }
  }
  const Grid& g = *sheet.fGrid();
  for (int32_t r = 0; r < g.Rows(); ++r) {
    const auto found = listed.find(static_cast<uint32_t>(g.RowData(r)));
    std::string row = "#" + std::to_string(found == listed.end() ? -1 : found->second) + " merge " +
                      std::to_string(g.MergeRow(r)) + " height " + std::to_string(g.RowHeight(r));
    for (int32_t c = 0; c < g.Cols(); ++c) {
      CellStyle style = g.CellStyleAt(r, c);
      const bool picture = style.picture != nullptr;
      style.picture = nullptr;
      row += " | " + g.TextMatrix(r, c) + (picture ? " [picture]" : "") +
             (style == CellStyle{} ? "" : " [style " + std::to_string(style.backColor) + "/" +
                                              std::to_string(style.foreColor) + "/" +
                                              std::to_string(style.alignment) + "]");
    }
    seen.cells.push_back(row);
  }
  seen.cursor = {sheet.SelectedRow(), g.Row(), g.Col(), g.RowSel(), g.ColSel(), g.TopRow()};
  return seen;
}

using Script = std::function<void(TPropertySheet&)>;

struct Case {
  const char* name;
  Script before;  // run outside the batch
  Script batch;
  // Run by the n-th HideControls after the batch ends (0: none): the
  // rebuild's own is the first, the arranging of its rows the second.
  int hideControlsCall = 0;
  Script onHideControls = nullptr;
};

// Runs a case's handler from the HideControls it names.
struct HidingHost : HostEvents {
  TPropertySheet* sheet = nullptr;
  const Case* c = nullptr;
  int calls = -1;  // counting from the end of the batch
  void HideControls() override {
    if (calls < 0 || ++calls != c->hideControlsCall) return;
    c->onHideControls(*sheet);
  }
};

void AddAll(TCategory& category, const std::vector<std::string>& captions) {
  for (const auto& caption : captions) category.Properties()->Add(caption, Variant(caption + " value"));
}

const Case kCases[] = {
    {"captions round robin",
     nullptr,
     [](TPropertySheet& s) {
       std::vector<std::shared_ptr<TCategory>> categories;
       for (const char* caption : {"Layout", "Data", "Misc"}) categories.push_back(s.Categories()->Add(caption));
       for (int i = 0; i < 40; ++i) {
         categories[i % 3]->Properties()->Add("p" + std::to_string(i), i % 2 ? Variant(int32_t{i}) : Variant("t"));
       }
     }},
    {"categories added between properties, one empty, one collapsed",
     nullptr,
     [](TPropertySheet& s) {
       const auto a = s.Categories()->Add("A");
       AddAll(*a, {"a3", "a1"});
       const auto b = s.Categories()->Add("B", Variant::Missing(), "", false);
       AddAll(*b, {"b2"});
       AddAll(*a, {"a2"});
       s.Categories()->Add("Empty");
       AddAll(*b, {"b1", "B0"});
       AddAll(*a, {"a0"});
     }},
    {"a selection left from before a clear follows its object",
     [](TPropertySheet& s) {
       AddAll(*s.Categories()->Add("Old"), {"x", "y", "z", "w"});
       s.fGrid()->UserClick(3, NameColumn);
       s.Clear();
     },
     [](TPropertySheet& s) {
       const auto a = s.Categories()->Add("A");
       const auto b = s.Categories()->Add("B");
       AddAll(*a, {"a2"});
       AddAll(*b, {"b2"});
       AddAll(*a, {"a1"});
       AddAll(*b, {"b1"});
     }},
    {"a property removed in the batch keeps its row",
     nullptr,
     [](TPropertySheet& s) {
       const auto a = s.Categories()->Add("A");
       AddAll(*a, {"a2", "a1", "a3"});
       a->Properties()->Remove(Variant("a1"));
       AddAll(*s.Categories()->Add("B"), {"b1"});
     }},
    {"a property whose text the host makes",
     nullptr,
     [](TPropertySheet& s) {
       const auto a = s.Categories()->Add("A");
       AddAll(*a, {"a3", "a1"});
       a->Properties()->Add("a2", Variant("custom"), psCustom);
       AddAll(*s.Categories()->Add("B"), {"b2", "b1"});
     }},
    {"a property the host adds while the laid-out rows are arranged",
     nullptr,
     [](TPropertySheet& s) {
       const auto a = s.Categories()->Add("A");
       AddAll(*a, {"a3", "a1"});
       AddAll(*s.Categories()->Add("B"), {"b2", "b1"});
     },
     3,
     [](TPropertySheet& s) { AddAll(*s.Categories()->Item(Variant(int32_t{1})), {"a2"}); }},
    {"a row number the host writes while the laid-out rows are arranged",
     nullptr,
     [](TPropertySheet& s) {
       const auto a = s.Categories()->Add("A");
       AddAll(*a, {"a3", "a1"});
       AddAll(*s.Categories()->Add("B"), {"b2", "b1"});
     },
     3,
     [](TPropertySheet& s) { s.Categories()->Item(Variant(int32_t{1}))->Properties()->Item(Variant(int32_t{1}))->SetRow(0); }},
};

TEST(AddedRowsLayoutTest, EndsWhereTheSortAfterPaintingPutsTheRows) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HeadlessSheet laidOut, sorted;
    HidingHost hosts[2];
    for (HeadlessSheet* host : {&laidOut, &sorted}) {
      TPropertySheet& s = *host->sheet;
      HidingHost& events = hosts[host == &sorted];
      events.sheet = &s;
      events.c = &c;
      s.SetHostEvents(&events);
      if (c.before) c.before(s);
      s.BeginUpdate();
      c.batch(s);
      if (host == &laidOut) {
        EXPECT_TRUE(s.fGrid()->RowsAsAdded());
      } else {
        s.fGrid()->SetTextMatrix(0, 0, s.fGrid()->TextMatrix(0, 0));
      }
      if (c.onHideControls) events.calls = 0;
      s.EndUpdate();
    }
    EXPECT_EQ(See(*laidOut.sheet), See(*sorted.sheet));
    // And the view switch after it, which sorts by caption.
    laidOut.sheet->SetShowCategories(false);
    sorted.sheet->SetShowCategories(false);
    EXPECT_EQ(See(*laidOut.sheet), See(*sorted.sheet));
    laidOut.sheet->SetHostEvents(nullptr);
    sorted.sheet->SetHostEvents(nullptr);
  }
}

}  // namespace
}  // namespace propsheet
