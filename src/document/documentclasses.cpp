// SPDX-License-Identifier: GPL-3.0-or-later

// The document's changes of trainer classes as a whole: each checked by the
// game's rules when it is made, kept until save, written there through
// classlayout.h with every other change.
#include "document/document.h"

#include "layout/classlayout.h"
#include "messages/classtexts.h"
#include "messages/errors.h"

namespace corvelle {

// Returns false at once when no class has a pending change, so the row's class need not be looked
// up. A row for which classIdOf gives no id counts as unchanged.
bool Document::classOfRowChanged(int row) const
{
    if (classesChanged_.empty())
        return false;
    const std::optional<int> id = classIdOf(row);
    return id && classesChanged_.count(*id) > 0;
}

// Refuses the edit when the class tables could not be read, quoting the reading problem, or when
// the id has no properties. Otherwise it returns the class's properties as classProperties gives
// them, which each setter then alters.
ClassProperties Document::requireClass(int classId) const
{
    if (!storedClasses_->tables)
        throw ERefusedEdit(messages::classTablesNotFound(storedClasses_->problem));
    const std::optional<ClassProperties> now = classProperties(classId);
    if (!now)
        throw ERefusedEdit(messages::noSuchGameClass(classId));
    return *now;
}

// Keeps in classesChanged_ only the classes that differ from what was read from the ROM. A class
// set back to its stored properties is dropped, so it no longer counts as a change. Returns every
// trainer of each class given, so their views can be refreshed.
std::vector<TrainerKey> Document::setClassesNow(const Classes &classes)
{
    std::vector<TrainerKey> keys;
    for (const auto &[id, properties] : classes) {
        // Stored classes are indexed from id 1: class 1 is element 0, so every id must lie between
        // 1 and the stored count.
        if (properties == storedClasses_->classes[std::size_t(id - 1)])
            classesChanged_.erase(id);
        else
            classesChanged_[id] = properties;
        addTrainersOf(keys, id, std::nullopt);
    }
    // Signals are sent only after every class of the step is set, so a handler never sees a step
    // half made.
    for (const auto &[id, properties] : classes)
        emit classPropertiesChanged(id);
    return keys;
}

// Each change records the class's properties before the edit, from requireClass. A missing class
// therefore throws before any ClassChange is built.
std::unique_ptr<Edit> Document::classesStep(
    std::string text, const Classes &classes, std::optional<ClassChange::TypedField> typed) const
{
    std::vector<ClassChange::Change> changes;
    for (const auto &[id, after] : classes)
        changes.push_back({ id, requireClass(id), after });
    return std::make_unique<ClassChange>(std::move(text), std::move(changes), typed);
}

void Document::setClassName(int classId, std::string_view typed)
{
    // A rival class's name is refused before its properties are even read.
    if (isRivalClass(classId))
        throw ERefusedEdit(rivalNameNotEdited());
    ClassProperties now = requireClass(classId);
    now.name = classNameBytes(typed);
    // The step's text shows the name decoded back from the bytes to be written, not the text as
    // typed.
    run(classesStep(
        messages::classNameStep(gameClassName(classId), decodeText(now.name)), { { classId, now } }));
}

void Document::setClassMultiplier(int classId, int multiplier)
{
    if (const auto refused = multiplierRefusal(multiplier))
        throw ERefusedEdit(*refused);
    ClassProperties now = requireClass(classId);
    now.multiplier = multiplier;
    // The multiplier is checked before the class is looked up, and the step is marked as typed
    // into the class's Prize field.
    run(classesStep(messages::multiplierStep(gameClassName(classId), multiplier), { { classId, now } },
        ClassChange::TypedField { classId, ClassChange::TypedField::Field::Prize }));
}

void Document::setClassAi(int classId, const ClassAi &ai)
{
    // The AI is checked against the AI routines read from the ROM.
    if (const auto refused = aiRefusal(ai, storedClasses_->aiRoutines))
        throw ERefusedEdit(*refused);
    ClassProperties now = requireClass(classId);
    now.ai = ai;
    run(classesStep(messages::aiStep(gameClassName(classId), messages::aiSummary(*release_, ai)),
        { { classId, now } }, ClassChange::TypedField { classId, ClassChange::TypedField::Field::Ai }));
}

void Document::setClassLayers(int classId, const Layers &layers)
{
    if (const auto refused = layersRefusal(layers))
        throw ERefusedEdit(*refused);
    ClassProperties now = requireClass(classId);
    now.layers = layers;
    run(classesStep(messages::layersStep(gameClassName(classId), layersText(layers)), { { classId, now } }));
}

// Classes equal to their current properties are skipped. Any refusal throws before run, so either
// every changed class is set in one step or none is. Each refusal is prefixed with the class's
// game name.
void Document::changeClasses(const std::map<int, ClassProperties> &classes, const std::string &text)
{
    Classes list;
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
    run(classesStep(text, list));
}

} // namespace corvelle
