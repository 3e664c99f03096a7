// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/pictureimage.h"

#include "messages/errors.h"
#include "messages/messages.h"
#include "rom/savefile.h"

#include <QBuffer>

#include <algorithm>

namespace corvelle {

// Green returns its own four colours; Greys breaks out of the switch to the greys below, as does
// any value the switch does not name. Index 0 is the lightest shade and 3 the darkest.
std::array<QRgb, 4> paletteColours(Palette palette)
{
    switch (palette) {
    case Palette::Green:
        // The first Game Boy's screen, light to dark.
        return { qRgb(0x9B, 0xBC, 0x0F), qRgb(0x8B, 0xAC, 0x0F), qRgb(0x30, 0x62, 0x30),
            qRgb(0x0F, 0x38, 0x0F) };
    case Palette::Greys:
        break;
    }
    return { qRgb(0xFF, 0xFF, 0xFF), qRgb(0xAA, 0xAA, 0xAA), qRgb(0x55, 0x55, 0x55), qRgb(0x00, 0x00, 0x00) };
}

QImage pictureImage(const Picture &picture, Palette palette, int scale)
{
    // A null image unless shades holds exactly width × height entries, one per pixel, so that
    // every picture.at call below has a shade to read.
    if (picture.width <= 0 || picture.height <= 0
        || picture.shades.size() != static_cast<std::size_t>(picture.width * picture.height))
        return {};
    scale = std::max(scale, 1);
    const std::array<QRgb, 4> colours = paletteColours(palette);
    // Example: an 8 × 8 picture at scale 3 gives a 24 × 24 image.
    QImage image(picture.width * scale, picture.height * scale, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 stores each pixel as one 32-bit value, so a scanline can be written as a
        // QRgb array.
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Integer division maps each image pixel back to its shade: at scale 3, x 0–2 read column
        // 0 and x 3–5 read column 1. The & 3 keeps the index within the palette's four entries.
        for (int x = 0; x < image.width(); ++x)
            line[x] = colours[picture.at(x / scale, y / scale) & 3];
    }
    return image;
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    // The buffer writes into bytes, so bytes holds the encoded file once save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null image and a failed encode both throw, so the bytes are returned only when the encode
    // succeeded.
    if (image.isNull() || !image.save(&buffer, "PNG"))
        throw EWriteError();
    return bytes;
}

void savePng(const QImage &image, const QString &path)
{
    // PNG data under another format's name would mislead every program that opens it.
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        throw ERefusedEdit(messages::pngNameRefused(path.toStdString()));
    // The image is encoded in full before saveFile is called, so an encoding failure throws before
    // the file at path is touched.
    const QByteArray bytes = pngOf(image);
    saveFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace corvelle
