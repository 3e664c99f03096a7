// SPDX-License-Identifier: GPL-3.0-or-later

#include "banner.h"

#include <QImage>
#include <QResource>

#include <cstdio>

namespace corvelle::ui {

// The banner is kept as raw pixels (a binary PPM) and taken as it is, with
// no image reader: it is in the first frame.
QPixmap bannerPixmap()
{
    const QByteArray bytes = QResource(QStringLiteral(":/images/banner.ppm")).uncompressedData();
    int width = 0;
    int height = 0;
    int header = 0;
    if (std::sscanf(bytes.constData(), "P6 %d %d 255%n", &width, &height, &header) != 2 || header <= 0
        || qsizetype(header) + 1 + qsizetype(width) * height * 3 > bytes.size())
        return QPixmap();
    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData() + header + 1);
    // Made a pixmap while the bytes are still there.
    return QPixmap::fromImage(QImage(pixels, width, height, width * 3, QImage::Format_RGB888));
}

} // namespace corvelle::ui
