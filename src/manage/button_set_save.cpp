#include "manage/button_set_save.h"

#include "model/files/replace_files_together.h"
#include "widgets/dialogs.h"

namespace tarvik {
namespace {

const QString CategoriesNotWritten =
    QStringLiteral("Unable to create categories data file - please try again in a moment");
const QString UserDataNotWritten =
    QStringLiteral("Unable to create user data file - please try again in a moment");

} // namespace

// Both files or neither: a new category list beside old records (or the reverse) would hide
// buttons or show categories the user removed.
bool SaveButtonSet(QWidget* parent, const ButtonSetFiles& files, const model::ButtonSet& set) {
    const model::ReplaceResult saved = model::ReplaceFilesTogether(
        {{files.categories, set.categories}, {files.records, model::RecordLines(set)}});
    if (saved)
        return true;
    if (saved.busy)
        widgets::dialogs().information(parent, QString::fromLatin1(model::SaveBusyMessage));
    else
        widgets::dialogs().information(parent,
                                       saved.file == 0 ? CategoriesNotWritten : UserDataNotWritten);
    return false;
}

} // namespace tarvik
