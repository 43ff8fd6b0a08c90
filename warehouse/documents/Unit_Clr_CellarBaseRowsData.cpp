#include "documents/Unit_Clr_CellarBaseRowsData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fClrDebrisRows(int base, int kind, int lockedRecNo, const QString &fiscalYear,
                            const QString &date, int rnCellar, int rnFormal)
{
    return {QStringLiteral("SELECT f.*, (SELECT o.CodeSpecialObject FROM Tbl_Clr_DefineObject o WHERE "
                           "o.Company = ? AND o.RecNo = f.RNObject) AS CodeSpecial FROM "
                           "Clr.Fun_DebrisDocument(?, ?, ?, ?, ?, ?, ?) f"),
            {Session.CompanyCode, base, kind, lockedRecNo, fiscalYear, date, rnCellar, rnFormal}};
}

SqlStatement fClrOrderOpenRows(int base, int kind, const QString &date)
{
    return {
        QStringLiteral("SELECT r.*, h.Title, CASE WHEN r.KindOfService = 2 THEN 'خدمات' ELSE 'کالا' END AS "
                       "ServiceName FROM Clr.Fun_BaseOpenRows(?, ?, ?) r LEFT JOIN Clr.Tbl_HeadOrderBuy h ON "
                       "h.Company = ? AND h.RecNo = r.RecNo"),
        {base, kind, date, Session.CompanyCode}};
}

void pClrSendSaleSpecials(const QVariant &saleRow, const QVariant &stagingKey, int rnCellar)
{
    fOpenQuery(QStringLiteral("SELECT Clr.SP_SendSpecialToCellar(?, ?, ?, ?)"),
               {Session.CompanyCode, saleRow, stagingKey, rnCellar});
}

bool fClrBaseReturnGoesNegative(const QVariant &baseRow, const QString &date, const QString &priQuantity,
                                int lockedRecNo)
{
    return fSqlValue(QStringLiteral("SELECT Clr.Fun_IsBaseReturnDocumentUsed(?, ?, ?::numeric, ?)"),
                     {baseRow, date, priQuantity, lockedRecNo}) != QLatin1String("0");
}

std::optional<ClrRowTreaty> fClrInvoiceRowTreaty(const QVariant &drecNo)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT t.RecNo, t.TreatyNo, t.Subject FROM Tbl_Clr_DetailDocument d JOIN "
            "Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo JOIN "
            "Tbl_Buy_DefineTreaty t ON t.Company = h.Company AND t.RecNo = h.RefTreaty WHERE d.Company "
            "= ? AND d.DRecNo = ?"),
        {Session.CompanyCode, drecNo});
    if (!q.next()) return std::nullopt;
    return ClrRowTreaty{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

QString fClrFormulaBasesSource(int documentKind)
{
    return QStringLiteral(
               "(SELECT DISTINCT t3.IndexKind, t3.NameKind, t1.Company FROM Tbl_Clr_DefineAutoDoc t1 "
               "JOIN Tbl_Clr_SetupDocuments t2 ON t2.Company = t1.Company AND t2.IndexKind = "
               "t1.RefAuto JOIN Tbl_Clr_SetupDocuments t3 ON t3.Company = t1.Company AND "
               "t3.IndexKind = t1.RefBase WHERE t2.IndexKind = %1) AS MyTest")
        .arg(documentKind);
}
