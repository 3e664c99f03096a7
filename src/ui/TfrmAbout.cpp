// SPDX-License-Identifier: GPL-3.0-or-later

#include "TfrmAbout.h"

#include "appinfo.h"
#include "desktop.h"
#include "handlerguard.h"
#include "messages/errors.h"
#include "ui_TfrmAbout.h"

#include <QDebug>
#include <cerrno>

namespace corvelle::ui {

namespace {

QString aboutText()
{
    return QStringLiteral("A tool to edit the simple Trainer battles in\n"
                          "Pok\u00E9mon Red, Blue and Yellow ROMs.\n"
                          "Code: the Corvelle developers\n"
                          "Pictures: the Corvelle developers");
}

// How this platform hands a web address to the user's browser: the program
// and its parameters, "%s" standing for the address.
struct UrlOpener {
    QString program;
    QStringList parameters;
};

UrlOpener urlOpener(Desktop &desktop)
{
#if defined(Q_OS_WIN)
    return { desktop.findExecutable(QStringLiteral("rundll32")),
        { QStringLiteral("url.dll,FileProtocolHandler"), QStringLiteral("%s") } };
#elif defined(Q_OS_MACOS)
    return { desktop.findExecutable(QStringLiteral("open")), { QStringLiteral("%s") } };
#else
    return { desktop.findExecutable(QStringLiteral("xdg-open")), { QStringLiteral("%s") } };
#endif
}

} // namespace

TfrmAbout::TfrmAbout(Desktop &desktop, QWidget *parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::TfrmAbout>())
    , desktop_(desktop)
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(388, 210);
    move(612, 265);

    ui_->Image1->setPixmap(QPixmap(QStringLiteral(":/images/about.png")));
    ui_->Label2->setText(noticeText());
    ui_->Label3->setText(aboutText());
    // The labels fit their texts in whatever font the platform gives them.
    for (QLabel *label : { ui_->Label1, ui_->Label2, ui_->Label3 })
        label->adjustSize();

    // A rich-text link: Qt gives it the hand cursor and keyboard access.
    ui_->txtURL->setText(
        QStringLiteral("<a href=\"%1\">Visit the Veyrholt Tools Homepage!</a>").arg(homepage()));
    ui_->txtURL->setFont(calibri13());
    QPalette linkColours = ui_->txtURL->palette();
    linkColours.setColor(QPalette::Link, Qt::blue);
    ui_->txtURL->setPalette(linkColours);

    connect(ui_->btnOK, &QPushButton::clicked, this, guarded(this, &TfrmAbout::btnOKClick));
    connect(ui_->txtURL, &QLabel::linkActivated, this, guarded(this, &TfrmAbout::txtURLClick));
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::btnOKClick()
{
    close();
}

void TfrmAbout::txtURLClick()
{
    const UrlOpener opener = urlOpener(desktop_);
    qDebug().noquote() << QStringLiteral("Path=") + opener.program + QStringLiteral(" Params=")
            + opener.parameters.join(QLatin1Char(' '));

    // The address is one argument of its own: nothing in it is ever parsed
    // as part of a command line.
    QStringList arguments = opener.parameters;
    arguments.replace(arguments.indexOf(QStringLiteral("%s")), homepage());
    const QString commandLine = opener.program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));

    if (opener.program.isEmpty())
        throw EProcess(commandLine.toStdString(), ENOENT);
    const StartResult result = desktop_.startDetached(opener.program, arguments);
    if (!result.started)
        throw EProcess(commandLine.toStdString(), result.errorCode);
}

} // namespace corvelle::ui
