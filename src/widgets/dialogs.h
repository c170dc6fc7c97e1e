// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every modal interaction of the program goes through Dialogs, so tests can answer
// and record them without a nested event loop.

#include "model/files/atomic_file.h"

#include <QColor>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QDialog;
class QFileDialog;
class QFont;
class QMessageBox;
class QRect;
class QWidget;

namespace tarvik::widgets {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A warning box with one OK button.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // An information box with one OK button.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // The application's error box for a failure the program does not handle itself.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A confirmation box with Yes and No; returns true for Yes.
    virtual bool question(QWidget* parent, const QString& text, bool yesIsDefault) = 0;
    // Shows the dialog modally; returns its result (QDialog::Accepted or Rejected).
    virtual int execModal(QDialog& dialog) = 0;
    // File dialogs; an empty text means the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    // The folder dialog; an empty text means the user cancelled.
    virtual QString folderName(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // The colour dialog; nothing when the user cancelled.
    virtual std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) = 0;
};

// The dialogs in use: the Qt ones unless a test installed its own.
Dialogs& dialogs();
// Installs a replacement (not owned); nullptr restores the Qt dialogs.
void setDialogs(Dialogs* replacement);

// The error box for a file that was not written: another save kept the lock, or the file
// itself could not be written.
void showWriteError(QWidget* parent, const model::WriteResult& written, const std::string& file);

// A message of the model's in the user's language where it is one of its fixed texts,
// otherwise as it is.
QString modelMessage(std::string_view text);
// What the user is told about a file that could not be written.
QString unableToWriteMessage(const std::string& file);

// The text of a message as its box shows it, so that the box fits the available area
// of its screen: a word (a name, a path, a value) wider than the box may grow is cut in
// its middle; while the text would still be taller than the screen, its widest line is
// cut in its middle, and then lines from its middle are left out. Everything else, and
// any text that fits, stays as it is.
QString fittedMessage(const QString& text, const QFont& font, const QRect& available);

enum class FileDialogKind { Open, Save, Folder };

// The file dialog that the Qt dialogs show: the desktop's own (its portal, GTK or KDE)
// where the platform offers one, otherwise Qt's, whose detail view shows each column whole.
// It starts in `dir`, with the file there selected where `dir` names one.
std::unique_ptr<QFileDialog> fileDialog(QWidget* parent, FileDialogKind kind,
                                        const QString& caption, const QString& dir,
                                        const QString& filter = QString());

enum class MessageKind { Warning, Information, Error, Question };

// The box that the Qt dialogs show for a message: the program's title, the text fitted
// to the screen of the parent (the primary screen without one), OK, or Yes and No for a
// question, with Yes as the default button when asked.
std::unique_ptr<QMessageBox> messageBox(QWidget* parent, MessageKind kind, const QString& text,
                                        bool yesIsDefault = false);

// The title of the message boxes; until one is set, the application's name.
QString messageTitle();
void setMessageTitle(const QString& title);

} // namespace tarvik::widgets
