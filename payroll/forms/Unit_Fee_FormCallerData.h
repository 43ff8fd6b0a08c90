#pragma once

// The data layer of the personnel forms' pages (TFrame_Fee_FormCaller, TForm_Main_FormsCaller): a form and
// its items, the choices of a coding or score item, the person's records as (record, item, text) cells, a
// record's values, the aggregate counts and the dates the save checks, and the save and delete. Records are
// saved and deleted only by the server's functions, which hold every rule and the rights below
// (dbo.SP_Fee_SaveFormRecord, dbo.SP_Fee_DeleteFormRecord). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The personnel records' window, and new, change and delete of a record.
static constexpr int RightFormRecordsView = 692, RightFormRecordNew = 693, RightFormRecordEdit = 694,
                     RightFormRecordDelete = 695;

// A form of the session's company (Main.Tbl_CodingTypes): its title and whether it stands alone (its records
// belong to no person).
struct FeeFormHeader
{
    QString title;
    bool standalone = false;
};
FeeFormHeader fFeeFormHeader(int form);

// An item of a form (Main.Tbl_FormItems) with its salary item's title and kinds.
struct FeeFormItem
{
    int ID = 0;
    int Behoof = 0;
    QString Title;
    int Kind = 0; // INTypeIndex
    int Linked = 0;
    bool Mandatory = false;
    bool LeadToFiat = false;
    bool Aggregate = false; // a running score over the person's records (the item's aggregation mark)
    bool FileItem = false;  // of the personnel-file kind (BehoofTypeIndex 3)
    QStringList Formula;    // the tokens of a computed item
};
// The form's items in their order.
QList<FeeFormItem> fFeeFormItems(int form);
// The salary item that holds a record's base date (the company's setting FeeBaseDate), 0 for none.
int fFeeBaseDateItem();
// How a person's forms are offered (the company's setting FeeDocShowType «نحوه نمايش فرآيندهاي وابسته»):
// above 0 all in one window from «سوابق پرسنلي», with the pages' tabs when 1 and a navigation list
// otherwise; below 1 one by one from the records button's menu. Null counts as 0.
int fFeeDocShowType();

// The choices (key, title) of a coding item: the coding list's rows, or, for a score item or a list that is a
// form, the titles of the person's records of that form.
KeyNames fFeeItemChoices(int linked, bool score, const QString &person);

// A cell of the person's records of the form: record, item and the text shown.
struct FeeFormCell
{
    int group = 0, behoof = 0;
    QString text;
};
// The cells in record order (dbo.Fun_Fee_FormCells).
QList<FeeFormCell> fFeeFormCells(int form, const QString &person);
// A record's stored values by salary item.
QHash<int, QString> fFeeFormRecordValues(int form, int group);
// The running count of an aggregate item up to the base date over the person's records of the file coding,
// the record being changed (group; null for a new one) left out (dbo.Fun_Fee_FormAggregateCount).
QString fFeeFormAggregateCount(int form, const QString &person, int behoof, const QString &baseDate,
                               const QVariant &group, const QString &coding);
// The person's employment type today (dbo.Fun_Fee_LastStatus), 0 for none.
int fFeePersonEmployeeToday(const QString &person);

// Why the record may be neither changed nor deleted (another record chose it, the person's decrees stand on
// it), empty when it may.
QString fFeeFormRecordUse(int form, const QString &person, int group);

// A work period a decree stands on: the items it keeps open (its end and note); locked false otherwise.
struct FeeWorkPeriodLock
{
    bool locked = false;
    int endItem = 0, noteItem = 0;
};
FeeWorkPeriodLock fFeeWorkPeriodLock(int form, const QString &person, int group);

// What the save checks dates with: the base-date item, whether the form is the insurance form and its
// end-of-work item, and the person's first start of work.
struct FeeFormDateItems
{
    bool found = false;
    int baseDateItem = 0;
    bool insuranceForm = false;
    int endItem = 0;
    QString firstStart;
};
FeeFormDateItems fFeeFormDateItems(int form, const QString &person);

// The version of a record (its group) as read before its values, for its save to send back.
QVariant fFeeFormRecordVersion(int group);
// Saves a record (group null for a new one) from its values as a JSON object by salary item, with the
// version its values were read at (fFeeFormRecordVersion); gives back the record's group.
int fFeeSaveFormRecord(int form, const QString &person, const QVariant &group, const QString &valuesJson,
                       const QVariant &version);
void pFeeDeleteFormRecord(int form, const QString &person, int group);
// The execution date of the person's latest decree, empty for none.
QString fFeeLatestFiatExecuteDate(const QString &person);

// The personnel forms (key, title) of the session's company: the one of that key, or every form that belongs
// to a person when form is 0, by title.
KeyNames fFeePersonnelForms(int form);

// The card of a person of the session's company the records' window shows.
struct FeeFormPerson
{
    QString name, family;
    QByteArray picture;
};
FeeFormPerson fFeeFormPerson(const QString &person);
