/*
 * Checks the helpers that give the program's dialogs their common look: the tick and cross
 * buttons, the white dialog of fixed size with its bar, the palette colours and the font. The
 * tests call a helper on a plain widget and read the geometry, object names, palette or font back,
 * without showing a window. Each test makes its own widgets, so the order in which they run does
 * not matter.
 */
#include "widgets/form_look.h"

#include "widgets/bevel_panel.h"
#include "widgets/picture_button.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tarvik::widgets;

namespace {

// The pair is laid out from the right end of the area. The cross ends there, and the tick stands
// one button width plus the spacing to its left.
TEST(FormLook, OkCancelButtonsEndTheAreaTickFirst) {
    struct Case {
        const char* name;
        QRect area;
        QSize size;
        int spacing;
        QPoint tick, cross;
    };
    // In the first case the area ends at 484, so the cross starts at 484 - 34 = 450 and the tick
    // at 450 - 34 = 416. In the second the cross starts at 919 - 40 = 879 and the tick at 879 - 40
    // - 6 = 833. Both buttons start at the area's top and keep their own height, 34 in an area 37
    // high.
    const Case cases[] = {
        {"adjacent, below a tile edge", {0, 2, 484, 38}, {34, 38}, 0, {416, 2}, {450, 2}},
        {"apart, in from the right", {0, 256, 919, 37}, {40, 34}, 6, {833, 256}, {879, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parent for each case, so that the lookups by name below can find only this case's
        // buttons.
        QWidget parent;
        const auto [tick, cross] =
            addOkCancelButtons(&parent, c.area, c.size, {"Ok", "Save"}, {"No", "Close"}, c.spacing);
        EXPECT_EQ(tick->geometry(), QRect(c.tick, c.size));
        EXPECT_EQ(cross->geometry(), QRect(c.cross, c.size));
        EXPECT_EQ(parent.findChild<PictureButton*>("Ok"), tick);
        EXPECT_EQ(parent.findChild<PictureButton*>("No"), cross);
        // The second string of each pair is the accessible name only; no tooltip is made from it.
        EXPECT_EQ(tick->accessibleName(), "Save");
        EXPECT_EQ(cross->accessibleName(), "Close");
        EXPECT_TRUE(tick->toolTip().isEmpty());
        EXPECT_TRUE(cross->toolTip().isEmpty());
        EXPECT_EQ(tick->nextInFocusChain(), cross) << "Tab goes from the tick to the cross";
    }
}

TEST(FormLook, DialogIsWhiteFixedAndNamedWithItsBarAtTheBottom) {
    QDialog dialog(nullptr, ToolDialogFlags);
    setUpDialog(dialog, "Editor", "Category", {539, 150});
    EXPECT_EQ(dialog.objectName(), "Editor");
    EXPECT_EQ(dialog.windowTitle(), "Category");
    // Equal minimum and maximum sizes are what keep the dialog from being resized.
    EXPECT_EQ(dialog.minimumSize(), QSize(539, 150));
    EXPECT_EQ(dialog.maximumSize(), QSize(539, 150));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(dialog.autoFillBackground());

    BevelPanel* bar = addBottomBar(dialog, "Bar", 40);
    EXPECT_EQ(dialog.findChild<BevelPanel*>("Bar"), bar);
    // The bar spans the dialog's width and ends at its lower edge: 150 - 40 = 110 is its top.
    EXPECT_EQ(bar->geometry(), QRect(0, 110, 539, 40));
    EXPECT_EQ(bar->edges(), Qt::TopEdge);
    EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(Qt::white));
}

// The order of the two calls matters. The input colours come second and replace the red of Text
// and ButtonText, while WindowText keeps it and Window stays as it was before either call.
TEST(FormLook, TextAndInputColoursTouchOnlyTheirRoles) {
    QLineEdit box;
    const QColor window = box.palette().color(QPalette::Window);
    setTextColour(box, Qt::red);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        EXPECT_EQ(box.palette().color(role), QColor(Qt::red)) << role;
    setInputColours(box);
    for (auto role : {QPalette::Base, QPalette::Button})
        EXPECT_EQ(box.palette().color(role), QColor(255, 255, 217)) << role;
    for (auto role : {QPalette::Text, QPalette::ButtonText})
        EXPECT_EQ(box.palette().color(role), QColor(43, 112, 149)) << role;
    EXPECT_EQ(box.palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(box.palette().color(QPalette::Window), window);
}

// The family read back is the one asked for, so the test does not need Tahoma to be installed.
// Bold and italic are off when left out.
TEST(FormLook, TahomaAtItsPixelSize) {
    const QFont font = tahoma(27, true, true);
    EXPECT_EQ(font.family(), "Tahoma");
    EXPECT_EQ(font.pixelSize(), 27);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(tahoma(11).bold());
    EXPECT_FALSE(tahoma(11).italic());
}

} // namespace
