// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's emblem as the files installers want: PNG icons for the icon theme
// and a multi-size .ico for Windows, drawn by the same code that draws it in the program,
// so that no picture is kept by hand.
//
//   tarvik_emblem_icons png FOLDER   FOLDER/<N>x<N>/apps/tarvik.png for every theme size
//   tarvik_emblem_icons ico FILE     one .ico holding every Windows icon size
//   tarvik_emblem_icons svg FILE     the emblem as SVG, for the theme's scalable size

#include "svg_picture.h"
#include "widgets/tool_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

constexpr int ThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// The sizes Explorer asks for at 100 % to 250 % scaling.
constexpr int WindowsSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

QByteArray emblemPng(int size) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tarvik::widgets::toolImage(tarvik::widgets::ToolPicture::Emblem, size)
        .convertToFormat(QImage::Format_ARGB32)
        .save(&buffer, "PNG");
    return png;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

bool writeThemeIcons(const QString& folder) {
    for (int size : ThemeSizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(dir) || !writeFile(dir + QStringLiteral("/tarvik.png"), emblemPng(size)))
            return false;
    }
    return true;
}

void append16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void append32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// An icon file of PNG-compressed entries, which Windows reads at every size since Vista.
QByteArray iconFile() {
    std::vector<QByteArray> images;
    for (int size : WindowsSizes)
        images.push_back(emblemPng(size));
    const int count = static_cast<int>(images.size());
    QByteArray out;
    append16(out, 0); // reserved
    append16(out, 1); // icon, not cursor
    append16(out, static_cast<quint16>(count));
    quint32 offset = 6 + 16 * count;
    for (int i = 0; i < count; ++i) {
        const int size = WindowsSizes[i];
        out.append(static_cast<char>(size >= 256 ? 0 : size)); // 0 stands for 256
        out.append(static_cast<char>(size >= 256 ? 0 : size));
        out.append('\0'); // no palette
        out.append('\0');
        append16(out, 1);  // planes
        append16(out, 32); // bits per pixel
        append32(out, static_cast<quint32>(images[i].size()));
        append32(out, offset);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray& image : images)
        out.append(image);
    return out;
}

QByteArray emblemSvg() {
    using namespace tarvik::widgets;
    SvgPicture picture(ToolPictureSize);
    QPainter painter(&picture);
    paintToolPicture(painter, ToolPicture::Emblem, QRectF(0, 0, ToolPictureSize, ToolPictureSize));
    painter.end();
    return picture.document();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s png FOLDER | ico FILE | svg FILE\n", argv[0]);
        return 2;
    }
    const QByteArray mode = argv[1];
    const QString target = QFile::decodeName(argv[2]);
    if (mode == "png")
        return writeThemeIcons(target) ? 0 : 1;
    if (mode == "ico")
        return writeFile(target, iconFile()) ? 0 : 1;
    if (mode == "svg")
        return writeFile(target, emblemSvg()) ? 0 : 1;
    std::fprintf(stderr, "unknown output '%s'\n", argv[1]);
    return 2;
}
