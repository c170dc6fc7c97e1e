// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/image_list.h"

#include "model/pictures/bitmap.h"
#include "widgets/tool_pictures.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <memory>

namespace tarvik::widgets {

// Keeps the pictures that buttons look up by index and converts between QImage and the model's
// bitmaps. Construction, a reset and a new set of pictures each start from a fresh copy of the
// built-in icons. A QImage comes in through fitted(); a shared bitmap comes in through
// entryFromBitmap(), which uses its bytes in place when it already has the entry size and falls
// back on fitted() otherwise. Later changes emit changed() only once the list is complete, so a
// slot can read the new entries at once.
ImageList::ImageList(QObject* parent) : QObject(parent) {
    entries_ = builtInIcons();
}

QImage ImageList::image(int index) const {
    return index >= 0 && index < count() ? entries_.at(index) : QImage();
}

void ImageList::resetToBuiltIns() {
    entries_ = builtInIcons();
    emit changed();
}

void ImageList::setPictures(const std::vector<model::SharedBitmap>& pictures) {
    entries_ = builtInIcons();
    entries_.reserve(entries_.size() + static_cast<qsizetype>(pictures.size()));
    for (const model::SharedBitmap& picture : pictures)
        entries_.append(entryFromBitmap(picture));
    emit changed();
}

void ImageList::insert(int position, const QImage& picture) {
    // With 12 entries, position 40 becomes 12 and adds at the end, while -3 becomes 0 and moves
    // even the built-in icons up.
    entries_.insert(std::clamp(position, 0, count()), fitted(picture));
    emit changed();
}

int ImageList::append(const QImage& picture) {
    entries_.append(fitted(picture));
    emit changed();
    return count() - 1;
}

QImage ImageList::fitted(const QImage& picture) {
    QImage entry(model::PictureSide, model::PictureSide, QImage::Format_RGB32);
    entry.fill(Qt::white);
    if (picture.isNull())
        return entry;
    // An entry-sized picture with an alpha channel goes on, since it has to be blended over the
    // white below.
    if (picture.size() == entry.size() && !picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    const QImage scaled = picture.size() == entry.size()
                              ? picture
                              : picture.scaled(model::PictureSide, model::PictureSide,
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A 50 x 20 picture is scaled to 25 x 10 and drawn at y = (25 - 10) / 2 = 7, leaving 7 white
    // rows above and 8 below.
    QPainter painter(&entry);
    painter.drawImage((model::PictureSide - scaled.width()) / 2,
                      (model::PictureSide - scaled.height()) / 2, scaled);
    return entry;
}

// Loaded pictures are already of the entry size: the entry shows the picture's own bytes,
// which it keeps while any copy of it lives, as a big image list is made on every reload.
QImage ImageList::entryFromBitmap(const model::SharedBitmap& bitmap) {
    if (!bitmap)
        return fitted({});
    // The image made below reads 25 * 25 * 3 = 1875 bytes straight from the buffer, so a shorter
    // one must not get that far; it ends as a white entry.
    if (bitmap->width != model::PictureSide || bitmap->height != model::PictureSide ||
        bitmap->rgb.size() < static_cast<std::size_t>(model::PictureSide) * model::PictureSide * 3)
        return fitted(imageFromBitmap(*bitmap));
    // The image's last copy hands the share back through the clean-up function.
    auto keeper = std::make_unique<model::SharedBitmap>(bitmap);
    const auto release = [](void* kept) {
        std::unique_ptr<model::SharedBitmap>(static_cast<model::SharedBitmap*>(kept));
    };
    return QImage(bitmap->rgb.data(), model::PictureSide, model::PictureSide,
                  model::PictureSide * 3, QImage::Format_RGB888, release, keeper.release());
}

QImage imageFromBitmap(const model::Bitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0)
        return {};
    const auto rowBytes = static_cast<std::size_t>(bitmap.width) * 3;
    if (bitmap.rgb.size() < rowBytes * static_cast<std::size_t>(bitmap.height))
        return {};
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB888);
    if (image.isNull())
        return {};
    // QImage pads its rows to four bytes, so 25 pixels fill 75 bytes of a 76-byte row; hence one
    // copy per row.
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(image.scanLine(y), bitmap.Pixel(0, y), rowBytes);
    return image;
}

model::Bitmap bitmapFromImage(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    model::Bitmap bitmap(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(bitmap.Pixel(0, y), rgb.constScanLine(y),
                    static_cast<std::size_t>(rgb.width()) * 3);
    return bitmap;
}

} // namespace tarvik::widgets
