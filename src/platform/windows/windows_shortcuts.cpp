// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/windows_shortcuts.h"

#include <QPainter>

#include "platform/windows/win32.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <vector>

namespace tarvik::platform {
namespace {

template <typename Interface> class Com {
public:
    Com() = default;
    ~Com() {
        if (pointer_)
            pointer_->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    Interface* operator->() const { return pointer_; }
    void** out() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

const wchar_t* wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

QString expanded(const QString& text) {
    std::vector<wchar_t> buffer(32768);
    const DWORD length =
        ExpandEnvironmentStringsW(wide(text), buffer.data(), static_cast<DWORD>(buffer.size()));
    return length && length <= buffer.size() ? QString::fromWCharArray(buffer.data()) : text;
}

// Takes the icon over: it is destroyed here.
QImage pictureOf(HICON icon) {
    if (!icon)
        return {};
    QImage picture = QImage::fromHICON(icon);
    DestroyIcon(icon);
    return picture;
}

QImage namedIcon(const QString& file, int index) {
    HICON large = nullptr;
    if (ExtractIconExW(wide(file), index, &large, nullptr, 1) == 0 || !large)
        return {};
    return pictureOf(large);
}

// The shell's own icon of a file: a program's own, a document's type's, a folder's.
QImage shellIcon(const QString& file) {
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(wide(file), 0, &info, sizeof(info), SHGFI_ICON | SHGFI_LARGEICON))
        return {};
    return pictureOf(info.hIcon);
}

} // namespace

ComUse::ComUse() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComUse::~ComUse() {
    if (initialised_)
        CoUninitialize();
}

std::optional<ShellLink> readShellLinkFile(const QString& file) {
    Com<IShellLinkW> link;
    Com<IPersistFile> persist;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.out())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, persist.out())) ||
        FAILED(persist->Load(wide(file), STGM_READ)))
        return std::nullopt;
    ShellLink read;
    std::vector<wchar_t> text(32768);
    const int size = static_cast<int>(text.size());
    if (link->GetPath(text.data(), MAX_PATH, nullptr, 0) == S_OK)
        read.program = QString::fromWCharArray(text.data());
    text[0] = 0;
    if (SUCCEEDED(link->GetArguments(text.data(), size)))
        read.arguments = QString::fromWCharArray(text.data());
    text[0] = 0;
    if (SUCCEEDED(link->GetDescription(text.data(), size)))
        read.description = QString::fromWCharArray(text.data());
    text[0] = 0;
    int index = 0;
    if (SUCCEEDED(link->GetIconLocation(text.data(), MAX_PATH, &index)) && text[0]) {
        read.iconFile = expanded(QString::fromWCharArray(text.data()));
        read.iconIndex = index;
    }
    return read;
}

QImage shellLinkPicture(const QString& file) {
    const auto link = readShellLinkFile(file);
    if (!link)
        return {};
    if (!link->iconFile.isEmpty())
        if (QImage picture = namedIcon(link->iconFile, link->iconIndex); !picture.isNull())
            return picture;
    if (link->program.isEmpty())
        return {};
    // A program's own icon first: the shell's icon of a program may be its type's.
    if (QImage picture = namedIcon(link->program, 0); !picture.isNull())
        return picture;
    return shellIcon(link->program);
}

QImage onWhite32(const QImage& picture) {
    if (picture.isNull())
        return {};
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (picture.width() > 32 || picture.height() > 32)
        painter.drawImage(QPoint(0, 0),
                          picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        painter.drawImage(QPoint(0, 0), picture);
    return image;
}

} // namespace tarvik::platform
