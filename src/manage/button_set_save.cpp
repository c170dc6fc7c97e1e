// SPDX-License-Identifier: GPL-3.0-or-later
#include "manage/button_set_save.h"

#include "platform/bytes.h"
#include "widgets/dialogs.h"
#include "widgets/off_thread.h"

#include <QCoreApplication>
#include <QStringList>

namespace tarvik {
namespace {

// The question shows this many places at most; the answer is for all of them.
constexpr std::size_t ConflictsShown = 5;

// One side of a conflict on a single line: two lines "a" and "b" read "a; b". No lines at all
// means that side removed the button, which has to be said in words or the place would look blank.
QString Shown(const model::Lines& lines) {
    if (lines.empty())
        return QCoreApplication::translate("tarvik::SaveButtonSet", "(removed)");
    QStringList shown;
    for (const std::string& line : lines)
        shown << platform::fromBytes(line);
    return shown.join(QStringLiteral("; "));
}

// Seven conflicts give five Here/Elsewhere pairs and then "... and 2 more"; five or fewer give no
// such line. Each part ends with a blank line, which sets it off from the question that follows.
QString ConflictsText(const std::vector<model::LineConflict>& conflicts) {
    QString text;
    for (std::size_t i = 0; i < conflicts.size() && i < ConflictsShown; ++i)
        text += QCoreApplication::translate("tarvik::SaveButtonSet", "Here: %1\nElsewhere: %2")
                    .arg(Shown(conflicts[i].mine), Shown(conflicts[i].theirs)) +
                QStringLiteral("\n\n");
    if (conflicts.size() > ConflictsShown)
        text += QCoreApplication::translate("tarvik::SaveButtonSet", "... and %1 more")
                    .arg(conflicts.size() - ConflictsShown) +
                QStringLiteral("\n\n");
    return text;
}

} // namespace

QString RemoveButtonQuestion() {
    return QCoreApplication::translate("tarvik::SaveButtonSet",
                                       "Are you sure you wish to remove this button?");
}

// Both files or neither: a new category list beside old records (or the reverse) would hide
// buttons or show categories the user removed.
bool SaveButtonSet(QWidget* parent, const ButtonSetFiles& files, const model::ButtonSet& loaded,
                   const model::ButtonSet& edited) {
    // A click while the save runs (the windows answer meanwhile) saves nothing twice.
    static bool saving = false;
    // The flag is shared by every caller, so a save started from another window is turned away
    // too, without a message.
    if (saving)
        return false;
    saving = true;
    // The save calls this from inside runWhileAnswering, and Qt widgets may be used only on the
    // window thread, so the question is carried over there.
    const auto keepMine = [parent](const std::vector<model::LineConflict>& conflicts) {
        return widgets::askOnWindowThread([&] {
            return widgets::dialogs().question(
                parent,
                QCoreApplication::translate(
                    "tarvik::SaveButtonSet",
                    "These buttons were also changed elsewhere (by Tarvik on another computer, "
                    "or another window) since they were loaded:\n\n%1\nKeep your changes to "
                    "them? No keeps the other changes. Everything else changed here and there "
                    "is kept either way.")
                    .arg(ConflictsText(conflicts)),
                true);
        });
    };
    // Filled by reference in the lambda and read right after, so this relies on runWhileAnswering
    // returning only when the save has finished.
    model::ReplaceResult saved;
    widgets::runWhileAnswering(
        [&] { saved = model::SaveButtonSetOver(files, loaded, edited, keepMine); });
    // Cleared before the messages below: the guard spans the save and its conflict question, not
    // the report of a failure.
    saving = false;
    if (saved)
        return true;
    // These two failures bring their own text in saved.error. For the others the text is chosen by
    // saved.file, where 0 is the category list.
    if (saved.busy || saved.notRead)
        widgets::dialogs().information(parent, widgets::modelMessage(saved.error));
    else
        widgets::dialogs().information(
            parent, saved.file == 0
                        ? QCoreApplication::translate("tarvik::SaveButtonSet",
                                                      "Unable to create categories data file - "
                                                      "please try again in a moment")
                        : QCoreApplication::translate(
                              "tarvik::SaveButtonSet",
                              "Unable to create user data file - please try again in a moment"));
    return false;
}

} // namespace tarvik
