// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/windows_hotkey.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#ifndef MOD_NOREPEAT
#define MOD_NOREPEAT 0x4000
#endif

namespace tarvik::platform {
namespace {

UINT virtualKeyOf(Qt::Key key) {
    struct Named {
        Qt::Key key;
        UINT code;
    };
    static constexpr Named named[] = {
        {Qt::Key_Space, VK_SPACE},    {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Tab, VK_TAB},
        {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Insert, VK_INSERT},  {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Pause, VK_PAUSE},
        {Qt::Key_Print, VK_SNAPSHOT}, {Qt::Key_Home, VK_HOME},     {Qt::Key_End, VK_END},
        {Qt::Key_Left, VK_LEFT},      {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},
        {Qt::Key_Down, VK_DOWN},      {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_Menu, VK_APPS},
    };
    for (const Named& n : named)
        if (n.key == key)
            return n.code;
    // Both systems number the function keys in sequence, so F5 becomes VK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    // Letters and digits are their own codes; other characters as the keyboard has them.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);
    if (key > 0x20 && key <= 0xffff) {
        // The low byte is the key on the current keyboard layout, the high byte the shift state,
        // which is dropped: on a US layout "?" gives the "/" key, and Shift must come from the
        // modifiers. -1 means that no key types the character.
        const SHORT scan = VkKeyScanW(static_cast<WCHAR>(key));
        if (scan != -1)
            return LOBYTE(scan);
    }
    return 0;
}

UINT modifierFlags(Qt::KeyboardModifiers modifiers) {
    // Without this flag, holding the keys down would emit activated() repeatedly.
    UINT flags = MOD_NOREPEAT;
    if (modifiers & Qt::ShiftModifier)
        flags |= MOD_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MOD_CONTROL;
    if (modifiers & Qt::AltModifier)
        flags |= MOD_ALT;
    if (modifiers & Qt::MetaModifier)
        flags |= MOD_WIN;
    return flags;
}

class WindowsHotkey final : public GlobalHotkey, public QAbstractNativeEventFilter {
public:
    WindowsHotkey() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~WindowsHotkey() override {
        release();
        // The application object may already be gone when this one is destroyed.
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    WindowsHotkey(const WindowsHotkey&) = delete;
    WindowsHotkey& operator=(const WindowsHotkey&) = delete;

    HotkeyResult setKey(const QKeySequence& key) override {
        // The old claim goes first because both use the same id; if the new key fails, none stays
        // claimed.
        release();
        if (key.isEmpty())
            return HotkeyResult::Registered;
        // Only the first combination of a sequence counts: "Ctrl+K, Ctrl+C" claims Ctrl+K.
        const QKeyCombination combination = key[0];
        const UINT code = virtualKeyOf(combination.key());
        if (code == 0)
            return HotkeyResult::Unusable;
        // Without a window the message comes to the thread's queue.
        if (!RegisterHotKey(nullptr, HotkeyId, modifierFlags(combination.keyboardModifiers()),
                            code))
            return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED ? HotkeyResult::Taken
                                                                     : HotkeyResult::Unusable;
        registered_ = true;
        return HotkeyResult::Registered;
    }

    bool hasKeyboard(const QWidget& window) const override {
        // Checked first because winId() would create a native window for a widget that has none.
        return window.windowHandle() &&
               GetForegroundWindow() == reinterpret_cast<HWND>(window.winId());
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (!registered_ || (type != "windows_dispatcher_MSG" && type != "windows_generic_MSG"))
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_HOTKEY || msg->wParam != static_cast<WPARAM>(HotkeyId))
            return false;
        emit activated();
        return true;
    }

private:
    static constexpr int HotkeyId = 0x5441; // any number below 0xC000 serves a program

    void release() {
        // Windows ties a hot key to the thread that registered it, so setKey and the destructor
        // must run on the same thread.
        if (registered_)
            UnregisterHotKey(nullptr, HotkeyId);
        registered_ = false;
    }

    bool registered_ = false;
};

} // namespace

std::unique_ptr<GlobalHotkey> windowsHotkey() {
    return std::make_unique<WindowsHotkey>();
}

} // namespace tarvik::platform
