#include "documents/Unit_Sal_MacroDocuments.h"

#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_ImportDocuments.h"
#include "documents/Unit_Sal_SaleDeliveryData.h"
#include "documents/Unit_Sal_SaleDocumentStatus.h"

#include <QSqlQuery>

namespace {
QString fMacroCode(const QString &sql, const QVariant &recNo)
{
    if (recNo.toInt() <= 0) return {};
    return fSqlValue(sql, {Session.CompanyCode, recNo.toInt()});
}

class MacroSales : public IMacroSales
{
public:
    QList<MacroChoice> fChoices(Choice choice, int process) override
    {
        const int company = Session.CompanyCode;
        switch (choice) {
        case Choice::Process:
            return fMacroChoices(
                QStringLiteral(
                    "SELECT p.RecNo, p.ProcessCode, p.ProcessName FROM Sal.Tbl_DefineProcess p"
                    " WHERE p.Company = ? AND p.IsActive = 1 AND EXISTS (SELECT 1 FROM "
                    "Sal.Tbl_ProcessForm f WHERE f.Company = p.Company AND f.RefProcess = p.RecNo"
                    " AND Sal.Fun_ProcessRight(p.RecNo, f.RefForm, 'insert')) ORDER BY p.ProcessCode"),
                {company});
        case Choice::Form:
            return fMacroChoices(
                QStringLiteral("SELECT f.RecNo, f.FormCode, f.FormName FROM Sal.Tbl_DefineForm f JOIN "
                               "Sal.Tbl_ProcessForm pf ON pf.Company = f.Company AND pf.RefForm = f.RecNo"
                               " WHERE f.Company = ? AND pf.RefProcess = ? AND Sal.Fun_ProcessRight(?, "
                               "f.RecNo, 'insert') ORDER BY pf.Priority, f.FormCode"),
                {company, process, process});
        case Choice::SaleCenter:
            return fMacroChoices(
                QStringLiteral("SELECT s.RecNo, s.SaleCenterCode, c.NameCostCenter FROM "
                               "Sal.Tbl_DefineSaleCenter s LEFT JOIN Tbl_Acc_DefineCostCenter c ON "
                               "c.Company = s.Company AND c.RecNo = s.RefFormal WHERE s.Company = ?"
                               " ORDER BY s.SaleCenterCode"),
                {company});
        case Choice::SaleMethod:
            return fMacroChoices(
                QStringLiteral("SELECT RecNo, MethodCode, MethodName FROM Sal.Tbl_DefineSaleMethod "
                               "WHERE Company = ? ORDER BY MethodCode"),
                {company});
        case Choice::DeliverySite:
            return fMacroChoices(
                QStringLiteral("SELECT RecNo, SiteCode, SiteName FROM Sal.Tbl_DefineDeliverySite "
                               "WHERE Company = ? ORDER BY SiteCode"),
                {company});
        case Choice::Cellar:
            // Of the product receipt's inventory kinds, active, open for the user's documents, and not
            // closed in the fiscal year.
            return fMacroChoices(
                QStringLiteral(
                    "SELECT c.RecNo, c.CodeCellar, c.NameCellar FROM Tbl_Clr_DefineCellar c"
                    " JOIN Tbl_Clr_SetupDocuments s ON s.Company = c.Company AND s.IndexKind = 1004"
                    " WHERE c.Company = ? AND c.Active = 1"
                    " AND Clr.Fun_CellarInKinds(c.Company, c.RecNo, s.KindCellar) AND EXISTS (SELECT 1 FROM "
                    "Tbl_Clr_PermissionCellar p"
                    " WHERE p.Company = c.Company AND p.RNCellar = c.RecNo AND p.UserID = ? AND p.Active = 1"
                    " AND p.InsertDocument = 1) AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h"
                    " WHERE h.Company = c.Company AND h.RNCellar = c.RecNo AND h.IndexDocument = 1160"
                    " AND h.FiscalYear = ?) ORDER BY c.CodeCellar"),
                {company, Session.UserCode, Session.FiscalYearStart});
        }
        return {};
    }

    QList<QVariantMap> fReceiveDocument(const QVariantMap &macro, const QList<QVariantMap> &rows,
                                        bool deliver, int &recNo) override
    {
        recNo = 0;
        const QString cellar = fMacroCode(
            QStringLiteral("SELECT CodeCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo = ?"),
            macro.value(QStringLiteral("RefCellarPro")));
        const QString centre =
            fMacroCode(QStringLiteral("SELECT SaleCenterCode FROM Sal.Tbl_DefineSaleCenter WHERE "
                                      "Company = ? AND RecNo = ?"),
                       macro.value(QStringLiteral("RefSaleCenter")));
        const QString method =
            fMacroCode(QStringLiteral("SELECT MethodCode FROM Sal.Tbl_DefineSaleMethod WHERE "
                                      "Company = ? AND RecNo = ?"),
                       macro.value(QStringLiteral("RefSaleMethod")));
        const QString site =
            fMacroCode(QStringLiteral("SELECT SiteCode FROM Sal.Tbl_DefineDeliverySite WHERE "
                                      "Company = ? AND RecNo = ?"),
                       macro.value(QStringLiteral("RefDeliverySite")));
        QList<QVariantMap> lines;
        for (const QVariantMap &row : rows) {
            QVariantMap line;
            for (const char *key :
                 {"Row", "DocumentNo", "DocumentDate", "CustomerCode", "CodeProject", "KindOfService",
                  "BarCode", "CodeObject", "RNScruple", "Qty", "CodeValuta", "Des"})
                line.insert(QLatin1String(key), row.value(QLatin1String(key)).toString());
            // A negative price asks for the declared one, as an empty price does.
            const QString rate = row.value(QStringLiteral("Rate")).toString().trimmed();
            line.insert(QStringLiteral("Rate"), rate.startsWith(u'-') ? QString() : rate);
            line.insert(QStringLiteral("CodeCellar"), cellar);
            line.insert(QStringLiteral("SaleCenterCode"), centre);
            line.insert(QStringLiteral("SaleMethodCode"), method);
            line.insert(QStringLiteral("DeliverySiteCode"), site);
            lines << line;
        }
        const SaleImport::Outcome outcome =
            SaleImport::fImport(macro.value(QStringLiteral("RefProcess")).toInt(),
                                macro.value(QStringLiteral("RefForm")).toInt(), lines);
        if (!outcome.refused.isEmpty() || outcome.saved.isEmpty()) {
            QList<QVariantMap> refused;
            for (const QVariantMap &r : outcome.refused)
                refused << QVariantMap{{QStringLiteral("row"), r.value(QStringLiteral("row"))},
                                       {QStringLiteral("text"), r.value(QStringLiteral("text"))}};
            return refused;
        }
        recNo = outcome.saved.first();
        pConfirm(recNo);
        if (deliver && SaleDeliveryData::fHasRows(recNo, 1)) SaleDeliveryData::fDeliver(recNo);
        return {};
    }

    QList<QVariantMap> fSaleDocumentRows(int process, int form, const QString &from,
                                         const QString &to) override
    {
        QList<QVariantMap> rows;
        QSqlQuery query = fOpenQuery(
            QStringLiteral(
                "SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.FinalNo, c.CustomerCode"
                " FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company"
                " AND c.RecNo = h.RefCustomer WHERE h.Company = ? AND h.RefProcess = ? AND h.RefForm = ?"
                " AND h.DocumentDate BETWEEN ? AND ? AND h.IndexStatus IN (1, 2)"
                " AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument w WHERE w.Company = h.Company"
                " AND w.RefSale = h.RecNo) ORDER BY h.DocumentDate, h.DocumentNo"),
            {Session.CompanyCode, process, form, from, to});
        while (query.next())
            rows << QVariantMap{{QStringLiteral("RefSale"), query.value(0).toInt()},
                                {QStringLiteral("DocumentNo"), query.value(1).toInt()},
                                {QStringLiteral("DocumentDate"), query.value(2).toString()},
                                {QStringLiteral("FinalNo"), query.value(3).toString()},
                                {QStringLiteral("CustomerCode"), query.value(4).toString()},
                                {QStringLiteral("Row"), 0}};
        return rows;
    }

    QString fDeliverDocument(int recNo) override
    {
        try {
            pConfirm(recNo);
            SaleDeliveryData::fDeliver(recNo);
        } catch (const SqlError &error) {
            return fRefusal(error);
        }
        return {};
    }

    QList<QVariantMap> fShopInvoiceRows(const QString &from, const QString &to) override
    {
        QList<QVariantMap> rows;
        QSqlQuery query = fOpenQuery(
            QStringLiteral(
                "SELECT h.DocumentNo, h.DocumentDate, c.CustomerCode, p.CodeProject, d.Row, d.KindOfService,"
                " CASE WHEN d.KindOfService = 2 THEN s.ServiceCode ELSE o.CodeObject END,"
                " CASE WHEN d.KindOfService = 1 AND d.RecNo_Scruple = o.RNSecScruple THEN 2 ELSE 1 END,"
                " d.Qty::text, d.Rate::text, v.CodeFormal, d.Des"
                " FROM Sal.View_Store_Head h JOIN Sal.View_Store_Rows d ON d.Company = "
                "h.Company"
                " AND d.Id_Tbl_Store_HeadDocument = h.Id"
                " JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RecNo_Customer"
                " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RecNo_Object"
                " AND d.KindOfService = 1"
                " LEFT JOIN Sal.Tbl_DefineService s ON s.Company = d.Company AND s.RecNo = d.RecNo_Object"
                " AND d.KindOfService = 2"
                " LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = h.RecNo_Project"
                " LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RecNo_Valuta"
                " WHERE h.Company = ? AND h.DocumentDate BETWEEN ? AND ? AND d.IsGift = 0"
                " AND coalesce(o.RecNo, s.RecNo) IS NOT NULL ORDER BY h.DocumentDate, h.DocumentNo, d.Row"),
            {Session.CompanyCode, from, to});
        while (query.next())
            rows << QVariantMap{{QStringLiteral("DocumentNo"), query.value(0).toInt()},
                                {QStringLiteral("DocumentDate"), query.value(1).toString()},
                                {QStringLiteral("FinalNo"), query.value(0).toString()},
                                {QStringLiteral("CustomerCode"), query.value(2).toString()},
                                {QStringLiteral("CodeProject"), query.value(3).toString()},
                                {QStringLiteral("Row"), query.value(4).toInt()},
                                {QStringLiteral("KindOfService"), query.value(5).toInt()},
                                {QStringLiteral("CodeObject"), query.value(6).toString()},
                                {QStringLiteral("RNScruple"), query.value(7).toInt()},
                                {QStringLiteral("Qty"), query.value(8).toString()},
                                {QStringLiteral("Rate"), query.value(9).toString()},
                                {QStringLiteral("CodeValuta"), query.value(10).toString()},
                                {QStringLiteral("Des"), query.value(11).toString()}};
        return rows;
    }

private:
    // A temporary document is confirmed before its goods leave the warehouse.
    static void pConfirm(int recNo)
    {
        const int status = fSqlValue(QStringLiteral("SELECT IndexStatus FROM Sal.Tbl_HeadDocument WHERE "
                                                    "Company = ? AND RecNo = ?"),
                                     {Session.CompanyCode, recNo})
                               .toInt();
        if (status == 1) SaleDocumentStatus::fSetStatus(recNo, SaleStatusStep::Confirm, 0, 1);
    }
    static QString fRefusal(const SqlError &error) { return error.text.section(u'\n', 0, 0).trimmed(); }
};
} // namespace

void pRegisterSalMacroDocuments()
{
    static MacroSales service;
    Registry::pRegisterService<IMacroSales>(&service);
}
