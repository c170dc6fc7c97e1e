// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/form_look.h"

#include "widgets/bevel_panel.h"
#include "widgets/display_colour.h"
#include "widgets/picture_button.h"

#include "support/fake_platform.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <vector>

using namespace tarvik::widgets;

namespace {

// The buttons are placed from the right end of the area and from its top. In the second case the
// area ends at 919, so the cross starts at 919 - 40 = 879 and the tick at 879 - 6 - 40 = 833. The
// first has no spacing: 484 - 34 = 450, then 450 - 34 = 416.
TEST(FormLook, OkCancelButtonsEndTheAreaTickFirst) {
    struct Case {
        const char* name;
        QRect area;
        QSize size;
        int spacing;
        QPoint tick, cross;
    };
    const Case cases[] = {
        {"adjacent, below a tile edge", {0, 2, 484, 38}, {34, 38}, 0, {416, 2}, {450, 2}},
        {"apart, in from the right", {0, 256, 919, 37}, {40, 34}, 6, {833, 256}, {879, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parent for each case owns both buttons, so the lookups by name below cannot find a
        // button of the case before.
        QWidget parent;
        const auto [tick, cross] =
            addOkCancelButtons(&parent, c.area, c.size, {"Ok", "Save"}, {"No", "Close"}, c.spacing);
        EXPECT_EQ(tick->geometry(), QRect(c.tick, c.size));
        EXPECT_EQ(cross->geometry(), QRect(c.cross, c.size));
        // The first string of each pair is the object name, the second the accessible name. The
        // second must not turn up as a tooltip.
        EXPECT_EQ(parent.findChild<PictureButton*>("Ok"), tick);
        EXPECT_EQ(parent.findChild<PictureButton*>("No"), cross);
        EXPECT_EQ(tick->accessibleName(), "Save");
        EXPECT_EQ(cross->accessibleName(), "Close");
        EXPECT_TRUE(tick->toolTip().isEmpty());
        EXPECT_TRUE(cross->toolTip().isEmpty());
        EXPECT_EQ(tick->nextInFocusChain(), cross) << "Tab goes from the tick to the cross";
    }
}

// The white expected here holds as long as the application has no dark palette, so it relies on
// the other tests putting back the palette they set.
TEST(FormLook, DialogIsWhiteFixedAndNamedWithItsBarAtTheBottom) {
    QDialog dialog(nullptr, ToolDialogFlags);
    setUpDialog(dialog, "Editor", "Category", {539, 150});
    EXPECT_EQ(dialog.objectName(), "Editor");
    EXPECT_EQ(dialog.windowTitle(), "Category");
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(dialog.minimumSize(), QSize(539, 150));
    EXPECT_EQ(dialog.maximumSize(), QSize(539, 150));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(dialog.autoFillBackground());

    BevelPanel* bar = addBottomBar(dialog, "Bar", 40);
    EXPECT_EQ(dialog.findChild<BevelPanel*>("Bar"), bar);
    // The bar spans the dialog's width and ends at its bottom edge: 150 - 40 = 110 for its top.
    EXPECT_EQ(bar->geometry(), QRect(0, 110, 539, 40));
    EXPECT_EQ(bar->edges(), Qt::TopEdge);
    EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(Qt::white));
}

// The two calls overlap on purpose. The input colours replace Text and ButtonText, while
// WindowText keeps the dark red of the first call and Window keeps the colour noted before either
// of them.
TEST(FormLook, TextAndInputColoursTouchOnlyTheirRoles) {
    QLineEdit box;
    const QColor window = box.palette().color(QPalette::Window);
    setTextColour(box, Qt::darkRed);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        EXPECT_EQ(box.palette().color(role), QColor(Qt::darkRed)) << role;
    setInputColours(box);
    for (auto role : {QPalette::Base, QPalette::Button})
        EXPECT_EQ(box.palette().color(role), QColor(255, 255, 217)) << role;
    for (auto role : {QPalette::Text, QPalette::ButtonText})
        EXPECT_EQ(box.palette().color(role), QColor(43, 112, 149)) << role;
    EXPECT_EQ(box.palette().color(QPalette::WindowText), QColor(Qt::darkRed));
    EXPECT_EQ(box.palette().color(QPalette::Window), window);
}

// A dark desktop: light text on dark surfaces, and a selection text that does not read.
QPalette darkDesktop() {
    // The constructor takes window text, button, light, dark, mid, text, bright text, base and
    // window, in that order. So Base is 36 and Window and Button are 50, numbers the tests below
    // expect again.
    QPalette dark(QColor(240, 240, 240), QColor(50, 50, 50), QColor(75, 75, 75), QColor(33, 33, 33),
                  QColor(38, 38, 38), QColor(240, 240, 240), QColor(240, 240, 240),
                  QColor(36, 36, 36), QColor(50, 50, 50));
    dark.setColor(QPalette::Highlight, QColor(48, 140, 198));
    dark.setColor(QPalette::HighlightedText, QColor(240, 240, 240));
    dark.setColor(QPalette::PlaceholderText, QColor(240, 240, 240));
    return dark;
}

// A light desktop scheme: not the toolkit's stand-in.
QPalette lightDesktop() {
    // This constructor takes the button and window colours and derives the others from them. The
    // roles set afterwards replace derived values.
    QPalette light(QColor(246, 245, 244), QColor(246, 245, 244));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, QColor(46, 52, 54));
    light.setColor(QPalette::WindowText, QColor(46, 52, 54));
    light.setColor(QPalette::Highlight, QColor(53, 132, 228));
    return light;
}

// Stands in for a desktop's palette for one scope. Both the palette and the style are remembered,
// because useProgramPalette() can change either. Scopes may follow one another or nest, each
// restoring what it found.
class DesktopPalette {
public:
    explicit DesktopPalette(const QPalette& palette)
        : saved_(QApplication::palette()), savedStyle_(QApplication::style()->name()) {
        QApplication::setPalette(palette);
    }
    // The style is restored by name, as a new object that the application takes over. The palette
    // goes last, so that it is the one left in force whatever the change of style does.
    ~DesktopPalette() {
        QApplication::setStyle(QStyleFactory::create(savedStyle_));
        QApplication::setPalette(saved_);
    }

private:
    QPalette saved_;
    QString savedStyle_;
};

// The fake platform is made first and so outlives both palettes. Each block ends by restoring the
// application, which lets the second start from the palette the first one found.
TEST(FormLook, TheProgramTakesADesktopsSchemeAndItsOwnLookWithoutOne) {
    tarvik::test::FakePlatform desktop; // asks for no dark windows
    {
        // The toolkit's stand-in where there is no platform theme: today's light look.
        DesktopPalette none(QApplication::palette());
        // The palette is set to itself here, so that whatever useProgramPalette() puts in its
        // place is undone at the end of the block.
        EXPECT_FALSE(isDesktopScheme(QApplication::palette()));
        useProgramPalette();
        EXPECT_EQ(QApplication::palette(), ownPalette());
    }
    {
        DesktopPalette dark(darkDesktop());
        EXPECT_TRUE(isDesktopScheme(QApplication::palette()));
        useProgramPalette();
        const QPalette taken = QApplication::palette();
        // The scheme's own colours are taken over unchanged. Just the selection text, which does
        // not read, is replaced: black on that blue is about 5.7:1.
        EXPECT_EQ(taken.color(QPalette::Window), QColor(50, 50, 50));
        EXPECT_EQ(taken.color(QPalette::Text), QColor(240, 240, 240));
        // Light text on the middle blue selection is 3.2:1; black reads there.
        EXPECT_EQ(taken.color(QPalette::HighlightedText), QColor(Qt::black));
    }
}

// Where the desktop asks for dark windows, the palette decides no more: the program's own dark
// look, unless the desktop's palette is dark already.
TEST(FormLook, ADesktopThatAsksForDarkWindowsGetsThemInItsOwnDarkPaletteOrTheProgramsOwn) {
    // One row of the decision: the palette the desktop offers, whether it asks for dark windows,
    // and the window colour that must come out.
    struct Case {
        const char* what;
        QPalette desktop;
        bool asksForDark;
        QColor window; // the application's window colour after
    };
    // Taken before any row changes the application's palette; read later, it could be the palette
    // of a row.
    const QPalette standIn = QApplication::palette();
    // A request for dark windows beats a light or missing scheme, but a palette that is already
    // dark is kept with or without the request. Without a request, a light scheme is kept and a
    // missing one gives the program's own light palette.
    const Case cases[] = {
        {"no scheme, dark asked for", standIn, true, ownDarkPalette().color(QPalette::Window)},
        {"a light palette that does not show the dark choice", lightDesktop(), true,
         ownDarkPalette().color(QPalette::Window)},
        {"a dark scheme", darkDesktop(), true, QColor(50, 50, 50)},
        {"a dark scheme on its own", darkDesktop(), false, QColor(50, 50, 50)},
        {"a light scheme", lightDesktop(), false, QColor(246, 245, 244)},
        {"no scheme", standIn, false, ownPalette().color(QPalette::Window)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tarvik::test::FakePlatform desktop;
        // The request has to be in place before useProgramPalette() runs, since that call makes
        // the choice.
        desktop.darkColours = c.asksForDark;
        DesktopPalette palette(c.desktop);
        useProgramPalette();
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), c.window);
        // The value is the brightest of the three channels. A window of 50 counts as dark even
        // when nothing was asked for, one of 246 does not.
        EXPECT_EQ(isDarkScheme(QApplication::palette()), c.asksForDark || c.window.value() < 100);
        // One matching colour does not prove that the whole palette was taken, so these rows
        // compare all of it, and the style as well.
        if (c.window == ownDarkPalette().color(QPalette::Window)) {
            EXPECT_EQ(QApplication::palette(), ownDarkPalette());
            // The system's own style would draw light buttons with the light text.
            EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
        }
    }
}

// Every text the program's dark palette draws, and every designed counterpart on its
// surfaces, reads.
TEST(FormLook, TheOwnDarkPaletteAndTheCounterpartsRead) {
    const QPalette dark = ownDarkPalette();
    EXPECT_TRUE(isDarkScheme(dark));
    EXPECT_TRUE(isDesktopScheme(dark)) << "not to be taken for the toolkit's stand-in";
    // Text role first, the surface it is drawn on second. Text appears twice because lists may
    // alternate between two row colours.
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase},
        {QPalette::PlaceholderText, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
        {QPalette::Link, QPalette::Base},
    };
    for (const auto& [text, surface] : pairs)
        EXPECT_GE(ContrastRatio(dark.color(text), dark.color(surface)), ReadableContrast)
            << text << " on " << surface;
    // The counterparts may land on a window, in a box, on amber or on another desktop's window, so
    // each is measured against all four.
    const QColor surfaces[] = {dark.color(QPalette::Window), dark.color(QPalette::Base), DarkAmber,
                               QColor(53, 53, 53) /* a GTK dark window */};
    for (const QColor& surface : surfaces)
        for (const QColor& text : {LightSteelBlue, LightNoteRed})
            EXPECT_GE(ContrastRatio(text, surface), ReadableContrast)
                << text.name().toStdString() << " on " << surface.name().toStdString();
    // A style draws a box's face somewhat lighter than its colour; the text still reads.
    EXPECT_GE(ContrastRatio(LightSteelBlue, DarkAmber.lighter(140)), ReadableContrast);
    // The amber must have exactly the hue of the pale yellow, while the blue may drift by up to 15
    // degrees.
    EXPECT_EQ(DarkAmber.hslHue(), PaleYellow.hslHue()) << "pale yellow's hue";
    EXPECT_NEAR(LightSteelBlue.hslHue(), SteelBlue.hslHue(), 15) << "a blue like steel blue";
}

// Under a light scheme, or none, the designed colours are shown as designed; under a dark
// one they take their counterparts, and no other colour changes.
TEST(FormLook, DesignedColoursTakeTheirCounterpartsOnlyUnderADarkScheme) {
    // The third colour is one step of blue away from the 255, 255, 217 that inputs get in the
    // light look. It must stay as it is, so a designed colour is recognised by its exact value and
    // not by nearness.
    const QColor userColours[] = {QColor(166, 202, 240) /* sky blue */, QColor(128, 0, 0),
                                  QColor(255, 255, 218), QColor(0, 0, 0)};
    const QPalette::ColorRole roles[] = {QPalette::Window, QPalette::Base, QPalette::Button,
                                         QPalette::WindowText, QPalette::Text};
    // Both kinds of light look are tried: the program's own and a desktop's. Each palette is
    // undone before the next is set.
    for (const QPalette& light : {ownPalette(), lightDesktop()}) {
        DesktopPalette desktop(light);
        for (const QColor& colour : {QColor(Qt::white), Cream, PaleYellow, SteelBlue, NoteRed,
                                     userColours[0], userColours[1], userColours[2]})
            for (const auto role : roles)
                EXPECT_EQ(schemeColour(colour, role), colour)
                    << colour.name().toStdString() << " as " << role;
    }
    // From here to the end of the test the application is dark. schemeColour() is given no
    // palette, so its answer changes with the one the application has.
    DesktopPalette dark(darkDesktop());
    for (const auto role : roles) {
        SCOPED_TRACE(role);
        EXPECT_EQ(schemeColour(PaleYellow, role), DarkAmber);
        EXPECT_EQ(schemeColour(SteelBlue, role), LightSteelBlue);
        EXPECT_EQ(schemeColour(NoteRed, role), LightNoteRed);
        for (const QColor& colour : userColours)
            EXPECT_EQ(schemeColour(colour, role), colour) << colour.name().toStdString();
    }
    // White is the one colour here whose counterpart depends on the role: the scheme's window
    // colour as Window, its base as Base, and itself as text, since white text already reads on
    // dark.
    EXPECT_EQ(schemeColour(Qt::white, QPalette::Window), QColor(50, 50, 50));
    EXPECT_EQ(schemeColour(Qt::white, QPalette::Base), QColor(36, 36, 36));
    EXPECT_EQ(schemeColour(Qt::white, QPalette::Text), QColor(Qt::white)) << "white text stays";
    // The scheme's window has a lightness of 50, so cream still stands out from the white areas
    // that have become that grey.
    EXPECT_GT(schemeColour(Cream, QPalette::Window).lightness(), 50) << "a little lighter";
    EXPECT_TRUE(isDarkScheme(QApplication::palette()));
}

// What a dialog shows on a dark desktop: the scheme's window and base for its white, dark
// amber boxes, light steel blue text, and every text on them readable.
TEST(FormLook, OnADarkDesktopEveryTextOfADialogReadsOnWhatIsBehindIt) {
    // The palette must be dark before the dialog is set up, because the helpers choose their
    // colours when they are called. Being declared first, it is also restored last, after the
    // widgets are gone.
    DesktopPalette dark(darkDesktop());
    QDialog dialog(nullptr, ToolDialogFlags);
    setUpDialog(dialog, "Editor", "Category", {539, 150});
    // The children on the stack are declared after the dialog and so destroyed before it. Each
    // leaves its parent then, and the dialog does not try to delete it.
    QLineEdit input(&dialog);
    setInputColours(input);
    QLineEdit label(&dialog);
    setTextColour(label, QColor(43, 112, 149));
    // Given no colours of its own, this widget shows what a child inherits from the dialog. The
    // widget on the bar does the same for the bar.
    QWidget plain(&dialog);
    BevelPanel* bar = addBottomBar(dialog, "Bar", 40);
    QWidget onBar(bar);
    // Holds a reference, so the palette is read from the living widget when the row is checked and
    // not when the table is built.
    struct Seen {
        const char* what;
        const QWidget& widget;
        QPalette::ColorRole text, surface;
        QColor expectedText; // invalid: any text that reads
    };
    const QColor desktopText(240, 240, 240);
    // The hint has no expected colour: an empty QColor is invalid, so that row is held to the
    // contrast limit alone.
    const Seen seen[] = {
        {"dialog text", plain, QPalette::WindowText, QPalette::Window, desktopText},
        {"text in a box", plain, QPalette::Text, QPalette::Base, desktopText},
        {"steel blue label", label, QPalette::WindowText, QPalette::Window, LightSteelBlue},
        {"input", input, QPalette::Text, QPalette::Base, LightSteelBlue},
        {"input's hint", input, QPalette::PlaceholderText, QPalette::Base, {}},
        {"bar text", onBar, QPalette::WindowText, QPalette::Window, desktopText},
    };
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(50, 50, 50));
    EXPECT_EQ(dialog.palette().color(QPalette::Base), QColor(36, 36, 36));
    EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(50, 50, 50));
    EXPECT_EQ(input.palette().color(QPalette::Base), DarkAmber);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.what);
        const QPalette palette = s.widget.palette();
        // The minimum is written out as 4.5 here, so the check does not move if the program's own
        // constant does.
        EXPECT_GE(ContrastRatio(palette.color(s.text), palette.color(s.surface)), 4.5);
        if (s.expectedText.isValid()) {
            EXPECT_EQ(palette.color(s.text), s.expectedText);
        }
    }
    // The buttons keep the desktop's colours.
    EXPECT_EQ(plain.palette().color(QPalette::Button), QColor(50, 50, 50));
    EXPECT_EQ(plain.palette().color(QPalette::ButtonText), QColor(240, 240, 240));
}

// The colour is judged for each role against the surface that role is drawn on, taken from the
// widget's palette. The blue has about 2.9:1 on the grey window, too little, so WindowText is
// lightened. On the pale yellow button it has about 5.3:1, so ButtonText stays as designed.
TEST(FormLook, ADesignedColourThatDoesNotReadOnADarkSurfaceIsLightenedJustEnough) {
    QWidget surface;
    QPalette palette = surface.palette();
    palette.setColor(QPalette::Window, QColor(36, 36, 36));
    palette.setColor(QPalette::Base, QColor(36, 36, 36));
    palette.setColor(QPalette::Button, QColor(255, 255, 217));
    // The surface gets its palette before the child is given its text colour; otherwise the child
    // would be judged against the default light surface.
    surface.setPalette(palette);
    QWidget text(&surface);
    setTextColour(text, QColor(43, 112, 149));
    const QColor shown = text.palette().color(QPalette::WindowText);
    EXPECT_GE(ContrastRatio(shown, QColor(36, 36, 36)), 4.5);
    // The upper limit catches an answer that jumps to white, which would read but lose the colour.
    EXPECT_LT(ContrastRatio(shown, QColor(36, 36, 36)), 6.0) << "no lighter than it needs";
    EXPECT_GT(shown.blue(), shown.red()) << "still a blue: " << shown.name().toStdString();
    EXPECT_EQ(text.palette().color(QPalette::ButtonText), QColor(43, 112, 149))
        << "on the pale yellow it reads as designed";
}

TEST(Contrast, RatiosAsWcagMeasuresThem) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(43, 112, 149), QColor(43, 112, 149)), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(43, 112, 149), Qt::white), 5.45, 0.01);
}

// Over colours and fills from every part of the colour cube.
TEST(Contrast, EveryTextChosenForAFillReadsAndADesignedOneThatReadsStays) {
    // Steps of 51 give six values per channel, from 0 to 255 with both ends included, so 216
    // colours and 46656 pairs of text and fill.
    std::vector<QColor> colours;
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                colours.emplace_back(r, g, b);
    for (const QColor& fill : colours) {
        SCOPED_TRACE(fill.name().toStdString());
        // Middle tones are the hard fills, since neither dark nor light text has much contrast to
        // spare on them. ASSERT ends the test at the first failure instead of reporting thousands.
        ASSERT_GE(ContrastRatio(TextOn(fill), fill), ReadableContrast);
        for (const QColor& chosen : colours) {
            const QColor shown = ReadableOn(chosen, fill);
            ASSERT_GE(ContrastRatio(shown, fill), ReadableContrast) << chosen.name().toStdString();
            // A colour that already reads must come back exactly as given. The others may change
            // in any way that makes them readable.
            if (ContrastRatio(chosen, fill) >= ReadableContrast) {
                ASSERT_EQ(shown, chosen);
            }
        }
    }
}

// The size is in pixels, so it does not grow with the screen's resolution as a point size would.
// family() returns the name asked for, so this passes even where Tahoma is not installed. Bold and
// italic are off unless asked for.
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
