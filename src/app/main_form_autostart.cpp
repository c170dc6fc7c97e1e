// "Start Tarvik when I log in": a checkable item after the designed items of the shared
// menu. It shows whether the autostart entry is there each time the menu opens, since the
// user may have changed it elsewhere meanwhile.

#include "app/tarvik_main_form.h"

#include "platform/autostart.h"
#include "widgets/dialogs.h"

#include <QCoreApplication>

namespace tarvik {

void TTarvikMainForm::createStartAtLogInItem() {
#ifndef Q_OS_WIN
    PopupMenu1->addSeparator();
    StartAtLogIn = PopupMenu1->addAction(QStringLiteral("Start Tarvik when I log in"));
    StartAtLogIn->setObjectName(QStringLiteral("StartAtLogIn"));
    StartAtLogIn->setCheckable(true);
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this] { StartAtLogIn->setChecked(platform::startsAtLogIn()); });
    connect(StartAtLogIn, &QAction::triggered, this, &TTarvikMainForm::StartAtLogInClick);
#endif
}

void TTarvikMainForm::StartAtLogInClick(bool on) {
    const QString failure = platform::setStartAtLogIn(on, QCoreApplication::applicationFilePath());
    StartAtLogIn->setChecked(platform::startsAtLogIn());
    if (failure.isEmpty())
        return;
    const QString text =
        on ? QStringLiteral("Tarvik cannot start when you log in: %1 could not be written (%2).")
           : QStringLiteral("Tarvik will still start when you log in: %1 could not be removed "
                            "(%2).");
    widgets::dialogs().information(messageParent(),
                                   text.arg(platform::autostartEntryPath(), failure));
}

} // namespace tarvik
