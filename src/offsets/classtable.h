// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QString;

// The trainer classes of offsets.ini: per class its section name (the
// file's raw bytes), how many trainers it has, where its first party
// record lies and which entry of the game's trainer table it is. Sized to
// the file: any number of classes.
namespace corvelle {

struct ClassTable {
    std::vector<std::string> names;
    std::vector<std::int32_t> classnumber;
    std::vector<std::int32_t> classoffset;
    // The section's `class` key as loaded; resolveClassEntries keeps the
    // valid ones and adds those it matches by offset.
    std::vector<std::optional<std::int32_t>> classentry;

    int size() const { return static_cast<int>(names.size()); }
    bool empty() const { return names.empty(); }
};

// Builds a new table from the file. A missing file, a folder of that name or
// a file without a listable section gives an empty table. All or nothing:
// throws EFOpenError (unreadable file) or EConvertError (a listed class
// without a valid number or offset, or with a `class` key that is not a
// number) and returns no partial table.
ClassTable loadClassTable(const QString &path);

// The makers' homepage, a build setting.
std::string homepage();

} // namespace corvelle
