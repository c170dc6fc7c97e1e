// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG loader on any file: a picture or nothing, never a crash, and the 25 x 25 fit
// the same from a fresh decoder and from one that has just failed on another file.

#include "fuzz_support.h"
#include "model/pictures/bitmap.h"

using namespace tarvik;
using model::Bitmap;

namespace {

bool IsWhole(const Bitmap& bitmap) {
    return bitmap.width >= 1 && bitmap.height >= 1 &&
           bitmap.rgb.size() == static_cast<std::size_t>(bitmap.width) * bitmap.height * 3;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::Scratch() / "picture.jpg";
    model::test::WriteBytes(file, fuzz::AsText(data, size));
    const auto broken = fuzz::Scratch() / "broken.jpg";
    static const bool written = (model::test::WriteBytes(broken, "\xFF\xD8\xFF\xDB"), true);
    (void)written;

    if (const auto bitmap = model::LoadJpegAsBitmap(file))
        fuzz::Check(IsWhole(*bitmap) && bitmap->width <= model::MaxJpegSide &&
                        bitmap->height <= model::MaxJpegSide,
                    "a decoded picture is whole and within the size limit");

    const auto picture = model::LoadJpegAsPicture(file);
    if (picture)
        fuzz::Check(IsWhole(*picture) && picture->width == model::PictureSide &&
                        picture->height == model::PictureSide,
                    "a button picture is 25 x 25");

    // One decoder for file after file, as the loads use it.
    model::PictureDecoder decoder;
    fuzz::Check(!decoder.Load(broken), "a cut-off header gives no picture");
    fuzz::Check(decoder.Load(file) == picture, "a decoder that failed before decodes the same");
    fuzz::Check(decoder.Load(file) == picture, "a decoder decodes the same file the same twice");
    return 0;
}
