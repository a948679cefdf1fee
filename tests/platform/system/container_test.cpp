/*
 * Exercises a simulated host for controls: the container, its form, the drawing surface and the
 * window system beneath them. A test sites a control, may give it settings through InitNew or
 * Load, and then sends it notifications, which RecordingControl writes down for comparison. The
 * surface's window is a child of the form's window. Positions and sizes are given in twips and
 * become pixels through the window system, at 15 twips per pixel unless a test sets another value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/container.h"
#include "platform/base/errors.h"
#include "platform/controls/image_list.h"
#include "platform/controls/label.h"
#include "error_number.h"

namespace propsheet {
namespace {

// Records each notification; reads and writes one setting through the store.
class RecordingControl : public ContainedControl {
 public:
  // Holds the calls in order of arrival; comparing the whole list catches an extra or missing
  // notification as well as a wrong order.
  std::vector<std::string> calls;
  int16_t width = 0;

  void Initialize() override { calls.push_back("Initialize"); }
  void InitProperties() override { calls.push_back("InitProperties"); }
  void ReadProperties(PropertyStore& store) override {
    calls.push_back("ReadProperties");
    // This default must equal the one in WriteProperties. A width of 100 is left out when saving,
    // so it comes back just because the default here fills it in.
    width = store.ReadProperty("Width", Variant(int16_t{100})).ToInteger();
  }
  void WriteProperties(PropertyStore& store) override {
    calls.push_back("WriteProperties");
    store.WriteProperty("Width", Variant(width), Variant(int16_t{100}));
  }
  void Show() override { calls.push_back("Show"); }
  void Paint() override { calls.push_back("Paint"); }
  void Resize() override { calls.push_back("Resize"); }
  void LostFocus() override { calls.push_back("LostFocus"); }
  void Terminate() override { calls.push_back("Terminate"); }
  void SurfaceMouseDown(MouseButton button, ShiftState shift, double x, double y) override {
    // Button and shift mask are written as plain numbers, and the coordinates are cut to whole
    // numbers, so that a test can compare one short string.
    calls.push_back("MouseDown " + std::to_string(button) + " " + std::to_string(shift) + " " +
                    std::to_string(int(x)) + " " + std::to_string(int(y)));
  }
  void SurfaceMouseUp(MouseButton, ShiftState, double, double) override { calls.push_back("MouseUp"); }
};

TEST(HeadlessContainer, DrivesTheLifeCycleInOrderAndRefusesCallsOutOfOrder) {
  HeadlessContainer container;
  RecordingControl control;
  MemoryPropertyStore store;
  EXPECT_EQ(ErrorNumberOf([&] { container.InitNew(); }), kErrInvalidCall);  // nothing sited

  // Siting alone already calls Initialize on the control; the settings are a separate, later step.
  container.Site(control);
  EXPECT_EQ(ErrorNumberOf([&] { container.Save(store); }), kErrInvalidCall);  // no settings yet
  container.InitNew();
  // Settings arrive once, from either InitNew or Load. After one has run, both are refused.
  EXPECT_EQ(ErrorNumberOf([&] { container.Load(store); }), kErrInvalidCall);  // only one of the two
  EXPECT_EQ(ErrorNumberOf([&] { container.InitNew(); }), kErrInvalidCall);
  container.ShowControl();
  container.ResizeControl(3000, 1500);
  container.PaintControl();
  container.LoseFocus();
  container.Save(store);
  container.Close();
  EXPECT_EQ(ErrorNumberOf([&] { container.PaintControl(); }), kErrInvalidCall);  // closed

  // The five refused calls leave no trace here: InitProperties and Paint appear once, and
  // ReadProperties not at all. Terminate comes from Close.
  EXPECT_EQ(control.calls,
            (std::vector<std::string>{"Initialize", "InitProperties", "Show", "Resize", "Paint", "LostFocus",
                                      "WriteProperties", "Terminate"}));
}

TEST(HeadlessContainer, TheFocusLeavingTheControlsWindowsIsItsFocusLoss) {
  HeadlessContainer container;
  RecordingControl control;
  Window& surface = container.Surface().GetWindow();
  // Both labels start as children of the surface's window, so focus on either is focus inside the
  // control.
  Label child("lblStatusBody", surface);
  Label popup("monthView", surface);
  // Hangs from the form beside the surface, not below it, so focus here is outside the control.
  Window elsewhere(container.Windows(), &container.Form().GetWindow());
  container.Site(control);
  container.Windows().SetFocus(&surface);
  container.Windows().SetFocus(&elsewhere);  // before the settings: no notification
  container.InitNew();
  // Drops Initialize and InitProperties so that the comparisons below see focus results alone.
  control.calls.clear();

  container.Windows().SetFocus(&child.GetWindow());
  // With no parent, the pop-up can't be recognised by walking up from its window to the surface,
  // yet focus moving to it from the child must still count as staying inside.
  popup.GetWindow().SetParent(nullptr);  // one of the control's own pop-ups
  container.Windows().SetFocus(&popup.GetWindow());
  EXPECT_TRUE(control.calls.empty());
  // Focus now leaves from the detached pop-up, and the control must hear of it exactly once.
  container.Windows().SetFocus(&elsewhere);
  EXPECT_EQ(control.calls, std::vector<std::string>{"LostFocus"});
}

TEST(HeadlessContainer, LoadHandsTheStoreToTheControl) {
  MemoryPropertyStore saved;
  // 250 differs from the default of 100, so the store keeps it. An equal value would be left out
  // and Load would give the control 100.
  saved.WriteProperty("Width", Variant(int16_t{250}), Variant(int16_t{100}));
  HeadlessContainer container;
  RecordingControl control;
  container.Site(control);
  container.Load(saved);
  EXPECT_EQ(control.width, 250);

  MemoryPropertyStore again;
  control.width = 100;  // the default: the store may leave it out
  container.Save(again);
  EXPECT_FALSE(again.Contains("Width"));
}

TEST(HeadlessContainer, RecordsPropertyChangesAndRaisedEvents) {
  HeadlessContainer container;
  // Notifications go in through the Container interface, as a control would send them, and are
  // read back through HeadlessContainer's own accessors.
  Container& base = container;
  base.PropertyChanged("BackColor");
  base.PropertyChanged("Font");
  base.EventRaised(7);
  EXPECT_EQ(container.ChangedProperties(), (std::vector<std::string>{"BackColor", "Font"}));
  // The lookup ignores case, while the recorded list keeps each name as it was given.
  EXPECT_TRUE(container.WasChanged("backcolor"));
  EXPECT_FALSE(container.WasChanged("ForeColor"));
  EXPECT_EQ(container.RaisedEvents(), std::vector<int>{7});
  container.ClearRecords();
  EXPECT_TRUE(container.ChangedProperties().empty());
}

TEST(HeadlessContainer, GivesAmbientsAndAnExtenderWithItsForm) {
  HeadlessContainer container;
  ASSERT_TRUE(container.AmbientFont());
  EXPECT_TRUE(container.AmbientUserMode());
  container.SetUserMode(false);
  container.SetDisplayName("Sheet7");
  EXPECT_FALSE(container.AmbientUserMode());
  EXPECT_EQ(container.AmbientDisplayName(), "Sheet7");

  EXPECT_EQ(container.Surface().ScaleWidth(), 4800);  // a size before anything is sited
  EXPECT_EQ(container.ExtenderWidth(), 4800);
  RecordingControl control;
  container.Site(control);
  // Moving and resizing are separate calls. At 15 twips per pixel, 300 and 450 twips put the
  // surface's window at pixel 20, 30.
  container.SetExtenderPosition(300, 450);
  container.ResizeControl(4500, 3000);
  EXPECT_EQ(container.ExtenderLeft(), 300);
  EXPECT_EQ(container.ExtenderHeight(), 3000);
  EXPECT_EQ(container.Surface().ScaleWidth(), 4500);  // 300 pixels of 15 twips
  EXPECT_EQ(container.Surface().ScaleHeight(), 3000);
  EXPECT_EQ(container.Surface().GetWindow().Position(), (PixelPoint{20, 30}));

  HostForm* form = container.ExtenderParent();
  // Stops the test on null, because the lines below use the pointer.
  ASSERT_TRUE(form);
  EXPECT_NE(form->hwnd(), 0u);
  EXPECT_NE(form->hwnd(), container.Surface().hwnd());
  // Goes from the surface's handle to its window and up one level, which proves that the
  // extender's parent is also the parent in the window tree.
  EXPECT_EQ(container.Windows().FromHandle(container.Surface().hwnd())->Parent()->Handle(), form->hwnd());
  // The pointer taken earlier must show changes made through Form(), so both have to reach the
  // same form.
  container.Form().SetPosition(1500, 750);
  container.Form().SetScaleHeight(5000);
  EXPECT_EQ(form->Left(), 1500);
  EXPECT_EQ(form->Top(), 750);
  EXPECT_EQ(form->ScaleHeight(), 5000);
}

TEST(HeadlessForm, ListsItsControlsByIndexAndNameWithTheirTypeNames) {
  WindowSystem system;
  HeadlessForm form(system);
  auto images = std::make_shared<ImageList>();
  // A control is added either by type name or as an object. An object supplies its own type name,
  // while given text is kept unchanged, so "imagelist" stays in lower case.
  form.AddControl("PropertySheet1", std::string("TPropertySheet"));
  form.AddControl("ImageList1", images);
  form.AddControl("imagelist2", std::string("imagelist"));

  ASSERT_EQ(form.ControlCount(), 3);
  EXPECT_EQ(form.ControlAt(1).typeName, "ImageList");
  EXPECT_EQ(form.ControlAt(1).object, images);
  EXPECT_EQ(form.ControlAt(2).typeName, "imagelist");
  // Indexes start at 0, so with three controls 3 is the first one out of range.
  EXPECT_EQ(ErrorNumberOf([&] { form.ControlAt(3); }), kErrSubscriptOutOfRange);
  ASSERT_TRUE(form.ControlNamed("ImageList1"));
  EXPECT_FALSE(form.ControlNamed("imagelist1"));  // names match exactly
  EXPECT_TRUE(form.RemoveControl("ImageList1"));
  EXPECT_FALSE(form.ControlNamed("ImageList1"));
}

TEST(ControlSurface, ValidatesItsSettingsAndMeasuresInItsFont) {
  HeadlessContainer container;
  ControlSurface& surface = container.Surface();
  int changes = 0;
  surface.Changed.Connect([&] { ++changes; });

  surface.SetMousePointer(kPointerSizeNS);
  EXPECT_EQ(surface.MousePointer(), 7);
  surface.SetMousePointer(kPointerDefault);
  EXPECT_EQ(ErrorNumberOf([&] { surface.SetMousePointer(16); }), kErrInvalidPropertyValue);
  EXPECT_EQ(ErrorNumberOf([&] { surface.SetAppearance(2); }), kErrInvalidPropertyValue);
  EXPECT_EQ(surface.Appearance(), 1);
  surface.SetAppearance(0);
  surface.SetEnabled(false);
  EXPECT_FALSE(surface.Enabled());
  // Four settings were accepted: two mouse pointers, the appearance and the enabled state. The two
  // refused values must not raise Changed.
  EXPECT_EQ(changes, 4);

  auto font = std::make_shared<Font>("Any", 8);
  surface.SetFont(font);
  const double eightPoint = surface.TextWidth("abc");
  // The text is 15 pixels wide, at 15 twips per pixel: 225 twips.
  EXPECT_EQ(eightPoint, 15 * 15);
  // No second SetFont follows, so measuring has to read the font's current size. A width
  // remembered from before would still be 225 instead of 450.
  font->SetSize(16);  // the surface shares the font object
  EXPECT_EQ(surface.TextWidth("abc"), 2 * eightPoint);
  EXPECT_EQ(surface.TextHeight("a"), 26 * 15);
  EXPECT_EQ(ErrorNumberOf([&] { surface.SetFont(nullptr); }), kErrObjectNotSet);
}

TEST(ControlSurface, FindsItsChildrenByNameUntilTheyAreDestroyed) {
  HeadlessContainer container;
  ControlSurface& surface = container.Surface();
  Label title("lblStatusHeadLine", surface.GetWindow());
  // Held by pointer so that the test can destroy this label while the surface lives on.
  auto body = std::make_unique<Label>("lblStatusBody", surface.GetWindow());
  surface.AddChild(title);
  surface.AddChild(*body);
  EXPECT_EQ(ErrorNumberOf([&] { surface.AddChild(title); }), kErrKeyInUse);

  // Names are matched without regard to case, unlike those of controls on a HeadlessForm.
  EXPECT_EQ(surface.ChildNamed("LBLSTATUSBODY"), body.get());
  for (Control* child : surface.Children()) child->SetVisible(false);
  EXPECT_FALSE(title.Visible());
  EXPECT_FALSE(body->Visible());

  // A destroyed child has to drop out of the surface's list by itself; otherwise ChildNamed and
  // Children would hand out a dangling pointer.
  body.reset();
  EXPECT_EQ(surface.ChildNamed("lblStatusBody"), nullptr);
  EXPECT_EQ(surface.Children(), std::vector<Control*>{&title});
}

TEST(HeadlessContainer, ForwardsSurfaceMouseInTwipsAndSharesTheWindowSystem) {
  auto system = std::make_shared<WindowSystem>();
  // Set before the container is built, which shows that it works with the system passed in rather
  // than one of its own.
  system->SetTwipsPerPixel(12, 12);
  HeadlessContainer container(system);
  RecordingControl control;
  container.Site(control);
  container.MouseDown(kLeftButton, kShiftMask | kCtrlMask, 120, 240);
  container.MouseUp(kLeftButton, 0, 120, 240);
  EXPECT_EQ(control.calls.back(), "MouseUp");
  // Entry 0 is Initialize from Site, so the mouse press is entry 1. Shift and Ctrl together give
  // 3, and the coordinates arrive in twips, unchanged.
  EXPECT_EQ(control.calls[1], "MouseDown 1 3 120 240");
  container.Surface().SetEnabled(false);
  container.MouseDown(kLeftButton, 0, 120, 240);
  // Still Initialize, MouseDown and MouseUp; the press sent after disabling added nothing.
  EXPECT_EQ(control.calls.size(), 3u);  // a disabled control hears no mouse

  EXPECT_EQ(container.TwipsPerPixelX(), 12);
  // Measuring follows the system's twips per pixel.
  auto font = std::make_shared<Font>("Any", 8);
  container.Surface().SetFont(font);
  EXPECT_EQ(container.Surface().TextWidth("abc"), 15 * 12);

  bool ran = false;
  // Work posted to the shared system has to run when the container processes its events.
  system->Post([&] { ran = true; });
  container.DoEvents();
  EXPECT_TRUE(ran);
  container.Beep();
  EXPECT_EQ(system->BeepCount(), 1);
}

}  // namespace
}  // namespace propsheet
