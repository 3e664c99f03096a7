// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QString;

// The offsets file: an INI-like text of sections and key=value entries,
// read line by line: sections, key=value entries, whole-line remarks. Texts
// are the file's own bytes; no encoding is assumed.
namespace corvelle {

struct IniEntry {
    std::string key;
    std::string value;
    int line = 0; // from 1, where the entry stands
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
    int line = 0; // from 1, where the section's name stands
};

class OffsetsFile {
public:
    // Splits the contents into sections and entries; never fails.
    static OffsetsFile parse(std::string_view contents);
    // None when no file of that name exists or it is a folder.
    // Throws EFOpenError when the file exists but cannot be read.
    static std::optional<OffsetsFile> read(const QString &path);

    const std::vector<IniSection> &sections() const { return sections_; }

    // Section names in file order, less those that begin with ";".
    std::vector<std::string> sectionNames() const;

    // The first matching section, or none. Empty and ";" names find nothing.
    const IniSection *findSection(std::string_view name) const;
    // The first matching key of the first matching section, or none.
    const IniEntry *entry(std::string_view section, std::string_view key) const;
    // Its value, or the empty text.
    std::string value(std::string_view section, std::string_view key) const;

private:
    std::vector<IniSection> sections_;
    // Folded name -> first section with that name, so lookups stay linear.
    std::unordered_map<std::string, std::size_t> firstSection_;
};

// Same length, equal byte for byte but for the case of A-Z.
bool namesMatch(std::string_view a, std::string_view b);

// The integer syntax of the file's values: sign, then "$", "x", "0x", "%" or
// "&" for bases 16, 2 and 8. Throws EConvertError.
std::int32_t strToInt(std::string_view text);

} // namespace corvelle
