// SPDX-License-Identifier: GPL-3.0-or-later

// Which trainer table entry each section of offsets.ini is, on the
// synthetic image shaped like the release and on one whose parties have
// been laid out anew.

#include "gamefacts/gamefactsrom.h"
#include "layout/partylayout.h"
#include "offsets/classentries.h"
#include "romfixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;

namespace {

enum class Rom { Release, Changed, Unchecked };

RomImage imageOf(const QByteArray &bytes)
{
    return RomImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The offset the ROM's own table gives a class, read here from its bytes.
std::int32_t entryOffset(const QByteArray &rom, int classId)
{
    const int at = gamefacts::tableOffset + 2 * (classId - 1);
    return gamefacts::offsetOfAddress(std::uint8_t(rom[at]) | std::uint8_t(rom[at + 1]) << 8);
}

int classIdOf(const QString &name)
{
    for (qsizetype c = 0; c < gamefacts::classes.size(); ++c) {
        if (name == QLatin1String(gamefacts::classes[c].name))
            return int(c) + 1;
    }
    return -1;
}

QByteArray shipped()
{
    return fixture::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"));
}

QByteArray withoutKeys(QByteArray ini, int sections = 47)
{
    static const QRegularExpression key("^class=\\d+\\n", QRegularExpression::MultilineOption);
    QString text = QString::fromLatin1(ini);
    for (int k = 0; k < sections; ++k) {
        const auto match = key.match(text);
        if (!match.hasMatch())
            break;
        text.remove(match.capturedStart(), match.capturedLength());
    }
    return text.toLatin1();
}

QByteArray edited(QByteArray ini, const QByteArray &from, const QByteArray &to)
{
    if (!ini.contains(from))
        qFatal("the shipped offsets.ini holds no \"%s\"", from.constData());
    return ini.replace(from, to);
}

} // namespace

Q_DECLARE_METATYPE(Rom)

class TestClassEntries : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QByteArray release_;
    QByteArray changed_; // Youngster's first party two bytes longer
    QByteArray unchecked_; // data in the unused space

    QByteArray romBytes(Rom rom) const
    {
        return rom == Rom::Release ? release_ : rom == Rom::Changed ? changed_ : unchecked_;
    }

    ClassTable load(const QByteArray &ini)
    {
        const QString path = dir_.filePath("offsets.ini");
        if (!fixture::writeFile(path, ini))
            qFatal("cannot write %s", qPrintable(path));
        return loadClassTable(path);
    }

    // A keyless file written for the changed ROM: its own table's offsets.
    QByteArray changedOffsetsFile() const
    {
        QByteArray ini;
        for (int id = 1; id <= trainerClassCount; ++id) {
            const auto &fact = gamefacts::classes[id - 1];
            if (fact.number > 0)
                ini += QByteArray("[") + fact.name + "]\nnumber=" + QByteArray::number(fact.number)
                    + "\noffset=$" + QByteArray::number(entryOffset(changed_, id), 16) + "\n";
        }
        return ini;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const gamefacts::Rom rom = gamefacts::build();
        release_ = rom.bytes;
        const RomImage image = imageOf(release_);
        const TableCheck check = checkTrainerTable(image);
        QVERIFY(check.table);
        const QByteArray grown = gamefacts::bytesOf(rom.records.first()) + "\x9A\xB0";
        const LaidOut out = layOutParties(image, *check.table, { { 1, 0, { grown.begin(), grown.end() } } });
        changed_ = fixture::bytesOf(out.image);
        QVERIFY(entryOffset(changed_, 2) != gamefacts::classes[1].offset);
        unchecked_ = release_;
        unchecked_[gamefacts::unusedBegin] = '\x01';
    }

    void resolve_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<Rom>("rom");
        QTest::addColumn<QString>("whyNot"); // empty: size changes offered
        QTest::addColumn<QString>("odd"); // a section whose entry is not its name's
        QTest::addColumn<int>("oddEntry"); // 0: none

        const QByteArray keyed = shipped();
        const QByteArray keyless = withoutKeys(keyed);
        const QByteArray foo("\n[Foo]\nnumber=1\noffset=$12345\n");
        const QByteArray juggler("[Juggler (unused)]\nnumber=0\noffset=$3A013\n");

        QTest::newRow("keys, release") << keyed << Rom::Release << QString() << QString() << 0;
        QTest::newRow("keys, changed ROM") << keyed << Rom::Changed << QString() << QString() << 0;
        QTest::newRow("no keys, release") << keyless << Rom::Release << QString() << QString() << 0;
        // The release's offsets name the entries.
        QTest::newRow("no keys, changed ROM") << keyless << Rom::Changed << QString() << QString() << 0;
        // The ROM's own offsets name them.
        QTest::newRow("no keys, written for the changed ROM")
            << changedOffsetsFile() << Rom::Changed << QString() << QString() << 0;
        QTest::newRow("keys in the last ten only")
            << withoutKeys(keyed, 35) << Rom::Changed << QString() << QString() << 0;
        QTest::newRow("an offset of no entry")
            << keyless + foo << Rom::Changed << "offsets.ini does not say which table entry [Foo] is"
            << "Foo" << 0;
        QTest::newRow("wrong number")
            << edited(keyed, "[Youngster]\nnumber=13", "[Youngster]\nnumber=12") << Rom::Changed
            << "offsets.ini gives Youngster 12 trainers, the game 13" << QString() << 0;
        QTest::newRow("entry out of range")
            << edited(keyed, "class=47", "class=48") << Rom::Changed
            << "offsets.ini gives [Lance] table entry 48, but the game's entries are 1 to 47"
            << "Lance" << 0;
        QTest::newRow("the table does not check")
            << keyed << Rom::Unchecked
            << "the unused space of bank $0E holds data that is not a party (a ROM changed by other tools)"
            << QString() << 0;
        // Its offset is also Fisherman's, the entry with trainers.
        QTest::newRow("a class without parties, no key")
            << edited(keyless, "[Fisherman]", juggler + "[Fisherman]") << Rom::Changed
            << "offsets.ini gives Juggler (unused) 0 trainers, the game 11"
            << "Juggler (unused)" << 14;
        QTest::newRow("a class without parties, its key")
            << edited(keyed, "[Fisherman]", juggler + "class=13\n[Fisherman]") << Rom::Changed << QString()
            << "Juggler (unused)" << 13;
    }
    void resolve()
    {
        QFETCH(QByteArray, ini);
        QFETCH(Rom, rom);
        QFETCH(QString, whyNot);
        QFETCH(QString, odd);
        QFETCH(int, oddEntry);

        const QByteArray bytes = romBytes(rom);
        ClassTable classes = load(ini);
        const ClassTable asRead = classes;
        const TableCheck check = checkTrainerTable(imageOf(bytes));
        const ClassEntries entries = resolveClassEntries(classes, check);

        QCOMPARE(QString::fromStdString(entries.whyNoSizeChanges), whyNot);
        QCOMPARE(entries.sizeChanges, whyNot.isEmpty());
        QCOMPARE(entries.sections.size(), std::size_t(classes.size()));
        for (int row = 0; row < classes.size(); ++row) {
            const QString name = QString::fromStdString(classes.names[std::size_t(row)]);
            const SectionEntry &section = entries.sections[std::size_t(row)];
            const int expected = name == odd ? oddEntry : classIdOf(name);
            QCOMPARE(section.classId.value_or(0), expected);
            QCOMPARE(classes.classentry[std::size_t(row)], section.classId);
            QCOMPARE(section.fileOffset, asRead.classoffset[std::size_t(row)]);
            const std::int32_t offset = classes.classoffset[std::size_t(row)];
            if (!section.classId || !check.table) {
                QCOMPARE(offset, section.fileOffset);
                QVERIFY(section.offsetNote.empty());
                continue;
            }
            // Where the game begins the class, whatever the file says.
            QCOMPARE(offset, entryOffset(bytes, expected));
            QCOMPARE(section.offsetNote.empty(), offset == section.fileOffset);
            QCOMPARE(section.trainers, std::optional<int>(gamefacts::classes[expected - 1].number));
            QCOMPARE(section.numberNote.empty(), section.trainers == classes.classnumber[std::size_t(row)]);
        }
    }

    void notes()
    {
        ClassTable classes = load(edited(shipped(), "[Bug Catcher]\nnumber=14", "[Bug Catcher]\nnumber=1"));
        const ClassEntries entries = resolveClassEntries(classes, checkTrainerTable(imageOf(changed_)));
        QCOMPARE(QString::fromStdString(entries.sections[1].offsetNote),
            "Bug Catcher: offsets.ini gives offset $39DCE, trainer table entry 2 gives $39DD0, which is "
            "used");
        QCOMPARE(QString::fromStdString(entries.sections[1].numberNote),
            "offsets.ini gives Bug Catcher 1 trainer, the game 14");
        QCOMPARE(QString::fromStdString(entries.sections[0].offsetNote), QString());
    }

    // After a size change, the file's offsets stand for nothing: opening
    // the changed ROM again must resolve to the same offsets.
    void resolvesAgainAfterAChange()
    {
        ClassTable classes = load(withoutKeys(shipped()));
        resolveClassEntries(classes, checkTrainerTable(imageOf(release_)));
        const ClassTable first = classes;
        const ClassEntries again = resolveClassEntries(classes, checkTrainerTable(imageOf(changed_)));
        QVERIFY(again.sizeChanges);
        QCOMPARE(classes.classentry, first.classentry);
        for (int row = 0; row < classes.size(); ++row)
            QCOMPARE(classes.classoffset[std::size_t(row)],
                entryOffset(changed_, *classes.classentry[std::size_t(row)]));
    }

    void noClasses()
    {
        ClassTable classes;
        const ClassEntries entries = resolveClassEntries(classes, checkTrainerTable(imageOf(release_)));
        QVERIFY(!entries.sizeChanges);
        QCOMPARE(QString::fromStdString(entries.whyNoSizeChanges), "offsets.ini lists no class");
    }
};

QTEST_GUILESS_MAIN(TestClassEntries)
#include "tst_classentries.moc"
