#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;
constexpr int Clerk2 = 4;
constexpr int Manager = 5;
constexpr int Copier = 6;
constexpr int Outsider = 7;
const QString InUse = QStringLiteral("از این روش شماره گذاری در اسناد استفاده شده است.");
const QString OutOfRange = QStringLiteral("شماره سند در محدوده تعریف شده نمی باشد.");
const QString NoRight = QStringLiteral("کاربر اجازه اين عمل را ندارد");

// Numbering rows: (RecNo, form, start year, MinNo, MaxNo, FiscalYear, SaleCenter, SaleMethod, Process,
// KindSale) of company 1.
bool fNumbering(const QString &rows)
{
    return fRun(
        QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo,"
                       " MaxNo, FiscalYear, SaleCenter, SaleMethod, Process, KindSale) SELECT 1, r.* FROM"
                       " (VALUES %1) r")
            .arg(rows));
}

// Sale document headers as the installation writes them: (RecNo, form, process, centre, method, year,
// number, date, voucher, final number) of company 1.
bool fDocuments(const QString &rows)
{
    return fRun(
        QStringLiteral("SELECT Main.SP_SwitchRule('Sal.Posting', true);"
                       "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefForm, RefProcess, "
                       "RefSaleCenter, RefSaleMethod, FiscalYear, DocumentNo, DocumentDate, AdvertNo, "
                       "FinalNo) SELECT 1, r.* FROM (VALUES %1) r")
            .arg(rows));
}

// What the installation's role is told when it runs sql: the server's message, empty when it went through.
QString fInstallationMessage(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
    if (q.exec(sql)) return {};
    QString text = q.lastError().databaseText().section(u'\n', 0, 0);
    return text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
}

// The documents' numbers by key, "key:number" in key order.
QString fNumbers()
{
    return fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || DocumentNo, ' ' ORDER BY RecNo) FROM "
                                 "Sal.Tbl_HeadDocument WHERE Company = 1"));
}
} // namespace

// How a sale document takes its number: the series its form's numbering row puts it in, the next number
// of that series under the series' lock, the character part and the date rules; the rules a numbering row
// keeps once documents use it; the copy of a row to another year; and re-sorting a form's numbers.
class tst_SaleNumbering : public QObject
{
    Q_OBJECT

    void pClear()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Sal.DeleteConfirmed', true);"
                                    "DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Sal.Tbl_DocumentNo;")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (1, 1, '1401', '1401/01/01', '1401/12/29'), (2, 1, '1402', '1402/01/01', '1402/12/29'),"
            " (3, 1, '1403', '1403/01/01', '1403/12/30'), (4, 2, '1404', '1404/01/01', '1404/12/29');"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, TemplateNo, "
            "ExternalSale) VALUES (1, 10, '10', 'پیش فاکتور', 3001, 2, 0), (1, 11, '11', 'فاکتور', 3002, 2, "
            "0),"
            " (1, 12, '12', 'فاکتور ارزی', 3003, 3, 1), (1, 13, '13', 'برگشت', 3004, 4, 0),"
            " (2, 10, '10', 'پیش فاکتور', 3001, 2, 0);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName) VALUES"
            " (1, 1, 'P1', 'فروش نقدی'), (1, 2, 'P2', 'فروش اقساطی');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeTask) VALUES"
            " (1, 500, '01', 'مرکز شمال', 1), (1, 600, '02', 'مرکز جنوب', 1);"
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES"
            " (1, 5, 500, '05'), (1, 6, 600, '06');"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES"
            " (1, 7, '1', 'نقدی'), (1, 8, '2', 'اعتباری');"
            // What the sale document save will do, as a function of the installation: the header first,
            // its number last.
            "CREATE FUNCTION public.Test_SaveSale(p_recno integer, p_form integer, p_process integer,"
            " p_center integer, p_method integer, p_year text) RETURNS integer LANGUAGE plpgsql"
            " SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$"
            " DECLARE v record; v_company integer := (Clr.Fun_Actor(1)).Company; BEGIN"
            " INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefForm, RefProcess, RefSaleCenter,"
            " RefSaleMethod, FiscalYear, DocumentDate) VALUES (v_company, p_recno, p_form, p_process,"
            " p_center, p_method, p_year, p_year);"
            " SELECT * INTO v FROM Sal.Fun_NextDocumentNo(v_company, p_form, p_process, p_center,"
            " p_method, p_year);"
            " UPDATE Sal.Tbl_HeadDocument SET DocumentNo = v.DocumentNo WHERE Company = v_company"
            " AND RecNo = p_recno;"
            " RETURN v.DocumentNo; END $$;"
            "GRANT EXECUTE ON FUNCTION public.Test_SaveSale(integer, integer, integer, integer, integer,"
            " text) TO tarvanel_user;")));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password);
        pAddUser(Clerk2, QStringLiteral("فروشنده دوم"), Password);
        pAddUser(Manager, QStringLiteral("مدیر فروش"), Password, {3082, 3083, 3084, 3086, 3087});
        pAddUser(Copier, QStringLiteral("کپی کننده"), Password, {3086});
        pAddUser(Outsider, QStringLiteral("شرکت دیگر"), Password, {3082, 3083, 3084, 3086, 3087}, 2);
        Session.CompanyCode = 1;
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // The next number of a form's document for each scope of its numbering row. The documents: A..D of
    // form 10 in 1402 (3 process 2, 5 centre 6, 8 method 8 apart), E of form 11 (same template) in 1402,
    // F of form 10 in 1401, G of form 12 (another template, numbered from 40 each year), H of form 13,
    // which has no numbering row. The number taken is free in its series, and only once.
    void nextNumber_data()
    {
        QTest::addColumn<QString>("flags"); // FiscalYear, SaleCenter, SaleMethod, Process of forms 10 and 11
        QTest::addColumn<int>("kind10");
        QTest::addColumn<int>("kind11");
        QTest::addColumn<bool>("row1403");        // form 10 has a second row from 1403
        QTest::addColumn<QList<int>>("document"); // form, process, centre, method
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("expected");
        const QString y1402 = QStringLiteral("1402/01/01");
        const QString y1403 = QStringLiteral("1403/01/01");
        QTest::newRow("the form over its period")
            << "0, 0, 0, 0" << 0 << 0 << false << QList<int>{10, 1, 5, 7} << y1402 << 31;
        QTest::newRow("each fiscal year")
            << "1, 0, 0, 0" << 0 << 0 << false << QList<int>{10, 1, 5, 7} << y1402 << 12;
        QTest::newRow("each sale centre")
            << "1, 1, 0, 0" << 0 << 0 << false << QList<int>{10, 1, 6, 7} << y1402 << 9;
        QTest::newRow("each sale method")
            << "1, 0, 1, 0" << 0 << 0 << false << QList<int>{10, 1, 5, 7} << y1402 << 9;
        QTest::newRow("each process")
            << "1, 0, 0, 1" << 0 << 0 << false << QList<int>{10, 2, 5, 7} << y1402 << 6;
        QTest::newRow("every scope") << "1, 1, 1, 1" << 0 << 0 << false << QList<int>{10, 1, 5, 7} << y1402
                                     << 4;
        QTest::newRow("forms of one template")
            << "1, 0, 0, 0" << 1 << 1 << false << QList<int>{10, 1, 5, 7} << y1402 << 21;
        QTest::newRow("the template's other form")
            << "1, 0, 0, 0" << 1 << 1 << false << QList<int>{11, 1, 5, 7} << y1402 << 21;
        QTest::newRow("a partner not shared")
            << "1, 0, 0, 0" << 1 << 0 << false << QList<int>{10, 1, 5, 7} << y1402 << 12;
        QTest::newRow("a new year from the start number")
            << "1, 0, 0, 0" << 0 << 0 << false << QList<int>{12, 1, 5, 7} << y1403 << 40;
        QTest::newRow("past the start number")
            << "1, 0, 0, 0" << 0 << 0 << false << QList<int>{12, 1, 5, 7} << y1402 << 41;
        QTest::newRow("no numbering row")
            << "0, 0, 0, 0" << 0 << 0 << false << QList<int>{13, 1, 5, 7} << y1402 << 3;
        QTest::newRow("no numbering row, next year")
            << "0, 0, 0, 0" << 0 << 0 << false << QList<int>{13, 1, 5, 7} << y1403 << 1;
        QTest::newRow("a later row starts again")
            << "0, 0, 0, 0" << 0 << 0 << true << QList<int>{10, 1, 5, 7} << y1403 << 1;
        QTest::newRow("the years before the later row")
            << "0, 0, 0, 0" << 0 << 0 << true << QList<int>{10, 1, 5, 7} << y1402 << 31;
    }
    void nextNumber()
    {
        QFETCH(QString, flags);
        QFETCH(int, kind10);
        QFETCH(int, kind11);
        QFETCH(bool, row1403);
        QFETCH(QList<int>, document);
        QFETCH(QString, year);
        QFETCH(int, expected);
        pClear();
        QVERIFY(
            fNumbering(QStringLiteral("(1, 10, '1401/01/01', 1, 1000, %1, %2), (2, 11, '1401/01/01', 1, 1000,"
                                      " %1, %3), (3, 12, '1401/01/01', 40, 1000, 1, 0, 0, 0, 0)")
                           .arg(flags)
                           .arg(kind10)
                           .arg(kind11)));
        if (row1403) QVERIFY(fNumbering(QStringLiteral("(4, 10, '1403/01/01', 1, 1000, %1, 0)").arg(flags)));
        QVERIFY(fDocuments(QStringLiteral(
            "(1, 10, 1, 5, 7, '1402/01/01', 3, '1402/01/10', 0, NULL), (2, 10, 2, 5, 7, '1402/01/01', 5,"
            " '1402/01/11', 0, NULL), (3, 10, 1, 6, 7, '1402/01/01', 8, '1402/01/12', 0, NULL),"
            " (4, 10, 1, 5, 8, '1402/01/01', 11, '1402/01/13', 0, NULL), (5, 11, 1, 5, 7, '1402/01/01', 20,"
            " '1402/01/14', 0, NULL), (6, 10, 1, 5, 7, '1401/01/01', 30, '1401/05/01', 0, NULL),"
            " (7, 12, 1, 5, 7, '1402/01/01', 40, '1402/01/15', 0, NULL), (8, 13, 1, 5, 7, '1402/01/01', 2,"
            " '1402/01/16', 0, NULL)")));
        const QVariantList scope{document[0], document[1], document[2], document[3], year};
        QCOMPARE(
            fValue(QStringLiteral("SELECT DocumentNo FROM Sal.Fun_NextDocumentNo(1, ?, ?, ?, ?, ?)"), scope)
                .toInt(),
            expected);
        const QString take = QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefForm, "
                                            "RefProcess, RefSaleCenter, RefSaleMethod,"
                                            " FiscalYear, DocumentNo) VALUES (1, ?, ?, ?, ?, ?, ?, %1)")
                                 .arg(expected);
        QVERIFY(fRun(take, QVariantList{90} + scope));
        QVERIFY(!fRun(take, QVariantList{91} + scope));
    }

    // Two clerks saving a document of one series at once get two numbers: the later waits for the earlier's
    // lock and then takes the next. A clerk of another series does not wait.
    void twoClerksAtOnce()
    {
        pClear();
        QVERIFY(fNumbering(QStringLiteral("(1, 10, '1402/01/01', 1, 1000, 1, 0, 0, 0, 0),"
                                          " (2, 12, '1402/01/01', 1, 1000, 1, 0, 0, 0, 0)")));
        QVERIFY(fDocuments(QStringLiteral("(1, 10, 1, 5, 7, '1402/01/01', 7, '1402/01/10', 0, NULL)")));
        const QString save = QStringLiteral("SELECT public.Test_SaveSale(%1, %2, 1, 5, 7, '1402/01/01')");
        QCOMPARE(fSecondOfTwoSessions(save.arg(20).arg(10), save.arg(21).arg(10), Clerk, Clerk2, Password),
                 QStringLiteral("saved"));
        QCOMPARE(fNumbers(), QStringLiteral("1:7 20:8 21:9"));
        QCOMPARE(fSecondOfTwoSessions(save.arg(22).arg(10), save.arg(23).arg(12), Clerk, Clerk2, Password),
                 QStringLiteral("not waiting"));
        QCOMPARE(fNumbers(), QStringLiteral("1:7 20:8 21:9 22:10 23:1"));
    }

    // A numbering row whose period holds documents keeps its range, scopes and parts and is not deleted,
    // for a user with every right and for the installation alike; its automatic switch and date rules may
    // change. A row without documents is free, and a new row may not take documents from the row that
    // numbered them. Row 1 (form 10, from 1401) holds a 1402 document, row 2 (form 10, from 1403) a 1403
    // one: the last row holds every year from its start. Row 3 (form 11) holds none.
    void rowInUse_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        QTest::newRow("range") << "UPDATE Sal.Tbl_DocumentNo SET MaxNo = 900 WHERE RecNo = 1" << InUse;
        QTest::newRow("start number") << "UPDATE Sal.Tbl_DocumentNo SET MinNo = 2 WHERE RecNo = 1" << InUse;
        QTest::newRow("scope") << "UPDATE Sal.Tbl_DocumentNo SET SaleCenter = 1 WHERE RecNo = 1" << InUse;
        QTest::newRow("template") << "UPDATE Sal.Tbl_DocumentNo SET KindSale = 1 WHERE RecNo = 1" << InUse;
        QTest::newRow("part") << "UPDATE Sal.Tbl_DocumentNo SET Title1 = 2, Separator1 = 1 WHERE RecNo = 1"
                              << InUse;
        QTest::newRow("length") << "UPDATE Sal.Tbl_DocumentNo SET Title1 = 3, Len1 = 2 WHERE RecNo = 2"
                                << InUse;
        QTest::newRow("year")
            << "UPDATE Sal.Tbl_DocumentNo SET StartFiscalYear = '1402/01/01' WHERE RecNo = 1" << InUse;
        QTest::newRow("delete") << "DELETE FROM Sal.Tbl_DocumentNo WHERE RecNo = 1" << InUse;
        QTest::newRow("delete the last row") << "DELETE FROM Sal.Tbl_DocumentNo WHERE RecNo = 2" << InUse;
        QTest::newRow("date rules") << "UPDATE Sal.Tbl_DocumentNo SET Automatic = 1, Date = 1, LastDate = 1,"
                                       " DateProcess = 1 WHERE RecNo = 1"
                                    << QString();
        QTest::newRow("a row between")
            << "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm,"
               " StartFiscalYear, MinNo, MaxNo) VALUES (1, 9, 10, '1402/01/01', 1, 9)"
            << InUse;
        QTest::newRow("unused range")
            << "UPDATE Sal.Tbl_DocumentNo SET MaxNo = 900 WHERE RecNo = 3" << QString();
        QTest::newRow("unused delete") << "DELETE FROM Sal.Tbl_DocumentNo WHERE RecNo = 3" << QString();
    }
    void rowInUse()
    {
        QFETCH(QString, statement);
        QFETCH(QString, message);
        for (const bool installation : {false, true}) {
            pClear();
            QVERIFY(fNumbering(QStringLiteral("(1, 10, '1401/01/01', 1, 1000, 0, 0, 0, 0, 0),"
                                              " (2, 10, '1403/01/01', 1, 1000, 0, 0, 0, 0, 0),"
                                              " (3, 11, '1401/01/01', 1, 1000, 0, 0, 0, 0, 0)")));
            QVERIFY(fDocuments(QStringLiteral("(1, 10, 1, 5, 7, '1402/01/01', 5, '1402/02/01', 0, NULL),"
                                              " (2, 10, 1, 5, 7, '1403/01/01', 1, '1403/02/01', 0, NULL)")));
            const QString before =
                fValue(QStringLiteral("SELECT count(*) || ':' || sum(MaxNo + MinNo + Title1"
                                      " + KindSale + SaleCenter) FROM Sal.Tbl_DocumentNo"));
            if (!installation) QCOMPARE(fConnectAs(1, Manager, Password), QString());
            const QString shown =
                installation ? (fRun(statement) ? QString() : InUse) : fUserMessage(statement);
            QCOMPARE(shown, message);
            if (!message.isEmpty())
                QCOMPARE(
                    fValue(QStringLiteral("SELECT count(*) || ':' || sum(MaxNo + MinNo + Title1 + KindSale"
                                          " + SaleCenter) FROM Sal.Tbl_DocumentNo")),
                    before);
        }
    }

    // What a numbering row must hold, whoever writes it.
    void rowRules_data()
    {
        QTest::addColumn<QString>("values"); // form, year, MinNo, MaxNo, Automatic, Date
        QTest::addColumn<QString>("message");
        QTest::newRow("sound") << "10, '1402/01/01', 1, 10, 0, 0" << QString();
        QTest::newRow("one number") << "10, '1402/01/01', 5, 5, 0, 0" << QString();
        QTest::newRow("end below the start") << "10, '1402/01/01', 10, 9, 0, 0"
                                             << "شماره پایان نباید کمتر از شماره شروع باشد.";
        QTest::newRow("no start") << "10, '1402/01/01', 0, 9, 0, 0"
                                  << "شماره شروع را وارد کنید.";
        QTest::newRow("no end") << "10, '1402/01/01', 1, NULL, 0, 0"
                                << "شماره پایان را وارد کنید.";
        QTest::newRow("same year twice") << "11, '1401/01/01', 1, 10, 0, 0"
                                         << "سال مالی تکراری می باشد.";
        QTest::newRow("not a fiscal year") << "10, '1402/06/01', 1, 10, 0, 0"
                                           << "سال مالی انتخاب شده معتبر نمی باشد.";
        QTest::newRow("another company's year") << "10, '1404/01/01', 1, 10, 0, 0"
                                                << "سال مالی انتخاب شده معتبر نمی باشد.";
        QTest::newRow("a year of its own") << "11, '1402/01/01', 1, 10, 0, 0" << QString();
    }
    void rowRules()
    {
        QFETCH(QString, values);
        QFETCH(QString, message);
        const QString insert =
            QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm,"
                           " StartFiscalYear, MinNo, MaxNo, Automatic, Date) VALUES (1, 9, %1)")
                .arg(values);
        for (const bool installation : {false, true}) {
            pClear();
            QVERIFY(fNumbering(QStringLiteral("(1, 11, '1401/01/01', 1, 1000, 0, 0, 0, 0, 0)")));
            if (installation) {
                QCOMPARE(fInstallationMessage(insert), message);
            } else {
                QCOMPARE(fConnectAs(1, Manager, Password), QString());
                QCOMPARE(fUserMessage(insert), message);
            }
        }
        // A row changed to end below its start is refused as well.
        pRestoreInstallation();
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("UPDATE Sal.Tbl_DocumentNo SET MinNo = 1001 WHERE RecNo = 1")),
                 QStringLiteral("شماره پایان نباید کمتر از شماره شروع باشد."));
    }

    // Forms of one template that share a sequence number it with the same scopes.
    void templateRowsAgree()
    {
        pClear();
        QVERIFY(fNumbering(QStringLiteral("(1, 10, '1402/01/01', 1, 100, 1, 1, 0, 0, 1)")));
        const QString share =
            QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear,"
                           " MinNo, MaxNo, FiscalYear, SaleCenter, KindSale) VALUES (1, %1, %2,"
                           " '1402/01/01', 1, 100, 1, %3, %4)");
        const QString refused = QStringLiteral("شماره گذاری فرمهای هم الگو باید یکسان باشد.");
        QCOMPARE(fInstallationMessage(share.arg(2).arg(11).arg(0).arg(1)), refused);
        // Another template, or a row not shared, numbers as it will.
        QCOMPARE(fInstallationMessage(share.arg(3).arg(12).arg(0).arg(1)), QString());
        QCOMPARE(fInstallationMessage(share.arg(2).arg(11).arg(0).arg(0)), QString());
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("UPDATE Sal.Tbl_DocumentNo SET KindSale = 1 WHERE RecNo = 2")),
                 refused);
    }

    // Automatic numbers always keep dates in order.
    void automaticKeepsDates()
    {
        pClear();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear,"
                           " MinNo, MaxNo, Automatic, Date) VALUES (1, 1, 10, '1402/01/01', 1, 9, 1, 0)")));
        QCOMPARE(fValue(QStringLiteral("SELECT Date FROM Sal.Tbl_DocumentNo WHERE RecNo = 1")),
                 QStringLiteral("1"));
    }

    // A document numbered out of its row's range is refused, whoever writes it.
    void numberOutOfRange()
    {
        pClear();
        QVERIFY(fNumbering(QStringLiteral("(1, 10, '1402/01/01', 10, 20, 1, 0, 0, 0, 0)")));
        for (const int number : {9, 21})
            QCOMPARE(fInstallationMessage(QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo,"
                                                         " RefForm, FiscalYear, DocumentNo) VALUES (1, 1, 10,"
                                                         " '1402/01/01', %1)")
                                              .arg(number)),
                     OutOfRange);
        QVERIFY(fDocuments(QStringLiteral("(1, 10, 1, 5, 7, '1402/01/01', 20, '1402/01/10', 0, NULL)")));
        QVERIFY(fValue(QStringLiteral("SELECT DocumentNo FROM Sal.Fun_NextDocumentNo(1, 10, 1, 5, 7,"
                                      " '1402/01/01')"))
                    .contains(OutOfRange));
    }

    // The series is the server's: a writer that names another is put in its own all the same, so that two
    // documents of one series never share a number.
    void seriesIsTheServers()
    {
        pClear();
        QVERIFY(fNumbering(QStringLiteral("(1, 10, '1402/01/01', 1, 100, 1, 0, 0, 0, 0)")));
        const QString insert =
            QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefForm, FiscalYear,"
                           " DocumentNo, NumberSeries) VALUES (1, %1, 10, '1402/01/01', 5, %2)");
        QCOMPARE(fInstallationMessage(insert.arg(1).arg(QStringLiteral("'forged'"))), QString());
        QVERIFY(fInstallationMessage(insert.arg(2).arg(QStringLiteral("'another'")))
                    .contains(QStringLiteral("duplicate key")));
        QCOMPARE(
            fInstallationMessage(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET NumberSeries = 'moved'")),
            QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(NumberSeries, ' ') FROM Sal.Tbl_HeadDocument")),
                 QStringLiteral("F10|Y1402/01/01"));
    }

    // Copying a row to the current year: a new row with the same settings, once; not of the year's own
    // row; with the copy right and, as a new row, the right to add; only of the company's own rows.
    void copyRules()
    {
        pClear();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear,"
                                " MinNo, MaxNo, FiscalYear, SaleCenter, Title1, Separator1, Title2) VALUES"
                                " (1, 1, 10, '1402/01/01', 100, 900, 1, 1, 2, 2, 5)")));
        const QString copy = QStringLiteral("SELECT Sal.SP_CopyDocumentNo(1, ?, '1403/01/01')");
        QCOMPARE(fConnectAs(1, Copier, Password), QString());
        QVERIFY(fUserMessage(copy, {1}).startsWith(QStringLiteral("permission denied")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(copy, {1}), NoRight);
        QCOMPARE(fConnectAs(2, Outsider, Password), QString());
        QCOMPARE(fUserMessage(copy, {1}), QStringLiteral("شماره گذاری انتخاب نشده است."));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QString copied;
        QCOMPARE(fUserMessage(copy, {1}, &copied), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws(',', StartFiscalYear, MinNo, MaxNo,"
                                       " FiscalYear, SaleCenter, Title1, Separator1, Title2), ' | ' ORDER BY"
                                       " StartFiscalYear) FROM Sal.Tbl_DocumentNo")),
                 QStringLiteral("1402/01/01,100,900,1,1,2,2,5 | 1403/01/01,100,900,1,1,2,2,5"));
        QCOMPARE(fUserMessage(copy, {1}), QStringLiteral("برای سال مالی جاری شماره گذاری مشخص شده است."));
        QCOMPARE(fUserMessage(copy, {copied.toInt()}),
                 QStringLiteral("شماره گذاری انتخابی برای سال مالی جاری می باشد."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DocumentNo")), QStringLiteral("2"));
    }

    // Re-sorting a form's documents of a year renumbers them in date order from the start number, steps
    // over the numbers of a posted document (which keeps its number) and of another form's document in
    // the shared series, keeps the printed numbers in step and never gives two documents one number.
    void reSort()
    {
        pClear();
        QVERIFY(fNumbering(QStringLiteral("(1, 10, '1402/01/01', 1, 100, 1, 0, 0, 0, 1),"
                                          " (2, 11, '1402/01/01', 1, 100, 1, 0, 0, 0, 1)")));
        QVERIFY(fDocuments(QStringLiteral("(1, 10, 1, 5, 7, '1402/01/01', 7, '1402/01/05', 0, '1402/R- 7'),"
                                          " (2, 10, 1, 5, 7, '1402/01/01', 9, '1402/01/02', NULL, '9'),"
                                          " (3, 10, 1, 5, 7, '1402/01/01', 2, '1402/01/03', 55, '1402/R- 2'),"
                                          " (4, 10, 1, 5, 7, '1402/01/01', 12, '1402/01/01', 0, NULL),"
                                          " (5, 10, 1, 5, 7, '1402/01/01', 4, '1402/01/04', 0, NULL),"
                                          " (6, 11, 1, 5, 7, '1402/01/01', 3, '1402/01/01', 0, NULL)")));
        const QString sort = QStringLiteral("SELECT Sal.SP_SortDocument('1402/01/01', 1, 10, ?)");
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(sort, {1}), NoRight);
        QCOMPARE(fNumbers(), QStringLiteral("1:7 2:9 3:2 4:12 5:4 6:3"));

        // Beyond the range: nothing moves.
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserMessage(sort, {98}), OutOfRange);
        QCOMPARE(fNumbers(), QStringLiteral("1:7 2:9 3:2 4:12 5:4 6:3"));

        // Another company's user renumbers only its own company's documents.
        QCOMPARE(fConnectAs(2, Outsider, Password), QString());
        QString changed;
        QCOMPARE(fUserMessage(sort, {1}, &changed), QString());
        QCOMPARE(changed, QStringLiteral("0"));
        QCOMPARE(fNumbers(), QStringLiteral("1:7 2:9 3:2 4:12 5:4 6:3"));

        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserMessage(sort, {1}, &changed), QString());
        QCOMPARE(changed, QStringLiteral("4"));
        QCOMPARE(fNumbers(), QStringLiteral("1:6 2:4 3:2 4:1 5:5 6:3"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(coalesce(FinalNo, '-'), ' ' ORDER BY RecNo) FROM"
                                       " Sal.Tbl_HeadDocument")),
                 QStringLiteral("1402/R- 6 4 1402/R- 2 - - -"));
        // Run again, nothing changes.
        QCOMPARE(fUserMessage(sort, {1}, &changed), QString());
        QCOMPARE(changed, QStringLiteral("0"));
    }

    // A series that runs on across the years: the year's documents step over the numbers of the years
    // before, which keep theirs.
    void reSortAcrossYears()
    {
        pClear();
        QVERIFY(fNumbering(QStringLiteral("(1, 10, '1401/01/01', 1, 100, 0, 0, 0, 0, 0)")));
        QVERIFY(fDocuments(QStringLiteral("(1, 10, 1, 5, 7, '1401/01/01', 1, '1401/05/01', 0, NULL),"
                                          " (2, 10, 1, 5, 7, '1401/01/01', 4, '1401/06/01', 0, NULL),"
                                          " (3, 10, 1, 5, 7, '1402/01/01', 9, '1402/01/05', 0, NULL),"
                                          " (4, 10, 1, 5, 7, '1402/01/01', 6, '1402/01/09', 0, NULL),"
                                          " (5, 10, 1, 5, 7, '1402/01/01', 7, '1402/01/02', 0, NULL)")));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SortDocument('1402/01/01', 1, 10, 1)")),
                 QString());
        QCOMPARE(fNumbers(), QStringLiteral("1:1 2:4 3:3 4:5 5:2"));
    }

    // A failure while the numbers are being written leaves every number as it was.
    void reSortFailsWhole()
    {
        pClear();
        QVERIFY(fNumbering(QStringLiteral("(1, 10, '1402/01/01', 1, 100, 1, 0, 0, 0, 0)")));
        QVERIFY(fDocuments(QStringLiteral("(1, 10, 1, 5, 7, '1402/01/01', 7, '1402/01/05', 0, NULL),"
                                          " (2, 10, 1, 5, 7, '1402/01/01', 9, '1402/01/02', 0, NULL),"
                                          " (3, 10, 1, 5, 7, '1402/01/01', 3, '1402/01/01', 0, NULL)")));
        QVERIFY(fRun(
            QStringLiteral("CREATE FUNCTION public.Test_Refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                           " RAISE EXCEPTION 'refused on the way'; END $$;"
                           "CREATE TRIGGER Test_Refuse AFTER UPDATE ON Sal.Tbl_HeadDocument FOR EACH ROW"
                           " WHEN (NEW.DocumentNo = 2) EXECUTE FUNCTION public.Test_Refuse()")));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SortDocument('1402/01/01', 1, 10, 1)")),
                 QStringLiteral("refused on the way"));
        QCOMPARE(fNumbers(), QStringLiteral("1:7 2:9 3:3"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DROP TRIGGER Test_Refuse ON Sal.Tbl_HeadDocument;"
                                    "DROP FUNCTION public.Test_Refuse()")));
    }

    // Re-sorting waits for a save that holds the series' lock, then numbers its document as well.
    void reSortWaitsForASave()
    {
        pClear();
        QVERIFY(fNumbering(QStringLiteral("(1, 10, '1402/01/01', 1, 100, 1, 0, 0, 0, 0)")));
        QVERIFY(fDocuments(QStringLiteral("(1, 10, 1, 5, 7, '1402/01/01', 7, '1402/01/05', 0, NULL)")));
        QCOMPARE(
            fSecondOfTwoSessions(QStringLiteral("SELECT public.Test_SaveSale(2, 10, 1, 5, 7, '1402/01/01')"),
                                 QStringLiteral("SELECT Sal.SP_SortDocument('1402/01/01', 1, 10, 1)"), Clerk,
                                 Manager, Password),
            QStringLiteral("saved"));
        QCOMPARE(fNumbers(), QStringLiteral("1:2 2:1"));
    }

    // A user without the rights writes none of it, and reads only the company's own rows.
    void noRightWrites_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");
        const QString denied = QStringLiteral("permission denied");
        QTest::newRow("add a row")
            << "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear,"
               " MinNo, MaxNo) VALUES (1, 9, 11, '1402/01/01', 1, 9)"
            << denied;
        QTest::newRow("change a row") << "UPDATE Sal.Tbl_DocumentNo SET MaxNo = 5 WHERE RecNo = 1" << denied;
        QTest::newRow("delete a row") << "DELETE FROM Sal.Tbl_DocumentNo WHERE RecNo = 1" << denied;
        QTest::newRow("write a document") << "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefForm,"
                                             " FiscalYear, DocumentNo) VALUES (1, 9, 10, '1402/01/01', 1)"
                                          << denied;
        QTest::newRow("renumber a document") << "UPDATE Sal.Tbl_HeadDocument SET DocumentNo = 2" << denied;
        QTest::newRow("set a series") << "UPDATE Sal.Tbl_HeadDocument SET NumberSeries = 'x'" << denied;
        QTest::newRow("write a sale method")
            << "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES"
               " (1, 9, '9', 'نه')"
            << denied;
        QTest::newRow("take a number")
            << "SELECT Sal.Fun_NextDocumentNo(1, 10, 1, 5, 7, '1402/01/01')" << denied;
        QTest::newRow("hold a series") << "SELECT Main.SP_LockNumberSeries(1, 'Sal.Tbl_HeadDocument.DocumentNo', 'F10|Y1402/01/01')"
                                      << denied;
        QTest::newRow("switch the range off")
            << "SELECT Main.SP_SwitchRule('Sal.SortDocument', true)" << denied;
        QTest::newRow("re-sort") << "SELECT Sal.SP_SortDocument('1402/01/01', 1, 10, 1)" << NoRight;
        QTest::newRow("copy") << "SELECT Sal.SP_CopyDocumentNo(1, 1, '1403/01/01')" << NoRight;
    }
    void noRightWrites()
    {
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        pClear();
        QVERIFY(fNumbering(QStringLiteral("(1, 10, '1402/01/01', 1, 100, 1, 0, 0, 0, 0)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString message = fUserMessage(statement);
        QVERIFY2(message.startsWith(refusal), qPrintable(message));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || MaxNo, ' ') FROM Sal.Tbl_DocumentNo")),
            QStringLiteral("1:100"));
    }

    void otherCompanyInvisible()
    {
        pClear();
        QVERIFY(fNumbering(QStringLiteral("(1, 10, '1402/01/01', 1, 100, 1, 0, 0, 0, 0)")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear,"
                                " MinNo, MaxNo) VALUES (2, 2, 10, '1404/01/01', 1, 50)")));
        QCOMPARE(fConnectAs(2, Outsider, Password), QString());
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(RecNo::text, ',') FROM Sal.Tbl_DocumentNo"),
                              {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("2"));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_DocumentNo SET MaxNo = 70")), QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DocumentNo WHERE Company = 1")), QString());
        QVERIFY(fUserMessage(
                    QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm,"
                                   " StartFiscalYear, MinNo, MaxNo) VALUES (1, 9, 11, '1402/01/01', 1, 9)"))
                    .contains(QStringLiteral("row-level security")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Company || ':' || MaxNo, ' ' ORDER BY Company) FROM"
                                       " Sal.Tbl_DocumentNo")),
                 QStringLiteral("1:100 2:70"));
    }

    // The character part of a number, part by part, and the printed number it gives number 15.
    void characterPart_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("parts"); // Title1, Separator1, Len1, Title2, Separator2, Len2
        QTest::addColumn<QVariant>("center");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("finalNo");
        QTest::newRow("year and currency") << 10 << "2, 2, 0, 5, 1, 0" << QVariant(5) << "1402/R-"
                                           << "1402/R- 15";
        QTest::newRow("short year and process") << 10 << "1, 3, 0, 7, 0, 0" << QVariant(5) << "02_P1"
                                                << "02_P1 15";
        QTest::newRow("centre title and code") << 10 << "3, 1, 4, 4, 4, 0" << QVariant(5) << "مرکز-05."
                                               << "مرکز-05. 15";
        QTest::newRow("method title, foreign form") << 12 << "6, 4, 2, 5, 0, 0" << QVariant(5) << "نق.$"
                                                    << "نق.$ 15";
        QTest::newRow("no centre shown") << 10 << "3, 1, 4, 0, 0, 0" << QVariant() << "-"
                                         << "- 15";
        QTest::newRow("no numbering row") << 13 << "0, 0, 0, 0, 0, 0" << QVariant(5) << ""
                                          << "15";
    }
    void characterPart()
    {
        QFETCH(int, form);
        QFETCH(QString, parts);
        QFETCH(QVariant, center);
        QFETCH(QString, prefix);
        QFETCH(QString, finalNo);
        pClear();
        if (form != 13)
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear,"
                               " MinNo, MaxNo, Title1, Separator1, Len1, Title2, Separator2, Len2)"
                               " VALUES (1, 1, %1, '1401/01/01', 1, 100, %2)")
                    .arg(form)
                    .arg(parts)));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString shown;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.Fun_CharDocumentNo(1, ?, 1, ?::integer, 7,"
                                             " '1402/01/01')"),
                              {form, center}, &shown),
                 QString());
        QCOMPARE(shown, prefix);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.Fun_FinalNo(?, 15)"), {prefix}, &shown), QString());
        QCOMPARE(shown, finalNo);
    }

    // The proposed date and the order of dates. Form 10 has documents of 1402/02/10 (process 1) and
    // 1402/03/05 (process 2).
    void dates_data()
    {
        QTest::addColumn<QString>("row"); // LastDate, DateProcess, Date, Process
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("expected");
        const QString proposed =
            QStringLiteral("Sal.Fun_ProposedDate(1, 10, %1, '1402/01/01', '1402/04/01')");
        const QString order = QStringLiteral("Sal.Fun_DateOrderError(1, %1, 10, %2, '1402/01/01', %3)");
        QTest::newRow("today") << "0, 0, 0, 0" << proposed.arg(1) << "1402/04/01";
        QTest::newRow("the latest") << "1, 0, 0, 0" << proposed.arg(1) << "1402/03/05";
        QTest::newRow("the latest of the process") << "1, 1, 0, 0" << proposed.arg(1) << "1402/02/10";
        QTest::newRow("a process without documents") << "1, 1, 0, 0" << proposed.arg(3) << "1402/04/01";
        QTest::newRow("dates free") << "0, 0, 0, 0" << order.arg("NULL", "1", "'1402/01/01'") << "-";
        QTest::newRow("before the latest") << "0, 0, 1, 0" << order.arg("NULL", "1", "'1402/03/01'")
                                           << "تاريخ آخرين سند 1402/03/05 مي باشد.";
        QTest::newRow("after the latest") << "0, 0, 1, 0" << order.arg("NULL", "1", "'1402/03/05'") << "-";
        QTest::newRow("the process's own") << "0, 0, 1, 1" << order.arg("NULL", "1", "'1402/03/01'") << "-";
        QTest::newRow("before the process's latest")
            << "0, 0, 1, 1" << order.arg("NULL", "1", "'1402/02/01'")
            << "تاريخ آخرين سند در فرآيند فروش نقدی 1402/02/10 مي باشد.";
        QTest::newRow("a stored one passing another")
            << "0, 0, 1, 0" << order.arg("1", "1", "'1402/04/01'") << "امکان تغيير تاريخ سند وجود ندارد.";
        QTest::newRow("a stored one moving within")
            << "0, 0, 1, 0" << order.arg("1", "1", "'1402/02/20'") << "-";
    }
    void dates()
    {
        QFETCH(QString, row);
        QFETCH(QString, call);
        QFETCH(QString, expected);
        pClear();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear,"
                                " MinNo, MaxNo, LastDate, DateProcess, Date, Process) VALUES"
                                " (1, 1, 10, '1402/01/01', 1, 100, %1)")
                     .arg(row)));
        QVERIFY(fDocuments(QStringLiteral("(1, 10, 1, 5, 7, '1402/01/01', 1, '1402/02/10', 0, NULL),"
                                          " (2, 10, 2, 5, 7, '1402/01/01', 2, '1402/03/05', 0, NULL)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString shown;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT coalesce(%1, '-')").arg(call), {}, &shown), QString());
        QCOMPARE(shown, expected);
    }
};

QTEST_MAIN(tst_SaleNumbering)
#include "tst_salenumbering.moc"
