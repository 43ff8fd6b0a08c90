#pragma once

// Persons and their bank accounts from workbooks: the first sheet read from its
// fourth row to the first blank row, every cell handed to the server's import as a bound value, in one
// transaction, which stores the rows that pass and returns the others with their sheet row and reason.
// «ورودي از اکسل» (persons, right 664, dbo.SP_Fee_ImportPersonel) and «ورود حساب بانکی پرسنل از اکسل»
// (accounts, right 691, dbo.SP_Fee_ImportPersonelAccounts): read to the first wholly empty row, so a faulty
// row in the middle is refused, not taken for the end; a cancelled file dialog, or refused rows, open the
// guide, written as DefinePersonel.txt into the user's own TS_TempFiles folder. The loan fund's members
// share the persons' guide (fPersonsGuideLines, without the status column). The records workbook
// («ورود سوابق پرسنلی از اکسل», right 769 and 693; dbo.SP_Fee_SavePersonelRecordsData, whose header states
// where each field goes) is offered blank first when asked «دریافت فرمت ورودی از اکسل»; one form's records
// («ورود سوابق یک فرم از اکسل», dbo.SP_Fee_ImportFormRecords) take a column per item the user enters, in
// the form's order, computed items computed here as on the form. A workbook of refused rows only is not
// reported as imported.

#include <QList>
#include <QString>
#include <QStringList>

class DataSet;
class QWidget;
class TMyDBGrid;

namespace FeePersonelImport {
enum class Kind
{
    Persons,
    Accounts
};

// The lines of the workbook's refused rows ("در سطر " + row + reason), empty when all were stored. False,
// with the message to show, when the file could not be read, held no row, or the import failed (nothing
// stored then).
bool fImport(Kind kind, const QString &path, QStringList &refused, QString &error);

// A personnel form's records: the first sheet from its fifth row to the first blank row, column A the
// personnel code and then one column per item the user enters, in the form's order (computed items are
// computed here, as on the form; tree and picture items take no column). Each row becomes a new record
// through the server's import, which stores the rows that pass and returns the others.
struct FormColumn
{
    int behoof = 0;
    QString title;
};
QList<FormColumn> fFormColumns(int form);
bool fImportFormRecords(int form, const QString &path, QStringList &refused, QString &error);
QStringList fFormGuideLines(int form);
// The run from the personnel window: the form chosen, the file (a cancel opens the guide), the import and
// the outcome. True when rows were imported.
bool fRunFormRecords(QWidget *owner);

// The fixed personnel-records workbook: column A the personnel code, columns B to BA the 52 fields of
// the person's relatives, addresses and form records under their group captions (the server's
// Tbl_Fee_PersonelRecordsFields), rows from the fifth. Each row is stored whole by the server's records
// save or returned with its reason.
struct RecordsField
{
    int field = 0;
    int group = 0;
    QString groupCaption;
    QString caption;
};
QList<RecordsField> fRecordsFields();
// The blank workbook's hidden grid over rows (opened empty): "PersonelCode" and "Data1" to "Data52".
TMyDBGrid *fRecordsTemplateGrid(QWidget *owner, DataSet *rows);
bool fImportRecords(const QString &path, QStringList &refused, QString &error);
// The run from the personnel window: the blank workbook when asked for, the file, the import and the
// outcome. True when rows were imported.
bool fRunRecords(QWidget *owner);

// The guide's lines; the persons' guide lists the duty states in their order.
QStringList fGuideLines(Kind kind, const QStringList &dutyStates);
// The persons' guide; the loan fund's members share it, but their sheet has no status column.
QStringList fPersonsGuideLines(const QStringList &dutyStates, bool fundMembers);

// The whole run from the personnel window's action: the file (a cancel opens the guide), the import, the
// outcome, and the guide after refused rows. True when rows were imported.
bool fRun(QWidget *owner, Kind kind, const QStringList &dutyStates);
} // namespace FeePersonelImport
