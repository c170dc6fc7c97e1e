// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picture_button.h"
#include "widgets/tool_pictures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvik::widgets;

namespace {

TEST(PictureButton, FixedSizeNamedAndClickable) {
    struct Case {
        QSize size;
        QString hint;
        bool showHint;
    };
    for (const Case& c : {Case{{34, 35}, "Settings", true}, Case{{44, 35}, "Minimise", false}}) {
        SCOPED_TRACE(c.hint.toStdString());
        PictureButton button(toolIcon(ToolPicture::Emblem), c.size, c.hint, c.showHint);
        button.show();
        // The click further down needs a window that is really on the screen, so a button that
        // never appears ends the test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
        EXPECT_EQ(button.size(), c.size);
        // Equal minimum and maximum sizes keep a layout from stretching or squeezing the button.
        EXPECT_EQ(button.minimumSize(), c.size);
        EXPECT_EQ(button.maximumSize(), c.size);
        EXPECT_EQ(button.toolTip(), c.showHint ? c.hint : QString());
        EXPECT_EQ(button.accessibleName(), c.hint);
        EXPECT_TRUE(button.text().isEmpty());
        QSignalSpy clicked(&button, &QToolButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(clicked.count(), 1);
    }
}

// First and last columns of the button's picture, found against the button's background.
std::pair<int, int> pictureColumns(const QImage& shot) {
    // Column 0 at half height is taken as background, so the picture must not reach the left edge
    // there.
    const QRgb background = shot.pixel(0, shot.height() / 2);
    // The start values are the wrong way round on purpose: a button without a visible picture
    // gives {44, -1}, and the caller's ASSERT_LT stops on it.
    int first = shot.width();
    int last = -1;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 3; y < shot.height() - 3; ++y)
            if (shot.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST(PictureButton, ThePictureSitsWhereItIsAligned) {
    PictureButton centred(toolIcon(ToolPicture::Minimise), {44, 35}, "Minimise", false);
    PictureButton right(toolIcon(ToolPicture::Minimise), {44, 35}, "Minimise", false);
    right.setPictureAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto [centredFirst, centredLast] = pictureColumns(centred.grab().toImage());
    const auto [rightFirst, rightLast] = pictureColumns(right.grab().toImage());
    ASSERT_LT(centredFirst, centredLast);
    // The columns run from 0 to 43, so the right margin is 43 - centredLast. A picture in columns
    // 14 to 29 has 14 empty columns on each side.
    EXPECT_NEAR(centredFirst, 44 - 1 - centredLast, 1) << "centred";
    EXPECT_GT(rightFirst, centredFirst + 4) << "moved right";
    // Column 37 or later leaves at most six empty columns at the right edge.
    EXPECT_GE(rightLast, 44 - 1 - 6);
}

} // namespace
