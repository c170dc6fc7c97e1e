#include "app/data_location_select_form.h"

#include "app/bevel_panel.h"
#include "model/start_rules.h"
#include "platform/bytes.h"
#include "widgets/dialogs.h"
#include "widgets/picture_button.h"
#include "widgets/pictures.h"

#include <QLineEdit>

namespace tarvik {
namespace {

constexpr int ClientWidth = 856;
constexpr int ClientHeight = 85;
constexpr int ButtonStripHeight = 38;

QFont tahoma(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

TDataLocationSelectForm::TDataLocationSelectForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint) {
    setObjectName(QStringLiteral("TDataLocationSelectForm"));
    setWindowTitle(QStringLiteral("Tarvik - Please Select Data Location"));
    setFont(tahoma(11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(ClientWidth, ClientHeight);
    createEdit();
    createButtons();
}

void TDataLocationSelectForm::createEdit() {
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(8, 8, 843, 31);
    Edit2->setFont(tahoma(19, true));
    QPalette palette = Edit2->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 217));
    palette.setColor(QPalette::Text, QColor(43, 112, 149));
    Edit2->setPalette(palette);
    connect(Edit2, &QLineEdit::returnPressed, this, &TDataLocationSelectForm::SpeedButton2Click);
}

void TDataLocationSelectForm::createButtons() {
    Panel1 = new BevelPanel(Qt::white, Qt::TopEdge, this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, ClientHeight - ButtonStripHeight, ClientWidth, ButtonStripHeight);
    const QSize size(34, 36);
    // No hints are shown; the names are there for screen readers.
    SpeedButton2 = new widgets::PictureButton(widgets::toolIcon(widgets::ToolPicture::Tick), size,
                                              QStringLiteral("OK"), false, Panel1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3 = new widgets::PictureButton(widgets::toolIcon(widgets::ToolPicture::Cross), size,
                                              QStringLiteral("Cancel"), false, Panel1);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    const QRect client = Panel1->clientRect();
    SpeedButton3->move(client.right() + 1 - size.width(), client.top());
    SpeedButton2->move(SpeedButton3->x() - size.width(), client.top());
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
