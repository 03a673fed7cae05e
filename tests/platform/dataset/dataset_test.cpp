/*
 * Checks the in-memory dataset and its fields without a database: order, filters, searches, the
 * change log, clones, events and the conversion of values. The tests on AnexoDataSet start from
 * four rows that are already merged, so their change log begins empty. A test changes the dataset
 * and reads it back with codes(), which walks the cursor through the current order and filter.
 * That walk ends past the last row, so an edit after it needs first() or locate() again. Refusals
 * are checked by the DatabaseError and by what the dataset still holds afterwards.
 */
#include "platform/dataset/database_error.h"
#include "platform/dataset/dataset.h"

#include <gtest/gtest.h>
#include <limits>
#include <QSignalSpy>

namespace zuvera::dataset {
namespace {

// The members are name, type, size and decimals. VALOR has two decimals, so 10.5 is held as the
// whole number 1050.
QList<FieldDef> anexoFields() {
    return {{"CODIGO", FieldType::Integer},     {"NIVEL_1", FieldType::Integer},
            {"NIVEL_2", FieldType::Integer},    {"NIVEL_3", FieldType::Integer},
            {"FILTRO", FieldType::String, 500}, {"TIPO_RELATORIO", FieldType::String, 100},
            {"VALOR", FieldType::Decimal, 0, 2}};
}

// The post leaves an insert in the change log until the log is merged or cancelled. A row added
// without valor holds zero, not null.
void add(DataSet& ds, int codigo, int n1, int n2, int n3, const QString& filtro, const QString& tipo,
         double valor = 0) {
    ds.append();
    ds.fieldByName(u"CODIGO").setValue(codigo);
    ds.fieldByName(u"nivel_1").setValue(n1);
    ds.fieldByName(u"NIVEL_2").setValue(n2);
    ds.fieldByName(u"NIVEL_3").setValue(n3);
    ds.fieldByName(u"FILTRO").setValue(filtro);
    ds.fieldByName(u"TIPO_RELATORIO").setValue(tipo);
    ds.fieldByName(u"VALOR").setValue(valor);
    ds.post();
}

// Sees the rows as a view would, so the list shows the order and, while filtering is on, the
// filter. It moves the cursor to the end.
QList<int> codes(DataSet& ds) {
    QList<int> list;
    for (ds.first(); !ds.eof(); ds.next())
        list.append(ds.fieldByName(u"CODIGO").asInteger());
    return list;
}

class AnexoDataSet : public ::testing::Test {
protected:
    // The codes go in as 3, 1, 2, 5 so that insertion order differs from the order by key. Without
    // the merge the four inserts would stay in the log, and cancelUpdates() would take the rows
    // away.
    void SetUp() override {
        ds.createDataSet(anexoFields());
        add(ds, 3, 1, 2, 0, "SQL", "RECEITA", 10.5);
        add(ds, 1, 1, 1, 0, "SOMA", "RECEITA", 11.5);
        add(ds, 2, 1, 1, 1, "SQL", "TRANSF");
        add(ds, 5, 2, 0, 0, "SQL", "RECEITA");
        ds.mergeChangeLog();
    }
    DataSet ds;
};

// By level the rows compare as (1,1,0), (1,1,1), (1,2,0), (2,0,0), which are codes 1, 2, 3, 5. By
// FILTRO the one SOMA row comes before the SQL rows, which CODIGO then orders. Without index
// fields the order of insertion returns.
TEST_F(AnexoDataSet, OrdersByOneOrSeveralIndexFields) {
    EXPECT_EQ(codes(ds), (QList<int>{3, 1, 2, 5}));
    ds.setIndexFieldNames(QStringLiteral("CODIGO"));
    EXPECT_EQ(codes(ds), (QList<int>{1, 2, 3, 5}));
    ds.setIndexFieldNames(QStringLiteral("nivel_1;nivel_2;nivel_3"));
    EXPECT_EQ(codes(ds), (QList<int>{1, 2, 3, 5}));
    ds.setIndexFieldNames(QStringLiteral("FILTRO;CODIGO"));
    EXPECT_EQ(codes(ds), (QList<int>{1, 2, 3, 5}));
    ds.setIndexFieldNames(QString());
    EXPECT_EQ(codes(ds), (QList<int>{3, 1, 2, 5}));
}

// Results keep insertion order, hence 3 before 2 in the range. NIVEL_1 + NIVEL_2 is 3 for code 3
// and 2 for the others. In LIKE an underscore matches one character, so TR_N% finds TRANSF;
// escaped, it must stand in the text itself, and no row has one.
TEST_F(AnexoDataSet, FiltersWithTheExpressionsTheAnnexesUse) {
    const struct {
        const char* filter;
        QList<int> codes;
    } cases[] = {
        {"FILTRO = 'SQL' AND TIPO_RELATORIO = 'RECEITA'", {3, 5}},
        {"CODIGO = 5", {5}},
        {"CODIGO = '2'", {2}},
        {"nivel_3 = 0 AND FILTRO = 'SQL'", {3, 5}},
        {"((FILTRO = 'SQL') AND ((CODIGO = 2) or (CODIGO = 5)))", {2, 5}},
        {"NOT (CODIGO <> 1)", {1}},
        {"CODIGO >= 2 AND CODIGO < 5", {3, 2}},
        {"NIVEL_1 + NIVEL_2 > 2", {3}},
        {"TIPO_RELATORIO LIKE 'TRAN%'", {2}},
        {"TIPO_RELATORIO LIKE 'TR_N%' ESCAPE '\\'", {2}},
        {"TIPO_RELATORIO LIKE 'TR\\_N%' ESCAPE '\\'", {}},
        {"TIPO_RELATORIO LIKE 'RECEIT\\%' ESCAPE '\\'", {}},
        {"UPPER(filtro) = 'SOMA'", {1}},
        {"VALOR = 10.5", {3}},
    };
    for (const auto& c : cases) {
        ds.setFilter(QString::fromUtf8(c.filter));
        ds.setFiltered(true);
        EXPECT_EQ(codes(ds), c.codes) << c.filter;
        EXPECT_EQ(ds.recordCount(), c.codes.size()) << c.filter;
        ds.setFiltered(false);
    }
    EXPECT_EQ(ds.recordCount(), 4);
    // A bad expression is refused when it is set, even with filtering off: first for a missing
    // operand, then for an unknown field.
    EXPECT_THROW(ds.setFilter(QStringLiteral("CODIGO = ")), DatabaseError);
    EXPECT_THROW(ds.setFilter(QStringLiteral("NAO_EXISTE = 1")), DatabaseError);
}

// Row 1 is midnight of the 15th, row 2 is 17:30 that day and row 3 is midnight of the 16th.
// Equality therefore finds row 1 alone. A filter for a whole day needs the range from that date up
// to, but without, the next.
TEST(DataSetFilter, ADateAndTimeFieldComparesWithADateTextAsItsMidnight) {
    DataSet ds;
    ds.createDataSet({{"CODIGO", FieldType::Integer}, {"DTHOM", FieldType::DateTime}});
    const QList<QDateTime> instantes{QDateTime(QDate(2024, 3, 15), QTime(0, 0)),
                                     QDateTime(QDate(2024, 3, 15), QTime(17, 30)),
                                     QDateTime(QDate(2024, 3, 16), QTime(0, 0))};
    for (int i = 0; i < instantes.size(); ++i) {
        ds.append();
        ds.fieldByName(u"CODIGO").setValue(i + 1);
        ds.fieldByName(u"DTHOM").setValue(instantes.at(i));
        ds.post();
    }
    const struct {
        const char* filter;
        QList<int> codes;
    } cases[] = {
        {"DTHOM = '15/03/2024'", {1}},
        {"DTHOM >= '15/03/2024' AND DTHOM < '16/03/2024'", {1, 2}},
        {"DTHOM > '15/03/2024'", {2, 3}},
    };
    for (const auto& c : cases) {
        ds.setFilter(QString::fromUtf8(c.filter));
        ds.setFiltered(true);
        EXPECT_EQ(codes(ds), c.codes) << c.filter;
        ds.setFiltered(false);
    }
}

// A row must pass both filters: the expression drops code 2 (TRANSF), the function drops a row
// whose FILTRO is O'SQL. Clearing one leaves the other at work.
TEST_F(AnexoDataSet, AFilterOfCodeJoinsTheExpressionAndFollowsEdits) {
    const int filtro = ds.fieldByName(u"FILTRO").index();
    // A quote in the text compared is only a character.
    ds.setFilterRecord([filtro](const RowValues& v) { return v.at(filtro).toString() != u"O'SQL"; });
    ds.setFilter(QStringLiteral("TIPO_RELATORIO = 'RECEITA'"));
    EXPECT_EQ(codes(ds), (QList<int>{3, 1, 2, 5})) << "applied only while filtered";
    ds.setFiltered(true);
    EXPECT_EQ(codes(ds), (QList<int>{3, 1, 5}));
    // The first visible row is code 3. Once posted with the new text it fails the function and
    // leaves the view, with no call to set the filter again.
    ds.first();
    ds.edit();
    ds.fieldByName(u"FILTRO").setValue(QStringLiteral("O'SQL"));
    ds.post();
    EXPECT_EQ(codes(ds), (QList<int>{1, 5}));
    ds.setFilter(QString());
    EXPECT_EQ(codes(ds), (QList<int>{1, 2, 5}));
    ds.setFilterRecord({});
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST_F(AnexoDataSet, LocatesAndFindsKeysOnSeveralFields) {
    // Codes 1 and 2 both match these levels, so the order decides which is found.
    EXPECT_TRUE(ds.locate(QStringLiteral("NIVEL_1;NIVEL_2"), {1, 1}));
    EXPECT_EQ(ds.fieldByName(u"CODIGO").asInteger(), 1); // first in the current order
    EXPECT_TRUE(ds.locate(QStringLiteral("filtro"), {"soma"}, true));
    EXPECT_EQ(ds.fieldByName(u"CODIGO").asInteger(), 1);
    EXPECT_FALSE(ds.locate(QStringLiteral("CODIGO"), {99}));
    // A text that is no integer finds nothing and raises no error, unlike setValue() with such a
    // text.
    EXPECT_FALSE(ds.locate(QStringLiteral("CODIGO"), {"x"}));
    // findKey() is given no field names: its values follow the index fields, so the index must be
    // set first.
    ds.setIndexFieldNames(QStringLiteral("nivel_1;nivel_2;nivel_3"));
    EXPECT_TRUE(ds.findKey({"1", "1", "1"})); // text keys take the field types
    EXPECT_EQ(ds.fieldByName(u"CODIGO").asInteger(), 2);
}

// The update of 3, the delete of 5 and the insert of 9 count as one change each. cancelUpdates()
// undoes them and puts row 5 back in its place. mergeChangeLog() instead makes the current rows
// the new base, so the later delete of 3 stays.
TEST_F(AnexoDataSet, KeepsAChangeLogThatCanBeCancelledOrMerged) {
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {3}));
    ds.edit();
    ds.fieldByName(u"FILTRO").setValue(QStringLiteral("MES"));
    ds.post();
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {5}));
    ds.deleteRecord();
    add(ds, 9, 3, 0, 0, "SQL", "RECEITA");
    EXPECT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(codes(ds), (QList<int>{3, 1, 2, 9}));

    ds.cancelUpdates();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(codes(ds), (QList<int>{3, 1, 2, 5}));
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {3}));
    EXPECT_EQ(ds.fieldByName(u"FILTRO").asString(), QStringLiteral("SQL"));

    ds.deleteRecord();
    ds.mergeChangeLog();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(codes(ds), (QList<int>{1, 2, 5}));
}

// cancel() drops the record being edited before it reaches the log, while cancelUpdates() undoes
// changes already posted.
TEST_F(AnexoDataSet, CancelDiscardsAnEditAndAnInsert) {
    ds.first();
    ds.edit();
    ds.fieldByName(u"CODIGO").setValue(100);
    ds.cancel();
    ds.append();
    ds.fieldByName(u"CODIGO").setValue(200);
    ds.cancel();
    EXPECT_EQ(codes(ds), (QList<int>{3, 1, 2, 5}));
    EXPECT_EQ(ds.changeCount(), 0);
}

// Rows and change log are shared, the order is not. The row posted through the clone appears in ds
// at its place by CODIGO and counts there as one change.
TEST_F(AnexoDataSet, SharesItsRecordsWithAClonedCursor) {
    ds.setIndexFieldNames(QStringLiteral("CODIGO"));
    auto clone = ds.cloneCursor();
    EXPECT_EQ(codes(*clone), (QList<int>{3, 1, 2, 5})); // no index of its own
    add(*clone, 4, 0, 0, 0, "SQL", "RECEITA");
    EXPECT_EQ(codes(ds), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ds.changeCount(), 1);
}

// The added row and the new order are both held back, and enableControls() makes up for them with
// a single reset.
TEST_F(AnexoDataSet, TellsBoundViewsNothingWhileControlsAreDisabled) {
    QSignalSpy resets(&ds, &DataSet::reset);
    ds.disableControls();
    add(ds, 7, 0, 0, 0, "SQL", "X");
    ds.setIndexFieldNames(QStringLiteral("CODIGO"));
    EXPECT_EQ(resets.count(), 0);
    ds.enableControls();
    EXPECT_EQ(resets.count(), 1);
}

// 10.5 and 11.5 are exact halves and go to their even neighbours, 10 and 12; rounding halves up
// would give 11 for the first.
TEST_F(AnexoDataSet, ReadsDecimalsExactlyAndRoundsThemToIntegersHalfToEven) {
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {3}));
    EXPECT_EQ(ds.fieldByName(u"VALOR").rawValue().toLongLong(), 1050);
    EXPECT_EQ(ds.fieldByName(u"VALOR").asFloat(), 10.5);
    EXPECT_EQ(ds.fieldByName(u"VALOR").asInteger(), 10);
    EXPECT_EQ(ds.fieldByName(u"VALOR").text(), QStringLiteral("10,5"));
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_EQ(ds.fieldByName(u"VALOR").asInteger(), 12);
}

// createDataSet() opens the dataset, so both open events come from it. The new record event runs
// before post() checks required fields, which lets the handler supply the ID.
TEST(DataSet, RunsItsEventsInOrder) {
    DataSet ds;
    QStringList events;
    ds.beforeOpen = [&](DataSet&) { events << "beforeOpen"; };
    ds.afterOpen = [&](DataSet&) { events << "afterOpen"; };
    ds.onNewRecord = [&](DataSet& d) {
        events << "newRecord";
        d.fieldByName(u"ID").setValue(-1);
    };
    ds.beforePost = [&](DataSet&) { events << "beforePost"; };
    ds.afterPost = [&](DataSet&) { events << "afterPost"; };
    ds.createDataSet({{"ID", FieldType::Integer, 0, 0, true}});
    ds.append();
    ds.post();
    EXPECT_EQ(events, (QStringList{"beforeOpen", "afterOpen", "newRecord", "beforePost", "afterPost"}));
    EXPECT_EQ(ds.fieldByName(u"id").asInteger(), -1);
}

// The refused post keeps the record in Insert, so the missing value can be filled in and the same
// record posted again.
TEST(DataSet, RefusesToPostAnEmptyRequiredFieldAndKeepsEditing) {
    DataSet ds;
    ds.createDataSet({{"ID", FieldType::Integer, 0, 0, true}, {"NOME", FieldType::String, 10}});
    ds.edit(); // an empty dataset starts an insert
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    try {
        ds.post();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Campo 'ID' deve ter um valor."));
    }
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    ds.fieldByName(u"ID").setValue(QStringLiteral("12"));
    ds.post();
    EXPECT_EQ(ds.recordCount(), 1);
}

// Text has a decimal comma, no thousands separator and no time when it is midnight. On input, the
// dot in -1.234,56 is read as a thousands separator.
TEST(Field, GivesPlainBrazilianTextForEachType) {
    DataSet ds;
    ds.createDataSet({{"F", FieldType::Float},
                      {"N", FieldType::Decimal, 0, 2},
                      {"D", FieldType::Date},
                      {"TS", FieldType::DateTime},
                      {"TS2", FieldType::DateTime},
                      {"I", FieldType::Integer}});
    ds.append();
    ds.fieldByName(u"F").setValue(1234.5);
    ds.fieldByName(u"N").setValue(QStringLiteral("-1.234,56"));
    ds.fieldByName(u"D").setValue(QDate(2024, 3, 9));
    ds.fieldByName(u"TS").setValue(QDateTime(QDate(2024, 3, 9), QTime(0, 0)));
    ds.fieldByName(u"TS2").setValue(QDateTime(QDate(2024, 3, 9), QTime(8, 5, 1)));
    ds.post();
    EXPECT_EQ(ds.fieldByName(u"F").text(), QStringLiteral("1234,5"));
    EXPECT_EQ(ds.fieldByName(u"N").text(), QStringLiteral("-1234,56"));
    EXPECT_EQ(ds.fieldByName(u"D").text(), QStringLiteral("09/03/2024"));
    EXPECT_EQ(ds.fieldByName(u"TS").text(), QStringLiteral("09/03/2024"));
    EXPECT_EQ(ds.fieldByName(u"TS2").text(), QStringLiteral("09/03/2024 08:05:01"));
    EXPECT_EQ(ds.fieldByName(u"I").text(), QString());
    EXPECT_TRUE(ds.fieldByName(u"I").isNull());
    ds.edit();
    EXPECT_THROW(ds.fieldByName(u"I").setValue(QStringLiteral("abc")), DatabaseError);
}

// VALOR has 18 digits with two decimals, so at most 16 stand before the comma;
// 10000000000000000,00 has 17. CURTO is bound by 32 bits here: 21474836.48 is stored as
// 2147483648, one too many, while 21474836.47 fits. PEQUENO ends at 32767.
TEST(Field, RefusesNumbersOutsideItsRangeNamingTheFieldAndTheValue) {
    DataSet ds;
    ds.createDataSet({{"VALOR", FieldType::Decimal, 18, 2},
                      {"CURTO", FieldType::Decimal, 9, 2},
                      {"PEQUENO", FieldType::SmallInt}});
    ds.append();
    const struct {
        const char* field;
        QVariant value;
        const char* shown;
    } refused[] = {
        {"VALOR", std::numeric_limits<double>::quiet_NaN(), "nan"},
        {"VALOR", std::numeric_limits<double>::infinity(), "inf"},
        {"VALOR", -std::numeric_limits<double>::infinity(), "-inf"},
        {"VALOR", 1e20, "1e+20"},
        {"VALOR", QStringLiteral("1234567890123456789012345"), "1234567890123456789012345"},
        {"VALOR", QStringLiteral("10000000000000000,00"), "10000000000000000,00"},
        {"VALOR", qlonglong(100'000'000'000'000'000LL), "100000000000000000"},
        {"VALOR", qulonglong(18'446'744'073'709'551'615ULL), "18446744073709551615"},
        {"CURTO", 21474836.48, "21474836.48"},
        {"PEQUENO", 70000, "70000"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.shown);
        try {
            ds.fieldByName(QString::fromLatin1(c.field)).setValue(c.value);
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.field))) << e.what();
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.shown))) << e.what();
            EXPECT_EQ(e.kind(), DatabaseError::Kind::InvalidValue);
            EXPECT_EQ(e.field(), QString::fromLatin1(c.field));
        }
        EXPECT_TRUE(ds.fieldByName(QString::fromLatin1(c.field)).isNull());
    }
    // The largest amounts still fit, exactly.
    ds.fieldByName(u"VALOR").setValue(QStringLiteral("9999999999999999,99"));
    EXPECT_EQ(ds.fieldByName(u"VALOR").rawValue().toLongLong(), 999'999'999'999'999'999LL);
    // A lone dot is the decimal point here. The third decimal is rounded off, .994 to .99, which
    // leaves 18 nines.
    ds.fieldByName(u"VALOR").setValue(QStringLiteral("-9999999999999999.994"));
    EXPECT_EQ(ds.fieldByName(u"VALOR").rawValue().toLongLong(), -999'999'999'999'999'999LL);
    ds.fieldByName(u"CURTO").setValue(21474836.47);
    EXPECT_EQ(ds.fieldByName(u"CURTO").rawValue().toLongLong(), 2'147'483'647LL);
    ds.fieldByName(u"PEQUENO").setValue(-32768);
    EXPECT_EQ(ds.fieldByName(u"PEQUENO").asInteger(), -32768);
}

// Text meets bytes in the connection's Windows-1252: what the page carries
// converts both ways exactly, a character it lacks is refused, never a "?".
TEST(Field, ConvertsTextAndBytesLosslesslyOrRefusesNamingTheFieldAndCharacter) {
    DataSet ds;
    ds.createDataSet({{"ARQUIVO", FieldType::Blob}, {"NOME", FieldType::String, 40}});
    ds.append();
    const QString carried = QStringLiteral("Transferência – SUS € ç");
    ds.fieldByName(u"ARQUIVO").setValue(carried);
    ds.fieldByName(u"NOME").setValue(carried);
    // The dash and the euro have no place in Latin-1, so their bytes 0x96 and 0x80 tell the two
    // character sets apart.
    EXPECT_EQ(ds.fieldByName(u"ARQUIVO").asBytes(), QByteArray("Transfer\xeancia \x96 SUS \x80 \xe7"));
    EXPECT_EQ(ds.fieldByName(u"ARQUIVO").asString(), carried);
    EXPECT_EQ(ds.fieldByName(u"NOME").asBytes(), QByteArray("Transfer\xeancia \x96 SUS \x80 \xe7"));

    // The two types refuse at different moments: the blob field in setValue(), which keeps its
    // earlier value, the string field when its bytes are asked for.
    for (const QString& lacking : {QStringLiteral("≤"), QStringLiteral("😀"), QStringLiteral("中")}) {
        SCOPED_TRACE(lacking.toStdString());
        const QString text = QStringLiteral("a ") + lacking + QStringLiteral(" b");
        try {
            ds.fieldByName(u"ARQUIVO").setValue(text);
            ADD_FAILURE() << "blob took it";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::InvalidValue);
            EXPECT_EQ(e.field(), QStringLiteral("ARQUIVO"));
            EXPECT_TRUE(e.text().contains(lacking)) << e.what();
        }
        EXPECT_EQ(ds.fieldByName(u"ARQUIVO").asString(), carried);

        ds.fieldByName(u"NOME").setValue(text);
        try {
            ds.fieldByName(u"NOME").asBytes();
            ADD_FAILURE() << "bytes given";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.field(), QStringLiteral("NOME"));
            EXPECT_TRUE(e.text().contains(lacking)) << e.what();
        }
    }
}

// Parentheses, NOTs and chained sums count as nesting and are refused past a limit; a long chain
// of OR does not.
TEST_F(AnexoDataSet, RefusesFiltersNestedTooDeeplyAndTakesLongFlatOnes) {
    const struct {
        const char* name;
        QString filter;
    } deep[] = {
        {"10 000 parentheses", QString(10000, u'(') + QStringLiteral("CODIGO = 1") + QString(10000, u')')},
        {"100 000 NOTs", QStringLiteral("NOT ").repeated(100000) + QStringLiteral("CODIGO = 1")},
        {"100 000 sums",
         QStringLiteral("CODIGO") + QStringLiteral(" + 1").repeated(100000) + QStringLiteral(" > 0")},
    };
    for (const auto& c : deep) {
        SCOPED_TRACE(c.name);
        try {
            ds.setFilter(c.filter);
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.text().contains(u"aninhada demais")) << e.what();
        }
    }
    QString terms = QStringLiteral("CODIGO = 5");
    for (int i = 0; i < 100000; ++i)
        terms += QStringLiteral(" OR CODIGO = %1").arg(1000 + i);
    // AND binds tighter than OR, so it restricts just the last code, 100999. Row 5 passes by the
    // first term and row 1 by the last; if OR bound tighter, row 1 would fail.
    ds.setFilter(terms + QStringLiteral(" AND NIVEL_1 = 2 OR CODIGO = 1"));
    ds.setFiltered(true);
    EXPECT_EQ(codes(ds), (QList<int>{1, 5}));
}

// The first round deletes row 1, so the second edits row 2. Emptying comes last because it leaves
// no row for another round.
TEST_F(AnexoDataSet, RefusesAClonesPostOfARecordTheOriginalDeletedOrEmptied) {
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "emptyDataSet" : "deleteRecord");
        const int codigo = empty ? 2 : 1;
        auto clone = ds.cloneCursor();
        ASSERT_TRUE(clone->locate(QStringLiteral("CODIGO"), {codigo}));
        clone->edit();
        clone->fieldByName(u"FILTRO").setValue(QStringLiteral("MES"));
        ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {codigo}));
        if (empty)
            ds.emptyDataSet();
        else
            ds.deleteRecord();
        try {
            clone->post();
            ADD_FAILURE() << "posted";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Registro excluído."));
            EXPECT_EQ(e.kind(), DatabaseError::Kind::RecordChanged);
        }
        clone->cancel();
        ds.setFiltered(false);
        // The refused edit must not bring the record back: its text MES shows in no row, and the
        // clone sees the same rows as ds.
        for (ds.first(); !ds.eof(); ds.next())
            EXPECT_NE(ds.fieldByName(u"FILTRO").asString(), QStringLiteral("MES"));
        EXPECT_EQ(codes(*clone), codes(ds));
    }
    EXPECT_EQ(ds.recordCount(), 0);
}

// first() and next() note 1 and 2. Editing 2 into 20 notes nothing, deleting that row makes 3
// current, and switching the filter on returns to the first row, 1.
TEST(DataSetScroll, AfterScrollFollowsTheCursorButNotEditing) {
    DataSet ds;
    QStringList vistos;
    ds.afterScroll = [&vistos](DataSet& d) {
        vistos << (d.isEmpty() ? QStringLiteral("-") : d.fieldByName(u"N").asString());
    };
    ds.createDataSet({{QStringLiteral("N"), FieldType::Integer}});
    for (int n : {1, 2, 3}) {
        ds.append();
        ds.fieldByName(u"N").setValue(n);
        ds.post();
    }
    vistos.clear();
    ds.first();
    ds.next();
    ds.edit();
    ds.fieldByName(u"N").setValue(20);
    ds.post();
    ds.deleteRecord(); // the next record becomes current
    ds.setFiltered(true);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("1")}));
}

} // namespace
} // namespace zuvera::dataset
