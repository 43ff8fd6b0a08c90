#include "services/Unit_Buy_DetailBuyData.h"

#include "data/Session.h"

SqlStatement fBuyDetailBuyRows(int document)
{
    return {
        QStringLiteral(
            "SELECT b.DRecNo, b.RNObject, b.RNScruple, o.NameObject, trim_scale(b.PriValue) AS PriValue, "
            "u.NameScruple, Main.Fun_RecordVersion('buy.detailbuy', b.Company, ARRAY[b.DRecNo::text]) AS "
            "RecordVersion FROM Tbl_Buy_DetailBuy b LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = "
            "b.Company AND o.RecNo = b.RNObject LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = "
            "b.Company AND u.RecNo = b.RNScruple WHERE b.Company = ? AND b.RefRecNo = ? ORDER BY b.DRecNo"),
        {Session.CompanyCode, document}};
}

QString fBuyObjectName(int object)
{
    return fSqlValue(
        QStringLiteral("SELECT NameObject FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, object});
}

QString fBuyObjectMainUnitName(int object)
{
    return fSqlValue(QStringLiteral("SELECT u.NameScruple FROM Tbl_Clr_DefineObject o JOIN "
                                    "Tbl_Clr_DefineScruple u ON u.Company = o.Company AND "
                                    "u.RecNo = o.RNScruple WHERE o.Company = ? AND o.RecNo = ?"),
                     {Session.CompanyCode, object});
}

QString fBuyActiveObjectsCondition()
{
    return QStringLiteral(" AND Active = 1");
}

QVariant fBuySaveDetailBuy(int document, int drecno, const QVariant &object, const QString &value,
                           const QVariant &version)
{
    return fSqlValue(QStringLiteral("SELECT dbo.SP_Buy_SaveDetailBuy(?, ?, ?, ?::numeric, ?)"),
                     {document, drecno, object, value, version});
}

void pBuyDeleteDetailBuy(const QVariant &drecno)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Buy_DeleteDetailBuy(?)"), {drecno});
}
