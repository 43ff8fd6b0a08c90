#pragma once

// Document numbers within the fiscal year. The numbering bases say, per document kind (IndexDocument)
// and fiscal year, whether numbers are issued automatically or typed, and the range allowed. Forms set up
// their number box when they open, check a typed number before saving, and take an issued number inside
// the saving transaction.
//
// The one way every module numbers its documents:
// - the number of a kind in a fiscal year is taken by fNextDocumentNumber (fNextDocumentNumberOn on a
//   worker's own connection) inside the transaction that writes the document, never read beforehand;
// - it is one above the largest of the kind's documents that the caller's condition keeps (those of the
//   company, fiscal year and kind, and of the warehouse or requester where the base numbers per warehouse
//   or requester), at least the base's StartNumber and never past its EndNumber, which is refused;
// - everyone numbering the same Table.Field of a company waits for one lock, held until the saving
//   transaction ends, so concurrent savers get distinct numbers without gaps;
// - the document table carries a unique index on (Company, FiscalYear, IndexDocument, the number field)
//   (with the warehouse or requester where numbers run per one), so that a number written twice by any
//   other path fails its save instead of being stored.
#include <QString>
#include <optional>

class QSqlDatabase;

class TMyEdit;

// The refusal of a number while the kind has no numbering base in the year, naming the window that sets it
// and the steps there (dbo.Fun_Acc_NumberingUnset says the same on the server).
QString fNumberingUnsetText();

// Sets the number box from the settings of the kind in the session's fiscal year: Automatic, the range
// (MinValue, MaxValue) and the colour (button face when automatic, the window colour for typed numbers).
// Without settings it shows the standard error and goes on automatic with the range 0 to 0. A database
// error throws SqlError.
void pDocumentNumberSetup(const QString &IndexDocument, bool &Automatic, TMyEdit *NumberEdit);
void pDocumentNumberSetupInt(int IndexDocument, bool &Automatic, TMyEdit *NumberEdit);

// True when the box's value (empty counts as 0) lies outside its range; with ShowMessage it then shows
// Caption + " در محدوده تعریف شده نمی باشد.".
bool fOutOfRange(const TMyEdit *NumberEdit, bool ShowMessage, const QString &Caption);

// The next number of a document of the kind, to be written by the caller's open transaction: one above the
// largest Field of Table among the company's rows that Condition (SQL text written by the program, starting
// with "And") keeps, which must be those of the kind in the session's fiscal year; not below the range's
// start. Until the transaction ends a second caller waits for it and then sees its row. A number past the
// range's end shows Caption + " در محدوده تعریف شده نمی باشد." and throws ActionAborted. Without an open
// transaction, or on a database error, throws SqlError.
qint64 fNextDocumentNumber(const QString &IndexDocument, const QString &Table, const QString &Field,
                           const QString &Condition, const QString &Caption);

// The same on a connection of the caller's own, for the company and fiscal year (its start date) given,
// inside that connection's open transaction. A number past the range's end gives nothing: the caller tells
// the user Caption + " در محدوده تعریف شده نمی باشد." once it is back on the window's thread. Without an
// open transaction, or on a database error, throws SqlError.
std::optional<qint64> fNextDocumentNumberOn(const QSqlDatabase &db, int Company,
                                            const QString &FiscalYearStart, const QString &IndexDocument,
                                            const QString &Table, const QString &Field,
                                            const QString &Condition);
