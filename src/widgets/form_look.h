#pragma once
// What the windows share in look: their font, their two colours, the frame of a dialog and the
// tick and cross that end it.

#include "widgets/tool_pictures.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <utility>

class QDialog;
class QWidget;

namespace tarvik::widgets {

class BevelPanel;
class PictureButton;

// The designed windows store them as colour values 9793579 and 14286847.
inline constexpr QColor SteelBlue(43, 112, 149);   // text
inline constexpr QColor PaleYellow(255, 255, 217); // the boxes the user types or picks in

// Tool windows with a bare title bar: no system menu and no taskbar entry.
inline constexpr Qt::WindowFlags ToolDialogFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// The red of the editors' notes, dark enough to read on white.
inline constexpr QColor NoteRed(192, 0, 0);

QFont tahoma(int pixels, bool bold = false, bool italic = false);

// The light palette the program uses where the desktop gives no colour scheme of its own.
QPalette ownPalette();
// Whether the palette is the desktop's colour scheme, rather than the toolkit's stand-in
// for a desktop without one.
bool isDesktopScheme(const QPalette& palette);
// Leaves the application the desktop's colours where it has a scheme of its own (and so
// follows its changes), otherwise gives it ownPalette().
void useProgramPalette();

// The colour in each role, in every colour group of the widget's palette.
void setColour(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles,
               const QColor& colour);
// A designed fill; the desktop's text on it turns black or white where it would not read.
void fillBackground(QWidget& widget, const QColor& colour);
// Labels, boxes and buttons each draw their text in a role of their own, each on its own
// surface; where the colour does not read on one (a dark desktop), it is made to.
void setTextColour(QWidget& widget, const QColor& colour = SteelBlue);
// The desktop's text colours, each turned black or white where it does not read on the
// widget's own surface (a designed fill behind it).
void followDesktopText(QWidget& widget);
// Steel blue on pale yellow.
void setInputColours(QWidget& widget);

// For a dialog made with ToolDialogFlags: its designed name and title, white, and not resizable.
// Its boxes and lists are white too, each with text that reads there; its buttons, menus,
// message boxes and pop-ups follow the desktop.
void setUpDialog(QDialog& dialog, const char* name, const QString& title, QSize clientSize);

PictureButton* pictureButton(QWidget* parent, const char* name, ToolPicture picture, QSize size,
                             const QString& hint, bool showHint);

// A white bar across the bottom of the window, with a tile edge along its top.
BevelPanel* addBottomBar(QWidget& window, const char* name, int height);

struct BarButton {
    const char* name;
    QString hint; // not shown; it names the button for screen readers
};

// The tick and then the cross, at the right end of the area, spacing apart. The caller connects
// them to its own handlers.
std::pair<PictureButton*, PictureButton*> addOkCancelButtons(QWidget* parent, const QRect& area,
                                                             QSize size, const BarButton& ok,
                                                             const BarButton& cancel,
                                                             int spacing = 0);

} // namespace tarvik::widgets
