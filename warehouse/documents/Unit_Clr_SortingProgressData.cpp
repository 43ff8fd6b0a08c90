#include "documents/Unit_Clr_SortingProgressData.h"

#include "data/Session.h"

IdNames fClrSortableKinds(const QString &fiscalYear)
{
    return fIdNames(
        QStringLiteral(
            "SELECT s.IndexKind, s.NameKind FROM Tbl_Clr_SetupDocuments s WHERE s.Company = ? AND "
            "s.IndexKind IN (SELECT h.IndexDocument FROM Tbl_Clr_HeadDocument h WHERE h.Company = ? "
            "AND h.FiscalYear = ?) ORDER BY s.NameKind"),
        {Session.CompanyCode, Session.CompanyCode, fiscalYear});
}

bool fClrSortBlockedByPosting(const QString &fiscalYear, int kind, int rnCellar)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_HeadDocument WHERE Company = ? AND FiscalYear = ? "
                       "AND IndexDocument = ? AND RNCellar = ? AND IndexState IN (4, 5)"),
        {Session.CompanyCode, fiscalYear, kind, rnCellar});
}

void pClrSortDocuments(const QString &fiscalYear, int kind, int rnCellar)
{
    // One statement: the server renumbers in its own transaction, all or nothing.
    fOpenQuery(QStringLiteral("SELECT Clr.SP_SortClrDocumentAndAdverts(?, ?, ?)"),
               {fiscalYear, kind, rnCellar});
}

QString fClrCompanyCellarsCondition()
{
    return QStringLiteral(" AND Company = ?");
}
