// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an item dropped on the launcher becomes: a new button's name, target and default
// icon, ready for the button editor, or the reason it cannot be a button.

#include "model/launcher/record.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <string>
#include <vector>

namespace tarvik {

struct DroppedButton {
    QString name;
    QString target;
    int defaultIcon = 0; // the editor's entry: APPLICATION, FOLDER, DOCUMENT or WEB PAGE
    QString iconFile;    // the file whose icon the editor offers; empty for none
    QString problem;     // why the item cannot be a button; empty when it can
};

// A file, folder, shortcut file (the system's own kind, or an Internet shortcut) or web
// address; the name is made unique among `existingNames`.
DroppedButton droppedButton(const QUrl& item, const std::vector<std::string>& existingNames);

// The record the button editor is filled with for the dropped button in a category.
model::ButtonRecord droppedRecord(const DroppedButton& button, const std::string& category);

// The message for an item that cannot be a button.
QString droppedItemMessage(const QUrl& item, const QString& problem);

} // namespace tarvik
