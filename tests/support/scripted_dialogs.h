// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Dialogs stand-in for tests: records every message and answers from a script.

#include "widgets/dialogs.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <vector>

namespace tarvik::test {

struct RecordedMessage {
    enum Kind { Warning, Information, Error, Question } kind;
    QString text;
    bool yesIsDefault = false; // questions only
};

class ScriptedDialogs final : public widgets::Dialogs {
public:
    ScriptedDialogs() { widgets::setDialogs(this); }
    ~ScriptedDialogs() override { widgets::setDialogs(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    std::vector<RecordedMessage> messages;
    std::deque<bool> answers;                  // answers to questions, in order; empty: No
    std::function<int(QDialog&)> onModal;      // plays the user in a modal dialog
    std::vector<QString> modalsShown;          // objectName of each dialog shown
    std::deque<QString> fileNames;             // answers to file and folder dialogs; empty: cancel
    std::vector<QString> folderStarts;         // where each folder dialog started
    std::deque<std::optional<QColor>> colours; // answers to the colour dialog; empty: cancel

    void warning(QWidget*, const QString& text) override {
        messages.push_back({RecordedMessage::Warning, text});
    }
    void information(QWidget*, const QString& text) override {
        messages.push_back({RecordedMessage::Information, text});
    }
    void error(QWidget*, const QString& text) override {
        messages.push_back({RecordedMessage::Error, text});
    }
    bool question(QWidget*, const QString& text, bool yesIsDefault) override {
        messages.push_back({RecordedMessage::Question, text, yesIsDefault});
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int execModal(QDialog& dialog) override {
        modalsShown.push_back(dialog.objectName());
        return onModal ? onModal(dialog) : QDialog::Rejected;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return nextFileName();
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return nextFileName();
    }
    QString folderName(QWidget*, const QString&, const QString& dir) override {
        folderStarts.push_back(dir);
        return nextFileName();
    }
    std::optional<QColor> chooseColour(QWidget*, const QColor&) override {
        if (colours.empty())
            return std::nullopt;
        auto colour = colours.front();
        colours.pop_front();
        return colour;
    }

private:
    QString nextFileName() {
        if (fileNames.empty())
            return {};
        QString name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

} // namespace tarvik::test
