#pragma once

// Document numbers within the fiscal year. The numbering settings say, per document kind (IndexDocument)
// and fiscal year, whether numbers are issued automatically or typed, and the range allowed. Forms set up
// their number box when they open, check a typed number before saving, and take an issued number inside
// the saving transaction.

#include <QString>

class TMyEdit;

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
