// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages/errors.h"
#include "patch/patch.h"
#include "romfixture.h"

#include <QTest>

#include <zlib.h>

using namespace corvelle;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Turns a Qt byte array into the std::vector form the patch functions take and return.
Bytes vec(const QByteArray &bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

QByteArray qba(const Bytes &bytes)
{
    // The cast is needed because the vector holds uint8_t while QByteArray holds char; the size is
    // passed explicitly so zero bytes inside the data are kept.
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray hex(const char *text)
{
    // QByteArray::fromHex skips characters that are not hex digits, so the spaces in the tables
    // below only group fields for reading.
    return QByteArray::fromHex(text);
}

quint32 crcOf(const QByteArray &bytes)
{
    // zlib's crc32 started from 0 gives the standard CRC-32 that BPS stores for the source, the
    // target and the patch itself.
    return quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

QByteArray le32(quint32 value)
{
    QByteArray out;
    // Lowest byte first: 0x12345678 gives 78 56 34 12, the order in which BPS stores its three
    // checksums.
    for (int shift = 0; shift < 32; shift += 8)
        out += char(value >> shift);
    return out;
}

// A BPS number as the format writes it: 7 bits a byte, the high bit on the
// last byte, each further byte adding one.
QByteArray bpsNumber(quint64 value)
{
    QByteArray out;
    for (;;) {
        // Worked example for 145: low is 17 (0x11), value becomes 1, so 0x11 is written and value
        // drops to 0; the next pass returns 0x80, giving 11 80 as in handMadeBps.
        const char low = char(value & 0x7F);
        value >>= 7;
        if (value == 0)
            return out + char(low | 0x80);
        out += low;
        // The decrement is what makes each further byte add one, so no number has two encodings.
        --value;
    }
}

// "BPS1" and `body` (sizes, metadata, actions), then the source and target
// checksums given and the patch's own, computed.
QByteArray bps(const QByteArray &body, quint32 sourceCrc, quint32 targetCrc)
{
    // The patch checksum covers everything before it, both other checksums included, so it can
    // only be computed once the rest is assembled.
    QByteArray patch = "BPS1" + body + le32(sourceCrc) + le32(targetCrc);
    return patch + le32(crcOf(patch));
}

// 0x01, 0x02, ... never two equal bytes side by side, so no run hides in it.
QByteArray filler(qsizetype size)
{
    return fixture::romBytes(std::int32_t(size), char(fixture::filler(corvelle::variantOffset)));
}

// XOR with the nonzero 0x5A changes every byte in the range, and doing it twice restores the byte;
// `bytes` is taken by value, so the caller's array is left as it was.
QByteArray flipped(QByteArray bytes, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    return bytes;
}

QByteArray filled(QByteArray bytes, qsizetype from, qsizetype count, char value)
{
    // Replacing with an array of the same length keeps the total size.
    bytes.replace(from, count, QByteArray(count, value));
    return bytes;
}

// One record as the walk sees it: where it writes and how many target bytes it covers, run records
// included.
struct IpsRecord {
    qsizetype offset;
    qsizetype length;
};

// The records as a reader that knows only the published layout sees them,
// up to the first offset that reads "EOF"; `eofAt` is where that was.
QList<IpsRecord> ipsRecords(const QByteArray &patch, qsizetype &eofAt)
{
    QList<IpsRecord> records;
    const auto at = [&](qsizetype i) { return qsizetype(quint8(patch[i])); };
    // Skips the five-byte "PATCH" header.
    qsizetype p = 5;
    // The walk ends at the first three bytes reading "EOF" in the place of an offset, so a record
    // written at 0x454F46 would end it early.
    while (p + 3 <= patch.size() && patch.mid(p, 3) != "EOF") {
        // Offsets are three bytes, big-endian: 45 4F 45 gives 0x454F45.
        const qsizetype offset = at(p) << 16 | at(p + 1) << 8 | at(p + 2);
        const qsizetype size = at(p + 3) << 8 | at(p + 4);
        // A size of 0 marks a run record, whose length is in the next two bytes and whose fill is
        // one byte, eight bytes in all; a literal record takes its five-byte header plus its data.
        const qsizetype length = size ? size : at(p + 5) << 8 | at(p + 6);
        records.append({ offset, length });
        p += size ? 5 + size : 8;
    }
    eofAt = p;
    return records;
}

} // namespace

class TestPatch : public QObject {
    Q_OBJECT
private slots:
    // Only the leading magic decides: "PATCH" with nothing after still counts as IPS, matching is
    // case-sensitive, and UPS is not recognized; -1 stands for no format in the int column.
    void formatOfBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format"); // -1: none
        QTest::newRow("IPS") << QByteArray("PATCH\0\0\0", 8) << int(PatchFormat::Ips);
        QTest::newRow("IPS, header only") << QByteArray("PATCH") << int(PatchFormat::Ips);
        QTest::newRow("BPS") << QByteArray("BPS1\x80") << int(PatchFormat::Bps);
        QTest::newRow("PATC") << QByteArray("PATC") << -1;
        QTest::newRow("lower case") << QByteArray("patch") << -1;
        QTest::newRow("UPS") << QByteArray("UPS1") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void formatOfBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        const auto found = patchFormatOf(vec(bytes));
        // An empty optional is mapped to -1 so it compares with the table's column.
        QCOMPARE(found ? int(*found) : -1, format);
    }

    // Only the last suffix counts and case is ignored; dots in folder names or version numbers do
    // not matter.
    void formatOfName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        QTest::newRow(".ips") << "hack.ips" << int(PatchFormat::Ips);
        QTest::newRow(".IPS in a folder") << "/tmp/a.b/HACK.IPS" << int(PatchFormat::Ips);
        QTest::newRow(".Bps") << "red v1.2.Bps" << int(PatchFormat::Bps);
        QTest::newRow(".ips.bak") << "hack.ips.bak" << -1;
        QTest::newRow("ips, no dot") << "hackips" << -1;
        QTest::newRow(".gb") << "red.gb" << -1;
    }
    void formatOfName()
    {
        QFETCH(QString, name);
        QFETCH(int, format);
        const auto found = patchFormatOfName(name);
        QCOMPARE(found ? int(*found) : -1, format);
    }

    // Every case is run in both formats, including size changes, empty files and records or runs
    // too long for one 16-bit IPS length.
    void roundTrip_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("edited");

        const QByteArray rom = filler(4096);
        const QByteArray big = filler(0x30000);
        const QList<std::pair<const char *, std::pair<QByteArray, QByteArray>>> cases {
            { "no change", { rom, rom } },
            { "one byte", { rom, flipped(rom, 0x200, 1) } },
            { "first byte", { rom, flipped(rom, 0, 1) } },
            { "last byte", { rom, flipped(rom, 4095, 1) } },
            { "first and last byte", { rom, flipped(flipped(rom, 0, 1), 4095, 1) } },
            { "long run", { rom, filled(rom, 0x300, 0x800, '\0') } },
            { "run amid changes", { rom, filled(flipped(rom, 0x300, 0x40), 0x310, 0x20, '\x7F') } },
            { "changes a few bytes apart", { rom, flipped(flipped(flipped(rom, 10, 1), 14, 2), 21, 1) } },
            { "record longer than 0xFFFF", { big, flipped(big, 0x100, 0x12345) } },
            { "run longer than 0xFFFF", { big, filled(big, 0x10, 0x20000, '\xAB') } },
            { "shorter", { rom, flipped(rom.left(3000), 100, 1) } },
            { "shorter, nothing else", { rom, rom.left(3000) } },
            { "longer, ending in zeros", { rom, rom + filler(500) + QByteArray(300, '\0') } },
            { "emptied", { rom, QByteArray() } },
            { "from nothing", { QByteArray(), rom } },
            { "both empty", { QByteArray(), QByteArray() } },
        };
        for (const auto &[name, pair] : cases) {
            QTest::addRow("%s, IPS", name) << int(PatchFormat::Ips) << pair.first << pair.second;
            QTest::addRow("%s, BPS", name) << int(PatchFormat::Bps) << pair.first << pair.second;
        }
    }
    void roundTrip()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, edited);
        const Bytes patch = makePatch(PatchFormat(format), vec(original), vec(edited));
        // The written patch must also be recognized by its own magic, not only applied.
        QCOMPARE(patchFormatOf(patch), std::optional(PatchFormat(format)));
        QCOMPARE(qba(applyPatch(vec(original), patch)), edited);
    }

    // What our IPS writer puts out, byte for byte: where records start,
    // when a run record pays off, how long records are.
    void ipsBytes_data()
    {
        // Costs behind these rows: a record header is 5 bytes, a run record 8. A run of 4 zeros
        // costs 8 against 9 as a literal; a run of 3 ties at 8 and stays literal.
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("edited");
        QTest::addColumn<QByteArray>("ips");

        const QByteArray rom = hex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10");
        const QByteArray head = "PATCH";
        QTest::newRow("no change") << rom << rom << head + "EOF";
        QTest::newRow("offset 0") << rom << filled(rom, 0, 1, '\xAA') << head + hex("000000 0001 AA") + "EOF";
        // Changes at 2 and 7 leave 4 unchanged bytes between; carrying them costs less than a
        // second 5-byte header, while 5 unchanged bytes between changes at 2 and 8 get a new
        // record.
        QTest::newRow("gap of 4 joins") << rom << filled(filled(rom, 2, 1, '\xAA'), 7, 1, '\xBB')
                                        << head + hex("000002 0006 AA 04 05 06 07 BB") + "EOF";
        QTest::newRow("gap of 5 splits") << rom << filled(filled(rom, 2, 1, '\xAA'), 8, 1, '\xBB')
                                         << head + hex("000002 0001 AA 000008 0001 BB") + "EOF";
        QTest::newRow("run of 4 alone")
            << rom << filled(rom, 4, 4, '\0') << head + hex("000004 0000 0004 00") + "EOF";
        QTest::newRow("run of 3 alone")
            << rom << filled(rom, 4, 3, '\0') << head + hex("000004 0003 000000") + "EOF";
        // Split: a 6-byte literal plus an 8-byte run is 14 bytes, against 15 for one literal of
        // 10; with 8 zeros both come to 14 and the single literal is kept.
        QTest::newRow("run of 9 after a byte") << rom << filled(filled(rom, 2, 1, '\xAA'), 3, 9, '\0')
                                               << head + hex("000002 0001 AA 000003 0000 0009 00") + "EOF";
        QTest::newRow("run of 8 after a byte") << rom << filled(filled(rom, 2, 1, '\xAA'), 3, 8, '\0')
                                               << head + hex("000002 0009 AA 0000000000000000") + "EOF";
        // A shorter result is written as a three-byte size after "EOF": 00000C cuts the file to 12
        // bytes.
        QTest::newRow("shorter") << rom << rom.left(12) << head + "EOF" + hex("00000C");
        QTest::newRow("longer by two zeros")
            << rom << rom + hex("0000") << head + hex("000010 0002 0000") + "EOF";
        QTest::newRow("longer by a run")
            << rom << rom + QByteArray(20, '\0') << head + hex("000010 0000 0014 00") + "EOF";

        const QByteArray zeros(0x10002, '\0');
        const QByteArray varied = filler(0x10002);
        // 0x10002 changed bytes exceed the 0xFFFF limit of one record, so 0xFFFF go at offset 0
        // and the last 3 at 0xFFFF.
        QTest::newRow("literal longer than a record") << zeros << varied
                                                      << head + hex("000000 FFFF") + varied.left(0xFFFF)
                + hex("00FFFF 0003") + varied.mid(0xFFFF) + "EOF";
        // The run splits the same way: 0xFFFF bytes, then 4 from 0xFFFF, making 0x10003.
        QTest::newRow("run longer than a record")
            << QByteArray(0x10003, '\0') << QByteArray(0x10003, '\xAB')
            << head + hex("000000 0000 FFFF AB 00FFFF 0000 0004 AB") + "EOF";
    }
    void ipsBytes()
    {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, edited);
        QFETCH(QByteArray, ips);
        QCOMPARE(qba(makeIps(vec(original), vec(edited))), ips);
    }

    // Our BPS writer's actions: unchanged bytes read from the source, changed
    // bytes from the patch, a long run copied from its first byte.
    void bpsBytes_data()
    {
        // Header numbers are source size, target size and metadata length; each action number is
        // (length - 1) << 2 | kind, so 88 is SourceRead 3 and 8C SourceRead 4.
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("edited");
        QTest::addColumn<QByteArray>("body"); // between "BPS1" and the checksums

        QTest::newRow("one byte") << QByteArray("abcdefgh") << QByteArray("abcXefgh")
                                  << hex("88 88 80") + hex("88") + hex("81") + "X" + hex("8C");
        // SourceRead 4, TargetRead 1, TargetCopy 9 from 4 ahead of the cursor.
        QTest::newRow("run") << QByteArray("abcd") << QByteArray("abcd") + QByteArray(10, 'z')
                             << hex("84 8E 80") + hex("8C") + hex("81") + "z" + hex("A3 88");
        // With an empty target there are no actions after the header.
        QTest::newRow("emptied") << QByteArray("abcd") << QByteArray() << hex("84 80 80");
    }
    void bpsBytes()
    {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, edited);
        QFETCH(QByteArray, body);
        // The expected patch is rebuilt with both checksums and the patch checksum, so the trailer
        // is checked as well as the actions.
        QCOMPARE(qba(makeBps(vec(original), vec(edited))), bps(body, crcOf(original), crcOf(edited)));
    }

    // A record cannot start at 0x454F46, which reads as "EOF". A reader that
    // knows only the published layout must walk every record to the end.
    void ipsAroundTheEofOffset_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("edited");
        QTest::addColumn<int>("firstRecord");

        constexpr qsizetype eof = 0x454F46;
        // 5 MiB reaches past 0x454F46, so rows can change bytes on either side of it.
        const QByteArray rom = filler(5 << 20);
        // The writer starts the record one byte earlier, at 0x454F45, and carries the unchanged
        // byte there.
        QTest::newRow("byte at 0x454F46") << rom << flipped(rom, eof, 1) << int(eof - 1);
        QTest::newRow("run from 0x454F46") << rom << filled(rom, eof, 100, '\0') << int(eof - 1);
        QTest::newRow("bytes at 0x454F45 and 0x454F46") << rom << flipped(rom, eof - 1, 2) << int(eof - 1);
        // 0x10010 changed bytes from 0x454F46 - 0xFFFF would give a first record of 0xFFFF bytes
        // ending exactly at 0x454F46; only the first offset and the walk are checked here.
        QTest::newRow("second record would start at 0x454F46")
            << rom << flipped(rom, eof - 0xFFFF, 0x10010) << int(eof - 0xFFFF);
        QTest::newRow("run record would continue at 0x454F46")
            << rom << filled(rom, eof - 0xFFFF, 0x10010, '\0') << int(eof - 0xFFFF);
        // The grown file's new bytes begin at 0x454F46, so they cannot simply be written there.
        QTest::newRow("file grows from 0x454F46 bytes")
            << rom.left(eof) << rom.left(eof + 10) << int(eof - 1);
        QTest::newRow("byte at offset 0") << rom << flipped(rom, 0, 1) << 0;
    }
    void ipsAroundTheEofOffset()
    {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, edited);
        QFETCH(int, firstRecord);
        const QByteArray ips = qba(makeIps(vec(original), vec(edited)));
        qsizetype eofAt = 0;
        const QList<IpsRecord> records = ipsRecords(ips, eofAt);
        // The walk must reach the final "EOF", three bytes before the end, with no record mistaken
        // for it and no size after it.
        QCOMPARE(eofAt, ips.size() - 3);
        QVERIFY(!records.isEmpty());
        QCOMPARE(records.first().offset, qsizetype(firstRecord));
        QCOMPARE(qba(applyIps(vec(original), vec(ips))), edited);
    }

    // The files are built in the test, not in the table: four rows of two
    // 16 MiB files would all be held at once.
    void ipsCannotReachPast24Bits_data()
    {
        QTest::addColumn<int>("changeAt"); // of 3 bytes at most, to the file's end
        QTest::addColumn<int>("editedSize");
        QTest::addColumn<bool>("refused");
        // 0x1000002 bytes reach two bytes past what a three-byte offset or truncation size can
        // name.
        constexpr int size = 0x1000002;
        QTest::newRow("byte at 0x1000000") << 0x1000000 << size << true;
        // changeAt -1 makes the loop below change nothing, so only the size differs.
        QTest::newRow("shortened to 0x1000001 bytes") << -1 << 0x1000001 << true;
        QTest::newRow("record from 0xFFFFFF on") << 0xFFFFFF << size << false;
        QTest::newRow("shortened to 0xFFFFFF bytes") << -1 << 0xFFFFFF << false;
    }
    void ipsCannotReachPast24Bits()
    {
        QFETCH(int, changeAt);
        QFETCH(int, editedSize);
        QFETCH(bool, refused);
        // The original is all 0x11 and changes write zeros, so every changed byte differs.
        const Bytes original(0x1000002, 0x11);
        Bytes edited(original.begin(), original.begin() + editedSize);
        // Up to three bytes from changeAt are zeroed, stopping at the edited file's end.
        for (int i = changeAt; i >= 0 && i < changeAt + 3 && i < editedSize; ++i)
            edited[std::size_t(i)] = 0;
        if (refused) {
            QCOMPARE(fixture::messageOf<EPatchError>([&] { makeIps(original, edited); }),
                "IPS cannot reach past offset $FFFFFF (16 MiB); make a BPS patch instead.");
        } else {
            QVERIFY(applyIps(original, makeIps(original, edited)) == edited);
        }
        // BPS has no 24-bit limit, so it must succeed in every row.
        QVERIFY(applyBps(original, makeBps(original, edited)) == edited);
    }

    // Patches written out by hand from the published layout, so that the
    // reader is checked against the format and not only against our writer.
    void handMadeIps_data()
    {
        QTest::addColumn<QByteArray>("rom");
        QTest::addColumn<QByteArray>("ips");
        QTest::addColumn<QByteArray>("result");
        const QByteArray rom(16, '\0');
        // The run record at 8 writes CC four times from a single fill byte.
        QTest::newRow("literal and run")
            << rom << "PATCH" + hex("000002 0002 AABB 000008 0000 0004 CC") + "EOF"
            << hex("0000AABB00000000CCCCCCCC00000000");
        // Records apply in order: 111111 at 1, then 22 over byte 2.
        QTest::newRow("later record wins")
            << rom << "PATCH" + hex("000001 0003 111111 000002 0001 22") + "EOF"
            << hex("00112211000000000000000000000000");
        // Writing at 0x12 past a 16-byte ROM zero-fills 0x10 and 0x11; the run ends the file at
        // 0x16 bytes.
        QTest::newRow("grows the file") << rom << "PATCH" + hex("000012 0001 DD 000014 0000 0002 EE") + "EOF"
                                        << rom + hex("0000DD00EEEE");
        // A zero-length run at 0x20 writes nothing and so does not grow the file.
        QTest::newRow("run of length 0") << rom << "PATCH" + hex("000020 0000 0000 FF") + "EOF" << rom;
        QTest::newRow("truncated") << rom << "PATCH" + hex("000000 0001 EE") + "EOF" + hex("000004")
                                   << hex("EE000000");
        // A truncation size of 0xFF beyond the 16 bytes leaves the length unchanged rather than
        // padding.
        QTest::newRow("truncation past the end")
            << rom << "PATCH" + hex("000000 0001 EE") + "EOF" + hex("0000FF") << hex("EE") + rom.mid(1);
    }
    void handMadeIps()
    {
        QFETCH(QByteArray, rom);
        QFETCH(QByteArray, ips);
        QFETCH(QByteArray, result);
        QCOMPARE(qba(applyPatch(vec(rom), vec(ips))), result);
        // The same patch must give the same bytes through the RomImage overload.
        QCOMPARE(fixture::bytesOf(applyPatch(RomImage(vec(rom)), vec(ips))), result);
    }

    void handMadeBps()
    {
        const QByteArray source = "abcdefgh";
        const QByteArray tail = QByteArray("0123456789").repeated(13);
        const QByteArray target = "abcXYYYYghbcabc" + tail;
        // 15 leading bytes plus 130 of tail make 145, the size in the header.
        QCOMPARE(target.size(), 145);
        const QByteArray body = hex("88") // source size 8
            + hex("11 80") // target size 145: 17 + (0 + 1) * 128
            + hex("83") + "m=1" // metadata
            + hex("88") // SourceRead 3: abc
            + hex("85") + "XY" // TargetRead 2
            + hex("8B 88") // TargetCopy 3 from target +4: YYY, each byte copied from the one before
            + hex("86 8C") // SourceCopy 2 from source +6: gh
            + hex("86 8F") // SourceCopy 2 from source -7, back to 1: bc
            + hex("8B 8F") // TargetCopy 3 from target -7, back to 0: abc
            + hex("05 83") + tail; // TargetRead 130: (129 << 2 | 1) = 5 + (3 + 1) * 128
        QCOMPARE(qba(applyPatch(vec(source), vec(bps(body, crcOf(source), crcOf(target))))), target);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("rom");
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QString>("message");

        // Each message marks a stage: unknown magic, broken structure, patch checksum, source
        // check, result check, size limit.
        const QString notAPatch = "This file is not an IPS or BPS patch.";
        const QString malformed = "The patch is truncated or malformed.";
        const QString damaged = "The patch is damaged: its checksum does not match its contents.";
        const QString wrongRom = "This patch is for another ROM: the ROM's size or checksum differs.";
        const QString wrongResult = "The patched ROM does not match the checksum the patch expects.";
        const QString tooLarge = "The patch asks for a ROM larger than 64 MiB.";

        const QByteArray rom = filler(64);
        QTest::newRow("empty") << rom << QByteArray() << notAPatch;
        QTest::newRow("PATC") << rom << QByteArray("PATC") << notAPatch;
        QTest::newRow("text") << rom << QByteArray("Read me first.\n") << notAPatch;

        // "PATCH" alone is recognized as IPS but has no records and no "EOF", so it is malformed
        // rather than not a patch.
        QTest::newRow("IPS header only") << rom << QByteArray("PATCH") << malformed;
        QTest::newRow("IPS offset cut") << rom << "PATCH" + hex("0000") << malformed;
        QTest::newRow("IPS size cut") << rom << "PATCH" + hex("000000 00") << malformed;
        QTest::newRow("IPS data cut") << rom << "PATCH" + hex("000000 0004 AABB") << malformed;
        QTest::newRow("IPS run cut") << rom << "PATCH" + hex("000000 0000 00") << malformed;
        QTest::newRow("IPS without EOF") << rom << "PATCH" + hex("000000 0001 AA") << malformed;
        // After "EOF" only nothing or exactly three size bytes are accepted; one or four bytes are
        // refused.
        QTest::newRow("IPS, 1 byte after EOF")
            << rom << "PATCH" + hex("000000 0001 AA") + "EOF" + hex("00") << malformed;
        QTest::newRow("IPS, 4 bytes after EOF")
            << rom << "PATCH" + hex("000000 0001 AA") + "EOF" + hex("00000010") << malformed;

        // A good patch: "abcdefgh" to "abcXefgh".
        const QByteArray source = "abcdefgh";
        const quint32 sourceCrc = crcOf(source);
        const QByteArray good = bps(hex("88 88 80 88 81 58 8C"), sourceCrc, crcOf("abcXefgh"));
        // Rows built with `bad` give a target checksum of 0, so their actions must be refused as
        // malformed before the result is ever checked.
        const auto bad = [&](const char *actions) { return bps(hex(actions), sourceCrc, 0); };

        QTest::newRow("BPS header only") << source << QByteArray("BPS1") << malformed;
        // Cutting the last byte shifts where the checksums are read, so this shows as damage, not
        // as truncation.
        QTest::newRow("BPS footer cut") << source << good.chopped(1) << damaged;
        // Four plus twelve bytes are just "BPS1" and the footer, with no sizes to read.
        QTest::newRow("BPS too short for its footer") << source << good.left(4) + good.right(12) << malformed;
        // Byte 9 is the TargetRead's data byte; changing it breaks only the patch checksum.
        QTest::newRow("BPS byte changed") << source << flipped(good, 9, 1) << damaged;
        QTest::newRow("BPS patch checksum changed") << source << flipped(good, good.size() - 1, 1) << damaged;
        QTest::newRow("BPS on a ROM of another size") << QByteArray("abcdefghi") << good << wrongRom;
        QTest::newRow("BPS on another ROM of its size") << QByteArray("abcdefgX") << good << wrongRom;
        // The actions still give "abcXefgh", which does not match the target checksum given.
        QTest::newRow("BPS result checksum wrong")
            << source << bps(hex("88 88 80 88 81 58 8C"), sourceCrc, crcOf("abcYefgh")) << wrongResult;
        // The limit is checked from the header's target size before any action is read.
        QTest::newRow("BPS target of 64 MiB and a byte")
            << source << bps(hex("88") + bpsNumber((64 << 20) + 1) + hex("80"), sourceCrc, 0) << tooLarge;
        QTest::newRow("BPS target of 1 TiB")
            << source << bps(hex("88") + bpsNumber(quint64(1) << 40) + hex("80"), sourceCrc, 0) << tooLarge;

        // Checksums right, actions wrong: every read and copy is bounded.
        QTest::newRow("number that never ends")
            << source << bad("88 00 00 00 00 00 00 00 00 00 00") << malformed;
        QTest::newRow("metadata past the actions") << source << bad("88 83 FF") << malformed;
        // 8C asks SourceRead 4 into a target of 3 bytes.
        QTest::newRow("action longer than the target") << source << bad("88 83 80 8C") << malformed;
        // A4 is SourceRead 10 from an 8-byte source.
        QTest::newRow("SourceRead past the source") << source << bad("88 8A 80 A4") << malformed;
        // SourceRead reads the source at the target's position, which is 9 after the TargetRead,
        // past the source's 8 bytes.
        QTest::newRow("SourceRead once the target is past the source")
            << source << bad("88 8A 80 A1 414243444546474849 80") << malformed; // TargetRead 9, SourceRead 1
        QTest::newRow("TargetRead past the actions") << source << bad("88 83 80 89 41 42") << malformed;
        // 82 is SourceCopy 1 and 83 is offset -1, before the source's first byte.
        QTest::newRow("SourceCopy before the source") << source << bad("88 83 80 82 83") << malformed;
        // 86 is SourceCopy 2 and 8E offset +7, reading bytes 7 and 8 of an 8-byte source.
        QTest::newRow("SourceCopy past the source") << source << bad("88 83 80 86 8E") << malformed;
        QTest::newRow("TargetCopy first") << source << bad("88 83 80 83 80") << malformed;
        // 87 is TargetCopy 2; offset 82 (+1) points at byte 1, which the copy has not yet written.
        QTest::newRow("TargetCopy of unwritten bytes") << source << bad("88 83 80 81 41 87 82") << malformed;
        // Offset 83 is -1, before the target's first byte.
        QTest::newRow("TargetCopy before the target") << source << bad("88 83 80 81 41 87 83") << malformed;
        // SourceRead 2 leaves a 3-byte target one byte short.
        QTest::newRow("actions end short of the target") << source << bad("88 83 80 84") << malformed;
    }
    void refusals()
    {
        QFETCH(QByteArray, rom);
        QFETCH(QByteArray, patch);
        QFETCH(QString, message);
        QCOMPARE(fixture::messageOf<EPatchError>([&] { applyPatch(vec(rom), vec(patch)); }), message);
    }
};

// Runs every private slot of TestPatch with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPatch)
#include "tst_patch.moc"
