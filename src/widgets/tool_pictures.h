// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every picture of the program, drawn in code so that it stays sharp at any scale: the ten
// built-in button icons and the pictures of the windows' tool buttons.

#include <QIcon>
#include <QImage>
#include <QList>
#include <array>

class QPainter;
class QRectF;

namespace tarvik::widgets {

// Built-in icon 0 to 9 as a 25 x 25 picture on white; a null image for any other index.
// 0 curved arrow, 1 application, 2 folder, 3 document, 4 globe, 5 memory stick, 6 grid
// (white on light blue); 7 to 9 plain pale yellow-green squares.
QImage builtInIcon(int index);
QList<QImage> builtInIcons();

enum class ToolPicture {
    Emblem,      // the program's rocket
    Tools,       // spanner and screwdriver
    ExpandAll,   // four arrows outwards
    CollapseAll, // four arrows inwards
    Minimise,    // arrow down onto a bar
    Tick,
    Cross,
    Pen,
    Plus,
    Minus,
    ArrowUp,
    ArrowDown,
    SaveToDisc,   // stacked discs, arrow down
    LoadFromDisc, // stacked discs, arrow up
    Folder,       // browse
};

inline constexpr std::array AllToolPictures{
    ToolPicture::Emblem,      ToolPicture::Tools,        ToolPicture::ExpandAll,
    ToolPicture::CollapseAll, ToolPicture::Minimise,     ToolPicture::Tick,
    ToolPicture::Cross,       ToolPicture::Pen,          ToolPicture::Plus,
    ToolPicture::Minus,       ToolPicture::ArrowUp,      ToolPicture::ArrowDown,
    ToolPicture::SaveToDisc,  ToolPicture::LoadFromDisc, ToolPicture::Folder,
};

// The pictures are designed on a 32 x 32 grid.
inline constexpr int ToolPictureSize = 32;

// Draws the picture scaled into target.
void paintToolPicture(QPainter& painter, ToolPicture picture, const QRectF& target);
// The picture on a transparent background, size x size device-independent pixels.
QImage toolImage(ToolPicture picture, int size = ToolPictureSize, qreal devicePixelRatio = 1.0);
// The picture at whatever size and scale it is shown; greyed when disabled.
QIcon toolIcon(ToolPicture picture);
// The rocket in 16, 32, 48 and 128 pixels, for the tray and the windows.
QIcon emblemIcon();

} // namespace tarvik::widgets
