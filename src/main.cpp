#include "app/command_line.h"
#include "app/program_start.h"
#include "platform/platform.h"
#include "widgets/form_look.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    if (argc > 1)
        tarvik::platform::printIntoParentConsole();
    if (const auto exitCode = tarvik::HandleCommandLine(argc, argv, std::cout, std::cerr))
        return *exitCode;
    // Read ahead while the application object connects to the display.
    auto readAhead = tarvik::StartReadingAhead();
    tarvik::platform::ApplicationArguments arguments(argc, argv);
    QApplication application(arguments.count(), arguments.values());
    // Menus, tooltips and messages match the windows, whatever the desktop's theme.
    QApplication::setPalette(tarvik::widgets::ownPalette());
    return tarvik::RunTarvik(application, std::move(readAhead));
}
