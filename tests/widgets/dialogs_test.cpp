// The program's message boxes fit the screen, whatever names and values they carry.

#include "widgets/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace tarvik::widgets {
namespace {

// Joins the given number of copies end to end; zero times gives an empty string.
QString repeated(const QString& part, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// The box owns the label as its child, so the label pointer is good only while this struct keeps
// the box alive.
struct Shown {
    std::unique_ptr<QMessageBox> box;
    QLabel* label = nullptr;
};

// Builds the box and puts it on screen before anything is measured, because the frame and the
// label's width are settled only once the window is exposed and its pending events have run. The
// wait is checked with EXPECT since ASSERT cannot be used in a function that returns a value.
Shown shown(MessageKind kind, const QString& text) {
    Shown result{messageBox(nullptr, kind, text)};
    result.box->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(result.box.get()));
    QApplication::processEvents();
    // Qt gives the text label of a message box this object name. A box without such a child leaves
    // the pointer null, which the fitting test checks before it reads any width.
    result.label = result.box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return result;
}

// The name goes in the middle, so the first twelve characters, "The key comb", and the last
// twelve, "show Tarvik.", are the message's own words whatever replaces %1.
const QString HotkeyMessage = QStringLiteral(
    "The key combination %1 is in use by another program, so it cannot show Tarvik.");

TEST(MessageBox, FitsTheScreenWhateverNamesItHolds) {
    // The available geometry leaves out panels and taskbars, so the boxes are held to a smaller
    // area than the whole screen where there are any.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The first two texts both carry a name of 10240 characters, once as a single word with no
    // blank to wrap at and once as 1280 pieces of eight characters. The last two are too tall
    // rather than too wide, with 300 lines of text and with 500 line breaks before one letter.
    const QString cases[] = {
        HotkeyMessage.arg(QString(10240, QLatin1Char('K'))),
        HotkeyMessage.arg(repeated(QStringLiteral("Ctrl+K, "), 1280)),
        QStringLiteral("Unable to open \"%1\".\nThere is no such file, folder or program.")
            .arg(QStringLiteral("/home/ann/") + repeated(QStringLiteral("folder/"), 60)),
        QStringLiteral("Cannot create file \"%1\".").arg(repeated(QStringLiteral("a b/"), 2000)),
        repeated(QStringLiteral("/data/a file that could not be read\n"), 300),
        repeated(QStringLiteral("\n"), 500) + QStringLiteral("x"),
    };
    for (const MessageKind kind : {MessageKind::Warning, MessageKind::Question}) {
        for (const QString& text : cases) {
            SCOPED_TRACE(text.left(40).toStdString());
            const Shown message = shown(kind, text);
            const QRect frame = message.box->frameGeometry();
            EXPECT_LE(frame.width(), area.width());
            EXPECT_LE(frame.height(), area.height());
            // Nothing is cut off at the box's edge: every word has its room.
            ASSERT_TRUE(message.label);
            EXPECT_LE(message.label->minimumSizeHint().width(), message.label->width());
            // What the message says around the name stays.
            const QString fitted = message.box->text();
            // Twelve characters at either end must survive the shortening. The ellipsis checked
            // below, U+2026, shows that the text really was cut, so each case has to be too large
            // to be shown whole.
            EXPECT_EQ(fitted.left(12), text.left(12));
            EXPECT_EQ(fitted.right(12), text.right(12));
            EXPECT_TRUE(fitted.contains(QChar(0x2026)));
        }
    }
}

TEST(MessageBox, AMessageThatFitsIsShownAsItIs) {
    // These texts must come back character for character. The tag would differ if it were escaped
    // or stripped, and the last text, 8 times 52 characters, has to wrap over several lines
    // without being shortened.
    const QString cases[] = {
        QStringLiteral("You already have Tarvik running."),
        QStringLiteral("Unable to open \"/home/ann/Documents/reports/2026/quarter four.pdf\".\n"
                       "There is no such file, folder or program."),
        HotkeyMessage.arg(QStringLiteral("Ctrl+Alt+Space")),
        QStringLiteral("Remove <b>this</b> button?"),
        repeated(QStringLiteral("A sentence of a long message that wraps over lines. "), 8),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(shown(MessageKind::Information, text).box->text(), text);
    }
}

TEST(MessageBox, KindsHaveTheirIconsAndButtons) {
    // The title is set once, apart from any box, and the boxes made afterwards carry it. It is
    // emptied again at the end so that later tests in the same process do not inherit it.
    setMessageTitle(QStringLiteral(" Tarvik"));
    // The two Question rows differ only in yesIsDefault, which moves the default from No to Yes.
    // NoButton marks the kinds whose default button is not checked.
    const struct {
        MessageKind kind;
        bool yesIsDefault;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
    } cases[] = {
        {MessageKind::Warning, false, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton},
        {MessageKind::Information, false, QMessageBox::Information, QMessageBox::Ok,
         QMessageBox::NoButton},
        {MessageKind::Error, false, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::NoButton},
        {MessageKind::Question, true, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes},
        {MessageKind::Question, false, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.icon));
        const auto box = messageBox(nullptr, c.kind, QStringLiteral("text"), c.yesIsDefault);
        EXPECT_EQ(box->windowTitle(), QStringLiteral(" Tarvik"));
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        if (c.defaultButton != QMessageBox::NoButton) {
            // The cast gives both sides the same pointer type: defaultButton() returns a
            // QPushButton, button() a QAbstractButton.
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                      box->button(c.defaultButton));
        }
    }
    setMessageTitle(QString());
}

} // namespace
} // namespace tarvik::widgets
