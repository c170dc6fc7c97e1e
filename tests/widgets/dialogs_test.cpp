// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes fit the screen, whatever names and values they carry.

#include "widgets/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace tarvik::widgets {
namespace {

// Appends the part to an empty string, so zero times gives an empty text. With "folder/" and 60
// the result is 420 characters.
QString repeated(const QString& part, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// The box owns the label. The plain pointer is good just as long as the box lives, and it is null
// if the box has no label of the name looked up below.
struct Shown {
    std::unique_ptr<QMessageBox> box;
    QLabel* label = nullptr;
};

// Uses show() rather than exec(), which would block until somebody answers. The sizes mean
// something only once the window is exposed and the pending layout events have run, so both waits
// come before the label is looked up. An EXPECT is used because gtest's ASSERT macros cannot leave
// a function that returns a value.
Shown shown(MessageKind kind, const QString& text) {
    Shown result{messageBox(nullptr, kind, text)};
    result.box->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(result.box.get()));
    QApplication::processEvents();
    result.label = result.box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return result;
}

// A template: each test puts its own key text in place of %1 with arg().
const QString HotkeyMessage = QStringLiteral(
    "The key combination %1 is in use by another program, so it cannot show Tarvik.");

// Each of these texts is too much for the screen, in width, in height or in both. The available
// geometry leaves out panels and task bars, so it is a tighter limit than the full screen.
TEST(MessageBox, FitsTheScreenWhateverNamesItHolds) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The shapes differ in where a line can break: one word of 10240 letters, the same length with
    // a space after each key (1280 times 8), a path of 430 characters without a space, folders
    // whose names hold spaces, 300 separate lines, and 500 empty lines before a single letter.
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
            // The trace takes 40 characters, since some of the texts run to thousands.
            SCOPED_TRACE(text.left(40).toStdString());
            const Shown message = shown(kind, text);
            // The frame geometry counts the title bar and borders too, so the whole window has to
            // fit and not just its contents.
            const QRect frame = message.box->frameGeometry();
            EXPECT_LE(frame.width(), area.width());
            EXPECT_LE(frame.height(), area.height());
            // Nothing is cut off at the box's edge: every word has its room.
            ASSERT_TRUE(message.label);
            // If the label's minimum width were larger than the width it got, a word that cannot
            // be broken would be cut off.
            EXPECT_LE(message.label->minimumSizeHint().width(), message.label->width());
            // What the message says around the name stays.
            const QString fitted = message.box->text();
            // The shortening has to happen in the middle, so the first and last 12 characters
            // survive. For the last case that means 12 line breaks at the start, and 11 line
            // breaks with the x at the end.
            EXPECT_EQ(fitted.left(12), text.left(12));
            EXPECT_EQ(fitted.right(12), text.right(12));
            // U+2026 is the ellipsis that marks the gap. It is required in each case, so a text
            // added to the list above must really be too long for the screen.
            EXPECT_TRUE(fitted.contains(QChar(0x2026)));
        }
    }
}

// The counterpart of the test above: nothing may be shortened, escaped or rewrapped when there is
// room. The last text has 416 characters, nearly as many as the path of 430 that must be
// shortened, but its spaces let it wrap, so length alone cannot decide.
TEST(MessageBox, AMessageThatFitsIsShownAsItIs) {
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
        // The temporary Shown lives until the end of the full expression, so the box still exists
        // while its text is compared.
        EXPECT_EQ(shown(MessageKind::Information, text).box->text(), text);
    }
}

// The title is shared by the boxes made after it is set. It is therefore set before the first box
// and cleared again at the end, or it would carry over into later tests.
TEST(MessageBox, KindsHaveTheirIconsAndButtons) {
    setMessageTitle(QStringLiteral(" Tarvik"));
    // NoButton in the last column means that the default button is not checked for that row. The
    // two Question rows differ in yesIsDefault alone, which moves the default from No to Yes.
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
            // defaultButton() returns a QPushButton and button() a QAbstractButton, so the cast
            // brings both to one type before the pointers are compared.
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                      box->button(c.defaultButton));
        }
    }
    setMessageTitle(QString());
}

} // namespace
} // namespace tarvik::widgets

namespace tarvik::widgets {
namespace {

// Qt's own file dialog, in its detail view, over a folder with a long name, a large file and
// a file of an unusual type: name, size, type and date each show whole.
TEST(FileDialog, QtsOwnDialogShowsEveryColumnWhole) {
    // Both folders are deleted when the test ends, along with the large file and the saved dialog
    // state.
    QTemporaryDir folder, settings;
    ASSERT_TRUE(folder.isValid() && settings.isValid());
    // The dialogs keep their state there, each restoring the one before; not the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // Long enough to need more than Qt's dialog gives, short enough for the screen.
    const QString longName = QStringLiteral("a program with a long name.application-image");
    QFile big(folder.filePath(longName));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The twelve digits make the size column hold a long entry without any data being written.
    ASSERT_TRUE(big.resize(qint64{123456789012})); // sparse: takes no room
    big.close();
    QDir(folder.path()).mkdir(QStringLiteral("A folder with a long name"));
    // The kinds run one after another on the same settings folder, so a later dialog may start
    // from the state an earlier one left, and its columns must still fit.
    for (const FileDialogKind kind :
         {FileDialogKind::Open, FileDialogKind::Save, FileDialogKind::Folder}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto dialog = fileDialog(nullptr, kind, QStringLiteral("Select"), folder.path());
        dialog->setViewMode(QFileDialog::Detail);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // The view is found by the object name Qt gives it inside its own dialog. A native
        // platform dialog has no such child and the pointer would be null.
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr) << "Qt's own dialog where no platform dialog is offered";
        // Choosing a folder lists folders alone, which leaves one row. The other kinds list the
        // folder and the file.
        const int rows = kind == FileDialogKind::Folder ? 1 : 2;
        // The file system model fills in the background. Measuring columns before the rows arrive
        // would test an empty list.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= rows; }));
        // Every column shows within the view, the dialog grown for them.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // The sum is polled rather than checked once, because the dialog may grow some time
            // after its rows appear.
            int width = 0;
            for (int column = 0; column < 4; ++column)
                width += view->columnWidth(column);
            return width <= view->viewport()->width();
        })) << "columns "
            << view->columnWidth(0) << "+" << view->columnWidth(1) << "+" << view->columnWidth(2)
            << "+" << view->columnWidth(3) << " in " << view->viewport()->width();
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(
                view->model()->headerData(column, Qt::Horizontal).toString().toStdString());
            EXPECT_FALSE(view->isColumnHidden(column));
            // sizeHintForColumn is protected in QTreeView but public in its base class, hence the
            // cast. The hint is the width the widest cell needs.
            EXPECT_GE(view->columnWidth(column),
                      static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column));
            // The heading can be wider than the cells below it, so it is measured separately.
            EXPECT_GE(view->columnWidth(column), view->header()->sectionSizeHint(column));
        }
    }
}

} // namespace
} // namespace tarvik::widgets
