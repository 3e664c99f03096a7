// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Small synthetic ROM images and files for the core tests. No real ROM is
// ever used: every image is built here.

#include "game/release.h"
#include "gamefacts/partycoderom.h"
#include "rom/romimage.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fixture {

// A pattern without 0x00, so that no stray terminator hides in the filler.
inline std::uint8_t filler(std::int32_t position)
{
    return static_cast<std::uint8_t>(position % 251 + 1);
}

// `size` bytes of filler, with the variant byte set when the file is long
// enough to hold one.
inline QByteArray romBytes(std::int32_t size, char variant = 'R')
{
    QByteArray bytes(size, '\0');
    for (std::int32_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(filler(i));
    if (size > corvelle::variantOffset)
        bytes[corvelle::variantOffset] = variant;
    return bytes;
}

// The bytes grown to a 1 MiB image of the game of the variant letter, with
// its title, whose party code reads a trainer table at the release's
// address: entry k points at classes[k] (a file offset in bank 0 or the
// party bank), every later one at the last. Corvelle writes a party only
// where the game's code reads one. Everything else stays as given.
inline QByteArray withPartyCode(QByteArray bytes, const QList<std::int32_t> &classes)
{
    const char variant = bytes.size() > corvelle::variantOffset ? bytes[corvelle::variantOffset] : 'R';
    const partycoderom::Code &code = variant == 'Y' ? partycoderom::yellow : partycoderom::red;
    const std::int32_t size = bytes.size();
    if (size < 0x100000) {
        bytes.resize(0x100000);
        for (std::int32_t i = size; i < 0x100000; ++i)
            bytes[i] = static_cast<char>(filler(i));
    }
    const char *title = variant == 'Y' ? "POKEMON YELLOW" : variant == 'B' ? "POKEMON BLUE" : "POKEMON RED";
    if (variant == 'R' || variant == 'B' || variant == 'Y') {
        QByteArray header(title);
        header.resize(corvelle::titleLength, '\0');
        bytes.replace(corvelle::titleOffset, header.size(), header);
    }
    partycoderom::lay(bytes, code);
    const std::int32_t table = 0x4000 * (code.routine / 0x4000) + (code.table - 0x4000);
    for (int k = 0; k < corvelle::trainerClassCount; ++k) {
        const std::int32_t at = classes.isEmpty() ? 0 : classes[std::min<qsizetype>(k, classes.size() - 1)];
        const int address = at < 0x4000 ? at : 0x4000 + at % 0x4000;
        bytes[table + 2 * k] = static_cast<char>(address & 0xFF);
        bytes[table + 2 * k + 1] = static_cast<char>(address >> 8);
    }
    return bytes;
}

// Filler up to `offset`, then `records`, and the image ends there.
inline corvelle::RomImage imageEndingWith(std::int32_t offset, const QByteArray &records)
{
    QByteArray bytes = romBytes(offset);
    bytes += records;
    return corvelle::RomImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

inline QByteArray bytesOf(const corvelle::RomImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.bytes().data()), image.size());
}

inline std::string_view viewOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file that exists but that open() refuses even to root: a bound Unix
// socket (ENXIO). Permission bits would not make anything fail under CI.
inline bool makeUnopenableFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address {};
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// The message of the E that f throws; a null string when it throws nothing.
template <class E, class F> QString messageOf(F &&f)
{
    try {
        f();
    } catch (const E &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace fixture
