// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindowstate.h"

#include "appinfo.h"
#include "document/document.h"
#include "messages/messages.h"

namespace corvelle::ui {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString offsetsStatus(const Document &d)
{
    // Loaded shows the unsaved count when modified and the game's name otherwise. Every other
    // state shows its own message.
    switch (d.offsetsState()) {
    case OffsetsState::Loaded:
        return d.isModified() ? fromUtf8(messages::unsavedCount(d.changedTrainers().size()))
                              : fromUtf8(d.gameName());
    case OffsetsState::Missing:
        return fromUtf8(messages::offsetsMissingStatus());
    case OffsetsState::Empty:
        return fromUtf8(messages::offsetsEmptyStatus());
    case OffsetsState::Invalid:
        return fromUtf8(messages::offsetsInvalidStatus());
    }
    // An offsets state outside the listed cases gives an empty text.
    return {};
}

// The room left for parties, or why sizes cannot change; the menu's line
// says what the tooltip does.
PanelState roomLeftPanel(const Document &d)
{
    // A read-only document is reported before any size check.
    if (d.readOnly())
        return { fromUtf8(messages::readOnlyStatus()), fromUtf8(messages::readOnlyReason(*d.readOnly())) };
    const SizeChange sizes = d.sizes();
    // Without a table, sizes cannot change. The text names a release in another language where the
    // table check finds one, and the tooltip gives the reason either way.
    if (!sizes.table) {
        // A release in another language is told plainly: its parties are not where this one's are.
        return { fromUtf8(
                     d.tableCheck().otherRelease ? messages::notEnglishStatus() : messages::sizesFixed()),
            fromUtf8(messages::sizesFixedDetail(sizes.whyNot)) };
    }
    // "1941 + 1050" at most, which the panel holds; the tooltip says what they are.
    return { fromUtf8(messages::roomLeft(sizes.table->recordsLeft, sizes.table->unusedLeft)),
        fromUtf8(messages::roomLeftDetail(sizes.table->recordsLeft, sizes.table->unusedLeft)) };
}

ActionState history(const QString &verb, bool can, const std::string &step)
{
    // Where the step can be taken, the verb is followed by the step's text: "Undo" with the step
    // "Level change" reads "Undo Level change". Otherwise the verb alone is shown and the action
    // is disabled.
    return { can, can ? verb + QLatin1Char(' ') + fromUtf8(step) : verb, {}, false };
}

} // namespace

MainWindowState MainWindowState::of(const Document *d, TrainerKey shown, const QString &noRom)
{
    MainWindowState state;
    const bool readOnly = d && d->readOnly();
    // A read-only document puts its status, in lower case, in parentheses before Qt's modified
    // mark.
    state.title = readOnly
        ? applicationTitle() + QStringLiteral(" (%1)[*]").arg(fromUtf8(messages::readOnlyStatus()).toLower())
        : applicationTitle() + QStringLiteral("[*]");
    state.modified = d && d->isModified();
    // Loaded offsets gate the lists, panel 2, Export Patch, Trainers and Check Game.
    const bool classes = d && d->offsetsState() == OffsetsState::Loaded;
    state.editing = classes;

    const Trainer trainer = d ? d->trainer(shown) : Trainer();
    state.partyShown = trainer.found;
    PanelState &party = state.panels[0];
    // The party panel shows the trainer's status when found, the no-party text when a row is
    // chosen, and the notice otherwise.
    if (trainer.found)
        party.text = fromUtf8(trainer.view.statusText);
    else if (d && shown.row >= 0)
        party.text = fromUtf8(noPartyText(shown.index));
    else
        party.text = noticeText();
    // A location is asked for only when the trainer was found.
    if (const auto location = trainer.found ? d->location(shown) : std::nullopt)
        state.indexToolTip = fromUtf8(*location);

    // When modified, panel 1's text is the unsaved count, so its tooltip names the game instead.
    state.panels[1] = { d ? offsetsStatus(*d) : noRom, state.modified ? fromUtf8(d->gameName()) : QString() };
    if (classes)
        state.panels[2] = roomLeftPanel(*d);
    // The Party menu's line repeats panel 2's tooltip, or says that no ROM is loaded.
    state.roomLeft = classes ? state.panels[2].toolTip : fromUtf8(messages::noRomLoaded());

    const FileActions file = d ? d->fileActions() : FileActions();
    const QString whyNotSave
        = file.whyNotSave ? fromUtf8(messages::readOnlyReason(*file.whyNotSave)) : QString();
    // When Save is unavailable, its tooltip gives the read-only reason.
    state.save = { file.save, {}, whyNotSave, false };
    // Another file can be written, unless the ROM is cut short.
    state.saveAs = { file.saveAs, {}, file.saveAs ? QString() : whyNotSave, false };
    state.exportPatch.enabled = classes;
    state.exportCard.enabled = trainer.found;
    state.trainers.enabled = classes;
    state.checkGame.enabled = classes;
    state.undo
        = history(QStringLiteral("Undo"), d && d->history().canUndo(), d ? d->history().undoText() : "");
    state.redo
        = history(QStringLiteral("Redo"), d && d->history().canRedo(), d ? d->history().redoText() : "");

    const PartyActions can = d ? d->actions(shown) : PartyActions();
    state.copyParty.enabled = trainer.found;
    state.pasteParty.enabled = can.edit;
    state.add.enabled = can.add;
    state.remove.enabled = can.remove;
    state.eachLevel.enabled = can.changeKind;
    // Each Level is checked only when the kind can change and the party's kind is per-member.
    state.eachLevel.checked = can.changeKind && trainer.edit.kind == PartyKind::PerMember;
    const std::optional<int> classId = d ? d->classIdOf(shown.row) : std::nullopt;
    // Trainer Class is enabled only when the chosen row has a class id whose properties are found.
    state.trainerClass.enabled = classId && d->classProperties(*classId);
    return state;
}

} // namespace corvelle::ui
