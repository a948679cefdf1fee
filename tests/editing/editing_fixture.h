#pragma once
// A sheet being edited as a user does it: rows clicked on the grid, text
// typed and keys pressed in the editor, through the controls' input entry
// points only, with a host that logs what it hears and may answer.
#include <functional>
#include <string>

#include "platform/controls/command_button.h"
#include "platform/controls/text_box.h"
#include "platform/controls/up_down.h"
#include "sheet/sheet_fixture.h"

namespace propsheet::testing {

struct EditingHost : RecordingHost {
  std::function<void(const PropertyRef&, bool&)> onEnterEditMode;
  std::function<void(const PropertyRef&, Variant&, bool&)> onPropertyChanged;
  std::function<void(std::string&)> onEditError;
  std::vector<std::string> errors;

  void EnterEditMode(const PropertyRef& prop, bool& cancel) override {
    log.push_back("EnterEditMode:" + prop->Caption());
    if (onEnterEditMode) onEnterEditMode(prop, cancel);
  }
  void PropertyChanged(const PropertyRef& prop, Variant& value, bool& cancel) override {
    log.push_back("PropertyChanged:" + prop->Caption() + "=" + (value.IsObject() ? "(object)" : value.IsArray() ? "(array)" : value.ToString()));
    if (onPropertyChanged) onPropertyChanged(prop, value, cancel);
  }
  void EditError(std::string& message) override {
    log.push_back("EditError");
    errors.push_back(message);
    if (onEditError) onEditError(message);
  }
  void DblClick() override { log.push_back("DblClick"); }
};

class EditingTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    sheet->SetHostEvents(&editHost);
    general = AddCategory("General");
  }
  std::shared_ptr<TProperty> Add(const std::string& caption, const Variant& value, psPropertyType type = psNone) {
    return general->Properties()->Add(caption, value, type);
  }
  // A click on the property's value cell, which selects it and opens its editor.
  void Select(const std::shared_ptr<TProperty>& prop) { grid().UserClick(prop->Row(), ValueColumn); }
  // Selects the property, types the text over the selected editor text and
  // presses Enter.
  void Enter(const std::shared_ptr<TProperty>& prop, const std::string& text) {
    Select(prop);
    box().UserType(text);
    box().UserPressKey(kKeyReturn);
  }
  TextBox& box() { return *sheet->txtBox(); }
  UpDown& spin() { return *sheet->UpDown(); }
  std::vector<std::string>& log() { return editHost.log; }

  EditingHost editHost;
  std::shared_ptr<TCategory> general;
};

}  // namespace propsheet::testing
