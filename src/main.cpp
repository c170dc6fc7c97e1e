#include "app/command_line.h"
#include "app/program_start.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    if (const auto exitCode = tarvik::HandleCommandLine(argc, argv, std::cout, std::cerr))
        return *exitCode;
    QApplication application(argc, argv);
    return tarvik::RunTarvik(application);
}
