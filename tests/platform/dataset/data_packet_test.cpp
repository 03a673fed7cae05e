/*
 * Checks the XML form of a dataset in both directions: what save() writes, what load() accepts,
 * and what each refuses. Most tests fill a dataset, save it, load the bytes into a second one and
 * compare raw values, change log and a second save. Rows posted after mergeChangeLog() count as
 * changes and rows before it as the baseline, so where that call stands decides what the packet
 * records. The refusal tests expect a DatabaseError, and several also check that the target
 * dataset keeps the fields it had before the failed load.
 */
#include "expected_file.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/dataset.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace zuvera::dataset {
namespace {

QString expected(const char* name) {
    return zuvera::test::testFile(QStringLiteral("platform/dataset/expected/") + QString::fromUtf8(name));
}

TEST(DataPacket, WritesThePacketExactly) {
    DataSet ds;
    ds.createDataSet({{"SEQ", FieldType::Integer, 0, 0, true},
                      {"DESCRICAO", FieldType::String, 80},
                      {"VALOR", FieldType::Decimal, 0, 2},
                      {"DATA", FieldType::Date}});
    ds.append();
    ds.fieldByName(u"SEQ").setValue(1);
    ds.fieldByName(u"DESCRICAO").setValue(QStringLiteral("Saúde & Educação"));
    ds.fieldByName(u"VALOR").setValue(1234.5);
    ds.fieldByName(u"DATA").setValue(QDate(2024, 1, 31));
    ds.post();
    ds.append();
    ds.fieldByName(u"SEQ").setValue(2);
    ds.fieldByName(u"VALOR").setValue(-0.05);
    ds.post();
    // The first two rows become the baseline here, and the third, posted afterwards, stays a
    // pending insert. The packet thus has to show both kinds of row; moving this call changes the
    // expected file.
    ds.mergeChangeLog();
    ds.append();
    ds.fieldByName(u"SEQ").setValue(3);
    ds.fieldByName(u"DESCRICAO").setValue(QStringLiteral("<nova> \"linha\""));
    ds.post();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("packet.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(packet::save(ds));
    // Closing flushes the buffered bytes; the comparison opens the file again by its path and
    // could otherwise see it incomplete.
    file.close();
    EXPECT_TRUE(zuvera::test::sameFileContents(path, expected("packet_written.xml")));
}

TEST(DataPacket, RoundTripsEveryFieldTypeNullsAccentsAndTheChangeLog) {
    DataSet ds;
    ds.createDataSet({{"S", FieldType::String, 30},
                      {"I2", FieldType::SmallInt},
                      {"I4", FieldType::Integer},
                      {"I8", FieldType::BigInt},
                      {"R8", FieldType::Float},
                      {"N", FieldType::Decimal, 0, 4},
                      {"B", FieldType::Boolean},
                      {"D", FieldType::Date},
                      {"T", FieldType::Time},
                      {"DT", FieldType::DateTime},
                      {"M", FieldType::Memo},
                      {"BL", FieldType::Blob}});
    // Values chosen to break under a lossy conversion: 9007199254740993 is 2^53 + 1, which a
    // double rounds to 9007199254740992, the decimal is given as text with a comma, the date is a
    // leap day, and the times carry milliseconds. The blob needs its explicit length because its
    // first byte is zero, where a C string would end. The order has to match the field list above,
    // since values are set by index.
    const QVariantList full = {QStringLiteral("Transferência – SUS € ç"),
                               -7,
                               123456,
                               qlonglong(9007199254740993LL),
                               0.1,
                               QStringLiteral("-12,3456"),
                               true,
                               QDate(2024, 2, 29),
                               QTime(23, 59, 1, 5),
                               QDateTime(QDate(1999, 12, 31), QTime(0, 0, 0, 999), Qt::UTC),
                               QStringLiteral("linha 1\r\nlinha 2\ttab & <fim>"),
                               QByteArray("\x00\xff\x10", 3)};
    for (int r = 0; r < 4; ++r) {
        ds.append();
        for (int i = 0; i < full.size(); ++i) {
            if (r != 1) // the second row is all nulls
                ds.field(i).setValue(full.at(i));
        }
        ds.post();
    }
    ds.mergeChangeLog();
    // Record numbers start at 0, so this is the third row, a full one, and record 3 below is the
    // fourth. After the edit, the delete and the append the dataset has 4 - 1 + 1 = 4 rows and 3
    // logged changes.
    ds.setRecNo(2);
    ds.edit();
    ds.field(0).setValue(QStringLiteral("alterado"));
    ds.field(2).clear();
    ds.post();
    ds.setRecNo(3);
    ds.deleteRecord();
    ds.append();
    ds.field(0).setValue(QStringLiteral("nova"));
    ds.post();

    const QByteArray saved = packet::save(ds);
    DataSet loaded;
    packet::load(loaded, saved);
    // Comparing bytes also covers what the field checks below do not look at, such as the deleted
    // row in the change log.
    EXPECT_EQ(packet::save(loaded), saved);
    ASSERT_EQ(loaded.fieldCount(), full.size());
    EXPECT_EQ(loaded.fieldDefs().at(5).scale, 4);
    EXPECT_EQ(loaded.changeCount(), 3);
    ASSERT_EQ(loaded.recordCount(), 4); // the deleted row is only in the change log
    loaded.first();
    for (int i = 0; i < full.size(); ++i)
        EXPECT_EQ(loaded.field(i).rawValue(), ds.store()->rows.front()->values.at(i)) << i;
    loaded.next();
    for (int i = 0; i < full.size(); ++i)
        EXPECT_TRUE(loaded.field(i).isNull()) << i;
    loaded.next();
    EXPECT_EQ(loaded.field(0).asString(), QStringLiteral("alterado"));
    EXPECT_TRUE(loaded.field(2).isNull());
    // Undoing the loaded changes drops the appended row, brings back the deleted one and restores
    // the edited one, so the count is 4 again and the cleared integer is 123456. That works only
    // if the packet carried the original values as well as the new ones.
    loaded.cancelUpdates();
    ASSERT_EQ(loaded.recordCount(), 4);
    loaded.setRecNo(2);
    EXPECT_EQ(loaded.field(2).asInteger(), 123456);
}

TEST(DataPacket, ReadsAHandWrittenWindows1252PacketWithAMemoAndAModifiedRow) {
    DataSet ds;
    packet::load(ds, zuvera::test::readBytes(expected("packet_cp1252.xml")));
    // The modified row is stored with its original beside it, yet the pair counts as one record.
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName(u"OBS").type(), FieldType::Memo);
    EXPECT_EQ(ds.fieldByName(u"NOME").size(), 60);
    ds.first();
    // The dash and the euro sign tell Windows-1252 from Latin-1: their bytes, 0x96 and 0x80, are
    // control characters in Latin-1.
    EXPECT_EQ(ds.fieldByName(u"NOME").asString(), QStringLiteral("Transferência – SUS € ç"));
    EXPECT_EQ(ds.fieldByName(u"OBS").asString(), QStringLiteral("linha 1\r\nlinha 2"));
    EXPECT_EQ(ds.fieldByName(u"ALTERADO").asDateTime(),
              QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 250), Qt::UTC));
    EXPECT_TRUE(ds.fieldByName(u"ATIVO").asBoolean());
    ds.next();
    EXPECT_EQ(ds.fieldByName(u"NOME").asString(), QStringLiteral("Município de São João"));
    EXPECT_TRUE(ds.fieldByName(u"OBS").isNull());
    EXPECT_EQ(ds.changeCount(), 1);
    ds.cancelUpdates();
    // The second row now shows its original values: the shorter name, and a null where the
    // modified row may have had a value.
    ds.last();
    EXPECT_EQ(ds.fieldByName(u"NOME").asString(), QStringLiteral("Município"));
    EXPECT_TRUE(ds.fieldByName(u"ATIVO").isNull());
}

TEST(DataPacket, RefusesWhatIsNotAPacketAndLeavesTheDatasetAsItWas) {
    DataSet ds;
    ds.createDataSet({{"A", FieldType::Integer}});
    // The inputs fail at different depths: XML that ends too early, a wrong root element, and a
    // packet whose field list is good but whose row has a date of only four digits. In the last
    // one X is already known when the error comes, so a load that replaced fields as it read would
    // have lost A.
    for (const char* bad :
         {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"X\" fieldtype=\"i4\"/>", "<OUTRO/>",
          "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"X\" fieldtype=\"date\"/></FIELDS>"
          "</METADATA><ROWDATA><ROW X=\"2024\"/></ROWDATA></DATAPACKET>"}) {
        EXPECT_THROW(packet::load(ds, QByteArray(bad)), DatabaseError) << bad;
        EXPECT_NE(ds.findField(u"A"), nullptr);
    }
}

// Names, types and values are three parallel lists of nine, joined by index, so an entry added to
// one needs its partner in the other two; the loop over the names reads the types array without a
// bounds check.
TEST(DataPacket, ReadsBackExactlyWhatItWritesWhateverTheFieldNames) {
    // Names that are not XML names or that the packet itself uses.
    const QStringList names = {"VALOR TOTAL", "1A",      "A\"B", "RowState", "xmlns",
                               "a:b",         "_x0041_", "Ação", "R$"};
    QList<FieldDef> defs;
    const FieldType types[] = {FieldType::String,  FieldType::SmallInt, FieldType::Integer,
                               FieldType::BigInt,  FieldType::Float,    FieldType::Decimal,
                               FieldType::Boolean, FieldType::DateTime, FieldType::Blob};
    for (int i = 0; i < names.size(); ++i)
        defs.append({names.at(i), types[i], types[i] == FieldType::String ? 20 : 0,
                     types[i] == FieldType::Decimal ? 2 : 0});
    DataSet ds;
    ds.createDataSet(defs);
    ds.append();
    // Mostly values at the edge of their type: the lowest 16-bit integer, the highest 32-bit one,
    // and a 64-bit one just above the lowest. The text holds the characters XML must escape, and
    // the blob starts with a zero byte, hence its explicit length.
    const QVariantList values = {QStringLiteral("a & b \"c\" <d>"),
                                 -32768,
                                 2147483647,
                                 qlonglong(-9223372036854775807LL),
                                 -1.5e-300,
                                 QStringLiteral("-9999999999999999.99"),
                                 false,
                                 QVariant::fromValue(Timestamp{QDate(2024, 1, 31), 360001234}),
                                 QByteArray("\x00\x1a\xff", 3)};
    for (int i = 0; i < values.size(); ++i)
        ds.field(i).setValue(values.at(i));
    ds.post();

    const QByteArray saved = packet::save(ds);
    DataSet loaded;
    packet::load(loaded, saved);
    ASSERT_EQ(loaded.fieldCount(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(loaded.field(i).name(), names.at(i));
        EXPECT_EQ(loaded.field(i).rawValue(), ds.field(i).rawValue()) << names.at(i).toStdString();
    }
    // RowState is also the attribute that marks a row's state in the packet, so the user's field
    // of that name must not be taken for it, nor the mark for the field. The single change counted
    // next is the mark itself: the row was appended and never merged.
    EXPECT_EQ(loaded.fieldByName(u"RowState").asLargeInt(), -9223372036854775807LL);
    EXPECT_EQ(loaded.changeCount(), 1);
    EXPECT_EQ(packet::save(loaded), saved);
}

// XML 1.0 has no way to write these characters, not even as a character reference, so the refusal
// has to come from save(). The dataset itself accepts them: post() is outside the try block, and
// an exception there would fail the test.
TEST(DataPacket, RefusesToWriteACharacterXmlCannotCarryNamingTheField) {
    const struct {
        const char* name;
        QString text;
        const char* codePoint;
    } cases[] = {
        {"U+0001", QStringLiteral("a") + QChar(0x01), "U+0001"},
        {"U+001A", QString(QChar(0x1A)), "U+001A"},
        {"lone surrogate", QStringLiteral("x") + QChar(0xD83D), "U+D83D"},
        {"U+FFFF", QString(QChar(0xFFFF)), "U+FFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSet ds;
        ds.createDataSet({{"NOME", FieldType::String, 10}, {"OBS", FieldType::Memo}});
        ds.append();
        ds.fieldByName(u"OBS").setValue(c.text);
        ds.post();
        try {
            packet::save(ds);
            ADD_FAILURE() << "written";
        } catch (const DatabaseError& e) {
            // The message has to name OBS, the field that holds the text, and the code point, so
            // that a user can find the character in the data.
            EXPECT_TRUE(e.text().contains(u"OBS")) << e.what();
            EXPECT_TRUE(e.text().contains(QLatin1String(c.codePoint))) << e.what();
        }
    }
}

// The upper limit that the refusals in the next test start from: five characters in a WIDTH of 5,
// and 11 integer digits plus 2 decimals in a WIDTH of 13. The raw value of a fixed field is the
// number without its decimal point, so 99999999999.99 reads as 9999999999999.
TEST(DataPacket, ReadsATextAsWideAsItsFieldWhole) {
    DataSet ds;
    packet::load(ds,
                 QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                            "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"5\"/>"
                            "<FIELD attrname=\"V\" fieldtype=\"fixed\" WIDTH=\"13\" DECIMALS=\"2\"/>"
                            "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOME=\"ABCDE\" V=\"99999999999.99\"/>"
                            "</ROWDATA></DATAPACKET>"));
    EXPECT_EQ(ds.fieldByName(u"NOME").asString(), QStringLiteral("ABCDE"));
    EXPECT_EQ(ds.fieldByName(u"V").rawValue().toLongLong(), 9999999999999);
}

TEST(DataPacket, RefusesValuesAndShapesItNeverWritesAndLeavesTheDatasetAsItWas) {
    // Wraps a field list and rows in a well-formed envelope, so that each case fails for its own
    // reason. The local name does not get in the way of packet::load below, because a name before
    // :: is looked up only among namespaces, types and templates.
    auto packet = [](const char* fields, const char* rows) {
        return QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>") + fields +
               "</FIELDS><PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
    };
    // The last member is text the error must contain, usually the field's name. Some limits behind
    // the cases: 70000 is above 32767, the top of i2; 2023 has no 29 February; a string.uni WIDTH
    // of 10 means 5 characters, two bytes each, so ABCDEF is one too many; 123456789012 with 2
    // decimals needs 14 digits where 13 fit; 1e999 is past the double's range of about 1.8e308. X
    // and x count as the same field, and row states 8 and 1 are valid only as a pair.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"70000 in i2", packet(R"(<FIELD attrname="N" fieldtype="i2"/>)", R"(<ROW N="70000"/>)"), "N"},
        {"a boolean other than TRUE/FALSE",
         packet(R"(<FIELD attrname="B" fieldtype="boolean"/>)", R"(<ROW B="1"/>)"), "B"},
        {"an impossible date", packet(R"(<FIELD attrname="D" fieldtype="date"/>)", R"(<ROW D="20230229"/>)"),
         "D"},
        {"a date with more after it",
         packet(R"(<FIELD attrname="D" fieldtype="dateTime"/>)", R"(<ROW D="20230228Tx"/>)"), "D"},
        {"invalid base64",
         packet(R"(<FIELD attrname="BL" fieldtype="bin.hex" SUBTYPE="Binary"/>)", R"(<ROW BL="@@@"/>)"),
         "BL"},
        {"DECIMALS 19", packet(R"(<FIELD attrname="V" fieldtype="fixed" DECIMALS="19"/>)", ""), "V"},
        {"DECIMALS -1", packet(R"(<FIELD attrname="V" fieldtype="fixed" DECIMALS="-1"/>)", ""), "V"},
        {"25 digits in a fixed",
         packet(R"(<FIELD attrname="V" fieldtype="fixed" DECIMALS="2"/>)",
                R"(<ROW V="1234567890123456789012345"/>)"),
         "V"},
        {"a text wider than its field",
         packet(R"(<FIELD attrname="NOME" fieldtype="string" WIDTH="5"/>)", R"(<ROW NOME="ABCDEF"/>)"),
         "NOME tem largura 5"},
        {"a wide text wider than its field",
         packet(R"(<FIELD attrname="NOME" fieldtype="string.uni" WIDTH="10"/>)", R"(<ROW NOME="ABCDEF"/>)"),
         "NOME tem largura 5"},
        {"12 integer digits in a fixed of 13 with 2 decimals",
         packet(R"(<FIELD attrname="V" fieldtype="fixed" WIDTH="13" DECIMALS="2"/>)",
                R"(<ROW V="123456789012"/>)"),
         "V"},
        {"a field twice",
         packet(R"(<FIELD attrname="X" fieldtype="i4"/><FIELD attrname="x" fieldtype="i4"/>)", ""), "x"},
        {"a modified row without its original",
         packet(R"(<FIELD attrname="X" fieldtype="i4"/>)", R"(<ROW RowState="8" X="1"/>)"), "originais"},
        {"an original without its modified row",
         packet(R"(<FIELD attrname="X" fieldtype="i4"/>)", R"(<ROW RowState="1" X="1"/><ROW X="2"/>)"),
         "originais"},
        {"NaN in a float", packet(R"(<FIELD attrname="VALOR" fieldtype="r8"/>)", R"(<ROW VALOR="nan"/>)"),
         "valor 'nan' no campo VALOR"},
        {"an infinity in a float",
         packet(R"(<FIELD attrname="VALOR" fieldtype="r8"/>)", R"(<ROW VALOR="INF"/>)"),
         "valor 'INF' no campo VALOR"},
        {"a negative infinity in a float",
         packet(R"(<FIELD attrname="VALOR" fieldtype="r8"/>)", R"(<ROW VALOR="-inf"/>)"),
         "valor '-inf' no campo VALOR"},
        {"a float past the double's range",
         packet(R"(<FIELD attrname="VALOR" fieldtype="r8"/>)", R"(<ROW VALOR="1e999"/>)"), "VALOR"},
        {"rows before the fields",
         QByteArray(
             R"(<DATAPACKET><ROWDATA><ROW X="1"/></ROWDATA><METADATA><FIELDS><FIELD attrname="X" fieldtype="i4"/></FIELDS></METADATA></DATAPACKET>)"),
         "antes"},
    };
    // One dataset serves all the cases, with a posted row as well as a field, so a load that
    // cleared the rows but kept the fields would show too.
    DataSet ds;
    ds.createDataSet({{"A", FieldType::Integer}});
    ds.append();
    ds.fieldByName(u"A").setValue(7);
    ds.post();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            packet::load(ds, c.bytes);
            ADD_FAILURE() << "read";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(c.says))) << e.what();
        }
        // Stops the test here if the field is gone, as the next line needs it to read the value.
        ASSERT_NE(ds.findField(u"A"), nullptr);
        EXPECT_EQ(ds.fieldByName(u"A").asInteger(), 7);
    }
}

TEST(DataPacket, EveryErrorOfANamedPacketNamesIt) {
    const QByteArray nan = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"VALOR\" "
                           "fieldtype=\"r8\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW VALOR=\"NaN\"/>"
                           "</ROWDATA></DATAPACKET>";
    // A bad value, a wrong root and XML cut short fail at different stages of reading, and each
    // must put the given packet name at the front of its message.
    for (const QByteArray& bytes : {nan, QByteArray("<OUTRO/>"), QByteArray("<DATAPACKET><METADATA>")}) {
        SCOPED_TRACE(bytes.toStdString());
        DataSet ds;
        try {
            packet::load(ds, bytes, QStringLiteral("QUADRO8_A_073_2018.XML"));
            ADD_FAILURE() << "read";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(
                e.text().startsWith(QStringLiteral("Pacote de dados XML QUADRO8_A_073_2018.XML inválido: ")))
                << e.what();
        }
    }
    // What the writer writes of large and small numbers reads back.
    DataSet ds;
    ds.createDataSet({{"VALOR", FieldType::Float}});
    for (const double v : {1e300, -1e-300, 9999999999999.99}) {
        ds.append();
        ds.fieldByName(u"VALOR").setValue(v);
        ds.post();
    }
    // Only the first value is compared, but load() has to accept all three: one refused number
    // would throw and fail the test.
    DataSet lido;
    packet::load(lido, packet::save(ds), QStringLiteral("P.XML"));
    lido.first();
    EXPECT_EQ(lido.fieldByName(u"VALOR").asFloat(), 1e300);
}

} // namespace
} // namespace zuvera::dataset
