// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the target of a clicked button.

#include "app/tarvik_main_form.h"
#include "model/launcher/launch_target.h"
#include "platform/bytes.h"
#include "platform/platform.h"
#include "widgets/category_buttons.h"
#include "widgets/dialogs.h"

namespace tarvik {

using platform::fromBytes;

// The load attached to each button the record it opens; a button without one does nothing.
void TTarvikMainForm::theButtonsButtonClicked(int category, int button, const QString&) {
    const int record = theButtons->buttonLaunchRecord(category, button);
    // Covers negative indexes as well as those past the end: with three records, only 0 to 2 go
    // on.
    if (record < 0 || static_cast<std::size_t>(record) >= user_.lists.AppList.size())
        return;
    const model::LaunchAction action =
        model::ParseLaunchTarget(user_.lists.AppList[static_cast<std::size_t>(record)]);
    switch (action.kind) {
    case model::LaunchAction::Nothing:
        // Returns rather than breaks, so a record with nothing to open never minimises the window.
        return;
    case model::LaunchAction::Open:
        ShellOpen(action.program);
        break;
    case model::LaunchAction::OpenWithParameters:
        ShellOpenWithParameters(action.program, action.parameters);
        break;
    }
    // Both open calls report a failure themselves and return no result, so this step follows
    // either outcome.
    if (user_.settings.AutoMinimise)
        Minimise();
}

void TTarvikMainForm::ShellOpen(const std::string& target) {
    // Empty targets are caught here and in ShellOpenWithParameters, each with its own message,
    // before the shared openTarget is reached.
    if (target.empty()) {
        widgets::dialogs().warning(messageParent(), widgets::modelMessage(model::NoLinkToOpen));
        return;
    }
    // Empty parameters put a plain target on the same path as a program with parameters.
    openTarget(target, {});
}

void TTarvikMainForm::ShellOpenWithParameters(const std::string& program,
                                              const std::string& parameters) {
    if (program.empty()) {
        widgets::dialogs().warning(messageParent(), widgets::modelMessage(model::NothingToOpen));
        return;
    }
    openTarget(program, parameters);
}

void TTarvikMainForm::openTarget(const std::string& target, const std::string& parameters) {
    const platform::OpenResult result = platform::platform().shellOpen(target, parameters);
    // The target goes to the platform as stored bytes and is converted only for the message. Both
    // values are put in by one arg call, so a "%2" within the target is not taken for a
    // placeholder.
    if (!result.ok)
        widgets::dialogs().warning(
            messageParent(), tr("Unable to open \"%1\".\n%2").arg(fromBytes(target), result.error));
}

} // namespace tarvik
