// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview/search.h"

namespace corvelle {

QString foldForSearch(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark())
            folded.append(c);
    }
    return folded.toCaseFolded();
}

SearchFields searchFieldsOf(const QString &className, const QString &location, const QStringList &species)
{
    SearchFields fields { foldForSearch(className), foldForSearch(location), {} };
    fields.species.reserve(species.size());
    for (const QString &name : species)
        fields.species.append(foldForSearch(name));
    return fields;
}

SearchQuery::SearchQuery(const QString &text)
    : folded_(foldForSearch(text.trimmed()))
{
}

bool SearchQuery::matches(const SearchFields &fields) const
{
    if (folded_.isEmpty())
        return true;
    if (fields.className.contains(folded_) || fields.location.contains(folded_))
        return true;
    for (const QString &name : fields.species) {
        if (name.contains(folded_))
            return true;
    }
    return false;
}

} // namespace corvelle
