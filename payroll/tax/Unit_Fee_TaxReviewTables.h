#pragma once

// The review tables of an income-tax files run, kept as dBase files in the user's working folder and shown
// by the files window: the summary (WK, 27 fields), the employer's header of the salary list (TopWH, 23),
// the salary list (WH, 48, a record an employee) and the salary earners (WP, 31). Text is stored in
// Windows-1256 and cut to its field's width; numbers as plain decimals; a field name kept to dBase's ten
// letters; the states, insurance and contract kinds by name. Each run makes them anew, in the user's own
// temporary folder.

#include <QList>
#include <QString>
#include <QStringList>

struct TaxSummary;
struct TaxFiles;

namespace TaxReview {

enum class Kind
{
    Text,
    Integer,
    Float
};
struct Field
{
    const char *name;
    Kind kind;
    int width = 0; // text only
};

struct Table
{
    QString name; // "WK", "TopWH", "WH", "WP"
    QList<Field> fields;
    QList<QStringList> records; // values in the fields' order; an empty value is stored as null
    QStringList columns;        // a table read back: its fields' names
};

// The employer of the salary list: the company's row and the tax office.
struct Employer
{
    QString companyTitle, economicCode, postalCode, tel;
    int indexKindPay = 0;
    QString national1, name1, family1, job1, national2, name2, family2, job2;
    QString fileNo, branchNo, nameArm, addressArm;
};
Employer fEmployer(int codeArm);

const QList<Field> &fWkFields();
const QList<Field> &fTopWhFields();
const QList<Field> &fWhFields();
const QList<Field> &fWpFields();

// The four tables of a run: the summary's and the employer's one record each, the salary list's and the
// earners' records as the files' rows made them.
QList<Table> fTables(const TaxSummary &summary, const Employer &employer, const TaxFiles &files);

// The file of a table in a folder: "<name>.dbf".
QString fTablePath(const QString &folder, const QString &name);
// Writes a table anew; empty, or the reason nothing was written.
QString fWriteTable(const QString &path, const Table &table);
// A table read back: its fields' names and its records' values (text decoded, numbers as written without
// trailing zeros). No records when the file cannot be read.
Table fReadTable(const QString &path);

// The names of the code tables.
QString fExemptionName(int code);
QString fServicePlaceName(int code);
QString fInsuranceKindName(int code);
QString fContractKindName(int code);

} // namespace TaxReview
