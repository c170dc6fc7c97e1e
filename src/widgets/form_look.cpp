/*
 * Builds the common look from small helpers that work on a widget's palette. The colour helpers
 * copy the present palette, change a few roles and set it back, so that successive calls add up.
 * Setting the program's own palette replaces all of that, so it has to come before them. Bars and
 * buttons are placed once, from the sizes at the time of the call, and do not follow a later
 * resize.
 */
#include "widgets/form_look.h"

#include "widgets/bevel_panel.h"
#include "widgets/picture_button.h"

#include <QDialog>

namespace tarvik::widgets {

QFont tahoma(int pixels, bool bold, bool italic) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QPalette ownPalette() {
    // This constructor derives the remaining roles, such as the light and dark edges, from the
    // button and window colours; the lines below replace those that need a fixed value.
    QPalette palette(QColor(240, 240, 240), Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::Highlight, QColor(30, 90, 150));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(110, 110, 110));
    palette.setColor(QPalette::Link, QColor(0, 80, 160));
    // Runs last for these roles, so that only the disabled group turns grey.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    return palette;
}

void useOwnPalette(QWidget& window) {
    window.setPalette(ownPalette());
    window.setAttribute(Qt::WA_WindowPropagation);
}

void setColour(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles,
               const QColor& colour) {
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
    widget.setPalette(palette);
}

void fillBackground(QWidget& widget, const QColor& colour) {
    setColour(widget, {QPalette::Window}, colour);
    // A plain child widget does not paint its Window colour unless this is set.
    widget.setAutoFillBackground(true);
}

void setTextColour(QWidget& widget, const QColor& colour) {
    setColour(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, colour);
}

void setInputColours(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, PaleYellow);
    palette.setColor(QPalette::Button, PaleYellow);
    palette.setColor(QPalette::Text, SteelBlue);
    palette.setColor(QPalette::ButtonText, SteelBlue);
    widget.setPalette(palette);
}

void setUpDialog(QDialog& dialog, const char* name, const QString& title, QSize clientSize) {
    dialog.setObjectName(QLatin1String(name));
    dialog.setWindowTitle(title);
    useOwnPalette(dialog);
    // Changes only the Window role, so buttons keep the grey of the palette set just before.
    fillBackground(dialog, Qt::white);
    dialog.setFixedSize(clientSize);
}

PictureButton* pictureButton(QWidget* parent, const char* name, ToolPicture picture, QSize size,
                             const QString& hint, bool showHint) {
    auto* button = new PictureButton(toolIcon(picture), size, hint, showHint, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The window must have its final size by now: at a height of 300, a bar of 40 starts at y 260.
BevelPanel* addBottomBar(QWidget& window, const char* name, int height) {
    auto* bar = new BevelPanel(Qt::white, Qt::TopEdge, &window);
    bar->setObjectName(QLatin1String(name));
    bar->setGeometry(0, window.height() - height, window.width(), height);
    return bar;
}

std::pair<PictureButton*, PictureButton*> addOkCancelButtons(QWidget* parent, const QRect& area,
                                                             QSize size, const BarButton& ok,
                                                             const BarButton& cancel, int spacing) {
    auto* tick = pictureButton(parent, ok.name, ToolPicture::Tick, size, ok.hint, false);
    auto* cross = pictureButton(parent, cancel.name, ToolPicture::Cross, size, cancel.hint, false);
    // QRect::right() is left + width - 1, hence the 1. In an area from x 0, 400 wide, with buttons
    // 60 wide and a spacing of 10, the cross goes to 340 and the tick, placed from it, to 270.
    cross->move(area.right() + 1 - size.width(), area.top());
    tick->move(cross->x() - spacing - size.width(), area.top());
    return {tick, cross};
}

} // namespace tarvik::widgets
