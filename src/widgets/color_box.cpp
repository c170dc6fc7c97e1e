/*
 * Fills a combo box with colours, each entry carrying its 32-bit value as item data, so choosing
 * and reading back go through that value and not the text. Entry 0 is rewritten to hold a colour
 * that matches no other entry. The last entry chosen without a cancelled dialog is remembered, so
 * that cancelling can return to it.
 */
#include "widgets/color_box.h"

#include "widgets/dialogs.h"
#include "widgets/display_colour.h"

#include <QPainter>
#include <QPixmap>
#include <array>
#include <string_view>

namespace tarvik::widgets {
namespace {

// The standard and the extended colours, in the order the box lists them.
constexpr std::array<std::string_view, 20> ListedNames{
    "clBlack", "clMaroon", "clGreen",      "clOlive",   "clNavy",   "clPurple",  "clTeal",
    "clGray",  "clSilver", "clRed",        "clLime",    "clYellow", "clBlue",    "clFuchsia",
    "clAqua",  "clWhite",  "clMoneyGreen", "clSkyBlue", "clCream",  "clMedGray",
};

constexpr QSize SwatchSize{24, 12};

// "clMoneyGreen" is shown as "Money Green".
QString displayText(std::string_view name) {
    // The first two characters are dropped, and the empty check keeps a space from leading the
    // text.
    QString text;
    for (char c : name.substr(2)) {
        if (c >= 'A' && c <= 'Z' && !text.isEmpty())
            text += QLatin1Char(' ');
        text += QLatin1Char(c);
    }
    return text;
}

model::Colour fromQColor(const QColor& colour) {
    // Red takes the lowest byte: red 255, green 128, blue 0 gives 0x0080FF. Alpha is dropped.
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
    // The outline reaches one pixel past the given size, so 23 by 11 frames all 24 by 12 pixels.
    painter.drawRect(0, 0, SwatchSize.width() - 1, SwatchSize.height() - 1);
    return QIcon(pixmap);
}

model::Colour entryColour(const QComboBox& box, int index) {
    return static_cast<model::Colour>(box.itemData(index).toUInt());
}

} // namespace

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(SwatchSize);
    // Custom must be added first and None last, since customIndex() and noneIndex() rely on those
    // places.
    addColour(QStringLiteral("Custom..."), 0);
    for (std::string_view name : ListedNames)
        addColour(displayText(name), model::ColourFromText(name).value_or(0));
    addColour(QStringLiteral("None"), model::clNone);
    setCurrentIndex(1);
    settledIndex_ = 1;
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index != customIndex() && index >= 0)
            settledIndex_ = index;
    });
    // Sent only for a user's choice, so setSelected() can move to Custom without opening the
    // dialog.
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
        if (i != customIndex() && entryColour(*this, i) == colour) {
            setCurrentIndex(i);
            return;
        }
    }
    setCustomColour(colour);
    setCurrentIndex(customIndex());
    // The index handler skips Custom, so it is recorded here.
    settledIndex_ = customIndex();
}

void ColorBox::addColour(const QString& text, model::Colour colour) {
    addItem(swatch(colour), text, QVariant::fromValue(static_cast<uint>(colour)));
}

void ColorBox::setCustomColour(model::Colour colour) {
    setItemData(customIndex(), QVariant::fromValue(static_cast<uint>(colour)));
    setItemIcon(customIndex(), swatch(colour));
}

void ColorBox::chooseCustomColour() {
    const auto chosen =
        dialogs().chooseColour(this, DisplayColour(entryColour(*this, customIndex())));
    // A chosen colour that equals a listed one selects that entry instead of Custom.
    if (chosen)
        setSelected(fromQColor(*chosen));
    else
        setCurrentIndex(settledIndex_);
}

} // namespace tarvik::widgets
