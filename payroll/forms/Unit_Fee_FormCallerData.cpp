#include "forms/Unit_Fee_FormCallerData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "formula/Formula.h"

#include <QSqlQuery>

FeeFormHeader fFeeFormHeader(int form)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT ctTitle, coalesce(ctStandalone, 0) FROM "
                                            "Main.Tbl_CodingTypes WHERE ID = ? AND ctSystem = ?"),
                             {form, Session.CompanyCode});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toInt() == 1};
}

QList<FeeFormItem> fFeeFormItems(int form)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT i.ID, i.RefBehoof, b.FarsiBehoof, coalesce(b.INTypeIndex, 0),"
            " coalesce(b.LinkedCodingTable, 0), i.fMandatory, i.fLeadToFiat, coalesce(i.FormulList, ''),"
            " EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail d WHERE d.Company = i.Company"
            "  AND d.BehoofCode = i.RefBehoof AND d.AggregationScore = 1), coalesce(b.BehoofTypeIndex, 0) = 3"
            " FROM Main.Tbl_FormItems i JOIN Tbl_Fee_BehoofMaster b ON b.Company = i.Company"
            " AND b.BehoofCode = i.RefBehoof WHERE i.Company = ? AND i.RefForm = ? ORDER BY i.fOrder, "
            "i.ID"),
        {Session.CompanyCode, form});
    QList<FeeFormItem> items;
    while (q.next()) {
        FeeFormItem item;
        item.ID = q.value(0).toInt();
        item.Behoof = q.value(1).toInt();
        item.Title = q.value(2).toString();
        item.Kind = q.value(3).toInt();
        item.Linked = q.value(4).toInt();
        item.Mandatory = q.value(5).toInt() == 1;
        item.LeadToFiat = q.value(6).toInt() == 1;
        item.Formula = formula::tokenLines(q.value(7).toString());
        item.Aggregate = q.value(8).toBool();
        item.FileItem = q.value(9).toBool();
        items.append(item);
    }
    return items;
}

int fFeeBaseDateItem()
{
    return fSqlValue(QStringLiteral("SELECT FeeBaseDate FROM Main.Tbl_SystemManager WHERE Company = ?"),
                     {Session.CompanyCode})
        .toInt();
}

int fFeeDocShowType()
{
    return fSqlValue(QStringLiteral("SELECT FeeDocShowType FROM Main.Tbl_SystemManager WHERE Company = ?"),
                     {Session.CompanyCode})
        .toInt();
}

KeyNames fFeeItemChoices(int linked, bool score, const QString &person)
{
    const bool ofForm =
        score || fSqlValue(QStringLiteral("SELECT ctType FROM Main.Tbl_CodingTypes WHERE ID = ?"),
                           {linked}) == QLatin1String("1");
    if (ofForm)
        return fKeyNames(QStringLiteral("SELECT RecGroup, Title FROM dbo.Fun_Fee_FormRecordTitles(?, ?, ?, "
                                        "(SELECT coalesce(ctStandalone, 0) = 1 FROM Main.Tbl_CodingTypes"
                                        " WHERE ID = ?))"),
                         {Session.CompanyCode, linked, person, linked});
    // A key up to 100000 is a catalogued table's (the insurances, the cost centres …), above it a coding's.
    if (linked > 0 && linked <= 100000)
        return fKeyNames(QStringLiteral("SELECT Key, Title FROM dbo.Fun_Fee_CatalogChoices(?, ?) ORDER BY Title"),
                         {Session.CompanyCode, linked});
    return fKeyNames(QStringLiteral("SELECT ID, cTitle FROM Main.Tbl_Codings WHERE Company = ? AND"
                                    " cType = ? ORDER BY cCode"),
                     {Session.CompanyCode, linked});
}

QList<FeeFormCell> fFeeFormCells(int form, const QString &person)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecGroup, RefBehoof, CellText FROM dbo.Fun_Fee_FormCells(?, ?, ?)"),
                   {Session.CompanyCode, form, person});
    QList<FeeFormCell> cells;
    while (q.next())
        cells.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    return cells;
}

QHash<int, QString> fFeeFormRecordValues(int form, int group)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RefBehoof, Data FROM Main.Tbl_FormsObjectData"
                                            " WHERE Company = ? AND RefForm = ? AND RecGroup = ?"),
                             {Session.CompanyCode, form, group});
    QHash<int, QString> values;
    while (q.next())
        values.insert(q.value(0).toInt(), q.value(1).toString());
    return values;
}

QString fFeeFormAggregateCount(int form, const QString &person, int behoof, const QString &baseDate,
                               const QVariant &group, const QString &coding)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Fee_FormAggregateCount(?, ?, ?, ?, ?, ?, ?)"),
                     {Session.CompanyCode, person, form, behoof, baseDate,
                      group.isNull() ? QVariant(QMetaType(QMetaType::Int)) : group, coding});
}

int fFeePersonEmployeeToday(const QString &person)
{
    return fSqlValue(QStringLiteral("SELECT EmployeeCode FROM dbo.Fun_Fee_LastStatus(?, ?, ?)"),
                     {Session.CompanyCode, person, Session.TodaySolar})
        .toInt();
}

QString fFeeFormRecordUse(int form, const QString &person, int group)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Fee_FormRecordUse(?, ?, ?, ?)"),
                     {Session.CompanyCode, form,
                      person.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(person), group});
}

FeeWorkPeriodLock fFeeWorkPeriodLock(int form, const QString &person, int group)
{
    QSqlQuery used = fOpenQuery(
        QStringLiteral("SELECT w.EndItem, w.NoteItem FROM Tbl_Fee_EffectiveDate e"
                       " JOIN Main.Tbl_SystemManager s ON s.Company = e.Company AND s.FeeInsuranceForm = ?"
                       " CROSS JOIN dbo.Fun_Fee_WorkPeriodItems(e.Company, s.FeeInsuranceForm) w"
                       " WHERE e.Company = ? AND e.PersonelCode = ? AND e.RecGroup = ?"
                       " AND dbo.Fun_Fee_PeriodHasFiat(e.Company, e.PersonelCode, e.SDate)"),
        {form, Session.CompanyCode, person, group});
    if (!used.next()) return {};
    return {true, used.value(0).toInt(), used.value(1).toInt()};
}

FeeFormDateItems fFeeFormDateItems(int form, const QString &person)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT s.FeeBaseDate, s.FeeInsuranceForm = ?, (SELECT w.EndItem FROM"
                       " dbo.Fun_Fee_WorkPeriodItems(s.Company, s.FeeInsuranceForm) w), (SELECT e.SDate FROM"
                       " Tbl_Fee_EffectiveDate e WHERE e.Company = s.Company AND e.PersonelCode = ? ORDER BY"
                       " e.CodeOrder LIMIT 1) FROM Main.Tbl_SystemManager s WHERE s.Company = ?"),
        {form, person, Session.CompanyCode});
    if (!q.next()) return {};
    return {true, q.value(0).toInt(), q.value(1).toBool(), q.value(2).toInt(),
            q.value(3).toString().trimmed()};
}

QVariant fFeeFormRecordVersion(int group)
{
    return fRecordVersion(QStringLiteral("fee.formrecord"), {QString::number(group)});
}

int fFeeSaveFormRecord(int form, const QString &person, const QVariant &group, const QString &valuesJson,
                       const QVariant &version)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(?, ?, ?, ?, ?::jsonb, ?::bigint)"),
                   {Session.CompanyCode, form, person,
                    group.isNull() ? QVariant(QMetaType(QMetaType::Int)) : group, valuesJson, version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pFeeDeleteFormRecord(int form, const QString &person, int group)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeleteFormRecord(?, ?, ?, ?)"),
             {Session.CompanyCode, form, person, group});
}

QString fFeeLatestFiatExecuteDate(const QString &person)
{
    return fSqlValue(
        QStringLiteral("SELECT ExecuteDate FROM Tbl_Fee_FiatMaster WHERE Company = ? AND PersonelCode"
                       " = ? ORDER BY ExecuteDate DESC, FiatCode DESC LIMIT 1"),
        {Session.CompanyCode, person});
}

KeyNames fFeePersonnelForms(int form)
{
    if (form)
        return fKeyNames(QStringLiteral("SELECT ID, ctTitle FROM Main.Tbl_CodingTypes WHERE ID = ?"
                                        " AND ctSystem = ? AND ctType = 1"),
                         {form, Session.CompanyCode});
    return fKeyNames(QStringLiteral("SELECT ID, ctTitle FROM Main.Tbl_CodingTypes WHERE ctSystem = ?"
                                    " AND ctType = 1 AND coalesce(ctStandalone, 0) = 0 ORDER BY ctTitle, ID"),
                     {Session.CompanyCode});
}

FeeFormPerson fFeeFormPerson(const QString &person)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT a.NamePersona, a.FamilyPersona, p.Picture"
                                            " FROM Tbl_Fee_DefinePersonel p"
                                            " LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company"
                                            " AND a.RecNo = p.RNFormal"
                                            " WHERE p.Company = ? AND p.PersonelCode = ?"),
                             {Session.CompanyCode, person});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toByteArray()};
}
