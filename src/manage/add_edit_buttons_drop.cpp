// SPDX-License-Identifier: GPL-3.0-or-later
// The button editor for a button made from a dropped file: the file's icon is offered at
// once, and saved as the button's picture when the button is added.

#include "manage/add_edit_buttons_form.h"

#include "model/pictures/button_editor_pictures.h"
#include "platform/bytes.h"
#include "platform/platform.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace tarvik {

void TAddEditButtonsForm::offerIconOnShow(const QString& file) {
    offeredIconFile_ = file;
}

void TAddEditButtonsForm::showOfferedIcon() {
    const std::string file = platform::toBytes(offeredIconFile_);
    offeredIconFile_.clear();
    if (!platform::isExistingFile(file) && !platform::platform().hasProgramIcon(file))
        return;
    const QImage icon = platform::platform().programIcon(file);
    if (icon.isNull())
        return;
    iconPreview_ = icon;
    Image1->setPixmap(QPixmap::fromImage(iconPreview_));
    SpeedButton6->show();
    Image1->show();
}

bool TAddEditButtonsForm::offersUnsavedIcon() const {
    return !SpeedButton6->isHidden() && !iconPreview_.isNull();
}

bool TAddEditButtonsForm::saveOfferedIconFor(const std::string& folder, const QString& name) {
    const std::string bytes = platform::toBytes(name);
    if (!offersUnsavedIcon() || folder.empty() ||
        !model::PictureFilesOfButton(folder, bytes).empty())
        return false;
    const QString path =
        QDir::toNativeSeparators(platform::fromBytes(model::PictureFileToSave(folder, bytes)));
    if (!writeIconPicture(path))
        return false;
    SpeedButton6->hide();
    Image1->hide();
    return true;
}

} // namespace tarvik
