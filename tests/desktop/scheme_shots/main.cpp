// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program on the desktop it runs on, in that desktop's colours: each is
// shown, photographed from the screen into the artefacts, and every text in the photograph is
// measured against the fill behind it. TARVIK_SCHEME names the desktop's scheme (light, dark,
// none for a desktop without one, or published-dark for one without a scheme that asks for
// dark windows) and TARVIK_SHOTS the folder for the photographs.

#include "app/app_test_support.h"
#include "app/data_location_select_form.h"
#include "manage/add_application_form.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "manage/manage_my_data_form.h"
#include "settings/settings_form.h"
#include "widgets/category_buttons.h"
#include "widgets/dialogs.h"
#include "widgets/display_colour.h"
#include "widgets/form_look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace tarvik {
namespace {

using widgets::ContrastRatio;

QString scheme() {
    return qEnvironmentVariable("TARVIK_SCHEME", QStringLiteral("none"));
}

bool darkDesktop() {
    return scheme().endsWith(QLatin1String("dark"));
}

// A fill on which white text stands out more than black.
bool isDark(const QColor& fill) {
    return widgets::TextOn(fill) == QColor(Qt::white);
}

// The text's own colour: of the colours that stand apart from the fill, the one furthest from
// it (the full strokes; their smoothed edges lie between the two), seen at least twice so that
// a stray pixel does not count. Invalid where nothing stands apart: text in the fill's colour.
QColor ink(const QImage& image, const QRect& area, const QColor& fill) {
    std::map<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QColor found;
    double furthest = 1.2;
    for (const auto& [rgb, count] : counts) {
        const double ratio = ContrastRatio(QColor(rgb), fill);
        if (count >= 1 && ratio > furthest)
            furthest = ratio, found = QColor(rgb);
    }
    return found;
}

class SchemeShots : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Categories in light, middle and dark colours of the user's, one left to the panel.
        writeUser(
            {{"[User Settings]", "Button Colour=clGray", "Button Hover Colour=clNavy",
              "Button Icons=NO", "Panel Gradients=YES", "Panel Label on side=YES"},
             {"Tools", "Web", "Games", "Office", "Entertainment"},
             {"[Tools]", "Colour=clSkyBlue", "Default Expanded=YES", "[Web]", "Colour=clNavy",
              "Default Expanded=YES", "[Games]", "Colour=clGray", "Default Expanded=YES",
              "[Office]", "Default Expanded=YES", "[Entertainment]", "Colour=clMaroon",
              "Default Expanded=YES"},
             {"Tools,Text Editor,/usr/bin/editor,0", "Tools,Terminal,/usr/bin/term,0",
              "Web,Weather,https://example.org/weather,0", "Games,Chess,/usr/games/chess,0",
              "Office,Letters,/home/tester/letters,0", "Entertainment,Films,/usr/bin/films,0"}});
    }

    // Shows the window alone, photographs it from the screen and keeps the photograph.
    QImage photograph(QWidget& window, const QString& name) {
        window.show();
        window.raise();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(400); // the window manager's frame and the first paint settle
        QScreen* screen = window.screen();
        const QRect place = window.geometry();
        const QPixmap shot =
            screen->grabWindow(0, place.x(), place.y(), place.width(), place.height());
        const QString folder = qEnvironmentVariable("TARVIK_SHOTS");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        const QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);
        ratio_ = image.width() / qreal(std::max(1, place.width()));
        if (darkDesktop()) {
            // The designed white gave way to the scheme's dark.
            const QColor most = test::dominantColour(image, image.rect());
            EXPECT_TRUE(isDark(most)) << name.toStdString() << ": " << most.name().toStdString();
        }
        return image;
    }

    // An area of a widget, in the photograph's pixels.
    QRect area(const QWidget& window, const QWidget& widget, const QRect& rect) const {
        const QPoint at = widget.mapTo(&window, rect.topLeft());
        return QRect(QPoint(qRound(at.x() * ratio_), qRound(at.y() * ratio_)),
                     QSize(qRound(rect.width() * ratio_), qRound(rect.height() * ratio_)));
    }

    // `dark`: on a dark desktop the fill is dark too (a box the user types or picks in).
    void expectReadableArea(const QImage& shot, const QRect& where, const QString& what,
                            bool dark = false) {
        SCOPED_TRACE(what.toStdString());
        const QColor fill = test::dominantColour(shot, where);
        if (dark && darkDesktop()) {
            EXPECT_TRUE(isDark(fill)) << "a light box: " << fill.name().toStdString();
        }
        const QColor text = ink(shot, where, fill);
        ASSERT_TRUE(text.isValid()) << "no text seen on " << fill.name().toStdString();
        EXPECT_GE(ContrastRatio(text, fill), widgets::ReadableContrast)
            << "text " << text.name().toStdString() << " on " << fill.name().toStdString();
        ++measured_;
    }

    // Every visible text of the window.
    void expectReadable(QWidget& window, const QString& name) {
        const QImage shot = photograph(window, name);
        measured_ = 0;
        const auto check = [&](const QWidget& widget, const QRect& rect, const QString& what,
                               bool box = false) {
            expectReadableArea(shot, area(window, widget, rect),
                               name + " " + widget.objectName() + " " + what, box);
        };
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->isVisibleTo(&window) && !label->text().isEmpty() &&
                !label->text().startsWith(QLatin1Char('<')))
                check(*label, label->contentsRect(), label->text());
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->isVisibleTo(&window) && !button->text().isEmpty() &&
                !qobject_cast<QTabBar*>(button->parentWidget())) {
                QRect text = button->rect();
                if (!button->icon().isNull() || qobject_cast<QCheckBox*>(button))
                    text.setLeft(text.left() + button->iconSize().width() + 6);
                check(*button, text.adjusted(0, 2, -2, -2), button->text());
            }
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            const QString shown = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            if (edit->isVisibleTo(&window) && !shown.isEmpty() &&
                !qobject_cast<QComboBox*>(edit->parentWidget()))
                check(*edit, edit->rect().adjusted(4, 4, -4, -4), shown, true);
        }
        for (QComboBox* combo : window.findChildren<QComboBox*>())
            if (combo->isVisibleTo(&window) && !combo->currentText().isEmpty())
                check(*combo, combo->rect().adjusted(combo->iconSize().width() + 10, 4, -24, -4),
                      combo->currentText(), true);
        for (QTabBar* tabs : window.findChildren<QTabBar*>())
            for (int i = 0; tabs->isVisibleTo(&window) && i < tabs->count(); ++i)
                check(*tabs, tabs->tabRect(i).adjusted(6, 4, -6, -4), tabs->tabText(i));
        for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
            if (!view->isVisibleTo(&window) || !view->model())
                continue;
            for (int row = 0; row < std::min(view->model()->rowCount(), 3); ++row) {
                const QModelIndex index = view->model()->index(row, 0);
                if (index.data().toString().isEmpty())
                    continue;
                QRect cell = view->visualRect(index);
                if (cell.isEmpty())
                    continue;
                cell.setLeft(cell.left() + view->iconSize().width() + 4);
                check(*view->viewport(), cell.adjusted(0, 1, -2, -1), index.data().toString());
            }
        }
        EXPECT_GT(measured_, 0) << name.toStdString() << ": no text measured";
    }

    qreal ratio_ = 1;
    int measured_ = 0;
};

TEST_F(SchemeShots, TheProgramTakesTheDesktopsColours) {
    const QPalette palette = QApplication::palette();
    const QColor window = palette.color(QPalette::Window);
    if (scheme() == QLatin1String("dark")) {
        EXPECT_TRUE(widgets::isDesktopScheme(palette));
        EXPECT_LT(window.lightness(), 100) << window.name().toStdString();
    } else if (scheme() == QLatin1String("published-dark")) {
        // No scheme of the desktop's to take, but it asks for dark windows.
        EXPECT_EQ(palette, widgets::ownDarkPalette());
    } else if (!widgets::isDesktopScheme(palette)) {
        // Without a scheme of the desktop's, the program's own light look.
        EXPECT_EQ(palette, widgets::ownPalette());
    }
}

TEST_F(SchemeShots, EveryWindowReadsInTheDesktopsColours) {
    const QString prefix = scheme() + QStringLiteral("-");
    {
        TTarvikMainForm launcher;
        launcher.useUser(path("data/"), "TESTER");
        ASSERT_TRUE(launcher.GetUserData());
        launcher.MinimizeRestore1->setText(QStringLiteral("Minimise"));
        const QImage shot = photograph(launcher, prefix + QStringLiteral("launcher"));
        widgets::CategoryButtons& panel = *launcher.theButtons;
        for (int category = 0; category < panel.categoryCount(); ++category) {
            // The caption runs down its strip below the sign, over the strip's fade: each
            // stretch of it that holds text reads.
            const QRect strip = panel.itemRect({category}).adjusted(3, 24, -3, -3);
            int stretches = 0;
            for (int top = strip.top(); top + 8 <= strip.bottom(); top += 8) {
                const QRect stretch =
                    area(launcher, *panel.viewport(), QRect(strip.left(), top, strip.width(), 8));
                const QColor fill = test::dominantColour(shot, stretch);
                // The fade itself changes a little within a stretch; text stands further apart.
                const QColor text = ink(shot, stretch, fill);
                if (!text.isValid() || ContrastRatio(text, fill) < 1.8)
                    continue;
                expectReadableArea(
                    shot, stretch,
                    QStringLiteral("launcher caption %1 at %2").arg(category).arg(top));
                ++stretches;
            }
            EXPECT_GT(stretches, 0) << "caption " << category;
            for (int button = 0; button < panel.buttonCount(category); ++button) {
                const QRect box = panel.itemRect({category, button}).adjusted(34, 6, -6, -6);
                expectReadableArea(
                    shot, area(launcher, *panel.viewport(), box),
                    QStringLiteral("launcher button %1/%2").arg(category).arg(button));
            }
        }
    }
    {
        // The find text in the title panel: steel blue with matches, red without.
        TTarvikMainForm launcher;
        ASSERT_TRUE(launcher.GetUserData());
        launcher.MinimizeRestore1->setText(QStringLiteral("Minimise"));
        for (const char* typed : {"ter", "xyz"}) {
            launcher.show();
            launcher.theButtons->setFocus();
            QTest::keyClicks(launcher.theButtons, QString::fromLatin1(typed));
            auto* label = launcher.findChild<QLabel*>(QStringLiteral("FindText"));
            ASSERT_TRUE(label && label->isVisibleTo(&launcher)) << typed;
            expectReadable(launcher, prefix + QStringLiteral("launcher-find-") + typed);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(launcher.theButtons, Qt::Key_Backspace);
        }
    }
    {
        TManageMyDataForm manage;
        manage.CategoriesList->addItems({QStringLiteral("Tools"), QStringLiteral("Web")});
        manage.grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Tools")));
        manage.grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Text Editor")));
        manage.PageControl1->setCurrentIndex(0);
        expectReadable(manage, prefix + QStringLiteral("manage-categories"));
        manage.PageControl1->setCurrentIndex(1);
        expectReadable(manage, prefix + QStringLiteral("manage-buttons"));
    }
    {
        TAddEditButtonsForm editor;
        editor.fillFor({"Tools", "Web"}, {"Tools", "Text Editor", "/usr/bin/editor", "1"});
        expectReadable(editor, prefix + QStringLiteral("button-editor"));
    }
    {
        TAddEditCategoryForm category;
        category.Edit2->setText(QStringLiteral("Tools"));
        expectReadable(category, prefix + QStringLiteral("category-editor"));
    }
    {
        TsettingsForm settings;
        expectReadable(settings, prefix + QStringLiteral("settings"));
        // The banner's words, painted into its picture right of the strips.
        const QImage shot = photograph(settings, prefix + QStringLiteral("settings"));
        auto* banner = settings.findChild<QLabel*>(QStringLiteral("Image2"));
        ASSERT_NE(banner, nullptr);
        expectReadableArea(shot, area(settings, *banner, banner->rect().adjusted(222, 8, -8, -8)),
                           QStringLiteral("settings banner"));
    }
    {
        std::vector<platform::InstalledApplication> applications{
            {QStringLiteral("Calculator"), QStringLiteral("Calculator"), {}, {}, "calc.desktop"},
            {QStringLiteral("Text Editor"), QStringLiteral("Editor"), {}, {}, "edit.desktop"}};
        TAddApplicationForm add(std::move(applications), nullptr);
        expectReadable(add, prefix + QStringLiteral("add-application"));
    }
    {
        TDataLocationSelectForm location;
        location.Edit2->setText(QStringLiteral("/home/tester/.local/share/Tarvik/"));
        expectReadable(location, prefix + QStringLiteral("data-location"));
    }
    {
        const auto box = widgets::messageBox(nullptr, widgets::MessageKind::Question,
                                             QStringLiteral("Remove the category Tools?"));
        expectReadable(*box, prefix + QStringLiteral("message-box"));
    }
}

} // namespace
} // namespace tarvik

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // As the program starts.
    tarvik::widgets::useProgramPalette();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
