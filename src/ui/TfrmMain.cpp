#include "TfrmMain.h"

#include "TfrmAbout.h"
#include "appinfo.h"
#include "data/species.h"
#include "handlerguard.h"
#include "rowheightdelegate.h"
#include "ui_TfrmMain.h"

#include <QStatusBar>

namespace corvelle::ui {

namespace {
constexpr int clientWidth = 465;
constexpr int clientHeight = 381; // below the menu bar
constexpr int statusHeight = 23;
constexpr int panelTop = 2;
constexpr int listRowHeight = 15;
constexpr int panelWidths[2] = {260, 130};
} // namespace

TfrmMain::TfrmMain(Desktop &desktop, QWidget *parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TfrmMain>()), desktop_(desktop)
{
    initPictures();
    ui_->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // The controls use the window's font; the menus keep the platform's, as
    // native menus do.
    ui_->centralwidget->setFont(calibri13());
    ui_->StatusBar1->setFont(calibri13());
    ui_->Image1->setPixmap(QPixmap(QStringLiteral(":/images/banner.png")));

    fillSpeciesLists();
    buildStatusBar();
    connectHandlers();

    move(491, 192);
    setFixedSize(clientWidth, ui_->MainMenu1->sizeHint().height() + clientHeight);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::fillSpeciesLists()
{
    QStringList names;
    for (const std::string_view name : species::speciesnames)
        names << QString::fromUtf8(name.data(), qsizetype(name.size()));
    for (QComboBox *list : {ui_->cmbpoke1, ui_->cmbpoke2, ui_->cmbpoke3, ui_->cmbpoke4, ui_->cmbpoke5,
                            ui_->cmbpoke6}) {
        list->addItems(names);
        list->setCurrentIndex(-1);
    }
    for (QComboBox *list : findChildren<QComboBox *>())
        list->setItemDelegate(new RowHeightDelegate(listRowHeight, list));
}

void TfrmMain::buildStatusBar()
{
    // The panels sit at fixed places from the left edge, as the status bar
    // panels of the original window do, not in QStatusBar's spaced layout.
    QStatusBar *bar = ui_->StatusBar1;
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(statusHeight);
    const QString texts[2] = {noticeText(), QStringLiteral("No ROM Loaded")};
    int left = 0;
    for (int i = 0; i < 2; ++i) {
        auto *panel = new QLabel(texts[i], bar);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(left, panelTop, panelWidths[i], statusHeight - panelTop);
        left += panelWidths[i];
        statusPanels_[i] = panel;
    }
}

void TfrmMain::connectHandlers()
{
    connect(ui_->mnuOpen, &QAction::triggered, this, guarded(this, &TfrmMain::mnuOpenClick));
    connect(ui_->mnuSave, &QAction::triggered, this, guarded(this, &TfrmMain::mnuSaveClick));
    connect(ui_->mnuQuit, &QAction::triggered, this, guarded(this, &TfrmMain::mnuQuitClick));
    connect(ui_->mnuINI, &QAction::triggered, this, guarded(this, &TfrmMain::mnuINIClick));
    connect(ui_->mnuAbout, &QAction::triggered, this, guarded(this, &TfrmMain::mnuAboutClick));
    connect(ui_->lsttrainers, &ClickListWidget::userClicked, this,
            guarded(this, &TfrmMain::lsttrainersClick));
    // activated: only the user's pick, never a selection set by code.
    connect(ui_->cmbIndex, &QComboBox::activated, this, guarded(this, &TfrmMain::cmbIndexChange));
}

QString TfrmMain::statusText(int panel) const
{
    return statusPanels_[panel]->text();
}

void TfrmMain::setStatusText(int panel, const QString &text)
{
    statusPanels_[panel]->setText(text);
}

void TfrmMain::mnuOpenClick() {}

void TfrmMain::mnuSaveClick() {}

void TfrmMain::mnuQuitClick()
{
    close();
}

void TfrmMain::mnuINIClick() {}

void TfrmMain::mnuAboutClick()
{
    if (frmAbout_)
        frmAbout_->exec();
}

void TfrmMain::lsttrainersClick() {}

void TfrmMain::cmbIndexChange() {}

} // namespace corvelle::ui
