// SPDX-License-Identifier: GPL-3.0-or-later
#include "manage/add_application_form.h"

#include "manage/add_edit_buttons_form.h"
#include "manage/dropped_button.h"
#include "manage/manage_my_data_form.h"
#include "platform/bytes.h"
#include "widgets/dialogs.h"
#include "widgets/form_look.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace tarvik {
namespace {

// An empty text matches everything, so clearing the filter brings the full list back. Otherwise
// the text has to occur as one piece, in upper or lower case, in the name, the generic name or a
// single keyword; it is not split into words.
bool matches(const platform::InstalledApplication& application, const QString& text) {
    if (text.isEmpty())
        return true;
    const auto has = [&](const QString& field) {
        return field.contains(text, Qt::CaseInsensitive);
    };
    return has(application.name) || has(application.genericName) ||
           std::any_of(application.keywords.begin(), application.keywords.end(), has);
}

} // namespace

TAddApplicationForm::TAddApplicationForm(std::vector<platform::InstalledApplication> applications,
                                         QWidget* parent)
    : QDialog(parent), applications_(std::move(applications)) {
    setObjectName(QStringLiteral("TAddApplicationForm"));
    setWindowTitle(tr("Add Application"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Find:"), this);
    FilterEdit = new QLineEdit(this);
    FilterEdit->setObjectName(QStringLiteral("FilterEdit"));
    FilterEdit->setClearButtonEnabled(true);
    label->setBuddy(FilterEdit);
    ApplicationList = new QListWidget(this);
    ApplicationList->setObjectName(QStringLiteral("ApplicationList"));
    ApplicationList->setIconSize(QSize(24, 24));
    ApplicationList->setUniformItemSizes(true);
    for (const platform::InstalledApplication& application : applications_) {
        auto* item = new QListWidgetItem(application.icon, application.name, ApplicationList);
        item->setToolTip(application.genericName);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(label);
    layout->addWidget(FilterEdit);
    layout->addWidget(ApplicationList);
    layout->addWidget(buttons);
    resize(420, 480);
    connect(FilterEdit, &QLineEdit::textChanged, this, &TAddApplicationForm::applyFilter);
    connect(ApplicationList, &QListWidget::itemActivated, this, &TAddApplicationForm::choose);
    connect(buttons, &QDialogButtonBox::accepted, this, &TAddApplicationForm::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    FilterEdit->installEventFilter(this);
    applyFilter({});
}

QString TAddApplicationForm::chosenFile() const {
    return chosen_;
}

// Up and down move through the list while typing goes on in the filter.
bool TAddApplicationForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FilterEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            // The list moves its own current row, and returning true keeps the key from the line
            // edit as well. The focus stays in the filter.
            QCoreApplication::sendEvent(ApplicationList, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAddApplicationForm::applyFilter(const QString& text) {
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < ApplicationList->count(); ++row) {
        // Blanks around the typed text do not count, so a lone space still shows the whole list.
        const bool shown = matches(applications_[static_cast<std::size_t>(row)], text.trimmed());
        ApplicationList->item(row)->setHidden(!shown);
        if (shown && !first)
            first = ApplicationList->item(row);
    }
    // A current row that passes the filter is kept; otherwise the first visible row takes over.
    // When nothing matches, first is null and the list is left without a current row, which
    // choose() checks for.
    QListWidgetItem* current = ApplicationList->currentItem();
    if (!current || current->isHidden())
        ApplicationList->setCurrentItem(first);
}

void TAddApplicationForm::choose() {
    QListWidgetItem* item = ApplicationList->currentItem();
    if (!item || item->isHidden())
        return;
    chosen_ = applications_[static_cast<std::size_t>(ApplicationList->row(item))].file;
    accept();
}

QToolButton* addApplicationButton(QWidget* bar) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("AddApplication1"));
    button->setText(TAddApplicationForm::tr("Add Application..."));
    button->setToolTip(TAddApplicationForm::tr("Add an installed application as a button"));
    button->setAutoRaise(true);
    widgets::followDesktopText(*button); // on the bar's white
    return button;
}

// As Add New Button, with the editor filled as for the application's dropped desktop entry.
void TManageMyDataForm::AddApplicationClick() {
    const QString file = chooseInstalledApplication(this);
    if (file.isEmpty())
        return;
    std::vector<std::string> names;
    for (const model::ButtonRow& row : set_.rows)
        names.push_back(row.fields.name);
    const DroppedButton button = droppedButton(QUrl::fromLocalFile(file), names);
    if (!button.problem.isEmpty()) {
        widgets::dialogs().warning(this,
                                   droppedItemMessage(QUrl::fromLocalFile(file), button.problem));
        return;
    }
    const std::string category =
        isGridRow(SelectedRow)    ? set_.rows[static_cast<std::size_t>(SelectedRow)].fields.category
        : set_.categories.empty() ? std::string()
                                  : set_.categories.front();
    TAddEditButtonsForm& editor = buttonEditor();
    editor.fillFor(set_.categories, droppedRecord(button, category));
    editor.offerIconOnShow(button.iconFile);
    DataChanged = true;
    if (widgets::dialogs().execModal(editor) != QDialog::Accepted)
        return;
    editor.saveOfferedIconFor(files_.pictures, editor.Edit1->text());
    model::AddRecord(set_, editor.editedRecord());
    const int row = static_cast<int>(set_.rows.size()) - 1;
    grid->setRowCount(row + 1);
    showRow(row);
    selectGridRow(row);
}

QString chooseInstalledApplication(QWidget* parent) {
    // The dialog lives only for this call, so the file is copied out of it on return.
    TAddApplicationForm form(platform::platform().installedApplications(), parent);
    if (widgets::dialogs().execModal(form) != QDialog::Accepted)
        return {};
    return form.chosenFile();
}

} // namespace tarvik
