#pragma once

// Reading a bank's statement into lines: the workbook of our own layout (columns A to E, titles in row 1,
// data from row 2) and the files banks export in their own layouts, chosen by the account's bank-format
// number (Tbl_Acc_DefineAccountBank.IndexInvoice). Every line that cannot be read is reported by its row
// (sheet row, text line or record, from 1); a caller adds the lines only when none was refused, so a file
// is never taken in part. Amounts stay exact decimal texts, never passing through a double.

#include <QList>
#include <QString>
#include <QStringList>

struct ExrStatementLine
{
    int source = 0; // the line's row in the file, from 1
    QString DocumentNo;
    QString DocumentDate;
    QString Debtor;   // withdrawal
    QString Creditor; // deposit
    QString Des;
};

struct ExrStatementFile
{
    QList<ExrStatementLine> lines;
    QStringList errors;
    bool read = true; // false when the file itself could not be read (errors says why)
};

// The bank layouts by number: 1 ملي, 2 بنياد (dBase tables), 3 سپه, 4 تجارت, 5 ملت, 6 صادرات, 7 رفاه (text
// of fixed width), 8 کشاورزي, 9 پارسيان, 10 پاسارگاد (workbooks). Any other number reads nothing.
enum
{
    ExrBankFormatCount = 10
};
QString fExrBankFormatName(int format);
// The bank names of the statement window's list; a bank's number is its position plus 1.
const QStringList &fExrBankNames();

ExrStatementFile fExrReadStatementWorkbook(const QString &path);
ExrStatementFile fExrReadBankFile(int format, const QString &path);

// A bank file's date: six digits YYMMDD, or a text with "/"; a two-digit year below 50 is of the 1400s.
QString fExrBankFileDate(const QString &text);
// A workbook's date: YYYYMMDD, or year/month/day with a year of 2 or 4 digits; empty when it is no valid
// solar date.
QString fExrWorkbookDate(const QString &text);
// An amount as an exact decimal text without sign or separators; empty when the text is no number.
QString fExrAmountText(QString text);
