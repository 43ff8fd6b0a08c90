#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "master/Unit_Sal_BaseInfo.h"
#include "master/Unit_Sal_DefineSaleCenter.h"

#include <QAction>
#include <QCheckBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 2;    // every right of the supplementary data of the three owners, company 1
constexpr int NoRight = 3;  // none
constexpr int Stranger = 4; // every right, company 2
constexpr int Remover = 5;  // deletes centres and sellers' persons, no right on their supplementary rows
const QList<int> Rights{3006, 3007, 3008, 3014, 3015, 3016, 3017, 3035,
                        3036, 3037, 3038, 3039, 3040, 3041, 3042};

// Company 1: person 101 (seller 1, e-mail and telephones), person 102 (customer 1, nothing to copy), cost
// centre 8 (sale centre 1); company 2: seller 21 and centre 21. Supplementary rows are added by the tests.
const QString Fixture = QStringLiteral(
    "DELETE FROM Sal.Tbl_InfoSeller; DELETE FROM Sal.Tbl_InfoSaleCenter; DELETE FROM Sal.Tbl_InfoCustomer;"
    "DELETE FROM Sal.Tbl_DefineSeller; DELETE FROM Sal.Tbl_DefineSaleCenter; DELETE FROM "
    "Sal.Tbl_DefineCustomer;"
    "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, RNPersona) VALUES (1, 1, 101), (2, 21, 901);"
    "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES (1, 1, 8, '01'),"
    " (2, 21, 18, '01');"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal, CustomerCode) VALUES (1, 1, 102, "
    "'000102');"
    "SELECT dbo.ManageDuplicatePK(1, 'Sal', t) FROM unnest(ARRAY['Tbl_InfoSeller', 'Tbl_InfoSaleCenter',"
    " 'Tbl_InfoCustomer']) t;");

QString fTable(const QString &owner)
{
    return QStringLiteral("Sal.Tbl_Info") + owner;
}

// A user's statement in a transaction rolled back: the server's message, or "rows N".
QString fUserStatement(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.exec(QStringLiteral("BEGIN"));
    QString outcome = q.exec(sql) ? QStringLiteral("rows %1").arg(q.numRowsAffected())
                                  : q.lastError().databaseText().section(u'\n', 0, 0);
    QSqlQuery(QSqlDatabase::database(Connection::Main)).exec(QStringLiteral("ROLLBACK"));
    return outcome;
}

void pFits(QWidget &form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY2(
        form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768,
        qPrintable(
            QStringLiteral("%1x%2").arg(form.frameGeometry().width()).arg(form.frameGeometry().height())));
    form.hide();
}
} // namespace

// The supplementary rows of sellers and sale centres on the server and in the one window that serves the
// three owners, with what is the customers' alone.
class tst_SaleSupplementary : public QObject
{
    Q_OBJECT

    void connectAs(int user)
    {
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        Session.CompanyCode = user == Stranger ? 2 : 1;
        Session.CompanyIsPrimary = true;
        Session.UserCode = user;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int userId, int company, int right) {
            return fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND"
                                         " Company = ? AND StateIndex = ?"),
                          {userId, company, right}) == QLatin1String("1");
        });
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "EMail,"
            " Tel, Mobile, Active) VALUES (1, 101, '000101', 'علی', 'رضایی', 'ali@example.com', '021-1',"
            " '0912', 1), (1, 102, '000102', 'مریم', 'احمدی', NULL, NULL, NULL, 1),"
            " (2, 901, '000901', 'دیگر', 'کس', NULL, NULL, NULL, 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeTask)"
            " VALUES (1, 8, '801', 'فروش شمال', 1), (2, 18, '801', 'فروش دیگری', 1)")));
        pAddUser(Clerk, QStringLiteral("فروش"), Password, Rights);
        pAddUser(NoRight, QStringLiteral("بی حق"), Password);
        pAddUser(Stranger, QStringLiteral("دیگری"), Password, Rights, 2);
        pAddUser(Remover, QStringLiteral("حذف مرکز"), Password, {3035, 3038});
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(Fixture));
        Session.AccCheckNationalCode = false;
        ScriptedResponder::clear();
    }

    // Written by hand: only under the owner's rights, only for an owner of the session's company, one main
    // address and distinct non-empty branch codes per owner.
    void serverRules_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::newRow("seller") << "Seller";
        QTest::newRow("sale centre") << "SaleCenter";
    }
    void serverRules()
    {
        QFETCH(QString, owner);
        const QString table = fTable(owner);
        const QString insert =
            QStringLiteral("INSERT INTO %1 (Company, RecNo, Ref%2, Original, BranchCode) VALUES"
                           " (%3, %4, %5, %6, %7)")
                .arg(table, owner);
        const auto row = [&](int company, int recNo, int ref, int original, const QString &branch) {
            return insert.arg(company).arg(recNo).arg(ref).arg(original).arg(branch);
        };
        QVERIFY(fRun(row(1, 1, 1, 1, QStringLiteral("'B1'"))));
        connectAs(NoRight);
        for (const QString &sql :
             {row(1, 2, 1, 0, QStringLiteral("NULL")), QStringLiteral("UPDATE %1 SET Tel = '1'").arg(table),
              QStringLiteral("DELETE FROM %1").arg(table)})
            QVERIFY2(fUserStatement(sql).contains(QStringLiteral("permission denied")), qPrintable(sql));
        connectAs(Clerk);
        QCOMPARE(fUserStatement(row(1, 2, 1, 0, QStringLiteral("NULL"))), QStringLiteral("rows 1"));
        QCOMPARE(fUserStatement(QStringLiteral("UPDATE %1 SET Tel = '1'").arg(table)),
                 QStringLiteral("rows 1"));
        // No owner of that key in the company, a second main address, a branch code again.
        QVERIFY(fUserStatement(row(1, 2, 77, 0, QStringLiteral("NULL"))).contains(QStringLiteral("fk_")));
        QVERIFY(
            fUserStatement(row(1, 2, 1, 1, QStringLiteral("NULL"))).contains(QStringLiteral("_original")));
        QVERIFY(fUserStatement(row(1, 2, 1, 0, QStringLiteral("'B1'"))).contains(QStringLiteral("_branch")));
        QVERIFY(fRun(row(1, 3, 1, 0, QStringLiteral("''"))));
        QCOMPARE(fUserStatement(row(1, 2, 1, 0, QStringLiteral("''"))), QStringLiteral("rows 1"));
        // Another company's clerk neither sees nor writes company 1's rows.
        connectAs(Stranger);
        QCOMPARE(fUserStatement(QStringLiteral("DELETE FROM %1").arg(table)), QStringLiteral("rows 0"));
        QVERIFY(!fUserStatement(row(1, 9, 1, 0, QStringLiteral("NULL"))).startsWith(u'r'));
        QVERIFY(!fUserStatement(row(2, 9, 1, 0, QStringLiteral("NULL"))).startsWith(u'r'));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM %1").arg(table)), QStringLiteral("2"));
    }

    // A centre or seller deleted takes its rows with it, in the same statement, whatever its deleter's
    // rights on the rows.
    void ownerTakesItsRows()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_InfoSaleCenter (Company, RecNo, RefSaleCenter) VALUES"
                                " (1, 1, 1); INSERT INTO Sal.Tbl_InfoSeller (Company, RecNo, RefSeller)"
                                " VALUES (1, 1, 1)")));
        connectAs(Remover);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineSaleCenter WHERE RecNo = 1")),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineSeller WHERE Company = 1")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT (SELECT count(*) FROM Sal.Tbl_InfoSaleCenter) + (SELECT count(*)"
                                  " FROM Sal.Tbl_InfoSeller)")),
            QStringLiteral("0"));
    }

    // The window for a seller and for a centre: no freight address, shop sign or copy from the account; a
    // person's telephones proposed, a centre's not; the main address once; saved, edited and deleted on the
    // owner's own table.
    void window_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("proposedTel");
        QTest::newRow("seller") << "Seller" << 2 << "021-1";
        QTest::newRow("sale centre") << "SaleCenter" << 4 << "";
    }
    void window()
    {
        QFETCH(QString, owner);
        QFETCH(int, state);
        QFETCH(QString, proposedTel);
        connectAs(Clerk);
        TForm_Sal_BaseInfo form(nullptr, owner == QLatin1String("Seller") ? SalInfoOwner::Seller
                                                                          : SalInfoOwner::SaleCenter);
        form.pManagerForm(1, state, 101, QStringLiteral("01"), QStringLiteral("مالک"));
        pFits(form);
        QVERIFY(!form.CheckBox_Transport->isVisibleTo(&form));
        QVERIFY(!form.MyEdit_Tableau->isVisibleTo(&form));
        QVERIFY(!form.AclTransfer->isVisible());
        // Nothing to edit or delete yet: nothing happens and nothing is said.
        form.AclEdit->trigger();
        form.AclDelete->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(ScriptedResponder::shown().size(), 0);
        for (const QString &branch : {QStringLiteral("B1"), QStringLiteral("B1"), QStringLiteral("B2")}) {
            ScriptedResponder::clear();
            form.AclNew->trigger();
            QCOMPARE(form.MyEdit_Tel->text(), proposedTel);
            QVERIFY(form.CheckBox_Original->isChecked());
            form.pTakeCity(PickedPlace{21, 8, QStringLiteral("کرج"), QStringLiteral("026")});
            form.MyEdit_BranchCode->setText(branch);
            form.AclOk->trigger();
            if (form.fEditing()) {
                // The second main address, then the same branch code, are refused with their messages.
                QCOMPARE(fShownMessages(), QStringList{QStringLiteral("نشانی اصلی معرفی شده است.")});
                ScriptedResponder::clear();
                form.CheckBox_Original->setChecked(false);
                form.AclOk->trigger();
                if (branch == QLatin1String("B1")) {
                    QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد شعبه تکراري مي باشد")});
                    form.AclUndo->trigger();
                    continue;
                }
            }
            QCOMPARE(fShownMessages(), QStringList());
        }
        const QString rows =
            QStringLiteral("SELECT string_agg(concat_ws(':', BranchCode, Original, RefCity, Code),"
                           " ' ' ORDER BY RecNo) FROM %1 WHERE Ref%2 = 1")
                .arg(fTable(owner), owner);
        QCOMPARE(fValue(rows), QStringLiteral("B1:1:21:026 B2:0:21:026"));
        QCOMPARE(form.ADO_BaseInfo->recordCount(), 2);
        QVERIFY(form.ADO_BaseInfo->locate({QStringLiteral("BranchCode")}, {QStringLiteral("B2")}));
        form.AclEdit->trigger();
        form.MyEdit_Address->setText(QStringLiteral("میدان آزادی"));
        form.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT Address FROM %1 WHERE BranchCode = 'B2'").arg(fTable(owner))),
                 QStringLiteral("میدان آزادی"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM %1").arg(fTable(owner))), QStringLiteral("1"));
    }

    // With the national-code checks on, a typed postal code must be valid; an address without one is kept.
    void postalCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("invalid") << "12"
                                 << "کد پستی وارد شده صحیح نمی باشد";
        QTest::newRow("valid") << "1345678901"
                               << "";
        QTest::newRow("none") << ""
                              << "";
    }
    void postalCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        connectAs(Clerk);
        Session.AccCheckNationalCode = true;
        TForm_Sal_BaseInfo form(nullptr, SalInfoOwner::SaleCenter);
        form.pManagerForm(1, 4, 8, QStringLiteral("01"), QStringLiteral("فروش شمال"));
        form.AclNew->trigger();
        form.pTakeCity(PickedPlace{21, 8, QStringLiteral("کرج"), QStringLiteral("026")});
        form.MyEdit_PostalCode->setText(code);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_InfoSaleCenter")),
                 refusal.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // The centres window opens the centre's supplementary data through the hook the module registers, and a
    // seller's window will through its own.
    void openedThroughHooks()
    {
        pRegisterSalSupplementaryForms();
        connectAs(Clerk);
        TForm_Sal_DefineSaleCenter centres;
        QVERIFY(centres.AclBaseInfo->isVisible());
        centres.AclBaseInfo->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: اطلاعات تکميلي")});
        ScriptedResponder::clear();
        Registry::fCallHook(QStringLiteral("TForm_Sal_BaseInfo.Seller"),
                            {1, QStringLiteral("000101"), QStringLiteral("علی رضایی"), 2, 101});
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: اطلاعات تکميلي")});
    }

    // A customer's copy from an account that has nothing to copy adds nothing and says so.
    void copyWithNothingSaysSo()
    {
        connectAs(Clerk);
        TForm_Sal_BaseInfo form;
        form.pManagerForm(1, 2, 102, QStringLiteral("000102"), QStringLiteral("مریم احمدی"));
        QVERIFY(form.AclTransfer->isVisible());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclTransfer->trigger();
        QCOMPARE(fShownMessages().last(), QStringLiteral("اطلاعاتی برای انتقال از تفضیلی یافت نشد."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_InfoCustomer")), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_SaleSupplementary)
#include "tst_salesupplementary.moc"
