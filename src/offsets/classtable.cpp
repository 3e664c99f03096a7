// SPDX-License-Identifier: GPL-3.0-or-later

#include "offsets/classtable.h"

#include "offsets/offsetsfile.h"

#include <QString>

#include <unordered_map>

namespace corvelle {

namespace {

struct Values {
    std::int32_t number = 0;
    std::int32_t offset = 0;
    std::optional<std::int32_t> entry;
};

Values valuesOf(const OffsetsFile &file, const std::string &name)
{
    Values values { strToInt(file.value(name, "number")), strToInt(file.value(name, "offset")), {} };
    // Files written before the key keep working: it may be left out.
    if (const IniEntry *entry = file.entry(name, "class"))
        values.entry = strToInt(entry->value);
    return values;
}

} // namespace

ClassTable loadClassTable(const QString &path)
{
    ClassTable table;
    const auto file = OffsetsFile::read(path);
    if (!file)
        return table;
    table.names = file->sectionNames();
    table.classnumber.reserve(table.names.size());
    table.classoffset.reserve(table.names.size());
    table.classentry.reserve(table.names.size());
    // Classes whose names match share the first section's values: convert
    // them once, so that many such classes cannot rescan one long section.
    std::unordered_map<const IniSection *, Values> converted;
    for (const auto &name : table.names) {
        const auto [it, fresh] = converted.try_emplace(file->findSection(name));
        if (fresh)
            it->second = valuesOf(*file, name);
        table.classnumber.push_back(it->second.number);
        table.classoffset.push_back(it->second.offset);
        table.classentry.push_back(it->second.entry);
    }
    return table;
}

std::string homepage()
{
    return CORVELLE_HOMEPAGE;
}

std::string configNotFoundText(const std::string &fileName)
{
    return "Configuration file, " + fileName + ", not found.\r\nPlease re-download from " + homepage();
}

} // namespace corvelle
