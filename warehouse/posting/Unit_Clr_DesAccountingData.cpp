#include "posting/Unit_Clr_DesAccountingData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

QSqlQuery fClrDesTemplates(int indexItems, int system)
{
    return fOpenQuery(
        QStringLiteral("SELECT ENDebtor::text, ENCreditor::text, ENBelong::text FROM "
                       "Tbl_Main_DesAccounting WHERE Company = ? AND IndexItems = ? AND RefSystem = ?"),
        {Session.CompanyCode, indexItems, system});
}

void pClrSaveDesTemplates(int system, int indexItems, const ClrDesTemplates &t)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Main_DesAccounting (Company, RefSystem, IndexItems, FADebtor, ENDebtor, "
                 "FACreditor, ENCreditor, FABelong, ENBelong) VALUES (?, ?, ?, ?, ?::jsonb, ?, ?::jsonb, "
                 "?, ?::jsonb) ON CONFLICT (Company, RefSystem, IndexItems) DO UPDATE SET "
                 "FADebtor = EXCLUDED.FADebtor, ENDebtor = EXCLUDED.ENDebtor, FACreditor = "
                 "EXCLUDED.FACreditor, ENCreditor = EXCLUDED.ENCreditor, FABelong = EXCLUDED.FABelong, "
                 "ENBelong = EXCLUDED.ENBelong"),
             {Session.CompanyCode, system, indexItems, t.shownDebtor, t.debtor, t.shownCreditor, t.creditor,
              t.shownBelong, t.belong});
}
