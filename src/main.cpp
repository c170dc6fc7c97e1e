#include "app/command_line.h"
#include "app/program_start.h"
#include "widgets/form_look.h"

#include <QApplication>
#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <windows.h>

namespace {

// A program without a console of its own prints into the one it was started from, unless
// its output already goes somewhere (a file, a pipe).
void printIntoParentConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((out != nullptr && out != INVALID_HANDLE_VALUE) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    FILE* stream = nullptr;
    freopen_s(&stream, "CONOUT$", "w", stdout);
    freopen_s(&stream, "CONOUT$", "w", stderr);
    std::cout.clear();
    std::cerr.clear();
}

} // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    if (argc > 1)
        printIntoParentConsole();
#endif
    if (const auto exitCode = tarvik::HandleCommandLine(argc, argv, std::cout, std::cerr))
        return *exitCode;
    QApplication application(argc, argv);
    // Menus, tooltips and messages match the windows, whatever the desktop's theme.
    QApplication::setPalette(tarvik::widgets::ownPalette());
    return tarvik::RunTarvik(application);
}
