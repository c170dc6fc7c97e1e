// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How something dropped on the launcher becomes a proposed button: its name and the launch
// target that opens it, as the button editor would show them.

#include "model/files/line_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::model {

// The words of a desktop entry's Exec value (already freed of the general value escapes):
// blanks separate, double quotes group, and inside them a backslash escapes " ` $ and \.
// A launch from the panel hands over no files, addresses or entry details, so the field
// codes (%f %U %i %c %k...) are dropped; "%%" is "%". Nothing when the value cannot be
// read: an unclosed quote, an unknown field code, or one that is not a word of its own.
std::optional<std::vector<std::string>> ExecArguments(std::string_view exec);

// The program of an Exec value: its first word by the same rule, also where a later word
// cannot be read; empty when the first cannot.
std::string ExecProgram(std::string_view exec);

// "program [arguments]" for a command, the bare program when it has no arguments. Each
// argument is written by QuotedParameter, so that the launcher's split gives it back
// whole. Nothing when the target could not carry the command: no program, a program of
// blanks and control bytes alone, a program the launcher would cut at a "[" or would change
// by its tidying, an empty argument, or a line break or NUL anywhere.
std::optional<std::string> TargetOfCommand(const std::vector<std::string>& command);

// "program [parameters]" for a program and its parameter string as one text (a shell
// link's), the bare program when the string is blank; nothing when the launcher would not
// split it back so (a program of blanks and control bytes alone is none), or a comma, a
// line break or a NUL would break the stored record.
std::optional<std::string> TargetOfProgram(std::string_view program, std::string_view parameters);

// A path or address as a target that opens it as it is; nothing when the launcher would
// read part of it as parameters (a "[" and a "]"), the editor would tidy it (outer blanks
// or quotes), it is blanks and control bytes alone, or it holds a comma, a line break or a
// NUL.
std::optional<std::string> TargetOfPlainText(std::string_view text);

// A name for a file or folder: its last path part (either separator); a file's loses its
// final extension unless nothing else would be left.
std::string NameOfPath(std::string_view path, bool isFolder);

// A name for a web address: its host without a leading "www."; the whole address when it
// has no host.
std::string NameOfAddress(std::string_view address);

// The address of an Internet shortcut file ([InternetShortcut] URL=); empty when none.
std::string InternetShortcutAddress(const Lines& lines);

// The name a new button is offered: commas and control characters taken out (a comma would
// split the stored record, a line break the file), blanks trimmed, and " (2)", " (3)"...
// added until it differs from every existing name, letter case ignored, as a click opens
// the first button of a name and a picture belongs to a name. Empty stays empty.
std::string ProposedButtonName(std::string_view name, const std::vector<std::string>& existing);

} // namespace tarvik::model
