// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/release.h"
#include "messages/errors.h"
#include "offsets/classtable.h"
#include "offsets/offsetsfile.h"
#include "romfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;

namespace {

// Copies each std::string into a QStringList in the same order, duplicates and empty names kept,
// so parser results can be compared against QStringList literals.
QStringList namesOf(const std::vector<std::string> &names)
{
    QStringList out;
    for (const auto &name : names)
        out << QString::fromStdString(name);
    return out;
}

// Parses the whole text again on every call and looks up one value. A missing section or key comes
// back empty, which is what the rows with a null expected value rely on.
QByteArray valueIn(const QByteArray &contents, const QByteArray &section, const QByteArray &key)
{
    const std::string value
        = OffsetsFile::parse(fixture::viewOf(contents)).value(fixture::viewOf(section), fixture::viewOf(key));
    // Building from pointer and size keeps any NUL byte inside the value, where a C-string
    // constructor would stop at it.
    return QByteArray(value.data(), qsizetype(value.size()));
}

} // namespace

// Data-driven checks of the offsets file reader, strToInt, loadClassTable and the offsets files
// shipped in the source tree. Every written file lives in one temporary folder.
class TestOffsetsFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Any failed write ends the whole run through qFatal rather than failing one row, because
    // every later check would read a wrong file.
    QString write(const QString &name, const QByteArray &contents)
    {
        const QString path = dir_.filePath(name);
        if (!fixture::writeFile(path, contents))
            qFatal("fixture: cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    // Every write and path below depends on the temporary folder existing.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // The same two sections spelt with five line-end styles. The "LF CR" row gives the same
    // result, so the extra break it makes adds nothing. The last row shows a final line without
    // any line end is still read.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("CR LF") << QByteArray("[A]\r\nnumber=1\r\noffset=$10\r\n[B]\r\nnumber=2\r\n");
        QTest::newRow("LF") << QByteArray("[A]\nnumber=1\noffset=$10\n[B]\nnumber=2\n");
        QTest::newRow("CR") << QByteArray("[A]\rnumber=1\roffset=$10\r[B]\rnumber=2\r");
        QTest::newRow("LF CR") << QByteArray("[A]\n\rnumber=1\n\roffset=$10\n\r[B]\n\rnumber=2\n\r");
        QTest::newRow("mixed, no last line end") << QByteArray("[A]\r\nnumber=1\roffset=$10\n[B]\rnumber=2");
    }
    void lineEnds()
    {
        QFETCH(QByteArray, contents);
        const OffsetsFile file = OffsetsFile::parse(fixture::viewOf(contents));
        // Names come back in header order.
        QCOMPARE(namesOf(file.sectionNames()), (QStringList { "A", "B" }));
        QCOMPARE(file.value("A", "number"), "1");
        QCOMPARE(file.value("A", "offset"), "$10");
        QCOMPARE(file.value("B", "number"), "2");
    }

    // Each row is one lookup. A null expected value means the lookup is expected to find nothing.
    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");

        // Bytes 1, 31, tab and space, all inside the 0 to 32 range that is trimmed.
        const QByteArray controls("\x01\x1F\t ");
        // Trimming applies to the header line, both sides of the key and both sides of the value.
        // The trailing NUL byte (code 0) is trimmed too, leaving just "v".
        QTest::newRow("codes 0 to 32 trimmed") << " \t[A]\x01\n" + controls + "k" + controls + "=" + controls
                + "v" + controls + QByteArray(1, '\0') + "\n"
                                               << QByteArray("A") << QByteArray("k") << QByteArray("v");
        // Blanks inside the brackets are part of the section name. The next row shows a lookup
        // without them misses.
        QTest::newRow("blanks inside brackets")
            << QByteArray("[ A ]\nk=1") << QByteArray(" A ") << QByteArray("k") << QByteArray("1");
        QTest::newRow("name without the blanks")
            << QByteArray("[ A ]\nk=1") << QByteArray("A") << QByteArray("k") << QByteArray();
        QTest::newRow("blank inside a key")
            << QByteArray("[A]\nmy key = 1") << QByteArray("A") << QByteArray("my key") << QByteArray("1");
        // Only the first = splits the line, so later = signs stay in the value.
        QTest::newRow("first = splits")
            << QByteArray("[A]\nk = a = b") << QByteArray("A") << QByteArray("k") << QByteArray("a = b");
        // A ; after a value is not a comment; it stays in the value.
        QTest::newRow("no end-of-line comment") << QByteArray("[A]\nk=12 ; remark") << QByteArray("A")
                                                << QByteArray("k") << QByteArray("12 ; remark");
        // One matching pair of quotes or apostrophes around the whole value is removed. Blanks
        // inside the pair survive the trimming.
        QTest::newRow("quotation marks")
            << QByteArray("[A]\nk=\"12\"") << QByteArray("A") << QByteArray("k") << QByteArray("12");
        QTest::newRow("apostrophes") << QByteArray("[A]\nk='12'") << QByteArray("A") << QByteArray("k")
                                     << QByteArray("12");
        QTest::newRow("blanks inside quotes kept")
            << QByteArray("[A]\nk=\" 12 \"") << QByteArray("A") << QByteArray("k") << QByteArray(" 12 ");
        // Only one layer is removed, so doubled quotes leave one pair in the value.
        QTest::newRow("one pair only")
            << QByteArray("[A]\nk=\"\"12\"\"") << QByteArray("A") << QByteArray("k") << QByteArray("\"12\"");
        // Unmatched or mixed quotes are left untouched. A lone quote is kept too, since one
        // character cannot be both ends of a pair.
        QTest::newRow("quote at one end")
            << QByteArray("[A]\nk=\"12") << QByteArray("A") << QByteArray("k") << QByteArray("\"12");
        QTest::newRow("mixed quotes")
            << QByteArray("[A]\nk=\"12'") << QByteArray("A") << QByteArray("k") << QByteArray("\"12'");
        QTest::newRow("lone quote") << QByteArray("[A]\nk=\"") << QByteArray("A") << QByteArray("k")
                                    << QByteArray("\"");
        // No escapes: in "a\" the last quote closes the pair, so the value is a and a backslash.
        QTest::newRow("backslash is plain")
            << QByteArray("[A]\nk=\"a\\\"") << QByteArray("A") << QByteArray("k") << QByteArray("a\\");
        // A line whose first non-blank character is ; is skipped, so only k=3 counts.
        QTest::newRow("comment line")
            << QByteArray("[A]\n;k=1\n  ;k=2\nk=3") << QByteArray("A") << QByteArray("k") << QByteArray("3");
        QTest::newRow("line without =")
            << QByteArray("[A]\nk\nk=4") << QByteArray("A") << QByteArray("k") << QByteArray("4");
        // Keys before any header belong to no section and are dropped.
        QTest::newRow("before the first header")
            << QByteArray("k=1\n[A]\nk=2") << QByteArray("A") << QByteArray("k") << QByteArray("2");
        // Section names match without regard to case, and the first of two such sections answers.
        // The next row shows the later section's keys are not merged into it.
        QTest::newRow("first section wins")
            << QByteArray("[A]\nk=1\n[a]\nk=2\nj=3") << QByteArray("a") << QByteArray("k") << QByteArray("1");
        QTest::newRow("key only in the later section")
            << QByteArray("[A]\nk=1\n[a]\nj=3") << QByteArray("A") << QByteArray("j") << QByteArray();
        // Keys also match without regard to case, and the first of the duplicates wins.
        QTest::newRow("first key wins") << QByteArray("[A]\nNumber=1\nNUMBER=2\nnumber=3") << QByteArray("A")
                                        << QByteArray("number") << QByteArray("1");
        // Case folding covers only A to Z. Non-ASCII bytes must match exactly, while the key K
        // still finds k.
        QTest::newRow("case: A to Z only")
            << QByteArray("[\xC3\x89]\nk=1") << QByteArray("\xC3\xA9") << QByteArray("k") << QByteArray();
        QTest::newRow("non-ASCII name, same bytes")
            << QByteArray("[\xC3\x89]\nk=1") << QByteArray("\xC3\x89") << QByteArray("K") << QByteArray("1");
        // [ and { differ only in the bit that separates the cases of letters, yet they are not
        // folded together.
        QTest::newRow("case of [ and {")
            << QByteArray("[{]\nk=1") << QByteArray("[") << QByteArray("k") << QByteArray();
        // A "[]" header is listed (see sectionListing), yet a lookup with an empty section name
        // finds nothing.
        QTest::newRow("empty section name")
            << QByteArray("[]\nk=1") << QByteArray() << QByteArray("k") << QByteArray();
        // A header whose name starts with ; cannot be looked up.
        QTest::newRow("; section name")
            << QByteArray("[;A]\nk=1") << QByteArray(";A") << QByteArray("k") << QByteArray();
        QTest::newRow("empty key") << QByteArray("[A]\n=5") << QByteArray("A") << QByteArray()
                                   << QByteArray();
        // The BOM bytes are above code 32, so they are not trimmed and the first line is not read
        // as a header. Its keys are dropped like any before a header, while [B] is still read.
        QTest::newRow("BOM loses the first header") << QByteArray("\xEF\xBB\xBF[A]\nk=1\n[B]\nk=2")
                                                    << QByteArray("A") << QByteArray("k") << QByteArray();
        QTest::newRow("BOM: later header read") << QByteArray("\xEF\xBB\xBF[A]\nk=1\n[B]\nk=2")
                                                << QByteArray("B") << QByteArray("k") << QByteArray("2");
    }
    void readingRules()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QCOMPARE(valueIn(contents, section, key), value);
    }

    // Expected listing: "[Before=1]x" is not a header, ";"-names and "; [C]" are skipped, "[]"
    // gives an empty name, blanks and case are kept, and the repeated B is listed twice. The final
    // "[B]" has no line end yet still counts.
    void sectionListing()
    {
        const QByteArray contents("[Before=1]x\n[B]\n[;hidden]\n[]\n[b]\n[ A ]\n; [C]\n[;]\n[B]");
        const OffsetsFile file = OffsetsFile::parse(fixture::viewOf(contents));
        QCOMPARE(namesOf(file.sectionNames()), (QStringList { "B", "", "b", " A ", "B" }));
    }

    // Valid rows give the int result. Invalid rows carry 0 and expect an EConvertError instead.
    void strToInt_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");

        const auto ok = [](const char *name, const QByteArray &text, int value) {
            QTest::newRow(name) << text << true << value;
        };
        const auto bad
            = [](const char *name, const QByteArray &text) { QTest::newRow(name) << text << false << 0; };

        // $, 0x, 0X, x and X mark hex, % binary and & octal. So "%101" is 4+1 = 5 and "&17" is 8+7
        // = 15. Digits with no prefix are decimal.
        ok("$1F", "$1F", 31);
        ok("0x1F", "0x1F", 31);
        ok("0X1F", "0X1F", 31);
        ok("x1F", "x1F", 31);
        ok("X1f", "X1f", 31);
        ok("31", "31", 31);
        ok("%101", "%101", 5);
        ok("&17", "&17", 15);
        // A sign may come before the prefix ("-$1A" gives -26) but not after it, as the bad row
        // "$-5" shows.
        ok("-5", "-5", -5);
        ok("+5", "+5", 5);
        ok("-0", "-0", 0);
        // Leading blanks are skipped; trailing ones are rejected (see "trailing blank").
        ok("leading blanks", " \t 7", 7);
        ok("leading zeros", "0009", 9);
        ok("hex leading zeros", "$0000000000FF", 255);
        ok("-$1A", "-$1A", -26);
        // Decimal must fit the int32 range. Hex, binary and octal take any 32-bit pattern and
        // wrap, so $80000000 gives INT32_MIN and $FFFFFFFF gives -1. -$FFFFFFFF negates -1 to 1.
        ok("2147483647", "2147483647", INT32_MAX);
        ok("-2147483648", "-2147483648", INT32_MIN);
        ok("$7FFFFFFF", "$7FFFFFFF", INT32_MAX);
        ok("$80000000", "$80000000", INT32_MIN);
        ok("$FFFFFFFF", "$FFFFFFFF", -1);
        ok("-$1", "-$1", -1);
        ok("-$FFFFFFFF", "-$FFFFFFFF", 1);
        // 32 ones in binary and &37777777777 are both the all-ones 32-bit pattern, so both give
        // -1.
        ok("32 ones in base 2", "%" + QByteArray(32, '1'), -1);
        ok("&37777777777", "&37777777777", -1);
        // A NUL ends the digits and the bytes after it are ignored. A NUL first leaves no digits
        // (see "NUL first").
        ok("digits end at NUL", QByteArray("12\0zz", 5), 12);
        // 255 characters are accepted; the 256-character row below is rejected although its value
        // is also 7.
        ok("255 characters", QByteArray(254, '0') + "7", 7);

        bad("empty", "");
        bad("1F", "1F");
        bad("lone $", "$");
        bad("0x alone", "0x");
        bad("lone x", "x");
        bad("lone %", "%");
        bad("lone &", "&");
        bad("lone -", "-");
        bad("- 5", "- 5");
        bad("12.0", "12.0");
        bad("trailing blank", "12 ");
        bad("inner blank", "1 2");
        bad("blanks only", "  ");
        bad("+-5", "+-5");
        bad("$-5", "$-5");
        bad("0x-5", "0x-5");
        bad("$$5", "$$5");
        bad("%2", "%2");
        bad("&8", "&8");
        bad("1e3", "1e3");
        bad("$G", "$G");
        // One past either end of the int32 range in decimal, or 33 or more bits in hex, binary or
        // octal, is rejected. For example, &40000000000 is exactly 2^32.
        bad("2147483648", "2147483648");
        bad("-2147483649", "-2147483649");
        bad("$100000000", "$100000000");
        bad("-$100000000", "-$100000000");
        bad("33 ones in base 2", "%" + QByteArray(33, '1'));
        bad("&40000000000", "&40000000000");
        bad("huge decimal", "99999999999999999999999");
        // strToInt strips neither comments nor quotes; that is left to the file reader, which
        // keeps them anyway.
        bad("comment after value", "12 ; remark");
        bad("quote at one end", "\"12");
        // For this row the expected message reduces to the opening quote alone, since the text
        // starts with NUL.
        bad("NUL first",
            QByteArray("\0"
                       "12",
                3));
        bad("256 characters", QByteArray(255, '0') + "7");
    }
    void strToInt()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        if (valid) {
            QCOMPARE(corvelle::strToInt(fixture::viewOf(text)), value);
            return;
        }
        // what() is a C string: a NUL in the text ends it there.
        const QByteArray message = "\"" + text + "\" is an invalid integer";
        // messageOf runs the call and returns the text of the EConvertError it throws.
        QCOMPARE(fixture::messageOf<EConvertError>([&] { corvelle::strToInt(fixture::viewOf(text)); }),
            QString::fromUtf8(message.constData()));
    }

    void classTable()
    {
        // Covers a leading comment line, a skipped ";"-section, keys in other case with blanks and
        // a quoted value, and "[youngster]" matching the earlier [Youngster]. A non-ASCII section
        // has no class key, and the last section has a negative class.
        const QString path = write("classes.ini",
            "; for a test ROM\r\n"
            "[Youngster]\r\nnumber=13\r\noffset=$39D99\r\nclass=1\r\n"
            "[;Chief]\r\nnumber=0\r\noffset=0\r\nclass=27\r\n"
            "[Bug Catcher]\r\nOFFSET = \"0x39DCE\"\r\nClass = $2\r\nNumber = 14\r\n"
            "[youngster]\r\nnumber=99\r\nclass=5\r\n"
            "[Pok\xC3\xA9Maniac]\r\nnumber=-1\r\noffset=%101\r\n"
            "[Chief]\r\nnumber=0\r\noffset=0\r\nclass=-27\r\n");
        const ClassTable table = loadClassTable(path);
        // ";"-sections are left out. The second spelling "youngster" is still listed under its own
        // name.
        QCOMPARE(namesOf(table.names),
            (QStringList {
                "Youngster", "Bug Catcher", "youngster", QString::fromUtf8("PokéManiac"), "Chief" }));
        // The third entry reads 13, not 99: the lookup for "youngster" finds the first [Youngster]
        // section. The same holds for its offset, although its own section has none.
        QCOMPARE(table.classnumber, (std::vector<std::int32_t> { 13, 14, 13, -1, 0 }));
        // %101 in binary is 5.
        QCOMPARE(table.classoffset, (std::vector<std::int32_t> { 0x39D99, 0x39DCE, 0x39D99, 5, 0 }));
        // The key is optional; its range is the game's business, not the file's.
        QCOMPARE(table.classentry, (std::vector<std::optional<std::int32_t>> { 1, 2, 1, std::nullopt, -27 }));
    }

    // A null contents value means the file is not created. The "folder" row relies on the test
    // making folder.ini a directory.
    void classTableWithoutClasses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents"); // none: do not create
        QTest::newRow("missing file") << "missing.ini" << QByteArray();
        QTest::newRow("folder") << "folder.ini" << QByteArray();
        QTest::newRow("empty file") << "empty.ini" << QByteArray("");
        QTest::newRow("comments only") << "comments.ini" << QByteArray("; nothing\n;[A]\n");
        QTest::newRow("no header") << "noheader.ini" << QByteArray("number=1\noffset=2\n");
        QTest::newRow("; sections only") << "hidden.ini" << QByteArray("[;A]\nnumber=1\noffset=2\n");
        QTest::newRow("BOM before the only header")
            << "bom.ini" << QByteArray("\xEF\xBB\xBF[A]\nnumber=1\noffset=2");
    }
    void classTableWithoutClasses()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        // Runs for every row. mkpath also succeeds when the folder already exists.
        QVERIFY(QDir(dir_.path()).mkpath("folder.ini"));
        // QByteArray("") is not null, so the "empty file" row writes a zero-byte file, while the
        // null rows only name a path.
        const QString path = contents.isNull() ? dir_.filePath(name) : write(name, contents);
        const ClassTable table = loadClassTable(path);
        // Every row gives an empty table without throwing, including a missing file, a directory
        // and a BOM-hidden header.
        QVERIFY(table.empty());
        QVERIFY(table.classnumber.empty());
        QVERIFY(table.classoffset.empty());
        QVERIFY(table.classentry.empty());
    }

    void classTableUnreadableFile()
    {
        const QString path = dir_.filePath("socket.ini");
        QVERIFY(fixture::makeUnopenableFile(path));
        // An existing file that cannot be opened throws EFOpenError naming the path, unlike a
        // missing file, which gives an empty table.
        QCOMPARE(fixture::messageOf<EFOpenError>([&] { loadClassTable(path); }),
            "Unable to open file \"" + path + "\"");
    }

    // The first failing class ends the load, naming where in the file it
    // is ("%1" stands for the file); the caller keeps its table.
    void classTableConversionError_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message");
        const QByteArray good("[A]\nnumber=1\noffset=2\n");
        QTest::newRow("offset missing")
            << good + "[B]\nnumber=3\n[C]\nnumber=x\n"
            << "%1, line 4, [B]: there is no \"offset\" key, and \"\" is an invalid integer.";
        QTest::newRow("number missing")
            << good + "[B]\noffset=3\n"
            << "%1, line 4, [B]: there is no \"number\" key, and \"\" is an invalid integer.";
        // "[]" counts as a class section, unlike ";"-sections, so its missing number fails the
        // load even though its keys cannot be looked up.
        QTest::newRow("stray empty section")
            << good + "[]\nnumber=1\noffset=2\n"
            << "%1, line 4, []: there is no \"number\" key, and \"\" is an invalid integer.";
        QTest::newRow("end-of-line comment") << good + "[B]\nnumber=4 ; four\noffset=3\n"
                                             << "%1, line 5, [B] number: \"4 ; four\" is an invalid integer.";
        QTest::newRow("bad offset after good number")
            << good + "[B]\nnumber=4\noffset=$39D99h\n"
            << "%1, line 6, [B] offset: \"$39D99h\" is an invalid integer.";
        // The offset of [B] is read from [B] itself; offset=5 in the later [b] is never seen.
        QTest::newRow("later duplicate keys unseen") << good + "[B]\nnumber=1\noffset=\n[b]\noffset=5\n"
                                                     << "%1, line 6, [B] offset: \"\" is an invalid integer.";
        QTest::newRow("class not a number") << good + "[B]\nnumber=1\noffset=3\nclass=Lass\n"
                                            << "%1, line 7, [B] class: \"Lass\" is an invalid integer.";
        QTest::newRow("class without a value") << good + "[B]\nnumber=1\noffset=3\nclass=\n"
                                               << "%1, line 7, [B] class: \"\" is an invalid integer.";
        // Class is bad too, but number is checked first and is the one reported.
        QTest::newRow("number before class") << good + "[B]\nclass=x\nnumber=y\noffset=3\n"
                                             << "%1, line 6, [B] number: \"y\" is an invalid integer.";
        // CR LF counts as one line end and the blank line is counted: [A] 1, number 2, offset 3,
        // blank 4, [B] 5, number 6.
        QTest::newRow("CR LF lines") << QByteArray("[A]\r\nnumber=1\r\noffset=2\r\n\r\n[B]\r\nnumber=abc\r\n")
                                     << "%1, line 6, [B] number: \"abc\" is an invalid integer.";
    }
    void classTableConversionError()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        // Preloads a table so the failed load can be shown to leave it alone.
        ClassTable table = loadClassTable(write("good.ini", "[Old]\nnumber=9\noffset=99\n"));
        const QString path = write("bad.ini", contents);
        // If loadClassTable throws, the assignment never happens, so table keeps the "Old" entry
        // checked below.
        QCOMPARE(fixture::messageOf<EConvertError>([&] { table = loadClassTable(path); }), message.arg(path));
        QCOMPARE(namesOf(table.names), QStringList { "Old" });
        QCOMPARE(table.classnumber, std::vector<std::int32_t> { 9 });
        QCOMPARE(table.classoffset, std::vector<std::int32_t> { 99 });
    }

    // Sized to the file: far more classes than the game has.
    void classTableOfManyClasses()
    {
        // Each offset is written as lowercase hex, e.g. i = 2999 gives 0x10000+2999 = 0x10BB7,
        // written "$10bb7".
        QByteArray contents;
        for (int i = 0; i < 3000; ++i)
            contents += "[Class " + QByteArray::number(i) + "]\nnumber=" + QByteArray::number(i)
                + "\noffset=$" + QByteArray::number(0x10000 + i, 16) + "\n";
        const ClassTable table = loadClassTable(write("many.ini", contents));
        QCOMPARE(table.size(), 3000);
        QCOMPARE(table.names[2999], "Class 2999");
        QCOMPARE(table.classnumber[2999], 2999);
        QCOMPARE(table.classoffset[2999], 0x10000 + 2999);
    }

    // Each release's shipped file, against the release's own data.
    void shippedOffsetsFile_data()
    {
        QTest::addColumn<QString>("release");
        QTest::newRow("Red") << "Red";
        QTest::newRow("Yellow") << "Yellow";
    }
    void shippedOffsetsFile()
    {
        QFETCH(QString, release);
        // Any value other than "Yellow" selects the Red and Blue release data.
        const Release &data = release == "Yellow" ? yellowRelease : redBlueRelease;
        const ClassTable table = loadClassTable(QStringLiteral(CORVELLE_SOURCE_DIR "/")
            + QString::fromLatin1(data.offsetsFile.data(), qsizetype(data.offsetsFile.size())));
        // Both shipped files must give 45 classes, with the number and offset lists the same
        // length.
        QCOMPARE(table.size(), 45);
        QCOMPARE(table.classnumber.size(), std::size_t(45));
        QCOMPARE(table.classoffset.size(), std::size_t(45));
        const QStringList names = namesOf(table.names);
        QVERIFY(!names.contains("Chief"));
        QVERIFY(!names.contains("Juggler (unused)"));
        // Works on a copy because removeDuplicates changes the list. It returns how many names it
        // removed, so 0 means all names are distinct.
        QCOMPARE(QStringList(names).removeDuplicates(), 0);
        // The game's order is the order of the records.
        for (int i = 1; i < table.size(); ++i)
            QVERIFY2(table.classoffset[std::size_t(i)] > table.classoffset[std::size_t(i - 1)],
                qPrintable(names[i]));
        // Each section names its table entry: the class of that name, at
        // that offset, with that many trainers.
        for (int i = 0; i < table.size(); ++i) {
            const auto entry = table.classentry[std::size_t(i)];
            QVERIFY2(entry, qPrintable(names[i]));
            // Each class entry must name a class the release data knows, and that class must agree
            // with the section's name, offset and trainer count.
            const ClassFact *fact = data.classFact(*entry);
            QVERIFY2(fact, qPrintable(names[i]));
            QCOMPARE(QString::fromLatin1(fact->name.data(), qsizetype(fact->name.size())), names[i]);
            QCOMPARE(fact->offset, table.classoffset[std::size_t(i)]);
            QCOMPARE(fact->trainers, table.classnumber[std::size_t(i)]);
        }
    }

    // A few sections checked by hand against the game facts.
    void shippedSections_data()
    {
        // position is the section's index among the loaded names, from 0 to 44.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("offset");
        QTest::newRow("Red, Youngster") << "offsets.ini"
                                        << "Youngster" << 0 << 13 << 0x39D99;
        QTest::newRow("Red, Fisherman") << "offsets.ini"
                                        << "Fisherman" << 12 << 11 << 0x3A013;
        QTest::newRow("Red, Juggler") << "offsets.ini"
                                      << "Juggler" << 19 << 8 << 0x3A130;
        QTest::newRow("Red, Scientist") << "offsets.ini"
                                        << "Scientist" << 25 << 13 << 0x3A241;
        QTest::newRow("Red, Rocket") << "offsets.ini"
                                     << "Rocket" << 27 << 41 << 0x3A29C;
        QTest::newRow("Red, Lance") << "offsets.ini"
                                    << "Lance" << 44 << 1 << 0x3A522;
        QTest::newRow("Yellow, Youngster") << "offsets-yellow.ini"
                                           << "Youngster" << 0 << 14 << 0x39E2F;
        QTest::newRow("Yellow, Fisherman") << "offsets-yellow.ini"
                                           << "Fisherman" << 12 << 11 << 0x3A0B8;
        QTest::newRow("Yellow, Rival 1") << "offsets-yellow.ini"
                                         << "Rival 1" << 23 << 3 << 0x3A289;
        QTest::newRow("Yellow, Rocket") << "offsets-yellow.ini"
                                        << "Rocket" << 27 << 49 << 0x3A31B;
        QTest::newRow("Yellow, Rival 2") << "offsets-yellow.ini"
                                         << "Rival 2" << 39 << 10 << 0x3A499;
        QTest::newRow("Yellow, Lance") << "offsets-yellow.ini"
                                       << "Lance" << 44 << 1 << 0x3A5A6;
    }
    void shippedSections()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(int, number);
        QFETCH(int, offset);
        const ClassTable table = loadClassTable(QStringLiteral(CORVELLE_SOURCE_DIR "/") + file);
        // A missing name gives -1 here. QCOMPARE then returns from the test, so the indexing below
        // never sees -1.
        QCOMPARE(namesOf(table.names).indexOf(name), position);
        QCOMPARE(table.classnumber[std::size_t(position)], number);
        QCOMPARE(table.classoffset[std::size_t(position)], offset);
    }
};

// Supplies main without a GUI application; it runs every private slot in declaration order.
QTEST_GUILESS_MAIN(TestOffsetsFile)
#include "tst_offsetsfile.moc"
