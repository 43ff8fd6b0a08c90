#pragma once

// Final vouchers of the year 1403 for the summary-voucher and legal-book tests: three Kol accounts, each
// with one Moein (1 -> Kol "11", 2 -> "21", 3 -> "31").

#include "TestDatabase.h"
#include "VoucherTestSupport.h"
#include "data/Session.h"

#include <QList>

namespace SummaryTest {
using namespace VoucherTest;

struct Line
{
    int moein;
    QString debtor;
    QString creditor;
};

// A fresh database with the session in company 1, user 1, the year 1403 and the chart.
inline bool fSetUp()
{
    TestDatabase::pCreate();
    Session.CompanyCode = 1;
    Session.UserCode = 1;
    Session.FiscalYearStart = Year;
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    Session.AccLenTotal = 2;
    return fSetUpYear() &&
           run(QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, CodeTotal, NameTotal) VALUES "
                              "(1, 1, '11', 'صندوق'), (1, 2, '21', 'سرمایه'), (1, 3, '31', 'فروش')")) &&
           run(QStringLiteral(
               "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal) "
               "VALUES (1, 1, '1101', 'صندوق', 1), (1, 2, '2101', 'سرمایه', 2), "
               "(1, 3, '3101', 'فروش', 3)"));
}

// A final voucher numbered no (also its key), written past the save as the ledger's importers do: the
// header, its lines, then the state.
inline bool fFinalVoucher(int no, const QString &date, int species, int systemDocument,
                          const QList<Line> &lines)
{
    QStringList values;
    for (int i = 0; i < lines.size(); ++i)
        values << QStringLiteral("(1, %1, %2, %3, %4, %5, %6)")
                      .arg(no * 100 + i)
                      .arg(no)
                      .arg(i + 1)
                      .arg(lines.at(i).moein)
                      .arg(lines.at(i).debtor, lines.at(i).creditor);
    const PgResult r = fExecText(
        mainDb(),
        QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
            "AdvertNo, DocumentDate, DocumentStateNo, SystemDocument, CodeDocumentSpecies, BuildID) "
            "VALUES (1, %1, '%2', %1, %1, '%3', 1, %4, %5, 2); "
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, "
            "Debtor, Creditor) VALUES %6; "
            "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 4 WHERE Company = 1 AND "
            "RecNo = %1")
            .arg(no)
            .arg(Year, date)
            .arg(systemDocument)
            .arg(species)
            .arg(values.join(u',')));
    if (!r.ok()) qWarning("voucher %d: %s", no, qPrintable(r.error()));
    return r.ok();
}

// The summaries of the year as "StartNo-EndNo DocumentDate SystemDocument", by number.
inline QString fSummaries()
{
    return value(QStringLiteral("SELECT coalesce(string_agg(StartNo || '-' || EndNo || ' ' || DocumentDate "
                                "|| ' ' || SystemDocument, "
                                "' | ' ORDER BY DocumentNo), '') FROM Tbl_Acc_DocumentTotal WHERE Company = "
                                "1 AND FiscalYear = ?"),
                 {Year});
}

inline bool fEmpty()
{
    return run(QStringLiteral("TRUNCATE Tbl_Acc_DocumentTotal, Tbl_Acc_DetailDocumentAccounting, "
                              "Tbl_Acc_HeadDocumentAccounting"));
}
} // namespace SummaryTest
