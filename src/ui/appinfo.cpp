#include "appinfo.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void initPicturesOnce()
{
    Q_INIT_RESOURCE(corvelle);
}

namespace corvelle::ui {

QString applicationTitle()
{
    return QStringLiteral("Corvelle");
}

QString noticeText()
{
    return QStringLiteral("\u00A9 2026 Veyrholt Tools");
}

QString homepage()
{
    return QStringLiteral(CORVELLE_HOMEPAGE);
}

QFont calibri13()
{
    QFont font(QStringLiteral("Calibri"));
    font.setPixelSize(13);
    return font;
}

void initPictures()
{
    static const bool done = (initPicturesOnce(), true);
    (void)done;
}

} // namespace corvelle::ui
