// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/dialogs.h"

#include "model/files/save_lock.h"
#include "model/files/text.h"
#include "platform/bytes.h"
#include "widgets/shown_text.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <limits>
#include <vector>

namespace tarvik::widgets {
namespace {

// Room a message box takes beside its text (icon, margins, frame) and above and below it
// (title bar, buttons), with some to spare for other styles and fonts.
constexpr int BesideText = 200;
constexpr int AboveAndBelowText = 200;
const QString Ellipsis = QStringLiteral("\u2026");

// The widest a message box makes itself before it cuts its text off, as Qt sizes it.
int widestBox(const QRect& available) {
    return available.width() <= 1024 ? available.width() : std::min(available.width() - 480, 1000);
}

// The narrowest its text is then set in, which gives the most lines.
int narrowestText(const QRect& available) {
    return std::max(std::min(available.width() / 2, 500) - BesideText, 100);
}

// Fits a message to a screen's area; see fittedMessage.
class MessageFit {
public:
    MessageFit(const QFont& font, const QRect& available)
        : metrics_(font),
          widestWord_(
              std::max(std::min(available.width() / 2, widestBox(available) - BesideText), 50)),
          lineWidth_(narrowestText(available)), tallest_(available.height() - AboveAndBelowText) {}

    QString operator()(const QString& text) {
        lines_ = withLongWordsCut(shownLines(text)).split(QLatin1Char('\n'));
        for (const QString& line : lines_)
            measured_.push_back(measure(line));
        while (height() > tallest_ && shorten()) {
        }
        return lines_.join(QLatin1Char('\n'));
    }

private:
    struct Size {
        int width;
        int height;
    };

    // Each line no longer than can be shown before anything of it is measured, its middle
    // taken out as a long word's is, so that the words around a name stay.
    static QString shownLines(const QString& text) {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines) {
            if (line.size() <= MaxShownLength)
                continue;
            qsizetype head = MaxShownLength / 2;
            qsizetype tail = MaxShownLength / 2;
            head -= line.at(head - 1).isHighSurrogate() ? 1 : 0;
            tail -= line.at(line.size() - tail).isLowSurrogate() ? 1 : 0;
            line = line.first(head) + Ellipsis + line.last(tail);
        }
        return lines.join(QLatin1Char('\n'));
    }

    QString withLongWordsCut(const QString& text) const {
        static const QRegularExpression word(QStringLiteral("\\S+"));
        QString fitted = text;
        QList<QRegularExpressionMatch> words;
        for (const auto& match : word.globalMatch(text))
            words.prepend(match); // from the end, so that earlier positions hold
        for (const auto& match : words)
            if (metrics_.horizontalAdvance(match.captured()) > widestWord_)
                fitted.replace(match.capturedStart(), match.capturedLength(),
                               metrics_.elidedText(match.captured(), Qt::ElideMiddle, widestWord_));
        return fitted;
    }

    // On one line, and set in the narrowest text the box may give it; an empty line still
    // takes a line.
    Size measure(const QString& line) const {
        const QRect room(0, 0, lineWidth_, std::numeric_limits<int>::max() / 2);
        return {metrics_.horizontalAdvance(line),
                std::max(metrics_.boundingRect(room, Qt::TextWordWrap, line).height(),
                         metrics_.height())};
    }

    int height() const {
        int total = 0;
        for (const Size& size : measured_)
            total += size.height;
        return total;
    }

    // Takes some length out of the middle of the text: of its widest line while that is
    // wider than a word may be, otherwise lines from the middle, which one ellipsis line
    // stands for. False when nothing is left to take.
    bool shorten() {
        const auto widest = std::max_element(measured_.begin(), measured_.end(),
                                             [](Size a, Size b) { return a.width < b.width; });
        const auto at = static_cast<qsizetype>(widest - measured_.begin());
        if (widest->width > widestWord_) {
            lines_[at] = metrics_.elidedText(lines_[at], Qt::ElideMiddle,
                                             std::max(widest->width / 2, widestWord_));
            *widest = measure(lines_[at]);
            return true;
        }
        if (lines_.size() < 3)
            return false;
        if (cut_ < 0) {
            cut_ = lines_.size() / 2;
            lines_[cut_] = Ellipsis;
            measured_[static_cast<std::size_t>(cut_)] = measure(Ellipsis);
            return true;
        }
        // The first and the last line stay.
        const qsizetype before = cut_ - 1;
        const qsizetype after = lines_.size() - cut_ - 2;
        if (before <= 0 && after <= 0)
            return false;
        const qsizetype next = after >= before ? cut_ + 1 : cut_ - 1;
        lines_.removeAt(next);
        measured_.erase(measured_.begin() + next);
        if (next < cut_)
            --cut_;
        return true;
    }

    const QFontMetrics metrics_;
    const int widestWord_;
    const int lineWidth_;
    const int tallest_;
    QStringList lines_;
    std::vector<Size> measured_;
    qsizetype cut_ = -1; // the line that stands for those left out
};

QRect screenArea(const QWidget* parent);

// Wider by what the detail view's columns lack, as far as the screen allows.
void widenForColumns(QFileDialog& dialog, const QTreeView& view) {
    int needed = 0;
    for (int column = 0; column < view.header()->count(); ++column)
        if (!view.isColumnHidden(column))
            needed += view.columnWidth(column);
    const int missing = needed - view.viewport()->width();
    const QRect available = screenArea(&dialog);
    if (missing <= 0 || available.isEmpty())
        return;
    const int width = std::min(dialog.width() + missing, available.width());
    if (width <= dialog.width())
        return;
    dialog.resize(width, dialog.height());
    // The side bar may take its share of the room: again, until the columns fit or the
    // dialog is as wide as the screen.
    QMetaObject::invokeMethod(
        &dialog, [&dialog, &view] { widenForColumns(dialog, view); }, Qt::QueuedConnection);
}

// Qt's own dialog sizes its columns for short names, sizes and dates, and a state restored
// from an earlier dialog may hold narrower ones: they grow with what the folder holds, and
// the dialog with them.
void showColumnsWhole(QFileDialog& dialog) {
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        QObject::connect(header, &QHeaderView::sectionResized, &dialog, [&dialog, view] {
            QMetaObject::invokeMethod(
                &dialog, [&dialog, view] { widenForColumns(dialog, *view); }, Qt::QueuedConnection);
        });
    }
}

// The one path chosen; empty when the user cancelled.
QString chosenPath(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

QRect screenArea(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

class QtDialogs final : public Dialogs {
public:
    void warning(QWidget* parent, const QString& text) override {
        messageBox(parent, MessageKind::Warning, text)->exec();
    }
    void information(QWidget* parent, const QString& text) override {
        messageBox(parent, MessageKind::Information, text)->exec();
    }
    void error(QWidget* parent, const QString& text) override {
        messageBox(parent, MessageKind::Error, text)->exec();
    }
    bool question(QWidget* parent, const QString& text, bool yesIsDefault) override {
        const auto box = messageBox(parent, MessageKind::Question, text, yesIsDefault);
        return box->exec() == QMessageBox::Yes;
    }
    int execModal(QDialog& dialog) override { return dialog.exec(); }
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override {
        return chosenPath(*fileDialog(parent, FileDialogKind::Open, caption, dir, filter));
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override {
        return chosenPath(*fileDialog(parent, FileDialogKind::Save, caption, dir, filter));
    }
    QString folderName(QWidget* parent, const QString& caption, const QString& dir) override {
        return chosenPath(*fileDialog(parent, FileDialogKind::Folder, caption, dir));
    }
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override {
        const QColor chosen = QColorDialog::getColor(initial, parent);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    }
};

Dialogs* replacementDialogs = nullptr;
QString programTitle;

} // namespace

Dialogs& dialogs() {
    static QtDialogs qtDialogs;
    return replacementDialogs ? *replacementDialogs : qtDialogs;
}

void setDialogs(Dialogs* replacement) {
    replacementDialogs = replacement;
}

QString fittedMessage(const QString& text, const QFont& font, const QRect& available) {
    return available.isEmpty() ? text : MessageFit(font, available)(text);
}

std::unique_ptr<QFileDialog> fileDialog(QWidget* parent, FileDialogKind kind,
                                        const QString& caption, const QString& dir,
                                        const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(parent, caption, dir, filter);
    switch (kind) {
    case FileDialogKind::Open:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogKind::Save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogKind::Folder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    showColumnsWhole(*dialog);
    return dialog;
}

std::unique_ptr<QMessageBox> messageBox(QWidget* parent, MessageKind kind, const QString& text,
                                        bool yesIsDefault) {
    static constexpr QMessageBox::Icon Icons[] = {QMessageBox::Warning, QMessageBox::Information,
                                                  QMessageBox::Critical, QMessageBox::Question};
    const bool question = kind == MessageKind::Question;
    auto box = std::make_unique<QMessageBox>(
        Icons[static_cast<int>(kind)], messageTitle(), QString(),
        question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText); // a name in a message is never markup
    if (question)
        box->setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    box->setText(fittedMessage(text, box->font(), screenArea(parent)));
    return box;
}

void showWriteError(QWidget* parent, const model::WriteResult& written, const std::string& file) {
    dialogs().error(parent, written.busy ? modelMessage(model::SaveBusyMessage)
                                         : unableToWriteMessage(file));
}

QString modelMessage(std::string_view text) {
    // The model's texts a user may read whole; those that name a file stay as they are.
    static constexpr const char* Context = "tarvik::model";
    static constexpr const char* Fixed[] = {
        QT_TRANSLATE_NOOP("tarvik::model",
                          "Another save of these files is in progress - please try again in a "
                          "moment"),
        QT_TRANSLATE_NOOP("tarvik::model", "No link to open (link name empty)"),
        QT_TRANSLATE_NOOP("tarvik::model", "Nothing to open (link name empty)"),
        QT_TRANSLATE_NOOP("tarvik::model", "Unable to get user data"),
        QT_TRANSLATE_NOOP("tarvik::model", "No category selected"),
        QT_TRANSLATE_NOOP("tarvik::model", "No button name entered"),
        QT_TRANSLATE_NOOP("tarvik::model", "No application to launch selected"),
        QT_TRANSLATE_NOOP("tarvik::model", "commas are not permitted"),
    };
    for (const char* fixed : Fixed)
        if (text == fixed)
            return QCoreApplication::translate(Context, fixed);
    return platform::fromBytes(text);
}

QString unableToWriteMessage(const std::string& file) {
    return QCoreApplication::translate("tarvik::model", "Unable to write to %1")
        .arg(platform::fromBytes(file));
}

QString messageTitle() {
    return programTitle.isEmpty() ? QApplication::applicationName() : programTitle;
}

void setMessageTitle(const QString& title) {
    programTitle = title;
}

} // namespace tarvik::widgets
