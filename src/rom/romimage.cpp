// SPDX-License-Identifier: GPL-3.0-or-later

#include "rom/romimage.h"

#include "messages/errors.h"
#include "rom/romsize.h"
#include "rom/savefile.h"

#include <QFile>
#include <QFileInfo>

namespace corvelle {

std::optional<std::uint8_t> RomImage::byteAt(std::int32_t position) const
{
    // Positions are checked against size before indexing, so out-of-range reads return nothing.
    if (position < 0 || position >= size())
        return std::nullopt;
    return (*data_)[static_cast<std::size_t>(position)];
}

bool RomImage::setByte(std::int32_t position, std::uint8_t value)
{
    if (position < 0 || position >= size())
        return false;
    // The bytes are copied only while another RomImage still shares them. That copy keeps its old
    // bytes: an edited image writing a byte leaves the as-opened image it was copied from
    // unchanged.
    if (data_.use_count() > 1)
        data_ = std::make_shared<std::vector<std::uint8_t>>(*data_);
    (*data_)[static_cast<std::size_t>(position)] = value;
    return true;
}

RomImage readRom(QIODevice &device)
{
    // A negative size means the device cannot report how much it holds, and that is treated as a
    // read error.
    const qint64 expected = device.size();
    if (expected < 0)
        throw EReadError();
    // The size is checked before the buffer is allocated, so an oversized file is never read. The
    // error names the file only when the device is a QFileDevice.
    if (expected > largestRomSize) {
        const auto *file = qobject_cast<QFileDevice *>(&device);
        throw ERomTooLarge(file ? file->fileName().toStdString() : std::string(), expected, largestRomSize);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(expected));
    qint64 done = 0;
    // A read may return fewer bytes than asked, so the loop resumes at done. A return of 0 (early
    // end) or −1 throws, and no image is returned.
    while (done < expected) {
        const qint64 got = device.read(reinterpret_cast<char *>(bytes.data()) + done, expected - done);
        if (got <= 0)
            throw EReadError();
        done += got;
    }
    return RomImage(std::move(bytes));
}

RomImage loadRom(const QString &path)
{
    QFile file(path);
    // Only a regular file is a ROM file: QFile opens a folder on some
    // platforms, and opening a FIFO waits for a writer forever.
    const QFileInfo info(path);
    // Checked in order: existence, regular file, size, then open. Each check has its own error
    // before the device is read.
    if (!info.exists())
        throw EFOpenError(path.toStdString(), "No such file or directory");
    if (!info.isFile())
        throw EFOpenError(path.toStdString(), "Not a regular file");
    if (info.size() > largestRomSize)
        throw ERomTooLarge(path.toStdString(), info.size(), largestRomSize);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(path.toStdString(), file.errorString().toStdString());
    return readRom(file);
}

bool writeAll(const std::vector<std::uint8_t> &bytes, QIODevice &device)
{
    const qint64 size = static_cast<qint64>(bytes.size());
    // A write may take only part of the bytes, so the loop resumes at done. A return of 0 or −1
    // gives false, and whatever came before it stays written on the device.
    for (qint64 done = 0; done < size;) {
        const qint64 written = device.write(reinterpret_cast<const char *>(bytes.data()) + done, size - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

void writeRom(const RomImage &image, QIODevice &device)
{
    if (!writeAll(image.bytes(), device))
        throw EWriteError();
}

void saveRom(const RomImage &image, const QString &path)
{
    // Writing through saveFile gives the replace-whole behaviour the header promises.
    saveFile(path, image.bytes());
}

} // namespace corvelle
