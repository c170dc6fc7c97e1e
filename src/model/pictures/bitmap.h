// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 24-bit bitmap and its JPEG form (decoded and encoded through libjpeg).

#include "model/files/atomic_file.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace tarvik::model {

// Width x height pixels, 3 bytes (R, G, B) each, rows top-down without padding.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3, 0) {}
    std::uint8_t* Pixel(int x, int y) {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    bool operator==(const Bitmap&) const = default;
};

// A decoded picture shared by the loads that keep it and the images that show it.
using SharedBitmap = std::shared_ptr<const Bitmap>;

// The side of a button picture and of every image-list entry.
inline constexpr int PictureSide = 25;
// Larger JPEGs are not decoded.
inline constexpr int MaxJpegSide = 16384;
// A picture's decode is bounded, so that one file in the shared pictures folder cannot
// stall every user's start. Button pictures are icons and logos, whose largest common
// size is 1024 x 1024; a header that claims more is refused before any pixel is read.
inline constexpr long long MaxJpegPixels = 1024ll * 1024;
// libjpeg's own memory: a progressive picture keeps every coefficient of the whole
// image, 6 MB for the largest picture allowed.
inline constexpr long MaxJpegDecoderMemory = 16l * 1024 * 1024;
// Encoders write about ten scans; a file of thousands costs a pass over the image each.
inline constexpr int MaxJpegScans = 64;

// The decoded JPEG file; nothing when the file cannot be read or decoded
// (missing, not a regular file, larger than MaxPictureFileBytes, empty, truncated,
// corrupt, not a JPEG, beyond one of the limits above). Never ends the process.
std::optional<Bitmap> LoadJpegAsBitmap(const std::filesystem::path& path);

// The JPEG file decoded and scaled smoothly to exactly PictureSide x
// PictureSide; nothing when it does not decode. Cheaper than decoding whole
// and scaling, for large pictures.
std::optional<Bitmap> LoadJpegAsPicture(const std::filesystem::path& path);

// LoadJpegAsPicture for file after file, on one thread, each file decoded as by a fresh
// decoder; only the buffers are kept.
class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    std::optional<Bitmap> Load(const std::filesystem::path& path);
    // True when the file opens and its JPEG header reads with sides that Load takes: a
    // look at the first bytes, without decoding. Load may still fail on broken data.
    bool HeaderReads(const std::filesystem::path& path);

private:
    struct Job;
    std::unique_ptr<Job> job_;
};

// The bitmap scaled smoothly to width x height (area average when shrinking,
// linear when growing). Both sizes must be at least 1; an empty source gives a
// white bitmap.
Bitmap ScaleBitmap(const Bitmap& source, int width, int height);

// The bitmap as a baseline JFIF JPEG of three components at the given quality;
// nothing when it cannot be encoded (an empty bitmap).
std::optional<std::string> EncodeJpeg(const Bitmap& bitmap, int quality = 90);

// Encodes the bitmap (quality 90) and replaces the file atomically.
WriteResult SaveBitmapAsJpeg(const Bitmap& bitmap, const std::filesystem::path& path,
                             int quality = 90);

} // namespace tarvik::model
