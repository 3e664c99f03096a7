// SPDX-License-Identifier: GPL-3.0-or-later

// The document's changes of trainer classes as a whole: each checked by the
// game's rules when it is made, kept until save, written there through
// classlayout.h with every other change.
#include "document/document.h"

#include "layout/classlayout.h"
#include "messages/classtexts.h"
#include "messages/errors.h"

namespace corvelle {

bool Document::classOfRowChanged(int row) const
{
    if (classesChanged_.empty())
        return false;
    const std::optional<int> id = classIdOf(row);
    return id && classesChanged_.count(*id) > 0;
}

ClassProperties Document::requireClass(int classId) const
{
    if (!storedClasses_->tables)
        throw ERefusedEdit(messages::classTablesNotFound(storedClasses_->problem));
    const std::optional<ClassProperties> now = classProperties(classId);
    if (!now)
        throw ERefusedEdit(messages::noSuchGameClass(classId));
    return *now;
}

std::vector<TrainerKey> Document::setClasses(const std::vector<std::pair<int, ClassProperties>> &classes)
{
    const bool wasModified = isModified();
    std::vector<TrainerKey> keys;
    for (const auto &[id, properties] : classes) {
        if (properties == storedClasses_->classes[std::size_t(id - 1)])
            classesChanged_.erase(id);
        else
            classesChanged_[id] = properties;
        addTrainersOf(keys, id, std::nullopt);
    }
    for (const auto &[id, properties] : classes)
        emit classPropertiesChanged(id);
    emit trainersChanged(keys);
    if (wasModified != isModified())
        emit modifiedChanged(isModified());
    return keys;
}

void Document::pushClasses(
    std::string text, std::string mergeId, const std::vector<std::pair<int, ClassProperties>> &classes)
{
    UndoStep step { std::move(text), {}, std::move(mergeId), std::nullopt, {} };
    std::vector<std::pair<int, ClassProperties>> afters;
    for (const auto &[id, after] : classes) {
        ClassProperties before = requireClass(id);
        if (before == after)
            continue;
        step.classes.push_back({ id, std::move(before), after });
        afters.emplace_back(id, after);
    }
    if (afters.empty())
        return;
    setClasses(afters);
    history_.push(std::move(step));
}

void Document::setClassName(int classId, std::string_view typed)
{
    if (isRivalClass(classId))
        throw ERefusedEdit(rivalNameNotEdited());
    ClassProperties now = requireClass(classId);
    now.name = classNameBytes(typed);
    pushClasses(
        messages::classNameStep(gameClassName(classId), decodeText(now.name)), {}, { { classId, now } });
}

void Document::setClassMultiplier(int classId, int multiplier)
{
    if (const auto refused = multiplierRefusal(multiplier))
        throw ERefusedEdit(*refused);
    ClassProperties now = requireClass(classId);
    now.multiplier = multiplier;
    pushClasses(messages::multiplierStep(gameClassName(classId), multiplier),
        "prize " + std::to_string(classId), { { classId, now } });
}

void Document::setClassAi(int classId, const ClassAi &ai)
{
    if (const auto refused = aiRefusal(ai, storedClasses_->aiRoutines))
        throw ERefusedEdit(*refused);
    ClassProperties now = requireClass(classId);
    now.ai = ai;
    pushClasses(messages::aiStep(gameClassName(classId), messages::aiSummary(*release_, ai)),
        "ai " + std::to_string(classId), { { classId, now } });
}

void Document::setClassLayers(int classId, const Layers &layers)
{
    if (const auto refused = layersRefusal(layers))
        throw ERefusedEdit(*refused);
    ClassProperties now = requireClass(classId);
    now.layers = layers;
    pushClasses(messages::layersStep(gameClassName(classId), layersText(layers)), {}, { { classId, now } });
}

void Document::changeClasses(const std::map<int, ClassProperties> &classes, const std::string &text)
{
    std::vector<std::pair<int, ClassProperties>> list;
    for (const auto &[id, properties] : classes) {
        const ClassProperties now = requireClass(id);
        if (properties == now)
            continue;
        if (isRivalClass(id) && properties.name != now.name)
            throw ERefusedEdit(gameClassName(id) + ": " + rivalNameNotEdited());
        if (const auto refused = classRefusal(properties, storedClasses_->aiRoutines))
            throw ERefusedEdit(gameClassName(id) + ": " + *refused);
        list.emplace_back(id, properties);
    }
    pushClasses(text, {}, list);
}

} // namespace corvelle
