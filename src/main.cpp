// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/program_start.h"
#include "app/translations.h"
#include "platform/platform.h"
#include "widgets/form_look.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    if (argc > 1)
        tarvik::platform::printIntoParentConsole();
    if (const auto exitCode = tarvik::HandleCommandLine(argc, argv, std::cout, std::cerr))
        return *exitCode;
    tarvik::platform::ApplicationArguments arguments(argc, argv);
    if (!tarvik::platform::displayCanBeOpened(arguments.count(), arguments.values())) {
        std::cerr << "tarvik: no display could be opened; Tarvik needs a graphical desktop "
                     "(is DISPLAY set?)\n";
        return 1;
    }
    // Read ahead, and set up the fonts, while the application object connects to the display.
    auto readAhead = tarvik::StartReadingAhead(tarvik::PictureStoreFile());
    QApplication application(arguments.count(), arguments.values());
    tarvik::InstallTranslations(application);
    // The desktop's colour scheme, dark or light, where it has one.
    tarvik::widgets::useProgramPalette();
    return tarvik::RunTarvik(application, std::move(readAhead));
}
