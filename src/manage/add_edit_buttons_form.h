// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The button editor: adds or changes one button for the Manage Buttons window. The caller fills
// the controls, shows the dialog modally and reads them back after OK; the only file it writes
// itself is a button picture taken from a program's icon.

#include "model/files/line_file.h"
#include "model/launcher/record.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tarvik {

// The font of the dialog's texts and fields.
QFont buttonEditorFont();

class TAddEditButtonsForm : public QDialog {
    Q_OBJECT
public:
    explicit TAddEditButtonsForm(QWidget* parent = nullptr);

    // Fills the controls for a record, offering these categories; its category is chosen in
    // any letter case, and none is when the list lacks it.
    void fillFor(const model::Lines& categories, const model::ButtonRecord& record);
    // The pictures folder whose picture of the button the preview shows and into which Save
    // Application Icon offers to write.
    void usePicturesFolder(std::string folder) { picturesFolder_ = std::move(folder); }
    // The record as the controls hold it after OK. What the user left as it was filled keeps
    // its bytes, and a category chosen from the list is the list's name.
    model::ButtonRecord editedRecord() const;

    // The controls the caller fills and reads back (owned by the dialog).
    QComboBox* ComboBox1 = nullptr;      // category
    QLineEdit* Edit1 = nullptr;          // button name
    QLineEdit* Edit2 = nullptr;          // what to launch
    QComboBox* ComboBox2 = nullptr;      // default icon, entry 0 empty
    QToolButton* SpeedButton4 = nullptr; // Browse
    QToolButton* SpeedButton5 = nullptr; // Get Application Icon
    QToolButton* SpeedButton6 = nullptr; // Save Application Icon
    QToolButton* SpeedButton8 = nullptr; // Save
    QToolButton* SpeedButton9 = nullptr; // Cancel
    QLabel* Image1 = nullptr;            // icon preview, 32 x 32
    QLabel* Image2 = nullptr;            // the button's current picture
    QLabel* Label9 = nullptr;            // shown when the button has no picture

    // For a button made from a dropped file (add_edit_buttons_drop.cpp): the next showing
    // offers the file's icon as Get Application Icon would, quietly when it has none.
    void offerIconOnShow(const QString& file);
    // Whether this showing offers an icon that Save Application Icon has not saved.
    bool offersUnsavedIcon() const;
    // Saves that icon as the picture of the name in the pictures folder, as Save Application
    // Icon proposes; false when there is no pictures folder yet, a picture of the name
    // exists, or the write failed (then the error was shown).
    bool saveOfferedIconFor(const std::string& picturesFolder, const QString& name);

public slots:
    void FormShow();
    void Edit1Exit();
    void Edit2Exit();
    void BrowseForApp();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void Save();
    void Cancel();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string picturesFolder_;
    void buildTopRow();
    void buildLaunchBlock();
    void buildIconBlock();
    void buildGetIconRow();
    void buildBottomBar();
    void setKeyboardOrder();
    void refresh();
    void normaliseTarget();
    void refreshGetIconButton(const std::string& name, const std::string& target);
    void refreshPicturePreview(const std::string& name);
    void showNoIcon();
    bool writeIconPicture(const QString& path);

    void showOfferedIcon();
    std::string categoryBytes() const;
    std::string nameBytes() const;
    std::string targetBytes() const;

    model::Lines categories_;    // the bytes of ComboBox1's items
    model::ButtonRecord filled_; // what Edit1 and Edit2 were filled with, as bytes

    QImage iconPreview_; // the last icon extracted in this run, drawn on white as Image1 shows it
    QString offeredIconFile_; // the dropped file whose icon the next showing offers
    QString openDialogFolder_;
    QString openDialogFile_;
};

} // namespace tarvik
