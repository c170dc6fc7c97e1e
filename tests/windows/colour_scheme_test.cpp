// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' apps mode as the platform reads it from the user's registry, and the look the
// program takes from it (run under Wine).
#include "platform/platform.h"
#include "widgets/form_look.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <optional>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

using tarvik::platform::systemPlatform;

const wchar_t* const Personalize =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const wchar_t* const AppsUseLightTheme = L"AppsUseLightTheme";

// The user's choice of apps mode for the test; what the prefix had comes back at the end.
class AppsMode {
public:
    AppsMode() {
        DWORD value = 0;
        DWORD size = sizeof(value);
        if (RegGetValueW(HKEY_CURRENT_USER, Personalize, AppsUseLightTheme, RRF_RT_REG_DWORD,
                         nullptr, &value, &size) == ERROR_SUCCESS)
            saved_ = value;
    }
    ~AppsMode() {
        if (saved_)
            set(*saved_);
        else
            remove();
    }
    AppsMode(const AppsMode&) = delete;
    AppsMode& operator=(const AppsMode&) = delete;

    static void set(DWORD light) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Personalize, AppsUseLightTheme, REG_DWORD,
                                  &light, sizeof(light)),
                  ERROR_SUCCESS);
    }
    static void remove() { RegDeleteKeyValueW(HKEY_CURRENT_USER, Personalize, AppsUseLightTheme); }

private:
    std::optional<DWORD> saved_;
};

TEST(AppsMode, IsDarkOnlyWhereTheUserChoseDarkApps) {
    struct Case {
        const char* what;
        std::optional<DWORD> light; // nothing: the value is not there
        bool dark;
    };
    const Case cases[] = {
        {"dark apps", 0, true},
        {"light apps", 1, false},
        {"never chosen", std::nullopt, false},
    };
    const AppsMode mode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.light)
            AppsMode::set(*c.light);
        else
            AppsMode::remove();
        EXPECT_EQ(systemPlatform().prefersDarkColours(), c.dark);
    }
}

// The light palette Windows gives does not show the apps mode; the program's own dark look
// does, in a style that draws with it.
TEST(AppsMode, DarkAppsGiveTheWindowsTheirDarkCounterparts) {
    const QPalette savedPalette = QApplication::palette();
    const QString savedStyle = QApplication::style()->name();
    {
        const AppsMode mode;
        AppsMode::set(0);
        tarvik::widgets::useProgramPalette();
        EXPECT_EQ(QApplication::palette(), tarvik::widgets::ownDarkPalette());
        EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");

        QDialog dialog(nullptr, tarvik::widgets::ToolDialogFlags);
        tarvik::widgets::setUpDialog(dialog, "Editor", "Category", {539, 150});
        QLineEdit input(&dialog);
        tarvik::widgets::setInputColours(input);
        EXPECT_EQ(dialog.palette().color(QPalette::Window),
                  tarvik::widgets::ownDarkPalette().color(QPalette::Window));
        EXPECT_EQ(input.palette().color(QPalette::Base), tarvik::widgets::DarkAmber);
        EXPECT_EQ(input.palette().color(QPalette::Text), tarvik::widgets::LightSteelBlue);
    }
    QApplication::setStyle(QStyleFactory::create(savedStyle));
    QApplication::setPalette(savedPalette);
}

} // namespace
