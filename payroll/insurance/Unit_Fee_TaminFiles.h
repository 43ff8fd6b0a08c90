#pragma once

// The social-security organisation's two monthly dBase files: the workshop file (one record with the
// list's totals) and the insured-persons file (one record a person), with Persian text in the Iran
// System DOS code page, each letter in its contextual form and the text in visual order.
//
// The files go through shapelib's DBF functions: DSKWOR01.dbf (29 fields, a record a person in the order of
// LastName) and DSKKAR01.dbf (25 fields, the totals). Numbers are 16-bit N(6), 32-bit N(11) and real N(19,2)
// fields; sums are rounded to whole numbers with halves to even (100.25 + 200.25 gives 300), a real written
// into an integer field likewise. Text goes through Windows-1256 (Persian yeh as 0xED, keheh 0x98;
// fToWindows1256) and then WinToDos, a table of contextual Iran System codes (digits 128-137) with the result
// reversed; a character the table lacks (a Latin letter) is byte 0. Records are put together here and handed
// to DBFWriteTuple whole, so that a 0 byte stays where it stands (shapelib's string writer would end the text
// there). A converted text longer than its field keeps its start (the cut comes before the reversal). Both
// files are written under temporary names in their folders and renamed when both are whole; a failure leaves
// the files of before as they were.

#include "text/Unit_Text.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace TaminFiles {

using ::fFromWindows1256;
using ::fToWindows1256;

// The text converted as the files keep it: Windows-1256 first, then each character's Iran System code by
// its place (isolated or final, initial or medial, the joined forms of alef, ain, ghain, heh and yeh),
// digits 128 to 137, and the whole reversed. A character the table does not hold (a Latin letter) is 0.
QByteArray WinToDos(const QString &text);

// Text the files keep read back for reading: the order reversed again and each code's letter (whatever its
// form) in Windows-1256, then Unicode; a code of no letter (0, a Latin letter written) shows as "?".
QString DosToWin(const QByteArray &bytes);

// A list amount in ten-thousandths from its stored text (0 when it is not a number), and that amount
// rounded to a whole number with halves to the even one.
qint64 fScaled(const QVariant &value);
qint64 fRoundHalfEven(qint64 scaled);

struct Listing
{
    QString WorkshopId; // the workshop number, or the contract row of a contract-row list
    int Year = 0;       // four digits
    int Month = 0;
    QString ListNo;      // "01" unless changed
    QString Description; // the list's description
    QString PromiseBox;  // the contract box, "000" unless changed
    QString CompanyName;
    QString CompanyAddress;
    bool NationalCode = true; // "کد ملي ذخيره شود"
};

// The columns of Tbl_Fee_InsuranceReports a row of fWriteFiles holds, spelt as its keys.
QStringList fRowColumns();

// Writes the insured-persons file and the workshop file from the list's rows (in their order, the
// columns of Tbl_Fee_InsuranceReports), each under a temporary name in its folder, and puts both in place
// only when both are whole; an existing file of either name is replaced then. Empty on success, else the
// reason, and no file is left behind.
QString fWriteFiles(const Listing &listing, const QList<QVariantMap> &rows, const QString &personsPath,
                    const QString &workshopPath);

// A written file read back for the files window: the captions of the fields it shows, in order, and each
// record's values (converted text through DosToWin). No rows when the file cannot be read as written.
struct FileContents
{
    QStringList captions;
    QList<QStringList> rows;
};
FileContents fReadFile(const QString &path, bool persons);

} // namespace TaminFiles
