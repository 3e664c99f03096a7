// SPDX-License-Identifier: GPL-3.0-or-later

// Which trainer table entry each section of a release's offsets file is,
// on the synthetic images shaped like each release and on ones whose
// parties have been laid out anew.

#include "gamefacts/gamefactsrom.h"
#include "layout/partylayout.h"
#include "offsets/classentries.h"
#include "releasefixture.h"
#include "romfixture.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;
using fixture::imageOf;

namespace {

// Checks how resolveClassEntries ties each section of a release's offsets file to a trainer table
// entry, and which offsets and notes it gives. initTestCase builds three images per release once,
// and every other slot reads them through romBytes, so it must run first: the synthetic release
// image, a changed one whose Youngster first party is two bytes longer after layOutParties, and an
// unchecked one with one byte set in the unused space. Each case writes an ini to the temporary
// directory, loads it, runs checkTrainerTable on the chosen image and then resolveClassEntries. It
// then compares the entries, the rewritten ClassTable and the messages with what the row expects.
// Rom picks which of the three images a row runs on.
enum class Rom { Release, Changed, Unchecked };

// The offset the ROM's own table gives a class, read here from its bytes.
std::int32_t entryOffset(const QByteArray &rom, const gamefacts::Game &game, int classId)
{
    // Entries are two bytes each, and class 1 is first, so class 3 reads the word at tableOffset +
    // 4.
    const int at = game.tableOffset + 2 * (classId - 1);
    // The low byte comes first; both bytes are promoted to int before the shift, so the high byte
    // is not lost.
    return gamefacts::offsetOfAddress(std::uint8_t(rom[at]) | std::uint8_t(rom[at + 1]) << 8);
}

// A name the facts do not know gives -1, which no section's value_or(0) can equal, so such a
// section fails the test unless it is the row's odd one.
int classIdOf(const QString &name)
{
    const int id = gamefacts::classIdOf(name);
    return id > 0 ? id : -1;
}

// Built from data and size, so offsetsFile needs no terminator.
QString fileOf(const Release &release)
{
    return QString::fromLatin1(release.offsetsFile.data(), qsizetype(release.offsetsFile.size()));
}

// The release's offsets file as shipped.
QByteArray shipped(const Release &release)
{
    // The path is taken relative to the source tree; a file that cannot be read gives an empty
    // array.
    return fixture::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/") + fileOf(release));
}

// Removes the first `sections` class= lines; the default of 47 removes them all.
QByteArray withoutKeys(QByteArray ini, int sections = 47)
{
    // MultilineOption lets ^ match at each line start, and the \n is matched too, so the whole
    // line goes.
    static const QRegularExpression key("^class=\\d+\\n", QRegularExpression::MultilineOption);
    QString text = QString::fromLatin1(ini);
    // Each pass searches from the start again, because the earlier removal shifted the text; it
    // stops early when no key is left.
    for (int k = 0; k < sections; ++k) {
        const auto match = key.match(text);
        if (!match.hasMatch())
            break;
        text.remove(match.capturedStart(), match.capturedLength());
    }
    return text.toLatin1();
}

// Aborts the run when `from` is absent, so a row can never pass on an unedited file; every
// occurrence is replaced.
QByteArray edited(QByteArray ini, const QByteArray &from, const QByteArray &to)
{
    if (!ini.contains(from))
        qFatal("the shipped offsets file holds no \"%s\"", from.constData());
    return ini.replace(from, to);
}

// The offsets file's form, e.g. 0x3A0B2 gives "$3A0B2".
QByteArray dollarHex(std::int32_t offset)
{
    return "$" + QByteArray::number(offset, 16).toUpper();
}

} // namespace

// Lets Rom be a QTest data column.
Q_DECLARE_METATYPE(Rom)

class TestClassEntries : public QObject {
    Q_OBJECT

    struct Images {
        QByteArray release;
        QByteArray changed; // Youngster's first party two bytes longer
        QByteArray unchecked; // data in the unused space
    };

    // Holds offsets.ini, which each load overwrites.
    QTemporaryDir dir_;
    QMap<QString, Images> images_; // by release name

    QByteArray romBytes(const QString &release, Rom rom) const
    {
        // Expects initTestCase to have inserted the release.
        const Images &images = images_.find(release).value();
        return rom == Rom::Release ? images.release : rom == Rom::Changed ? images.changed : images.unchecked;
    }

    ClassTable load(const QByteArray &ini)
    {
        const QString path = dir_.filePath("offsets.ini");
        if (!fixture::writeFile(path, ini))
            qFatal("cannot write %s", qPrintable(path));
        return loadClassTable(path);
    }

    // A keyless file written for the changed ROM: its own table's offsets.
    QByteArray changedOffsetsFile(const QString &release) const
    {
        const gamefacts::Game &game = fixture::gameNamed(release);
        const QByteArray changed = romBytes(release, Rom::Changed);
        QByteArray ini;
        // One section per class that has trainers, with the offset the changed image's own table
        // gives, so it needs no keys.
        for (int id = 1; id <= trainerClassCount; ++id) {
            const auto &fact = game.classes[id - 1];
            if (fact.number > 0)
                ini += QByteArray("[") + fact.name + "]\nnumber=" + QByteArray::number(fact.number)
                    + "\noffset=" + dollarHex(entryOffset(changed, game, id)) + "\n";
        }
        return ini;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        for (const QString &name : fixture::releaseNames) {
            const gamefacts::Game &game = fixture::gameNamed(name);
            const Release &release = fixture::releaseNamed(name);
            const gamefacts::Rom rom = gamefacts::build(game);
            // release and unchecked start as the same bytes; changed is filled in below.
            Images images { rom.bytes, {}, rom.bytes };
            const RomImage image = imageOf(rom.bytes);
            // layOutParties needs the checked table, so a table that fails the check stops the
            // setup here.
            const TableCheck check = checkTrainerTable(image, release);
            QVERIFY(check.table);
            // The first party record of Youngster with two more bytes appended.
            const QByteArray grown = gamefacts::bytesOf(rom.records.first()) + "\x9A\xB0";
            const LaidOut out
                = layOutParties(image, *check.table, { { 1, 0, { grown.begin(), grown.end() } } }, release);
            images.changed = fixture::bytesOf(out.image);
            // The growth must move class 2's entry, or the changed-ROM rows would test nothing.
            QVERIFY(entryOffset(images.changed, game, 2) != game.classes[1].offset);
            // Any nonzero byte at the start of the unused space makes the table check fail, which
            // the "does not check" row expects.
            images.unchecked[game.unusedBegin] = '\x01';
            images_.insert(name, images);
        }
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<Rom>("rom");
        QTest::addColumn<QString>("whyNot"); // empty: size changes offered
        QTest::addColumn<QString>("odd"); // a section whose entry is not its name's
        QTest::addColumn<int>("oddEntry"); // 0: none

        for (const QString &name : fixture::releaseNames) {
            const gamefacts::Game &game = fixture::gameNamed(name);
            const QString file = fileOf(fixture::releaseNamed(name));
            const QByteArray keyed = shipped(fixture::releaseNamed(name));
            const QByteArray keyless = withoutKeys(keyed);
            // A section whose name the game lacks and whose offset is no entry's.
            const QByteArray foo("\n[Foo]\nnumber=1\noffset=$12345\n");
            // Class 13 with no trainers, given the offset that index 12 of the facts holds.
            const QByteArray juggler
                = "[Juggler (unused)]\nnumber=0\noffset=" + dollarHex(game.classes[12].offset) + "\n";
            const int youngsters = game.classes[0].number;
            // Adds the row and fills its first column, the release name.
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(name), what) << name;
            };

            row("keys, release") << keyed << Rom::Release << QString() << QString() << 0;
            row("keys, changed ROM") << keyed << Rom::Changed << QString() << QString() << 0;
            row("no keys, release") << keyless << Rom::Release << QString() << QString() << 0;
            // The release's offsets name the entries.
            row("no keys, changed ROM") << keyless << Rom::Changed << QString() << QString() << 0;
            // The ROM's own offsets name them.
            row("no keys, written for the changed ROM")
                << changedOffsetsFile(name) << Rom::Changed << QString() << QString() << 0;
            // Only the first 35 class= lines go; the later sections keep their keys.
            row("keys in the last ten only")
                << withoutKeys(keyed, 35) << Rom::Changed << QString() << QString() << 0;
            row("an offset of no entry")
                << keyless + foo << Rom::Changed << file + " does not say which table entry [Foo] is"
                << "Foo" << 0;
            row("wrong number") << edited(keyed, "[Youngster]\nnumber=" + QByteArray::number(youngsters),
                "[Youngster]\nnumber=" + QByteArray::number(youngsters - 1))
                                << Rom::Changed
                                << QString("%1 gives Youngster %2 trainers, the game %3")
                                       .arg(file)
                                       .arg(youngsters - 1)
                                       .arg(youngsters)
                                << QString() << 0;
            // Class 48 lies past the 47 entries, so the key is refused.
            row("entry out of range")
                << edited(keyed, "class=47", "class=48") << Rom::Changed
                << file + " gives [Lance] table entry 48, but the game's entries are 1 to 47"
                << "Lance" << 0;
            row("the table does not check") << keyed << Rom::Unchecked
                                            << "the unused space of bank $0E holds data that is not a party "
                                               "(a ROM changed by other tools)"
                                            << QString() << 0;
            // Its offset is also Fisherman's, the entry with trainers.
            row("a class without parties, no key")
                << edited(keyless, "[Fisherman]", juggler + "[Fisherman]") << Rom::Changed
                << file + " gives Juggler (unused) 0 trainers, the game 11"
                << "Juggler (unused)" << 14;
            // With its key the section resolves to entry 13, and nothing is refused.
            row("a class without parties, its key")
                << edited(keyed, "[Fisherman]", juggler + "class=13\n[Fisherman]") << Rom::Changed
                << QString() << "Juggler (unused)" << 13;
        }
    }
    void resolve()
    {
        QFETCH(QString, release);
        QFETCH(QByteArray, ini);
        QFETCH(Rom, rom);
        QFETCH(QString, whyNot);
        QFETCH(QString, odd);
        QFETCH(int, oddEntry);

        const Release &data = fixture::releaseNamed(release);
        const gamefacts::Game &game = fixture::gameNamed(release);
        const QByteArray bytes = romBytes(release, rom);
        ClassTable classes = load(ini);
        // Kept before resolving, because resolveClassEntries rewrites classoffset and classentry
        // in place.
        const ClassTable asRead = classes;
        const TableCheck check = checkTrainerTable(imageOf(bytes), data);
        const ClassEntries entries = resolveClassEntries(classes, check, data);

        QCOMPARE(QString::fromStdString(entries.whyNoSizeChanges), whyNot);
        // Size changes are offered exactly when no reason against them is given.
        QCOMPARE(entries.sizeChanges, whyNot.isEmpty());
        QCOMPARE(entries.release, &data);
        QCOMPARE(entries.sections.size(), std::size_t(classes.size()));
        for (int row = 0; row < classes.size(); ++row) {
            const QString name = QString::fromStdString(classes.names[std::size_t(row)]);
            const SectionEntry &section = entries.sections[std::size_t(row)];
            // The odd section expects oddEntry, e.g. 14 for the keyless Juggler, whose offset is
            // also Fisherman's; every other section expects its name's id.
            const int expected = name == odd ? oddEntry : classIdOf(name);
            QCOMPARE(section.classId.value_or(0), expected);
            // The resolved entry is written back into the table.
            QCOMPARE(classes.classentry[std::size_t(row)], section.classId);
            QCOMPARE(section.fileOffset, asRead.classoffset[std::size_t(row)]);
            const std::int32_t offset = classes.classoffset[std::size_t(row)];
            // With no entry or no checked table, the offset stays as the file gave it and gets no
            // note.
            if (!section.classId || !check.table) {
                QCOMPARE(offset, section.fileOffset);
                QVERIFY(section.offsetNote.empty());
                continue;
            }
            // Where the game begins the class, whatever the file says.
            QCOMPARE(offset, entryOffset(bytes, game, expected));
            // An offset note appears exactly when the resolved offset differs from the file's.
            QCOMPARE(section.offsetNote.empty(), offset == section.fileOffset);
            QCOMPARE(section.trainers, std::optional<int>(game.classes[expected - 1].number));
            // Whether the file's trainer count matches the game's decides both the number note and
            // whether gameClassOf gives a class.
            const bool gameCount = section.trainers == classes.classnumber[std::size_t(row)];
            QCOMPARE(section.numberNote.empty(), gameCount);
            // The class the release's facts are looked up by.
            QCOMPARE(gameClassOf(entries, row),
                gameCount ? std::optional<GameClass>(GameClass { &data, expected }) : std::nullopt);
        }
    }

    void notes_data()
    {
        QTest::addColumn<QString>("release");
        for (const QString &name : fixture::releaseNames)
            QTest::addRow("%s", qPrintable(name)) << name;
    }
    // On the changed image Youngster's party is two bytes longer, so entry 2 starts at the
    // release's Bug Catcher offset + 2. The file keeps the old offset, and its count is set to 1.
    void notes()
    {
        QFETCH(QString, release);
        const Release &data = fixture::releaseNamed(release);
        const gamefacts::Game &game = fixture::gameNamed(release);
        const QByteArray bugCatchers = "[Bug Catcher]\nnumber=" + QByteArray::number(game.classes[1].number);
        ClassTable classes = load(edited(shipped(data), bugCatchers, "[Bug Catcher]\nnumber=1"));
        const ClassEntries entries = resolveClassEntries(
            classes, checkTrainerTable(imageOf(romBytes(release, Rom::Changed)), data), data);
        const QString file = fileOf(data);
        QCOMPARE(QString::fromStdString(entries.sections[1].offsetNote),
            QString("Bug Catcher: %1 gives offset %2, trainer table entry 2 gives %3, which is used")
                .arg(file, dollarHex(game.classes[1].offset), dollarHex(game.classes[1].offset + 2)));
        QCOMPARE(QString::fromStdString(entries.sections[1].numberNote),
            QString("%1 gives Bug Catcher 1 trainer, the game %2").arg(file).arg(game.classes[1].number));
        // Youngster's party still starts where the file says, so it gets no note.
        QCOMPARE(QString::fromStdString(entries.sections[0].offsetNote), QString());
    }

    // After a size change, the file's offsets stand for nothing: opening
    // the changed ROM again must resolve to the same offsets.
    void resolvesAgainAfterAChange_data() { notes_data(); }
    void resolvesAgainAfterAChange()
    {
        QFETCH(QString, release);
        const Release &data = fixture::releaseNamed(release);
        const QByteArray changed = romBytes(release, Rom::Changed);
        ClassTable classes = load(withoutKeys(shipped(data)));
        // The result is not used: this call only fills in the keys of `classes`, from the release
        // image.
        resolveClassEntries(classes, checkTrainerTable(imageOf(romBytes(release, Rom::Release)), data), data);
        const ClassTable first = classes;
        const ClassEntries again
            = resolveClassEntries(classes, checkTrainerTable(imageOf(changed), data), data);
        QVERIFY(again.sizeChanges);
        // The second resolve keeps the keys the first wrote and takes its offsets from the changed
        // table.
        QCOMPARE(classes.classentry, first.classentry);
        for (int row = 0; row < classes.size(); ++row)
            QCOMPARE(classes.classoffset[std::size_t(row)],
                entryOffset(changed, fixture::gameNamed(release), *classes.classentry[std::size_t(row)]));
    }

    void noClasses_data() { notes_data(); }
    void noClasses()
    {
        QFETCH(QString, release);
        const Release &data = fixture::releaseNamed(release);
        // An empty table, with no sections.
        ClassTable classes;
        const ClassEntries entries = resolveClassEntries(
            classes, checkTrainerTable(imageOf(romBytes(release, Rom::Release)), data), data);
        QVERIFY(!entries.sizeChanges);
        QCOMPARE(QString::fromStdString(entries.whyNoSizeChanges), fileOf(data) + " lists no class");
    }

    // classesForRom checks the image against the release it is given.
    void classesForTheRelease_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("rom");
        QTest::addColumn<QString>("problem");
        QTest::newRow("Red on Red") << "Red"
                                    << "Red" << QString();
        QTest::newRow("Yellow on Yellow") << "Yellow"
                                          << "Yellow" << QString();
        QTest::newRow("Yellow on Red")
            << "Red"
            << "Yellow" << QString::fromUtf8("the ROM is Pokémon Yellow, not Pokémon Red or Blue");
    }
    void classesForTheRelease()
    {
        QFETCH(QString, release);
        QFETCH(QString, rom);
        QFETCH(QString, problem);
        const Release &data = fixture::releaseNamed(release);
        const RomClasses classes
            = classesForRom(imageOf(romBytes(rom, Rom::Release)), load(shipped(data)), data);
        QCOMPARE(QString::fromStdString(classes.table.problem), problem);
        QCOMPARE(classes.entries.release, &data);
        QCOMPARE(classes.entries.sizeChanges, problem.isEmpty());
        if (problem.isEmpty())
            QCOMPARE(classes.classes.classoffset.back(), fixture::gameNamed(rom).classes.last().offset);
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestClassEntries)
#include "tst_classentries.moc"
