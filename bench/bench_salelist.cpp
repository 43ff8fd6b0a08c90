// The sale document window's list over 100,000 documents of one form in one process and year: the first
// screen (the list function's first page, 200 documents with their names and texts) with no filter, with a
// customer chosen, with a text typed for the description, and the page after the 50,000th document,
// against the bare read of the same number of header rows by the index. Aim: the first screen under 100 ms.
// Works in a company of its own, keyed apart from every other, and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_salelist

#include "BenchSupport.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("bench_salelist");
const QString Year = QStringLiteral("1403/01/01");
const int Documents = 100000;
const int Page = 200;
int Company = 0;

void pCleanCompany()
{
    pExecSQL(QStringLiteral("SELECT Main.SP_SwitchRule('Sal.DeleteConfirmed', true)"));
    for (const char *table : {"Sal.Tbl_DetailDocument", "Sal.Tbl_HeadDocument", "Sal.Tbl_ProcessForm",
                              "Sal.Tbl_DefineProcess", "Sal.Tbl_DefineForm", "Sal.Tbl_DefineCustomer",
                              "Tbl_Clr_DefineCellar", "Tbl_Main_DefineFiscalYear"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_HistoryLog WHERE TableCompanyId = ?"), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company});
}

void pSetUpCompany()
{
    Company = fBenchCompany(Name);
    pCleanCompany();
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
             {Company, Name});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                       "EndFiscalYear) VALUES (?, ?, '1403', ?, '1403/12/30')"),
        {fFreeFiscalYearKey(), Company, Year});
    const QString c = QString::number(Company);
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, Active, IsAmani) "
            "SELECT 500 + g, %1, (500 + g)::text, 'انبار ' || g, 1, 0 FROM generate_series(0, 9) g;"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) "
            "SELECT %1, g, lpad(g::text, 6, '0'), 1 FROM generate_series(1, 1000) g;"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "Cellar) "
            "VALUES (%1, 20, '20', 'فاکتور', 3001, 2, 1), (%1, 21, '21', 'پیش فاکتور', 3002, 1, 1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) VALUES "
            "(%1, 1, 'P1', 'فروش', 1), (%1, 2, 'P2', 'فروش دوم', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES "
            "(%1, 1, 1, 20, 1, 1), (%1, 2, 2, 21, 1, 1);")
            .arg(c));
    // The form's documents, and as many of another form and process beside them.
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
            "IndexDocument, "
            "DocumentDate, DayNo, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus, SumAmount, "
            "SumAdd, "
            "SumDeduct, SumTot, FullDes, ModifyUser, ModifyDate) "
            "SELECT %1, g, '%2', CASE WHEN g <= %3 THEN g ELSE g - %3 END, g::text, 3001, "
            "'1403/' || lpad((1 + g % 12)::text, 2, '0') || '/' || lpad((1 + g % 28)::text, 2, '0'), 1, "
            "CASE WHEN g <= %3 THEN 20 ELSE 21 END, CASE WHEN g <= %3 THEN 1 ELSE 2 END, 1 + g % 1000, "
            "500 + g % 10, 1, g * 10, 0, 0, g * 10, 'فاکتور شماره ' || g || CASE WHEN g % 997 = 0 THEN ' 5%' "
            "ELSE '' END, session_user, localtimestamp FROM generate_series(1, 2 * %3) g")
            .arg(c, Year)
            .arg(Documents));
    pExecSQL(QStringLiteral("ANALYZE Sal.Tbl_HeadDocument"));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int status = 0;
    try {
        pSetUpCompany();
        const QString list = QStringLiteral(
            "SELECT * FROM Sal.SP_ListDocuments(?, '', '', 1, 20, NULL, ?, ?::jsonb, ?, ?, ?)");
        const QVariant none(QMetaType(QMetaType::Int));
        const double bare = fBestRunMs(
            QStringLiteral(
                "SELECT * FROM Sal.Tbl_HeadDocument WHERE Company = ? AND RefForm = 20 AND FiscalYear = ?"
                " AND RefProcess = 1 ORDER BY DocumentNo, RecNo LIMIT %1")
                .arg(Page),
            {Company, Year}, 10);
        const double first = fBestRunMs(list, {Year, Company, QStringLiteral("[]"), Page, none, none}, 10);
        const double later =
            fBestRunMs(list, {Year, Company, QStringLiteral("[]"), Page, Documents / 2, Documents / 2}, 10);
        const double customer =
            fBestRunMs(list,
                       {Year, Company, QStringLiteral(R"([{"Field": "RefCustomer", "Chosen": ["7", "8"]}])"),
                        Page, none, none},
                       10);
        const double text = fBestRunMs(
            list,
            {Year, Company, QStringLiteral(R"([{"Field": "FullDes", "Text": "5%"}])"), Page, none, none}, 5);
        std::printf("bare read of the first %d headers by the index                 %7.2f ms\n", Page, bare);
        std::printf(
            "first screen, no filter (aim under 100 ms)                      %7.2f ms  (%.1f x bare)\n",
            first, first / bare);
        std::printf("the page after the 50,000th document                            %7.2f ms\n", later);
        std::printf("first screen, two customers chosen                              %7.2f ms\n", customer);
        std::printf("first screen, a typed text (\"5%%\", found in 1 of 997, read to the end) %7.2f ms\n",
                    text);
        if (first >= 100) status = 2;
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        status = 1;
    }
    try {
        pCleanCompany();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
    }
    return status;
}
