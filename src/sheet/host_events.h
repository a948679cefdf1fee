#pragma once
// The events the control raises to its host. A host derives from HostEvents,
// overrides the events it handles and attaches the sink to the sheet; every
// event runs synchronously and by-reference arguments carry the host's answer
// back. The methods stand in the order of the control's event interface.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/variant.h"

namespace propsheet {

class TProperty;
using PropertyRef = std::shared_ptr<TProperty>;

class HostEvents {
 public:
  virtual ~HostEvents() = default;

  // 1: the browse button of a property the host edits itself; twips as variants.
  virtual void Browse(const Variant& /*Left*/, const Variant& /*Top*/, const Variant& /*Width*/,
                      const PropertyRef& /*Prop*/) {}
  // 2, 3: the selected category is about to close or open; Cancel vetoes.
  virtual void CategoryCollapsed(bool& /*Cancel*/) {}
  virtual void CategoryExpanded(bool& /*Cancel*/) {}
  // 4: an editor is about to open for Prop; Cancel keeps it closed.
  virtual void EnterEditMode(const PropertyRef& /*Prop*/, bool& /*Cancel*/) {}
  // 5: the text of Prop's value; set UseDefault to let the sheet make it.
  virtual void GetDisplayString(const PropertyRef& /*Prop*/, std::string& /*DisplayString*/,
                                bool& /*UseDefault*/) {}
  // 6: part of the interface; the control never raises it.
  virtual void ParseString(const PropertyRef& /*Prop*/, std::string& /*Text*/, bool& /*Cancel*/) {}
  // 7: a value is about to be stored; the host may change NewValue or Cancel.
  virtual void PropertyChanged(const PropertyRef& /*Prop*/, Variant& /*NewValue*/, bool& /*Cancel*/) {}
  // 8: a property became the selected item.
  virtual void SelectionChanged(const PropertyRef& /*Prop*/) {}
  // 9: part of the interface; never raised.
  virtual void Click() {}
  // 10: a double click on a property row.
  virtual void DblClick() {}
  // 11 to 16: part of the interface; never raised.
  virtual void KeyDown(int16_t& /*KeyCode*/, int16_t /*Shift*/) {}
  virtual void KeyPress(int16_t& /*KeyAscii*/) {}
  virtual void KeyUp(int16_t& /*KeyCode*/, int16_t /*Shift*/) {}
  virtual void MouseDown(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
  virtual void MouseMove(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
  virtual void MouseUp(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
  // 17: an edited value was refused.
  virtual void EditError(std::string& /*ErrMessage*/) {}
  // 18: the sheet hides its editors; a host with editors of its own hides them too.
  virtual void HideControls() {}
  // 19, 20: a file or folder dialog is about to open; the host may change its settings.
  virtual void BrowseForFile(const PropertyRef& /*Prop*/, std::string& /*Title*/, std::string& /*InitDir*/,
                             std::string& /*Filter*/, int16_t& /*FilterIndex*/, int32_t& /*Flags*/) {}
  virtual void BrowseForFolder(const PropertyRef& /*Prop*/, std::string& /*Title*/, std::string& /*Path*/,
                               std::string& /*Prompt*/) {}
  // 21: the sheet was cleared.
  virtual void OnClear() {}
};

}  // namespace propsheet
