// SPDX-License-Identifier: GPL-3.0-or-later
// GetUserData, the reload of the launcher window after the settings or the buttons were
// changed, on a data root made by scripts/measure-startup: TARVIK_RELOAD_ROOT names the
// data root (ending with the separator), TARVIK_RELOAD_USER the user folder in it. Each
// iteration includes the panel's relayout and repaint that the reload queues. Runs with
// QT_QPA_PLATFORM=offscreen.

#include "app/tarvik_main_form.h"
#include "widgets/category_buttons.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The launcher window of the data root named by the environment, shown; nothing when
// there is none.
std::unique_ptr<tarvik::TTarvikMainForm> shownForm(benchmark::State& state) {
    const std::string root = environment("TARVIK_RELOAD_ROOT");
    const std::string user = environment("TARVIK_RELOAD_USER");
    // A failed load would stop in a message box, so only a complete user folder is loaded.
    const std::filesystem::path userData = root + user + "/UserData.txt";
    if (user.empty() || !std::filesystem::is_regular_file(userData)) {
        state.SkipWithError("set TARVIK_RELOAD_ROOT and TARVIK_RELOAD_USER to a user's data");
        return nullptr;
    }
    auto form = std::make_unique<tarvik::TTarvikMainForm>();
    form->useUser(root, user);
    form->show();
    QApplication::processEvents();
    return form;
}

bool reload(tarvik::TTarvikMainForm& form, benchmark::State& state) {
    if (!form.GetUserData()) {
        state.SkipWithError("the load failed");
        return false;
    }
    QApplication::processEvents();
    return true;
}

void BM_GetUserData(benchmark::State& state) {
    const auto form = shownForm(state);
    if (!form)
        return;
    for (auto _ : state)
        if (!reload(*form, state))
            break;
    state.counters["buttons"] = static_cast<double>(form->launcherModel().ButList.size());
    state.counters["categories"] = form->theButtons->categoryCount();
}
BENCHMARK(BM_GetUserData)->Unit(benchmark::kMillisecond);

// Resident memory in kilobytes (VmRSS); 0 where the system does not tell.
double residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6);
    return 0;
}

// Resident memory from the 10th reload to the 1,000th: what a long run of reloads keeps.
void BM_GetUserDataMemory(benchmark::State& state) {
    const auto form = shownForm(state);
    if (!form)
        return;
    double before = 0;
    int done = 0;
    for (auto _ : state) {
        if (!reload(*form, state))
            break;
        if (++done == 10)
            before = residentKilobytes();
    }
    state.counters["rss_kb_after_10"] = before;
    state.counters["rss_kb_growth"] = residentKilobytes() - before;
}
BENCHMARK(BM_GetUserDataMemory)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
