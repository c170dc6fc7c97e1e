// Opening the target of a clicked button.

#include "app/tarvik_main_form.h"
#include "model/launch_target.h"
#include "model/program_values.h"
#include "platform/bytes.h"
#include "platform/platform.h"
#include "widgets/dialogs.h"

namespace tarvik {

using platform::fromBytes;

void TTarvikMainForm::theButtonsButtonClicked(int category, int button, const QString& caption) {
    const model::LaunchAction action = model::ButtonClickAction(
        model_.ButList, model_.AppList, clickedName(category, button, caption));
    switch (action.kind) {
    case model::LaunchAction::Nothing:
        return;
    case model::LaunchAction::Open:
        ShellOpen(action.program);
        break;
    case model::LaunchAction::OpenWithParameters:
        ShellOpenWithParameters(action.program, action.parameters);
        break;
    }
    if (model::programValues().AutoMinimise)
        Minimise();
}

// The button's name as the record holds it, so that names in any encoding find their
// record; the caption serves for a button the last load did not build.
std::string TTarvikMainForm::clickedName(int category, int button, const QString& caption) const {
    if (category >= 0 && static_cast<std::size_t>(category) < categories_.size()) {
        const auto& buttons = categories_[static_cast<std::size_t>(category)].buttons;
        if (button >= 0 && static_cast<std::size_t>(button) < buttons.size()) {
            const std::size_t record = buttons[static_cast<std::size_t>(button)].record;
            if (record < model_.ButList.size())
                return model_.ButList[record];
        }
    }
    return platform::toBytes(caption);
}

void TTarvikMainForm::ShellOpen(const std::string& target) {
    if (target.empty()) {
        widgets::dialogs().warning(messageParent(), fromBytes(std::string(model::NoLinkToOpen)));
        return;
    }
    openTarget(target, {});
}

void TTarvikMainForm::ShellOpenWithParameters(const std::string& program,
                                              const std::string& parameters) {
    if (program.empty()) {
        widgets::dialogs().warning(messageParent(), fromBytes(std::string(model::NothingToOpen)));
        return;
    }
    openTarget(program, parameters);
}

void TTarvikMainForm::openTarget(const std::string& target, const std::string& parameters) {
    const platform::OpenResult result = platform::platform().shellOpen(target, parameters);
    if (!result.ok)
        widgets::dialogs().warning(
            messageParent(),
            QStringLiteral("Unable to open \"%1\".\n%2").arg(fromBytes(target), result.error));
}

} // namespace tarvik
