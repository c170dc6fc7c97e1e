// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/layer_shell.h"

#include <LayerShellQt/Window>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <wayland-client.h>

namespace tarvik::platform {
namespace {

void noteGlobal(void* offered, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0)
        *static_cast<bool*>(offered) = true;
}

void forgetGlobal(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {noteGlobal, forgetGlobal};

// The registry lists every global at once, so one round trip tells.
bool askRegistry() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &offered);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered && offered;
}

LayerShellQt::Window* layerOf(QWidget& widget) {
    QWindow* window = widget.windowHandle();
    return window ? LayerShellQt::Window::get(window) : nullptr;
}

// A compositor dismisses a layer surface whose output goes away, and a surface never
// leaves the output it was made on: the launcher would go with its monitor, or stay on one
// that is no longer the primary. Only a new surface goes elsewhere, so the window is shown
// again, on the primary screen, once Qt has taken in the change and sized the window for
// it. Lives as a child of the window.
class PrimaryOutput final : public QObject {
public:
    explicit PrimaryOutput(QWidget& window) : QObject(&window), window_(&window) {
        window.installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, &PrimaryOutput::checkLater);
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &PrimaryOutput::checkLater);
    }

protected:
    // The show comes before the surface is made: it is made on the screen set now.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            if (QWindow* handle = window_->windowHandle()) {
                if (QScreen* primary = QGuiApplication::primaryScreen())
                    handle->setScreen(primary);
                dockedOn_ = handle->screen();
            }
        }
        return false;
    }

private:
    void checkLater() { QTimer::singleShot(0, this, &PrimaryOutput::check); }
    void check() {
        if (!window_ || !window_->isVisible() || dockedOn_ == QGuiApplication::primaryScreen())
            return;
        window_->hide();
        window_->show();
    }

    QPointer<QWidget> window_;
    QPointer<QScreen> dockedOn_;
};

} // namespace

bool layerShellOffered() {
    static const bool offered = askRegistry();
    return offered;
}

bool dockOnLayerShell(QWidget& window, int margin) {
    if (QGuiApplication::platformName() != QLatin1String("wayland") || !layerShellOffered())
        return false;
    window.winId(); // the surface's role is chosen before it is first shown
    LayerShellQt::Window* layer = layerOf(window);
    if (!layer)
        return false;
    using Surface = LayerShellQt::Window;
    layer->setScope(QStringLiteral("tarvik"));
    layer->setLayer(Surface::LayerTop);
    layer->setAnchors(Surface::Anchors(Surface::AnchorBottom | Surface::AnchorRight));
    // With no zone of its own the surface keeps out of the panels' zones.
    layer->setExclusiveZone(0);
    layer->setMargins(QMargins(0, 0, margin, margin));
    layer->setKeyboardInteractivity(Surface::KeyboardInteractivityOnDemand);
    // A dismissed surface closes its window, which ends the program: it is made anew instead.
    layer->setCloseOnDismissed(false);
    new PrimaryOutput(window); // owned by the window
    return true;
}

void setLayerShellAboveAll(QWidget& window, bool above) {
    if (LayerShellQt::Window* layer = layerOf(window))
        layer->setLayer(above ? LayerShellQt::Window::LayerOverlay
                              : LayerShellQt::Window::LayerTop);
}

} // namespace tarvik::platform
