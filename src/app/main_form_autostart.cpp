// SPDX-License-Identifier: GPL-3.0-or-later
// "Start Tarvik when I log in": a checkable item after the designed items of the shared
// menu, where the system has an entry for it. It shows whether the entry is there each
// time the menu opens, since the user may have changed it elsewhere meanwhile.

#include "app/tarvik_main_form.h"

#include "platform/platform.h"
#include "widgets/dialogs.h"

#include <QCoreApplication>
#include <QDir>

namespace tarvik {

void TTarvikMainForm::createStartAtLogInItem() {
    if (platform::platform().autostartEntryPath().isEmpty())
        return;
    PopupMenu1->addSeparator();
    StartAtLogIn = PopupMenu1->addAction(tr("Start Tarvik when I log in"));
    StartAtLogIn->setObjectName(QStringLiteral("StartAtLogIn"));
    StartAtLogIn->setCheckable(true);
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this] { StartAtLogIn->setChecked(platform::platform().startsAtLogIn()); });
    connect(StartAtLogIn, &QAction::triggered, this, &TTarvikMainForm::StartAtLogInClick);
}

void TTarvikMainForm::StartAtLogInClick(bool on) {
    platform::Platform& system = platform::platform();
    const QString failure = system.setStartAtLogIn(
        on, QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    StartAtLogIn->setChecked(system.startsAtLogIn());
    if (failure.isEmpty())
        return;
    const QString text =
        on ? tr("Tarvik cannot start when you log in: %1 could not be written (%2).")
           : tr("Tarvik will still start when you log in: %1 could not be removed (%2).");
    widgets::dialogs().information(messageParent(), text.arg(system.autostartEntryPath(), failure));
}

} // namespace tarvik
