// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Manage Buttons window: edits copies of the launcher's categories and buttons. The
// launcher fills it from its model, shows it modally and reloads after OK; the category
// editor it opens writes CategorySettings.ini itself. The copies are the model's button set,
// kept as the files' bytes; the list and the grid only show it.

#include "manage/button_set_save.h"
#include "model/files/line_file.h"
#include "model/launcher/button_set.h"
#include "model/launcher/user_data.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <span>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace tarvik::widgets {
class BevelLine;
class BevelPanel;
class PictureButton;
} // namespace tarvik::widgets

class QToolButton;

namespace tarvik {

class TAddEditButtonsForm;
class TAddEditCategoryForm;
struct ManageToolPlace;

// The files of one opening of the window.
struct ManageButtonsFiles {
    ButtonSetFiles buttonSet;     // what Save writes
    std::string categorySettings; // CategorySettings.ini, which the category editor writes
    std::string pictures;         // the pictures folder, where the button editor saves icons
};

// The files of the user's last load.
ManageButtonsFiles manageButtonsFilesOf(const model::UserData& data);

class TManageMyDataForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 1283;
    static constexpr int ClientHeight = 671;
    enum GridColumn { CategoryColumn, ButtonColumn, LaunchColumn, ImageIndexColumn };

    explicit TManageMyDataForm(QWidget* parent = nullptr);

    // Replaces the list and the grid with copies of the user's buttons and clears
    // DataChanged. Every record gets exactly one row: grouped by category in list order,
    // records of unlisted categories last, each group in record order. Until the next fill
    // the window works on the user's files (manageButtonsFilesOf).
    void fillFrom(const model::UserData& data);

    // The category editor the window opens: the one given here, else one of its own. Until
    // one is given, the first ask says so (categoryEditorNeeded), so that the program may
    // make its own editor then rather than with this window.
    void setCategoryEditor(TAddEditCategoryForm* editor);
    TAddEditCategoryForm& categoryEditor();
    // The button editor the window opens, as the category editor (buttonEditorNeeded).
    void setButtonEditor(TAddEditButtonsForm* editor);
    TAddEditButtonsForm& buttonEditor();

signals:
    void categoryEditorNeeded();
    void buttonEditorNeeded();

public:
    // Shared by every operation of the window.
    int SelectedRow = 0;      // the grid row the button operations act on
    bool DataChanged = false; // edits since the fill or the last save
    QString SelectedCategory; // the category Modify or Remove Category works on

    QTabWidget* PageControl1 = nullptr;              // the Categories and Buttons pages
    QWidget* TabSheet2 = nullptr;                    // Categories
    widgets::BevelPanel* Panel4 = nullptr;           // tool bar of the Categories page
    widgets::PictureButton* SpeedButton11 = nullptr; // Modify Category
    widgets::PictureButton* SpeedButton10 = nullptr; // Add New Category
    widgets::PictureButton* SpeedButton9 = nullptr;  // Remove Category
    widgets::BevelLine* Bevel4 = nullptr;            // separator after Remove Category
    widgets::BevelLine* Bevel5 = nullptr;            // separator before the moves
    widgets::PictureButton* SpeedButton7 = nullptr;  // Move Category Up
    widgets::PictureButton* SpeedButton8 = nullptr;  // Move Category Down
    QListWidget* CategoriesList = nullptr;

    QWidget* TabSheet3 = nullptr;                    // Buttons
    widgets::BevelPanel* Panel5 = nullptr;           // tool bar of the Buttons page
    widgets::PictureButton* SpeedButton3 = nullptr;  // Modify Button
    widgets::PictureButton* SpeedButton4 = nullptr;  // Add New Button
    QToolButton* AddApplication1 = nullptr;          // Add Application...
    widgets::PictureButton* SpeedButton5 = nullptr;  // Remove Button
    widgets::BevelLine* Bevel2 = nullptr;            // separator after Remove Button
    widgets::PictureButton* SpeedButton2 = nullptr;  // Bottom of List
    widgets::PictureButton* SpeedButton6 = nullptr;  // Top of List
    widgets::BevelLine* Bevel1 = nullptr;            // separator after Top of List
    widgets::BevelLine* Bevel3 = nullptr;            // separator before the moves
    widgets::PictureButton* SpeedButton13 = nullptr; // Move Button Up
    widgets::PictureButton* SpeedButton14 = nullptr; // Move Button Down
    widgets::BevelPanel* Panel3 = nullptr;           // column headings
    QLabel* Label8 = nullptr;                        // heading "Category"
    QLabel* Label7 = nullptr;                        // heading "Button"
    QLabel* Label1 = nullptr;                        // heading "Launch"
    QTableWidget* grid = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // hidden; the save keeps its lines as bytes instead

    widgets::BevelPanel* Panel1 = nullptr;           // bottom bar with Save and Close, Close
    widgets::PictureButton* SpeedButton12 = nullptr; // Save and Close
    widgets::PictureButton* SpeedButton15 = nullptr; // Close

public slots:
    void FormCreate();
    void FormActivate();
    void ModifyCategory();
    void AddCategory();
    void RemoveCategory();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void gridSelectCell(int column, int row);
    void ModifyButton();
    void SpeedButton4Click();
    void AddApplicationClick(); // in add_application_form.cpp
    void SpeedButton5Click();
    void SpeedButton13Click();
    void SpeedButton14Click();
    void SpeedButton2Click();
    void SpeedButton6Click();
    void SaveAndClose();
    void SpeedButton15Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void addPageKeys();
    void closeEvent(QCloseEvent* event) override;

private:
    void createPages();
    widgets::BevelPanel* toolBar(QWidget* page, const char* name,
                                 std::span<const ManageToolPlace> places);
    QWidget* createCategoriesPage();
    QWidget* createButtonsPage();
    void createCategoriesList(QWidget* page);
    void createGrid(QWidget* page);
    void createBottomBar();
    void showCategories();
    void showRows();
    void showRow(int row);
    int selectedCategoryIndex() const;
    void moveCategory(int from, int to);
    bool isGridRow(int row) const;
    void selectGridRow(int row);
    void moveGridRow(int from, int to);
    bool writeDataFiles();

    model::ButtonSet set_;    // what the list and the grid show, row for row
    model::ButtonSet loaded_; // the set as the fill gave it, which the edits start from
    ManageButtonsFiles files_;
    QPointer<TAddEditCategoryForm> categoryEditor_;
    TAddEditCategoryForm* ownCategoryEditor_ = nullptr; // child of this window
    QPointer<TAddEditButtonsForm> buttonEditor_;
    TAddEditButtonsForm* ownButtonEditor_ = nullptr; // child of this window
};

} // namespace tarvik
