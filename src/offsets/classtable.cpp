// SPDX-License-Identifier: GPL-3.0-or-later

#include "offsets/classtable.h"

#include "messages/errors.h"
#include "messages/messages.h"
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

// A name as a message can show it: a control byte (a NUL would end the
// message) shows as "?".
std::string shown(std::string text)
{
    for (char &c : text) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    }
    return text;
}

// A key's value as a number; a missing key or one that is no number names
// its place in the file, as the user will look for it.
std::int32_t numberOf(const QString &path, const IniSection &section, const std::string &key, bool required)
{
    const IniEntry *entry = nullptr;
    for (const auto &candidate : section.entries) {
        if (namesMatch(candidate.key, key)) {
            entry = &candidate;
            break;
        }
    }
    const std::string place = path.toStdString() + ", line ";
    if (!entry) {
        if (!required)
            return 0;
        throw EOffsetsError(place + std::to_string(section.line) + ", [" + shown(section.name)
            + "]: there is no \"" + key + "\" key, and \"\" is an invalid integer.");
    }
    try {
        return strToInt(entry->value);
    } catch (const EConvertError &error) {
        throw EOffsetsError(place + std::to_string(entry->line) + ", [" + shown(section.name) + "] "
            + shown(entry->key) + ": " + error.what() + ".");
    }
}

Values valuesOf(const QString &path, const OffsetsFile &file, const std::string &name)
{
    // A section without a name is listed but cannot be looked up, so its
    // keys are never found; it is named by where it stands.
    const IniSection *found = file.findSection(name);
    IniSection unnamed { name, {}, 0 };
    for (std::size_t k = 0; !found && unnamed.line == 0 && k < file.sections().size(); ++k) {
        if (file.sections()[k].name == name)
            unnamed.line = file.sections()[k].line;
    }
    const IniSection &section = found ? *found : unnamed;
    Values values { numberOf(path, section, "number", true), numberOf(path, section, "offset", true), {} };
    // Files written before the key keep working: it may be left out.
    if (file.entry(name, "class"))
        values.entry = numberOf(path, section, "class", false);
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
            it->second = valuesOf(path, *file, name);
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

} // namespace corvelle
