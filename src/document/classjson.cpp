// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/classjson.h"

#include <algorithm>

#include "layout/classlayout.h"
#include "messages/bulkchanges.h"
#include "messages/classtexts.h"
#include "messages/errors.h"
#include "offsets/offsetsfile.h"

namespace corvelle {

namespace {

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

// The name of the class whose routine it is; "None" for the shared one.
std::string routineOwnerName(const Document &document, std::uint16_t address)
{
    // Assumes the release carries class facts; the pointer is dereferenced unchecked.
    const ClassFacts &facts = *document.release().classFacts;
    const AiRoutine *routine = aiRoutineAt(facts, address);
    // An address that is not a known routine is named by aiName instead.
    if (!routine)
        return aiName(facts, document.release(), address);
    // Owner 0 marks the routine most classes share.
    return routine->owner == 0 ? "None" : document.gameClassName(routine->owner);
}

} // namespace

QJsonObject classJson(const Document &document, int classId)
{
    // None for a class id outside the stored tables; the object then carries only "class" and
    // "id".
    const std::optional<ClassProperties> properties = document.classProperties(classId);
    QJsonObject object { { "class", text(document.gameClassName(classId)) }, { "id", classId } };
    if (!properties)
        return object;
    // The rival's classes get no "name", because the game prints the name the player chose.
    if (!isRivalClass(classId))
        object.insert("name", text(decodeText(properties->name)));
    // "multiplier" is left out when the class has none, so absent and zero stay distinct.
    if (properties->multiplier)
        object.insert("multiplier", *properties->multiplier);
    object.insert("ai", text(routineOwnerName(document, properties->ai.address)));
    object.insert("uses", properties->ai.uses);
    QJsonArray layers;
    for (const int layer : properties->layers)
        layers.append(layer);
    object.insert("layers", layers);
    return object;
}

QJsonArray classesJson(const Document &document)
{
    QJsonArray classes;
    // Where the class tables were not read, the listing is empty rather than a list of bare ids.
    if (!document.storedClasses().tables)
        return classes;
    for (int id = 1; id <= trainerClassCount; ++id)
        classes.append(classJson(document, id));
    return classes;
}

ClassProperties classPropertiesOf(const Document &document, int classId, const QJsonObject &entry)
{
    // Dereferenced unchecked; classesAsked makes sure the class has properties before calling
    // this.
    ClassProperties properties = *document.classProperties(classId);
    const QJsonObject now = classJson(document, classId);
    // A key counts as changed only when it differs from the class's current JSON, so re-applying
    // an exported entry re-parses nothing. Since a rival's JSON has no "name", any "name" in a
    // rival entry counts as changed and is refused.
    const auto changed
        = [&](const char *key) { return entry.contains(key) && entry.value(key) != now.value(key); };
    if (changed("name")) {
        if (isRivalClass(classId))
            throw ERefusedEdit(rivalNameNotEdited());
        properties.name = classNameBytes(entry.value("name").toString().toStdString());
    }
    const auto number = [&](const char *key, int most) {
        const QJsonValue value = entry.value(key);
        // Refuses strings, fractions and out-of-range values: 2.5 can never equal the int toInt
        // returns, and -1 or most + 1 fail the range test.
        if (!value.isDouble() || value.toDouble() != double(value.toInt()) || value.toInt() < 0
            || value.toInt() > most)
            throw ERefusedEdit("\"" + std::string(key) + "\" must be a whole number from 0 to "
                + std::to_string(most) + ".");
        return value.toInt();
    };
    if (changed("multiplier"))
        properties.multiplier = number("multiplier", maxPrize);
    if (changed("ai")) {
        const std::string name = entry.value("ai").toString().toStdString();
        const std::optional<std::uint16_t> routine = aiRoutineNamed(document, name);
        if (!routine)
            throw ERefusedEdit("\"ai\" names no class: \"" + name + "\".");
        properties.ai.address = *routine;
    }
    if (changed("uses"))
        properties.ai.uses = number("uses", maxAiUses);
    if (changed("layers")) {
        if (!entry.value("layers").isArray())
            throw ERefusedEdit(std::string("\"layers\" must be a list of layer numbers, [1, 3]."));
        properties.layers.clear();
        for (const QJsonValue &layer : entry.value("layers").toArray())
            properties.layers.push_back(layer.isDouble() ? layer.toInt() : -1);
    }
    // Checks the class as a whole against the routines the ROM offers, after every member has been
    // applied.
    if (const auto refused = classRefusal(properties, document.storedClasses().aiRoutines))
        throw ERefusedEdit(*refused);
    return properties;
}

ClassesAsked classesAsked(const Document &document, const QJsonArray &entries)
{
    ClassesAsked asked;
    // A failure in one entry is recorded and the loop moves on, so one bad entry does not stop the
    // others.
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const std::string who = entry.value("class").toString().toStdString();
        try {
            const int classId = document.requireGameClass(who);
            // Catches a class that exists but has no stored properties before classPropertiesOf
            // dereferences them.
            if (!document.classProperties(classId))
                throw ERefusedEdit(messages::classTablesNotFound(document.storedClasses().problem));
            const ClassProperties wanted = classPropertiesOf(document, classId, entry);
            // An entry matching the class as it is now is dropped silently, with no change line
            // and no duplicate check.
            if (wanted == *document.classProperties(classId))
                continue;
            // emplace leaves the first entry in place, so a second differing entry for the same
            // class is refused and the first one is kept.
            if (!asked.classes.emplace(classId, wanted).second)
                throw ERefusedEdit(messages::entryListedTwice());
            asked.changes.push_back(messages::classChange(who));
        } catch (const std::exception &refused) {
            // Prefixed with the class name as written in the entry, even when that name matched no
            // class.
            asked.refusals.push_back(messages::refusalOf(who, refused.what()));
        }
    }
    return asked;
}

std::optional<std::uint16_t> aiRoutineNamed(const Document &document, const std::string &name)
{
    const ClassFacts &facts = *document.release().classFacts;
    const ClassesRead &stored = document.storedClasses();
    const auto offered = [&](std::uint16_t address) {
        return std::find(stored.aiRoutines.begin(), stored.aiRoutines.end(), address)
            != stored.aiRoutines.end();
    };
    // "None" takes the first shared routine the ROM offers; if none is offered, the name falls
    // through and is looked up as a class name.
    if (namesMatch(name, "None")) {
        for (const AiRoutine &routine : facts.routines) {
            if (routine.owner == 0 && offered(routine.address))
                return routine.address;
        }
    }
    int classId = 0;
    try {
        // A name that is no class yields no routine rather than an exception.
        classId = document.requireGameClass(name);
    } catch (const Exception &) {
        return std::nullopt;
    }
    // The class's own routine counts only if the ROM offers its address.
    for (const AiRoutine &routine : facts.routines) {
        if (routine.owner == classId && offered(routine.address))
            return routine.address;
    }
    // A class without a routine of its own, or a hack's: the one it has in the ROM.
    if (stored.classes.empty())
        return std::nullopt;
    // classId comes from requireGameClass, so it is at least 1; the address is the one stored for
    // that class now.
    return stored.classes[std::size_t(classId - 1)].ai.address;
}

} // namespace corvelle
