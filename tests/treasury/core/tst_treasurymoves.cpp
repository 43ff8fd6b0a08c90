#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QTest>
#include <atomic>
#include <thread>

using namespace UserRoles;

// The treasury movements the overview reads, kept by every writer of the documents and of what the
// movements take from: after each change the kept movements and their month sums equal what the lines
// give when worked out again, and the overview from the month sums equals the one from the movements.
class tst_TreasuryMoves : public QObject
{
    Q_OBJECT

    // Stale kept rows: empty when kept movements and month sums agree with the lines.
    static QString stale()
    {
        return fValue(QStringLiteral("SELECT coalesce(string_agg(concat_ws(' ', Kept, DRecNo, Grp, ObjId, "
                                     "MoveDate, Num, Rial), '; '), '')"
                                     " FROM Exr.Fun_TreasuryMovesStale(1)"));
    }

    // The overview's groups of a period as SP_Perusal gives them (whole months from the month sums), and
    // as the movements give them one by one.
    static QString overview(const QString &start, const QString &end)
    {
        return fValue(
            QStringLiteral("SELECT string_agg(concat_ws(' ', Code, StartDebtor, StartCreditor, Debtor, "
                           "Creditor), '; ') FROM Exr.SP_Perusal(1, 'Main', NULL, NULL, NULL, ?, ?, true)"),
            {start, end});
    }
    static QString overviewOfMovements(const QString &start, const QString &end)
    {
        return fValue(
            QStringLiteral(
                "SELECT string_agg(concat_ws(' ', Grp, SD, SC, D, C), '; ' ORDER BY "
                "array_position(ARRAY['01', "
                "'02', '05', '03', '04', '06', '07', '08', '09', '10', '11', '12'], Grp)) FROM ("
                " SELECT m.Grp, coalesce(sum(a) FILTER (WHERE o AND a > 0), 0)::numeric(19,4) AS SD,"
                " coalesce(-sum(a) FILTER (WHERE o AND a < 0), 0)::numeric(19,4) AS SC,"
                " coalesce(sum(a) FILTER (WHERE NOT o AND a > 0), 0)::numeric(19,4) AS D,"
                " coalesce(-sum(a) FILTER (WHERE NOT o AND a < 0), 0)::numeric(19,4) AS C"
                " FROM Exr.Fun_TreasuryMovements(1, ?) m CROSS JOIN LATERAL (SELECT m.Rial * m.Side AS a,"
                " m.MoveDate < ? OR (m.ByAccounting AND m.Accounting = 0) AS o) x GROUP BY m.Grp) g"
                " WHERE SD <> 0 OR SC <> 0 OR D <> 0 OR C <> 0"),
            {end, start});
    }

    // The second of two installation sessions, run while the first holds its statement uncommitted: what
    // it gave once the first committed ("saved" or its error), or "not waiting" when it did not wait.
    static QString secondOfTwo(const QString &first, const QString &second)
    {
        const ConnectionTarget target = TestDatabase::fInstallationTarget();
        if (const QString error = fOpenConnection(QStringLiteral("FirstSession"), target); !error.isEmpty())
            return error;
        const auto a = [] { return QSqlDatabase::database(QStringLiteral("FirstSession"), false); };
        fExecText(a(), QStringLiteral("BEGIN"));
        const PgResult firstResult = fExecText(a(), first);
        std::atomic<bool> finished = false;
        QString outcome;
        std::thread other([&] {
            outcome = fOpenConnection(QStringLiteral("SecondSession"), target);
            if (outcome.isEmpty()) {
                const PgResult r =
                    fExecText(QSqlDatabase::database(QStringLiteral("SecondSession"), false), second);
                outcome = r.ok() ? QStringLiteral("saved") : r.error();
            }
            pRemoveConnection(QStringLiteral("SecondSession"));
            finished = true;
        });
        fAwaitLockWait([&] { return finished.load(); });
        const bool waited = !finished;
        fExecText(a(), QStringLiteral("COMMIT"));
        other.join();
        pRemoveConnection(QStringLiteral("FirstSession"));
        if (!firstResult.ok()) return firstResult.error();
        return waited ? outcome : QStringLiteral("not waiting");
    }

    // A new cash receipt of one line, numbered after every document of the company.
    static QString cashReceipt()
    {
        return QStringLiteral(
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, AdvertNo,"
            " DayNo, DocumentDate, IndexKind, IndexNow, CodeCash) SELECT 1, n, '1403/01/01', 201, n, n, n,"
            " '1403/09/10', 0, 1, 'C09' FROM (SELECT max(RecNo) + 1 AS n FROM Tbl_Exr_HeadDocument WHERE "
            "Company = 1) x;"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Num) SELECT 1, max(d.DRecNo) + 1,"
            " (SELECT max(RecNo) FROM Tbl_Exr_HeadDocument WHERE Company = 1), 1, 5000"
            " FROM Tbl_Exr_DetailDocument d WHERE d.Company = 1");
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (Company, RecNo, StartFiscalYear, EndFiscalYear) VALUES"
            " (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) VALUES"
            " (1, 801, '0001', 'ريال', '1'), (1, 802, '0002', 'دلار', '2');"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 1, 'C01', "
            "'صندوق');"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, "
            "Active)"
            " VALUES (1, 1, 1, 801, 1000000, 1, 1000000, 1);"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta, "
            "Num,"
            " Stock, DateOpen) VALUES (1, 11, 'B01', '123-4', 801, 500000, 500000, '1403/01/01');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES"
            " (1, 601, '6001', 'حسن', 'رضایی'), (1, 602, '6002', 'صندوقدار', 'دفتر');")));
        pAddUser(2, QStringLiteral("خزانه دار"), QStringLiteral("Pass 1234!"), {320});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Each step changes the documents or what their movements read, in order.
    void keptAfterEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("groups");
        QTest::newRow("cash receipt saved")
            << "SELECT Exr.SP_SaveDocument(1, '{\"fiscalyear\": \"1403/01/01\", \"indexdocument\": 201, "
               "\"documentdate\": \"1403/02/01\", \"codecash\": \"C01\"}', '[{\"num\": 300000, "
               "\"drnvaluta\": 801}]', NULL)"
            << "01 02";
        QTest::newRow("withdrawal into the box")
            << "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
               "AdvertNo,"
               " DayNo, DocumentDate, IndexKind, IndexNow, RNCash) VALUES"
               " (1, 9010, '1403/01/01', 200, 1, 1, 1, '1403/03/15', 1, 1, 1);"
               "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Num, DRNAccountBank) "
               "VALUES"
               " (1, 9110, 9010, 1, 40000, 11)"
            << "01 02";
        QTest::newRow("cheque received and handed over")
            << "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
               "AdvertNo,"
               " DayNo, DocumentDate, IndexKind, IndexNow, RNPersona) VALUES"
               " (1, 9001, '1403/01/01', 207, 1, 1, 1, '1403/03/05', 0, 1, 601),"
               " (1, 9002, '1403/01/01', 208, 1, 1, 1, '1403/04/10', 2, 1, 601);"
               "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial, Date, "
               "Num,"
               " AdvertRecNo) VALUES (1, 9101, 9001, 1, 'A', 1002, '1403/08/01', 80000, NULL),"
               " (1, 9102, 9002, 1, 'A', 1002, '1403/08/01', 80000, 9101)"
            << "01 02 03 06";
        // The hand-over takes its amount from the receipt.
        QTest::newRow("received amount changed")
            << "UPDATE Tbl_Exr_DetailDocument SET Num = 90000 WHERE Company = 1 AND DRecNo = 9101"
            << "01 02 03 06";
        QTest::newRow("receipt moved to another month") << "UPDATE Tbl_Exr_HeadDocument SET DocumentDate = "
                                                           "'1403/02/20' WHERE Company = 1 AND RecNo = 9001"
                                                        << "01 02 03 06";
        // The turnover shows the document's state and number from the kept movements.
        QTest::newRow("receipt's state and number changed")
            << "UPDATE Tbl_Exr_HeadDocument SET IndexState = 3, DocumentNo = 7 WHERE Company = 1 AND RecNo = "
               "9001"
            << "01 02 03 06";
        // A temporary document's lines stay until its entries are taken back, which the rows below need.
        QTest::newRow("receipt's entries taken back") << "SELECT Main.SP_SwitchRule('Exr.Entries', true); "
                                                         "UPDATE Tbl_Exr_HeadDocument SET IndexState = 1"
                                                         " WHERE Company = 1 AND RecNo = 9001"
                                                      << "01 02 03 06";
        QTest::newRow("hand-over made to a lawyer")
            << "UPDATE Tbl_Exr_HeadDocument SET IndexKind = 3 WHERE Company = 1 AND RecNo = 9002"
            << "01 02 03 07";
        QTest::newRow("receipt's serial changed")
            << "UPDATE Tbl_Exr_DetailDocument SET Serial = 1003 WHERE Company = 1 AND DRecNo = 9101"
            << "01 02 03";
        QTest::newRow("guarantee letter given and returned")
            << "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
               "AdvertNo,"
               " DayNo, DocumentDate, IndexKind, IndexNow, RNPersona, RNAccountBank) VALUES"
               " (1, 9005, '1403/01/01', 220, 1, 1, 1, '1403/03/20', 0, 1, 601, 11),"
               " (1, 9006, '1403/01/01', 222, 1, 1, 1, '1403/06/01', 0, 1, 601, 11);"
               "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial, Num,"
               " PriceBlock, AggreementNumber, AdvertRecNo) VALUES"
               " (1, 9105, 9005, 1, '', NULL, 1000000, 100000, 'G1', NULL),"
               " (1, 9106, 9006, 1, '', NULL, 1000000, 100000, 'G1', 9105)"
            << "01 02 03 10";
        // The return takes its party from the letter.
        QTest::newRow("letter's party changed")
            << "UPDATE Tbl_Exr_HeadDocument SET RNPersona = 602 WHERE Company = 1 AND RecNo = 9005"
            << "01 02 03 10";
        QTest::newRow("a person stands for the cash")
            << "UPDATE Tbl_Acc_DefinePersona SET AsCash = 1 WHERE Company = 1 AND RecNo = 602"
            << "01 02 03 10";
        QTest::newRow("box's side booked to that person")
            << "INSERT INTO Tbl_Exr_DetailAccounting (Company, DRecNo, RefRecNo, RefDRecNo, Row, RNPersona,"
               " Id_OperationConsts) VALUES (1, 9901, 9010, 9110, 1, 602, 0)"
            << "01 02 03 10";
        QTest::newRow("cheque issued on its due date")
            << "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
               "AdvertNo,"
               " DayNo, DocumentDate, IndexKind, IndexNow, RNPersona, RNAccountBank) VALUES"
               " (1, 9007, '1403/01/01', 203, 1, 1, 1, '1403/07/01', 0, 1, 601, 11);"
               "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial, Date, "
               "Num)"
               " VALUES (1, 9107, 9007, 1, 'P', 5001, '1403/07/01', 25000)"
            << "01 02 03 10";
        QTest::newRow("account's currency changed")
            << "UPDATE Tbl_Acc_DefineAccountBank SET RNValuta = 802 WHERE Company = 1 AND RecNo = 11"
            << "01 02 03 10";
        QTest::newRow("box's code changed")
            << "UPDATE Tbl_Acc_DefineCash SET CodeCash = 'C09' WHERE Company = 1 AND RecNo = 1"
            << "01 02 03 10";
        QTest::newRow("a line deleted")
            << "DELETE FROM Tbl_Exr_DetailDocument WHERE Company = 1 AND DRecNo = 9106"
            << "01 02 03 10";
        QTest::newRow("a document deleted") << "SELECT Exr.SP_DeleteDocument(1, (SELECT min(RecNo) FROM "
                                               "Tbl_Exr_HeadDocument WHERE Company = 1"
                                               " AND IndexDocument = 201))"
                                            << "01 02 03 10";
        QTest::newRow("receipt's document deleted")
            << "DELETE FROM Tbl_Exr_HeadDocument WHERE Company = 1 AND RecNo = 9001"
            << "01 02 10";
        // A currency that is not the base one moves no line.
        QTest::newRow("a foreign currency added")
            << "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) VALUES"
               " (1, 803, '0003', 'یورو', 3)"
            << "01 02 10";
        QTest::newRow("that currency deleted")
            << "DELETE FROM Tbl_Acc_DefineValuta WHERE Company = 1 AND RecNo = 803"
            << "01 02 10";
        // The lines without a currency of their own take the base one.
        QTest::newRow("settings name the base currency")
            << "INSERT INTO Main.Tbl_SystemManager (Company, BaseValuta) VALUES (1, 802) ON CONFLICT (Company)"
               " DO UPDATE SET BaseValuta = EXCLUDED.BaseValuta"
            << "01 02 10";
        QTest::newRow("a currency added and named the base one")
            << "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) VALUES"
               " (1, 805, '0005', 'یورو', 5);"
               "UPDATE Main.Tbl_SystemManager SET BaseValuta = 805 WHERE Company = 1"
            << "01 02 10";
        QTest::newRow("base currency deleted")
            << "DELETE FROM Tbl_Acc_DefineValuta WHERE Company = 1 AND RecNo = 805" << "01 02 10";
        QTest::newRow("settings name no base currency")
            << "UPDATE Main.Tbl_SystemManager SET BaseValuta = NULL WHERE Company = 1" << "01 02 10";
        // One statement larger than what the planner knew of the lines: receipts and their hand-overs.
        QTest::newRow("a thousand cheques received and handed over at once")
            << "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
               "AdvertNo, DayNo, DocumentDate, IndexKind, IndexNow, RNPersona) SELECT 1, 20000 + g, "
               "'1403/01/01', CASE WHEN g % 2 = 0 THEN 207 ELSE 208 END, 20000 + g, 20000 + g, 20000 + g, '1403/10/' || lpad((1 + g % "
               "28)::text, 2, '0'), CASE WHEN g % 2 = 0 THEN 0 ELSE 2 END, 1, 601 FROM generate_series(1, "
               "1200) g;"
               "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial, Date, Num,"
               " AdvertRecNo) SELECT 1, 20000 + g, 20000 + g, 1, 'K', 3000 + (g + 1) / 2, '1404/02/01', 1000 * g,"
               " CASE WHEN g % 2 = 1 AND g < 1200 THEN 20001 + g END FROM generate_series(1, 1200) g"
            << "01 02 03 06 10";
    }
    void keptAfterEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, groups);
        QVERIFY(fRun(change));
        QCOMPARE(stale(), QString());
        // Groups with figures in the year, read once with the sums of the changes not folded yet and
        // once folded.
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(Code, ' ') FROM Exr.SP_Perusal(1, 'Main', NULL, NULL, NULL, '1403/01/01', "
                "'1403/12/30', true)")),
            groups);
        for (const auto &[start, end] :
             {std::pair{"1403/01/01", "1403/12/30"}, std::pair{"1403/03/10", "1403/06/31"},
              std::pair{"1403/04/01", "1403/04/30"}, std::pair{"1403/03/16", "1403/03/20"},
              std::pair{"1403/05/01", "1403/12/31"}}) {
            const QString s = QString::fromLatin1(start), e = QString::fromLatin1(end);
            QCOMPARE(overview(s, e), overviewOfMovements(s, e));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Exr.Tbl_TreasuryMonthDelta WHERE Company = 1")),
                 QStringLiteral("0"));
    }

    // The header trigger keeps the plan of a session's first statement: a change of one document's date
    // first, then of a thousand documents' dates, still moves every line's movements.
    void keptAfterSmallThenLargeHeaderChange()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, AdvertNo,"
            " DayNo, DocumentDate, IndexKind, IndexNow, CodeCash) SELECT 1, 30000 + g, '1403/01/01', 201,"
            " 30000 + g, 30000 + g, 30000 + g, '1403/10/01', 0, 1, 'C01' FROM generate_series(1, 1000) g;"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Num) SELECT 1, 30000 + g,"
            " 30000 + g, 1, 10 * g FROM generate_series(1, 1000) g")));
        TestDatabase::pReconnectInstallation();
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Exr_HeadDocument SET DocumentDate = '1403/10/02' WHERE Company = 1 AND RecNo = 30001")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Exr_HeadDocument SET DocumentDate = '1403/10/03' "
                                    "WHERE Company = 1 AND RecNo > 30001")));
        QCOMPARE(stale(), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(MoveDate || ' ' || n, ', ' ORDER BY MoveDate) FROM ("
                                       "SELECT MoveDate, count(*) AS n FROM Exr.Tbl_TreasuryMove"
                                       " WHERE Company = 1 AND DRecNo > 30000 GROUP BY MoveDate) x")),
                 QStringLiteral("1403/10/02 1, 1403/10/03 999"));
    }

    // Two sessions change one cheque at once: the hand-over saved while the receipt's change is open
    // waits for it and takes the amount it commits, whichever of the two started first.
    void twoSessionsOnOneCheque_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const QString receipt = QStringLiteral(
            "UPDATE Tbl_Exr_DetailDocument SET Num = Num + 1000 WHERE Company = 1 AND DRecNo = 9201");
        const QString handOver = QStringLiteral(
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "AdvertNo,"
            " DayNo, DocumentDate, IndexKind, IndexNow, RNPersona) SELECT 1, n, '1403/01/01', 208, n, n, n,"
            " '1403/09/01', 2, 1, 601 FROM (SELECT coalesce(max(RecNo), 9300) + 1 AS n FROM "
            "Tbl_Exr_HeadDocument"
            " WHERE Company = 1 AND RecNo >= 9300) x;"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial, Date, Num,"
            " AdvertRecNo) SELECT 1, RecNo, RecNo, 1, 'B', 2001, '1403/10/01', 70000, 9201"
            " FROM Tbl_Exr_HeadDocument WHERE Company = 1 AND RecNo = (SELECT max(RecNo) FROM"
            " Tbl_Exr_HeadDocument WHERE Company = 1 AND RecNo >= 9300)");
        QTest::newRow("receipt first") << receipt << handOver;
        QTest::newRow("hand-over first") << handOver << receipt;
    }
    void twoSessionsOnOneCheque()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        if (fValue(QStringLiteral(
                "SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE Company = 1 AND RecNo = 9201")) ==
            QLatin1String("0"))
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo,"
                " AdvertNo, DayNo, DocumentDate, IndexKind, IndexNow, RNPersona) VALUES"
                " (1, 9201, '1403/01/01', 207, 9, 9, 1, '1403/08/05', 0, 1, 601);"
                "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial, Date, "
                "Num)"
                " VALUES (1, 9201, 9201, 1, 'B', 2001, '1403/10/01', 70000)")));
        const ConnectionTarget target = TestDatabase::fInstallationTarget();
        QCOMPARE(fOpenConnection(QStringLiteral("FirstSession"), target), QString());
        const auto a = [] { return QSqlDatabase::database(QStringLiteral("FirstSession"), false); };
        QVERIFY(fExecText(a(), QStringLiteral("BEGIN")).ok());
        QVERIFY(fExecText(a(), first).ok());
        std::atomic<bool> finished = false;
        QString outcome;
        std::thread other([&] {
            outcome = fOpenConnection(QStringLiteral("SecondSession"), target);
            if (outcome.isEmpty()) {
                const PgResult r =
                    fExecText(QSqlDatabase::database(QStringLiteral("SecondSession"), false), second);
                outcome = r.ok() ? QStringLiteral("saved") : r.error();
            }
            pRemoveConnection(QStringLiteral("SecondSession"));
            finished = true;
        });
        fAwaitLockWait([&] { return finished.load(); });
        const bool waited = !finished;
        QVERIFY(fExecText(a(), QStringLiteral("COMMIT")).ok());
        other.join();
        pRemoveConnection(QStringLiteral("FirstSession"));
        QCOMPARE(outcome, QStringLiteral("saved"));
        QVERIFY(waited);
        QCOMPARE(stale(), QString());
    }

    // A currency added, or a treasury document saved, holds up the other only when the currency changes
    // the base one that the movements read.
    void currencyAndSaveApart_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QString currency = QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) SELECT 1,"
            " max(RecNo) + 1, 'N' || (max(RecNo) + 1), 'درهم', max(CodeValuta) + 1 FROM Tbl_Acc_DefineValuta"
            " WHERE Company = 1");
        QTest::newRow("currency added, then a save") << currency << cashReceipt() << "not waiting";
        QTest::newRow("a save, then a currency added") << cashReceipt() << currency << "not waiting";
        QTest::newRow("base currency changed, then a save")
            << "UPDATE Main.Tbl_SystemManager SET BaseValuta = 802 WHERE Company = 1" << cashReceipt()
            << "saved";
        QTest::newRow("a save, then the base currency changed")
            << cashReceipt() << "UPDATE Main.Tbl_SystemManager SET BaseValuta = 801 WHERE Company = 1"
            << "saved";
    }
    void currencyAndSaveApart()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, outcome);
        QCOMPARE(secondOfTwo(first, second), outcome);
        QCOMPARE(stale(), QString());
    }

    // A user's role reads its company's kept movements and writes none of them, nor runs their keepers.
    void userWritesNothingKept_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("movement written")
            << "INSERT INTO Exr.Tbl_TreasuryMove (Company, DRecNo, Grp, Side, RecNo,"
               " IndexDocument, MoveDate, ByAccounting, Num, Rial) VALUES (1, 1, "
               "'01', 1, 1, 201, '1403/01/01', false, 1, 1)";
        QTest::newRow("movements removed") << "DELETE FROM Exr.Tbl_TreasuryMove";
        QTest::newRow("month sum changed") << "UPDATE Exr.Tbl_TreasuryMonth SET Rial = Rial + 1";
        QTest::newRow("difference appended") << "INSERT INTO Exr.Tbl_TreasuryMonthDelta VALUES (1, "
                                                "'1403/01', '01', 11, 1, 801, 1, 0, false, 1, 1, 1,"
                                                " 1, 1, 1)";
        QTest::newRow("keeper run") << "SELECT Exr.SP_KeepTreasuryMoves(1, '{9101}', '{}', '{}', '{}')";
        QTest::newRow("recompute run") << "SELECT Exr.SP_RecomputeTreasuryMoves(1)";
        QTest::newRow("fold run") << "SELECT Exr.SP_FoldTreasuryMonths(1)";
    }
    void userWritesNothingKept()
    {
        QFETCH(QString, sql);
        QCOMPARE(fConnectAs(1, 2, QStringLiteral("Pass 1234!")), QString());
        const QSqlDatabase db = QSqlDatabase::database(Connection::Main, false);
        QVERIFY(!fExecText(db, sql).ok());
        QVERIFY(fExecText(db, QStringLiteral("SELECT count(*) FROM Exr.Tbl_TreasuryMove")).ok());
        pRestoreInstallation();
        QCOMPARE(stale(), QString());
    }
};

QTEST_MAIN(tst_TreasuryMoves)
#include "tst_treasurymoves.moc"
