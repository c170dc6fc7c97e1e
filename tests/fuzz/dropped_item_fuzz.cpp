// SPDX-License-Identifier: GPL-3.0-or-later
// What a drop proposes as a button: whenever a desktop entry's Exec value, a shell link's
// program and parameters, or a dropped path or address becomes a target, the button's
// record reads back from UserData.txt exactly as proposed, and its target opens a program
// made of more than blanks and control bytes: the one proposed, with the parameters given.
//
// Input: an Exec value, a program, a parameter string, a plain text and a name (strings
// ended by a backslash and another byte, as FuzzedDataProvider reads them).

#include "fuzz_support.h"
#include "model/files/line_file.h"
#include "model/files/text.h"
#include "model/launcher/dropped_item.h"
#include "model/launcher/launch_target.h"
#include "model/launcher/record.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace tarvik;
using model::ButtonRecord;
using model::LaunchAction;

namespace {

const std::vector<std::string> ExistingNames = {"Notepad", "Fire Fox", "fire fox (2)"};

bool IsControlOrBlank(char c) {
    return model::IsBlank(c) || c == '\x7f';
}

// Saved and loaded again as the launcher does: one line of UserData.txt.
ButtonRecord ReadBack(const ButtonRecord& record) {
    const model::Lines lines = model::SplitLines(model::JoinLines({model::JoinRecord(record)}));
    fuzz::Check(lines.size() == 1, "a proposed button is one line");
    return model::SplitRecord(lines.front());
}

// What the proposed button opens once it is stored.
LaunchAction CheckProposal(const std::string& name, const std::string& target) {
    const ButtonRecord proposed{"Software", name, target, "1"};
    fuzz::Check(ReadBack(proposed) == proposed, "a proposed button reads back as proposed");
    const LaunchAction action = model::ParseLaunchTarget(target);
    fuzz::Check(!std::ranges::all_of(action.program, IsControlOrBlank),
                "a proposed button has a program");
    return action;
}

std::vector<std::string> Tail(const std::vector<std::string>& words) {
    return {words.begin() + 1, words.end()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string exec = provider.ConsumeRandomLengthString(400);
    const std::string program = provider.ConsumeRandomLengthString(200);
    const std::string parameters = provider.ConsumeRandomLengthString(400);
    const std::string text = provider.ConsumeRandomLengthString(400);
    const std::string name =
        model::ProposedButtonName(provider.ConsumeRandomLengthString(200), ExistingNames);
    fuzz::Check(std::ranges::none_of(
                    ExistingNames,
                    [&](const std::string& other) { return model::EqualsIgnoreCase(other, name); }),
                "a proposed name differs from every name");

    if (const auto words = model::ExecArguments(exec)) {
        if (const auto target = model::TargetOfCommand(*words)) {
            const LaunchAction action = CheckProposal(name, *target);
            fuzz::Check(action.program == words->front(), "an entry starts its own program");
            fuzz::Check(model::SplitParameters(action.parameters) == Tail(*words),
                        "an entry's program gets its own arguments");
        }
    }
    if (const auto target = model::TargetOfProgram(program, parameters)) {
        const std::string trimmed = model::Trim(parameters);
        const LaunchAction opens =
            trimmed.empty() ? LaunchAction{LaunchAction::Open, program, {}}
                            : LaunchAction{LaunchAction::OpenWithParameters, program, trimmed};
        fuzz::Check(CheckProposal(name, *target) == opens,
                    "a shell link starts its program with its parameters");
    }
    if (const auto target = model::TargetOfPlainText(text)) {
        fuzz::Check(*target == text, "a path or address is its own target");
        fuzz::Check(CheckProposal(name, *target) == LaunchAction{LaunchAction::Open, text, {}},
                    "a path or address opens as it is");
    }
    return 0;
}
