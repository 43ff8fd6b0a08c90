#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "invoices/Unit_Buy_BuyDailyDocumentMoein.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Buyer = 3;      // the invoice's rights, not its accounts
constexpr int Accountant = 4; // the invoice's rights and its accounts (2151)
constexpr int Other = 5;      // the accounts right, another issuer's invoices not granted
constexpr int Stranger = 6;   // every right, in company 2

QVariantMap fHeader(const QVariant &formal)
{
    return {{QStringLiteral("RecNo"), 0},
            {QStringLiteral("FiscalYear"), Year},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
            {QStringLiteral("RNCellar"), 500},
            {QStringLiteral("RNFormal"), formal},
            {QStringLiteral("IndexBase"), 1000},
            {QStringLiteral("IndexState"), 1}};
}

QVariantMap fLine(int item, int costCenter = 0, int project = 0)
{
    QVariantMap line{{QStringLiteral("RNObject"), item},
                     {QStringLiteral("RNScruple"), 101},
                     {QStringLiteral("Value"), QStringLiteral("1")},
                     {QStringLiteral("DRecNo"), 0},
                     {QStringLiteral("AdvertNo"), item * 100 + costCenter + project}};
    if (costCenter) line.insert(QStringLiteral("RNCostCenter"), costCenter);
    if (project) line.insert(QStringLiteral("RNProject"), project);
    return line;
}

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

template <typename F> QString fRefusal(F &&call)
{
    try {
        call();
    } catch (const CellarDocumentRefused &e) {
        return QStringLiteral("%1/%2:%3").arg(e.Code).arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QString() : result.error().section(u'\n', 0, 0);
}

// The rows' accounts in row order, "-" for none.
QString fAccounts(int recNo)
{
    return fValue(QStringLiteral("SELECT string_agg(coalesce(AccRNMoein::text, '-'), ' ' ORDER BY Row) "
                                 "FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                  {recNo});
}

int fRowKey(int recNo, int row)
{
    return fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? AND Row = ?"),
                  {recNo, row})
        .toInt();
}

// The invoice's version as its accounts window reads it now.
QVariant fInvoiceVersion(int recNo)
{
    return fRecordVersion(QStringLiteral("clr.document"), {QString::number(recNo)});
}
} // namespace

// The accounts of purchase invoice rows, held by the server for every writer: given by group after every
// save (a project's map row before a cost centre's before the group's own, the role by the counterpart's
// kind, active accounts only), typed by hand or asked for only with right 2151, never once posted, and
// never written by anyone else: not by a user's direct statement, not through the invoice's save, not by
// the installation role's own statement.
class tst_BuyInvoiceAccounts : public QObject
{
    Q_OBJECT

    int fSaved(const QVariant &formal, const QList<QVariantMap> &lines, int user = Buyer)
    {
        pAs(user);
        const int recNo = BuyDailyDocumentsData::fSave(fHeader(formal), lines).RecNo;
        pRestoreInstallation();
        return recNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0, 1), (3, 1, '1003', 'میز', 101, NULL, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, CodeGroup, NameGroup, RNChild)"
            " VALUES (20, 1, '20', 'ابزار', 0), (21, 1, '21', 'اثاث', 0);"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RecNo, RNObject, RNGroup) VALUES (1, 1, 1, 20), (1, "
            "2, 3, 21);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'فروشنده');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active, "
            "IndexTypeCostCenter) VALUES (1, 40, '40', 'تولید', 1, 1), (1, 41, '41', 'اداری', 1, 2);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 50, '50', 'طرح', 1);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) VALUES "
            "(1, 71, '71', 'خرید', 1), (1, 72, '72', 'خرید تولید', 1), (1, 73, '73', 'خرید طرح', 1), "
            "(1, 74, '74', 'خرید اداری', 1), (1, 75, '75', 'خرید بی طرف', 1), (1, 79, '79', 'بسته', 0), "
            "(2, 88, '88', 'دیگری', 1);"
            // The group's own row for any type (persons 71, none 75) and for type 2 (74, newer), its cost
            // centre's and its project's rows; the other group's account is closed.
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, RNCostCenter, "
            "RNProject, IndexTypeCostCenter, RNMoein5, RNMoein7) VALUES "
            "(1, 1, 1, 20, NULL, NULL, NULL, 75, 71), (2, 1, 1, 20, 40, NULL, 1, NULL, 72), "
            "(3, 1, 1, 20, NULL, 50, NULL, NULL, 73), (4, 1, 1, 21, NULL, NULL, NULL, NULL, 79);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', StateFormal = '0', RowCostCenter = 1, "
            "RowProject = 1 "
            "WHERE IndexKind = 1169")));
        const QList<int> invoice{2146, 2147, 2148, 2149, 2150, 1268};
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, invoice);
        pAddUser(Accountant, QStringLiteral("حسابدار"), Password, invoice + QList<int>{2151});
        pAddUser(Other, QStringLiteral("حسابدار دیگر"), Password, invoice + QList<int>{2151});
        pAddUser(Stranger, QStringLiteral("حسابدار شرکت دیگر"), Password, invoice + QList<int>{2151}, 2);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
            "ViewDocument, InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active)"
            " SELECT row_number() OVER (), 1, 500, u, 1, 1, 1, 1, 1, 1 FROM unnest(ARRAY[3, 4, 5]) u;"
            "INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, AccessEdit, "
            "AccessDelete) VALUES (1, 4, 3, 2500, 1, 1, 1)")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        Session.UserCode = 0;
        Session.CompanyCode = 1;
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject; DELETE FROM "
                           "Tbl_Clr_DetailPrice;"
                           "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                           "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM Tbl_Main_DocumentNumber;"
                           "DELETE FROM Tbl_Main_FiscalYearNumber")));
    }

    // Every save gives the rows their accounts by group, whoever saves: the counterpart's kind chooses the
    // role (a person 7, none 5); a project's row beats a cost centre's, which beats the group's own; a cost
    // centre's row asks for its type; a closed account is no account.
    void assignedAtSave_data()
    {
        QTest::addColumn<QVariant>("formal");
        QTest::addColumn<QString>("accounts");
        QTest::newRow("person") << QVariant(7) << "71 72 73 71 -";
        QTest::newRow("no counterpart") << QVariant() << "75 75 75 75 -";
    }
    void assignedAtSave()
    {
        QFETCH(QVariant, formal);
        QFETCH(QString, accounts);
        const int recNo = fSaved(formal, {fLine(1), fLine(1, 40), fLine(1, 0, 50), fLine(1, 41), fLine(3)});
        QVERIFY(recNo > 0);
        QCOMPARE(fAccounts(recNo), accounts);
        // A new map row of the cost centre's type, older than the group's own, is the group's own for
        // rows of that type.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, "
            "RNGroup, IndexTypeCostCenter, RNMoein5, RNMoein7) VALUES (0, 1, 1, 20, 2, 74, 74)")));
        pAs(Accountant);
        const QList<QVariantMap> done = BuyInvoiceMoeinData::fAssign({recNo});
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_CellarKindMoein WHERE RecNo = 0")));
        QCOMPARE(done.size(), 1);
        QCOMPARE(done[0].value(QStringLiteral("Assigned")).toInt(), 1);
        QCOMPARE(fAccounts(recNo).section(u' ', 3, 3), QStringLiteral("74"));
    }

    // By hand and on request: right 2151, an active account of the session's company, a row of the invoice,
    // another issuer's invoice by the group right, nothing once posted.
    void byHand_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("moein");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("otherRow");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("accounts");
        QTest::newRow("typed") << Accountant << 72 << 1 << false << ""
                               << "72 72";
        QTest::newRow("none") << Accountant << 0 << 2 << false << ""
                              << "- 72";
        QTest::newRow("no right") << Buyer << 72 << 1 << false << "0/0:کاربر اجازه اين عمل را ندارد"
                                  << "71 72";
        QTest::newRow("closed account") << Accountant << 79 << 1 << false << "0/1:حساب معین ردیف معتبر نیست."
                                        << "71 72";
        QTest::newRow("another company's account")
            << Accountant << 88 << 1 << false << "0/1:حساب معین ردیف معتبر نیست."
            << "71 72";
        QTest::newRow("another invoice's row")
            << Accountant << 72 << 1 << true << "0/1:رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."
            << "71 72";
        QTest::newRow("another issuer's")
            << Other << 72 << 1 << false << "7/0:رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."
            << "71 72";
        QTest::newRow("posted") << Accountant << 72 << 5 << false
                                << "0/0:به علت صدور سند حسابداری امکان تغییر معین ها وجود ندارد."
                                << "71 72";
    }
    void byHand()
    {
        QFETCH(int, user);
        QFETCH(int, moein);
        QFETCH(int, state);
        QFETCH(bool, otherRow);
        QFETCH(QString, refusal);
        QFETCH(QString, accounts);
        const int recNo = fSaved(7, {fLine(1), fLine(1, 40)});
        const int other = fSaved(7, {fLine(3)});
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = %1 WHERE RecNo = %2")
                                .arg(state)
                                .arg(recNo)));
        pAs(user);
        const int row = otherRow ? fRowKey(other, 1) : fRowKey(recNo, 1);
        QCOMPARE(fRefusal([&] {
                     BuyInvoiceMoeinData::pSave(recNo,
                                                {{{QStringLiteral("DRecNo"), row},
                                                  {QStringLiteral("RNMoein"), moein},
                                                  {QStringLiteral("AccDes"), QStringLiteral("شرح")}}},
                                                fInvoiceVersion(recNo));
                 }),
                 refusal);
        pRestoreInstallation();
        QCOMPARE(fAccounts(recNo), accounts);
        // The automatic assignment on request gives the first row its map account back, where it may.
        pAs(user);
        QString asked;
        try {
            const QList<QVariantMap> done = BuyInvoiceMoeinData::fAssign({recNo});
            asked = done.value(0).value(QStringLiteral("Refusal")).toString();
        } catch (const SqlError &e) {
            asked = e.text;
        }
        pRestoreInstallation();
        const bool may = user == Accountant && state <= 3;
        QCOMPARE(asked.isEmpty(), may);
        QCOMPARE(fAccounts(recNo), may ? QStringLiteral("71 72") : accounts);
    }

    // Nobody writes an invoice row's account but the assignment: not a user's direct statement (the session
    // switch set by hand too), not the invoice's save with a typed account, not the warehouse's account
    // save, not the installation role's own statement, a new row's neither; another company's user reaches
    // nothing.
    void noOtherWriter()
    {
        const int recNo = fSaved(7, {fLine(1)});
        QCOMPARE(fAccounts(recNo), QStringLiteral("71"));
        const int row = fRowKey(recNo, 1);
        pAs(Accountant);
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT Main.SP_SwitchRule('Buy.InvoiceMoein', true)")).isEmpty());
        QVERIFY(
            !fUserMessage(
                 QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET AccRNMoein = 72 WHERE DRecNo = ?"), {row})
                 .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_AssignInvoiceRows(1, ?)"), {recNo}).isEmpty());
        // The save keeps the stored row's account whatever its line carries, and gives a new row the map's.
        QVariantMap header = fHeader(7);
        header.insert(QStringLiteral("RecNo"), recNo);
        header.insert(QStringLiteral("RecordVersion"),
                      fRecordVersion(QStringLiteral("clr.document"), {QString::number(recNo)}));
        QVariantMap stored = fLine(1);
        stored.insert(QStringLiteral("DRecNo"), row);
        stored.insert(QStringLiteral("CodeMoein"), QStringLiteral("72"));
        QVariantMap added = fLine(1, 40);
        added.insert(QStringLiteral("CodeMoein"), QStringLiteral("73"));
        QCOMPARE(fRefusal([&] {
                     BuyDailyDocumentsData::fSave(header, QList<QVariantMap>{stored, added});
                 }),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fAccounts(recNo), QStringLiteral("71 72"));
        QVERIFY(
            fInstallationMessage(
                QStringLiteral("SELECT Clr.SP_SaveDocumentMoein(1, %1, '[{\"DRecNo\": %2, \"RNMoein\": 73}]',"
                               " Main.Fun_RecordVersion('clr.document', 1, ARRAY['%1']))")
                    .arg(recNo)
                    .arg(row))
                .contains(QStringLiteral("جز با معین گذاری اسناد تغییر نمی کند")));
        QVERIFY(
            fInstallationMessage(
                QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET AccDes = 'x' WHERE DRecNo = %1").arg(row))
                .contains(QStringLiteral("جز با معین گذاری اسناد تغییر نمی کند")));
        // Nor a new row brought with an account (the stored row's twin).
        QVERIFY(fInstallationMessage(
                    QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument SELECT (jsonb_populate_record(d, "
                                   "jsonb_build_object('drecno', d.DRecNo + 100000, 'row', 9))).* FROM "
                                   "Tbl_Clr_DetailDocument d WHERE d.DRecNo = %1")
                        .arg(row))
                    .contains(QStringLiteral("جز با معین گذاری اسناد تغییر نمی کند")));
        pAs(Stranger, 2);
        QCOMPARE(fRefusal([&] {
                     BuyInvoiceMoeinData::pSave(
                         recNo, {{{QStringLiteral("DRecNo"), row}, {QStringLiteral("RNMoein"), 88}}},
                         fInvoiceVersion(recNo));
                 }),
                 QStringLiteral("7/0:رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        QCOMPARE(BuyInvoiceMoeinData::fAssign({recNo}).value(0).value(QStringLiteral("Refusal")).toString(),
                 QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        pRestoreInstallation();
        QCOMPARE(fAccounts(recNo), QStringLiteral("71 72"));
    }
};

QTEST_MAIN(tst_BuyInvoiceAccounts)
#include "tst_buyinvoiceaccounts.moc"
