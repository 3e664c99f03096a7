// SPDX-License-Identifier: GPL-3.0-or-later

// The offsets-file reader and the class-table load on arbitrary contents.
// The parse is compared with a plain reference reader; lookups with a linear
// search that folds case by hand (the core uses a hash of folded names); and
// loadClassTable, reading the same bytes from a file, with the table built
// here from the parsed contents and the reference's keys.

#include "finding.h"

#include "messages/errors.h"
#include "offsets/classtable.h"
#include "offsets/offsetsfile.h"

#include <QString>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using namespace corvelle;

namespace {

[[noreturn]] void fail(const char *what)
{
    finding("offsets file", what);
}

struct RefSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

bool control(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string trim(const std::string &s)
{
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && control(s[first]))
        ++first;
    while (last > first && control(s[last - 1]))
        --last;
    return s.substr(first, last - first);
}

std::vector<std::string> lines(std::string_view text)
{
    std::vector<std::string> out;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        out.push_back(line);
    return out;
}

std::vector<RefSection> referenceParse(std::string_view text)
{
    std::vector<RefSection> sections;
    for (const std::string &raw : lines(text)) {
        const std::string line = trim(raw);
        if (line.empty())
            continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.push_back({ line.substr(1, line.size() - 2), {} });
            continue;
        }
        if (sections.empty() || line.front() == ';')
            continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string value = trim(line.substr(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
            && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        sections.back().entries.emplace_back(trim(line.substr(0, eq)), value);
    }
    return sections;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

int referenceFind(const std::vector<RefSection> &sections, std::string_view name)
{
    if (name.empty() || name.front() == ';')
        return -1;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sameName(sections[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

// The value of the key, or none when the section has no such key.
std::optional<std::string> referenceEntry(
    const std::vector<RefSection> &sections, std::string_view name, std::string_view key)
{
    const int found = referenceFind(sections, name);
    if (found < 0 || key.empty() || key.front() == ';')
        return std::nullopt;
    for (const auto &[k, v] : sections[static_cast<std::size_t>(found)].entries) {
        if (sameName(k, key))
            return v;
    }
    return std::nullopt;
}

std::string referenceValue(
    const std::vector<RefSection> &sections, std::string_view name, std::string_view key)
{
    return referenceEntry(sections, name, key).value_or(std::string());
}

// Letters A-Z and a-z swapped, so that lookups must fold case to succeed.
std::string swapCase(std::string s)
{
    for (char &c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

void checkLookup(
    const OffsetsFile &file, const std::vector<RefSection> &ref, std::string_view name, std::string_view key)
{
    const int index = referenceFind(ref, name);
    const IniSection *section = file.findSection(name);
    if (index < 0 ? section != nullptr : section != &file.sections()[static_cast<std::size_t>(index)])
        fail("findSection differs");
    if (file.value(name, key) != referenceValue(ref, name, key))
        fail("value differs");
    const IniEntry *entry = file.entry(name, key);
    const auto expected = referenceEntry(ref, name, key);
    if (entry ? !expected || entry->value != *expected : expected.has_value())
        fail("entry differs");
}

// The class table, or the message of the error that stops it.
using Table = std::variant<ClassTable, std::string>;

Table tableFromParse(const OffsetsFile &file, const std::vector<RefSection> &ref)
{
    ClassTable table;
    table.names = file.sectionNames();
    try {
        for (const auto &name : table.names) {
            table.classnumber.push_back(strToInt(file.value(name, "number")));
            table.classoffset.push_back(strToInt(file.value(name, "offset")));
            const auto entry = referenceEntry(ref, name, "class");
            table.classentry.push_back(entry ? std::optional<std::int32_t>(strToInt(*entry)) : std::nullopt);
        }
    } catch (const EConvertError &error) {
        return std::string(error.what());
    }
    return table;
}

// The same bytes read back as a file, through the path the editor uses.
Table tableFromFile(std::string_view text)
{
    static const int fd = memfd_create("offsets.ini", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0
        || pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        fail("memfd");
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    try {
        return loadClassTable(path);
    } catch (const EConvertError &error) {
        return std::string(error.what());
    }
}

// The file's table and the one built from the parse: equal, or both
// refused, the file's message naming the place before the conversion's own.
bool same(const Table &fromFile, const Table &b)
{
    const Table &a = fromFile;
    if (a.index() != b.index())
        return false;
    if (const auto *message = std::get_if<std::string>(&a))
        return message->ends_with(std::get<std::string>(b) + ".");
    const auto &x = std::get<ClassTable>(a);
    const auto &y = std::get<ClassTable>(b);
    return x.names == y.names && x.classnumber == y.classnumber && x.classoffset == y.classoffset
        && x.classentry == y.classentry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const OffsetsFile file = OffsetsFile::parse(text);
    const auto ref = referenceParse(text);

    const auto &sections = file.sections();
    if (sections.size() != ref.size())
        fail("section count differs");
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < ref.size(); ++i) {
        if (sections[i].name != ref[i].name || sections[i].entries.size() != ref[i].entries.size())
            fail("section differs");
        for (std::size_t e = 0; e < ref[i].entries.size(); ++e) {
            if (sections[i].entries[e].key != ref[i].entries[e].first
                || sections[i].entries[e].value != ref[i].entries[e].second)
                fail("entry differs");
        }
        if (ref[i].name.empty() || ref[i].name.front() != ';')
            listed.push_back(ref[i].name);
    }
    if (file.sectionNames() != listed)
        fail("section listing differs");

    // The first and the last sections (later duplicates must lose), by their
    // names as written and with case swapped: the table's two keys and the
    // sections' own first keys. Bounded, so that big inputs stay fast.
    for (std::size_t i = 0; i < ref.size(); ++i) {
        if (i >= 6 && i + 6 < ref.size())
            continue;
        for (const std::string &name : { ref[i].name, swapCase(ref[i].name) }) {
            checkLookup(file, ref, name, "number");
            checkLookup(file, ref, name, "offset");
            checkLookup(file, ref, name, "class");
            for (std::size_t e = 0; e < ref[i].entries.size() && e < 6; ++e) {
                checkLookup(file, ref, name, ref[i].entries[e].first);
                checkLookup(file, ref, name, swapCase(ref[i].entries[e].first));
            }
        }
    }

    const Table fromParse = tableFromParse(file, ref);
    if (!same(tableFromFile(text), fromParse))
        fail("loadClassTable differs from the parsed contents");
    if (const auto *table = std::get_if<ClassTable>(&fromParse)) {
        if (table->classnumber.size() != table->names.size()
            || table->classoffset.size() != table->names.size()
            || table->classentry.size() != table->names.size())
            fail("table columns differ in length");
    }
    return 0;
}
