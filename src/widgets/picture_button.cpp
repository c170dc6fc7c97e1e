// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picture_button.h"

#include "widgets/tool_pictures.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace tarvik::widgets {
namespace {
// Paints a tool button as a bare picture, with a panel behind it only while it is hovered,
// pressed, checked or focused. The constructor fixes the sizes and the hint, and paintEvent()
// replaces the whole of QToolButton's painting: panel first, picture over it, focus frame last.
constexpr int PictureInset = 1;
}

PictureButton::PictureButton(const QIcon& picture, const QSize& size, const QString& hint,
                             bool showHint, QWidget* parent)
    : QToolButton(parent) {
    setIcon(picture);
    setIconSize(QSize(ToolPictureSize, ToolPictureSize));
    setFixedSize(size);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Reachable with Tab for keyboard users; a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(hint);
    if (showHint)
        setToolTip(hint);
}

void PictureButton::setPictureAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const bool raised = option.state & (QStyle::State_MouseOver | QStyle::State_Sunken |
                                        QStyle::State_On | QStyle::State_HasFocus);
    // A disabled button gets no panel, even when it is checked.
    if (raised && isEnabled())
        painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
    const QRect area = rect().adjusted(PictureInset, PictureInset, -PictureInset, -PictureInset);
    // In a 40 x 40 button the area is 38 x 38 from (1, 1), so a centred 32 x 32 picture lands at
    // (4, 4). Left and right alignments swap in a right-to-left layout.
    const QRect target = QStyle::alignedRect(layoutDirection(), alignment_, iconSize(), area);
    const QIcon::Mode mode = !isEnabled()                             ? QIcon::Disabled
                             : option.state & QStyle::State_MouseOver ? QIcon::Active
                                                                      : QIcon::Normal;
    icon().paint(&painter, target, Qt::AlignCenter, mode);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // initFrom() sets the rectangle to the whole widget, so the smaller one has to be assigned
        // after it.
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace tarvik::widgets
