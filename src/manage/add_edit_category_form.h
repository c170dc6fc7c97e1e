// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The category editor: the name, panel colour and expanded state of one category. Its Save
// writes the category's section of CategorySettings.ini at once; the caller reads the name
// back from Edit2 after OK and changes its own category list.

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;

namespace tarvik::widgets {
class BevelPanel;
class ColorBox;
class PictureButton;
} // namespace tarvik::widgets

namespace tarvik {

class TAddEditCategoryForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 539;
    static constexpr int ClientHeight = 150;

    explicit TAddEditCategoryForm(QWidget* parent = nullptr);

    // Prepares a showing whose Save writes the category's section of `settingsFile`, with
    // `name` in Edit2. name() gives its bytes back while the text is left as shown, and the
    // bytes of what the user typed otherwise.
    void fillFor(const std::string& settingsFile, const std::string& name);
    std::string name() const;

    // The controls the caller fills before each showing (owned by the dialog).
    QLineEdit* Edit2 = nullptr;                     // name
    widgets::ColorBox* ColorBox1 = nullptr;         // panel colour when not automatic
    QCheckBox* CheckBox1 = nullptr;                 // automatic colour
    QCheckBox* CheckBox2 = nullptr;                 // expanded when the launcher opens
    widgets::BevelPanel* Panel1 = nullptr;          // bottom bar
    widgets::PictureButton* SpeedButton2 = nullptr; // Save
    widgets::PictureButton* SpeedButton3 = nullptr; // Cancel

public slots:
    void Save();
    void Cancel();

private:
    void createInputs();
    void createButtons();

    std::string settingsFile_;
    std::string shownName_;
};

} // namespace tarvik
