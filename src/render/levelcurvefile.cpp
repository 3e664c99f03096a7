// SPDX-License-Identifier: GPL-3.0-or-later

// The level curve as a PNG or SVG file's bytes, to a device or a file.
#include "render/levelcurve.h"

#include "render/pictureimage.h"

#include "messages/errors.h"
#include "rom/romimage.h"
#include "rom/savefile.h"

#include <QPainter>

#include <algorithm>

namespace corvelle::render {

namespace {

// A picture is encoded whole in memory, then goes out through the ROM's
// writers: the one loop writing bytes to a device, the one atomic file writer.
void writeBytes(const QByteArray &bytes, QIODevice &device)
{
    if (!writeAll(std::vector<std::uint8_t>(bytes.cbegin(), bytes.cend()), device))
        throw EWriteError();
}

void saveBytes(const QByteArray &bytes, const QString &path)
{
    saveFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace

QImage curveImage(const CurveData &data, const QSize &size)
{
    if (size.width() < 1 || size.height() < 1 || size.width() > curveMaxSide || size.height() > curveMaxSide)
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    paintCurve(painter, curveGeometry(data, QSizeF(size), curveFont(QSizeF(size))));
    return image;
}

QByteArray curvePng(const CurveData &data, const QSize &size)
{
    return pngOf(curveImage(data, size));
}

QByteArray curveSvg(const CurveData &data, const QSize &size)
{
    const QSizeF sizeF(std::max(size.width(), 1), std::max(size.height(), 1));
    return curveSvg(curveGeometry(data, sizeF, curveFont(sizeF)));
}

void writeCurvePng(const CurveData &data, const QSize &size, QIODevice &device)
{
    writeBytes(curvePng(data, size), device);
}

void saveCurvePng(const CurveData &data, const QSize &size, const QString &path)
{
    saveBytes(curvePng(data, size), path);
}

void writeCurveSvg(const CurveData &data, const QSize &size, QIODevice &device)
{
    writeBytes(curveSvg(data, size), device);
}

void saveCurveSvg(const CurveData &data, const QSize &size, const QString &path)
{
    saveBytes(curveSvg(data, size), path);
}

} // namespace corvelle::render
