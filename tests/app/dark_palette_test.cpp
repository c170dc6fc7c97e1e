// SPDX-License-Identifier: GPL-3.0-or-later
// On a desktop with a dark theme every window is dark and every text of it stays readable:
// measured on the rendered windows, each text against what is painted behind it.

#include "app/app_test_support.h"
#include "app/data_location_select_form.h"
#include "manage/add_application_form.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "manage/manage_my_data_form.h"
#include "settings/settings_form.h"
#include "support/fake_platform.h"
#include "widgets/dialogs.h"
#include "widgets/form_look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tarvik {
namespace {

// Renders the program's dialogs under a forced dark style and palette and fails where text
// contrasts too little with the fill painted behind it. The fixture installs the dark desktop
// before a test body runs and puts the old one back afterwards, so the windows are made by
// factories called inside the tests. One picture is taken per window, and the checks sample it by
// mapping widget rectangles into it. The second test replaces the fixture's palette with the one
// the program picks for itself and runs the same checks.
QPalette darkPalette() {
    QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white: the channels are made
// linear before they are weighted. Grey 53,53,53 gives about 0.036.
double luminance(const QColor& colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// The order of the arguments does not matter; the result runs from 1 for equal colours to 21 for
// black and white. White on 53,53,53 gives 1.05 / 0.086, about 12.3.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The style is remembered by name, not by pointer, because QApplication deletes the old style when
// a new one is set. Both values are saved before the constructor's body changes anything.
struct DarkDesktop {
    DarkDesktop() : saved(QApplication::palette()), savedStyle(QApplication::style()->name()) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    ~DarkDesktop() {
        QApplication::setPalette(saved);
        QApplication::setStyle(QStyleFactory::create(savedStyle));
    }
    QPalette saved;
    QString savedStyle;
};

// What the window looked like, kept beside the desktop tests' screenshots for a person to see.
void keepAsArtefact(const QImage& shot, const QString& name) {
    const QDir folder(QStringLiteral(QT_TESTCASE_BUILDDIR "/../artefacts"));
    // A folder that cannot be made only costs the picture; the test goes on.
    if (QDir().mkpath(folder.path()))
        shot.save(folder.filePath(QStringLiteral("dark-palette-%1.png").arg(name)));
}

// Dark means that white stands out more than black, which holds below a luminance of about 0.179:
// grey 117 still counts as dark, grey 118 does not.
bool isDark(const QColor& fill) {
    return contrast(Qt::white, fill) > contrast(Qt::black, fill);
}

class DarkPaletteTest : public ::testing::Test {
protected:
    // Every visible text of the window, each with its own background; the window and its
    // boxes dark.
    void expectReadable(QDialog& window, const QString& look) {
        window.show();
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        keepAsArtefact(shot, look + QLatin1Char('-') + window.objectName());
        const QColor most = test::dominantColour(shot, shot.rect());
        EXPECT_TRUE(isDark(most)) << window.objectName().toStdString() << " is "
                                  << most.name().toStdString();
        // Widgets measure in device-independent pixels, the picture in real ones. At ratio 2 a
        // label at 10,20 of 100 x 16 is sampled at 20,40 with 200 x 32.
        const qreal ratio = shot.devicePixelRatio();
        const auto area = [&](const QWidget& widget, const QRect& rect) {
            const QPoint at = widget.mapTo(&window, rect.topLeft());
            return QRect(at * ratio, rect.size() * ratio);
        };
        const auto check = [&](const QWidget& widget, QPalette::ColorRole role, const QRect& rect,
                               const QString& what) {
            // The text colour comes from the palette, since smoothed glyph edges blur it in the
            // picture; the background comes from the pixels, where the fill outnumbers the glyphs.
            const QColor text = widget.palette().color(role);
            const QColor back = test::dominantColour(shot, area(widget, rect));
            SCOPED_TRACE(
                (window.objectName() + " " + widget.objectName() + " " + what).toStdString());
            // 4.5 is WCAG's minimum for text of normal size.
            EXPECT_GE(contrast(text, back), 4.5)
                << "text " << text.name().toStdString() << " on " << back.name().toStdString();
        };
        // isVisibleTo leaves out labels that are hidden themselves or sit in a hidden parent.
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->isVisibleTo(&window) && !label->text().isEmpty())
                check(*label, label->foregroundRole(), label->rect(), label->text());
        for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
            if (!box->isVisibleTo(&window))
                continue;
            check(*box, box->foregroundRole(), box->rect(), box->text());
            // The box itself is drawn as part of the window, not as a dark hole in it.
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect indicator =
                box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            // Three pixels off each side keep the indicator's frame out of the count: 13 x 13
            // leaves 7 x 7.
            const QColor inside =
                test::dominantColour(shot, area(*box, indicator.adjusted(3, 3, -3, -3)));
            const QColor around = test::dominantColour(shot, area(*box, box->rect()));
            // A fill of 42,42,42 in 53,53,53 gives about 1.17 and passes; black there gives about
            // 1.7 and fails.
            EXPECT_LT(contrast(inside, around), 1.5)
                << box->text().toStdString() << ": box " << inside.name().toStdString() << " in "
                << around.name().toStdString();
        }
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            // The edit field inside a choice box is covered by the choice box check below.
            if (!edit->isVisibleTo(&window) || qobject_cast<QComboBox*>(edit->parentWidget()))
                continue;
            const QRect inside = edit->rect().adjusted(3, 3, -3, -3);
            check(*edit, QPalette::Text, inside, "edit box");
            const QColor fill = test::dominantColour(shot, area(*edit, inside));
            // Contrast alone would also accept dark text in a white box, so the fill is tested by
            // itself.
            EXPECT_TRUE(isDark(fill))
                << window.objectName().toStdString() << " " << edit->objectName().toStdString()
                << " box is " << fill.name().toStdString();
        }
        // The sampled strip leaves out the icon on the left and the arrow on the right: a 200 x 24
        // box with 16-pixel icons is sampled over 148 x 18.
        for (QComboBox* combo : window.findChildren<QComboBox*>())
            if (combo->isVisibleTo(&window))
                check(*combo, combo->foregroundRole(),
                      combo->rect().adjusted(combo->iconSize().width() + 12, 3, -24, -3),
                      "choice box");
        // Items are painted on the viewport; the view's own rectangle would add frame and scroll
        // bars.
        for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
            if (view->isVisibleTo(&window))
                check(*view->viewport(), QPalette::Text, view->viewport()->rect(), "list");
    }

    // Declared first, so the dark palette is in place before the fake platform is built and goes
    // only after it.
    DarkDesktop desktop;
    test::FakePlatform fake;
};

std::vector<std::function<std::unique_ptr<QDialog>()>> everyWindow() {
    return {
        [] { return std::make_unique<TsettingsForm>(); },
        [] { return std::make_unique<TAddEditCategoryForm>(); },
        [] { return std::make_unique<TAddEditButtonsForm>(); },
        [] { return std::make_unique<TDataLocationSelectForm>(); },
        [] {
            auto manage = std::make_unique<TManageMyDataForm>();
            // Needs an item already in cell 0,0, as item() returns null for an empty cell. The
            // entries give the grid and the list text to paint.
            manage->grid->item(0, 0)->setText(QStringLiteral("Tools"));
            manage->CategoriesList->addItems({QStringLiteral("Tools"), QStringLiteral("Web")});
            return manage;
        },
        [] {
            std::vector<platform::InstalledApplication> applications{
                {QStringLiteral("Calculator"), {}, {}, {}, QStringLiteral("calc.desktop")}};
            return std::make_unique<TAddApplicationForm>(std::move(applications), nullptr);
        },
        []() -> std::unique_ptr<QDialog> {
            return widgets::messageBox(nullptr, widgets::MessageKind::Question,
                                       QStringLiteral("Remove the category Tools?"));
        },
    };
}

TEST_F(DarkPaletteTest, EveryWindowIsDarkAndReadable) {
    for (const auto& make : everyWindow()) {
        const auto window = make();
        expectReadable(*window, QStringLiteral("theme"));
    }
}

// Windows' light palette in dark apps mode, or a desktop without a theme that asks for dark
// windows: the program's own dark look.
TEST_F(DarkPaletteTest, WhereTheDesktopAsksForDarkWindowsItsPaletteDoesNotShowEveryWindowIsDark) {
    // Replaces the fixture's dark palette, so that a dark result can only come from the call
    // below. The fixture still restores the palette it saved before either change.
    QApplication::setPalette(widgets::ownPalette());
    fake.darkColours = true;
    widgets::useProgramPalette();
    // Stops here on a mismatch, as checking the windows in another palette would prove nothing.
    ASSERT_EQ(QApplication::palette(), widgets::ownDarkPalette());
    for (const auto& make : everyWindow()) {
        const auto window = make();
        // The different look name keeps these pictures from overwriting those of the first test.
        expectReadable(*window, QStringLiteral("asked"));
    }
}

} // namespace
} // namespace tarvik
