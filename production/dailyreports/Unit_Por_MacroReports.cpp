#include "dailyreports/Unit_Por_MacroReports.h"

#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
class MacroProduction : public IMacroProduction
{
public:
    QList<MacroChoice> fChoices(Choice choice, int activity) override
    {
        const int company = Session.CompanyCode;
        switch (choice) {
        case Choice::Activity:
            return fMacroChoices(
                QStringLiteral("SELECT RecNo, CodeActivity, NameActivity || CASE KindOfService WHEN 1 THEN "
                               "' (کالا)' ELSE ' (خدمات)' END FROM Tbl_Por_ProductionActivity"
                               " WHERE Company = ? AND Active = 1 ORDER BY CodeActivity"),
                {company});
        case Choice::Station:
            return fMacroChoices(
                QStringLiteral(
                    "SELECT c.RecNo, c.CodeCostCenter, c.NameCostCenter FROM "
                    "Tbl_Por_ProductionLineStation s JOIN Tbl_Acc_DefineCostCenter c ON c.Company = "
                    "s.Company AND c.RecNo = s.RNCostCenter WHERE s.Company = ? AND s.ParentKind = 2"
                    " AND s.RefDRecNo = ? ORDER BY s.PriorityStation, c.CodeCostCenter"),
                {company, activity});
        case Choice::Shift:
            return fMacroChoices(QStringLiteral("SELECT RecNo, ShiftName, (RENGSHIFT / 60) || ' ساعت' FROM "
                                                "Tbl_Main_DefineShiftWork WHERE Company = ? ORDER BY RecNo"),
                                 {company});
        case Choice::Period:
            return fMacroChoices(
                QStringLiteral("SELECT RecNo, (row_number() OVER (ORDER BY RecNo))::text, Name FROM "
                               "Tbl_Clr_StandardPeriod WHERE Company = ? AND FiscalYear = ? ORDER BY RecNo"),
                {company, Session.FiscalYearStart});
        case Choice::CellarUse:
            // The warehouses of the consumption issue's kinds, open for the user's documents, active and
            // not closed in the fiscal year.
            return fMacroChoices(
                QStringLiteral(
                    "SELECT c.RecNo, c.CodeCellar, c.NameCellar FROM Clr.Fun_UserCellars('InsertDocument') u"
                    " JOIN Tbl_Clr_DefineCellar c ON c.Company = ? AND c.RecNo = u.RecNo"
                    " JOIN Tbl_Clr_SetupDocuments s ON s.Company = c.Company AND s.IndexKind = 1121"
                    " WHERE c.Active = 1 AND Clr.Fun_CellarInKinds(c.Company, c.RecNo, s.KindCellar)"
                    " AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h WHERE h.Company = c.Company"
                    " AND h.RNCellar = c.RecNo AND h.IndexDocument = 1160 AND h.FiscalYear = ?)"
                    " ORDER BY c.CodeCellar"),
                {company, Session.FiscalYearStart});
        }
        return {};
    }

    QList<QVariantMap> fReceiveDocument(const QVariantMap &macro, const QList<QVariantMap> &rows, int &recNo,
                                        QString &messages) override
    {
        recNo = 0;
        messages.clear();
        QJsonObject references;
        for (const char *key :
             {"RefActivity", "RefStation", "RefShift", "RefPeriod", "RefCellarUse", "RefCellarPro"})
            references.insert(QLatin1String(key), macro.value(QLatin1String(key)).toInt());
        QJsonArray lines;
        for (const QVariantMap &row : rows) {
            QJsonObject line;
            for (const char *key :
                 {"Row", "KindOfService", "CodeObject", "Qty", "Des", "CodeProject", "MethodsCode",
                  "CodeObject1", "Qty1", "CodeObject2", "Qty2", "DocumentDate", "FinalNo"})
                line.insert(QLatin1String(key), row.value(QLatin1String(key)).toString());
            lines << line;
        }
        QSqlQuery query = fOpenQuery(
            QStringLiteral("SELECT RecNo, Messages, Refused::text FROM dbo.SP_Por_SaveMacroReport(?, ?, "
                           "?::jsonb, ?::jsonb)"),
            {Session.CompanyCode, Session.FiscalYearStart,
             QString::fromUtf8(QJsonDocument(references).toJson(QJsonDocument::Compact)),
             QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact))});
        QList<QVariantMap> refused;
        if (!query.next()) return refused;
        recNo = query.value(0).toInt();
        messages = query.value(1).toString();
        for (const QJsonValue &r : QJsonDocument::fromJson(query.value(2).toString().toUtf8()).array())
            refused << QVariantMap{
                {QStringLiteral("row"), r.toObject().value(QStringLiteral("Row")).toInt()},
                {QStringLiteral("text"), r.toObject().value(QStringLiteral("Text")).toString()}};
        return refused;
    }
};
} // namespace

void pRegisterPorMacroReports()
{
    static MacroProduction service;
    Registry::pRegisterService<IMacroProduction>(&service);
}
