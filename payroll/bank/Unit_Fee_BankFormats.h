#pragma once

// The salary-transfer files of the banks: for a payroll bank account's format (IndexAccount 0 to 21) the
// records of the file built from the payment lines and the page's inputs, the file's proposed name and its
// description. Every format but Parsian's (7, a workbook) is text: single-byte, each line ended by CR LF
// (format 2's last line has none). The header's sum and count are those of the lines written, so a header
// always agrees with its records.
//
// Each line is of the format's length, its fields padded with "0" on the left (a longer value is written
// whole). The 22 formats have 19 writers; Parsian's workbook has one row a line.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

struct BankLine
{
    QString AccountNumber;
    QString PersonelName; // full name
    QString NamePersonel; // first name
    QString FamilyPersonel;
    QString NationalCode;
    qint64 Pay = 0; // whole rials
};

// The inputs of the format's page: Melli's and Saderat Sepehr's branch, organisation (company), stage
// (batch) and deposit date "yyyy/mm/dd"; EN Bank's account and cheque; Tejarat's account and date (YYMMDD);
// Saderat's paying account and stage; Saman's and Shahr's debit account.
struct BankInputs
{
    QString Branch;
    QString Organisation;
    QString Stage;
    QString Date;
    QString Account;
    QString Cheque;
};

struct BankFile
{
    QStringList Records;     // the file's lines, in order
    QStringList Shown;       // what the window's text list shows
    bool LastLineEnd = true; // false: the last line has no CR LF (format 2)
    int Width = 0;           // the written-line table's account width
};

// The number of formats (IndexAccount 0 .. count - 1) and the picker's text of each.
QStringList fBankFormatNames();
// The text of each format in the list of accounts: the picker's, but at 9, 11, 13 and 21.
QStringList fBankFormatListNames();
// IndexAccount of Tbl_Fee_DefineAccount: a payroll bank account's file format, in fBankFormatNames' order.
enum class BankFormat
{
    Melli = 0,
    MellatCurrent = 1,
    MellatJam = 2,
    MellatShortTerm = 3,
    MellatCard = 4,
    Tejarat = 5,
    SaderatSepehr = 6,
    Parsian = 7, /**< a workbook instead of a text file */
    Sepah = 8,
    RefahCard = 9,
    RefahSavings = 10,
    RefahCurrent = 11,
    Pasargad = 12,
    EghtesadNovin = 13,
    TejaratNew = 14,
    Saderat = 15,
    Saman = 16,
    Shahr = 17,
    MelliNew = 18,
    PostBank = 19,
    EghtesadNovinNew = 20,
    TejaratSheba = 21
};
// Whether the format is one of those given.
inline bool fBankFormatIn(int format, std::initializer_list<BankFormat> formats)
{
    for (BankFormat f : formats)
        if (format == int(f)) return true;
    return false;
}
// The Parsian format writes a workbook instead of a text file.
constexpr int BankFormatWorkbook = int(BankFormat::Parsian);

// The records of the format.
BankFile fBankFile(int format, const QList<BankLine> &lines, const BankInputs &inputs);
// The file's bytes: the records with their line ends.
QByteArray fBankFileBytes(const BankFile &file);
// The proposed file name (empty where the format proposes none) and the save dialog's description.
QString fBankFileName(int format, const BankInputs &inputs);
QString fBankFileDescription(int format);
// The Parsian workbook: one row a line (ordinal, first name, surname, account number, amount), no header.
bool fWriteBankWorkbook(const QString &path, const QList<BankLine> &lines, QString &error);
