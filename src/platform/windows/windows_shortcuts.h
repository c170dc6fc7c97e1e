// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shell links (.lnk) as the shell itself reads them, and the icons the shell shows for them.

#include <QIcon>
#include <QImage>
#include <QString>
#include <optional>

namespace tarvik::platform {

struct ShellLink {
    QString program;     // the file it starts; empty when it names none (a settings page)
    QString arguments;   // its parameter string
    QString description; // the comment it shows as a tip
    QString iconFile;    // where its own icon is kept, expanded; empty for its program's
    int iconIndex = 0;
};

// Nothing when the file cannot be read as a shell link. Needs COM on the calling thread.
std::optional<ShellLink> readShellLinkFile(const QString& file);

// The icon the link shows: the one it names, otherwise its program's (a document's is its
// type's). A null image when there is none. Needs COM on the calling thread.
QImage shellLinkPicture(const QString& file);

// Counts COM up on the calling thread while it lives; the user-interface thread has it
// already (Qt sets it up for drag and drop).
class ComUse {
public:
    ComUse();
    ~ComUse();
    ComUse(const ComUse&) = delete;
    ComUse& operator=(const ComUse&) = delete;

private:
    bool initialised_;
};

// A picture drawn at its own size (scaled down to at most 32 x 32) at the top-left
// corner of a white 32 x 32 image, as program icons are offered; null for a null one.
QImage onWhite32(const QImage& picture);

} // namespace tarvik::platform
