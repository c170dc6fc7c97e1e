#include "platform/platform.h"

namespace tarvik::platform {
namespace {

Platform* replacementPlatform = nullptr;

} // namespace

Platform& platform() {
    return replacementPlatform ? *replacementPlatform : systemPlatform();
}

void setPlatform(Platform* replacement) {
    replacementPlatform = replacement;
}

} // namespace tarvik::platform
