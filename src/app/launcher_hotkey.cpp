// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/launcher_hotkey.h"

#include "platform/bytes.h"
#include "platform/platform.h"

#include <QKeySequence>

namespace tarvik {
namespace {

// One combination of known keys; a hand-edited file may hold anything.
bool isOneCombination(const QKeySequence& key) {
    // Text that names no key gives a count of 0, and a sequence such as "Ctrl+K, Ctrl+C" gives 2.
    // Passing this test also makes key[0] below valid.
    if (key.count() != 1)
        return false;
    const Qt::Key code = key[0].key();
    // A modifier pressed alone is no combination.
    return code != Qt::Key_unknown && code != 0 && code != Qt::Key_Shift &&
           code != Qt::Key_Control && code != Qt::Key_Alt && code != Qt::Key_Meta;
}

} // namespace

LauncherHotkey::LauncherHotkey(QObject* parent)
    : QObject(parent), key_(platform::platform().globalHotkey()) {
    connect(key_.get(), &platform::GlobalHotkey::activated, this, &LauncherHotkey::pressed);
}

LauncherHotkey::~LauncherHotkey() = default;

QString LauncherHotkey::apply(const std::string& text) {
    // Stored before the claim is tried, so again() repeats the same text even if the desktop
    // refused it.
    text_ = text;
    released_ = false;
    const QString stored = platform::fromBytes(text).trimmed();
    const QKeySequence key = QKeySequence::fromString(stored, QKeySequence::PortableText);
    const bool usable = stored.isEmpty() || isOneCombination(key);
    // Unusable text still sets the empty sequence, which gives up the combination held before; the
    // result of that call is then replaced by Unusable.
    platform::HotkeyResult result = key_->setKey(usable ? key : QKeySequence());
    if (!usable)
        result = platform::HotkeyResult::Unusable;
    if (result != platform::HotkeyResult::Taken && result != platform::HotkeyResult::Unusable)
        return {};
    // Unusable text is named as it was stored, since its parsed sequence may be empty. The name
    // also decides whether the user was told already, so a refused combination that is applied
    // again stays silent.
    const QString name = usable ? key.toString(QKeySequence::NativeText) : stored;
    if (told_.contains(name))
        return {};
    told_.insert(name);
    return result == platform::HotkeyResult::Taken
               ? tr("The key combination %1 is in use by another program, so it cannot show "
                    "Tarvik. You can choose another one in Tarvik Settings.")
                     .arg(name)
               : tr("The key combination %1 cannot be used to show Tarvik on this desktop. You "
                    "can choose another one in Tarvik Settings.")
                     .arg(name);
}

void LauncherHotkey::release() {
    if (released_)
        return;
    key_->setKey(QKeySequence());
    // text_ is left alone here, because again() applies it.
    released_ = true;
}

QString LauncherHotkey::again() {
    // apply clears released_, so a second call in a row returns the empty text without another
    // claim.
    return released_ ? apply(text_) : QString();
}

} // namespace tarvik
