// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_form.h"

#include "model/files/native_path.h"
#include "model/user/settings_files.h"
#include "platform/bytes.h"
#include "settings/hotkey_field.h"
#include "widgets/bevel_panel.h"
#include "widgets/color_box.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialogs.h"
#include "widgets/fit_to_work_area.h"
#include "widgets/form_look.h"
#include "widgets/off_thread.h"
#include "widgets/picture_button.h"
#include "widgets/single_line.h"
#include "widgets/tool_pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QToolTip>
#include <algorithm>
#include <tuple>

namespace tarvik {
namespace {

using widgets::SteelBlue;
using widgets::tahoma;
// Builds the settings dialog in code and carries the user's options between its controls and the
// settings file. The constructor makes header, body and footer; fillControls must run before a
// showing, since it sets the file path and the snapshot shown_ that saving relies on.
// chosenSettings reads the controls both for that snapshot and on OK. SaveSettingsAndClose hands
// the choice and the snapshot to the writer on another thread and closes only when the write
// succeeded.
constexpr int HeaderHeight = 168;
constexpr int ValueWidth = 40; // the slider's value, beside it
constexpr int SliderLeft = 92; // the sliders' designed place and width
constexpr int SliderWidth = 381;
constexpr int FooterHeight = 40;
constexpr QSize ButtonSize(34, 38);

// The header's banner: category strips with buttons, as the launcher shows them.
QPixmap banner(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, size.width(), 0);
    // Lighter behind the strips, steel blue behind the white words, which read there.
    fill.setColorAt(0, SteelBlue.lighter(160));
    fill.setColorAt(1, SteelBlue);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 10, 10);
    painter.fillPath(outline, fill);
    const QColor strips[] = {{255, 234, 255}, {234, 255, 255}, {235, 255, 234}, {255, 255, 234}};
    const int stripWidth = 44;
    for (int i = 0; i < 4; ++i) {
        // The four strips start at 12, 64, 116 and 168 and end at 212, which leaves the words
        // their place from 222 on.
        const QRectF strip(12 + i * (stripWidth + 8), 12, stripWidth, size.height() - 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(strips[i]);
        painter.drawRoundedRect(strip, 4, 4);
        painter.setBrush(Qt::white);
        // Rows start 8, 25 and 42 below the strip's top and are 11 high, so the last ends at 53,
        // inside the 57 of a strip in a banner 81 high.
        for (int row = 0; row < 3; ++row)
            painter.drawRoundedRect(
                QRectF(strip.left() + 5, strip.top() + 8 + row * 17, strip.width() - 10, 11), 2, 2);
    }
    painter.setPen(Qt::white);
    painter.setFont(tahoma(15, true, true));
    painter.drawText(QRect(222, 0, size.width() - 230, size.height()),
                     Qt::AlignCenter | Qt::TextWordWrap,
                     TsettingsForm::tr("One click to every program"));
    return pixmap;
}

QLabel* bodyLabel(QWidget* parent, const QString& text, int top) {
    auto* label = new QLabel(text, parent);
    label->setFont(tahoma(11, true));
    widgets::setTextColour(*label);
    label->move(10, top);
    // Sized after the font is set, so that geometry() gives the width as drawn; createBody places
    // the sliders by it.
    label->adjustSize();
    return label;
}

} // namespace

TsettingsForm::TsettingsForm(QWidget* parent)
    : QDialog(parent, widgets::ToolDialogFlags | Qt::WindowMinMaxButtonsHint) {
    widgets::setUpDialog(*this, "TsettingsForm", tr("Tarvik Settings"),
                         {ClientWidth, ClientHeight});
    setFont(tahoma(11));
    createHeader();
    createBody();
    createFooter();
    // Dereferences the two buttons that createFooter makes, so it must come after it.
    widgets::answerKeys(*this, *SpeedButton2, *SpeedButton3);
    widgets::fitToWorkArea(*this, FooterHeight);
}

void TsettingsForm::createHeader() {
    Panel2 = new widgets::BevelPanel(Qt::white, Qt::BottomEdge, this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 0, ClientWidth, HeaderHeight);
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 6, 128, 128);
    Image1->setPixmap(QPixmap::fromImage(widgets::toolImage(widgets::ToolPicture::Emblem, 128)));
    Label3 = new QLabel(QStringLiteral("Tarvik "), Panel2);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont title(QStringLiteral("Arial Black"));
    title.setPixelSize(67);
    title.setBold(true);
    title.setItalic(true);
    Label3->setFont(title);
    widgets::setTextColour(*Label3);
    Label3->setGeometry(142, 0, ClientWidth - 142, 84);
    Image2 = new QLabel(Panel2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(142, 82, 337, 81);
    // The banner is drawn to the label's size, so the geometry has to be set first.
    Image2->setPixmap(banner(Image2->size()));
    auto* credit = new QLabel(tr("Tarvik developers, 2025\nGNU GPL v3 or later"), Panel2);
    credit->setObjectName(QStringLiteral("Credit"));
    credit->setFont(tahoma(9));
    widgets::setTextColour(*credit);
    credit->setGeometry(10, 137, 128, 28);
    credit->setAlignment(Qt::AlignHCenter);
}

void TsettingsForm::createBody() {
    bodyLabel(this, tr("User Name"), 184);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(98, 178, 250, 24);
    Edit1->setFont(tahoma(13, true));
    widgets::setInputColours(*Edit1);
    widgets::keepToOneLine(*Edit1);

    bodyLabel(this, tr("Button Colour"), 214);
    // The colour values hold blue in the high byte and red in the low one: 0x00FF0000 is blue.
    // They stand only until fillControls selects the launcher's colours.
    ColorBox1 = createColorBox("ColorBox1", 209, 0x00F0CAA6); // clSkyBlue
    bodyLabel(this, tr("Hover Colour"), 245);
    ColorBox3 = createColorBox("ColorBox3", 240, 0x00FF0000); // clBlue

    // Both sliders start after the wider caption where the desktop's font draws it wider than
    // the designed one, so that neither covers the end of its caption.
    const QLabel* heightLabel = bodyLabel(this, tr("Button Height"), 279);
    const QLabel* widthLabel = bodyLabel(this, tr("Button Width"), 319);
    // With captions ending at 95 and 90 both sliders start at 100; with captions ending before 87
    // they stay at the designed 92. One shared start keeps the two aligned.
    const int sliderLeft = std::max(
        {SliderLeft, heightLabel->geometry().right() + 5, widthLabel->geometry().right() + 5});
    TrackBar1 = createTrackBar("TrackBar1", sliderLeft, 268, model::ButtonHeightSetting);
    TrackBar2 = createTrackBar("TrackBar2", sliderLeft, 308, model::ButtonWidthSetting);

    CheckBox2 = createCheckBox("CheckBox2", tr("Minimise Tarvik after button pressed"), 354);
    CheckBox1 = createCheckBox("CheckBox1", tr("Tarvik always stays on top of other forms"), 379);
    CheckBox3 = createCheckBox("CheckBox3", tr("Gradient Fill Panels"), 404);
    CheckBox4 = createCheckBox("CheckBox4", tr("Panel label on side when panel is open"), 429);
    CheckBox5 = createCheckBox("CheckBox5", tr("Show Button Icons"), 454);
    Hotkey = addHotkeyField(*this, HotkeyTop);
    HotkeyGranted = new QLabel(this);
    HotkeyGranted->setObjectName(QStringLiteral("HotkeyGranted"));
    HotkeyGranted->setFont(widgets::tahoma(11, false));
    widgets::setTextColour(*HotkeyGranted);
    // The label takes what is left of the row after the field, up to 6 pixels before the dialog's
    // edge.
    const int left = Hotkey->geometry().right() + 8;
    HotkeyGranted->setGeometry(left, HotkeyTop, ClientWidth - 6 - left, 24);
}

// The desktop may have given another combination than the one asked for; the whole text
// stays in the tooltip where it is too long for its place.
void TsettingsForm::showGrantedHotkey(const QString& granted) {
    const QString text = granted.isEmpty() ? QString() : tr("Desktop: %1").arg(granted);
    // The text is cut to the label's present width, so createBody must have placed the label
    // before this runs.
    HotkeyGranted->setText(
        HotkeyGranted->fontMetrics().elidedText(text, Qt::ElideRight, HotkeyGranted->width()));
    HotkeyGranted->setToolTip(text);
    HotkeyGranted->setAccessibleName(text);
    // Hidden when nothing was granted, which also covers a second filling after an earlier one had
    // shown a text.
    HotkeyGranted->setVisible(!granted.isEmpty());
}

widgets::ColorBox* TsettingsForm::createColorBox(const char* name, int top, model::Colour colour) {
    auto* box = new widgets::ColorBox(this);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(98, top, 145, 22);
    box->setSelected(colour);
    widgets::setInputColours(*box);
    return box;
}

// Makes a slider with its value label. The slider gives up ValueWidth on its right: from 92 it is
// 341 wide, from 100 it is 333, and both end where the label begins, at 433. Moving the start
// therefore never moves the label.
QSlider* TsettingsForm::createTrackBar(const char* name, int left, int top,
                                       const model::NumberSetting& setting) {
    const int minimum = setting.minimum;
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QLatin1String(name));
    // Narrower than designed, to leave room for the value beside it; its right end stays.
    slider->setGeometry(left, top, SliderLeft + SliderWidth - ValueWidth - left, 34);
    slider->setRange(minimum, setting.maximum);
    slider->setSingleStep(5);
    slider->setPageStep(5);
    slider->setTickPosition(QSlider::TicksAbove);
    slider->setTickInterval(5);
    // Set before valueChanged is connected, so the label below has to be given the minimum as its
    // first text itself.
    slider->setValue(minimum);
    // The position is shown beside the slider while it is dragged.
    connect(slider, &QSlider::sliderMoved, slider, [slider](int position) {
        QToolTip::showText(slider->mapToGlobal(QPoint(-30, 0)), QString::number(position), slider);
    });
    auto* value = new QLabel(QString::number(minimum), this);
    value->setObjectName(QLatin1String(name) + QStringLiteral("Value"));
    value->setFont(tahoma(11, true));
    widgets::setTextColour(*value);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setGeometry(slider->geometry().right() + 1, top + 10, ValueWidth - 6, 24);
    // Follows each change of the value, whether by dragging, by key or by fillControls. Setting
    // the value it already has sends no signal, and the label is right by then.
    connect(slider, &QSlider::valueChanged, value,
            [value](int position) { value->setText(QString::number(position)); });
    return slider;
}

QCheckBox* TsettingsForm::createCheckBox(const char* name, const QString& caption, int top) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    // Mirrors the check box only; its place is still given by its left edge.
    box->setLayoutDirection(Qt::RightToLeft); // caption left of the box
    box->setFont(tahoma(11, true));
    widgets::setTextColour(*box);
    box->move(8, top);
    box->adjustSize();
    return box;
}

void TsettingsForm::createFooter() {
    Panel1 = widgets::addBottomBar(*this, "Panel1", FooterHeight);
    // The returned pair is taken in the order the buttons are named: OK first, then Cancel. The
    // buttons must exist before the connections below.
    std::tie(SpeedButton2, SpeedButton3) =
        widgets::addOkCancelButtons(Panel1, Panel1->clientRect(), ButtonSize,
                                    {"SpeedButton2", tr("OK")}, {"SpeedButton3", tr("Cancel")});
    connect(SpeedButton2, &QToolButton::clicked, this, &TsettingsForm::SaveSettingsAndClose);
    connect(SpeedButton3, &QToolButton::clicked, this, &TsettingsForm::SpeedButton3Click);
}

void TsettingsForm::fillControls(const model::UserData& data, const ShownByLauncher& shown) {
    const model::UserSettings& stored = data.settings;
    // Kept for SaveSettingsAndClose, which has no access to the user data and writes to this path.
    settingsFile_ = data.paths.userSettingsFile;
    Edit1->setText(platform::fromBytes(stored.UsersName));
    CheckBox2->setChecked(stored.AutoMinimise);
    // Taken from the window as it is now, like the two button colours, and not from the stored
    // settings.
    CheckBox1->setChecked(shown.StaysOnTop);
    ColorBox1->setSelected(shown.RegularButtonColor);
    ColorBox3->setSelected(shown.HotButtonColor);
    // QSlider limits the value to its range, so a stored height below the minimum shows as the
    // minimum.
    TrackBar1->setValue(stored.ButtonHeight);
    TrackBar2->setValue(stored.ButtonWidth);
    CheckBox3->setChecked(stored.PanelGradients);
    CheckBox4->setChecked(stored.PanelLabelOnSide);
    CheckBox5->setChecked(stored.ButtonIcons);
    Hotkey->setStoredText(stored.ShowLauncherHotkey);
    showGrantedHotkey(shown.GrantedHotkey);
    // Must come last, after each control is filled. It is read back from the controls and not
    // copied from the stored settings: a height the slider limited is then the same in this
    // snapshot and in an untouched dialog's choice, and does not look like a change by the user.
    shown_ = chosenSettings();
}

// Used for the snapshot and for saving alike, so both pass through the same conversions. A new
// option needs a line here as well as in fillControls, or it would be saved with its default
// value.
model::UserSettings TsettingsForm::chosenSettings() const {
    model::UserSettings settings;
    settings.UsersName = platform::toBytes(Edit1->text());
    settings.StaysOnTop = CheckBox1->isChecked();
    settings.AutoMinimise = CheckBox2->isChecked();
    settings.ButtonColour = ColorBox1->selected();
    settings.ButtonHoverColour = ColorBox3->selected();
    settings.ButtonHeight = TrackBar1->value();
    settings.ButtonWidth = TrackBar2->value();
    settings.PanelGradients = CheckBox3->isChecked();
    settings.PanelLabelOnSide = CheckBox4->isChecked();
    settings.ButtonIcons = CheckBox5->isChecked();
    settings.ShowLauncherHotkey = Hotkey->storedText();
    return settings;
}

// The keys changed here go into the file in one replacement: a failure leaves it as it was.
// The others keep what they hold, which the same user may have changed on another machine
// since this dialog was filled.
void TsettingsForm::SaveSettingsAndClose() {
    // The controls are read here, on the window's thread, since widgets must not be touched from
    // another. The work below sees only this copy, the path and the snapshot.
    const model::UserSettings chosen = chosenSettings();
    model::WriteResult written;
    // Off the window's thread, which a share that stalls must not freeze; OK waits meanwhile.
    widgets::runWhileAnswering(
        [&] {
            // Writes into a local variable by reference, and the result is read right after the
            // call. That holds only because the call returns once the work is done.
            written = model::WriteUserSettings(model::NativePath(settingsFile_), chosen, shown_);
        },
        SpeedButton2);
    // After a failure the dialog stays open with the entries as they are, so the user can press OK
    // again or cancel.
    if (!written) {
        widgets::showWriteError(this, written, settingsFile_);
        return;
    }
    accept();
}

void TsettingsForm::SpeedButton3Click() {
    // Nothing is written. The edits stay in the controls until the next fillControls replaces
    // them.
    reject();
}

} // namespace tarvik
