// SPDX-License-Identifier: GPL-3.0-or-later

// patch ORIGINAL EDITED -o FILE.ips|FILE.bps, and patch --apply ROM PATCH -o OUT.
#include "commandsupport.h"

#include "cli.h"
#include "patch/patch.h"
#include "patch/patchfile.h"
#include "rom/romimage.h"
#include "rom/savefile.h"

namespace corvelle::cli {

int runPatch(const CommandLine &line, std::ostream &, std::ostream &)
{
    // Both inputs are read through loadRom, so they are loaded as ROM images before the patch is
    // made from their bytes.
    const auto bytesOf = [](const QString &path) { return loadRom(path).bytes(); };
    const QString output = *line.value("o");
    // With --apply, the operands are the ROM and the patch, and the output's file name is not
    // checked here.
    if (line.has("apply")) {
        applyPatchFile(line.operands.at(0), line.operands.at(1), output);
        return exitOk;
    }
    // The format comes from the output's name: "fix.bps" gives BPS, and any name without one of
    // the two endings is refused.
    const std::optional<PatchFormat> format = patchFormatOfName(output);
    if (!format)
        throw line.usage("-o must name a .ips or .bps file");
    // Operand 0 is the original and operand 1 the edited ROM, so the patch turns the first into
    // the second.
    saveFile(output, makePatch(*format, bytesOf(line.operands.at(0)), bytesOf(line.operands.at(1))));
    return exitOk;
}

} // namespace corvelle::cli
