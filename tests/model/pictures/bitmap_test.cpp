// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/pictures/bitmap.h"

#include "model/files/file_read.h"

#include "model/hostile_jpegs.h"
#include "model/jpeg_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tarvik::model {
namespace {

using test::AllNear;
using test::Filled;
using test::ReadBytes;
using test::Solid;
using test::SolidJpeg;
using test::TempFolder;
using test::WriteBytes;

// Builds a picture one pixel high and as wide as the list is long. Only the red channel is set, so
// scaling results can be worked out by hand along one axis.
Bitmap Row(std::initializer_list<std::uint8_t> reds) {
    Bitmap bitmap(static_cast<int>(reds.size()), 1);
    int x = 0;
    for (std::uint8_t red : reds)
        bitmap.Pixel(x++, 0)[0] = red;
    return bitmap;
}

// Reads back the red channel of the top row, the counterpart of Row. The values become int so that
// a failed comparison prints numbers instead of characters.
std::vector<int> Reds(const Bitmap& bitmap) {
    std::vector<int> reds;
    for (int x = 0; x < bitmap.width; ++x)
        reds.push_back(bitmap.Pixel(x, 0)[0]);
    return reds;
}

// Checks the written bytes first, because a decode alone would also accept a progressive file or
// another quality, then decodes the file to compare the pixels.
TEST(Bitmap, SavedJpegIsBaselineJfifOfThreeComponentsAtQuality90) {
    TempFolder folder;
    const auto file = folder.path() / "Notepad.jpg";
    const Bitmap picture = Filled(25, 25, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x * 10);
        p[1] = static_cast<std::uint8_t>(y * 10);
        p[2] = 128;
    });
    ASSERT_TRUE(SaveBitmapAsJpeg(picture, file));
    const std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_EQ(bytes.substr(0, 4), "\xFF\xD8\xFF\xE0");
    // Bytes 4 and 5 hold the segment length and are skipped. The explicit length of 5 keeps the
    // terminating zero in the comparison.
    EXPECT_EQ(bytes.substr(6, 5), std::string("JFIF\0", 5));
    EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos); // not progressive
    const auto sof = bytes.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // The frame header is two marker bytes, two of length, one of precision, two of height and two
    // of width, which puts the component count at offset 9.
    EXPECT_EQ(static_cast<unsigned char>(bytes[sof + 9]), 3); // components
    const auto dqt = bytes.find("\xFF\xDB");
    ASSERT_NE(dqt, std::string::npos);
    // The first table value follows the marker, the length and one byte of table number. Quality
    // 90 scales by 200 - 2 * 90 = 20 percent, so 16 becomes (16 * 20 + 50) / 100 = 3.
    EXPECT_EQ(static_cast<unsigned char>(bytes[dqt + 5]), 3); // 16 scaled to quality 90

    const auto decoded = LoadJpegAsBitmap(file);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, 25);
    ASSERT_EQ(decoded->height, 25);
    // JPEG is lossy, so each of the 1875 colour bytes may differ from the source by up to 12.
    for (int i = 0; i < 25 * 25 * 3; ++i)
        ASSERT_NEAR(decoded->rgb[i], picture.rgb[i], 12) << "byte " << i;
}

TEST(Bitmap, FilesThatDoNotDecodeGiveNothing) {
    TempFolder folder;
    std::string noisy = EncodeJpeg(Filled(64, 64, [](int x, int y, std::uint8_t* p) {
                            p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
                            p[1] = static_cast<std::uint8_t>(x * y);
                            p[2] = static_cast<std::uint8_t>(y * 53);
                        })).value();
    // Sixteen bits of ones in the data: no Huffman code reads so.
    std::string corrupt = noisy;
    // In scan data a byte FF is written as FF 00, so these pairs are read as picture data and not
    // as markers. The length of 8 is passed because the literal contains zeros, and the replaced
    // part is equally long, so the file size stays the same.
    corrupt.replace(corrupt.size() / 2, 8, "\xFF\x00\xFF\x00\xFF\x00\xFF\x00", 8);
    // A good picture, padded after its end to more than a picture file may hold.
    std::string padded = SolidJpeg(25, 25, 0, 0, 0);
    // One byte over the limit; the picture at the front still decodes, so only the size can be the
    // reason for refusing it.
    padded.resize(MaxPictureFileBytes + 1, '\0');
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"text", "not a picture at all"},
        {"start only", "\xFF\xD8"},
        {"truncated", noisy.substr(0, noisy.size() / 2)},
        {"too wide", SolidJpeg(MaxJpegSide + 1, 1, 0, 0, 0)},
        {"corrupt data", corrupt},
        {"larger than a picture file", padded},
        {"no quantisation tables", test::WithoutSegments(noisy, 0xDB)},
    };
    for (auto& hostile : test::HostileJpegs())
        cases.push_back(std::move(hostile));
    // One decoder goes through every file, and each failure leaves it fit for the next;
    // nothing of the file before serves the next.
    const auto good = folder.path() / "good.jpg";
    // The good file is the undamaged source of the truncated, corrupt and table-less cases, which
    // shows that their damage and not the picture itself makes them fail.
    WriteBytes(good, noisy);
    const auto goodPicture = LoadJpegAsPicture(good);
    ASSERT_TRUE(goodPicture);
    // Kept outside the loop on purpose: a new decoder for each file would hide state left over
    // from a failure.
    PictureDecoder decoder;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const auto file = folder.path() / (name + ".jpg");
        WriteBytes(file, bytes);
        EXPECT_FALSE(LoadJpegAsBitmap(file));
        EXPECT_FALSE(LoadJpegAsPicture(file));
        EXPECT_FALSE(decoder.Load(file));
        // Comparing the whole picture, not just success, also catches tables or pixels carried
        // over from the failed file.
        EXPECT_EQ(decoder.Load(good), goodPicture);
    }
    EXPECT_FALSE(LoadJpegAsBitmap(folder.path() / "missing.jpg"));
    EXPECT_FALSE(LoadJpegAsBitmap(folder.path()));
#ifndef _WIN32
    // Opening a pipe that has no writer normally blocks, so a mistake here would show as a hanging
    // test rather than a failed expectation.
    const auto pipe = folder.path() / "pipe.jpg";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(decoder.Load(pipe));
#endif
}

// Covers shrinking, the unchanged size, growing, the widest side still accepted at a height of
// one, and a shape that is not square. Proportions are not kept: the whole source is stretched or
// squeezed into the square.
TEST(Bitmap, PicturesOfAnySizeBecomeExactly25By25) {
    TempFolder folder;
    struct Case {
        int width, height;
    };
    const Case cases[] = {{256, 256}, {25, 25}, {10, 7}, {MaxJpegSide, 1}, {300, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Left half red, right half blue.
        const auto file = folder.path() / "p.jpg";
        WriteBytes(file, EncodeJpeg(Filled(c.width, c.height, [&](int x, int, std::uint8_t* p) {
                             const bool left = x < c.width / 2;
                             p[0] = left ? 255 : 0;
                             p[1] = 0;
                             p[2] = left ? 0 : 255;
                         })).value());
        const auto picture = LoadJpegAsPicture(file);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, PictureSide);
        EXPECT_EQ(picture->height, PictureSide);
        // Samples the outermost columns, 0 and 24, in the middle row, far from the red and blue
        // border. The wide margins allow for JPEG loss and for colours blending at that border.
        EXPECT_GT(picture->Pixel(0, 12)[0], 200);
        EXPECT_LT(picture->Pixel(0, 12)[2], 60);
        EXPECT_LT(picture->Pixel(24, 12)[0], 60);
        EXPECT_GT(picture->Pixel(24, 12)[2], 200);
    }
}

TEST(Bitmap, CmykPicturesDecodeToRgb) {
    // An Adobe CMYK file (inverted values): pure red.
    TempFolder folder;
    const auto file = folder.path() / "cmyk.jpg";
    {
        // Written with libjpeg directly because the file needs four components, while a Bitmap
        // holds three bytes per pixel.
        jpeg_compress_struct info{};
        jpeg_error_mgr errors{};
        // The error handler must be set before jpeg_create_compress, which already reports its own
        // errors through it.
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        std::FILE* out = std::fopen(file.string().c_str(), "wb");
        ASSERT_NE(out, nullptr);
        jpeg_stdio_dest(&info, out);
        info.image_width = 16;
        info.image_height = 16;
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;
        // The defaults are derived from in_color_space, so that must be set first; for CMYK input
        // they also turn on the Adobe marker. The quality follows because this call resets it.
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 95, TRUE);
        jpeg_start_compress(&info, TRUE);
        std::vector<JSAMPLE> row;
        // Inverted values mean 255 is no ink: no cyan and no black, full magenta and yellow. Red
        // is then 255 * 255 / 255 = 255, and green and blue are 0 * 255 / 255 = 0.
        for (int x = 0; x < 16; ++x)
            row.insert(row.end(), {255, 0, 0, 255});
        // jpeg_write_scanlines advances next_scanline, which ends the loop after the same row has
        // been written 16 times.
        while (info.next_scanline < info.image_height) {
            JSAMPROW rows[] = {row.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        // Finishing writes the buffered rest and the end marker to the stream, so it must come
        // before fclose, and both before the file is read back.
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        std::fclose(out);
    }
    const auto decoded = LoadJpegAsBitmap(file);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(AllNear(*decoded, 255, 0, 0, 8));
}

TEST(Bitmap, ScalingAveragesWhenShrinkingAndInterpolatesWhenGrowing) {
    struct Case {
        const char* name;
        Bitmap from;
        int width;
        std::vector<int> reds;
    };
    // Shrinking weighs each source pixel by the area covered: from three to two, each result spans
    // 1.5 pixels, so (0 + 30 / 2) / 1.5 = 10 and (30 / 2 + 60) / 1.5 = 50. Growing interpolates
    // between pixel centres and holds the edge values: doubling 0 and 100 samples at -0.25, 0.25,
    // 0.75 and 1.25, giving 0, 25, 75 and 100.
    const Case cases[] = {
        {"halve", Row({0, 0, 255, 255}), 2, {0, 255}},
        {"area of one and a half pixels", Row({0, 30, 60}), 2, {10, 50}},
        {"to one", Row({0, 100, 200, 40}), 1, {85}},
        {"double", Row({0, 100}), 4, {0, 25, 75, 100}},
        {"same size", Row({7, 9, 11}), 3, {7, 9, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap scaled = ScaleBitmap(c.from, c.width, 1);
        EXPECT_EQ(Reds(scaled), c.reds);
    }
    // Width shrinks while height grows, and the tolerance of 0 demands that the weights add up
    // exactly, with no rounding drift in a plain colour.
    EXPECT_TRUE(AllNear(ScaleBitmap(Solid(97, 13, 10, 200, 30), 25, 25), 10, 200, 30, 0));
    // A source without pixels gives a white picture of the requested size, whereas a requested
    // width of zero gives no bytes at all.
    EXPECT_TRUE(AllNear(ScaleBitmap(Bitmap(), 25, 25), 255, 255, 255, 0));
    EXPECT_EQ(ScaleBitmap(Solid(3, 3, 0, 0, 0), 0, 5).rgb.size(), 0u);
}

} // namespace
} // namespace tarvik::model
