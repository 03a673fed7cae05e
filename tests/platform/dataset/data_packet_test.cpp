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
    loaded.cancelUpdates();
    ASSERT_EQ(loaded.recordCount(), 4);
    loaded.setRecNo(2);
    EXPECT_EQ(loaded.field(2).asInteger(), 123456);
}

TEST(DataPacket, ReadsAHandWrittenWindows1252PacketWithAMemoAndAModifiedRow) {
    DataSet ds;
    packet::load(ds, zuvera::test::readBytes(expected("packet_cp1252.xml")));
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName(u"OBS").type(), FieldType::Memo);
    EXPECT_EQ(ds.fieldByName(u"NOME").size(), 60);
    ds.first();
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
    ds.last();
    EXPECT_EQ(ds.fieldByName(u"NOME").asString(), QStringLiteral("Município"));
    EXPECT_TRUE(ds.fieldByName(u"ATIVO").isNull());
}

TEST(DataPacket, RefusesWhatIsNotAPacketAndLeavesTheDatasetAsItWas) {
    DataSet ds;
    ds.createDataSet({{"A", FieldType::Integer}});
    for (const char* bad :
         {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"X\" fieldtype=\"i4\"/>", "<OUTRO/>",
          "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"X\" fieldtype=\"date\"/></FIELDS>"
          "</METADATA><ROWDATA><ROW X=\"2024\"/></ROWDATA></DATAPACKET>"}) {
        EXPECT_THROW(packet::load(ds, QByteArray(bad)), DatabaseError) << bad;
        EXPECT_NE(ds.findField(u"A"), nullptr);
    }
}

} // namespace
} // namespace zuvera::dataset
