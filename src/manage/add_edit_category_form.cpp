// SPDX-License-Identifier: GPL-3.0-or-later
#include "manage/add_edit_category_form.h"

#include "model/files/native_path.h"
#include "model/files/text.h"
#include "model/user/settings_files.h"
#include "platform/bytes.h"
#include "widgets/bevel_panel.h"
#include "widgets/color_box.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialogs.h"
#include "widgets/fit_to_work_area.h"
#include "widgets/form_look.h"
#include "widgets/off_thread.h"
#include "widgets/picture_button.h"
#include "widgets/shown_text.h"
#include "widgets/single_line.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <tuple>

namespace tarvik {
namespace {

// The colour box holds this until a caller selects another; it counts at Save while the automatic
// box is clear.
constexpr model::Colour DesignedColour = 0x00808080; // clGray
constexpr int BarHeight = 40;
constexpr QSize ButtonSize(34, 38);

void setColours(QWidget& widget, bool input) {
    widgets::setTextColour(widget);
    if (input)
        widgets::setInputColours(widget);
    widget.setFont(widgets::tahoma(12, true));
}

// The buddy needs its final geometry before this call, because the label is centred on its height.
// An edit at y 10 and 24 high with a label 16 high puts the label at 10 + (24 - 16) / 2 = 14.
// adjustSize comes before the move, which uses the label's height.
void addLabel(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    setColours(*label, false);
    label->setBuddy(buddy);
    label->adjustSize();
    label->move(10, buddy->y() + (buddy->height() - label->height()) / 2);
}

} // namespace

TAddEditCategoryForm::TAddEditCategoryForm(QWidget* parent)
    : QDialog(parent, widgets::ToolDialogFlags) {
    widgets::setUpDialog(*this, "TAddEditCategoryForm", tr("Category"),
                         {ClientWidth, ClientHeight});
    createInputs();
    createButtons();
    widgets::answerKeys(*this, *SpeedButton2, *SpeedButton3);
    widgets::fitToWorkArea(*this, BarHeight);
}

void TAddEditCategoryForm::createInputs() {
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(120, 10, 409, 24);
    setColours(*Edit2, true);
    widgets::keepToOneLine(*Edit2);
    addLabel(this, tr("Category"), Edit2);

    ColorBox1 = new widgets::ColorBox(this);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    ColorBox1->setGeometry(120, 42, 160, 24);
    ColorBox1->setMaxVisibleItems(25);
    ColorBox1->setSelected(DesignedColour);
    setColours(*ColorBox1, true);
    addLabel(this, tr("Panel Colour"), ColorBox1);

    CheckBox1 = new QCheckBox(tr("Automatic Colour (Random)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    setColours(*CheckBox1, false);
    CheckBox1->adjustSize();
    CheckBox1->move(296, 42 + (24 - CheckBox1->height()) / 2);

    CheckBox2 = new QCheckBox(tr("Panel expanded when opened"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setLayoutDirection(Qt::RightToLeft); // caption left of the box
    setColours(*CheckBox2, false);
    CheckBox2->adjustSize();
    CheckBox2->move(8, 76);
}

void TAddEditCategoryForm::createButtons() {
    Panel1 = widgets::addBottomBar(*this, "Panel1", BarHeight);
    std::tie(SpeedButton2, SpeedButton3) =
        widgets::addOkCancelButtons(Panel1, Panel1->clientRect(), ButtonSize,
                                    {"SpeedButton2", tr("Save")}, {"SpeedButton3", tr("Cancel")});
    connect(SpeedButton2, &QToolButton::clicked, this, &TAddEditCategoryForm::Save);
    connect(SpeedButton3, &QToolButton::clicked, this, &TAddEditCategoryForm::Cancel);
}

void TAddEditCategoryForm::fillFor(const std::string& settingsFile, const std::string& name) {
    settingsFile_ = settingsFile;
    shownName_ = name;
    widgets::showInBox(*Edit2, name);
}

std::string TAddEditCategoryForm::name() const {
    return widgets::holdsAsShown(*Edit2, shownName_) ? shownName_
                                                     : platform::toBytes(Edit2->text());
}

// Both keys go into the file in one replacement: a failure writes neither.
void TAddEditCategoryForm::Save() {
    const std::string name = this->name();
    if (name.find(',') != std::string::npos) {
        widgets::dialogs().warning(this, tr("commas are not permitted"));
        return;
    }
    model::CategorySettings settings;
    if (!CheckBox1->isChecked())
        settings.colour = ColorBox1->selected();
    settings.DefaultExpanded = CheckBox2->isChecked();
    model::WriteResult written;
    // Off the window's thread, which a share that stalls must not freeze; Save waits meanwhile.
    widgets::runWhileAnswering(
        [&] {
            written =
                model::WriteCategorySettings(model::NativePath(settingsFile_), name, settings);
        },
        SpeedButton2);
    if (!written) {
        widgets::showWriteError(this, written, settingsFile_);
        return;
    }
    // A blank name adds or renames nothing.
    if (model::Trim(name).empty())
        reject();
    else
        accept();
}

void TAddEditCategoryForm::Cancel() {
    reject();
}

} // namespace tarvik
