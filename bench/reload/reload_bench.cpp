// GetUserData, the reload of the launcher window after the settings or the buttons were
// changed, on a data root made by scripts/measure-startup: TARVIK_RELOAD_ROOT names the
// data root (ending with the separator), TARVIK_RELOAD_USER the user folder in it. Each
// iteration includes the panel's relayout and repaint that the reload queues. Runs with
// QT_QPA_PLATFORM=offscreen.

#include "app/tarvik_main_form.h"
#include "model/program_values.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void BM_GetUserData(benchmark::State& state) {
    tarvik::model::ProgramValues& values = tarvik::model::programValues();
    values.UserDataPath = environment("TARVIK_RELOAD_ROOT");
    values.WindowsUserName = environment("TARVIK_RELOAD_USER");
    // A failed load would stop in a message box, so only a complete user folder is loaded.
    const std::filesystem::path userData =
        values.UserDataPath + values.WindowsUserName + "/UserData.txt";
    if (values.WindowsUserName.empty() || !std::filesystem::is_regular_file(userData)) {
        state.SkipWithError("set TARVIK_RELOAD_ROOT and TARVIK_RELOAD_USER to a user's data");
        return;
    }
    tarvik::TTarvikMainForm form;
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (!form.GetUserData()) {
            state.SkipWithError("the load failed");
            break;
        }
        QApplication::processEvents();
    }
    state.counters["buttons"] = static_cast<double>(form.launcherModel().ButList.size());
    state.counters["categories"] = values.CategoryCount;
}
BENCHMARK(BM_GetUserData)->Unit(benchmark::kMillisecond);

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
