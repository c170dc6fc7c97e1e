// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first-start dialog that asks where the users' data lie.

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tarvik::widgets {
class BevelPanel;
class PictureButton;
} // namespace tarvik::widgets

namespace tarvik {

class TDataLocationSelectForm : public QDialog {
    Q_OBJECT
public:
    explicit TDataLocationSelectForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;              // what the folder is for
    QLineEdit* Edit2 = nullptr;            // the folder; filled by the caller, read after OK
    QToolButton* Browse = nullptr;         // picks the folder in a folder chooser
    widgets::BevelPanel* Panel1 = nullptr; // the bar of the OK and Cancel buttons
    widgets::PictureButton* SpeedButton2 = nullptr; // OK
    widgets::PictureButton* SpeedButton3 = nullptr; // Cancel

public slots:
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BrowseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createEdit();
    void createBrowse();
    void createButtons();

    QString proposal_; // the text the dialog was shown with
};

} // namespace tarvik
