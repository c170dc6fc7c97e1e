// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures made to hurt a decoder: each is small on disk and would cost a naive decode
// seconds or gigabytes. Made here with libjpeg and by patching bytes, so no such file
// has to be kept.

#include "jpeg_files.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace tarvik::model::test {

// Noise, so that every block has coefficients to code.
inline Bitmap Noise(int width, int height) {
    return Filled(width, height, [](int x, int y, std::uint8_t* p) {
        const unsigned v = static_cast<unsigned>(x * 7919 + y * 104729) * 2654435761u;
        p[0] = static_cast<std::uint8_t>(v >> 24);
        p[1] = static_cast<std::uint8_t>(v >> 16);
        p[2] = static_cast<std::uint8_t>(v >> 8);
    });
}

// Every scan a valid progressive script allows: each coefficient of each component on its
// own, refined bit by bit. 2,112 scans for three components.
inline std::vector<jpeg_scan_info> EndlessScript(int components) {
    constexpr int topBit = 10; // the largest point transform libjpeg accepts
    std::vector<jpeg_scan_info> scans;
    for (int c = 0; c < components; ++c)
        for (int band = 0; band < 64; ++band)
            for (int bit = topBit; bit >= 0; --bit) {
                jpeg_scan_info scan{};
                scan.comps_in_scan = 1;
                scan.component_index[0] = c;
                scan.Ss = scan.Se = band;
                scan.Ah = bit == topBit ? 0 : bit + 1;
                scan.Al = bit;
                scans.push_back(scan);
            }
    return scans;
}

// A progressive JPEG of the bitmap, with libjpeg's usual script or the one given.
inline std::string ProgressiveJpeg(const Bitmap& bitmap,
                                   const std::vector<jpeg_scan_info>* script = nullptr) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(bitmap.width);
    info.image_height = static_cast<JDIMENSION>(bitmap.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_simple_progression(&info);
    if (script) {
        info.scan_info = script->data();
        info.num_scans = static_cast<int>(script->size());
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row =
            const_cast<std::uint8_t*>(bitmap.Pixel(0, static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// The JPEG with the size in its frame header changed; the data stay those of the old size.
inline std::string WithDeclaredSize(std::string jpeg, int width, int height) {
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) != 0xFF || marker < 0xC0 || marker > 0xC2)
            continue;
        jpeg[i + 5] = static_cast<char>(height >> 8);
        jpeg[i + 6] = static_cast<char>(height & 0xFF);
        jpeg[i + 7] = static_cast<char>(width >> 8);
        jpeg[i + 8] = static_cast<char>(width & 0xFF);
        break;
    }
    return jpeg;
}

// The JPEG without its segments of the given marker (the quantisation tables, 0xDB, say):
// an abbreviated picture, which only a decoder that kept an earlier file's tables decodes.
inline std::string WithoutSegments(const std::string& jpeg, unsigned char marker) {
    std::string kept = jpeg.substr(0, 2);
    std::size_t i = 2;
    while (i + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[i]) == 0xFF) {
        const auto code = static_cast<unsigned char>(jpeg[i + 1]);
        if (code == 0xDA) // the scan: the rest is its data
            break;
        const std::size_t length = static_cast<unsigned char>(jpeg[i + 2]) * 256u +
                                   static_cast<unsigned char>(jpeg[i + 3]);
        if (code != marker)
            kept += jpeg.substr(i, 2 + length);
        i += 2 + length;
    }
    return kept + jpeg.substr(std::min(i, jpeg.size()));
}

// Cut at the given share of its length, with or without an end-of-image marker after.
inline std::string CutShort(const std::string& jpeg, double share, bool endMarker) {
    std::string cut = jpeg.substr(0, static_cast<std::size_t>(jpeg.size() * share));
    return endMarker ? cut + "\xFF\xD9" : cut;
}

// Named hostile pictures, each of which a decoder must refuse cheaply.
inline std::vector<std::pair<std::string, std::string>> HostileJpegs() {
    const std::string small = ProgressiveJpeg(Noise(64, 64));
    const std::string photo = ProgressiveJpeg(Noise(512, 512));
    const std::vector<jpeg_scan_info> endless = EndlessScript(3);
    return {
        {"claims 16384 x 16384", WithDeclaredSize(small, 16384, 16384)},
        {"claims 1024 x 1024", WithDeclaredSize(small, 1024, 1024)},
        {"2112 scans", ProgressiveJpeg(Noise(256, 256), &endless)},
        {"cut short", CutShort(photo, 0.5, false)},
        {"cut short, end marker", CutShort(photo, 0.5, true)},
    };
}

} // namespace tarvik::model::test
