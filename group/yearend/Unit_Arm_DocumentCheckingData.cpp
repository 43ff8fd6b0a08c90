#include "yearend/Unit_Arm_DocumentCheckingData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

VoucherReviewSource fGroupReviewSource()
{
    return {
        QStringLiteral("SELECT v.* FROM View_Arm_HeadDocumentAccounting v "
                       "WHERE v.Company = ANY (dbo.Fun_Arm_GroupCompanies(?)) AND v.FiscalYear = ? "
                       "AND v.DocumentStateNo = ? AND v.CodeDocumentSpecies <> 200"),
        QStringLiteral(
            "SELECT row_number() OVER (ORDER BY l.\"row\", l.DRecNo) AS Row, m.CodeMoein, m.NameMoein, "
            "t.NameTotal, g.NameGroup, f.CodeFormal, f.NameFormal, c.CodeCostCenter, c.NameCostCenter, "
            "p.CodeProject, p.NameProject, l.Des, l.Debtor, l.Creditor, l.RNGroupFormal, "
            "l.RNGroupCostFormal, l.RNGroupProjectFormal "
            "FROM dbo.Fun_Arm_PrintLines(Main.Fun_SessionCompany(), ?, ARRAY[?]::integer[]) l "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = l.Company AND m.RecNo = l.RNMoein "
            "LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal "
            "LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = l.Company AND f.RecNo = coalesce(l.RNOther, "
            "l.RNPersona, l.RNCompany, l.RNCredibility, l.RNAccountBank, l.RNCellar, l.RNAsset, l.RNCash, "
            "l.RNSaleGroupObject, l.RNSaleGroupCustomer) "
            "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = l.Company AND c.RecNo = l.RNCostcenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = l.Company AND p.RecNo = l.RNProject "
            "WHERE l.VoucherCompany = ? AND l.RefRecNo = ? ORDER BY l.\"row\", l.DRecNo"),
        {QStringLiteral("FiscalYear"), QStringLiteral("AdvertNo"), QStringLiteral("Company"),
         QStringLiteral("RecNo")},
        false};
}

int fArmCheckVouchers(const QVariant &voucherCompany, int recNo, bool checked, bool run)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_CheckDocuments(?, ?, ?, ?, ?)"),
                             {Session.CompanyCode, voucherCompany, recNo, checked, run});
    return q.next() ? q.value(0).toInt() : 0;
}

int fArmDefiniteVouchers(const QVariant &voucherCompany, int recNo, bool definite, bool agreed)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_DefiniteDocuments(?, ?, ?, ?, ?)"),
                             {Session.CompanyCode, voucherCompany, recNo, definite, agreed});
    return q.next() ? q.value(0).toInt() : 0;
}
