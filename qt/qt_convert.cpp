/*
 * Translates between Qt's types and the core's: colours, pictures and fonts on the way to the
 * screen, keys, buttons and text positions on the way in. Keyboard events pass through
 * VirtualKeyOf and ShiftStateOf before SendKeyPress and SendKeyRelease hand them to a control. The
 * functions keep no state, apart from the font families that ResolveFontFamily remembers.
 */
#include "qt/qt_convert.h"

#include <QFontDatabase>
#include <QHash>
#include <QKeyEvent>

#include "platform/system/colors.h"
#include "platform/system/container.h"
#include "platform/base/errors.h"

namespace propsheet {

QColor ToQColor(int32_t color, const QColor& fallback) {
  try {
    const uint32_t bgr = TranslateColor(color);
    // Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. A value that
    // TranslateColor refuses with an Error gives the fallback.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  } catch (const Error&) {
    return fallback;
  }
}

QImage ToQImage(const Picture& picture, std::optional<uint32_t> transparentBgr) {
  QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
  for (int y = 0; y < picture.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.Width(); ++x) {
      uint32_t argb = picture.PixelAt(x, y);
      // Zero is a fully transparent pixel. Without a transparent colour the pixels are copied as
      // they are.
      if (transparentBgr && ColorRefFromArgb(argb) == *transparentBgr) argb = 0;
      line[x] = argb;
    }
  }
  return image;
}

// Returns the wanted family if it is installed, else the first installed candidate in the order
// listed, else the system's general font. Answers are kept for the life of the process, so a font
// installed later does not change a name already resolved.
QString ResolveFontFamily(const std::string& name) {
  static QHash<QString, QString> resolved;
  const QString wanted = QString::fromStdString(name);
  auto found = resolved.constFind(wanted);
  if (found != resolved.constEnd()) return *found;
  QString family = wanted;
  if (wanted.isEmpty() || !QFontDatabase::hasFamily(wanted)) {
    const QStringList present = QFontDatabase::families();
    family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (const char* candidate : {"DejaVu Sans", "Liberation Sans", "Noto Sans"}) {
      if (present.contains(QString::fromLatin1(candidate))) {
        family = QString::fromLatin1(candidate);
        break;
      }
    }
  }
  resolved.insert(wanted, family);
  return family;
}

QFont ToQFont(const Font& font) {
  QFont q(ResolveFontFamily(font.Name()));
  q.setStyleHint(QFont::SansSerif);
  if (font.Size() > 0) q.setPointSizeF(font.Size());
  // Qt's weights run on the same scale but accept a limited range, so a weight of 0 becomes 100
  // and 1000 becomes 900.
  q.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(font.Weight()), 100, 900)));
  q.setItalic(font.Italic());
  q.setUnderline(font.Underline());
  q.setStrikeOut(font.Strikethrough());
  return q;
}

KeyCode VirtualKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Backspace: return kKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kKeyTab;  // Shift+Tab, the shift state says so
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyReturn;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_PageUp: return kKeyPageUp;
    case Qt::Key_PageDown: return kKeyPageDown;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Delete: return kKeyDelete;
    case Qt::Key_F2: return kKeyF2;
    case Qt::Key_F4: return kKeyF4;
    default: break;
  }
  // Letters and digits share their virtual-key codes with upper-case ASCII.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return static_cast<KeyCode>(qtKey);
  }
  // Zero means no virtual key: SendKeyPress and SendKeyRelease then report no key down or up,
  // though the text of a press is still typed.
  return 0;
}

namespace {

// Bits 1, 2 and 4 for the three Qt flags given, in that order.
template <class Flags, class Flag>
int16_t MaskOf(Flags flags, Flag one, Flag two, Flag four) {
  return static_cast<int16_t>((flags & one ? 1 : 0) | (flags & two ? 2 : 0) | (flags & four ? 4 : 0));
}

}  // namespace

// Shift is 1, Ctrl 2 and Alt 4, so Shift+Alt gives 5.
int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  return MaskOf(modifiers, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier);
}

// The right button is 2 and the middle one 4, not the order in which they sit on the mouse.
int16_t ButtonStateOf(Qt::MouseButtons buttons) {
  return MaskOf(buttons, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton);
}

// Reports the key down first and the typed character after it. The text is read as code points, so
// a character stored as a surrogate pair arrives as one value.
void SendKeyPress(Control& control, const QKeyEvent& event) {
  const KeyCode key = VirtualKeyOf(event.key());
  const int16_t shift = ShiftStateOf(event.modifiers());
  if (key != 0) control.UserKeyDown(key, shift);
  const QList<uint> typed = event.text().toUcs4();
  if (key == kKeyReturn && (shift & kCtrlMask) != 0) {
    control.UserKeyPress(10);  // Ctrl+Enter types a line feed, as the core's keyboard does
  } else if (!typed.isEmpty() && typed.front() != 0 && typed.front() != 127) {
    control.UserKeyPress(static_cast<KeyAscii>(typed.front()));
  }
}

bool IsTabKeyFor(const Control& control, const QEvent& event) {
  // The type is tested first because the cast below is valid for key events only.
  if (event.type() != QEvent::KeyPress || !control.TakesTabKey()) return false;
  const int key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

void SendKeyRelease(Control& control, const QKeyEvent& event) {
  const KeyCode key = VirtualKeyOf(event.key());
  // A held key makes Qt send repeated releases marked as auto-repeat; skipping them leaves one key
  // up for the real release.
  if (key != 0 && !event.isAutoRepeat()) control.UserKeyUp(key, ShiftStateOf(event.modifiers()));
}

// Steps over a surrogate pair as one character. For "a", a pair and "b", 2 code points lead from 0
// to 1 to 3. A count past the end stops at the text's size, and a negative one gives 0.
int Utf16IndexOf(const QString& text, int codePoints) {
  int index = 0;
  for (int seen = 0; seen < codePoints && index < text.size(); ++seen) {
    index += (text.at(index).isHighSurrogate() && index + 1 < text.size()) ? 2 : 1;
  }
  return index;
}

// The inverse: low halves are not counted, so in the same text index 3 gives 2. Index 2, inside
// the pair, gives 2 as well, which Utf16IndexOf turns into the place after the pair.
int CodePointIndexOf(const QString& text, int utf16Index) {
  int count = 0;
  for (int i = 0; i < utf16Index && i < text.size(); ++i) {
    if (!text.at(i).isLowSurrogate()) ++count;
  }
  return count;
}

}  // namespace propsheet
