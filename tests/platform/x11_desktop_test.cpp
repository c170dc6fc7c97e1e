// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that need a real X server with a window manager and a panel; they are skipped
// elsewhere and run by tests/desktop/test_platform_stacking.sh on a virtual desktop.

#ifndef _WIN32
#include "platform/platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tarvik::platform {
namespace {

Display* display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

std::string describe(const std::vector<QRect>& rects) {
    std::string text;
    for (const QRect& r : rects)
        text += std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
                std::to_string(r.width()) + "x" + std::to_string(r.height()) + "; ";
    return text;
}

class X11Desktop : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !display())
            GTEST_SKIP() << "needs an X desktop";
    }

    // A plain top-level window at a place of its own, shown and managed.
    static void showAt(QWidget& window, const QRect& geometry) {
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setGeometry(geometry);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window.frameGeometry().topLeft() == geometry.topLeft(); }));
    }

    static std::vector<QString> netWmState(const QWidget& window) {
        Display* dpy = display();
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(dpy, static_cast<Window>(window.winId()),
                           XInternAtom(dpy, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                           &format, &count, &after, &data);
        std::vector<QString> names;
        for (unsigned long i = 0; data && i < count; ++i) {
            char* name = XGetAtomName(dpy, reinterpret_cast<Atom*>(data)[i]);
            names.push_back(QString::fromLatin1(name));
            XFree(name);
        }
        if (data)
            XFree(data);
        return names;
    }

    static bool skipsTaskbar(const QWidget& window) {
        const auto names = netWmState(window);
        return std::count(names.begin(), names.end(), "_NET_WM_STATE_SKIP_TASKBAR") == 1 &&
               std::count(names.begin(), names.end(), "_NET_WM_STATE_SKIP_PAGER") == 1;
    }
};

TEST_F(X11Desktop, WindowsAboveAreTheVisibleOnesStackedOverOurs) {
    QWidget below, ours, hidden, above, elsewhere;
    showAt(below, {100, 100, 300, 300});
    showAt(ours, {150, 150, 200, 200});
    showAt(hidden, {160, 160, 50, 50});
    showAt(above, {300, 300, 120, 80});
    showAt(elsewhere, {900, 600, 40, 30});
    hidden.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hidden.isVisible(); }));
    elsewhere.raise();
    // Other programs' windows (the panel) may be stacked above as well; of ours, only
    // those above count, topmost first.
    const std::vector<QRect> ownFrames{below.frameGeometry(), ours.frameGeometry(),
                                       hidden.frameGeometry(), above.frameGeometry(),
                                       elsewhere.frameGeometry()};
    const std::vector<QRect> expected{elsewhere.frameGeometry(), above.frameGeometry()};
    std::vector<QRect> found, foundOwn;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        found = platform().windowsAbove(ours);
        foundOwn.clear();
        std::copy_if(found.begin(), found.end(), std::back_inserter(foundOwn), [&](QRect r) {
            return std::find(ownFrames.begin(), ownFrames.end(), r) != ownFrames.end();
        });
        return foundOwn == expected;
    })) << describe(found);
}

TEST_F(X11Desktop, KeptOffTheTaskbarAfterEveryShowAndBackOnRequest) {
    QWidget window;
    platform().keepOffTaskbar(window);
    window.setGeometry(200, 200, 100, 100);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(QTest::qWaitFor([&] { return skipsTaskbar(window); }));
        window.hide();
        QTest::qWait(100);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return skipsTaskbar(window); }));
    platform().putOnTaskbar(window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return netWmState(window).empty() || !skipsTaskbar(window); }));
    const auto names = netWmState(window);
    EXPECT_EQ(std::count(names.begin(), names.end(), "_NET_WM_STATE_SKIP_TASKBAR"), 0);
}

// A panel lists a window the moment it is mapped, so the state must already be there:
// checked at the show event, which comes before the window is mapped.
TEST_F(X11Desktop, StateIsOnTheWindowBeforeEveryMap) {
    struct AtShow : QObject {
        std::vector<std::pair<bool, bool>> seen; // (unmapped, skips taskbar) at each show
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show) {
                auto& window = *static_cast<QWidget*>(watched);
                XWindowAttributes attributes{};
                XGetWindowAttributes(display(), static_cast<Window>(window.winId()), &attributes);
                seen.emplace_back(attributes.map_state == IsUnmapped, skipsTaskbar(window));
            }
            return false;
        }
    } atShow;
    QWidget window;
    window.installEventFilter(&atShow); // before ours, so it runs after ours
    platform().keepOffTaskbar(window);
    window.setGeometry(200, 200, 100, 100);
    for (int round = 0; round < 3; ++round) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.hide();
        // The window manager strips the state of a withdrawn window; a show before it has
        // done so would race with it.
        static_cast<void>(QTest::qWaitFor([&] { return netWmState(window).empty(); }, 2000));
    }
    ASSERT_EQ(atShow.seen.size(), 3u);
    for (const auto& [unmapped, skips] : atShow.seen) {
        EXPECT_TRUE(unmapped);
        EXPECT_TRUE(skips);
    }
}

TEST_F(X11Desktop, PanelIsFoundFromTheWorkArea) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::optional<Panel> panel;
    // The work area reaches the program by a property change of the root window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (panel = platform().taskbar()).has_value(); }));
    EXPECT_EQ(panel->edge, PanelEdge::Bottom);
    EXPECT_EQ(panel->rect.bottom(), screen.bottom());
    EXPECT_EQ(panel->rect.width(), screen.width());
    EXPECT_GT(panel->rect.height(), 0);
}

} // namespace
} // namespace tarvik::platform

#endif
