#pragma once

// The report windows' fiscal year 1403 of company 1 and its two standard periods, the latest the second.

#include "UserRoles.h"
#include "data/Session.h"

#include <QTest>

inline void pReportWindowYear()
{
    QVERIFY(UserRoles::fRun(QStringLiteral(
        "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
        " VALUES (1, 1, '1403/01/01', '1403/12/30');"
        "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate) VALUES"
        " (1, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31'),"
        " (1, 2, '1403/01/01', 'تابستان', '1403/04/01', '1403/06/31')")));
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
}
