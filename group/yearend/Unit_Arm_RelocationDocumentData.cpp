#include "yearend/Unit_Arm_RelocationDocumentData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

QString fArmRelocationListSql()
{
    return QStringLiteral("SELECT Company, RecNo, DocumentDate, DocumentNo, DaysNo, AdvertNo, "
                          "NameDocumentSpecies, NameArmAccounting, DocumentState, Tot "
                          "FROM View_Arm_HeadDocumentAccounting "
                          "WHERE Company = ANY ((dbo.Fun_Arm_GroupCompanies(?))[2:]) AND FiscalYear = ? "
                          "AND DocumentStateNo IN (1, 2) AND CodeDocumentSpecies <> 200 "
                          "ORDER BY DocumentDate, DocumentNo");
}

void pArmSwapDaysNo(const QVariant &sourceCompany, const QVariant &source, const QVariant &targetCompany,
                    const QVariant &target)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_SwapDaysNo(?, ?, ?, ?, ?)"),
               {Session.CompanyCode, sourceCompany, source, targetCompany, target});
}
