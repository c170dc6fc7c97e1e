#include "widgets/dialogs.h"

#include "model/save_lock.h"
#include "model/text.h"
#include "platform/bytes.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace tarvik::widgets {
namespace {

class QtDialogs final : public Dialogs {
public:
    void warning(QWidget* parent, const QString& text) override {
        QMessageBox::warning(parent, messageTitle(), text);
    }
    void information(QWidget* parent, const QString& text) override {
        QMessageBox::information(parent, messageTitle(), text);
    }
    void error(QWidget* parent, const QString& text) override {
        QMessageBox::critical(parent, messageTitle(), text);
    }
    bool question(QWidget* parent, const QString& text, bool yesIsDefault) override {
        return QMessageBox::question(
                   parent, messageTitle(), text, QMessageBox::Yes | QMessageBox::No,
                   yesIsDefault ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
    }
    int execModal(QDialog& dialog) override { return dialog.exec(); }
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }
    QString folderName(QWidget* parent, const QString& caption, const QString& dir) override {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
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

void showWriteError(QWidget* parent, const model::WriteResult& written, const std::string& file) {
    dialogs().error(parent, written.busy ? QString::fromLatin1(model::SaveBusyMessage)
                                         : platform::fromBytes(model::UnableToWriteText(file)));
}

QString messageTitle() {
    return programTitle.isEmpty() ? QApplication::applicationName() : programTitle;
}

void setMessageTitle(const QString& title) {
    programTitle = title;
}

} // namespace tarvik::widgets
