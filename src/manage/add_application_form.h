// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Add Application: the installed applications, found by name, generic name or keyword;
// the one chosen becomes a button as its dropped desktop entry would.

#include "platform/platform.h"

#include <QDialog>
#include <QString>
#include <vector>

class QLineEdit;
class QListWidget;
class QToolButton;

namespace tarvik {

class TAddApplicationForm : public QDialog {
    Q_OBJECT
public:
    TAddApplicationForm(std::vector<platform::InstalledApplication> applications, QWidget* parent);

    // The desktop entry file of the application chosen with OK; empty before.
    QString chosenFile() const;

    QLineEdit* FilterEdit = nullptr;
    QListWidget* ApplicationList = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter(const QString& text);
    void choose();

    std::vector<platform::InstalledApplication> applications_;
    QString chosen_;
};

// The Add Application... button of a tool bar.
QToolButton* addApplicationButton(QWidget* bar);

// Lets the user pick an installed application; the chosen desktop entry file, or empty.
QString chooseInstalledApplication(QWidget* parent);

} // namespace tarvik
