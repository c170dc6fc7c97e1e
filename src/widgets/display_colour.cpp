// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/display_colour.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace tarvik::widgets {
namespace {

// Turns stored colour values into colours for the screen and keeps text readable against what lies
// behind it. DisplayColour resolves a system colour through the table below and the application's
// current palette, so its answer changes when that palette does. The readability half rests on
// relativeLuminance: ContrastRatio compares two luminances, TextOn uses that to pick black or
// white, and ReadableOn blends a chosen colour towards TextOn's answer. No state is kept between
// calls.
struct SystemColour {
    int number;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The desktop's nearest counterpart of each system colour number.
constexpr SystemColour SystemColours[] = {
    {0x00, QPalette::Active, QPalette::Button},      // scroll bar
    {0x01, QPalette::Active, QPalette::Window},      // desktop background
    {0x02, QPalette::Active, QPalette::Highlight},   // active caption
    {0x03, QPalette::Inactive, QPalette::Highlight}, // inactive caption
    {0x04, QPalette::Active, QPalette::Window},      // menu
    {0x05, QPalette::Active, QPalette::Base},        // window
    {0x06, QPalette::Active, QPalette::Shadow},      // window frame
    {0x07, QPalette::Active, QPalette::WindowText},  // menu text
    {0x08, QPalette::Active, QPalette::Text},        // window text
    {0x09, QPalette::Active, QPalette::HighlightedText},
    {0x0A, QPalette::Active, QPalette::Mid},
    {0x0B, QPalette::Inactive, QPalette::Mid},
    {0x0C, QPalette::Active, QPalette::Dark},
    {0x0D, QPalette::Active, QPalette::Highlight},
    {0x0E, QPalette::Active, QPalette::HighlightedText},
    {0x0F, QPalette::Active, QPalette::Button},
    {0x10, QPalette::Active, QPalette::Dark},
    {0x11, QPalette::Disabled, QPalette::Text},
    {0x12, QPalette::Active, QPalette::ButtonText},
    {0x13, QPalette::Inactive, QPalette::HighlightedText},
    {0x14, QPalette::Active, QPalette::Light},
    {0x15, QPalette::Active, QPalette::Shadow},
    {0x16, QPalette::Active, QPalette::Midlight},
    {0x17, QPalette::Active, QPalette::ToolTipText},
    {0x18, QPalette::Active, QPalette::ToolTipBase},
    {0x1A, QPalette::Active, QPalette::Link},
    {0x1B, QPalette::Active, QPalette::Highlight},
    {0x1C, QPalette::Inactive, QPalette::Highlight},
    {0x1D, QPalette::Active, QPalette::Highlight},
    {0x1E, QPalette::Active, QPalette::Window},
};

// The three weights add up to 1, so black gives 0 and white gives 1. Converting to RGB first lets
// colours held in another model, such as HSV, be measured too.
double relativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Ordering the two by size makes the arguments interchangeable, and the added 0.05 keeps the
    // divisor above zero for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextOn(const QColor& fill) {
    const QColor black(Qt::black), white(Qt::white);
    // For any fill the two ratios multiply to 21, so the larger is at least the square root of 21,
    // about 4.58, which is above ReadableContrast. A tie goes to black.
    return ContrastRatio(black, fill) >= ContrastRatio(white, fill) ? black : white;
}

QColor ReadableOn(const QColor& chosen, const QColor& fill) {
    if (ContrastRatio(chosen, fill) >= ReadableContrast)
        return chosen;
    const QColor target = TextOn(fill);
    const QColor from = chosen.toRgb();
    // The least step of the blend towards black or white that reads; the end of it always does.
    const auto mixed = [&](int step) {
        // Integer arithmetic, exact at the end: from 200 to 0, step 8 gives 200 - 1600 / 32 = 150
        // and step 32 gives 0.
        const auto channel = [step](int a, int b) { return a + (b - a) * step / 32; };
        return QColor(channel(from.red(), target.red()), channel(from.green(), target.green()),
                      channel(from.blue(), target.blue()));
    };
    int step = 1;
    // Step 32 is the target itself and needs no test, so the loop ends there at the latest.
    while (step < 32 && ContrastRatio(mixed(step), fill) < ReadableContrast)
        ++step;
    return mixed(step);
}

QColor DisplayColour(model::Colour colour) {
    if (model::IsSystemColour(colour)) {
        const int number = static_cast<int>(colour & 0xFF);
        const QPalette palette = QApplication::palette();
        for (const SystemColour& system : SystemColours) {
            if (system.number == number)
                return palette.color(system.group, system.role);
        }
        // A number without a table row, such as 0x19, is shown as the window colour.
        return palette.color(QPalette::Window);
    }
    if ((colour & 0xFF000000u) != 0)
        return Qt::white;
    return QColor(model::RedOf(colour), model::GreenOf(colour), model::BlueOf(colour));
}

} // namespace tarvik::widgets
