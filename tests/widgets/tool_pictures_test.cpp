// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/tool_pictures.h"

#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace tarvik::widgets;

namespace {

// White fails the first condition, as its blue does not exceed its red, and a very dark blue fails
// the second.
bool isBlueish(const QColor& c) {
    return c.blue() > c.red() + 60 && c.blue() > 150;
}
bool isWhite(const QColor& c) {
    return c.red() > 245 && c.green() > 245 && c.blue() > 245;
}

// QRect's right() and bottom() are the last column and row inside the area, hence the <= in both
// loops. QRect(4, 4, 17, 17) covers 4 to 20 each way, 289 pixels.
int countWhite(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += isWhite(image.pixelColor(x, y));
    return count;
}

TEST(BuiltInIcons, SevenWhiteSymbolsOnBlueThenThreePlainSquares) {
    const QList<QImage> icons = builtInIcons();
    ASSERT_EQ(icons.size(), 10);
    // Four pixels are left out on each side of the 25, so the edge of an icon does not enter the
    // counts.
    const QRect inside(4, 4, 17, 17);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const QImage& icon = icons[i];
        ASSERT_EQ(icon.size(), QSize(25, 25));
        if (i < 7) {
            EXPECT_TRUE(isBlueish(icon.pixelColor(2, 12)));
            EXPECT_GT(countWhite(icon, inside), 20) << "a white symbol";
            EXPECT_LT(countWhite(icon, inside), 17 * 17 - 20) << "on a blue square";
            // Looking back at the earlier icons alone compares each pair of the seven symbols
            // once. The plain squares are not compared with one another.
            for (int j = 0; j < i; ++j)
                EXPECT_NE(icon, icons[j]) << "same picture as icon " << j;
        } else {
            const QColor fill = icon.pixelColor(12, 12);
            EXPECT_GT(fill.green(), fill.blue() + 40) << "pale yellow-green";
            EXPECT_GT(fill.lightness(), 180);
            EXPECT_LT(icon.pixelColor(0, 12).lightness(), 100) << "dark border";
            EXPECT_EQ(countWhite(icon, inside), 0) << "plain";
        }
    }
    EXPECT_TRUE(builtInIcon(-1).isNull());
    EXPECT_TRUE(builtInIcon(10).isNull());
}

TEST(ToolPictures, EachIsItsOwnVisiblePictureAtAnySize) {
    std::vector<QImage> seen;
    for (ToolPicture picture : AllToolPictures) {
        SCOPED_TRACE(static_cast<int>(picture));
        const QImage image = toolImage(picture);
        ASSERT_EQ(image.size(), QSize(32, 32));
        int opaque = 0;
        // Pixels that are half transparent, as at smoothed edges, are not counted. The two limits
        // ask for more than 40 and fewer than 924 nearly solid pixels out of 1024.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opaque += qAlpha(image.pixel(x, y)) > 200;
        EXPECT_GT(opaque, 40);
        EXPECT_LT(opaque, 32 * 32 - 100) << "a transparent background";
        for (const QImage& other : seen)
            EXPECT_NE(image, other);
        seen.push_back(image);

        // Drawn afresh for a high-density screen, not an enlarged 32-pixel picture.
        const QImage sharp = toolImage(picture, 32, 2.0);
        // A side of 32 at a ratio of 2.0 gives 64 real pixels, and QImage::size() counts those.
        EXPECT_EQ(sharp.size(), QSize(64, 64));
        EXPECT_NE(sharp, image.scaled(64, 64));
        const QIcon icon = toolIcon(picture);
        EXPECT_EQ(icon.pixmap(QSize(48, 48)).size(), QSize(48, 48));
        EXPECT_NE(icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage(),
                  icon.pixmap(QSize(32, 32)).toImage())
            << "greyed when disabled";
    }
}

TEST(ToolPictures, TheEmblemComesInTheTraySizes) {
    const QIcon emblem = emblemIcon();
    const QList<QSize> sizes = emblem.availableSizes();
    for (int side : {16, 24, 32, 48, 64})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    // QImage treats images of different formats as unequal even when they look the same, so the
    // drawn picture is first brought to the format the pixmap gives back.
    EXPECT_EQ(emblem.pixmap(QSize(64, 64)).toImage(),
              toolImage(ToolPicture::Emblem, 64)
                  .convertToFormat(emblem.pixmap(QSize(64, 64)).toImage().format()));
}

} // namespace
