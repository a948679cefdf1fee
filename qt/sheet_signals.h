#pragma once
// The sheet's host events as Qt signals. The object is the sheet's event
// sink: each event goes first to the host's own sink (when one is attached)
// and then out as a signal. Connections must be direct (the default within
// one thread): by-reference arguments are pointers whose targets the slots
// may change, and the sheet reads them back as soon as the signal returns.
#include <QObject>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/variant.h"
#include "sheet/host_events.h"

namespace propsheet {

class SheetSignals : public QObject, public HostEvents {
  Q_OBJECT
 public:
  explicit SheetSignals(QObject* parent = nullptr) : QObject(parent) {}
  // A sink that hears each event before the signals (null detaches).
  void SetForward(HostEvents* sink) { forward_ = sink; }
  // Whether `prop` is the property whose edit the host approved last (no
  // handler cancelled PropertyChanged) and that has not been stored since:
  // answered once, the approval is then used up.
  bool TakeApprovedEdit(const TProperty& prop);

  void Browse(const Variant& Left, const Variant& Top, const Variant& Width, const PropertyRef& Prop) override;
  void CategoryCollapsed(bool& Cancel) override;
  void CategoryExpanded(bool& Cancel) override;
  void EnterEditMode(const PropertyRef& Prop, bool& Cancel) override;
  void GetDisplayString(const PropertyRef& Prop, std::string& DisplayString, bool& UseDefault) override;
  void ParseString(const PropertyRef& Prop, std::string& Text, bool& Cancel) override;
  void PropertyChanged(const PropertyRef& Prop, Variant& NewValue, bool& Cancel) override;
  void SelectionChanged(const PropertyRef& Prop) override;
  void Click() override;
  void DblClick() override;
  void KeyDown(int16_t& KeyCode, int16_t Shift) override;
  void KeyPress(int16_t& KeyAscii) override;
  void KeyUp(int16_t& KeyCode, int16_t Shift) override;
  void MouseDown(int16_t Button, int16_t Shift, float X, float Y) override;
  void MouseMove(int16_t Button, int16_t Shift, float X, float Y) override;
  void MouseUp(int16_t Button, int16_t Shift, float X, float Y) override;
  void EditError(std::string& ErrMessage) override;
  void HideControls() override;
  void BrowseForFile(const PropertyRef& Prop, std::string& Title, std::string& InitDir, std::string& Filter,
                     int16_t& FilterIndex, int32_t& Flags) override;
  void BrowseForFolder(const PropertyRef& Prop, std::string& Title, std::string& Path,
                       std::string& Prompt) override;
  void OnClear() override;

 signals:
  void browse(const propsheet::Variant& left, const propsheet::Variant& top, const propsheet::Variant& width,
              const propsheet::PropertyRef& prop);
  void categoryCollapsed(bool* cancel);
  void categoryExpanded(bool* cancel);
  void enterEditMode(const propsheet::PropertyRef& prop, bool* cancel);
  void getDisplayString(const propsheet::PropertyRef& prop, std::string* displayString, bool* useDefault);
  void parseString(const propsheet::PropertyRef& prop, std::string* text, bool* cancel);
  void propertyChanged(const propsheet::PropertyRef& prop, propsheet::Variant* newValue, bool* cancel);
  // After every handler of propertyChanged, when none cancelled the edit:
  // for whoever applies the edit outside the sheet (an object binding), who
  // may still replace the value or cancel, with the host's veto already heard.
  void propertyChangeApproved(const propsheet::PropertyRef& prop, propsheet::Variant* newValue, bool* cancel);
  void selectionChanged(const propsheet::PropertyRef& prop);
  void clicked();
  void doubleClicked();
  void keyDown(int16_t* keyCode, int16_t shift);
  void keyPress(int16_t* keyAscii);
  void keyUp(int16_t* keyCode, int16_t shift);
  void mouseDown(int16_t button, int16_t shift, float x, float y);
  void mouseMove(int16_t button, int16_t shift, float x, float y);
  void mouseUp(int16_t button, int16_t shift, float x, float y);
  void editError(std::string* errMessage);
  void hideControls();
  void browseForFile(const propsheet::PropertyRef& prop, std::string* title, std::string* initDir,
                     std::string* filter, int16_t* filterIndex, int32_t* flags);
  void browseForFolder(const propsheet::PropertyRef& prop, std::string* title, std::string* path,
                       std::string* prompt);
  void cleared();

 private:
  HostEvents* forward_ = nullptr;
  std::weak_ptr<TProperty> approved_;
};

}  // namespace propsheet
