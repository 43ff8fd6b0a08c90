#include "core/Unit_Exr_DesAccountingData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QStringList fExrDesTemplates(int items)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT ENDebtor::text, ENCreditor::text FROM Exr.Tbl_DesAccounting"
                                  " WHERE Company = ? AND IndexItems = ?"),
                   {Session.CompanyCode, items});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

void pExrSaveDesTemplates(int items, const QString &shownDebtor, const QString &debtor,
                          const QString &shownCreditor, const QString &creditor)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Exr.Tbl_DesAccounting (Company, IndexItems, FADebtor, ENDebtor, FACreditor,"
                 " ENCreditor) VALUES (?, ?, ?, ?::jsonb, ?, ?::jsonb)"
                 " ON CONFLICT (Company, IndexItems) DO UPDATE SET FADebtor = EXCLUDED.FADebtor,"
                 " ENDebtor = EXCLUDED.ENDebtor, FACreditor = EXCLUDED.FACreditor,"
                 " ENCreditor = EXCLUDED.ENCreditor"),
             {Session.CompanyCode, items, shownDebtor, debtor, shownCreditor, creditor});
}

void pExrDefaultDesTemplates()
{
    pExecSQL(QStringLiteral("INSERT INTO Exr.Tbl_DesAccounting (Company, IndexItems, FADebtor, ENDebtor,"
                            " FACreditor, ENCreditor)"
                            " SELECT ?, n, '@شرح', '[{\"field\": \"Des\"}]', '@شرح', '[{\"field\": \"Des\"}]'"
                            " FROM generate_series(1, 56) AS n ON CONFLICT (Company, IndexItems) DO NOTHING"),
             {Session.CompanyCode});
}
