#include "classtable.h"

#include "offsetsfile.h"

#include <QString>

namespace corvelle {

ClassTable loadClassTable(const QString &path)
{
    ClassTable table;
    const auto file = OffsetsFile::read(path);
    if (!file)
        return table;
    table.names = file->sectionNames();
    table.classnumber.reserve(table.names.size());
    table.classoffset.reserve(table.names.size());
    for (const auto &name : table.names) {
        table.classnumber.push_back(strToInt(file->value(name, "number")));
        table.classoffset.push_back(strToInt(file->value(name, "offset")));
    }
    return table;
}

} // namespace corvelle
