// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures that buttons show by image index: first the ten built-in icons, then the
// pictures of the current load. Every entry is a 25 x 25 picture on white.

#include "model/pictures/bitmap.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <vector>

namespace tarvik::widgets {

class ImageList : public QObject {
    Q_OBJECT
public:
    // Starts with the built-in icons.
    explicit ImageList(QObject* parent = nullptr);

    int count() const { return static_cast<int>(entries_.size()); }
    // The entry at index; a null image when there is none.
    QImage image(int index) const;
    QColor backgroundColour() const { return Qt::white; }

    // Back to the built-in icons alone.
    void resetToBuiltIns();
    // The built-in icons followed by these pictures, in order: picture k is entry 10 + k.
    void setPictures(const std::vector<model::SharedBitmap>& pictures);
    // Adds one entry at position (clamped to 0..count()); later entries move up by one.
    void insert(int position, const QImage& picture);
    int append(const QImage& picture);

    // Any picture as exactly one entry: scaled to fit 25 x 25 without distortion, centred,
    // on white. A missing picture gives a plain white entry, so that positions still hold.
    static QImage fitted(const QImage& picture);

signals:
    void changed();

private:
    static QImage entryFromBitmap(const model::SharedBitmap& bitmap);

    QList<QImage> entries_;
};

// A model bitmap (R, G, B bytes, rows top-down) as an image; null when it is malformed.
QImage imageFromBitmap(const model::Bitmap& bitmap);
// An image's pixels as a model bitmap, for saving.
model::Bitmap bitmapFromImage(const QImage& image);

} // namespace tarvik::widgets
