// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/dialog_keys.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

namespace tarvik::widgets {
namespace {

// Filters the key presses that reach a dialog and turns Enter and Escape into clicks on its
// buttons. The filter installs itself and is a child of the dialog, so it lives as long as the
// dialog does. A button deleted earlier reads as null, and its key is then left to the dialog.
class DialogKeys final : public QObject {
public:
    DialogKeys(QDialog& dialog, QAbstractButton& ok, QAbstractButton& cancel)
        : QObject(&dialog), dialog_(dialog), ok_(&ok), cancel_(&cancel) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &dialog_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the keypad carries the keypad modifier, so that one is let through.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        QAbstractButton* target = nullptr;
        if (key->key() == Qt::Key_Escape) {
            target = cancel_;
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* focused = qobject_cast<QAbstractButton*>(dialog_.focusWidget());
            target = focused && focused->isVisible() ? focused : ok_.data();
        }
        if (!target)
            return false;
        // A disabled button still uses up the key, or QDialog would act on it itself.
        if (target->isEnabled())
            target->click();
        return true;
    }

private:
    QDialog& dialog_;
    QPointer<QAbstractButton> ok_;
    QPointer<QAbstractButton> cancel_;
};

} // namespace

void answerKeys(QDialog& dialog, QAbstractButton& ok, QAbstractButton& cancel) {
    new DialogKeys(dialog, ok, cancel);
}

} // namespace tarvik::widgets
