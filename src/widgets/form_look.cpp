// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/form_look.h"

#include "widgets/bevel_panel.h"
#include "widgets/display_colour.h"
#include "widgets/picture_button.h"

#include "platform/platform.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolButton>

namespace tarvik::widgets {

namespace {

// Gives windows and controls their common look: fonts, palettes, readable colours and the standard
// button rows. Two pieces of state are shared, the font family held here and the application's
// palette. useProgramPalette settles that palette, and schemeColour reads it whenever a designed
// colour is applied, so widgets coloured earlier keep the colours of the earlier palette. Fills
// choose a readable text colour for their surface, while setTextColour measures against the fill
// already in the widget's palette, so a fill comes before its text colour.
QString& designed() {
    static QString family = QStringLiteral("Tahoma");
    return family;
}

} // namespace

// An empty name keeps the present family. Fonts already made by tahoma() do not change, so this
// belongs before the first of them.
void useDesignedFamily(const QString& family) {
    if (!family.isEmpty())
        designed() = family;
}

QString designedFamily() {
    return designed();
}

QFont tahoma(int pixels, bool bold, bool italic) {
    QFont font(designed());
    // Pixels rather than points, so the text keeps its proportion to layouts measured in pixels
    // whatever the screen's DPI.
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Measures one font per turn of the event loop, from the back of the list, then queues itself for
// the rest, so input and painting can happen in between. The timer is bound to the context: if
// that is destroyed, the remaining fonts are dropped and the captured reference is not used.
void prepareFontsWhenIdle(QObject& context, std::vector<QFont> fonts) {
    if (fonts.empty())
        return;
    QTimer::singleShot(0, &context, [&context, fonts = std::move(fonts)]() mutable {
        // Shaping a word loads the font and its fallbacks for the script, as a label would.
        QFontMetrics(fonts.back()).horizontalAdvance(QStringLiteral("Tarvik"));
        fonts.pop_back();
        prepareFontsWhenIdle(context, std::move(fonts));
    });
}

QPalette ownPalette() {
    // This constructor takes the button and window colours and derives the other roles; the lines
    // below replace those that need a definite colour.
    QPalette palette(QColor(240, 240, 240), Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::Highlight, QColor(30, 90, 150));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(110, 110, 110));
    palette.setColor(QPalette::Link, QColor(0, 80, 160));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    return palette;
}

QPalette ownDarkPalette() {
    const QColor text(235, 235, 235);
    QPalette palette(QColor(60, 60, 60), QColor(45, 45, 45));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::ToolTipText, QPalette::HighlightedText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
    palette.setColor(QPalette::Highlight, QColor(30, 90, 150));
    palette.setColor(QPalette::ToolTipBase, QColor(60, 60, 60));
    palette.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    palette.setColor(QPalette::Link, QColor(120, 180, 250));
    palette.setColor(QPalette::BrightText, Qt::white);
    // Must follow the loop above, since setColor without a group sets the disabled colours as
    // well.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(130, 130, 130));
    return palette;
}

// Dark means that white stands out more than black on the window colour, which happens below a
// luminance of about 0.18. A window of 45, 45, 45 is dark and one of 240, 240, 240 is light.
bool isDarkScheme(const QPalette& palette) {
    return TextOn(palette.color(QPalette::Active, QPalette::Window)) == QColor(Qt::white);
}

// Translates a colour designed for a light desktop. On a light scheme it comes back unchanged; on
// a dark one a named colour gets its dark counterpart, white and cream surfaces take the palette's
// colour for the role, and anything else stays as designed.
QColor schemeColour(const QColor& designed, QPalette::ColorRole role) {
    const QPalette palette = QApplication::palette();
    if (!isDarkScheme(palette))
        return designed;
    const QRgb rgb = designed.rgb();
    const std::pair<QColor, QColor> counterparts[] = {
        {SteelBlue, LightSteelBlue}, {PaleYellow, DarkAmber}, {NoteRed, LightNoteRed}};
    for (const auto& [light, dark] : counterparts)
        if (rgb == light.rgb())
            return dark;
    switch (role) {
    case QPalette::Window:
    case QPalette::Base:
    case QPalette::AlternateBase:
    case QPalette::Button:
        // White is replaced only for surface roles; as a text colour it falls through to the
        // default and stays white.
        if (rgb == QColor(Qt::white).rgb())
            return palette.color(QPalette::Active, role);
        // The title panel stands out a little from the window, as on a light desktop.
        if (rgb == Cream.rgb())
            return palette.color(QPalette::Active, role).lighter(120);
        return designed;
    default:
        return designed;
    }
}

namespace {

// The text role drawn on each surface role.
constexpr std::pair<QPalette::ColorRole, QPalette::ColorRole> TextOnSurface[] = {
    {QPalette::Window, QPalette::WindowText},
    {QPalette::Base, QPalette::Text},
    {QPalette::Base, QPalette::PlaceholderText},
    {QPalette::Button, QPalette::ButtonText},
    {QPalette::Highlight, QPalette::HighlightedText},
    {QPalette::ToolTipBase, QPalette::ToolTipText},
};

// A text colour as it is drawn on the surface: a translucent one (a theme's hints) shows
// the surface through it.
QColor drawnOn(const QColor& text, const QColor& surface) {
    // Ordinary alpha blending per channel: black at 40% over white gives 255 * 0.6 = 153. An
    // opaque text comes out unchanged.
    const auto mix = [alpha = text.alphaF()](int over, int under) {
        return qRound(over * alpha + under * (1 - alpha));
    };
    return QColor(mix(text.red(), surface.red()), mix(text.green(), surface.green()),
                  mix(text.blue(), surface.blue()));
}

// The desktop's text on a surface where it reads there, else black or white; true when
// it had to change.
bool makeReadable(QPalette& palette, QPalette::ColorRole text, const QColor& surface) {
    bool changed = false;
    // The disabled group is left alone, so disabled text keeps its faint look.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        if (ContrastRatio(drawnOn(palette.color(group, text), surface), surface) <
            ReadableContrast) {
            palette.setColor(group, text, TextOn(surface));
            changed = true;
        }
    }
    return changed;
}

// The surface a text role of the widget is drawn on: a raised-on-hover tool button shows
// the window behind it.
QPalette::ColorRole surfaceOf(const QWidget& widget, QPalette::ColorRole text) {
    const auto* tool = qobject_cast<const QToolButton*>(&widget);
    if (text == QPalette::ButtonText && tool && tool->autoRaise())
        return QPalette::Window;
    // A role that the table does not list is taken to be drawn on the window.
    for (const auto& [surface, role] : TextOnSurface)
        if (role == text)
            return surface;
    return QPalette::Window;
}

// Fills the surface roles with a designed colour and keeps each text drawn on them readable.
void fillSurfaces(QWidget& widget, std::initializer_list<QPalette::ColorRole> surfaces,
                  const QColor& colour) {
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole surface : surfaces) {
        // Translated for each role separately: on a dark desktop a white fill becomes the
        // palette's own Base or Window colour, whichever is being filled.
        const QColor shown = schemeColour(colour, surface);
        palette.setColor(surface, shown);
        // Goes through the whole table because Base carries two text roles, the text and the
        // placeholder.
        for (const auto& [filled, text] : TextOnSurface)
            if (filled == surface)
                makeReadable(palette, text, shown);
    }
    widget.setPalette(palette);
}

} // namespace

// What the toolkit shows where no platform theme gives a palette: light grey, black text,
// white boxes and its own blue selection.
bool isDesktopScheme(const QPalette& palette) {
    const QColor standIn[][2] = {
        {palette.color(QPalette::Active, QPalette::Window), QColor(239, 239, 239)},
        {palette.color(QPalette::Active, QPalette::WindowText), Qt::black},
        {palette.color(QPalette::Active, QPalette::Base), Qt::white},
        {palette.color(QPalette::Active, QPalette::Text), Qt::black},
        {palette.color(QPalette::Active, QPalette::Highlight), QColor(48, 140, 198)},
    };
    // One difference is enough to count as a desktop's scheme; only a match in all five colours is
    // taken for the toolkit's own.
    for (const auto& [shown, toolkit] : standIn)
        if (shown.rgb() != toolkit.rgb())
            return true;
    return false;
}

// Ends in one of three ways: the dark palette when the platform prefers dark but the palette is
// light, the light one when the palette is just the toolkit's default, or the desktop's palette
// with unreadable texts corrected. The dark test comes first because the toolkit's default is
// light too and would otherwise get the light palette.
void useProgramPalette() {
    QPalette palette = QApplication::palette();
    if (!isDarkScheme(palette) && platform::platform().prefersDarkColours()) {
        // A system's own style draws its controls light whatever the palette says.
        if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive))
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(ownDarkPalette());
        return;
    }
    if (!isDesktopScheme(palette)) {
        QApplication::setPalette(ownPalette());
        return;
    }
    // A scheme's own pairs may fall short too (a light selection text on a middle blue).
    bool changed = false;
    // The |= runs makeReadable for every pair, where a short-circuiting || would stop correcting
    // after the first change.
    for (const auto& [surface, text] : TextOnSurface)
        changed |= makeReadable(palette, text, palette.color(QPalette::Active, surface));
    if (changed)
        QApplication::setPalette(palette);
}

// Checks the widget's own text roles against its own surfaces and changes only those that fall
// short, unlike setTextColour, which imposes a colour.
void followDesktopText(QWidget& widget) {
    QPalette palette = widget.palette();
    for (const auto text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        makeReadable(palette, text, palette.color(QPalette::Active, surfaceOf(widget, text)));
    widget.setPalette(palette);
}

// Sets the translated colour for every group without a contrast check; callers choose pairs that
// go together.
void setColour(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles,
               const QColor& colour) {
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, schemeColour(colour, role));
    widget.setPalette(palette);
}

void fillBackground(QWidget& widget, const QColor& colour) {
    fillSurfaces(widget, {QPalette::Window}, colour);
    // Without this a child widget does not paint its Window colour and the parent shows through.
    widget.setAutoFillBackground(true);
}

// The colour is first translated for the scheme, then moved towards black or white as far as the
// surface under each role requires. One widget can therefore end up with different shades for its
// three text roles.
void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    for (const auto text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(text,
                         ReadableOn(schemeColour(colour, text),
                                    palette.color(QPalette::Active, surfaceOf(widget, text))));
    widget.setPalette(palette);
}

void setInputColours(QWidget& widget) {
    fillSurfaces(widget, {QPalette::Base, QPalette::Button}, PaleYellow);
    // Has to come second: filling may have set these text roles to black or white, and this
    // replaces them with the designed blue or its dark counterpart.
    setColour(widget, {QPalette::Text, QPalette::ButtonText}, SteelBlue);
}

void setUpDialog(QDialog& dialog, const char* name, const QString& title, QSize clientSize) {
    dialog.setObjectName(QLatin1String(name));
    dialog.setWindowTitle(title);
    // Children inherit this palette, so their input areas start from the same white or its dark
    // counterpart.
    fillSurfaces(dialog, {QPalette::Base}, Qt::white);
    fillBackground(dialog, Qt::white);
    dialog.setFixedSize(clientSize);
}

PictureButton* pictureButton(QWidget* parent, const char* name, ToolPicture picture, QSize size,
                             const QString& hint, bool showHint) {
    auto* button = new PictureButton(toolIcon(picture), size, hint, showHint, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The bar is placed from the window's present size and does not follow a later resize by itself,
// so the window must have its size first. In a window 500 high, a bar of 50 starts at y 450.
BevelPanel* addBottomBar(QWidget& window, const char* name, int height) {
    auto* bar = new BevelPanel(Qt::white, Qt::TopEdge, &window);
    bar->setObjectName(QLatin1String(name));
    bar->setGeometry(0, window.height() - height, window.width(), height);
    return bar;
}

std::pair<PictureButton*, PictureButton*> addOkCancelButtons(QWidget* parent, const QRect& area,
                                                             QSize size, const BarButton& ok,
                                                             const BarButton& cancel, int spacing) {
    auto* tick = pictureButton(parent, ok.name, ToolPicture::Tick, size, ok.hint, false);
    auto* cross = pictureButton(parent, cancel.name, ToolPicture::Cross, size, cancel.hint, false);
    // QRect::right() is the last column inside the area, hence the + 1. For an area 400 wide from
    // x 0, buttons 80 wide and a spacing of 8, the cross is at 320 and the tick at 232.
    cross->move(area.right() + 1 - size.width(), area.top());
    tick->move(cross->x() - spacing - size.width(), area.top());
    return {tick, cross};
}

} // namespace tarvik::widgets
