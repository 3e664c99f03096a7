// SPDX-License-Identifier: GPL-3.0-or-later

#include "patch/patchfile.h"

#include "messages/errors.h"
#include "messages/messages.h"
#include "patch/patch.h"
#include "rom/backup.h"
#include "rom/romimage.h"
#include "rom/savefile.h"

#include <QString>

namespace corvelle {

void applyPatchFile(const QString &rom, const QString &patch, const QString &output)
{
    // The backup path is checked too, so an output naming the ROM's backup is refused.
    for (const QString &input : { rom, backupPathOf(rom), patch }) {
        if (sameFile(output, input))
            throw ERefusedEdit(messages::outputIsInput(output.toStdString()));
    }
    // Loading and patching start only after every check passes, so a refused output writes
    // nothing.
    saveFile(output, applyPatch(loadRom(rom).bytes(), loadRom(patch).bytes()));
}

} // namespace corvelle
