// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/x11_hotkey.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace tarvik::platform {
namespace {

// Holds one key combination for the whole desktop by grabbing it on the X root window, and turns
// its presses into the activated signal. setKey translates the Qt key into a keycode and a
// modifier mask, and grab claims that pair for each mix of the lock bits. The grabbed keys arrive
// over Qt's own connection, so nativeEventFilter sees them and tells new presses from repeats. The
// press time it keeps lets activatedByPress ask the window manager for focus. The keycode, the
// root window and the grabbed states belong together, so release must run before setKey replaces
// them.
struct Connection {
    Display* display = nullptr;
    xcb_connection_t* xcb = nullptr;
};

Connection x11Connection() {
    // The interface is null when Qt runs on another platform than X11; the empty Connection then
    // makes setKey answer Unsupported. Xlib serves the keymap lookups and xcb the grabs.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display() || !x11->connection())
        return {};
    return {x11->display(), x11->connection()};
}

uint16_t modifierMask(Qt::KeyboardModifiers modifiers) {
    // X has no fixed bit for Alt or Meta; Mod1 and Mod4 are their customary places. Ctrl+Alt gives
    // 4 | 8 = 12. Other Qt modifiers, such as the keypad one, add no bit.
    uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= ControlMask;
    if (modifiers & Qt::AltModifier)
        mask |= Mod1Mask;
    if (modifiers & Qt::MetaModifier)
        mask |= Mod4Mask;
    return mask;
}

// The modifier bit that Num Lock sets; it differs between keyboards.
uint16_t numLockMask(Display* display) {
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return 0;
    uint16_t mask = 0;
    // The map has eight rows of max_keypermod keycodes, with unused places set to 0. Without the
    // test for 0, a keyboard that has no Num Lock would match those places. A match in row 4 gives
    // 1 << 4 = 16, which is Mod2Mask.
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier)
        for (int i = 0; i < map->max_keypermod; ++i)
            if (map->modifiermap[modifier * map->max_keypermod + i] == numLock)
                mask = static_cast<uint16_t>(1u << modifier);
    XFreeModifiermap(map);
    return mask;
}

class X11Hotkey final : public GlobalHotkey, public QAbstractNativeEventFilter {
public:
    // The application object must exist by now. Qt keeps the address of this filter, so the object
    // must not be copied.
    X11Hotkey() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~X11Hotkey() override {
        release();
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    X11Hotkey(const X11Hotkey&) = delete;
    X11Hotkey& operator=(const X11Hotkey&) = delete;

    HotkeyResult setKey(const QKeySequence& key) override {
        // Ungrabbing needs the old keycode and root, so it comes before they change. The old key
        // is therefore gone even when the new one is refused.
        release();
        if (key.isEmpty())
            return HotkeyResult::Registered;
        connection_ = x11Connection();
        if (!connection_.xcb)
            return HotkeyResult::Unsupported;
        // Of a sequence with several combinations, only the first counts.
        const QKeyCombination combination = key[0];
        const KeySym sym = keySymOf(combination.key());
        keyCode_ = sym == NoSymbol ? 0 : XKeysymToKeycode(connection_.display, sym);
        // Keycode 0 means that no key of the current keyboard yields the keysym. It must not reach
        // the grab, where 0 stands for any key.
        if (keyCode_ == 0)
            return HotkeyResult::Unusable;
        modifiers_ = modifierMask(combination.keyboardModifiers());
        lockMasks_ = LockMask | numLockMask(connection_.display);
        root_ = DefaultRootWindow(connection_.display);
        return grab();
    }

    // Qt asks with the time of the last event it saw itself, which is older than the
    // press on the root window; a window manager may then keep the keyboard where it is.
    void activatedByPress(QWidget& window) override {
        // A time of 0 means that no press has been seen yet, so there is nothing to justify the
        // request with.
        if (!connection_.xcb || !window.windowHandle() || pressedAt_ == 0)
            return;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = static_cast<xcb_window_t>(window.winId());
        event.type = XInternAtom(connection_.display, "_NET_ACTIVE_WINDOW", False);
        event.data.data32[0] = 1; // from an application
        event.data.data32[1] = pressedAt_;
        event.data.data32[2] = XCB_NONE;
        // Window managers listen for such requests on the root window, under these two
        // substructure masks.
        xcb_send_event(connection_.xcb, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection_.xcb);
    }

    bool hasKeyboard(const QWidget& window) const override {
        if (!connection_.xcb || !window.windowHandle())
            return GlobalHotkey::hasKeyboard(window);
        Window focus = None;
        int revert = 0;
        XGetInputFocus(connection_.display, &focus, &revert);
        const auto own = static_cast<Window>(window.winId());
        // The focus may lie on a window inside ours.
        while (focus != None && focus != PointerRoot && focus != root_) {
            // Climbs from the focused window through its parents: reaching our window means yes,
            // reaching the root means the focus is elsewhere.
            if (focus == own)
                return true;
            Window rootReturn = None, parent = None;
            Window* children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(connection_.display, focus, &rootReturn, &parent, &children, &count))
                return false;
            // Only the parent is of use here, but Xlib allocates the list of children as well.
            if (children)
                XFree(children);
            focus = parent;
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (grabbed_.empty() || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks events that a client sent, so it is masked off before the kind is
        // compared.
        const uint8_t kind = event->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        constexpr uint16_t keyboardMasks = ShiftMask | LockMask | ControlMask | Mod1Mask |
                                           Mod2Mask | Mod3Mask | Mod4Mask | Mod5Mask;
        if (key->event != root_ || key->detail != keyCode_)
            return false;
        // The grab lasts until the key itself is up, whatever the modifiers are by then.
        if (kind == XCB_KEY_RELEASE) {
            held_ = false;
            releasedAt_ = key->time;
            return true;
        }
        // Drops the lock bits and everything outside the keyboard modifiers, such as pressed mouse
        // buttons. With Ctrl+Alt and Num Lock on Mod2, the state 28 & ~18 leaves 12, which
        // matches.
        if ((key->state & keyboardMasks & ~lockMasks_) != modifiers_)
            return false;
        // A held key repeats, as presses only or as release and press at one moment; a
        // lost release must not silence the key, so a press long after the last is new.
        const bool repeat =
            (held_ && key->time - pressedAt_ < RepeatGapMilliseconds) || key->time == releasedAt_;
        held_ = true;
        // Repeats move the time forward too, so the gap is measured from the latest press. It is
        // set before the signal, so a slot that calls activatedByPress sends the time of this
        // press.
        pressedAt_ = key->time;
        if (!repeat)
            emit activated();
        return true;
    }

private:
    HotkeyResult grab() {
        // Not owner events: a press while one of our windows has the keyboard must still
        // come to the root window, not to that window as an ordinary key.
        std::vector<xcb_void_cookie_t> cookies;
        std::vector<uint16_t> tried;
        // All the grabs are sent before any answer is awaited, which spares a wait per grab.
        // cookies and tried keep the same order, so index i names one grab in both.
        for (const uint16_t locks : lockVariants()) {
            tried.push_back(modifiers_ | locks);
            cookies.push_back(xcb_grab_key_checked(connection_.xcb, 0, root_, tried.back(),
                                                   keyCode_, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC));
        }
        bool taken = false;
        for (std::size_t i = 0; i < cookies.size(); ++i) {
            if (xcb_generic_error_t* error = xcb_request_check(connection_.xcb, cookies[i])) {
                taken = true;
                free(error);
            } else {
                grabbed_.push_back(tried[i]);
            }
        }
        if (!taken)
            return HotkeyResult::Registered;
        // One refused state fails the whole key; otherwise it would work or not depending on the
        // lock keys. This gives back the states that did succeed.
        release();
        return HotkeyResult::Taken;
    }

    // Every combination of the lock bits, none included.
    std::vector<uint16_t> lockVariants() const {
        std::vector<uint16_t> variants;
        // Counts through the numbers up to the mask and keeps those made of its bits alone. Caps
        // Lock 2 and Num Lock 16 make 18, which gives 0, 2, 16 and 18.
        for (uint16_t bits = 0; bits <= lockMasks_; ++bits)
            if ((bits & ~lockMasks_) == 0)
                variants.push_back(bits);
        return variants;
    }

    void release() {
        for (const uint16_t modifiers : grabbed_)
            xcb_ungrab_key(connection_.xcb, keyCode_, root_, modifiers);
        // xcb buffers requests, so without the flush the old key could stay grabbed for a while.
        if (!grabbed_.empty())
            xcb_flush(connection_.xcb);
        grabbed_.clear();
        held_ = false;
    }

    static constexpr xcb_timestamp_t RepeatGapMilliseconds = 1000;

    Connection connection_;
    xcb_window_t root_ = 0;
    xcb_keycode_t keyCode_ = 0;
    uint16_t modifiers_ = 0;
    uint16_t lockMasks_ = 0;
    std::vector<uint16_t> grabbed_; // the modifier states grabbed, lock variants included
    bool held_ = false;
    // Server times in milliseconds. release leaves them as they are and clears only held_.
    xcb_timestamp_t pressedAt_ = 0;
    xcb_timestamp_t releasedAt_ = 0;
};

} // namespace

unsigned long keySymOf(Qt::Key key) {
    struct Named {
        Qt::Key key;
        KeySym sym;
    };
    static constexpr Named named[] = {
        {Qt::Key_Escape, XK_Escape},
        {Qt::Key_Tab, XK_Tab},
        {Qt::Key_Backtab, XK_ISO_Left_Tab},
        {Qt::Key_Backspace, XK_BackSpace},
        {Qt::Key_Return, XK_Return},
        {Qt::Key_Enter, XK_KP_Enter},
        {Qt::Key_Insert, XK_Insert},
        {Qt::Key_Delete, XK_Delete},
        {Qt::Key_Pause, XK_Pause},
        {Qt::Key_Print, XK_Print},
        {Qt::Key_SysReq, XK_Sys_Req},
        {Qt::Key_Home, XK_Home},
        {Qt::Key_End, XK_End},
        {Qt::Key_Left, XK_Left},
        {Qt::Key_Up, XK_Up},
        {Qt::Key_Right, XK_Right},
        {Qt::Key_Down, XK_Down},
        {Qt::Key_PageUp, XK_Page_Up},
        {Qt::Key_PageDown, XK_Page_Down},
        {Qt::Key_Menu, XK_Menu},
    };
    for (const Named& n : named)
        if (n.key == key)
            return n.sym;
    // Both ranges run without gaps from F1 to F35, so the offset carries over: F5 is XK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return XK_F1 + (key - Qt::Key_F1);
    // Characters: Latin-1 keysyms are the character codes, the others are offset. A
    // letter is found under its small form.
    if (key < 0x20 || key >= 0x01000000)
        return NoSymbol;
    // Qt names letter keys by their capital: Key_A, 0x41, becomes 0x61, the keysym of a. Greek
    // capital alpha, 0x391, becomes 0x3b1 and then 0x010003b1.
    const char32_t character = QChar::toLower(static_cast<char32_t>(key));
    return character <= 0xff ? character : 0x01000000 + character;
}

std::unique_ptr<GlobalHotkey> x11Hotkey() {
    // An object comes back even without X; setKey is what reports that.
    return std::make_unique<X11Hotkey>();
}

} // namespace tarvik::platform
