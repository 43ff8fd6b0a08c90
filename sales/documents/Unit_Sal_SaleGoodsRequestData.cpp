#include "documents/Unit_Sal_SaleGoodsRequestData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

QString fSalGoodsRequestNumber(int document)
{
    return fSqlValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE Company = ? AND "
                                    "IndexDocument = 1163 AND RefIndexBase = ? ORDER BY RecNo LIMIT 1"),
                     {Session.CompanyCode, document});
}

QString fSalGoodsRequestAutomatic()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(n.Automatic, 1) FROM Tbl_Main_FiscalYearNumber n JOIN "
                                    "Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo WHERE "
                                    "n.Company = ? AND n.StartFiscalYear = ? AND k.IndexDocument = 1163 LIMIT 1"),
                     {Session.CompanyCode, Session.FiscalYearStart});
}

int fSalGoodsRequestProposal()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(max(DocumentNo), 0) + 1 FROM Tbl_Clr_HeadDocument WHERE "
                                    "Company = ? AND FiscalYear = ? AND IndexDocument = 1163"),
                     {Session.CompanyCode, Session.FiscalYearStart})
        .toInt();
}

bool fSalGoodsRequestUsesProject()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(Project, 0) FROM Tbl_Clr_SetupDocuments WHERE "
                                    "Company = ? AND IndexKind = 1163"),
                     {Session.CompanyCode})
               .toInt() == 1;
}

int fSalDocumentProject(int document)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(RefProject, 0) FROM Sal.Tbl_HeadDocument "
                                    "WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, document})
        .toInt();
}
