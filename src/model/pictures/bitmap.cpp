// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/pictures/bitmap.h"

#include "model/files/file_read.h"
#include "model/files/native_path.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace tarvik::model {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return: we
// jump back to the caller's setjmp, so a bad file fails the call, never the
// process.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings about the picture's data (cut short, bad codes, a marker in the middle)
// mean a part of it would be guessed: the decode stops there and gives nothing. Only
// the notes about headers we do not use are let through.
void EmitMessage(j_common_ptr info, int level) {
    if (level >= 0)
        return;
    switch (info->err->msg_code) {
    case JWRN_ADOBE_XFORM:
    case JWRN_JFIF_MAJOR:
    case JWRN_BOGUS_ICC:
        return;
    default:
        ErrorExit(info);
    }
}

// Called between the rows of every pass; stops a file of endless scans.
void WatchProgress(j_common_ptr info) {
    if (!info->is_decompressor)
        return;
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxJpegScans)
        ErrorExit(info);
}

void OutputMessage(j_common_ptr) {}

void InstallErrorManager(ErrorManager& manager) {
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = ErrorExit;
    manager.pub.emit_message = EmitMessage;
    manager.pub.output_message = OutputMessage;
}

// Everything a decode touches lives here, outside the frame that calls
// setjmp, so nothing there is left in a stale register after a jump.
struct DecodeJob {
    jpeg_decompress_struct info{};
    ErrorManager errors;
    jpeg_progress_mgr progress{};
    bool created = false;
    std::optional<std::string> file; // the whole file: a picture is small
    int maxScaleDenominator = 1;     // DCT scaling allowed while both sides stay >= PictureSide
    bool cmyk = false;
    Bitmap bitmap;
    std::vector<std::uint8_t> row;

    DecodeJob() {
        InstallErrorManager(errors);
        progress.progress_monitor = WatchProgress;
    }
    ~DecodeJob() {
        if (created)
            jpeg_destroy_decompress(&info);
    }
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;
};

// The largest 1/d scale (d = 8, 4, 2) that keeps both sides at least PictureSide.
unsigned ScaleDenominator(const jpeg_decompress_struct& info, int maxDenominator) {
    for (unsigned d = static_cast<unsigned>(maxDenominator); d > 1; d /= 2)
        if ((info.image_width + d - 1) / d >= PictureSide &&
            (info.image_height + d - 1) / d >= PictureSide)
            return d;
    return 1;
}

void ChooseOutput(DecodeJob& job) {
    auto& info = job.info;
    job.cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = job.cmyk ? JCS_CMYK : JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = ScaleDenominator(info, job.maxScaleDenominator);
}

// Adobe writes CMYK inverted; others write it plain.
void CmykRowToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            const int ink = inverted ? cmyk[c] : 255 - cmyk[c];
            rgb[c] = static_cast<std::uint8_t>((ink * k + 127) / 255);
        }
    }
}

void ReadRows(DecodeJob& job) {
    auto& info = job.info;
    const int width = static_cast<int>(info.output_width);
    job.bitmap = Bitmap(width, static_cast<int>(info.output_height));
    job.row.resize(static_cast<std::size_t>(width) * 4);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW target = job.cmyk ? job.row.data() : job.bitmap.Pixel(0, y);
        if (jpeg_read_scanlines(&info, &target, 1) != 1)
            return;
        if (job.cmyk)
            CmykRowToRgb(job.row.data(), job.bitmap.Pixel(0, y), width, info.saw_Adobe_marker);
    }
}

// A decompressor keeps the tables of the files it read, and would decode a later file
// that lacks them with those: every file gets a fresh one, which costs nothing measurable
// beside reading a button picture.
void FreshDecompressor(DecodeJob& job) {
    if (job.created)
        jpeg_destroy_decompress(&job.info);
    job.created = false;
    jpeg_create_decompress(&job.info);
    job.created = true;
    job.info.mem->max_memory_to_use = MaxJpegDecoderMemory;
    job.info.progress = &job.progress;
}

// The only frame with a setjmp; it keeps no locals of its own. With headerOnly, it stops
// after the header.
bool RunDecode(DecodeJob& job, bool headerOnly = false) {
    job.info.err = &job.errors.pub;
    if (setjmp(job.errors.jump)) {
        if (job.created)
            jpeg_abort_decompress(&job.info);
        return false;
    }
    FreshDecompressor(job);
    jpeg_mem_src(&job.info, reinterpret_cast<const unsigned char*>(job.file->data()),
                 static_cast<unsigned long>(job.file->size()));
    jpeg_read_header(&job.info, TRUE);
    const bool fits =
        job.info.image_width <= MaxJpegSide && job.info.image_height <= MaxJpegSide &&
        static_cast<long long>(job.info.image_width) * job.info.image_height <= MaxJpegPixels;
    if (headerOnly || !fits) {
        jpeg_abort_decompress(&job.info);
        return headerOnly && fits;
    }
    ChooseOutput(job);
    jpeg_start_decompress(&job.info);
    if (job.info.output_components != (job.cmyk ? 4 : 3)) {
        jpeg_abort_decompress(&job.info);
        return false;
    }
    ReadRows(job);
    if (job.info.output_scanline < job.info.output_height) {
        jpeg_abort_decompress(&job.info);
        return false;
    }
    jpeg_finish_decompress(&job.info);
    return true;
}

std::optional<Bitmap> Decode(DecodeJob& job, const std::filesystem::path& path,
                             int maxScaleDenominator) {
    job.maxScaleDenominator = maxScaleDenominator;
    job.file = ReadFileBytes(path, MaxPictureFileBytes);
    bool decoded = false;
    try {
        decoded = job.file && RunDecode(job);
    } catch (const std::bad_alloc&) {
        // A picture too large for the memory left; the decompressor is reset for the next.
        if (job.created)
            jpeg_abort_decompress(&job.info);
    }
    job.file.reset();
    if (!decoded)
        return std::nullopt;
    return std::move(job.bitmap);
}

std::optional<Bitmap> AsPicture(std::optional<Bitmap> decoded) {
    if (!decoded)
        return std::nullopt;
    if (decoded->width == PictureSide && decoded->height == PictureSide)
        return decoded;
    return ScaleBitmap(*decoded, PictureSide, PictureSide);
}

struct EncodeJob {
    jpeg_compress_struct info{};
    ErrorManager errors;
    bool created = false;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    ~EncodeJob() {
        if (created)
            jpeg_destroy_compress(&info);
        std::free(buffer);
    }
};

bool RunEncode(EncodeJob& job, const Bitmap& bitmap, int quality) {
    job.info.err = &job.errors.pub;
    if (setjmp(job.errors.jump))
        return false;
    jpeg_create_compress(&job.info);
    job.created = true;
    jpeg_mem_dest(&job.info, &job.buffer, &job.size);
    job.info.image_width = static_cast<JDIMENSION>(bitmap.width);
    job.info.image_height = static_cast<JDIMENSION>(bitmap.height);
    job.info.input_components = 3;
    job.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&job.info);
    jpeg_set_quality(&job.info, quality, TRUE);
    jpeg_start_compress(&job.info, TRUE);
    while (job.info.next_scanline < job.info.image_height) {
        // libjpeg reads the row but takes it as non-const.
        auto* row =
            const_cast<std::uint8_t*>(bitmap.Pixel(0, static_cast<int>(job.info.next_scanline)));
        jpeg_write_scanlines(&job.info, &row, 1);
    }
    jpeg_finish_compress(&job.info);
    return true;
}

// Per output position: the source positions and their weights (summing to 1).
struct Tap {
    int source;
    float weight;
};
using Taps = std::vector<std::vector<Tap>>;

Taps AreaTaps(int from, int to) {
    Taps taps(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int o = 0; o < to; ++o) {
        const double begin = o * scale, end = (o + 1) * scale;
        for (int i = static_cast<int>(begin); i < from && i < end; ++i) {
            const double overlap = std::min<double>(end, i + 1) - std::max<double>(begin, i);
            if (overlap > 0)
                taps[o].push_back({i, static_cast<float>(overlap / scale)});
        }
    }
    return taps;
}

Taps LinearTaps(int from, int to) {
    Taps taps(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int o = 0; o < to; ++o) {
        const double x = std::clamp((o + 0.5) * scale - 0.5, 0.0, from - 1.0);
        const int i = static_cast<int>(x);
        const double f = x - i;
        taps[o].push_back({i, static_cast<float>(1 - f)});
        if (f > 0 && i + 1 < from)
            taps[o].push_back({i + 1, static_cast<float>(f)});
    }
    return taps;
}

Taps MakeTaps(int from, int to) {
    return to < from ? AreaTaps(from, to) : LinearTaps(from, to);
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

std::optional<Bitmap> LoadJpegAsBitmap(const std::filesystem::path& path) {
    DecodeJob job;
    return Decode(job, path, 1);
}

std::optional<Bitmap> LoadJpegAsPicture(const std::filesystem::path& path) {
    DecodeJob job;
    return AsPicture(Decode(job, path, 8));
}

struct PictureDecoder::Job : DecodeJob {};

PictureDecoder::PictureDecoder() = default;
PictureDecoder::~PictureDecoder() = default;

std::optional<Bitmap> PictureDecoder::Load(const std::filesystem::path& path) {
    if (!job_)
        job_ = std::make_unique<Job>();
    return AsPicture(Decode(*job_, path, 8));
}

bool PictureDecoder::HeaderReads(const std::filesystem::path& path) {
    if (!job_)
        job_ = std::make_unique<Job>();
    job_->file = ReadFileBytes(path, MaxPictureFileBytes);
    const bool reads = job_->file && RunDecode(*job_, true);
    job_->file.reset();
    return reads;
}

Bitmap ScaleBitmap(const Bitmap& source, int width, int height) {
    if (width < 1 || height < 1)
        return {};
    Bitmap result(width, height);
    if (source.width < 1 || source.height < 1) {
        std::fill(result.rgb.begin(), result.rgb.end(), 255);
        return result;
    }
    const Taps across = MakeTaps(source.width, width), down = MakeTaps(source.height, height);
    // Rows first: width x source.height floats, then columns.
    std::vector<float> rows(static_cast<std::size_t>(width) * source.height * 3, 0.0f);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < width; ++x)
            for (const Tap& t : across[x])
                for (int c = 0; c < 3; ++c)
                    rows[(static_cast<std::size_t>(y) * width + x) * 3 + c] +=
                        t.weight * source.Pixel(t.source, y)[c];
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                float sum = 0;
                for (const Tap& t : down[y])
                    sum +=
                        t.weight * rows[(static_cast<std::size_t>(t.source) * width + x) * 3 + c];
                result.Pixel(x, y)[c] = ToByte(sum);
            }
    return result;
}

std::optional<std::string> EncodeJpeg(const Bitmap& bitmap, int quality) {
    if (bitmap.width < 1 || bitmap.height < 1 ||
        bitmap.rgb.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height * 3)
        return std::nullopt;
    auto job = std::make_unique<EncodeJob>();
    InstallErrorManager(job->errors);
    if (!RunEncode(*job, bitmap, quality) || !job->buffer)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(job->buffer), job->size);
}

WriteResult SaveBitmapAsJpeg(const Bitmap& bitmap, const std::filesystem::path& path, int quality) {
    const auto bytes = EncodeJpeg(bitmap, quality);
    if (!bytes)
        return {false, PathText(path) + ": the picture cannot be encoded"};
    return WriteFileAtomically(path, *bytes);
}

} // namespace tarvik::model
