// SPDX-License-Identifier: GPL-3.0-or-later

// The real open dialog behind the windows' seam, answered as a user would.
#include "modal.h"
#include "qtdesktop.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const QString caption = QStringLiteral("Open Pok\u00E9mon Red, Blue or Yellow ROM");
const QString filter = QStringLiteral("Gameboy ROMs (*.gb,*.gbc) (*.gb *.gbc)");

bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Permission bits stop everyone but root; the immutable flag stops root too
// where the file system has one.
bool makeUnwritable(const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(path).isWritable())
        return true;
    return setImmutable(path, true) && !QFileInfo(path).isWritable();
}

void makeWritable(const QString &path)
{
    setImmutable(path, false);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Types the path into the name field and presses Open; a dialog that stays
// open is cancelled, so that a failing test cannot hang. A name typed with
// the field focused replaces the selection in the list; unfocused, it would
// add to it.
void choose(QFileDialog *dialog, const QString &path)
{
    dialog->findChild<QAbstractItemView *>(QStringLiteral("listView"))->clearSelection();
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
    static_cast<QDialog *>(dialog)->accept();
    if (dialog->isVisible())
        dialog->reject();
}

QStringList listedNames(QFileDialog *dialog)
{
    auto *model = dialog->findChild<QFileSystemModel *>();
    const QModelIndex folder = model->index(dialog->directory().absolutePath());
    QStringList names;
    for (int row = 0; row < model->rowCount(folder); ++row)
        names << model->index(row, 0, folder).data().toString();
    names.sort();
    return names;
}

} // namespace

class TestOpenDialog : public QObject {
    Q_OBJECT

    QString startDir;
    std::unique_ptr<QTemporaryDir> dir;
    QStringList unwritable;

    QString path(const QString &name) const { return dir->filePath(name); }
    void touch(const QString &name)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void init()
    {
        startDir = QDir::currentPath();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        for (const char *name : { "a.gb", "b.gbc", "c.txt" })
            touch(name);
    }
    void cleanup()
    {
        for (const QString &p : unwritable)
            makeWritable(p);
        unwritable.clear();
        dir.reset();
    }

    void shownAndAnswered_data()
    {
        QTest::addColumn<QString>("answer"); // empty: cancelled
        QTest::newRow("a listed file") << "a.gb";
        QTest::newRow("typed name of a missing file") << "missing.gb";
        QTest::newRow("cancelled") << QString();
    }
    void shownAndAnswered()
    {
        QFETCH(QString, answer);
        QString title;
        QStringList filters, listed;
        QFileDialog::ViewMode view = QFileDialog::List;
        whenModalShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            dialog->setDirectory(dir->path());
            title = dialog->windowTitle();
            view = dialog->viewMode();
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; i < types->count(); ++i)
                filters << types->itemText(i);
            // The folder is read in the background; a failed wait must still close the dialog.
            (void)QTest::qWaitFor([&] { return listedNames(dialog).size() >= 2; }, 5000);
            listed = listedNames(dialog);
            if (answer.isEmpty()) {
                dialog->reject();
                return;
            }
            choose(dialog, path(answer));
        });
        const QString chosen = corvelle::app::QtDesktop().openFileName(nullptr, caption, filter);

        QCOMPARE(title, caption);
        QCOMPARE(filters, QStringList { "Gameboy ROMs (*.gb,*.gbc)" });
        QCOMPARE(listed, (QStringList { "a.gb", "b.gbc" }));
        QCOMPARE(view, QFileDialog::Detail);
        QCOMPARE(chosen, answer.isEmpty() ? QString() : path(answer));
        QCOMPARE(QDir::currentPath(), startDir);
    }

    // A file this user cannot write is taken like any other: the ROM opens
    // read-only, to be looked at.
    void takesWhatCannotBeWritten()
    {
        touch("ro.gb");
        unwritable << path("ro.gb");
        if (!makeUnwritable(path("ro.gb")))
            QSKIP("cannot make a file that this user cannot write");
        whenModalShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            choose(dialog, path("ro.gb"));
        });
        QCOMPARE(corvelle::app::QtDesktop().openFileName(nullptr, caption, filter), path("ro.gb"));
    }
};

QTEST_MAIN(TestOpenDialog)
#include "tst_opendialog.moc"
