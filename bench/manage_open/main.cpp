// SPDX-License-Identifier: GPL-3.0-or-later
// The first Manage Buttons of a run, as the user opens it from the launcher: the program
// starts as it does for the user (Tarvik.ini in $XDG_CONFIG_HOME names the data root), and
// half a second after the launcher's first frame Manage Buttons is opened, closed and opened
// again. Reports the time from the request to the window's first frame, the first time and
// the second, and the resident memory before the first open and after it. Run by
// scripts/measure-startup, one process per figure, as the first open comes once a run.
//
// Prints "first_ms=<ms> again_ms=<ms> rss_kb_before=<kB> rss_kb_after=<kB>".

#include "app/program_start.h"
#include "app/tarvik_main_form.h"
#include "manage/manage_my_data_form.h"
#include "widgets/first_frame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    auto ahead = tarvik::StartReadingAhead(tarvik::PictureStoreFile());
    QApplication application(argc, argv);
    const std::unique_ptr<tarvik::ProgramWindows> windows = tarvik::StartTarvik(std::move(ahead));
    if (!windows)
        return 1;
    tarvik::TTarvikMainForm& launcher = *windows->TarvikMainForm;
    double times[2] = {-1, -1};
    int opens = 0;
    long before = 0;
    long after = 0;
    QElapsedTimer clock;
    // Timed to its first frame, then closed as Close would.
    const auto timeTheWindow = [&] {
        tarvik::TManageMyDataForm* form = windows->ManageMyDataForm.get();
        tarvik::widgets::afterFirstFrame(*form, [&, form] {
            times[opens++] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            form->reject();
        });
    };
    // Runs after the start's own handler, which has made the window by then.
    QObject::connect(&launcher, &tarvik::TTarvikMainForm::manageButtonsWindowNeeded, &launcher,
                     [&] {
                         if (windows->ManageMyDataForm && opens == 0)
                             timeTheWindow();
                     });
    tarvik::widgets::afterFirstFrame(launcher, [&] {
        QTimer::singleShot(500, &launcher, [&] {
            before = residentKilobytes();
            clock.start();
            launcher.ManageButtons();
            after = residentKilobytes();
            QTimer::singleShot(200, &launcher, [&] {
                if (windows->ManageMyDataForm) {
                    timeTheWindow();
                    clock.start();
                    launcher.ManageButtons();
                }
                QApplication::quit();
            });
        });
    });
    application.exec();
    if (opens != 2) {
        std::fprintf(stderr, "Manage Buttons was not drawn twice\n");
        return 2;
    }
    std::printf("first_ms=%.1f again_ms=%.1f rss_kb_before=%ld rss_kb_after=%ld\n", times[0],
                times[1], before, after);
    return 0;
}
