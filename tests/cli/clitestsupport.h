// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs corvelle-cli's logic in this process and builds the small files its
// tests need.

#include "cli.h"
#include "core/romfixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <sstream>

namespace clitest {

struct Result {
    int code = -1;
    QByteArray out;
    QByteArray err;
    QList<QByteArray> outLines() const
    {
        QList<QByteArray> lines = out.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // check's lines but its information and its summary, the last line.
    QList<QByteArray> findings() const
    {
        QList<QByteArray> lines = outLines();
        if (!lines.isEmpty())
            lines.removeLast();
        lines.removeIf([](const QByteArray &line) { return line.startsWith("info: "); });
        return lines;
    }
};

inline Result run(const QStringList &args)
{
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.code = corvelle::cli::run(args, out, err);
    result.out = QByteArray::fromStdString(out.str());
    result.err = QByteArray::fromStdString(err.str());
    return result;
}

// A small Pokémon Red image: filler without any 0x00, then the given bytes
// at `offset`.
inline QByteArray redRom(std::int32_t offset = 0, const QByteArray &records = {}, std::int32_t size = 0x1000)
{
    QByteArray rom = fixture::romBytes(size, 'R');
    rom.replace(offset, records.size(), records);
    return rom;
}

// The same records in a whole game whose party code reads a class at each
// of `classes` (offset's class unless given): a ROM the commands write.
inline QByteArray gameRom(std::int32_t offset, const QByteArray &records, QList<std::int32_t> classes = {})
{
    return fixture::withPartyCode(
        redRom(offset, records), classes.isEmpty() ? QList<std::int32_t> { offset } : classes);
}

using fixture::readFile;
using fixture::writeFile;

} // namespace clitest
