// SPDX-License-Identifier: GPL-3.0-or-later

// What a check of the document gives the game to run and says the editor
// reads: the ROM as shown, unsaved changes built in memory and never
// written; the ROM as saved where Save would refuse them, and whose changes
// it lacks; every member of a record of more than six; no run on a ROM cut
// short.

#include "check/checkedrom.h"
#include "messages/errors.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvelle;
using namespace corvelle::check;

namespace {

const TrainerKey giovanni00 { 0, 0 };
constexpr std::int32_t giovanni00Level = checkedrom::recordsAt;

} // namespace

class TestCheckPlan : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    std::unique_ptr<Document> open(const std::function<void(QByteArray &)> &after = {})
    {
        if (!checkedrom::writeRom(dir_.path(), {}, after))
            qFatal("the ROM was not written");
        OpenOptions options;
        options.offsetsFile = dir_.filePath("rom.ini");
        return Document::open(dir_.filePath("rom.gb"), options);
    }

private slots:
    void unsavedEdits_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("included");
        QTest::addColumn<int>("planned"); // the level the editor says and the image holds

        QTest::newRow("built in memory") << 20 << true << 20;
        QTest::newRow("refused by Save: as saved") << 0 << false << 25;
    }

    void unsavedEdits()
    {
        QFETCH(int, level);
        QFETCH(bool, included);
        QFETCH(int, planned);
        const std::unique_ptr<Document> document = open();
        const QByteArray saved = fixture::readFile(dir_.filePath("rom.gb"));
        document->setLevel(giovanni00, level);

        const CheckPlan plan = planCheck(*document);
        QCOMPARE(plan.checked.unsavedIncluded, included);
        QCOMPARE(plan.checked.unsavedNotChecked,
            included ? std::vector<std::string> {} : std::vector<std::string> { "Giovanni 00" });
        QCOMPARE(plan.image.byteAt(giovanni00Level), std::optional<std::uint8_t>(planned));
        QCOMPARE(plan.trainers.front().editor.members.front().level, planned);
        QCOMPARE(fixture::readFile(dir_.filePath("rom.gb")), saved);
        QVERIFY(document->isModified());
    }

    // The game builds six of a record of seven: the editor says all seven.
    void recordOfSeven()
    {
        const std::unique_ptr<Document> document = open([](QByteArray &rom) {
            rom.replace(checkedrom::recordsAt + 12, 9, QByteArray("\x05\x24\x24\x24\x24\x24\x24\x24\x00", 9));
        });
        const CheckPlan plan = planCheck(*document);
        QCOMPARE(plan.trainers.back().editor.trainer, "Brock 00");
        QCOMPARE(plan.trainers.back().editor.members.size(), std::size_t(7));
    }

    void cutShort()
    {
        const std::unique_ptr<Document> document = open([](QByteArray &rom) { rom.truncate(0x80000); });
        const CheckPlan plan = planCheck(*document);
        QVERIFY(plan.refusal);
        QVERIFY(plan.trainers.empty());
        QVERIFY_THROWS_EXCEPTION(EGameCheckRefused, runCheck(plan));
    }
};

QTEST_GUILESS_MAIN(TestCheckPlan)
#include "tst_checkplan.moc"
