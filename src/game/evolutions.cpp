// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/evolutions.h"

#include "game/species.h"
#include "messages/messages.h"

#include <optional>

namespace corvelle {

EvolutionsRead readEvolutions(BankReader bytes, std::uint8_t id)
{
    EvolutionsRead read;
    const auto broken = [&] {
        read.problem = messages::evolutionsBroken(species::labelOf(id));
        return read;
    };
    for (;;) {
        const std::optional<std::uint8_t> kind = bytes.next();
        if (!kind)
            return broken();
        if (*kind == 0)
            return read;
        Evolution entry;
        switch (*kind) {
        case std::uint8_t(EvolutionKind::Item): {
            const std::optional<std::uint8_t> item = bytes.next();
            if (!item)
                return broken();
            entry.item = *item;
            [[fallthrough]];
        }
        case std::uint8_t(EvolutionKind::Level):
        case std::uint8_t(EvolutionKind::Trade): {
            const std::optional<std::uint8_t> level = bytes.next();
            const std::optional<std::uint8_t> into = level ? bytes.next() : std::nullopt;
            if (!into || *level == 0 || *into == 0)
                return broken();
            entry.kind = EvolutionKind(*kind);
            entry.level = *level;
            entry.species = *into;
            break;
        }
        default:
            // No kind the game's evolution code knows: nothing after it can be trusted.
            return broken();
        }
        read.entries.push_back(entry);
    }
}

} // namespace corvelle
