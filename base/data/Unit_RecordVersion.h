#pragma once

// Record versions (Main.Tbl_RecordVersion): a window reads a record's version with the record and sends it
// back with its save, whose server function refuses a record changed or deleted since
// (Main.SP_CheckRecordVersion). The form base keeps the version of the row an edit started on
// (TFormBase::fEditVersion) and, when the server refuses, offers to read the record again.

#include <QString>
#include <QStringList>
#include <QVariant>

class SqlError;

// The column of a list's rows that holds each record's version.
inline const QString RecordVersionColumn = QStringLiteral("RecordVersion");

// The version of one record, read before the window reads the record itself (a change in between refuses
// the save, never lets it through); key as the family names it. Throws SqlError.
QVariant fRecordVersion(const QString &family, const QStringList &key);

// The select-list item that reads the version of the family's record of each row: company and keys are
// SQL expressions of the list's own columns, written by the program.
QString fRecordVersionSql(const QString &family, const QString &company, const QStringList &keys);

// True when the server refused a save because another writer changed the record, or removed it, since the
// window read it.
bool fChangedElsewhere(const SqlError &error);
