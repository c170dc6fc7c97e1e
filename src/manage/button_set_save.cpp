#include "manage/button_set_save.h"

#include "platform/bytes.h"
#include "widgets/dialogs.h"
#include "widgets/off_thread.h"

#include <QStringList>

namespace tarvik {
namespace {

const QString CategoriesNotWritten =
    QStringLiteral("Unable to create categories data file - please try again in a moment");
const QString UserDataNotWritten =
    QStringLiteral("Unable to create user data file - please try again in a moment");
// The question shows this many places at most; the answer is for all of them.
constexpr std::size_t ConflictsShown = 5;

QString Shown(const model::Lines& lines) {
    if (lines.empty())
        return QStringLiteral("(removed)");
    QStringList shown;
    for (const std::string& line : lines)
        shown << platform::fromBytes(line);
    return shown.join(QStringLiteral("; "));
}

QString ConflictsText(const std::vector<model::LineConflict>& conflicts) {
    QString text;
    for (std::size_t i = 0; i < conflicts.size() && i < ConflictsShown; ++i)
        text += QStringLiteral("Here: %1\nElsewhere: %2\n\n")
                    .arg(Shown(conflicts[i].mine), Shown(conflicts[i].theirs));
    if (conflicts.size() > ConflictsShown)
        text += QStringLiteral("... and %1 more\n\n").arg(conflicts.size() - ConflictsShown);
    return text;
}

} // namespace

// Both files or neither: a new category list beside old records (or the reverse) would hide
// buttons or show categories the user removed.
bool SaveButtonSet(QWidget* parent, const ButtonSetFiles& files, const model::ButtonSet& loaded,
                   const model::ButtonSet& edited) {
    // A click while the save runs (the windows answer meanwhile) saves nothing twice.
    static bool saving = false;
    if (saving)
        return false;
    saving = true;
    const auto keepMine = [parent](const std::vector<model::LineConflict>& conflicts) {
        return widgets::askOnWindowThread([&] {
            return widgets::dialogs().question(
                parent, ChangedElsewhereQuestion.arg(ConflictsText(conflicts)), true);
        });
    };
    model::ReplaceResult saved;
    widgets::runWhileAnswering(
        [&] { saved = model::SaveButtonSetOver(files, loaded, edited, keepMine); });
    saving = false;
    if (saved)
        return true;
    if (saved.busy || saved.notRead)
        widgets::dialogs().information(parent, platform::fromBytes(saved.error));
    else
        widgets::dialogs().information(parent,
                                       saved.file == 0 ? CategoriesNotWritten : UserDataNotWritten);
    return false;
}

} // namespace tarvik
