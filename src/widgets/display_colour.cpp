/*
 * Turns a stored colour value into a QColor through three cases tried in order: a system colour is
 * looked up in a table of palette roles, another value with a non-zero top byte becomes white, and
 * the rest give their three channels. The order matters, as the top byte is tested only once
 * system colours have returned. Nothing is cached: the application's palette is read at each
 * lookup, so a changed palette shows at the next call.
 */
#include "widgets/display_colour.h"

#include <QApplication>
#include <QPalette>

namespace tarvik::widgets {
namespace {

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

} // namespace

QColor DisplayColour(model::Colour colour) {
    if (model::IsSystemColour(colour)) {
        // The low byte alone picks the entry: 0x05 gives the Base colour of the active group.
        const int number = static_cast<int>(colour & 0xFF);
        const QPalette palette = QApplication::palette();
        for (const SystemColour& system : SystemColours) {
            if (system.number == number)
                return palette.color(system.group, system.role);
        }
        // A number without an entry, such as 0x19 or 0x1F, gets the Window colour of the palette's
        // current group.
        return palette.color(QPalette::Window);
    }
    // Values up to 0x00FFFFFF pass this test and are shown by their channels.
    if ((colour & 0xFF000000u) != 0)
        return Qt::white;
    return QColor(model::RedOf(colour), model::GreenOf(colour), model::BlueOf(colour));
}

} // namespace tarvik::widgets
