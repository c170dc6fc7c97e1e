// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/color_box.h"
#include "widgets/display_colour.h"

#include "model/launcher/colour.h"
#include "support/scripted_dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace tarvik::widgets {
namespace {

QColor swatchCentre(const ColorBox& box, int index) {
    const QImage image = box.itemIcon(index).pixmap(box.iconSize()).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// What a user does: open the list and click an entry.
void pickFromList(ColorBox& box, int index) {
    box.showPopup();
    QAbstractItemView* list = box.view();
    const QRect entry = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
}

bool isPlainOrNone(model::Colour value) {
    return (value & 0xFF000000u) == 0 || value == model::clNone;
}

TEST(ColorBox, EveryNamedColourComesBackUnchanged) {
    ColorBox box;
    for (const auto& named : model::ColourNames()) {
        SCOPED_TRACE(std::string(named.name));
        box.setSelected(named.value);
        EXPECT_EQ(model::ColourToText(box.selected()), named.name);
        // Ordinary colours and None have entries of their own; the rest use Custom.
        EXPECT_EQ(box.currentIndex() != box.customIndex(), isPlainOrNone(named.value));
    }
}

struct ShownCase {
    model::Colour stored;
    QString entryText;
    QColor swatch;
};

TEST(ColorBox, StoredColourShowsItsEntryAndSwatch) {
    const ShownCase cases[] = {
        {0x00808080, "Gray", QColor(128, 128, 128)},
        {0x00F0CAA6, "Sky Blue", QColor(166, 202, 240)},
        {0x00A4A0A0, "Med Gray", QColor(160, 160, 164)},
        {model::clNone, "None", Qt::white},
        {0x00D9FFFF, "Custom...", QColor(255, 255, 217)},
    };
    ColorBox box;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entryText.toStdString());
        box.setSelected(c.stored);
        EXPECT_EQ(box.currentText(), c.entryText);
        EXPECT_EQ(box.selected(), c.stored);
        EXPECT_EQ(swatchCentre(box, box.currentIndex()), c.swatch);
    }
}

// The desktop's colours, each one distinct, for as long as a test runs.
class DistinctPalette {
public:
    DistinctPalette() {
        QPalette palette = saved_;
        palette.setColor(QPalette::Base, QColor(1, 2, 3));
        palette.setColor(QPalette::Button, QColor(4, 5, 6));
        palette.setColor(QPalette::Highlight, QColor(7, 8, 9));
        palette.setColor(QPalette::Window, QColor(10, 11, 12));
        QApplication::setPalette(palette);
    }
    ~DistinctPalette() { QApplication::setPalette(saved_); }

private:
    QPalette saved_ = QApplication::palette();
};

struct ScreenCase {
    const char* stored; // as the data files hold it
    QColor shown;
};

// The launcher's panels and the colour boxes that choose their colours show a stored
// colour alike: a swatch is a preview.
TEST(ColourOnScreen, PanelAndSwatchShowTheSameColour) {
    const DistinctPalette desktop;
    const ScreenCase cases[] = {
        {"$00D9FFFF", QColor(255, 255, 217)},
        {"clNavy", QColor(0, 0, 128)},
        {"clNone", Qt::white},
        {"clDefault", Qt::white},
        {"clWindow", QColor(1, 2, 3)}, // the desktop's colours follow its scheme
        {"clBtnFace", QColor(4, 5, 6)},
        {"clHighlight", QColor(7, 8, 9)},
        {"$FF000019", QColor(10, 11, 12)}, // a system colour number without a counterpart
    };
    ColorBox box;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const model::Colour stored = model::ColourFromText(c.stored).value();
        EXPECT_EQ(DisplayColour(stored), c.shown);
        box.setSelected(stored);
        EXPECT_EQ(swatchCentre(box, box.currentIndex()), c.shown);
    }
}

struct CustomCase {
    const char* name;
    model::Colour before;
    std::optional<QColor> answer; // nothing: the user cancels the colour dialog
    model::Colour after;
    bool onCustomEntry;
};

// Picking the Custom entry opens the colour dialog, also when it is already chosen.
TEST(ColorBox, CustomEntryAsksTheColourDialog) {
    const CustomCase cases[] = {
        {"unlisted colour", 0x00FF0000, QColor(255, 255, 217), 0x00D9FFFF, true},
        {"listed colour picks its entry", 0x00FF0000, QColor(255, 0, 0), 0x000000FF, false},
        {"cancel keeps the listed colour", 0x00FF0000, std::nullopt, 0x00FF0000, false},
        {"cancel keeps the custom colour", 0x00123456, std::nullopt, 0x00123456, true},
        {"cancel keeps None", model::clNone, std::nullopt, model::clNone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedDialogs dialogs;
        dialogs.colours.push_back(c.answer);
        ColorBox box;
        box.setSelected(c.before);
        pickFromList(box, box.customIndex());
        EXPECT_TRUE(dialogs.colours.empty()) << "the colour dialog was not asked";
        EXPECT_EQ(box.selected(), c.after);
        EXPECT_EQ(box.currentIndex() == box.customIndex(), c.onCustomEntry);
    }
}

} // namespace
} // namespace tarvik::widgets
