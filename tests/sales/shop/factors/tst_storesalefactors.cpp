#include "../older/StoreSalTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "shop/factors/Unit_Store_FactorsData.h"

#include <QTest>

using namespace UserRoles;
using namespace StoreSalTestData;

namespace {
const QString Negative = QStringLiteral("مبلغ سند منفی می شود.");
const QString NoRightText = QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
// The last argument of a step on sale %1 as its window sends it: the sale's version as read now.
const QString Held = QStringLiteral("p_version => Main.Fun_RecordVersion('sal.storesal', 1, ARRAY['%1']))");

// Factors of the older shop sale on top of the shop's fixture (22 an optional deduction of the document
// total spread equally, 15 a mandatory 5 % addition after it): 22's condition of 1403 gives 1000; 40 the
// shop's amount discount (spread by amount), 41 its percent discount (per row), 42 a percent discount of
// no condition; 43 an optional neutral amount of 50 on each row. Cashier 3 may change (3120) and delete
// (3121) a sale's factors, cashier 6 neither.
const QString Factors = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, IndexValue,"
    " IndexSpecial, IsActive) VALUES (1, 40, 1, '108', 'تخفیف مبلغی فروشگاه', 3, 2, 1, 2, 2, 2, 1, 1, 4, 1),"
    " (1, 41, 1, '109', 'تخفیف درصدی فروشگاه', 3, 2, 2, 2, 1, 2, 1, 2, 5, 1),"
    " (1, 42, 1, '110', 'تخفیف درصدی کهنه', 3, 2, 2, 2, 1, 2, 1, 2, 5, 0),"
    " (1, 43, 1, '111', 'خنثی', 1, 3, 2, 2, 1, 2, 1, 1, 1, 1);"
    "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) VALUES"
    " (1, 221, 22, '1403/01/01', '1403/12/29', 2), (1, 401, 40, '1403/01/01', '1403/12/29', 2),"
    " (1, 411, 41, '1403/01/01', '1403/12/29', 2), (1, 431, 43, '1403/01/01', '1403/12/29', 2);"
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo) VALUES (1, 2211, 221), (1, 4011, 401),"
    " (1, 4111, 411), (1, 4311, 431);"
    "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount) VALUES"
    " (1, 22111, 2211, 1, 999999999999, 1, 1000), (1, 40111, 4011, 1, 999999999999, 1, 1),"
    " (1, 41111, 4111, 1, 999999999999, 1, 1), (1, 43111, 4311, 1, 999999999999, 1, 50);"
    "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES (1, 3, 3120), (1, 3, 3121);");
const QString Mandatory15 = QStringLiteral(
    "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) VALUES"
    " (1, 151, 15, '1403/01/01', '1403/12/29', 2);"
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo) VALUES (1, 1511, 151);"
    "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount) VALUES"
    " (1, 15111, 1511, 1, 999999999999, 1, 5);");
const QString NoMandatory15 = QStringLiteral(
    "DELETE FROM Sal.Tbl_DetailStepwise WHERE RecNo = 15111; DELETE FROM Sal.Tbl_DetailClause WHERE DRecNo ="
    " 1511; DELETE FROM Sal.Tbl_HeadClause WHERE RecNo = 151;");

// The stored factor rows of a sale: "radif:factor:parameter:amount" in row and factor order, "none".
QString stored(int recNo)
{
    return fValue(QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', Radif, RefBelong,"
                                 " coalesce(trim_scale(Amount)::text, '-'), trim_scale(AmountBelong)), ' '"
                                 " ORDER BY Radif, RefBelong), 'none') FROM Sal.Tbl_StoreSal_Avamel"
                                 " WHERE Company = 1 AND RefRecNo = ?"),
                  {recNo});
}

// The sale's rows after their factors: "radif:inc:dec:customer" in Radif order.
QString totals(int recNo)
{
    return fValue(QStringLiteral("SELECT string_agg(concat_ws(':', Radif, trim_scale(INC), trim_scale(DEC),"
                                 " trim_scale(CustomerFee)), ' ' ORDER BY Radif) FROM Sal.Tbl_StoreSal_List"
                                 " WHERE Company = 1 AND RefRecNo = ?"),
                  {recNo});
}
} // namespace

// The amount factors and the discount of an older shop sale: valued by the server over the sale's rows with
// the sales' factor evaluation, stored by its functions only, never past the sale's total, under the rights.
class tst_StoreSaleFactors : public QObject
{
    Q_OBJECT

    int m_next = 5000;

    // A new open sale of user with three rows of 1000 (item 1 twice and item 2, one unit each): its key.
    int openSale(int user = Cashier)
    {
        [&] { QCOMPARE(fActAs(user), QString()); }();
        const int recNo = ++m_next;
        for (const int item : {1, 2, 1})
            [&] {
                QCOMPARE(fOutcome([&] {
                             StoreSalData::fPost(
                                 fGoods(recNo, item, QStringLiteral("1"), QStringLiteral("1000")));
                         }),
                         QStringLiteral("done"));
            }();
        return recNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        StoreSalTestData::pCreateDatabase();
        QVERIFY(fRun(Factors));
    }
    void cleanupTestCase() { pDropDatabase(); }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(Clear + NoMandatory15));
        Session.CompanyCode = 1;
    }

    // A factor stored through the save is the server's value: its conditions' amount spread so that the
    // shares make it exactly, one parameter for all rows, a row's parameter set by hand, a percentage per
    // row, a neutral amount that moves no total; the rows' totals follow.
    void storedAsValued_data()
    {
        QTest::addColumn<int>("belong");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<int>("handRow");
        QTest::addColumn<QString>("handParameter");
        QTest::addColumn<QString>("factors");
        QTest::addColumn<QString>("rowTotals");
        QTest::newRow("condition's amount spread equally")
            << 22 << QString() << 0 << QString() << QStringLiteral("1:22:333:333 2:22:333:333 3:22:334:334")
            << QStringLiteral("1:0:333:667 2:0:333:667 3:0:334:666");
        QTest::newRow("one parameter for all rows")
            << 22 << QStringLiteral("600") << 0 << QString()
            << QStringLiteral("1:22:200:200 2:22:200:200 3:22:200:200")
            << QStringLiteral("1:0:200:800 2:0:200:800 3:0:200:800");
        QTest::newRow("a row's parameter by hand") << 22 << QString() << 2 << QStringLiteral("100")
                                                   << QStringLiteral("1:22:333:333 2:22:100:100 3:22:334:334")
                                                   << QStringLiteral("1:0:333:667 2:0:100:900 3:0:334:666");
        QTest::newRow("percentage per row") << 41 << QStringLiteral("10") << 0 << QString()
                                            << QStringLiteral("1:41:10:100 2:41:10:100 3:41:10:100")
                                            << QStringLiteral("1:0:100:900 2:0:100:900 3:0:100:900");
        QTest::newRow("neutral") << 43 << QString() << 0 << QString()
                                 << QStringLiteral("1:43:50:50 2:43:50:50 3:43:50:50")
                                 << QStringLiteral("1:0:0:1000 2:0:0:1000 3:0:0:1000");
    }
    void storedAsValued()
    {
        QFETCH(int, belong);
        QFETCH(QString, parameter);
        QFETCH(int, handRow);
        QFETCH(QString, handParameter);
        QFETCH(QString, factors);
        QFETCH(QString, rowTotals);
        const int recNo = openSale();
        QList<StoreFactorParameter> hand;
        if (handRow) hand.append({handRow, handParameter});
        QString shown;
        for (const StoreFactorRow &row : StoreFactorsData::fValued(recNo, belong, parameter, hand))
            shown += QStringLiteral("%1:%2 ").arg(row.Radif).arg(row.AmountBelong.toDouble());
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSave(recNo, belong, parameter, hand); }),
                 QStringLiteral("done"));
        QCOMPARE(stored(recNo), factors);
        QCOMPARE(totals(recNo), rowTotals);
        // The window was shown what the save stored.
        QString kept;
        for (const QString &line : factors.split(u' '))
            kept += line.section(u':', 0, 0) + u':' + line.section(u':', 3, 3) + u' ';
        QCOMPARE(shown, kept);
    }

    // Factors of lower calculation priority are in the base of a percentage; a mandatory factor comes with
    // any save and stays; taking a factor off values the others again.
    void cascadeAndMandatory()
    {
        QVERIFY(fRun(Mandatory15));
        const int recNo = openSale();
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSave(recNo, 22, QStringLiteral("300")); }),
                 QStringLiteral("done"));
        QCOMPARE(stored(recNo),
                 QStringLiteral("1:15:5:45 1:22:100:100 2:15:5:45 2:22:100:100 3:15:5:45 3:22:100:100"));
        QCOMPARE(fOutcome([&] { StoreFactorsData::fDelete(recNo, 15); }),
                 QStringLiteral("عامل انتخابی اجباری می باشد."));
        QCOMPARE(fOutcome([&] { StoreFactorsData::fDelete(recNo, 22); }), QStringLiteral("done"));
        QCOMPARE(stored(recNo), QStringLiteral("1:15:5:50 2:15:5:50 3:15:5:50"));
        QCOMPARE(totals(recNo), QStringLiteral("1:50:0:1050 2:50:0:1050 3:50:0:1050"));
    }

    // A discount or deduction that would take the sale below zero is refused with nothing stored, through
    // the save and the discount alike; so is the delete of an addition that carried a deduction.
    void neverNegative_data()
    {
        QTest::addColumn<int>("belong");
        QTest::addColumn<QString>("parameter");
        QTest::newRow("amount discount past the total") << 40 << QStringLiteral("3001");
        QTest::newRow("deduction parameter past the total") << 22 << QStringLiteral("5000");
        QTest::newRow("percent past the whole") << 41 << QStringLiteral("101");
        QTest::newRow("a row's parameter past the total") << 22 << QStringLiteral("row:2:4000");
    }
    void neverNegative()
    {
        QFETCH(int, belong);
        QFETCH(QString, parameter);
        const int recNo = openSale();
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSave(recNo, 43); }), QStringLiteral("done"));
        const QString before = stored(recNo) + totals(recNo);
        QString outcome;
        if (parameter.startsWith(QLatin1String("row:")))
            outcome = fOutcome([&] {
                StoreFactorsData::fSave(
                    recNo, belong, {},
                    {{parameter.section(u':', 1, 1).toInt(), parameter.section(u':', 2, 2)}});
            });
        else if (belong == 40 || belong == 41)
            outcome = fOutcome([&] {
                StoreFactorsData::fDiscount(recNo, belong == 40 ? parameter : QString(),
                                            belong == 41 ? parameter : QString());
            });
        else
            outcome = fOutcome([&] { StoreFactorsData::fSave(recNo, belong, parameter); });
        QCOMPARE(outcome, Negative);
        QCOMPARE(stored(recNo) + totals(recNo), before);
        // The same by direct SQL of the user's role.
        QCOMPARE(fUserMessage(QString(QStringLiteral(
                                          "SELECT Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(%1, 22, 99999, ") +
                                      Held)
                                  .arg(recNo)),
                 Negative);
        QCOMPARE(stored(recNo) + totals(recNo), before);
    }

    // The installation's own statements cannot take a sale below zero either: each statement is measured on
    // what it leaves.
    void installationHeldToo_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        QTest::newRow("deduction past the total")
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_StoreSal_Avamel (Company, RefRecNo, Radif, RefBelong, IndexType,"
                   " AmountBelong) VALUES (1, %1, 1, 22, 2, 101)")
            << true;
        QTest::newRow("price lowered under the deductions")
            << QStringLiteral("UPDATE Sal.Tbl_StoreSal_List SET Rate = 800 WHERE RefRecNo = %1 AND Radif = 1")
            << true;
        QTest::newRow("row added at no price, then its deduction")
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_StoreSal_List (RefRecNo, Company, Radif, RNCellar, RNObject,"
                   " RNScruple, Qty, Rate) VALUES (%1, 1, 4, 500, 2, 101, 1, 0);"
                   " INSERT INTO Sal.Tbl_StoreSal_Avamel (Company, RefRecNo, Radif, RefBelong, IndexType,"
                   " AmountBelong) VALUES (1, %1, 4, 22, 2, 200)")
            << true;
        QTest::newRow("price lowered to nothing left")
            << QStringLiteral("UPDATE Sal.Tbl_StoreSal_List SET Rate = 900 WHERE RefRecNo = %1 AND Radif = 1")
            << false;
        QTest::newRow("an addition before the deduction it carries")
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_StoreSal_Avamel (Company, RefRecNo, Radif, RefBelong, IndexType,"
                   " AmountBelong) VALUES (1, %1, 2, 43, 1, 500); UPDATE Sal.Tbl_StoreSal_Avamel SET"
                   " AmountBelong = AmountBelong + 500 WHERE RefRecNo = %1 AND Radif = 1 AND RefBelong = 22")
            << false;
    }
    void installationHeldToo()
    {
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        const int recNo = openSale();
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSave(recNo, 22, QStringLiteral("2900")); }),
                 QStringLiteral("done"));
        const QString before = stored(recNo) + totals(recNo);
        pRestoreInstallation();
        QCOMPARE(fRun(sql.arg(recNo)), !refused);
        if (refused) QCOMPARE(stored(recNo) + totals(recNo), before);
    }

    // Two cashiers on one sale at once, the second's discount sent with the version both read: the second
    // waits for the first and is refused as changed since, so the first's discount alone is stored.
    void twoCashiersAtOnce()
    {
        const int recNo = openSale();
        const QString result = fSecondOfTwoSessions(
            QString(QStringLiteral("SELECT Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(%1, 22, 2000, ") + Held)
                .arg(recNo),
            QStringLiteral("SELECT Sal.SP_StoreSal_Discount(%1, 900, NULL, p_version => %2)")
                .arg(recNo)
                .arg(
                    fValue(QStringLiteral("SELECT Main.Fun_RecordVersion('sal.storesal', 1, ARRAY[?::text])"),
                           {recNo})),
            Cashier, Other, Password);
        QVERIFY2(result.contains(QStringLiteral("این سند در جای دیگر تغییر یافته است")), qPrintable(result));
        QCOMPARE(fValue(QStringLiteral("SELECT Sal.Fun_StoreSal_Total(1, ?)"), {recNo}).toDouble(), 1000.0);
    }

    // The discount: an amount spread over the rows by their amounts so that it makes the amount exactly, or a
    // percentage per row; nothing without a value, nor when its factor has no condition on the sale's date.
    void discount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<bool>("conditionOff");
        QTest::addColumn<QString>("factors");
        QTest::newRow("amount") << QStringLiteral("1,000") << QString() << false
                                << QStringLiteral("1:40:333:333 2:40:333:333 3:40:334:334");
        QTest::newRow("percent") << QString() << QStringLiteral("5") << false
                                 << QStringLiteral("1:41:5:50 2:41:5:50 3:41:5:50");
        QTest::newRow("nothing typed") << QString() << QStringLiteral("0") << false << QStringLiteral("none");
        QTest::newRow("no condition today")
            << QString() << QStringLiteral("5") << true << QStringLiteral("none");
    }
    void discount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, percent);
        QFETCH(bool, conditionOff);
        QFETCH(QString, factors);
        if (conditionOff)
            QVERIFY(fRun(
                QStringLiteral("UPDATE Sal.Tbl_HeadClause SET EndDate = '1403/01/31' WHERE RecNo = 411")));
        const int recNo = openSale();
        QCOMPARE(fOutcome([&] { StoreFactorsData::fDiscount(recNo, amount, percent); }),
                 QStringLiteral("done"));
        QCOMPARE(stored(recNo), factors);
        if (conditionOff)
            QVERIFY(fRun(
                QStringLiteral("UPDATE Sal.Tbl_HeadClause SET EndDate = '1403/12/29' WHERE RecNo = 411")));
    }

    // A user's role writes no factor row directly, and the functions hold the rights: a new optional factor
    // with the right to sell, a change of a stored one with 3120, a delete with 3121; another company's sale
    // is not there; a mandatory or inactive factor is not added by hand, a definite one takes no parameter.
    void userAttacks_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("insert")
            << int(Cashier)
            << QStringLiteral("INSERT INTO Sal.Tbl_StoreSal_Avamel (Company, RefRecNo, Radif, RefBelong,"
                              " IndexType, AmountBelong) VALUES (1, %1, 1, 22, 2, 999)")
            << QString();
        QTest::newRow("update")
            << int(Cashier)
            << QStringLiteral("UPDATE Sal.Tbl_StoreSal_Avamel SET AmountBelong = 1 WHERE RefRecNo = %1")
            << QString();
        QTest::newRow("delete") << int(Cashier)
                                << QStringLiteral("DELETE FROM Sal.Tbl_StoreSal_Avamel WHERE RefRecNo = %1")
                                << QString();
        QTest::newRow("internal writer")
            << int(Cashier) << QStringLiteral("SELECT Sal.SP_StoreSal_StoreFactors(1, %1, '[]')")
            << QString();
        QTest::newRow("change without 3120")
            << int(NoRight)
            << (QStringLiteral("SELECT Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(%1, 22, 30, ") + Held)
            << NoRightText;
        QTest::newRow("delete without 3121")
            << int(NoRight) << (QStringLiteral("SELECT Sal.SP_StoreSal_DeleteAvamel(%1, 22, ") + Held)
            << NoRightText;
        QTest::newRow("another company")
            << int(Stranger)
            << (QStringLiteral("SELECT Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(%1, 22, 30, NULL, 1, ") + Held)
            << QStringLiteral("فروش انتخابی موجود نمی باشد.");
        QTest::newRow("mandatory by hand")
            << int(Cashier)
            << (QStringLiteral("SELECT Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(%1, 15, ") + Held)
            << QStringLiteral("عامل «عوارض» از عوامل اختیاری فعال نیست.");
        QTest::newRow("inactive")
            << int(Cashier)
            << (QStringLiteral("SELECT Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(%1, 42, 5, ") + Held)
            << QStringLiteral("عامل «تخفیف درصدی کهنه» از عوامل اختیاری فعال نیست.");
        QTest::newRow("a company setting")
            << int(Cashier)
            << (QStringLiteral("SELECT set_config('tarvanel.company', '2', false),"
                               " Sal.SP_StoreSal_DeleteAvamel(%1, 22, 2, ") +
                Held)
            << QStringLiteral("<done>");
    }
    void userAttacks()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const int recNo = openSale();
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSave(recNo, 22); }), QStringLiteral("done"));
        const QString before = stored(recNo) + totals(recNo);
        QCOMPARE(fActAs(user), QString());
        const QString message = fUserMessage(sql.arg(recNo));
        if (refusal == QLatin1String("<done>")) {
            QCOMPARE(message, QString());
            QCOMPARE(stored(recNo), QStringLiteral("none"));
            return;
        }
        QVERIFY2(!message.isEmpty(), qPrintable(sql));
        if (!refusal.isEmpty()) QCOMPARE(message, refusal);
        QCOMPARE(stored(recNo) + totals(recNo), before);
    }
};

QTEST_MAIN(tst_StoreSaleFactors)
#include "tst_storesalefactors.moc"
