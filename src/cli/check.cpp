// SPDX-License-Identifier: GPL-3.0-or-later

// check ROM: whether the offsets file fits the ROM.
#include "commandsupport.h"

#include "cli.h"
#include "document/offsetscheck.h"

namespace corvelle::cli {

int runCheck(const CommandLine &line, std::ostream &out, std::ostream &)
{
    // A ROM of another game is a finding here, not a reason to stop.
    return checkOffsets(*openRom(line, true), out) == 0 ? exitOk : exitFailed;
}

} // namespace corvelle::cli
