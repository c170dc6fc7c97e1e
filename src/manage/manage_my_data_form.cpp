#include "manage/manage_my_data_form.h"

#include "manage/add_application_form.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "manage/button_set_save.h"
#include "model/button_set.h"
#include "model/colour.h"
#include "model/profile_file.h"
#include "model/program_values.h"
#include "model/record.h"
#include "model/settings_files.h"
#include "model/text.h"
#include "platform/bytes.h"
#include "widgets/bevel_panel.h"
#include "widgets/color_box.h"
#include "widgets/dialogs.h"
#include "widgets/fit_to_work_area.h"
#include "widgets/form_look.h"
#include "widgets/picture_button.h"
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
#include <tuple>

namespace tarvik {
namespace {

using widgets::BevelLine;
using widgets::BevelPanel;
using widgets::PictureButton;
using widgets::tahoma;
using widgets::ToolPicture;

const QString SaveChangesQuestion = QStringLiteral("Would you like to save changes?");
constexpr QSize ToolButtonSize(34, 38);
constexpr int ToolBarHeight = 42;
constexpr int BottomBarHeight = 38;
constexpr int Margin = 4;

class FixedTabBar : public QTabBar {
protected:
    QSize tabSizeHint(int) const override { return {150, 30}; }
};

class PageControl : public QTabWidget {
public:
    explicit PageControl(QWidget* parent) : QTabWidget(parent) { setTabBar(new FixedTabBar); }
};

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
        if (!text.isEmpty() && sizeHint(option, index).width() > option.rect.width())
            QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
        else
            QToolTip::hideText();
        return true;
    }
};

PictureButton* toolButton(QWidget* parent, const char* name, ToolPicture picture,
                          const QString& hint, bool showHint) {
    return widgets::pictureButton(parent, name, picture, ToolButtonSize, hint, showHint);
}

BevelLine* separator(QWidget* parent, const char* name) {
    auto* line = new BevelLine(parent);
    line->setObjectName(QLatin1String(name));
    return line;
}

BevelPanel* toolBar(QWidget* parent, const char* name) {
    auto* bar = new BevelPanel(Qt::white, Qt::BottomEdge, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setFixedHeight(ToolBarHeight);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 0, 2, BevelPanel::EdgeWidth);
    layout->setSpacing(2);
    return bar;
}

void addAll(QBoxLayout& layout, std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets)
        layout.addWidget(widget);
}

// The bar's two groups of tools at its two ends.
void arrange(BevelPanel& bar, std::initializer_list<QWidget*> left,
             std::initializer_list<QWidget*> right) {
    auto& tools = static_cast<QHBoxLayout&>(*bar.layout());
    addAll(tools, left);
    tools.addStretch();
    addAll(tools, right);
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
    widgets::setColour(view, {QPalette::Text, QPalette::WindowText}, widgets::SteelBlue);
}

} // namespace

TManageMyDataForm::TManageMyDataForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ManageMyDataForm"));
    setWindowTitle(QStringLiteral("Manage Buttons"));
    widgets::useOwnPalette(*this);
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
    PageControl1->setGeometry(Margin, Margin, ClientWidth - 2 * Margin,
                              ClientHeight - BottomBarHeight - 2 * Margin);
    TabSheet2 = createCategoriesPage();
    PageControl1->addTab(TabSheet2, QStringLiteral("Categories"));
    TabSheet3 = createButtonsPage();
    PageControl1->addTab(TabSheet3, QStringLiteral("Buttons"));
}

QWidget* TManageMyDataForm::createCategoriesPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    Panel4 = toolBar(page, "Panel4");
    SpeedButton11 = toolButton(Panel4, "SpeedButton11", ToolPicture::Pen,
                               QStringLiteral("Modify Category"), true);
    SpeedButton10 = toolButton(Panel4, "SpeedButton10", ToolPicture::Plus,
                               QStringLiteral("Add New Category"), true);
    SpeedButton9 = toolButton(Panel4, "SpeedButton9", ToolPicture::Minus,
                              QStringLiteral("Remove Category"), true);
    Bevel4 = separator(Panel4, "Bevel4");
    Bevel5 = separator(Panel4, "Bevel5");
    SpeedButton7 = toolButton(Panel4, "SpeedButton7", ToolPicture::ArrowUp,
                              QStringLiteral("Move Category Up One Level"), true);
    SpeedButton8 = toolButton(Panel4, "SpeedButton8", ToolPicture::ArrowDown,
                              QStringLiteral("Move Category Down One Level"), true);
    arrange(*Panel4, {SpeedButton11, SpeedButton10, SpeedButton9, Bevel4},
            {Bevel5, SpeedButton7, SpeedButton8});
    connect(SpeedButton11, &QToolButton::clicked, this, &TManageMyDataForm::ModifyCategory);
    connect(SpeedButton10, &QToolButton::clicked, this, &TManageMyDataForm::AddCategory);
    connect(SpeedButton9, &QToolButton::clicked, this, &TManageMyDataForm::RemoveCategory);
    connect(SpeedButton7, &QToolButton::clicked, this, &TManageMyDataForm::SpeedButton7Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TManageMyDataForm::SpeedButton8Click);
    createCategoriesList(page);
    stack(page, {Panel4, CategoriesList});
    return page;
}

void TManageMyDataForm::createCategoriesList(QWidget* page) {
    CategoriesList = new QListWidget(page);
    CategoriesList->setObjectName(QStringLiteral("CategoriesList"));
    CategoriesList->setFrameShape(QFrame::NoFrame);
    CategoriesList->setFont(tahoma(27, true));
    setViewTextColour(*CategoriesList);
    CategoriesList->setItemDelegate(new FixedHeightItems(33, CategoriesList));
    CategoriesList->setSelectionMode(QAbstractItemView::SingleSelection);
    CategoriesList->setDragDropMode(QAbstractItemView::NoDragDrop);
    connect(CategoriesList, &QListWidget::itemDoubleClicked, this,
            &TManageMyDataForm::ModifyCategory);
}

QWidget* TManageMyDataForm::createButtonsPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet3"));
    Panel5 = toolBar(page, "Panel5");
    SpeedButton3 =
        toolButton(Panel5, "SpeedButton3", ToolPicture::Pen, QStringLiteral("Modify Button"), true);
    SpeedButton4 = toolButton(Panel5, "SpeedButton4", ToolPicture::Plus,
                              QStringLiteral("Add New Button"), true);
    AddApplication1 = addApplicationButton(Panel5);
    SpeedButton5 = toolButton(Panel5, "SpeedButton5", ToolPicture::Minus,
                              QStringLiteral("Remove Button"), true);
    Bevel2 = separator(Panel5, "Bevel2");
    SpeedButton2 = toolButton(Panel5, "SpeedButton2", ToolPicture::SaveToDisc,
                              QStringLiteral("Bottom of List"), true);
    SpeedButton6 = toolButton(Panel5, "SpeedButton6", ToolPicture::LoadFromDisc,
                              QStringLiteral("Top of List"), true);
    Bevel1 = separator(Panel5, "Bevel1");
    Bevel3 = separator(Panel5, "Bevel3");
    // No hints are shown on the arrows; the names are there for screen readers.
    SpeedButton13 = toolButton(Panel5, "SpeedButton13", ToolPicture::ArrowUp,
                               QStringLiteral("Move Button Up"), false);
    SpeedButton14 = toolButton(Panel5, "SpeedButton14", ToolPicture::ArrowDown,
                               QStringLiteral("Move Button Down"), false);
    arrange(*Panel5,
            {SpeedButton3, SpeedButton4, AddApplication1, SpeedButton5, Bevel2, SpeedButton2,
             SpeedButton6, Bevel1},
            {Bevel3, SpeedButton13, SpeedButton14});

    Panel3 = new BevelPanel(Qt::white, {}, page);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(22);
    const auto heading = [this](const char* name, const QString& text, int x) {
        auto* label = new QLabel(text, Panel3);
        label->setObjectName(QLatin1String(name));
        label->setFont(tahoma(11, true, true));
        label->adjustSize();
        label->move(x, (22 - label->height()) / 2);
        return label;
    };
    Label8 = heading("Label8", QStringLiteral("Category "), 3);
    Label7 = heading("Label7", QStringLiteral("Button "), 221);
    Label1 = heading("Label1", QStringLiteral("Launch "), 407);

    createGrid(page);
    connectButtonsPage();
    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    stack(page, {Panel5, Panel3, grid});
    return page;
}

void TManageMyDataForm::connectButtonsPage() {
    connect(SpeedButton3, &QToolButton::clicked, this, &TManageMyDataForm::ModifyButton);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TManageMyDataForm::ModifyButton);
    connect(SpeedButton4, &QToolButton::clicked, this, &TManageMyDataForm::SpeedButton4Click);
    connect(AddApplication1, &QToolButton::clicked, this, &TManageMyDataForm::AddApplicationClick);
    connect(SpeedButton5, &QToolButton::clicked, this, &TManageMyDataForm::SpeedButton5Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TManageMyDataForm::SpeedButton2Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TManageMyDataForm::SpeedButton6Click);
    connect(SpeedButton13, &QToolButton::clicked, this, &TManageMyDataForm::SpeedButton13Click);
    connect(SpeedButton14, &QToolButton::clicked, this, &TManageMyDataForm::SpeedButton14Click);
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
    grid->setWordWrap(false);
    grid->setFont(tahoma(12, true));
    grid->setItemDelegate(new WholeTextTips(grid));
    setViewTextColour(*grid);
    setGridRow(0, {});
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (row >= 0)
            gridSelectCell(column, row);
    });
}

void TManageMyDataForm::createBottomBar() {
    Panel1 = widgets::addBottomBar(*this, "Panel1", BottomBarHeight);
    std::tie(SpeedButton12, SpeedButton15) = widgets::addOkCancelButtons(
        Panel1, Panel1->rect().adjusted(0, 0, -Margin, 0), ToolButtonSize,
        {"SpeedButton12", QStringLiteral("Save")}, {"SpeedButton15", QStringLiteral("Close")});
    connect(SpeedButton12, &QToolButton::clicked, this, &TManageMyDataForm::SaveAndClose);
    connect(SpeedButton15, &QToolButton::clicked, this, &TManageMyDataForm::SpeedButton15Click);
}

void TManageMyDataForm::setCategoryEditor(TAddEditCategoryForm* editor) {
    categoryEditor_ = editor;
}

TAddEditCategoryForm& TManageMyDataForm::categoryEditor() {
    if (categoryEditor_)
        return *categoryEditor_;
    if (!ownCategoryEditor_)
        ownCategoryEditor_ = new TAddEditCategoryForm(this);
    return *ownCategoryEditor_;
}

void TManageMyDataForm::setButtonEditor(TAddEditButtonsForm* editor) {
    buttonEditor_ = editor;
}

TAddEditButtonsForm& TManageMyDataForm::buttonEditor() {
    if (buttonEditor_)
        return *buttonEditor_;
    if (!ownButtonEditor_)
        ownButtonEditor_ = new TAddEditButtonsForm(this);
    return *ownButtonEditor_;
}

void TManageMyDataForm::fillFrom(const model::Lines& Categories, const model::Lines& CatList,
                                 const model::Lines& ButList, const model::Lines& AppList,
                                 const model::Lines& ImageIndexList) {
    const model::ButtonSet set =
        model::ButtonSetOf(Categories, CatList, ButList, AppList, ImageIndexList);
    CategoriesList->clear();
    for (const auto& name : set.categories)
        CategoriesList->addItem(platform::fromBytes(name));
    CategoriesList->setCurrentRow(-1);
    grid->clearContents();
    grid->setRowCount(std::max<int>(1, static_cast<int>(set.rows.size())));
    setGridRow(0, {});
    int row = 0;
    for (const model::ButtonRow& shown : set.rows) {
        const model::ButtonRecord& fields = shown.fields;
        setGridRow(row++, {platform::fromBytes(fields.category), platform::fromBytes(fields.name),
                           platform::fromBytes(fields.target), platform::fromBytes(fields.index)});
    }
    DataChanged = false;
}

void TManageMyDataForm::setGridRow(int row, const QStringList& cells) {
    for (int column = CategoryColumn; column <= ImageIndexColumn; ++column)
        grid->setItem(row, column, new QTableWidgetItem(cells.value(column)));
}

void TManageMyDataForm::FormCreate() {
    PageControl1->setCurrentIndex(1);
}

void TManageMyDataForm::FormActivate() {
    SelectedRow = 0;
    grid->setCurrentCell(0, CategoryColumn);
    grid->selectRow(0);
    grid->scrollToTop();
}

void TManageMyDataForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

// The window closes only through its bottom bar; Escape and a close request from the
// desktop are taken as its close button, so edits are never dropped without the question.
// Shortcuts, so that the list and the grid, which use these keys themselves, do not keep them.
void TManageMyDataForm::addPageKeys() {
    const auto turn = [this](int step) {
        const int count = PageControl1->count();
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
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == 0;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool onCategories = PageControl1->currentIndex() == 0;
    if (plain && event->key() == Qt::Key_Escape) {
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
    event->ignore();
    if (isVisible())
        SpeedButton15Click();
}

int TManageMyDataForm::selectedCategoryIndex() const {
    const auto selected = CategoriesList->selectedItems();
    return selected.isEmpty() ? -1 : CategoriesList->row(selected.first());
}

void TManageMyDataForm::ModifyCategory() {
    const int index = selectedCategoryIndex();
    if (index < 0)
        return;
    DataChanged = true;
    SelectedCategory = CategoriesList->item(index)->text();
    // A stored colour that cannot be read counts as none: the automatic colour.
    const model::CategorySettings settings = model::ReadCategorySettings(
        model::Profile::Load(model::programValues().CategorySettingsFile),
        platform::toBytes(SelectedCategory));
    TAddEditCategoryForm& editor = categoryEditor();
    if (settings.colour)
        editor.ColorBox1->setSelected(*settings.colour);
    editor.CheckBox1->setChecked(!settings.colour);
    editor.CheckBox2->setChecked(settings.DefaultExpanded);
    editor.Edit2->setText(SelectedCategory);
    if (widgets::dialogs().execModal(editor) != QDialog::Accepted)
        return;
    const QString newName = editor.Edit2->text();
    CategoriesList->item(index)->setText(newName);
    renameCategoryRows(SelectedCategory, newName);
}

void TManageMyDataForm::renameCategoryRows(const QString& from, const QString& to) {
    for (int row = 0; row < grid->rowCount(); ++row) {
        QTableWidgetItem* cell = grid->item(row, CategoryColumn);
        if (cell && cell->text() == from)
            cell->setText(to);
    }
}

void TManageMyDataForm::AddCategory() {
    DataChanged = true;
    SelectedCategory.clear();
    TAddEditCategoryForm& editor = categoryEditor();
    editor.Edit2->clear();
    editor.CheckBox1->setChecked(true);
    editor.CheckBox2->setChecked(true);
    if (widgets::dialogs().execModal(editor) == QDialog::Accepted)
        CategoriesList->addItem(editor.Edit2->text());
}

void TManageMyDataForm::RemoveCategory() {
    const int index = selectedCategoryIndex();
    if (index < 0)
        return;
    DataChanged = true;
    SelectedCategory = CategoriesList->item(index)->text();
    if (!widgets::dialogs().question(
            this,
            QStringLiteral(
                "Are you sure you wish to remove this category and all the buttons linked to it?"),
            false))
        return;
    renameCategoryRows(SelectedCategory, RemovedMarker);
    const std::unique_ptr<QListWidgetItem> removed(CategoriesList->takeItem(index));
    CategoriesList->clearSelection();
    CategoriesList->setCurrentItem(nullptr);
}

void TManageMyDataForm::SpeedButton7Click() {
    const int index = selectedCategoryIndex();
    if (index > 0)
        moveCategory(index, index - 1);
}

void TManageMyDataForm::SpeedButton8Click() {
    const int index = selectedCategoryIndex();
    if (index >= 0 && index + 1 < CategoriesList->count())
        moveCategory(index, index + 1);
}

void TManageMyDataForm::moveCategory(int from, int to) {
    CategoriesList->insertItem(to, CategoriesList->takeItem(from));
    CategoriesList->setCurrentRow(to);
    DataChanged = true;
}

void TManageMyDataForm::gridSelectCell(int, int row) {
    SelectedRow = row;
}

bool TManageMyDataForm::isGridRow(int row) const {
    return row >= 0 && row < grid->rowCount();
}

QString TManageMyDataForm::cellText(int row, int column) const {
    const QTableWidgetItem* cell = grid->item(row, column);
    return cell ? cell->text() : QString();
}

// Selections made here pass through gridSelectCell like a click, so that SelectedRow and the
// highlighted row agree.
void TManageMyDataForm::selectGridRow(int row) {
    grid->setCurrentCell(row, CategoryColumn);
    grid->selectRow(row);
    grid->scrollTo(grid->model()->index(row, CategoryColumn));
    gridSelectCell(CategoryColumn, row);
}

void TManageMyDataForm::moveGridRow(int from, int to) {
    for (int column = CategoryColumn; column <= ImageIndexColumn; ++column) {
        QTableWidgetItem* moving = grid->takeItem(from, column);
        grid->setItem(from, column, grid->takeItem(to, column));
        grid->setItem(to, column, moving);
    }
    selectGridRow(to);
    DataChanged = true;
}

QStringList TManageMyDataForm::categoryNames() const {
    QStringList names;
    for (int i = 0; i < CategoriesList->count(); ++i)
        names.append(CategoriesList->item(i)->text());
    return names;
}

model::ButtonRecord TManageMyDataForm::rowRecord(int row) const {
    return {platform::toBytes(cellText(row, CategoryColumn)),
            platform::toBytes(cellText(row, ButtonColumn)),
            platform::toBytes(cellText(row, LaunchColumn)),
            platform::toBytes(cellText(row, ImageIndexColumn))};
}

void TManageMyDataForm::writeButtonEditorTo(int row) {
    const model::ButtonRecord edited = buttonEditor().editedRecord();
    setGridRow(row, {platform::fromBytes(edited.category), platform::fromBytes(edited.name),
                     platform::fromBytes(edited.target), platform::fromBytes(edited.index)});
}

void TManageMyDataForm::ModifyButton() {
    const int row = SelectedRow;
    if (!isGridRow(row) || cellText(row, CategoryColumn).isEmpty())
        return;
    DataChanged = true;
    buttonEditor().fillFor(categoryNames(), rowRecord(row));
    if (widgets::dialogs().execModal(buttonEditor()) != QDialog::Accepted)
        return;
    writeButtonEditorTo(row);
    selectGridRow(row);
}

void TManageMyDataForm::SpeedButton4Click() {
    TAddEditButtonsForm& editor = buttonEditor();
    editor.fillFor(categoryNames(), {});
    const int row = grid->rowCount();
    DataChanged = true;
    if (widgets::dialogs().execModal(editor) != QDialog::Accepted)
        return;
    grid->setRowCount(row + 1);
    writeButtonEditorTo(row);
    selectGridRow(row);
}

void TManageMyDataForm::SpeedButton5Click() {
    if (!isGridRow(SelectedRow) || !widgets::dialogs().question(this, RemoveButtonQuestion, false))
        return;
    grid->item(SelectedRow, CategoryColumn)->setText(RemovedMarker);
    DataChanged = true;
}

void TManageMyDataForm::SpeedButton13Click() {
    if (SelectedRow > 0 && isGridRow(SelectedRow))
        moveGridRow(SelectedRow, SelectedRow - 1);
}

void TManageMyDataForm::SpeedButton14Click() {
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
    if (DataChanged && widgets::dialogs().question(this, SaveChangesQuestion, true)) {
        SaveAndClose();
        return;
    }
    reject();
}

void TManageMyDataForm::SaveAndClose() {
    if (DataChanged && !writeDataFiles())
        return;
    DataChanged = false;
    accept();
}

bool TManageMyDataForm::writeDataFiles() {
    return SaveButtonSet(this, categoryLines(), recordLines());
}

model::Lines TManageMyDataForm::categoryLines() const {
    model::Lines lines;
    for (const QString& name : categoryNames())
        lines.push_back(platform::toBytes(name));
    return lines;
}

// The lines are gathered as bytes rather than in Memo1: a text box would turn some characters
// of a name into line breaks. The row the fill gives an empty model has four empty cells (a
// record always has an index) and is no record, so it is not written.
model::Lines TManageMyDataForm::recordLines() const {
    model::Lines lines;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = CategoryColumn; column <= ImageIndexColumn; ++column)
            cells.append(cellText(row, column));
        if (cells[CategoryColumn] == RemovedMarker || cells.join(QString()).isEmpty())
            continue;
        lines.push_back(model::JoinRecord(
            {platform::toBytes(cells[CategoryColumn]), platform::toBytes(cells[ButtonColumn]),
             platform::toBytes(cells[LaunchColumn]), platform::toBytes(cells[ImageIndexColumn])}));
    }
    return lines;
}

} // namespace tarvik
