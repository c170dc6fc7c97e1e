// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/dropped_item.h"

#include "model/files/profile_file.h"
#include "model/files/text.h"
#include "model/launcher/button_editor_rules.h"
#include "model/launcher/launch_target.h"

#include <algorithm>

namespace tarvik::model {
namespace {

// Turns an Exec value, a program, a command or plain text into a launch target, and derives button
// names from paths and addresses. ExecReader splits an Exec value into words in one pass. The
// TargetOf functions build a target and then let ReadsBackAs compare what the launch would make of
// it with what was meant; on any difference they give nothing. ProposedButtonName makes a name
// storable and distinct from the existing ones.
constexpr std::string_view FieldCodes = "fFuUdDnNickvm";
// Inside double quotes a backslash is dropped only before one of these four characters; before any
// other it stays in the word.
constexpr std::string_view QuotedEscapes = "\"`$\\";

// A comma splits the record, a line break the file, and a NUL ends what the file reads.
bool Unstorable(std::string_view text) {
    // The length is given because the text holds a NUL; without it the view would end there and
    // NUL would not be searched for.
    return text.find_first_of(std::string_view(",\r\n\0", 4)) != std::string_view::npos;
}

bool IsControlOrBlank(char c) {
    return IsBlank(c) || c == '\x7f';
}

// Whether a target is stored and read back as it is and opens `opens`: the record's split
// trims the target, the launch splits it into program and parameters, and a program of
// blanks and control bytes alone opens nothing.
bool ReadsBackAs(std::string_view target, const LaunchAction& opens) {
    // An empty program fails here too, since all_of is true when there are no characters to test.
    return !Unstorable(target) && TrimView(target) == target &&
           !std::ranges::all_of(opens.program, IsControlOrBlank) &&
           ParseLaunchTarget(target) == opens;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// Reads the words of an Exec value; see ExecArguments.
class ExecReader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit ExecReader(std::string_view exec) : exec_(exec) {}

    // The first `most` words; what follows them is not read.
    std::optional<std::vector<std::string>> read(std::size_t most = std::string_view::npos) {
        // A step may itself move pos_ to the second byte of an escape or field code; the loop's
        // own increment then passes that byte.
        for (pos_ = 0; pos_ < exec_.size() && words_.size() < most; ++pos_)
            if (!step())
                return std::nullopt;
        // Once enough words are complete the reader returns before the quote test, so an open
        // quote or bad field code further on does not spoil the first word.
        if (words_.size() >= most)
            return words_;
        if (quoted_)
            return std::nullopt;
        // The last word has no blank after it to close it, so it is closed here.
        endWord();
        return words_;
    }

private:
    bool step() {
        const char c = exec_[pos_];
        // Field codes are tested before quotes, so "%%" gives a percent sign inside quotes as
        // well. Any other code there is refused, because the opening quote has already begun a
        // word.
        if (c == '%')
            return fieldCode();
        if (quoted_) {
            if (c == '"')
                quoted_ = false;
            else if (c == '\\' && pos_ + 1 < exec_.size() &&
                     QuotedEscapes.find(exec_[pos_ + 1]) != std::string_view::npos)
                add(exec_[++pos_]);
            else
                add(c);
        } else if (c == '"') {
            // The quote itself begins a word, so a pair of quotes with nothing between gives an
            // empty word, and a"b c"d gives the single word ab cd.
            quoted_ = inWord_ = true;
        } else if (c == ' ' || c == '\t') {
            endWord();
        } else {
            add(c);
        }
        return true;
    }

    bool fieldCode() {
        if (pos_ + 1 >= exec_.size())
            return false;
        const char code = exec_[++pos_];
        if (code == '%') {
            add('%');
            return true;
        }
        // A code must stand as a word of its own: "app %f" is accepted, while "app --file=%f" and
        // "app %fx" make the whole value unreadable.
        const bool alone = !inWord_ && (pos_ + 1 == exec_.size() || exec_[pos_ + 1] == ' ' ||
                                        exec_[pos_ + 1] == '\t');
        if (FieldCodes.find(code) == std::string_view::npos || !alone)
            return false;
        inWord_ = hasFieldCode_ = true;
        return true;
    }

    void add(char c) {
        word_ += c;
        inWord_ = true;
    }

    void endWord() {
        // A field code's word is left out, so "app %U" gives just "app". Runs of blanks add
        // nothing because inWord_ is false between them.
        if (inWord_ && !hasFieldCode_)
            words_.push_back(word_);
        word_.clear();
        inWord_ = hasFieldCode_ = false;
    }

    std::string_view exec_;
    std::size_t pos_ = 0;
    std::vector<std::string> words_;
    std::string word_;
    bool inWord_ = false;
    bool quoted_ = false;
    bool hasFieldCode_ = false;
};

} // namespace

std::optional<std::vector<std::string>> ExecArguments(std::string_view exec) {
    return ExecReader(exec).read();
}

std::string ExecProgram(std::string_view exec) {
    const auto first = ExecReader(exec).read(1);
    return first && !first->empty() ? first->front() : std::string();
}

std::optional<std::string> TargetOfProgram(std::string_view program, std::string_view parameters) {
    // A "[" in the program would be taken for the start of the parameters. A program that
    // NormaliseTarget would alter, such as a quoted one, could not stay as it is in the editor.
    if (program.find('[') != std::string_view::npos || NormaliseTarget(program) != program ||
        Unstorable(parameters))
        return std::nullopt;
    const std::string trimmed = Trim(parameters);
    // "app" with " -x " gives "app [-x]"; the launch takes "-x]" after the bracket and drops the
    // last character, which returns "-x".
    const std::string target =
        trimmed.empty() ? std::string(program) : std::string(program) + " [" + trimmed + "]";
    const LaunchAction opens = trimmed.empty() ? LaunchAction{LaunchAction::Open, target, {}}
                                               : LaunchAction{LaunchAction::OpenWithParameters,
                                                              std::string(program), trimmed};
    if (!ReadsBackAs(target, opens))
        return std::nullopt;
    return target;
}

std::optional<std::string> TargetOfCommand(const std::vector<std::string>& command) {
    if (command.empty())
        return std::nullopt;
    std::string parameters;
    for (std::size_t i = 1; i < command.size(); ++i) {
        // One empty argument refuses the whole command, as leaving it out would move the later
        // arguments forward.
        if (command[i].empty())
            return std::nullopt;
        parameters += (i > 1 ? " " : "") + QuotedParameter(command[i]);
    }
    return TargetOfProgram(command.front(), parameters);
}

std::optional<std::string> TargetOfPlainText(std::string_view text) {
    const std::string target(text);
    // Text holding both "[" and "]" is refused because the launch would split it; a "[" alone
    // passes.
    if (NormaliseTarget(text) != text || !ReadsBackAs(target, {LaunchAction::Open, target, {}}))
        return std::nullopt;
    return target;
}

std::string NameOfPath(std::string_view path, bool isFolder) {
    std::string_view rest = path;
    // The size test keeps a path of one separator, so "/" is returned as its own name below.
    while (rest.size() > 1 && IsSeparator(rest.back()))
        rest.remove_suffix(1);
    const auto last = std::find_if(rest.rbegin(), rest.rend(), IsSeparator);
    // The distance counts the characters up to and including the last separator: 6 for "/home/me",
    // leaving "me", and 0 when there is none, leaving everything.
    std::string_view name = rest.substr(static_cast<std::size_t>(rest.rend() - last));
    if (name.empty())
        return std::string(rest);
    const auto dot = name.rfind('.');
    // A leading dot is no extension, so ".profile" stays whole. Only the last one is cut:
    // "a.tar.gz" becomes "a.tar", while a folder "v1.2" keeps its name.
    if (!isFolder && dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}

std::string NameOfAddress(std::string_view address) {
    const auto scheme = address.find("://");
    if (scheme == std::string_view::npos)
        return std::string(address);
    std::string_view host = address.substr(scheme + 3);
    // The order of the cuts matters: the path goes first, as it may hold an "@", then the user
    // part, as it may hold a ":", and the port last. "a:b@host:80/c" ends as "host".
    host = host.substr(0, host.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string_view::npos)
        host = host.substr(at + 1);
    host = host.substr(0, host.find(':'));
    if (host.size() > 4 && EqualsIgnoreCase(host.substr(0, 4), "www."))
        host = host.substr(4);
    return host.empty() ? std::string(address) : std::string(host);
}

std::string InternetShortcutAddress(const Lines& lines) {
    return Profile(lines).Read("InternetShortcut", "URL");
}

std::string ProposedButtonName(std::string_view name, const std::vector<std::string>& existing) {
    std::string clean;
    for (const char c : name) {
        if (c == ',')
            continue;
        // The cast keeps bytes above 127, as in UTF-8 letters, from counting as negative and
        // turning into blanks.
        clean += (static_cast<unsigned char>(c) < 32) ? ' ' : c;
    }
    const std::string base = Trim(clean);
    const auto taken = [&](const std::string& candidate) {
        return std::ranges::any_of(
            existing, [&](const std::string& other) { return EqualsIgnoreCase(other, candidate); });
    };
    if (base.empty())
        return base;
    std::string candidate = base;
    // Each try starts from base, so suffixes do not pile up. With "App" and "app (2)" present,
    // "App" becomes "App (3)".
    for (int n = 2; taken(candidate); ++n)
        candidate = base + " (" + std::to_string(n) + ")";
    return candidate;
}

} // namespace tarvik::model
