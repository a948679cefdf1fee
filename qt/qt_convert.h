#pragma once
// Conversions between the core's values and Qt's: colour values, pictures,
// fonts (with a present face for names this machine lacks), key codes and
// shift states.
#include <QColor>
#include <QFont>
#include <QImage>
#include <optional>

#include "platform/controls/control.h"
#include "platform/system/font.h"
#include "platform/system/picture.h"

class QEvent;
class QKeyEvent;

namespace propsheet {

// The colour a colour value shows now (system colours looked up); `fallback`
// for a value that names no colour, such as -1.
QColor ToQColor(int32_t color, const QColor& fallback = Qt::black);

// The bitmap as an image; pixels of `transparentBgr` (0x00BBGGRR), when
// given, become transparent.
QImage ToQImage(const Picture& picture, std::optional<uint32_t> transparentBgr = std::nullopt);

// The face to draw a font name with: the name itself when this machine has
// it, otherwise a sans-serif face that it has.
QString ResolveFontFamily(const std::string& name);
QFont ToQFont(const Font& font);

// The virtual-key code of a Qt key, 0 when the control has no use for it.
KeyCode VirtualKeyOf(int qtKey);
// Shift state bits (1 Shift, 2 Ctrl, 4 Alt) of Qt modifiers.
int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);
// Mouse button bits (1 left, 2 right, 4 middle).
int16_t ButtonStateOf(Qt::MouseButtons buttons);

// A Qt key press as the control's KeyDown (for keys that have a virtual-key
// code) and KeyPress (for keys that type a character); a release as KeyUp.
void SendKeyPress(Control& control, const QKeyEvent& event);
// A Tab or Shift+Tab press that the control takes as a key (TakesTabKey)
// rather than leaving to Qt's focus chain.
bool IsTabKeyFor(const Control& control, const QEvent& event);
void SendKeyRelease(Control& control, const QKeyEvent& event);

// Positions in a text: code points (the core's count) and UTF-16 units (Qt's).
int Utf16IndexOf(const QString& text, int codePoints);
int CodePointIndexOf(const QString& text, int utf16Index);

}  // namespace propsheet
