#include "vouchers/Unit_Acc_ShowDocumentData.h"

#include "data/Session.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"

SqlStatement fVoucherShownHead(const VoucherViewTables &tables, const QString &fiscalYear, int advertNo)
{
    return {QStringLiteral("SELECT * FROM ") + QLatin1String(tables.HeadView) +
                QStringLiteral(" WHERE Company = ? AND FiscalYear = ? AND AdvertNo = ?"),
            {Session.CompanyCode, fiscalYear, advertNo}};
}

SqlStatement fVoucherShownLines(const VoucherViewTables &tables, const QString &fiscalYear, int advertNo)
{
    return {
        QStringLiteral(
            "SELECT d.DRecNo, d.Row, m.CodeMoein, m.NameMoein, t.NameTotal, g.NameGroup, d.CodeFormal,"
            " f.NameFormal, d.CodeCostCenter, c.NameCostCenter, d.CodeProject, p.NameProject, d.Des, "
            "d.Debtor,"
            " d.Creditor, ") +
            QLatin1String(tables.CodeValuta) +
            QStringLiteral(
                " AS CodeValuta, v.NameValuta, d.VDebtor, d.VCreditor, d.RNGroupFormal,"
                " d.RNGroupCostFormal, d.RNGroupProjectFormal, dbo.Fun_Acc_Router(d.Company, gf.Router) AS"
                " RouterFormal, dbo.Fun_Acc_Router(d.Company, gc.Router) AS RouterCostCenter,"
                " dbo.Fun_Acc_Router(d.Company, gp.Router) AS RouterProject"
                " FROM ") +
            QLatin1String(tables.HeadTable) + QStringLiteral(" h JOIN ") + QLatin1String(tables.DetailTable) +
            QStringLiteral(" d ON d.Company = h.Company AND d.RefRecNo = h.RecNo ") + fVoucherLineJoins() +
            QStringLiteral(
                " WHERE h.Company = ? AND h.FiscalYear = ? AND h.AdvertNo = ? ORDER BY d.Row, d.DRecNo"),
        {Session.CompanyCode, fiscalYear, advertNo}};
}
