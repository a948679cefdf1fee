/*
 * Relays each sheet event twice, first as a call to the attached sink, then as a Qt signal.
 * By-reference arguments are the same variables in both stages, so slots see what the sink wrote
 * and may overwrite it, and the last writer decides. The sink is a plain pointer that is not
 * owned: it must outlive its use here or be detached first. Beside the relay, approved_ remembers
 * the property whose edit passed PropertyChanged, until TakeApprovedEdit uses it up or a later
 * event clears it.
 */
#include "qt/sheet_signals.h"

namespace propsheet {

void SheetSignals::Browse(const Variant& Left, const Variant& Top, const Variant& Width, const PropertyRef& Prop) {
  if (forward_) forward_->Browse(Left, Top, Width, Prop);
  emit browse(Left, Top, Width, Prop);
}
void SheetSignals::CategoryCollapsed(bool& Cancel) {
  if (forward_) forward_->CategoryCollapsed(Cancel);
  emit categoryCollapsed(&Cancel);
}
void SheetSignals::CategoryExpanded(bool& Cancel) {
  if (forward_) forward_->CategoryExpanded(Cancel);
  emit categoryExpanded(&Cancel);
}
void SheetSignals::EnterEditMode(const PropertyRef& Prop, bool& Cancel) {
  if (forward_) forward_->EnterEditMode(Prop, Cancel);
  emit enterEditMode(Prop, &Cancel);
}
void SheetSignals::GetDisplayString(const PropertyRef& Prop, std::string& DisplayString, bool& UseDefault) {
  if (forward_) forward_->GetDisplayString(Prop, DisplayString, UseDefault);
  emit getDisplayString(Prop, &DisplayString, &UseDefault);
}
void SheetSignals::ParseString(const PropertyRef& Prop, std::string& Text, bool& Cancel) {
  if (forward_) forward_->ParseString(Prop, Text, Cancel);
  emit parseString(Prop, &Text, &Cancel);
}
// Asks in up to three stages: the sink, propertyChanged, and propertyChangeApproved only while
// Cancel is false. When the sink refuses, propertyChanged still goes out, with Cancel already
// true. The last stage may refuse as well, so the approval is recorded only after it.
void SheetSignals::PropertyChanged(const PropertyRef& Prop, Variant& NewValue, bool& Cancel) {
  if (forward_) forward_->PropertyChanged(Prop, NewValue, Cancel);
  emit propertyChanged(Prop, &NewValue, &Cancel);
  if (!Cancel) emit propertyChangeApproved(Prop, &NewValue, &Cancel);
  // A refusal also drops any earlier approval. The reference is weak, so remembering a property
  // does not keep it alive.
  if (Cancel) approved_.reset();
  else approved_ = Prop;
}

// Compares by address; an expired or empty approval locks to null and matches no property. After A
// is approved, asking for B gives false and keeps the approval, asking for A gives true, and
// asking for A again gives false.
bool SheetSignals::TakeApprovedEdit(const TProperty& prop) {
  if (approved_.lock().get() != &prop) return false;
  approved_.reset();
  return true;
}
void SheetSignals::SelectionChanged(const PropertyRef& Prop) {
  // Cleared before the relay, so that handlers of the new selection find no approval left from the
  // previous edit.
  approved_.reset();
  if (forward_) forward_->SelectionChanged(Prop);
  emit selectionChanged(Prop);
}
void SheetSignals::Click() {
  if (forward_) forward_->Click();
  emit clicked();
}
void SheetSignals::DblClick() {
  if (forward_) forward_->DblClick();
  emit doubleClicked();
}
void SheetSignals::KeyDown(int16_t& KeyCode, int16_t Shift) {
  if (forward_) forward_->KeyDown(KeyCode, Shift);
  emit keyDown(&KeyCode, Shift);
}
void SheetSignals::KeyPress(int16_t& KeyAscii) {
  if (forward_) forward_->KeyPress(KeyAscii);
  emit keyPress(&KeyAscii);
}
void SheetSignals::KeyUp(int16_t& KeyCode, int16_t Shift) {
  if (forward_) forward_->KeyUp(KeyCode, Shift);
  emit keyUp(&KeyCode, Shift);
}
void SheetSignals::MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  if (forward_) forward_->MouseDown(Button, Shift, X, Y);
  emit mouseDown(Button, Shift, X, Y);
}
void SheetSignals::MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  if (forward_) forward_->MouseMove(Button, Shift, X, Y);
  emit mouseMove(Button, Shift, X, Y);
}
void SheetSignals::MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  if (forward_) forward_->MouseUp(Button, Shift, X, Y);
  emit mouseUp(Button, Shift, X, Y);
}
void SheetSignals::EditError(std::string& ErrMessage) {
  approved_.reset();  // the commit failed: nothing will be stored
  if (forward_) forward_->EditError(ErrMessage);
  emit editError(&ErrMessage);
}
void SheetSignals::HideControls() {
  if (forward_) forward_->HideControls();
  emit hideControls();
}
void SheetSignals::BrowseForFile(const PropertyRef& Prop, std::string& Title, std::string& InitDir,
                                 std::string& Filter, int16_t& FilterIndex, int32_t& Flags) {
  if (forward_) forward_->BrowseForFile(Prop, Title, InitDir, Filter, FilterIndex, Flags);
  emit browseForFile(Prop, &Title, &InitDir, &Filter, &FilterIndex, &Flags);
}
void SheetSignals::BrowseForFolder(const PropertyRef& Prop, std::string& Title, std::string& Path,
                                   std::string& Prompt) {
  if (forward_) forward_->BrowseForFolder(Prop, Title, Path, Prompt);
  emit browseForFolder(Prop, &Title, &Path, &Prompt);
}
void SheetSignals::OnClear() {
  if (forward_) forward_->OnClear();
  emit cleared();
}

}  // namespace propsheet
