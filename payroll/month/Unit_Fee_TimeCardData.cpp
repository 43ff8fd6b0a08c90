#include "month/Unit_Fee_TimeCardData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <algorithm>

namespace {
constexpr int System = 1; // the one attendance system of the list, "علم و صنعت"
} // namespace

TTimeCardTemplate TTimeCardTemplateData::fForText() const
{
    TTimeCardTemplate tpl;
    tpl.separated = separated;
    for (const TTimeCardTemplateRow &row : rows)
        if (row.active && (separated || (row.field.start > 0 && row.field.length > 0)))
            tpl.fields << row.field;
    return tpl;
}

TTimeCardTemplate TTimeCardTemplateData::fForWorkbook() const
{
    TTimeCardTemplate tpl;
    tpl.separated = separated;
    for (const TTimeCardTemplateRow &row : rows)
        if (row.active && row.field.excelColumn > 0) tpl.fields << row.field;
    std::stable_sort(
        tpl.fields.begin(), tpl.fields.end(),
        [](const TTimeCardField &a, const TTimeCardField &b) { return a.excelColumn < b.excelColumn; });
    return tpl;
}

TTimeCardTemplateData fReadTimeCardTemplate(int templateNo)
{
    TTimeCardTemplateData data;
    const QVariant version = fRecordVersion(QStringLiteral("fee.timecard"),
                                            {QString::number(System), QString::number(templateNo)});
    if (!fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Fee_SetupTimeCard WHERE Company = ? AND IndexSoftware = ?"
                           " AND TemplateNo = ?"),
            {Session.CompanyCode, System, templateNo}))
        data.version = version;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Priority, IsActive, Caption, FieldName, IndexInType, Start, "
                                  "Length, ExcelColumnNo, TemplateName, IsSaparator, Saparator "
                                  "FROM dbo.Fun_Fee_TimeCardTemplate(?, ?, ?)"),
                   {Session.CompanyCode, System, templateNo});
    while (q.next()) {
        TTimeCardTemplateRow row;
        row.priority = q.value(0).toInt();
        row.active = q.value(1).toBool();
        row.field.caption = q.value(2).toString();
        row.field.fieldName = q.value(3).toString();
        row.field.type = q.value(4).toInt();
        row.field.start = q.value(5).toInt();
        row.field.length = q.value(6).toInt();
        row.field.excelColumn = q.value(7).toInt();
        data.name = q.value(8).toString();
        data.separated = q.value(9).toBool();
        data.separator = q.value(10).toString();
        data.rows << row;
    }
    return data;
}

void pSaveTimeCardTemplate(int templateNo, const TTimeCardTemplateData &data)
{
    QJsonArray fields;
    for (const TTimeCardTemplateRow &row : std::as_const(data.rows))
        fields.append(QJsonObject{{QStringLiteral("FieldName"), row.field.fieldName},
                                  {QStringLiteral("Priority"), row.priority},
                                  {QStringLiteral("IsActive"), row.active},
                                  {QStringLiteral("Start"), row.field.start},
                                  {QStringLiteral("Length"), row.field.length},
                                  {QStringLiteral("ExcelColumnNo"), row.field.excelColumn}});
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_SaveTimeCardTemplate(?, ?, ?, ?, ?, ?, ?::jsonb, ?::bigint)"),
             {Session.CompanyCode, System, templateNo, data.name, data.separated, data.separator,
              QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)), data.version});
}

QList<TTimeCardRefusal> fImportTimeCards(int year, int month, int employee, int insurance,
                                         const QJsonArray &cards)
{
    QList<TTimeCardRefusal> refused;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT MachineNo, PersonelCode, Reason FROM dbo.SP_Fee_ImportTimeCards(?, ?, ?, ?, ?, "
            "?::jsonb)"),
        {Session.CompanyCode, year, month, employee, insurance,
         QString::fromUtf8(QJsonDocument(cards).toJson(QJsonDocument::Compact))});
    while (q.next())
        refused.append({q.value(0).toString(), q.value(1).isNull() ? QString() : q.value(1).toString(),
                        q.value(2).toString()});
    return refused;
}
