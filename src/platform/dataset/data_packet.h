#pragma once

#include <QByteArray>
#include <QString>

namespace zuvera::dataset {

class DataSet;

// The client-dataset XML data packet, the one format of stored datasets
// (the file store, the court code tables):
//
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
//   <FIELD attrname="CODIGO" fieldtype="i4" required="true"/>
//   <FIELD attrname="NOME" fieldtype="string" WIDTH="60"/> ...</FIELDS><PARAMS/></METADATA>
//   <ROWDATA><ROW CODIGO="1" NOME="Saúde"/></ROWDATA></DATAPACKET>
//
// (written on one line). Field types: i2, i4, i8, r8, fixed (WIDTH, DECIMALS),
// string (WIDTH), boolean, date, time, dateTime, bin.hex with SUBTYPE Text
// (memo) or Binary (blob). A null value has no attribute. Values: numbers
// with ".", booleans TRUE/FALSE, dates yyyymmdd, times hh:nn:ssmmm, date and
// time yyyymmddThh:nn:ssmmm ("20240131T14:05:09123"), memos as text,
// blobs in base64.
//
// The change log: RowState="4" an inserted row, "2" a deleted row (its old
// values), "1" the old values of a modified row, immediately followed by
// its new values with RowState="8" (every non-null field); PARAMS then
// carries CHANGE_LOG triples (row, row of the old values, state).
//
// The writer always writes UTF-8 exactly as above. The reader takes the
// encoding of the prolog (UTF-8, ISO-8859-1 or windows-1252, read as
// windows-1252), or UTF-8 when none is named, falling back to windows-1252
// when the bytes are not valid UTF-8.
namespace packet {

QByteArray save(const DataSet& dataSet);

// Replaces the dataset's fields and records and opens it; raises
// DatabaseError on a packet it cannot read (a NaN or an infinity in a
// number field included), leaving the dataset unchanged. The message
// names the field and, when given, the packet.
void load(DataSet& dataSet, const QByteArray& bytes, const QString& name = {});

} // namespace packet

} // namespace zuvera::dataset
