#include "classtable.h"

#include "offsetsfile.h"

#include <QString>

#include <unordered_map>
#include <utility>

namespace corvelle {

ClassTable loadClassTable(const QString &path)
{
    ClassTable table;
    const auto file = OffsetsFile::read(path);
    if (!file)
        return table;
    table.names = file->sectionNames();
    table.classnumber.reserve(table.names.size());
    table.classoffset.reserve(table.names.size());
    // Classes whose names match share the first section's values: convert
    // them once, so that many such classes cannot rescan one long section.
    std::unordered_map<const IniSection *, std::pair<std::int32_t, std::int32_t>> converted;
    for (const auto &name : table.names) {
        const auto [it, fresh] = converted.try_emplace(file->findSection(name));
        if (fresh)
            it->second = { strToInt(file->value(name, "number")), strToInt(file->value(name, "offset")) };
        table.classnumber.push_back(it->second.first);
        table.classoffset.push_back(it->second.second);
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
