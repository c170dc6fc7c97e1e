// SPDX-License-Identifier: GPL-3.0-or-later
#include "manage/manage_my_data_form.h"

#include "manage/add_application_form.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "manage/button_set_save.h"
#include "model/files/native_path.h"
#include "model/files/profile_file.h"
#include "model/files/text.h"
#include "model/launcher/button_set.h"
#include "model/launcher/colour.h"
#include "model/launcher/record.h"
#include "model/user/settings_files.h"
#include "platform/bytes.h"
#include "widgets/bevel_panel.h"
#include "widgets/color_box.h"
#include "widgets/dialogs.h"
#include "widgets/display_colour.h"
#include "widgets/fit_to_work_area.h"
#include "widgets/form_look.h"
#include "widgets/picture_button.h"
#include "widgets/shown_text.h"
#include "widgets/tool_pictures.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <span>
#include <tuple>

namespace tarvik {

// One place on a page's tool bar, from left to right: a button, a separator, or the gap that
// puts the places after it at the bar's right end.
struct ManageToolPlace {
    const char* name = nullptr; // none for the gap
    // Pointers to members, so that the tables can be constants and toolBar can store each control
    // it makes in the window's own field. A place has a button or a line; the gap has neither.
    widgets::PictureButton* TManageMyDataForm::*button = nullptr;
    widgets::BevelLine* TManageMyDataForm::*line = nullptr;
    widgets::ToolPicture picture{};
    const char* hint = nullptr;
    // False keeps the hint from being shown; its text is handed to the button all the same.
    bool showHint = true;
    void (TManageMyDataForm::*click)() = nullptr;
};

namespace {

using widgets::BevelLine;
using widgets::BevelPanel;
using widgets::PictureButton;
using widgets::tahoma;
using widgets::ToolPicture;

constexpr QSize ToolButtonSize(34, 38);
constexpr int ToolBarHeight = 42;
constexpr int BottomBarHeight = 38;
constexpr int Margin = 4;

// Every tab is 150 by 30, whatever its text, font or translation.
class FixedTabBar : public QTabBar {
protected:
    QSize tabSizeHint(int) const override { return {150, 30}; }
};

class PageControl : public QTabWidget {
public:
    // The bar is replaced in the constructor because QTabWidget needs its own bar set before the
    // first tab is added.
    explicit PageControl(QWidget* parent) : QTabWidget(parent) { setTabBar(new FixedTabBar); }
};

// Gives list rows a fixed height while the width still follows the text, so a large font does not
// spread the rows.
class FixedHeightItems : public QStyledItemDelegate {
public:
    FixedHeightItems(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

// A cell whose text is cut short shows the whole of it as a tooltip.
class WholeTextTips : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        // The size hint is the width the whole text needs with its margins; a wider need than the
        // cell means the view cuts it short.
        if (!text.isEmpty() && sizeHint(option, index).width() > option.rect.width())
            QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
        else
            QToolTip::hideText();
        // Reported as handled even when no tip is shown. The hideText above removes a tip left
        // from a neighbouring cell, which would otherwise stand over text that is fully visible.
        return true;
    }
};

void addAll(QBoxLayout& layout, std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets)
        layout.addWidget(widget);
}

// The page's parts one below the other, edge to edge.
void stack(QWidget* page, std::initializer_list<QWidget*> parts) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    addAll(*layout, parts);
}

// Button text stays as it is: the views' scroll bar arrows are drawn in it.
void setViewTextColour(QWidget& view) {
    // A copy, so both surfaces are read from the palette as it was before the loop changes the
    // view's colours. Each text role is made readable on its own background.
    const QPalette palette = view.palette();
    for (const auto& [text, surface] : {std::pair{QPalette::Text, QPalette::Base},
                                        std::pair{QPalette::WindowText, QPalette::Window}})
        widgets::setColour(
            view, {text},
            widgets::ReadableOn(widgets::schemeColour(widgets::SteelBlue), palette.color(surface)));
}

// Leaves `line` null, which is how toolBar tells a button from a separator.
constexpr ManageToolPlace tool(const char* name, PictureButton* TManageMyDataForm::*button,
                               ToolPicture picture, const char* hint,
                               void (TManageMyDataForm::*click)(), bool showHint = true) {
    return {name, button, nullptr, picture, hint, showHint, click};
}

constexpr ManageToolPlace line(const char* name, BevelLine* TManageMyDataForm::*line) {
    return {name, nullptr, line};
}

// With no button and no line, toolBar turns this into a stretch that pushes the places after it to
// the right.
constexpr ManageToolPlace Gap{};

// The order here is the order on the bar. After the gap come the two arrows, so they stand at the
// right end whatever the width.
const ManageToolPlace CategoryTools[] = {
    tool("SpeedButton11", &TManageMyDataForm::SpeedButton11, ToolPicture::Pen,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Modify Category"),
         &TManageMyDataForm::ModifyCategory),
    tool("SpeedButton10", &TManageMyDataForm::SpeedButton10, ToolPicture::Plus,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Add New Category"),
         &TManageMyDataForm::AddCategory),
    tool("SpeedButton9", &TManageMyDataForm::SpeedButton9, ToolPicture::Minus,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Remove Category"),
         &TManageMyDataForm::RemoveCategory),
    line("Bevel4", &TManageMyDataForm::Bevel4),
    Gap,
    line("Bevel5", &TManageMyDataForm::Bevel5),
    tool("SpeedButton7", &TManageMyDataForm::SpeedButton7, ToolPicture::ArrowUp,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Move Category Up One Level"),
         &TManageMyDataForm::SpeedButton7Click),
    tool("SpeedButton8", &TManageMyDataForm::SpeedButton8, ToolPicture::ArrowDown,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Move Category Down One Level"),
         &TManageMyDataForm::SpeedButton8Click),
};

// No hints are shown on the arrows; the names are there for screen readers.
const ManageToolPlace ButtonTools[] = {
    tool("SpeedButton3", &TManageMyDataForm::SpeedButton3, ToolPicture::Pen,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Modify Button"),
         &TManageMyDataForm::ModifyButton),
    tool("SpeedButton4", &TManageMyDataForm::SpeedButton4, ToolPicture::Plus,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Add New Button"),
         &TManageMyDataForm::SpeedButton4Click),
    tool("SpeedButton5", &TManageMyDataForm::SpeedButton5, ToolPicture::Minus,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Remove Button"),
         &TManageMyDataForm::SpeedButton5Click),
    line("Bevel2", &TManageMyDataForm::Bevel2),
    tool("SpeedButton2", &TManageMyDataForm::SpeedButton2, ToolPicture::SaveToDisc,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Bottom of List"),
         &TManageMyDataForm::SpeedButton2Click),
    tool("SpeedButton6", &TManageMyDataForm::SpeedButton6, ToolPicture::LoadFromDisc,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Top of List"),
         &TManageMyDataForm::SpeedButton6Click),
    line("Bevel1", &TManageMyDataForm::Bevel1),
    Gap,
    line("Bevel3", &TManageMyDataForm::Bevel3),
    tool("SpeedButton13", &TManageMyDataForm::SpeedButton13, ToolPicture::ArrowUp,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Move Button Up"),
         &TManageMyDataForm::SpeedButton13Click, false),
    tool("SpeedButton14", &TManageMyDataForm::SpeedButton14, ToolPicture::ArrowDown,
         QT_TRANSLATE_NOOP("tarvik::TManageMyDataForm", "Move Button Down"),
         &TManageMyDataForm::SpeedButton14Click, false),
};

} // namespace

// The hints leave a title without a close button. The steps run in a fixed order: the pages must
// exist before fitToWorkArea is given PageControl1, and the tabs before FormCreate picks one of
// them.
TManageMyDataForm::TManageMyDataForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ManageMyDataForm"));
    setWindowTitle(tr("Manage Buttons"));
    setFont(tahoma(11));
    setFixedSize(ClientWidth, ClientHeight);
    createPages();
    createBottomBar();
    addPageKeys();
    widgets::fitToWorkArea(*this, BottomBarHeight, PageControl1);
    FormCreate();
}

void TManageMyDataForm::createPages() {
    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFont(tahoma(13));
    // Starts at 4 and is 46 less than the window's height, so it ends 4 above the 38 high bottom
    // bar.
    PageControl1->setGeometry(Margin, Margin, ClientWidth - 2 * Margin,
                              ClientHeight - BottomBarHeight - 2 * Margin);
    TabSheet2 = createCategoriesPage();
    // The order of the two addTab calls fixes the indexes used elsewhere: Categories is 0, which
    // keyPressEvent tests for, and Buttons is 1, which FormCreate opens.
    PageControl1->addTab(TabSheet2, tr("Categories"));
    TabSheet3 = createButtonsPage();
    PageControl1->addTab(TabSheet3, tr("Buttons"));
}

QWidget* TManageMyDataForm::createCategoriesPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    Panel4 = toolBar(page, "Panel4", CategoryTools);
    createCategoriesList(page);
    stack(page, {Panel4, CategoriesList});
    return page;
}

// The controls of a bar are this window's, each under its designed name.
BevelPanel* TManageMyDataForm::toolBar(QWidget* page, const char* name,
                                       std::span<const ManageToolPlace> places) {
    auto* bar = new BevelPanel(Qt::white, Qt::BottomEdge, page);
    bar->setObjectName(QLatin1String(name));
    bar->setFixedHeight(ToolBarHeight);
    auto* layout = new QHBoxLayout(bar);
    // The bottom margin keeps the tools off the edge line the bar draws there.
    layout->setContentsMargins(2, 0, 2, BevelPanel::EdgeWidth);
    layout->setSpacing(2);
    for (const ManageToolPlace& place : places) {
        if (place.button) {
            PictureButton* button = widgets::pictureButton(
                bar, place.name, place.picture, ToolButtonSize, tr(place.hint), place.showHint);
            connect(button, &QToolButton::clicked, this, place.click);
            // Fills the window's named field, such as SpeedButton4, so a field is null until the
            // toolBar call for its page has run. createButtonsPage uses SpeedButton4 only after
            // that call.
            this->*place.button = button;
            layout->addWidget(button);
        } else if (place.line) {
            auto* line = new BevelLine(bar);
            line->setObjectName(QLatin1String(place.name));
            this->*place.line = line;
            layout->addWidget(line);
        } else {
            layout->addStretch();
        }
    }
    return bar;
}

void TManageMyDataForm::createCategoriesList(QWidget* page) {
    CategoriesList = new QListWidget(page);
    CategoriesList->setObjectName(QStringLiteral("CategoriesList"));
    CategoriesList->setFrameShape(QFrame::NoFrame);
    CategoriesList->setFont(tahoma(27, true));
    setViewTextColour(*CategoriesList);
    // A view does not own its delegate; the list as parent deletes it.
    CategoriesList->setItemDelegate(new FixedHeightItems(33, CategoriesList));
    CategoriesList->setSelectionMode(QAbstractItemView::SingleSelection);
    CategoriesList->setDragDropMode(QAbstractItemView::NoDragDrop);
    connect(CategoriesList, &QListWidget::itemDoubleClicked, this,
            &TManageMyDataForm::ModifyCategory);
}

QWidget* TManageMyDataForm::createButtonsPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet3"));
    Panel5 = toolBar(page, "Panel5", ButtonTools);
    // Add Application... stands beside Add New Button, in words: it is no designed tool.
    AddApplication1 = addApplicationButton(Panel5);
    // toolBar gives each bar a QHBoxLayout, which is what makes this cast valid. The position is
    // found from SpeedButton4, so the table can change without a number to correct here.
    auto* tools = static_cast<QHBoxLayout*>(Panel5->layout());
    tools->insertWidget(tools->indexOf(SpeedButton4) + 1, AddApplication1);
    connect(AddApplication1, &QToolButton::clicked, this, &TManageMyDataForm::AddApplicationClick);

    Panel3 = new BevelPanel(Qt::white, {}, page);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(22);
    const auto heading = [this](const char* name, const QString& text, int x) {
        auto* label = new QLabel(text, Panel3);
        label->setObjectName(QLatin1String(name));
        label->setFont(tahoma(11, true, true));
        // Sized to its text first, as the next line centres it by its height: a label 14 high
        // stands at 4 in the 22 high strip.
        label->adjustSize();
        label->move(x, (22 - label->height()) / 2);
        return label;
    };
    // Each heading stands a few pixels inside its grid column: the second column starts at 217 and
    // the third at 217 + 187 = 404, hence 221 and 407. A change of column widths in createGrid
    // needs these changed as well.
    Label8 = heading("Label8", tr("Category") + QLatin1Char(' '), 3);
    Label7 = heading("Label7", tr("Button") + QLatin1Char(' '), 221);
    Label1 = heading("Label1", tr("Launch") + QLatin1Char(' '), 407);

    createGrid(page);
    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    stack(page, {Panel5, Panel3, grid});
    return page;
}

void TManageMyDataForm::createGrid(QWidget* page) {
    grid = new QTableWidget(1, 4, page);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setFrameShape(QFrame::NoFrame);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setColumnWidth(CategoryColumn, 217);
    grid->setColumnWidth(ButtonColumn, 187);
    grid->setColumnWidth(LaunchColumn, 838);
    grid->setColumnHidden(ImageIndexColumn, true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setDragDropMode(QAbstractItemView::NoDragDrop);
    // Long targets stay on one line in the 20 high rows; WholeTextTips shows what does not fit.
    grid->setWordWrap(false);
    grid->setFont(tahoma(12, true));
    grid->setItemDelegate(new WholeTextTips(grid));
    setViewTextColour(*grid);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TManageMyDataForm::ModifyButton);
    // The grid starts with one row, so set_ gets one too; showRow reads set_.rows by the grid's
    // row number, and the two must not differ in length.
    set_.rows.emplace_back();
    showRows();
    // Follows selection by mouse and keyboard alike. A row of -1 means there is no current cell,
    // and SelectedRow then keeps its last value.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (row >= 0)
            gridSelectCell(column, row);
    });
}

void TManageMyDataForm::createBottomBar() {
    Panel1 = widgets::addBottomBar(*this, "Panel1", BottomBarHeight);
    // The buttons are placed within the bar less 4 at its right, in line with the pages' margin.
    std::tie(SpeedButton12, SpeedButton15) = widgets::addOkCancelButtons(
        Panel1, Panel1->rect().adjusted(0, 0, -Margin, 0), ToolButtonSize,
        {"SpeedButton12", tr("Save")}, {"SpeedButton15", tr("Close")});
    connect(SpeedButton12, &QToolButton::clicked, this, &TManageMyDataForm::SaveAndClose);
    connect(SpeedButton15, &QToolButton::clicked, this, &TManageMyDataForm::SpeedButton15Click);
}

void TManageMyDataForm::setCategoryEditor(TAddEditCategoryForm* editor) {
    categoryEditor_ = editor;
}

// The signal gives a listener the chance to call setCategoryEditor during the emit; if none does,
// the window makes its own and keeps it. An editor that was set goes before the own one, even when
// it is set later.
TAddEditCategoryForm& TManageMyDataForm::categoryEditor() {
    if (!categoryEditor_ && !ownCategoryEditor_)
        emit categoryEditorNeeded();
    if (categoryEditor_)
        return *categoryEditor_;
    if (!ownCategoryEditor_)
        ownCategoryEditor_ = new TAddEditCategoryForm(this);
    return *ownCategoryEditor_;
}

// A shared editor takes this window's pictures folder when it is set; fillFrom hands it over again
// whenever the files change.
void TManageMyDataForm::setButtonEditor(TAddEditButtonsForm* editor) {
    buttonEditor_ = editor;
    if (editor)
        editor->usePicturesFolder(files_.pictures);
}

TAddEditButtonsForm& TManageMyDataForm::buttonEditor() {
    if (!buttonEditor_ && !ownButtonEditor_)
        emit buttonEditorNeeded();
    if (buttonEditor_)
        return *buttonEditor_;
    if (!ownButtonEditor_) {
        // Made on first use, often after fillFrom, so the folder has to be given here as well.
        ownButtonEditor_ = new TAddEditButtonsForm(this);
        ownButtonEditor_->usePicturesFolder(files_.pictures);
    }
    return *ownButtonEditor_;
}

ManageButtonsFiles manageButtonsFilesOf(const model::UserData& data) {
    return {data.buttonSetFiles(), data.paths.categorySettingsFile, data.picturesFolder};
}

void TManageMyDataForm::fillFrom(const model::UserData& data) {
    files_ = manageButtonsFilesOf(data);
    // An editor not made yet takes the folder when it is.
    if (TAddEditButtonsForm* editor = buttonEditor_ ? buttonEditor_.data() : ownButtonEditor_)
        editor->usePicturesFolder(files_.pictures);
    set_ = data.buttonSet();
    // The grid keeps a row; with no record it is an empty one, which the save leaves out.
    if (set_.rows.empty())
        set_.rows.emplace_back();
    // Copied after the empty row is added, so that row is on both sides and does not count as an
    // edit. loaded_ then stays as it is while set_ is edited, and the save compares the two.
    loaded_ = set_;
    showCategories();
    // No category is selected after a load, so the category tools do nothing until the user picks
    // one.
    CategoriesList->setCurrentRow(-1);
    showRows();
    DataChanged = false;
}

// Only for the eye: the bytes stay in set_, whatever they read as, and whatever their length.
void TManageMyDataForm::showCategories() {
    CategoriesList->clear();
    for (const std::string& name : set_.categories)
        CategoriesList->addItem(widgets::shownBytes(name));
}

void TManageMyDataForm::showRows() {
    // Cuts surplus rows or adds empty ones, after which the grid and set_ have the same length and
    // each row can be filled.
    grid->setRowCount(static_cast<int>(set_.rows.size()));
    for (int row = 0; row < grid->rowCount(); ++row)
        showRow(row);
}

// The cells are kept, and with them the selection.
void TManageMyDataForm::showRow(int row) {
    const model::ButtonRecord& fields = set_.rows[static_cast<std::size_t>(row)].fields;
    // In column order, because the column number is the index into this array; a new or moved
    // column must be changed here too.
    const std::string* const texts[] = {&fields.category, &fields.name, &fields.target,
                                        &fields.index};
    for (int column = CategoryColumn; column <= ImageIndexColumn; ++column) {
        const QString text = widgets::shownBytes(*texts[column]);
        // A new row has no items yet. setItem gives the new one to the grid, which deletes it.
        if (QTableWidgetItem* cell = grid->item(row, column))
            cell->setText(text);
        else
            grid->setItem(row, column, new QTableWidgetItem(text));
    }
}

void TManageMyDataForm::FormCreate() {
    PageControl1->setCurrentIndex(1);
}

void TManageMyDataForm::FormActivate() {
    // Set directly, since currentCellChanged stays silent when the first cell is already the
    // current one.
    SelectedRow = 0;
    grid->setCurrentCell(0, CategoryColumn);
    grid->selectRow(0);
    grid->scrollToTop();
}

void TManageMyDataForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. The selection must survive that, so only a showing by the program goes back to the
    // first row.
    if (!event->spontaneous())
        FormActivate();
}

// The window closes only through its bottom bar; Escape and a close request from the
// desktop are taken as its close button, so edits are never dropped without the question.
// Shortcuts, so that the list and the grid, which use these keys themselves, do not keep them.
void TManageMyDataForm::addPageKeys() {
    const auto turn = [this](int step) {
        const int count = PageControl1->count();
        // Adding the count keeps the remainder from going negative: from page 0 of 2 a step of -1
        // gives (0 - 1 + 2) % 2 = 1, the last page.
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + count) % count);
    };
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [sequence, step] : keys)
        connect(new QShortcut(sequence, this), &QShortcut::activated, this,
                [turn, step = step] { turn(step); });
}

void TManageMyDataForm::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter and Delete carry KeypadModifier and must still count as plain; with Ctrl,
    // Shift or Alt the key goes on to QDialog.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == 0;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool onCategories = PageControl1->currentIndex() == 0;
    if (plain && event->key() == Qt::Key_Escape) {
        // Handled here because QDialog would answer Escape with reject() at once, without the
        // question about changes.
        SpeedButton15Click();
    } else if (plain && enter) {
        // A focused button does its own work; elsewhere Enter opens the selection's editor.
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()))
            button->click();
        else if (onCategories)
            ModifyCategory();
        else
            ModifyButton();
    } else if (plain && event->key() == Qt::Key_Delete) {
        if (onCategories)
            RemoveCategory();
        else
            SpeedButton5Click();
    } else {
        QDialog::keyPressEvent(event);
    }
}

void TManageMyDataForm::closeEvent(QCloseEvent* event) {
    // Ignored in every case: the window leaves the screen through accept() or reject(), which
    // SpeedButton15Click reaches after its question. A close request to a hidden window asks
    // nothing.
    event->ignore();
    if (isVisible())
        SpeedButton15Click();
}

// Goes by the selection, not the current row, because a list can have a current item that is not
// selected. The result is -1 for none, which callers test before they index set_.categories.
int TManageMyDataForm::selectedCategoryIndex() const {
    const auto selected = CategoriesList->selectedItems();
    return selected.isEmpty() ? -1 : CategoriesList->row(selected.first());
}

void TManageMyDataForm::ModifyCategory() {
    const int index = selectedCategoryIndex();
    if (index < 0)
        return;
    // Set before the editor is answered, so opening it is enough to make Close ask about saving.
    DataChanged = true;
    // A reference into set_, last used in fillFor below; RenameCategory changes that list only
    // afterwards.
    const std::string& name = set_.categories[static_cast<std::size_t>(index)];
    SelectedCategory = platform::fromBytes(name);
    // A stored colour that cannot be read counts as none: the automatic colour.
    const model::CategorySettings settings = model::ReadCategorySettings(
        model::Profile::Load(model::NativePath(files_.categorySettings)), name);
    TAddEditCategoryForm& editor = categoryEditor();
    // With no stored colour the box keeps what it showed before, and CheckBox1 marks the colour as
    // automatic.
    if (settings.colour)
        editor.ColorBox1->setSelected(*settings.colour);
    editor.CheckBox1->setChecked(!settings.colour);
    editor.CheckBox2->setChecked(settings.DefaultExpanded);
    // Also tells the editor which file its own Save writes to, so it must come before the dialog
    // is run.
    editor.fillFor(files_.categorySettings, name);
    if (widgets::dialogs().execModal(editor) != QDialog::Accepted)
        return;
    const std::string newName = editor.name();
    model::RenameCategory(set_, static_cast<std::size_t>(index), newName);
    CategoriesList->item(index)->setText(widgets::shownBytes(newName));
    // The rows carry their category's name, so a rename can touch any of them and all are shown
    // again.
    showRows();
}

void TManageMyDataForm::AddCategory() {
    DataChanged = true;
    SelectedCategory.clear();
    TAddEditCategoryForm& editor = categoryEditor();
    editor.fillFor(files_.categorySettings, {});
    // A new category starts with the automatic colour and expanded. The boxes are set each time
    // because the editor is reused and would still show the last category's state.
    editor.CheckBox1->setChecked(true);
    editor.CheckBox2->setChecked(true);
    if (widgets::dialogs().execModal(editor) != QDialog::Accepted)
        return;
    model::AddCategory(set_, editor.name());
    // Shows the name as the model holds it, so the list and set_ agree.
    CategoriesList->addItem(widgets::shownBytes(set_.categories.back()));
}

void TManageMyDataForm::RemoveCategory() {
    const int index = selectedCategoryIndex();
    if (index < 0)
        return;
    DataChanged = true;
    SelectedCategory = platform::fromBytes(set_.categories[static_cast<std::size_t>(index)]);
    if (!widgets::dialogs().question(
            this,
            tr("Are you sure you wish to remove this category and all the buttons linked to it?"),
            false))
        return;
    // The index is good for both set_ and the list only while they match, so the model and the
    // list item are removed with the same value, with no other change to either list between.
    model::RemoveCategory(set_, static_cast<std::size_t>(index));
    showRows();
    // takeItem hands the item over to the caller; the pointer deletes it at the end of the
    // function.
    const std::unique_ptr<QListWidgetItem> removed(CategoriesList->takeItem(index));
    // Taking an item lets Qt make a neighbour current. Both are cleared so that pressing Delete
    // again does not go on to the next category.
    CategoriesList->clearSelection();
    CategoriesList->setCurrentItem(nullptr);
}

void TManageMyDataForm::SpeedButton7Click() {
    const int index = selectedCategoryIndex();
    // Leaves out the top category (0) and no selection (-1) in one test.
    if (index > 0)
        moveCategory(index, index - 1);
}

void TManageMyDataForm::SpeedButton8Click() {
    const int index = selectedCategoryIndex();
    // The first test is needed for no selection: -1 + 1 is 0, which is less than the count and
    // would pass the second.
    if (index >= 0 && index + 1 < CategoriesList->count())
        moveCategory(index, index + 1);
}

// For neighbours only. The model swaps two places while the list takes one item out and puts it
// back, and these agree just when the places are adjacent: with A, B, C, moving 1 to 2 gives A, C,
// B both ways, but moving 0 to 2 would give C, B, A in the model and B, C, A in the list.
void TManageMyDataForm::moveCategory(int from, int to) {
    model::SwapCategories(set_, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    CategoriesList->insertItem(to, CategoriesList->takeItem(from));
    // The selection goes with the category, so repeated clicks carry the same one further.
    CategoriesList->setCurrentRow(to);
    DataChanged = true;
}

// Takes the column first, while Qt's cell signals give the row first; the lambda in createGrid
// turns them round.
void TManageMyDataForm::gridSelectCell(int, int row) {
    SelectedRow = row;
}

// SelectedRow is only a number and can outlast its row, as when the grid gets shorter, so it is
// checked here before it indexes set_.rows.
bool TManageMyDataForm::isGridRow(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < set_.rows.size();
}

// Selections made here pass through gridSelectCell like a click, so that SelectedRow and the
// highlighted row agree.
void TManageMyDataForm::selectGridRow(int row) {
    grid->setCurrentCell(row, CategoryColumn);
    grid->selectRow(row);
    grid->scrollTo(grid->model()->index(row, CategoryColumn));
    // Called outright because the signal comes only when the current cell changes; for a row that
    // is already current nothing else would set SelectedRow.
    gridSelectCell(CategoryColumn, row);
}

void TManageMyDataForm::moveGridRow(int from, int to) {
    model::SwapRows(set_, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    // Only these two rows have new contents; the rest of the grid stays as shown.
    showRow(from);
    showRow(to);
    selectGridRow(to);
    DataChanged = true;
}

void TManageMyDataForm::ModifyButton() {
    // Copied, so the edited record goes back to the row it came from even if SelectedRow changes
    // while the editor is open.
    const int row = SelectedRow;
    // A row without a category, such as the empty one fillFrom adds, holds no button to edit.
    if (!isGridRow(row) || set_.rows[static_cast<std::size_t>(row)].fields.category.empty())
        return;
    DataChanged = true;
    TAddEditButtonsForm& editor = buttonEditor();
    editor.fillFor(set_.categories, set_.rows[static_cast<std::size_t>(row)].fields);
    if (widgets::dialogs().execModal(editor) != QDialog::Accepted)
        return;
    model::ReplaceRow(set_, static_cast<std::size_t>(row), editor.editedRecord());
    showRow(row);
    selectGridRow(row);
}

void TManageMyDataForm::SpeedButton4Click() {
    TAddEditButtonsForm& editor = buttonEditor();
    editor.fillFor(set_.categories, {});
    DataChanged = true;
    if (widgets::dialogs().execModal(editor) != QDialog::Accepted)
        return;
    model::AddRecord(set_, editor.editedRecord());
    // Relies on AddRecord leaving the new record last: with five rows after it, the record is in
    // row 4 and the grid is set to five rows.
    const int row = static_cast<int>(set_.rows.size()) - 1;
    grid->setRowCount(row + 1);
    showRow(row);
    selectGridRow(row);
}

void TManageMyDataForm::SpeedButton5Click() {
    // The row is checked first, so nothing is asked when there is none. The answer defaults to No.
    if (!isGridRow(SelectedRow) ||
        !widgets::dialogs().question(this, RemoveButtonQuestion(), false))
        return;
    model::RemoveRow(set_, static_cast<std::size_t>(SelectedRow));
    // Reads the same row number again, and the grid keeps its row count, so RemoveRow has to leave
    // an emptied row in place and not close the gap.
    showRow(SelectedRow);
    DataChanged = true;
}

void TManageMyDataForm::SpeedButton13Click() {
    if (SelectedRow > 0 && isGridRow(SelectedRow))
        moveGridRow(SelectedRow, SelectedRow - 1);
}

void TManageMyDataForm::SpeedButton14Click() {
    // It is the row below that must exist: in a grid of five, row 4 is the last, 5 is no row, and
    // nothing moves.
    if (SelectedRow >= 0 && isGridRow(SelectedRow + 1))
        moveGridRow(SelectedRow, SelectedRow + 1);
}

void TManageMyDataForm::SpeedButton2Click() {
    selectGridRow(grid->rowCount() - 1);
}

void TManageMyDataForm::SpeedButton6Click() {
    selectGridRow(0);
}

void TManageMyDataForm::SpeedButton15Click() {
    // Yes goes through SaveAndClose, so a save that fails leaves the window open. No closes it
    // with reject(), and the edits remain only in set_ until fillFrom replaces them.
    if (DataChanged &&
        widgets::dialogs().question(this, tr("Would you like to save changes?"), true)) {
        SaveAndClose();
        return;
    }
    reject();
}

void TManageMyDataForm::SaveAndClose() {
    // With no changes the files are left alone and the window still closes as accepted. After a
    // failed save DataChanged stays true, so the edits can be saved again or asked about on Close.
    if (DataChanged && !writeDataFiles())
        return;
    DataChanged = false;
    accept();
}

bool TManageMyDataForm::writeDataFiles() {
    // Hands over the set as loaded beside the edited one, which lets the save tell this window's
    // edits from changes made elsewhere.
    return SaveButtonSet(this, files_.buttonSet, loaded_, set_);
}

} // namespace tarvik
