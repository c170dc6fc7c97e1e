// SPDX-License-Identifier: GPL-3.0-or-later
#include "manage/add_edit_buttons_form.h"

#include "model/files/native_path.h"
#include "model/files/text.h"
#include "model/launcher/button_editor_rules.h"
#include "model/pictures/bitmap.h"
#include "model/pictures/button_editor_pictures.h"
#include "model/pictures/resample_bitmap.h"
#include "platform/bytes.h"
#include "platform/platform.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialogs.h"
#include "widgets/fit_to_work_area.h"
#include "widgets/form_look.h"
#include "widgets/image_list.h"
#include "widgets/off_thread.h"
#include "widgets/picture_button.h"
#include "widgets/shown_text.h"
#include "widgets/tool_pictures.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>

namespace tarvik {

// This dialog names the faces to fall back on where Tahoma is not installed.
QFont buttonEditorFont() {
    QFont font = widgets::tahoma(12, true);
    font.setFamilies({widgets::designedFamily(), "DejaVu Sans", "Liberation Sans"});
    return font;
}

namespace {

using platform::fromBytes;
using platform::isExistingFile;
using platform::toBytes;

constexpr int ClientWidth = 933;
constexpr int ClientHeight = 293;
// The blocks are stacked from these values: the icon block starts at 52 + 72 = 124 and the bottom
// bar at 124 + 127 = 251, which leaves 293 - 251 = 42 for the bar.
constexpr int LaunchBlockTop = 52;
constexpr int IconBlockTop = LaunchBlockTop + 72;
constexpr int BottomBarTop = IconBlockTop + 127;
constexpr int IconSide = 32;

void styleText(QWidget& widget, const QColor& colour = widgets::SteelBlue) {
    widget.setFont(buttonEditorFont());
    widgets::setTextColour(widget, colour);
}

void styleInput(QWidget& input) {
    styleText(input);
    widgets::setInputColours(input);
}

QLabel* addLabel(QWidget* parent, const QString& text, const QRect& geometry,
                 const QColor& colour = widgets::SteelBlue) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    styleText(*label, colour);
    return label;
}

QLabel* addNote(QWidget* parent, const QString& text, const QRect& geometry) {
    return addLabel(parent, text, geometry, widgets::NoteRed);
}

QToolButton* addCaptionButton(QWidget* parent, const QString& name, const QString& text,
                              widgets::ToolPicture picture, const QRect& geometry) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(widgets::toolIcon(picture));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // A click leaves the focus in the text box; Tab still reaches the button.
    button->setFocusPolicy(Qt::TabFocus);
    button->setGeometry(geometry);
    styleText(*button);
    return button;
}

// The icon at its own size at the top-left corner of a white square, as it is previewed and
// saved.
QImage iconOnWhite(const QImage& icon) {
    // The canvas has no alpha channel, so transparent parts of the icon come out white. An icon
    // larger than 32 pixels is cut off at the right and bottom, a smaller one leaves white there,
    // and a null one gives an all-white square.
    QImage canvas(IconSide, IconSide, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (!icon.isNull()) {
        // With a device pixel ratio of 2 the painter would draw a 32-pixel icon 16 wide; on a copy
        // set to 1, each icon pixel fills one canvas pixel.
        QImage plain = icon;
        plain.setDevicePixelRatio(1.0);
        QPainter painter(&canvas);
        painter.drawImage(QPoint(0, 0), plain);
    }
    return canvas;
}

// The first of the files that decodes, as the launcher picks it; null when none does.
QImage firstDecodablePicture(const std::vector<std::string>& files) {
    for (const auto& file : files)
        if (const auto bitmap = model::LoadJpegAsBitmap(model::NativePath(file)))
            return widgets::imageFromBitmap(*bitmap);
    return {};
}

// The system's reason of a failed write, without the path the model puts in front of it.
QString failureReason(const std::string& error, const std::string& path) {
    // For the path "a.jpg", the error "a.jpg: disk full" becomes "disk full". The prefix counts
    // only at the very start; any other error is passed on whole.
    const std::string prefix = path + ": ";
    if (error.rfind(prefix, 0) == 0)
        return fromBytes(std::string_view(error).substr(prefix.size()));
    return fromBytes(error);
}

} // namespace

TAddEditButtonsForm::TAddEditButtonsForm(QWidget* parent)
    : QDialog(parent, widgets::ToolDialogFlags) {
    widgets::setUpDialog(*this, "TAddEditButtonsForm", tr("Button"), {ClientWidth, ClientHeight});

    buildTopRow();
    buildLaunchBlock();
    buildIconBlock();
    buildGetIconRow();
    buildBottomBar();
    setKeyboardOrder();
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    widgets::answerKeys(*this, *SpeedButton8, *SpeedButton9);
    widgets::fitToWorkArea(*this, ClientHeight - BottomBarTop);
}

void TAddEditButtonsForm::buildTopRow() {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(16, 24, 300, 22);
    styleInput(*ComboBox1);
    addLabel(this, tr("Category"), QRect(16, 6, 300, 16))->setBuddy(ComboBox1);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(340, 24, 577, 22);
    styleInput(*Edit1);
    addLabel(this, tr("Button Name"), QRect(340, 6, 300, 16))->setBuddy(Edit1);
}

void TAddEditButtonsForm::buildLaunchBlock() {
    const int top = LaunchBlockTop;
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setGeometry(16, top + 28, 801, 24);
    styleInput(*Edit2);
    addLabel(this, tr("What to Launch"), QRect(16, top + 8, 130, 16))->setBuddy(Edit2);
    addNote(this,
            tr("Note: if parameters are required please use sqare brackets to enclose them  "
               "e.g. app.exe [paramters] "),
            QRect(150, top + 8, 767, 16));
    SpeedButton4 = addCaptionButton(this, "SpeedButton4", tr("Browse"),
                                    widgets::ToolPicture::Folder, QRect(825, top + 24, 92, 32));
    connect(SpeedButton4, &QToolButton::clicked, this, &TAddEditButtonsForm::BrowseForApp);
}

void TAddEditButtonsForm::buildIconBlock() {
    const int top = IconBlockTop;
    addLabel(this, tr("Button Icon"), QRect(16, top + 8, 200, 16));
    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->move(16, top + 30);
    Image2->hide();
    Label9 = addNote(this, tr("No current icon found for button"), QRect(16, top + 30, 300, 16));
    Label9->setObjectName("Label9");
    Label9->hide();

    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->addItems({QString(), tr("APPLICATION"), tr("FOLDER"), tr("DOCUMENT"), tr("WEB PAGE"),
                         tr("DEVICE"), tr("OTHER")});
    ComboBox2->setGeometry(340, top + 26, 200, 22);
    styleInput(*ComboBox2);
    addLabel(this, tr("Default"), QRect(340, top + 8, 200, 16))->setBuddy(ComboBox2);
    addNote(this, tr("Note:  This will only be used if no button image is located"),
            QRect(340, top + 52, 577, 16));
}

void TAddEditButtonsForm::buildGetIconRow() {
    const int top = IconBlockTop + 80;
    addLabel(this, tr("Get Icon"), QRect(340, top + 10, 76, 16));
    SpeedButton5 = addCaptionButton(this, "SpeedButton5", tr("Get Application Icon"),
                                    widgets::ToolPicture::ArrowDown, QRect(420, top, 200, 36));
    connect(SpeedButton5, &QToolButton::clicked, this, &TAddEditButtonsForm::SpeedButton5Click);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(628, top + 2, IconSide, IconSide);

    SpeedButton6 = addCaptionButton(this, "SpeedButton6", tr("Save Application Icon"),
                                    widgets::ToolPicture::SaveToDisc, QRect(668, top, 210, 36));
    connect(SpeedButton6, &QToolButton::clicked, this, &TAddEditButtonsForm::SpeedButton6Click);
    Image1->hide();
    SpeedButton6->hide();
}

void TAddEditButtonsForm::buildBottomBar() {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, BottomBarTop, ClientWidth, 2);
    // The designed places: the tick at x 833, the cross at 879.
    std::tie(SpeedButton8, SpeedButton9) = widgets::addOkCancelButtons(
        this, rect().adjusted(0, BottomBarTop + 5, -14, 0), QSize(40, 34),
        {"SpeedButton8", tr("Save")}, {"SpeedButton9", tr("Cancel")}, 6);
    connect(SpeedButton8, &QToolButton::clicked, this, &TAddEditButtonsForm::Save);
    connect(SpeedButton9, &QToolButton::clicked, this, &TAddEditButtonsForm::Cancel);
}

// Each call links one control to the next, so the pairs have to run from front to back. The
// default-icon box comes before the target box, although it stands lower in the window.
void TAddEditButtonsForm::setKeyboardOrder() {
    QWidget* const order[] = {ComboBox1,    Edit1,        ComboBox2,    Edit2,       SpeedButton4,
                              SpeedButton5, SpeedButton6, SpeedButton8, SpeedButton9};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

namespace {

// The editor's entry for a stored default-icon index: none for a number outside the list. An
// index that is no number (a hand-edited file) shows the empty entry, as a new button does.
int defaultIconEntry(const std::string& index, int entries) {
    const auto number = model::ParseInteger(index);
    if (!number)
        return 0;
    // With 7 entries, "6" selects the last one, while "7" and "-1" select none.
    return *number >= 0 && *number < entries ? *number : -1;
}

} // namespace

void TAddEditButtonsForm::fillFor(const model::Lines& categories,
                                  const model::ButtonRecord& record) {
    categories_ = categories;
    filled_ = record;
    ComboBox1->clear();
    // Only for the eye: categoryBytes gives back the bytes.
    for (const std::string& category : categories)
        ComboBox1->addItem(widgets::shownBytes(category));
    ComboBox1->setCurrentIndex(-1);
    if (!record.category.empty()) {
        const auto chosen = std::ranges::find_if(categories, [&](const std::string& category) {
            return model::EqualsIgnoreCase(category, record.category);
        });
        if (chosen != categories.end())
            ComboBox1->setCurrentIndex(static_cast<int>(chosen - categories.begin()));
    }
    widgets::showInBox(*Edit1, record.name);
    widgets::showInBox(*Edit2, record.target);
    ComboBox2->setCurrentIndex(defaultIconEntry(record.index, ComboBox2->count()));
}

// A default-icon box without a selection has index -1, which is stored as "0", the empty entry.
model::ButtonRecord TAddEditButtonsForm::editedRecord() const {
    return {categoryBytes(), nameBytes(), targetBytes(),
            std::to_string(std::max(ComboBox2->currentIndex(), 0))};
}

// Text turned into bytes only where the user made it: bytes that are no text in this
// system's encoding would not come back from it as they were.
std::string TAddEditButtonsForm::categoryBytes() const {
    const int index = ComboBox1->currentIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < categories_.size() &&
        ComboBox1->itemText(index) ==
            widgets::shownBytes(categories_[static_cast<std::size_t>(index)]))
        return categories_[static_cast<std::size_t>(index)];
    return toBytes(ComboBox1->currentText());
}

namespace {

std::string bytesOf(const QLineEdit& box, const std::string& filled) {
    return widgets::holdsAsShown(box, filled) ? filled : toBytes(box.text());
}

} // namespace

std::string TAddEditButtonsForm::nameBytes() const {
    return bytesOf(*Edit1, filled_.name);
}

std::string TAddEditButtonsForm::targetBytes() const {
    return bytesOf(*Edit2, filled_.target);
}

void TAddEditButtonsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not move the dialog or run FormShow() again, which would drop an icon on
    // offer.
    if (event->spontaneous())
        return;
    // Centred on the part of the screen that is free of taskbars: for an area of 1920 by 1040 at
    // 0,0 and the designed size, 959 - 466 = 493 and 519 - 146 = 373.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

bool TAddEditButtonsForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Another window taking the activation leaves the focus in the box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup, such as the box's own context menu, takes the focus only for a while, so it
        // does not count as leaving the box either. The event still goes on to the box in every
        // case.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == Edit1)
                Edit1Exit();
            else if (watched == Edit2)
                Edit2Exit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The order matters: an icon left from an earlier showing is hidden first, and only then may
// showOfferedIcon() bring up the one for this showing. The other way round, the new offer would be
// hidden at once.
void TAddEditButtonsForm::FormShow() {
    refresh();
    SpeedButton6->hide();
    Image1->hide();
    showOfferedIcon();
}

void TAddEditButtonsForm::Edit1Exit() {
    refresh();
}

void TAddEditButtonsForm::Edit2Exit() {
    normaliseTarget();
}

// Reads the boxes through the byte functions, so the picture look-up uses the name as it was
// stored and not a converted copy.
void TAddEditButtonsForm::refresh() {
    const std::string name = nameBytes();
    refreshGetIconButton(name, targetBytes());
    refreshPicturePreview(name);
}

void TAddEditButtonsForm::refreshGetIconButton(const std::string& name, const std::string& target) {
    // The icon question is put for the program part of the target, while GetIconEnabled() gets the
    // name and the whole target as well.
    const std::string program = model::ProgramPartOfTarget(target);
    const bool launchable = platform::platform().hasProgramIcon(program);
    SpeedButton5->setEnabled(model::GetIconEnabled(name, target, launchable));
}

void TAddEditButtonsForm::refreshPicturePreview(const std::string& name) {
    const auto files = model::PictureFilesOfButton(picturesFolder_, name);
    if (files.empty()) {
        Image2->hide();
        Label9->show();
        return;
    }
    Label9->hide();
    // A picture that does not decode shows as an empty preview.
    Image2->setPixmap(QPixmap::fromImage(firstDecodablePicture(files)));
    Image2->adjustSize();
    Image2->show();
}

// The normalised target is what the box shows from then on, so its bytes are kept as well.
void TAddEditButtonsForm::normaliseTarget() {
    const std::string target = targetBytes();
    const std::string normalised = model::NormaliseTarget(target);
    if (normalised != target) {
        filled_.target = normalised;
        widgets::showInBox(*Edit2, normalised);
    }
    refresh();
}

void TAddEditButtonsForm::BrowseForApp() {
    normaliseTarget();
    const QString target = Edit2->text();
    if (!target.isEmpty()) {
        const std::string bytes = targetBytes();
        openDialogFolder_ = fromBytes(model::GetFolderPart(bytes));
        openDialogFile_ = isExistingFile(bytes) ? target : QString();
    }
    QString start = openDialogFile_.isEmpty() ? openDialogFolder_ : openDialogFile_;
    if (start.isEmpty())
        start = QDir::homePath(); // rather than wherever the program was started from
    const QString chosen =
        widgets::dialogs().openFileName(this, tr("Select Application to Launch"), start, QString());
    if (chosen.isEmpty())
        return;
    openDialogFile_ = QDir::toNativeSeparators(chosen);
    Edit2->setText(openDialogFile_);
}

void TAddEditButtonsForm::SpeedButton5Click() {
    // The target is normalised first, so the icon is looked up for the same bytes that a save
    // would return.
    normaliseTarget();
    Image1->hide();
    // A target with bracketed parameters is no file of its own, so it has no icon to offer.
    const std::string program = targetBytes();
    const QImage icon = platform::platform().hasProgramIcon(program)
                            ? platform::platform().programIcon(program)
                            : QImage();
    // This has to be tested before iconOnWhite(), which turns even a null image into a valid white
    // square.
    if (icon.isNull()) {
        showNoIcon();
        return;
    }
    iconPreview_ = iconOnWhite(icon);
    Image1->setPixmap(QPixmap::fromImage(iconPreview_));
    SpeedButton6->show();
    Image1->show();
}

// An icon of an earlier extraction is not this program's: it is dropped rather than offered.
void TAddEditButtonsForm::showNoIcon() {
    iconPreview_ = QImage();
    Image1->clear();
    SpeedButton6->hide();
    widgets::dialogs().information(this, tr("Unable to locate an icon for the specified location"));
}

void TAddEditButtonsForm::SpeedButton6Click() {
    const std::string preset = model::PictureFileToSave(picturesFolder_, nameBytes());
    const QString chosen =
        widgets::dialogs().saveFileName(this, QString(), fromBytes(preset), "*.jpg");
    if (!chosen.isEmpty()) {
        const QString path =
            QDir::toNativeSeparators(fromBytes(model::WithJpgExtension(toBytes(chosen))));
        if (!writeIconPicture(path))
            return;
    }
    refresh();
    SpeedButton6->hide();
    Image1->hide();
}

bool TAddEditButtonsForm::writeIconPicture(const QString& path) {
    model::Bitmap picture = widgets::bitmapFromImage(iconOnWhite(iconPreview_));
    model::ResampleBitmap(picture, model::PictureSide, model::PictureSide);
    const std::string bytes = toBytes(path);
    model::WriteResult written;
    // Off the window's thread: the pictures folder lies on the share.
    widgets::runWhileAnswering(
        [&] { written = model::SaveBitmapAsJpeg(picture, model::NativePath(bytes)); },
        SpeedButton6);
    if (written)
        return true;
    widgets::dialogs().error(
        this, tr("Cannot create file \"%1\". %2").arg(path, failureReason(written.error, bytes)));
    return false;
}

void TAddEditButtonsForm::Save() {
    normaliseTarget();
    const model::SaveWarning warning =
        model::CheckButtonForSave(categoryBytes(), nameBytes(), targetBytes());
    if (warning != model::SaveWarning::None) {
        widgets::dialogs().warning(this, widgets::modelMessage(model::SaveWarningText(warning)));
        return;
    }
    accept();
}

void TAddEditButtonsForm::Cancel() {
    reject();
}

} // namespace tarvik
