// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <vector>

class QDialog;
class QObject;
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
// The launcher's title panel (the colour value clCream).
inline constexpr QColor Cream(255, 251, 240);

// Their counterparts on a dark desktop: each text reads at 4.5:1 on the amber and on any
// window dark enough for white text.
inline constexpr QColor LightSteelBlue(176, 196, 222);
inline constexpr QColor DarkAmber(52, 52, 20); // pale yellow's hue, dark
inline constexpr QColor LightNoteRed(255, 150, 150);

QFont tahoma(int pixels, bool bold = false, bool italic = false);
// Loads each font, one per turn of the event loop, as a window would to draw with it. Ends
// with `context`.
void prepareFontsWhenIdle(QObject& context, std::vector<QFont> fonts);
// The installed family that stands in for Tahoma, found once at the start so that no font
// goes through the fallback search again; Tahoma itself until then. Not for other threads.
void useDesignedFamily(const QString& family);
QString designedFamily();

// The light palette the program uses where the desktop gives no colour scheme of its own.
QPalette ownPalette();
// Whether the palette is the desktop's colour scheme, rather than the toolkit's stand-in
// for a desktop without one.
bool isDesktopScheme(const QPalette& palette);
// Its dark counterpart, for a desktop that asks for dark windows but gives no dark palette.
QPalette ownDarkPalette();
// Whether white text stands out more than black on the palette's windows.
bool isDarkScheme(const QPalette& palette);
// Leaves the application the desktop's colours where it has a scheme of its own (and so
// follows its changes); gives it ownDarkPalette() where the desktop asks for dark windows
// that its palette does not show, otherwise ownPalette() where it has no scheme.
void useProgramPalette();

// A designed colour as the application's scheme shows it in a palette role: the colour
// itself under a light scheme; under a dark one white and cream take the scheme's own
// colour of that surface role (window, base, button), pale yellow dark amber, steel blue
// light steel blue and the notes' red a light red. Any other colour, the user's own among
// them, is itself.
QColor schemeColour(const QColor& designed, QPalette::ColorRole role = QPalette::WindowText);

// The colour in each role, in every colour group of the widget's palette; a designed colour
// as the scheme shows it.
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
// message boxes and pop-ups follow the desktop. Under a dark scheme its white is the
// scheme's window, and its boxes' the scheme's base.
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
