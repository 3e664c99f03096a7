// SPDX-License-Identifier: GPL-3.0-or-later

#include "offsets/offsetsfile.h"

#include "messages/errors.h"

#include <QFile>
#include <QFileInfo>

namespace corvelle {

namespace {

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char foldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string folded(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = foldAscii(c);
    return out;
}

bool unlookable(std::string_view name)
{
    return name.empty() || name.front() == ';';
}

} // namespace

bool namesMatch(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

OffsetsFile OffsetsFile::parse(std::string_view contents)
{
    OffsetsFile file;
    IniSection *current = nullptr;
    std::size_t pos = 0;
    int number = 0;
    while (pos < contents.size()) {
        ++number;
        // A line ends at CR LF, CR or LF: one CR, then one LF, are consumed.
        std::size_t end = pos;
        while (end < contents.size() && contents[end] != '\r' && contents[end] != '\n')
            ++end;
        const std::string_view line = trimmed(contents.substr(pos, end - pos));
        pos = end;
        if (pos < contents.size() && contents[pos] == '\r')
            ++pos;
        if (pos < contents.size() && contents[pos] == '\n')
            ++pos;

        if (line.empty())
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            file.sections_.push_back({ std::string(line.substr(1, line.size() - 2)), {}, number });
            current = &file.sections_.back();
            continue;
        }
        if (!current || line.front() == ';')
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::string_view value = trimmed(line.substr(eq + 1));
        if (value.size() > 1 && (value.front() == '"' || value.front() == '\'')
            && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        current->entries.push_back({ std::string(trimmed(line.substr(0, eq))), std::string(value), number });
    }
    for (std::size_t i = 0; i < file.sections_.size(); ++i)
        file.firstSection_.try_emplace(folded(file.sections_[i].name), i);
    return file;
}

std::optional<OffsetsFile> OffsetsFile::read(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return std::nullopt;
    // A FIFO would block the open, a device might never end: not a file to read.
    if (!info.isFile())
        throw EFOpenError(path.toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(path.toStdString());
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(path.toStdString());
    return parse(std::string_view(contents.constData(), static_cast<std::size_t>(contents.size())));
}

std::vector<std::string> OffsetsFile::sectionNames() const
{
    std::vector<std::string> names;
    for (const auto &section : sections_) {
        if (section.name.empty() || section.name.front() != ';')
            names.push_back(section.name);
    }
    return names;
}

const IniSection *OffsetsFile::findSection(std::string_view name) const
{
    if (unlookable(name))
        return nullptr;
    const auto it = firstSection_.find(folded(name));
    return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

const IniEntry *OffsetsFile::entry(std::string_view section, std::string_view key) const
{
    const IniSection *found = findSection(section);
    if (!found || unlookable(key))
        return nullptr;
    for (const auto &entry : found->entries) {
        if (namesMatch(entry.key, key))
            return &entry;
    }
    return nullptr;
}

std::string OffsetsFile::value(std::string_view section, std::string_view key) const
{
    const IniEntry *found = entry(section, key);
    return found ? found->value : std::string();
}

std::int32_t strToInt(std::string_view text)
{
    const auto invalid = [&] { return EConvertError(std::string(text)); };
    if (text.size() >= 256)
        throw invalid();
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    unsigned base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    } else if (i < text.size() && text[i] == '&') {
        base = 8;
        ++i;
    }
    // The digits run to the end or to the first NUL.
    std::size_t end = text.find('\0', i);
    if (end == std::string_view::npos)
        end = text.size();
    if (i == end)
        throw invalid();
    const std::uint64_t limit = base == 10 ? (negative ? 2147483648u : 2147483647u) : 0xFFFFFFFFu;
    std::uint64_t value = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        unsigned digit = base;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        if (digit >= base)
            throw invalid();
        value = value * base + digit;
        if (value > limit)
            throw invalid();
    }
    // Bases 2, 8 and 16 read the digits as 32-bit two's complement.
    auto bits = static_cast<std::uint32_t>(value);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

} // namespace corvelle
