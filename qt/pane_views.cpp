/*
 * Shows picture boxes, labels and toolbars of the core as Qt widgets and sends the user's mouse
 * input back to them. State flows out through the callback each constructor hands to Bind: a
 * ControlChange makes the view repaint, copy the label's text and colours, or rebuild its tool
 * buttons. Input flows in through binding_->Guard, with mouse positions turned from pixels into
 * twips and button clicks sent by key. The core controls stay the source of truth, so a view
 * rereads them when it paints or syncs.
 */
#include "qt/pane_views.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/system/colors.h"
#include "platform/base/errors.h"
#include "platform/controls/label.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/toolbar.h"
#include "qt/qt_convert.h"

namespace propsheet {

namespace {

// `kind` is 0 for a press, 1 for a move and 2 for a release; any other value sends nothing.
void MouseEventTo(Control& control, const QMouseEvent& event, int kind) {
  const auto x = static_cast<float>(TwipsFromPixelsX(control, event.position().x()));
  const auto y = static_cast<float>(TwipsFromPixelsY(control, event.position().y()));
  const int16_t shift = ShiftStateOf(event.modifiers());
  if (kind == 0) control.UserMouseDown(ButtonStateOf(event.button()), shift, x, y);
  // A Qt move event has no single button that caused it, so button() would give none here;
  // buttons() gives those held down during the move.
  if (kind == 1) control.UserMouseMove(ButtonStateOf(event.buttons()), shift, x, y);
  if (kind == 2) control.UserMouseUp(ButtonStateOf(event.button()), shift, x, y);
}

// The platform's 3-D edge: outer and inner lines in shadow and highlight.
void PaintEdge(QPainter& painter, const QPalette& palette, const DrawCommand& c) {
  // x2 and y2 lie just outside the edge, while a QRect built from two points includes both. With
  // x1 = 0 and x2 = 10 the frame covers pixels 0 to 9, and the inner frame 1 to 8.
  const QRect r(QPoint(c.x1, c.y1), QPoint(c.x2 - 1, c.y2 - 1));
  auto frame = [&](const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    if (c.sides & kBfTop) painter.drawLine(rect.topLeft(), rect.topRight());
    if (c.sides & kBfLeft) painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, so the top right and bottom left corner pixels take the bottom-right colour
    // when both sides meet there.
    painter.setPen(bottomRight);
    if (c.sides & kBfBottom) painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (c.sides & kBfRight) painter.drawLine(rect.topRight(), rect.bottomRight());
  };
  const QColor dark = palette.color(QPalette::Dark);
  const QColor light = palette.color(QPalette::Light);
  if (c.edge & kBdrSunkenOuter) frame(r, dark, light);
  if (c.edge & kBdrRaisedOuter) frame(r, light, dark);
  const QRect inner = r.adjusted(1, 1, -1, -1);
  if (c.edge & kBdrSunkenInner) frame(inner, palette.color(QPalette::Shadow), palette.color(QPalette::Midlight));
  if (c.edge & kBdrRaisedInner) frame(inner, palette.color(QPalette::Midlight), palette.color(QPalette::Shadow));
}

}  // namespace

// ---- PictureBoxView ----------------------------------------------------------------

PictureBoxView::PictureBoxView(PictureBox& box, const WidgetHosts& hosts, QWidget* parent)
    : BoundView(box, parent), box_(box) {
  // Without tracking, Qt reports moves only while a button is held, and the box would not hear
  // plain hovering.
  setMouseTracking(true);
  Bind(box_, hosts, [this](ControlChange change) {
    if (change == ControlChange::Drawing || change == ControlChange::Appearance) update();
  });
}

void PictureBoxView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(box_.BackColor(), palette().color(QPalette::Window)));
  if (box_.BorderStyle() == 1) {
    painter.setPen(palette().color(QPalette::Shadow));
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size, so
    // it is shrunk to keep them inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  // Commands are replayed in stored order, so later ones cover earlier ones.
  for (const DrawCommand& c : box_.Drawing()) {
    switch (c.kind) {
      case DrawCommand::Kind::Line:
        painter.setPen(ToQColor(c.color));
        painter.drawLine(c.x1, c.y1, c.x2, c.y2);
        break;
      case DrawCommand::Kind::FillRect:
        painter.fillRect(QRect(QPoint(c.x1, c.y1), QPoint(c.x2 - 1, c.y2 - 1)), ToQColor(c.color));
        break;
      case DrawCommand::Kind::Text:
        painter.setPen(ToQColor(c.color));
        if (box_.GetFont()) painter.setFont(ToQFont(*box_.GetFont()));
        // c.y1 is the top of the text, but drawText wants the baseline: y1 = 4 with an ascent of
        // 11 draws at 15. The font must be set first, as the ascent comes from it.
        painter.drawText(QPoint(c.x1, c.y1 + painter.fontMetrics().ascent()), QString::fromStdString(c.text));
        break;
      case DrawCommand::Kind::Picture:
        if (c.picture) painter.drawImage(QPoint(c.x1, c.y1), ToQImage(*c.picture));
        break;
      case DrawCommand::Kind::Edge: PaintEdge(painter, palette(), c); break;
    }
  }
}

void PictureBoxView::mousePressEvent(QMouseEvent* event) {
  binding_->Guard([&] { MouseEventTo(box_, *event, 0); });
}
void PictureBoxView::mouseMoveEvent(QMouseEvent* event) {
  binding_->Guard([&] { MouseEventTo(box_, *event, 1); });
}
void PictureBoxView::mouseReleaseEvent(QMouseEvent* event) {
  binding_->Guard([&] { MouseEventTo(box_, *event, 2); });
}

// ---- LabelView -------------------------------------------------------------------------

LabelView::LabelView(Label& label, const WidgetHosts& hosts, QWidget* parent)
    : BoundView(label, parent), label_(label) {
  // Keeps a caption that looks like HTML from being rendered as rich text.
  setTextFormat(Qt::PlainText);
  setMouseTracking(true);
  Bind(label_, hosts, [this](ControlChange c) { Sync(c); });
}

void LabelView::Sync(ControlChange change) {
  if (change == ControlChange::Text) {
    // The core lays the caption out in lines with the same metrics; show them as laid out.
    QStringList lines;
    for (const std::string& line : label_.Lines()) lines << QString::fromStdString(line);
    setText(lines.join(QLatin1Char('\n')));
  }
  if (change == ControlChange::Appearance || change == ControlChange::Text) {
    static constexpr Qt::AlignmentFlag kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    // Alignment indexes the table: 0 left, 1 right, 2 centred. Values outside are clamped, so 5
    // also centres.
    setAlignment(kAlign[std::clamp<int>(label_.Alignment(), 0, 2)] | Qt::AlignTop);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(label_.ForeColor(), Qt::black));
    p.setColor(QPalette::Window, ToQColor(label_.BackColor(), Qt::white));
    setPalette(p);
    // With any other BackStyle the background is left unfilled and what lies behind the label
    // shows through.
    setAutoFillBackground(label_.BackStyle() == 1);
  }
  // A new size can break the caption into different lines, so the text is fetched again.
  if (change == ControlChange::Geometry) Sync(ControlChange::Text);
}

void LabelView::mouseMoveEvent(QMouseEvent* event) {
  binding_->Guard([&] { MouseEventTo(label_, *event, 1); });
}

// ---- ToolbarView -----------------------------------------------------------------------

ToolbarView::ToolbarView(Toolbar& toolbar, const WidgetHosts& hosts, QWidget* parent)
    : BoundView(toolbar, parent), toolbar_(toolbar) {
  Rebuild();
  Bind(toolbar_, hosts, [this](ControlChange c) { Sync(c); });
}

QToolButton* ToolbarView::ButtonFor(const std::string& key) const {
  const std::optional<int> index = toolbar_.IndexOfKey(key);
  // Core indexes start at 1 and buttons_ at 0. The upper bound covers a core list that has grown
  // longer than the buttons built so far.
  if (!index || *index < 1 || *index > static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[*index - 1];
}

void ToolbarView::Sync(ControlChange change) {
  // Items and pictures rebuild every button; a mere change of selection keeps the widgets and
  // updates their checked state.
  if (change == ControlChange::Items || change == ControlChange::Picture) Rebuild();
  if (change == ControlChange::Selection || change == ControlChange::Items) SyncPressed();
}

void ToolbarView::Rebuild() {
  qDeleteAll(buttons_);
  buttons_.clear();
  // Two pixels are left free above and below the buttons. A widget without a height yet falls back
  // to the toolbar's standard one.
  const int side = height() > 0 ? height() - 4 : Toolbar::kHeightPx - 4;
  int x = 2;
  std::optional<uint32_t> mask;
  if (toolbar_.ImageList() && toolbar_.ImageList()->UseMaskColor()) {
    try {
      mask = TranslateColor(toolbar_.ImageList()->MaskColor());
    } catch (const Error&) {
    }
  }
  for (int i = 1; i <= toolbar_.ButtonCount(); ++i) {
    const ToolbarButton& item = toolbar_.Button(i);
    // Separators and invisible items get a button too, merely hidden, so buttons_[i - 1] always
    // stands for core button i.
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromStdString(item.key));
    // Clicking a tool button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setCheckable(item.style == ToolbarButtonStyle::kButtonGroup || item.style == ToolbarButtonStyle::kCheck);
    button->setToolTip(QString::fromStdString(item.tool_tip_text));
    button->setText(QString::fromStdString(item.caption));
    if (PictureRef picture = toolbar_.ButtonPicture(i)) {
      button->setIcon(QIcon(QPixmap::fromImage(ToQImage(*picture, mask))));
      button->setIconSize(QSize(picture->Width(), picture->Height()));
    }
    button->setEnabled(item.enabled);
    button->setVisible(item.visible && item.style != ToolbarButtonStyle::kSeparator);
    button->setGeometry(x, 2, side + 1, side);
    // With a height of 26, side is 22: a button at x = 2 is 23 wide and the next starts at 26, one
    // pixel apart. A separator there moves the following one to 34. Invisible items keep their
    // full space.
    x += item.style == ToolbarButtonStyle::kSeparator ? 8 : side + 2;
    // Copied so that the click handler holds its own key and no reference into the toolbar's
    // items.
    const std::string key = item.key;
    connect(button, &QToolButton::clicked, this, [this, key] {
      binding_->Guard([&] { toolbar_.UserClickButton(key); });
      SyncPressed();  // the core, not the button, decides what stays pressed
    });
    buttons_.push_back(button);
  }
  SyncPressed();
}

void ToolbarView::SyncPressed() {
  for (int i = 1; i <= toolbar_.ButtonCount() && i <= static_cast<int>(buttons_.size()); ++i) {
    // setChecked does not emit clicked, so syncing never sends a click back to the core. On
    // buttons that are not checkable it does nothing.
    buttons_[i - 1]->setChecked(toolbar_.Button(i).pressed);
  }
}

void ToolbarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}

}  // namespace propsheet
