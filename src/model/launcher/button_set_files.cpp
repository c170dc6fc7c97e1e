// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/button_set_files.h"

#include "model/files/native_path.h"
#include "model/launcher/record.h"

#include <algorithm>

namespace tarvik::model {
namespace {

// Another save may come between the read and the save each time, but not for ever.
constexpr int MergeAttempts = 20;

ReplaceResult NotRead(std::string message, std::size_t file) {
    ReplaceResult refused;
    refused.ok = false;
    refused.error = NotSavedOverMessage(message);
    refused.notRead = true;
    refused.file = file;
    return refused;
}

// A file the load did not read is not saved over by what was shown without it.
ReplaceResult CheckReadAtLoad(const ButtonSetPaths& paths) {
    const std::string* files[] = {&paths.categories, &paths.records};
    for (std::size_t i = 0; i < 2; ++i)
        if (std::ranges::find(paths.unreadAtLoad, *files[i]) != paths.unreadAtLoad.end())
            return NotRead(*files[i] + " could not be read when the buttons were loaded.", i);
    return {};
}

// A file gone since the load was not emptied by anyone: a share's client may show it missing
// for a moment while another save replaces it. It counts as unchanged.
Lines LinesOf(const FileContents& file, const Lines& loaded) {
    return file.state == FileContents::Read ? SplitLines(file.bytes) : loaded;
}

// Both files as they are now, as the set they give and as the save must find them.
struct FilesNow {
    FileContents categories;
    FileContents records;
};

// The lines to write: `edited` when the files are as loaded, else the merge of both sides.
std::pair<Lines, Lines> LinesToWrite(const ButtonSet& loaded, const ButtonSet& edited,
                                     const FilesNow& now, const KeepMineInConflicts& keepMine) {
    const ButtonSet theirs = ButtonSetOfFiles(LinesOf(now.categories, loaded.categories),
                                              LinesOf(now.records, RecordLines(loaded)));
    if (theirs.categories == loaded.categories && RecordLines(theirs) == RecordLines(loaded))
        return {edited.categories, RecordLines(edited)};
    LineMerge categories = MergeLines(loaded.categories, edited.categories, theirs.categories);
    LineMerge records = MergeLines(RecordLines(loaded), RecordLines(edited), RecordLines(theirs));
    std::vector<LineConflict> conflicts = categories.conflicts;
    conflicts.insert(conflicts.end(), records.conflicts.begin(), records.conflicts.end());
    const bool mine = conflicts.empty() || !keepMine || keepMine(conflicts);
    return mine ? std::pair{std::move(categories.keepingMine), std::move(records.keepingMine)}
                : std::pair{std::move(categories.keepingTheirs), std::move(records.keepingTheirs)};
}

} // namespace

ButtonSet ButtonSetOfFiles(const Lines& categories, const Lines& records) {
    Lines catList, butList, appList, indexList;
    for (const std::string& line : records) {
        ButtonRecord record = SplitRecord(line);
        catList.push_back(std::move(record.category));
        butList.push_back(std::move(record.name));
        appList.push_back(std::move(record.target));
        indexList.push_back(std::move(record.index));
    }
    return ButtonSetOf(categories, catList, butList, appList, indexList);
}

ReplaceResult SaveButtonSetOver(const ButtonSetPaths& paths, const ButtonSet& loaded,
                                const ButtonSet& edited, const KeepMineInConflicts& keepMine,
                                std::chrono::milliseconds wait) {
    if (ReplaceResult checked = CheckReadAtLoad(paths); !checked)
        return checked;
    ReplaceResult saved;
    for (int attempt = 0; attempt < MergeAttempts; ++attempt) {
        const FilesNow now{ReadFileContents(NativePath(paths.categories)),
                           ReadFileContents(NativePath(paths.records))};
        if (now.categories.state == FileContents::NotRead)
            return NotRead(now.categories.refusal, 0);
        if (now.records.state == FileContents::NotRead)
            return NotRead(now.records.refusal, 1);
        auto [categories, records] = LinesToWrite(loaded, edited, now, keepMine);
        saved = ReplaceFilesTogether(
            {{NativePath(paths.categories), std::move(categories), now.categories},
             {NativePath(paths.records), std::move(records), now.records}},
            wait);
        if (!saved.changed)
            return saved;
    }
    return saved;
}

} // namespace tarvik::model
