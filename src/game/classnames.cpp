// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/classnames.h"

#include "messages/errors.h"

namespace corvelle {

std::optional<std::string> classNameRefusal(std::string_view typed)
{
    const EncodedText encoded = encodeText(typed);
    if (!encoded.unprintable.empty()) {
        std::string list;
        for (const std::string &character : encoded.unprintable)
            list += (list.empty() ? "" : " ") + ("\"" + character + "\"");
        return "The game cannot print " + list + " in a class name.";
    }
    if (encoded.bytes.empty())
        return std::string("A class name needs at least one character.");
    if (encoded.bytes.size() > std::size_t(maxClassNameLength))
        return "A class name has at most " + std::to_string(maxClassNameLength) + " characters (the battle "
            + "texts print no more), not " + std::to_string(encoded.bytes.size()) + ".";
    return std::nullopt;
}

NameBytes classNameBytes(std::string_view typed)
{
    if (const auto refused = classNameRefusal(typed))
        throw ERefusedEdit(*refused);
    return encodeText(typed).bytes;
}

std::optional<std::vector<NameBytes>> readNameList(const std::vector<std::uint8_t> &bytes, int count)
{
    return readEndedList(bytes, nameEnd, count);
}

std::vector<std::uint8_t> nameListBytes(const std::vector<NameBytes> &names)
{
    std::vector<std::uint8_t> bytes;
    for (const NameBytes &name : names) {
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.push_back(nameEnd);
    }
    return bytes;
}

std::string rivalNameShown()
{
    return "the rival's name (the player's choice)";
}

std::string rivalNameNotEdited()
{
    return "The rival's classes are named in battle by the name the player chose for the rival, so their "
           "name is not edited here.";
}

std::string meetingText(const std::string &name)
{
    return name + " wants to fight!";
}

} // namespace corvelle
