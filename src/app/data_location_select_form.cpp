#include "app/data_location_select_form.h"

#include "model/start_rules.h"
#include "platform/bytes.h"
#include "widgets/bevel_panel.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialogs.h"
#include "widgets/fit_to_work_area.h"
#include "widgets/form_look.h"
#include "widgets/picture_button.h"

#include <QLineEdit>
#include <tuple>

namespace tarvik {
namespace {

constexpr int ClientWidth = 856;
constexpr int ClientHeight = 85;
constexpr int ButtonStripHeight = 38;

} // namespace

TDataLocationSelectForm::TDataLocationSelectForm(QWidget* parent)
    : QDialog(parent, widgets::ToolDialogFlags | Qt::WindowMinMaxButtonsHint) {
    widgets::setUpDialog(*this, "TDataLocationSelectForm",
                         QStringLiteral("Tarvik - Please Select Data Location"),
                         {ClientWidth, ClientHeight});
    setFont(widgets::tahoma(11));
    createEdit();
    createButtons();
    widgets::answerKeys(*this, *SpeedButton2, *SpeedButton3);
    widgets::fitToWorkArea(*this, ButtonStripHeight);
}

void TDataLocationSelectForm::createEdit() {
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(8, 8, 843, 31);
    Edit2->setFont(widgets::tahoma(19, true));
    widgets::setColour(*Edit2, {QPalette::Base}, widgets::PaleYellow);
    widgets::setColour(*Edit2, {QPalette::Text}, widgets::SteelBlue);
}

void TDataLocationSelectForm::createButtons() {
    Panel1 = widgets::addBottomBar(*this, "Panel1", ButtonStripHeight);
    std::tie(SpeedButton2, SpeedButton3) = widgets::addOkCancelButtons(
        Panel1, Panel1->clientRect(), {34, 36}, {"SpeedButton2", QStringLiteral("OK")},
        {"SpeedButton3", QStringLiteral("Cancel")});
    connect(SpeedButton2, &QToolButton::clicked, this, &TDataLocationSelectForm::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TDataLocationSelectForm::SpeedButton3Click);
}

void TDataLocationSelectForm::SpeedButton2Click() {
    const model::DataLocationCheck check =
        model::CheckDataLocation(platform::toBytes(Edit2->text()));
    if (check.outcome == model::DataLocationCheck::Ignore)
        return;
    Edit2->setText(platform::fromBytes(check.text));
    if (check.outcome == model::DataLocationCheck::Accept)
        accept();
    else
        widgets::dialogs().warning(this, QString::fromLatin1(model::FolderDoesNotExist.data(),
                                                             model::FolderDoesNotExist.size()));
}

void TDataLocationSelectForm::SpeedButton3Click() {
    reject();
}

} // namespace tarvik
