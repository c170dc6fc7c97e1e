// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key combination that shows the launcher, as UserSettings.ini names it. A
// combination the desktop cannot give is reported once per run, by its name; the
// program runs on without it.

#include "platform/global_hotkey.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <string>

namespace tarvik {

class LauncherHotkey final : public QObject {
    Q_OBJECT
public:
    explicit LauncherHotkey(QObject* parent = nullptr);
    ~LauncherHotkey() override;

    // Claims the combination of its stored text (empty: none) in place of the one held.
    // Returns what the user must be told, or the empty text.
    QString apply(const std::string& text);
    // Lets the combination go, so that the settings dialog can take it as typed keys,
    // and claims it again; again does nothing after an apply meanwhile.
    void release();
    QString again();
    // The window was brought forward for a press of the combination.
    void activatedByPress(QWidget& window) { key_->activatedByPress(window); }
    bool hasKeyboard(const QWidget& window) const { return key_->hasKeyboard(window); }
    // The stored text last applied.
    const std::string& text() const { return text_; }
    // What the desktop granted, where it decides; empty otherwise.
    QString granted() const { return key_->granted(); }

signals:
    void pressed();

private:
    std::unique_ptr<platform::GlobalHotkey> key_;
    std::string text_;
    bool released_ = false;
    QSet<QString> told_; // the combinations the user was told about
};

} // namespace tarvik
