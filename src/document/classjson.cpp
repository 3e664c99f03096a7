// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/classjson.h"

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
    const ClassFacts &facts = *document.release().classFacts;
    const AiRoutine *routine = aiRoutineAt(facts, address);
    if (!routine)
        return aiName(facts, document.release(), address);
    return routine->owner == 0 ? "None" : document.gameClassName(routine->owner);
}

} // namespace

QJsonObject classJson(const Document &document, int classId)
{
    const std::optional<ClassProperties> properties = document.classProperties(classId);
    QJsonObject object { { "class", text(document.gameClassName(classId)) }, { "id", classId } };
    if (!properties)
        return object;
    if (!isRivalClass(classId))
        object.insert("name", text(decodeText(properties->name)));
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
    if (!document.storedClasses().tables)
        return classes;
    for (int id = 1; id <= trainerClassCount; ++id)
        classes.append(classJson(document, id));
    return classes;
}

std::optional<std::uint16_t> aiRoutineNamed(const Document &document, const std::string &name)
{
    const ClassFacts &facts = *document.release().classFacts;
    if (namesMatch(name, "None")) {
        for (const AiRoutine &routine : facts.routines) {
            if (routine.owner == 0)
                return routine.address;
        }
    }
    int classId = 0;
    try {
        classId = document.requireGameClass(name);
    } catch (const Exception &) {
        return std::nullopt;
    }
    for (const AiRoutine &routine : facts.routines) {
        if (routine.owner == classId)
            return routine.address;
    }
    const std::vector<ClassProperties> &stored = document.storedClasses().classes;
    if (stored.empty())
        return std::nullopt;
    return stored[std::size_t(classId - 1)].ai.address;
}

} // namespace corvelle
