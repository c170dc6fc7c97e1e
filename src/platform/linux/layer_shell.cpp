#include "platform/linux/layer_shell.h"

#include <LayerShellQt/Window>
#include <QGuiApplication>
#include <QMargins>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <optional>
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
    return true;
}

void setLayerShellAboveAll(QWidget& window, bool above) {
    if (LayerShellQt::Window* layer = layerOf(window))
        layer->setLayer(above ? LayerShellQt::Window::LayerOverlay
                              : LayerShellQt::Window::LayerTop);
}

} // namespace tarvik::platform
