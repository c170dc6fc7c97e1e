// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/image_list.h"

#include "model/pictures/bitmap.h"
#include "widgets/tool_pictures.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

using tarvik::model::Bitmap;
using tarvik::widgets::builtInIcon;
using tarvik::widgets::ImageList;

namespace {

// A temporary such as marked(25, 25) is moved into the shared object. A named bitmap, like
// c.bitmap in the cases below, is copied first and stays with its owner.
tarvik::model::SharedBitmap shared(Bitmap bitmap) {
    return std::make_shared<const Bitmap>(std::move(bitmap));
}

// A picture whose corners tell its orientation and channel order apart.
Bitmap marked(int width, int height) {
    // Both sides must be at least 1, because the two corners are written without a check. In a 1
    // by 1 picture the blue would replace the red.
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = bitmap.Pixel(x, y);
            p[0] = 200, p[1] = 200, p[2] = 200;
        }
    // A horizontal or vertical flip would leave grey in both marked corners, and swapped red and
    // blue channels would show blue at the top left.
    auto set = [&bitmap](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::uint8_t* p = bitmap.Pixel(x, y);
        p[0] = r, p[1] = g, p[2] = b;
    };
    set(0, 0, 255, 0, 0);
    set(width - 1, height - 1, 0, 0, 255);
    return bitmap;
}

TEST(ImageList, StartsWithTheTenBuiltInIcons) {
    const ImageList list;
    ASSERT_EQ(list.count(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(list.image(i), builtInIcon(i)) << i;
    EXPECT_TRUE(list.image(10).isNull());
    EXPECT_TRUE(list.image(-1).isNull());
    EXPECT_EQ(list.backgroundColour(), QColor(Qt::white));
}

TEST(ImageList, ALoadsPicturesFollowTheBuiltInsPixelForPixel) {
    ImageList list;
    // The spy is connected before the load, so a signal per picture would be counted as 2 here.
    // The whole load has to be announced once.
    QSignalSpy changed(&list, &ImageList::changed);
    list.setPictures({shared(marked(25, 25)), shared(Bitmap(25, 25))});
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(list.count(), 12);
    const QImage picture = list.image(10);
    ASSERT_EQ(picture.size(), QSize(25, 25));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(24, 24), QColor(0, 0, 255));
    EXPECT_EQ(picture.pixelColor(12, 12), QColor(200, 200, 200));
    // The first picture is grey at this place, so black shows that entry 11 has pixels of its own.
    EXPECT_EQ(list.image(11).pixelColor(5, 5), QColor(Qt::black));

    // A later load replaces the pictures of the earlier one.
    list.setPictures({});
    EXPECT_EQ(list.count(), 10);
}

// An entry shows the loaded picture's own bytes; a copy handed out keeps them after the
// list and the load have let them go.
TEST(ImageList, AnEntryHandedOutOutlivesItsLoad) {
    QImage kept;
    {
        ImageList list;
        auto picture = shared(marked(25, 25));
        list.setPictures({picture});
        kept = list.image(10);
        // The test's own reference goes first, then the next load replaces the list's, and the
        // closing brace destroys the list. After that only the image in kept can still hold the
        // pixels.
        picture.reset();
        list.setPictures({shared(Bitmap(25, 25))});
    }
    ASSERT_EQ(kept.size(), QSize(25, 25));
    EXPECT_EQ(kept.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(kept.pixelColor(24, 24), QColor(0, 0, 255));
}

TEST(ImageList, EveryPictureTakesExactlyOneEntrySoLaterOnesKeepTheirPlaces) {
    Bitmap shortData(25, 25);
    // At three bytes a pixel the stated size needs at least 25 * 25 * 3 = 1875 bytes, so a reader
    // that went by width and height alone would run far past these ten.
    shortData.rgb.resize(10);
    struct Case {
        const char* name;
        Bitmap bitmap;
    };
    const std::vector<Case> cases{
        {"wide", marked(60, 25)},
        {"tall", marked(25, 80)},
        {"small", marked(10, 10)},
        {"empty", Bitmap()},
        {"truncated data", shortData},
        {"negative size",
         [] {
             Bitmap b;
             b.width = -3;
             b.height = 4;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageList list;
        // The odd picture comes first on purpose: if it were dropped, the marked one would slide
        // from entry 11 to 10.
        list.setPictures({shared(c.bitmap), shared(marked(25, 25))});
        ASSERT_EQ(list.count(), 12);
        EXPECT_EQ(list.image(10).size(), QSize(25, 25));
        EXPECT_EQ(list.image(11).pixelColor(0, 0), QColor(255, 0, 0));
    }
}

TEST(ImageList, APictureOfAnotherShapeIsFittedWholeOnWhite) {
    ImageList list;
    // Halved to fit 25 columns, the picture is about 12 rows high, which leaves some six white
    // rows above and below. Rows 1 and 23 fall in those, row 12 in the picture.
    list.setPictures({shared(marked(50, 25))});
    const QImage fitted = list.image(10);
    EXPECT_EQ(fitted.pixelColor(12, 1), QColor(Qt::white)) << "white above";
    EXPECT_EQ(fitted.pixelColor(12, 23), QColor(Qt::white)) << "white below";
    const QColor middle = fitted.pixelColor(12, 12);
    EXPECT_NEAR(middle.red(), 200, 3);
    EXPECT_NEAR(middle.green(), 200, 3);

    QImage transparent(25, 25, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    list.append(transparent);
    EXPECT_EQ(list.image(11).pixelColor(12, 12), QColor(Qt::white));
}

TEST(ImageList, InsertPlacesAnEntryAndMovesTheRestUp) {
    ImageList list;
    QImage red(25, 25, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(25, 25, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // Red lands at 10, blue then takes 10 and pushes red to 11, and the last insert moves both up
    // once more, to 11 and 12.
    list.insert(100, red); // past the end: appended
    list.insert(10, blue);
    list.insert(-5, red); // before the start: first
    ASSERT_EQ(list.count(), 13);
    EXPECT_EQ(list.image(0).pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(list.image(1), builtInIcon(0));
    EXPECT_EQ(list.image(11).pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(list.image(12).pixelColor(3, 3), QColor(Qt::red));
    list.resetToBuiltIns();
    EXPECT_EQ(list.count(), 10);
    EXPECT_EQ(list.image(0), builtInIcon(0));
}

} // namespace
