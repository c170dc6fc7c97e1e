// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/color_box.h"

#include "widgets/dialogs.h"
#include "widgets/display_colour.h"

#include <QPainter>
#include <QPixmap>
#include <array>
#include <string_view>

namespace tarvik::widgets {
namespace {

// The standard and the extended colours, in the order the box lists them, by the names the
// files know them by and those the box shows.
struct ListedColour {
    std::string_view name;
    const char* shown;
};
// A row's place fixes its index in the box: the first row becomes entry 1, after the Custom entry.
// The translation context has to match the class, since the constructor looks these texts up with
// tr().
constexpr std::array<ListedColour, 20> ListedColours{{
    {"clBlack", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Black")},
    {"clMaroon", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Maroon")},
    {"clGreen", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Green")},
    {"clOlive", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Olive")},
    {"clNavy", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Navy")},
    {"clPurple", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Purple")},
    {"clTeal", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Teal")},
    {"clGray", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Gray")},
    {"clSilver", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Silver")},
    {"clRed", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Red")},
    {"clLime", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Lime")},
    {"clYellow", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Yellow")},
    {"clBlue", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Blue")},
    {"clFuchsia", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Fuchsia")},
    {"clAqua", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Aqua")},
    {"clWhite", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "White")},
    {"clMoneyGreen", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Money Green")},
    {"clSkyBlue", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Sky Blue")},
    {"clCream", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Cream")},
    {"clMedGray", QT_TRANSLATE_NOOP("tarvik::widgets::ColorBox", "Med Gray")},
}};

constexpr QSize SwatchSize{24, 12};

// Packs red into the lowest byte, green above it and blue above that; alpha is dropped. Red 255,
// green 128, blue 0 gives 255 + 128 * 256 = 33023.
model::Colour fromQColor(const QColor& colour) {
    return static_cast<model::Colour>(colour.red()) |
           static_cast<model::Colour>(colour.green()) << 8 |
           static_cast<model::Colour>(colour.blue()) << 16;
}

QIcon swatch(model::Colour colour) {
    QPixmap pixmap(SwatchSize);
    // A swatch shows what the launcher will show for the colour.
    pixmap.fill(DisplayColour(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // The outline reaches one pixel past the given size, so 24 by 12 is drawn as 23 by 11 to keep
    // the right and bottom edges inside.
    painter.drawRect(0, 0, SwatchSize.width() - 1, SwatchSize.height() - 1);
    return QIcon(pixmap);
}

// An index without an entry, such as -1, reads as 0.
model::Colour entryColour(const QComboBox& box, int index) {
    return static_cast<model::Colour>(box.itemData(index).toUInt());
}

} // namespace

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(SwatchSize);
    // Added first and None last, because customIndex() and noneIndex() rely on those places.
    addColour(tr("Custom..."), 0);
    for (const ListedColour& colour : ListedColours)
        addColour(tr(colour.shown), model::ColourFromText(colour.name).value_or(0));
    addColour(tr("None"), model::clNone);
    setCurrentIndex(1);
    // Set by hand, as the handler that tracks it is connected only below.
    settledIndex_ = 1;
    // Skipping the Custom entry keeps the previous choice at hand while the colour dialog is open.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index != customIndex() && index >= 0)
            settledIndex_ = index;
    });
    // Sent only for a user's choice, so setSelected() can move to the Custom entry without opening
    // the dialog; choosing Custom again opens it again.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == customIndex())
            chooseCustomColour();
    });
}

model::Colour ColorBox::selected() const {
    return entryColour(*this, currentIndex());
}

void ColorBox::setSelected(model::Colour colour) {
    for (int i = 0; i < count(); ++i) {
        // The Custom entry is passed over, so a colour it still holds from before cannot hide a
        // listed entry of the same value.
        if (i != customIndex() && entryColour(*this, i) == colour) {
            setCurrentIndex(i);
            return;
        }
    }
    // Stored before the index moves, so that whoever reads selected() on the change gets the new
    // colour.
    setCustomColour(colour);
    setCurrentIndex(customIndex());
    // The index handler ignores Custom, so it is recorded here; a later cancelled dialog then
    // returns to this colour.
    settledIndex_ = customIndex();
}

void ColorBox::addColour(const QString& text, model::Colour colour) {
    addItem(swatch(colour), text, QVariant::fromValue(static_cast<uint>(colour)));
}

void ColorBox::setCustomColour(model::Colour colour) {
    setItemData(customIndex(), QVariant::fromValue(static_cast<uint>(colour)));
    setItemIcon(customIndex(), swatch(colour));
}

// The dialog starts from the colour last held by Custom, not from the entry chosen before. A
// picked colour that equals a listed one ends on that entry.
void ColorBox::chooseCustomColour() {
    const auto chosen =
        dialogs().chooseColour(this, DisplayColour(entryColour(*this, customIndex())));
    if (chosen)
        setSelected(fromQColor(*chosen));
    else
        setCurrentIndex(settledIndex_);
}

} // namespace tarvik::widgets
