#include "../vouchers/VoucherTestSupport.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/Unit_Main_Pivot.h"

#include <QScopeGuard>
#include <QTest>

// The vouchers as a source of the shared pivot report, summed on the server for a user's own role: the
// vouchers of issuers the user may not see and the classification corrections are left out, a Moein that
// hides its detail accounts from the user gives its lines without them, and the report needs its right.
namespace {
using namespace VoucherTest;
using namespace UserRoles;

const QString Password = QStringLiteral("Pass 1234!");
constexpr int Accountant = 2; // right 448; sees issuer 3's vouchers, not issuer 5's
constexpr int NoRight = 4;
constexpr int Overseer = 6; // right 448; sees every issuer's vouchers and every detail

// A voucher of company 1 by an issuer; lines as "moein,debtor,creditor,persona" (0: no persona).
bool voucher(int no, const QString &date, int species, int issuer, const QStringList &lines)
{
    if (!run(QStringLiteral(
                 "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                 "DocumentNo, AdvertNo, DocumentDate, DocumentStateNo, SystemDocument, "
                 "CodeDocumentSpecies, IssuantID, BuildID) VALUES (1, ?, ?, ?, ?, ?, 1, 0, ?, ?, 2)"),
             {no, Year, no, no, date, species, issuer}))
        return false;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList l = lines.at(i).split(u',');
        if (!run(QStringLiteral(
                     "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                     "RNMoein, Debtor, Creditor, RNPersona) VALUES (1, ?, ?, ?, ?, ?, ?, "
                     "NULLIF(?, 0))"),
                 {no * 100 + i, no, i + 1, l.at(0).toInt(), l.at(1), l.at(2), l.at(3).toInt()}))
            return false;
    }
    return run(
        QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE Company = 1 "
                       "AND RecNo = ?"),
        {no});
}

// The sums of a layout over the year, or the server's refusal.
QString sums(PivotModel &model, const PivotLayout &layout, const QList<QPair<QStringList, int>> &cells)
{
    model.setLayout(layout);
    try {
        model.pRefresh(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"));
    } catch (const SqlError &e) {
        return e.text.section(u'\n', 0, 0).remove(QStringLiteral("ERROR:  "));
    }
    QStringList out;
    for (const auto &[keys, figure] : cells)
        out << model.fSum(keys, {}, figure).toString();
    return out.join(u' ');
}
} // namespace

class tst_AccountPivot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear());
        QVERIFY(fSetUpKolChart());
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, "
                               "NationalCode, KindId) VALUES (1, 501, '501', 'علی', '0012345678', 7)")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_Consts (Id, GroupId, ConstId, Code, Title) VALUES "
                                    "(9001, 1, 7, '1', 'حقیقی') ON CONFLICT DO NOTHING")));
        pAddUser(Accountant, QStringLiteral("حسابدار"), Password, {448});
        pAddUser(3, QStringLiteral("صادر کننده"), Password);
        pAddUser(NoRight, QStringLiteral("بی اجازه"), Password, {469});
        pAddUser(5, QStringLiteral("پنهان"), Password);
        pAddUser(Overseer, QStringLiteral("ناظر"), Password, {448});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                    "AccessView) VALUES (1, 2, 3, 1000, 1),"
                                    " (1, 6, 2, 1000, 1), (1, 6, 3, 1000, 1), (1, 6, 5, 1000, 1);"
                                    // The persons' Moein hides its detail accounts from the accountant.
                                    "INSERT INTO Tbl_Main_AccessDocumentAccounting (UserID, Company, System, "
                                    "AccessView, ViewProject, "
                                    "ViewCostCenter) VALUES (2, 1, 11, 1, 0, 0)")));
        QVERIFY(voucher(1, QStringLiteral("1403/02/01"), 1, Accountant, {"10,100,0,501", "11,0,100,501"}));
        QVERIFY(voucher(2, QStringLiteral("1403/03/01"), 1, 3, {"10,40,0,0", "11,0,40,501"}));
        QVERIFY(voucher(3, QStringLiteral("1403/03/05"), 1, 5, {"10,7,0,0", "11,0,7,501"}));
        QVERIFY(voucher(4, QStringLiteral("1403/03/06"), 200, Accountant, {"10,9,0,0", "11,0,9,501"}));
        Session.CompanyCode = 1;
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Per Moein and per detail account, as a user who sees everything and as the accountant: the accountant
    // misses issuer 5's voucher, and the persons' credits come without their person.
    void visibility_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("byMoein");
        QTest::addColumn<QString>("byPerson");
        QTest::addColumn<QString>("byNationalCode");
        QTest::newRow("overseer") << Overseer << "147 147 147"
                                  << "100 147"
                                  << "100 147";
        QTest::newRow("accountant") << Accountant << "140 140 140"
                                    << "100 0"
                                    << "100 0";
    }
    void visibility()
    {
        QFETCH(int, user);
        QFETCH(QString, byMoein);
        QFETCH(QString, byPerson);
        QFETCH(QString, byNationalCode);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const auto restore = qScopeGuard([] { pRestoreInstallation(); });
        PivotModel model(21);
        QCOMPARE(
            sums(model, {{"CodeMoein"}, {}, {"Debtor", "Creditor"}}, {{{"1101"}, 0}, {{"1201"}, 1}, {{}, 0}}),
            byMoein);
        QCOMPARE(sums(model, {{"NameFormal"}, {}, {"Debtor", "Creditor"}},
                      {{{QStringLiteral("علی")}, 0}, {{QStringLiteral("علی")}, 1}}),
                 byPerson);
        // A hidden detail account's national code and kind are hidden with it.
        QCOMPARE(sums(model, {{"NationalCode"}, {}, {"Debtor", "Creditor"}},
                      {{{QStringLiteral("0012345678")}, 0}, {{QStringLiteral("0012345678")}, 1}}),
                 byNationalCode);
        QCOMPARE(sums(model, {{"KindFormal"}, {}, {"Debtor", "Creditor"}},
                      {{{QStringLiteral("1-حقیقی")}, 0}, {{QStringLiteral("1-حقیقی")}, 1}}),
                 byNationalCode);
    }

    // Without the report's right the sums and the source itself are refused; a direct call of the source
    // by the accountant still holds the rules.
    void rightAndDirectCalls()
    {
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        {
            const auto restore = qScopeGuard([] { pRestoreInstallation(); });
            PivotModel model(21);
            QCOMPARE(sums(model, {{"CodeMoein"}, {}, {"Debtor"}}, {}),
                     QStringLiteral("دسترسی به این گزارش وجود ندارد"));
            QString count;
            QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Acc.Fun_PivotVouchers('1403/01/01', "
                                                 "'1403/12/29')"),
                                  {}, &count),
                     QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        }
        QCOMPARE(fConnectAs(1, Accountant, Password), QString());
        const auto restore = qScopeGuard([] { pRestoreInstallation(); });
        QString shown;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(DocumentNo || ':' || CodeMoein || ':' || "
                                             "coalesce(NameFormal, '-'), ' ' ORDER BY DocumentNo, CodeMoein) "
                                             "FROM Acc.Fun_PivotVouchers('1403/01/01', '1403/12/29')"),
                              {}, &shown),
                 QString());
        QCOMPARE(shown, QStringLiteral("1:1101:علی 1:1201:- 2:1101:- 2:1201:-"));
    }
};

QTEST_MAIN(tst_AccountPivot)
#include "tst_accountpivot.moc"
