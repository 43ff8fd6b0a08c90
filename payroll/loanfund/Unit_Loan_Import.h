#pragma once

// The loan fund's workbook imports: members, their relatives, their employment records (or, in the status
// mode, only their statuses) and the organisation chart. Each asks first whether the blank workbook is
// wanted, then reads the first sheet from its fourth row to where the kind's rows end and hands every row
// to the server, which stores the rows that pass and returns the others with their sheet row and reason.
//
// The blank workbook ("دریافت فرمت ورودی از اکسل؟") is the template and its guide (for the employment
// records only that). Members take columns A to N, relatives A to N with one father a member, employment
// records A to O each saved active, or in the status mode "ویرایش و تغییر وضعیت" only the members'
// statuses of column O; the text guides are fGuideLines, the members' one the personnel's persons guide.
// A refused row, its insert included, is reported with its sheet row and never counted as stored.

#include <QString>
#include <QStringList>

class QWidget;

namespace LoanImport {
enum class Kind
{
    Members,    // A to N, the rows end where B and C are both empty
    Relatives,  // A to N, the rows end where B is empty
    Employment, // A to O, the rows end where A is empty
    Status,     // the employment sheet, only A and O read
    Chart       // A to E, the rows end where C is empty
};

// The blank workbook's captions, from column A on.
QStringList fCaptions(Kind kind);

// The text guide of the members (states: the duty states), relatives (the relations) or employment records
// (the person statuses), each list in its codes' order.
QStringList fGuideLines(Kind kind, const QStringList &states);

// The lines of the refused rows ("در سطر " + row + reason), empty when all were stored. False, with the
// message to show, when the file could not be read, held no row, or the import failed (nothing stored).
bool fImport(Kind kind, const QString &path, QStringList &refused, QString &error);

// The whole run from a window's action: the question for the blank workbook (with the guide's lines, a
// text file, or for the chart a box), the file, the import and its outcome. True when rows were read.
bool fRun(QWidget *owner, Kind kind, const QStringList &guide);
} // namespace LoanImport
