#include "FormMessages.h"
#include "ListAnswer.h"
#include "ModalAction.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "Unit_DM_Sale.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "master/Unit_Sal_BaseInfo.h"
#include "master/Unit_Sal_CustomerAddress.h"
#include "master/Unit_Sal_DefineCustomer.h"
#include "master/Unit_Sal_OtherAddress.h"
#include "report/ReportEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace UserRoles;

// Customers on the server and in their windows. Company 1 has persons 101 (000101), 102 (000102), 103 (a
// code too short, 1003), companies 201 (000201) and 202, and cost centre 301; company 2 has person 901 and
// its customer. Clerk holds every customers right and the sale window's edit right (a document's one-off
// buyer is stored under it), NoRight none; Other is a clerk of company 2.
class tst_SaleCustomers : public QObject
{
    Q_OBJECT

    static constexpr int Clerk = 2, NoRight = 3, Other = 4, Linker = 5;
    const QString Password = QStringLiteral("Pass 1234!");
    const QList<int> CustomerRights{3010, 3011, 3012, 3013, 3014, 3015, 3016, 3017};

    static QString fShownDetails()
    {
        QStringList texts;
        for (const ShownDialog &d : ScriptedResponder::shown())
            texts << d.text + u' ' + d.detail;
        return texts.join(u'|');
    }

    static QString count(const QString &where = QStringLiteral("Company = 1"))
    {
        return fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineCustomer WHERE ") + where);
    }

    // A customer of company 1 made by the installation role; its key.
    static int customer(int formal, const QString &code)
    {
        return fValue(QStringLiteral("INSERT INTO Sal.Tbl_DefineCustomer (Company, RefFormal, CustomerCode)"
                                     " VALUES (1, ?, ?) RETURNING RecNo"),
                      {formal, code})
            .toInt();
    }

    static QString agents()
    {
        return fValue(QStringLiteral("SELECT string_agg(c.CustomerCode || ':' || x.RefSeller, ' ' ORDER BY"
                                     " c.CustomerCode, x.RefSeller) FROM Sal.Tbl_SellerCustomer x"
                                     " JOIN Sal.Tbl_DefineCustomer c ON c.Company = x.Company AND c.RecNo ="
                                     " x.RefCustomer"));
    }

    void connectAs(int user)
    {
        QCOMPARE(fConnectAs(user == Other ? 2 : 1, user, Password), QString());
        Session.CompanyCode = user == Other ? 2 : 1;
        Session.CompanyIsPrimary = true;
        Session.UserCode = user;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        // The rights the windows check on the client, as the log-in reads them.
        pSetRightsLookup([](int userId, int company, int right) {
            return fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND"
                                         " Company = ? AND StateIndex = ?"),
                          {userId, company, right}) == QLatin1String("1");
        });
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'a'), (2, 'b')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona,"
            " NationalCode, Address, Tel, Active) VALUES"
            " (1, 101, '000101', 'علی', 'رضایی', '0011223344', 'خیابان آزادی', '021-1', 1),"
            " (1, 102, '000102', 'مریم', 'احمدی', NULL, NULL, NULL, 1),"
            " (1, 103, '1003', 'کوتاه', 'کد', NULL, 'نشانی', NULL, 1),"
            " (2, 901, '000901', 'دیگر', 'شرکت', NULL, NULL, NULL, 1);"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany, NationalCode,"
            " CodeEconomic, Active) VALUES (1, 201, '000201', 'پخش البرز', '10101010', '4111', 1),"
            " (1, 202, '000202', 'x'' OR ''1''=''1', NULL, NULL, 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 301, '000301', 'فروش', 1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal, CustomerCode) VALUES (2, 9, 901, "
            "'000901');"
            "INSERT INTO Main.Tbl_SystemManager (Company, SalLenCustomer, SalLenCustomerCompany) VALUES (1, "
            "6, 6)"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, CustomerRights + QList<int>{3183});
        pAddUser(NoRight, QStringLiteral("بی حق"), Password);
        pAddUser(Other, QStringLiteral("فروشنده دیگر"), Password, CustomerRights, 2);
        // Linker may also add customers' agents (4077), attach files (3233) and print (31).
        pAddUser(Linker, QStringLiteral("سرپرست فروش"), Password,
                 CustomerRights + QList<int>{4077, 3233, 31});
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona, IsActive) VALUES"
            " (1, 1, '000001', 102, 1), (1, 2, '000002', 103, 1), (1, 3, '000003', 201, 0)")));
    }

    void init()
    {
        ScriptedResponder::clear();
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DROP TRIGGER IF EXISTS Trg_Test_Fail ON Sal.Tbl_InfoCustomer")));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Sal.Tbl_OtherAddress; DELETE FROM"
            " Sal.Tbl_SellerCustomer; DELETE FROM Sal.Tbl_AttachFileDocument;"
            " DELETE FROM Sal.Tbl_InfoCustomer; DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = 1")));
        connectAs(Clerk);
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Three accounts, one of a code too short: two customers are made in one go, with their identifiers and
    // the person's address copied as its main address, and the window names the third with its reason.
    void bulkCreationNamesTheRefused()
    {
        TForm_Sal_DefineCustomer form;
        form.pImportFormals({101, 103, 201});
        QVERIFY2(count() == QLatin1String("2"), qPrintable(fShownDetails()));
        const QStringList shown = fShownMessages();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral("1003 - کوتاه کد")) &&
                     shown.first().contains(QStringLiteral("6 رقمي")),
                 qPrintable(shown.first()));
        QVERIFY(!shown.first().contains(QStringLiteral("000101")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws(':', CustomerCode, NationalCode, EconomicCode,"
                                  " LockNational, LockEconomic), ' ' ORDER BY CustomerCode)"
                                  " FROM Sal.Tbl_DefineCustomer WHERE Company = 1")),
            QStringLiteral("000101:0011223344:1:0 000201:10101010:4111:1:1"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT i.Address || ':' || i.Original FROM Sal.Tbl_InfoCustomer i"
                     " JOIN Sal.Tbl_DefineCustomer c ON c.Company = i.Company AND c.RecNo = i.RefCustomer"
                     " WHERE c.RefFormal = 101")),
                 QStringLiteral("خیابان آزادی:1"));
        QCOMPARE(form.ADO_DefineCustomer->asString(QStringLiteral("CustomerCode")), QStringLiteral("000201"));
        // A second run offers nothing new: the two are customers already, and no row is chosen.
        ScriptedResponder::clear();
        form.pImportFormals({});
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(!fShownMessages().first().contains(QStringLiteral("ثبت شد")));
        QCOMPARE(count(), QStringLiteral("2"));
    }

    // The pickers offer the persons and companies of no customer, and the edited customer's own account.
    void freeAccountsOffered()
    {
        customer(101, QStringLiteral("000101"));
        customer(201, QStringLiteral("000201"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET Active = 0 WHERE RecNo = 102")));
        const auto offered = [](bool active, int own) {
            QSqlQuery q = fOpenQuery(
                QStringLiteral("SELECT RecNo FROM View_Acc_ListFormal WHERE Company = 1") +
                    fSalFreeFormalsTerm(active) + QStringLiteral(" ORDER BY RecNo"),
                {own});
            QStringList keys;
            while (q.next())
                keys << q.value(0).toString();
            return keys.join(u' ');
        };
        QCOMPARE(offered(false, 0), QStringLiteral("102 103 202"));
        QCOMPARE(offered(false, 101), QStringLiteral("101 102 103 202"));
        QCOMPARE(offered(true, 0), QStringLiteral("103 202"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET Active = 1 WHERE RecNo = 102")));
    }

    // The code's form held by the server for a user's direct writes.
    void codeRules_data()
    {
        QTest::addColumn<int>("formal");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("too short") << 102 << "00102"
                                   << "فرمت استاندارد کد مشتری 6 رقمي مي باشد.";
        QTest::newRow("not digits") << 102 << "00010a"
                                    << "فرمت استاندارد کد مشتری 6 رقمي مي باشد.";
        QTest::newRow("another's code") << 102 << "000101"
                                        << "کد مشتری تکراري مي باشد";
        QTest::newRow("a cost centre") << 301 << "000301"
                                       << "مشتری را انتخاب کنيد.";
        QTest::newRow("an account of the other company") << 901 << "000901"
                                                         << "مشتری را انتخاب کنيد.";
        QTest::newRow("the right form") << 102 << "000102"
                                        << "";
    }
    void codeRules()
    {
        QFETCH(int, formal);
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        customer(101, QStringLiteral("000101"));
        QCOMPARE(fUserMessage(
                     QStringLiteral("INSERT INTO Sal.Tbl_DefineCustomer (Company, RefFormal, CustomerCode)"
                                    " VALUES (1, ?, ?)"),
                     {formal, code}),
                 refusal);
    }

    // A customer that a sale document or a supplementary row names keeps its code and account and is not
    // deleted: not by a user's direct SQL, not by the installation role, not through the window.
    void usedCustomerStays_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("message");
        QTest::newRow("sale document")
            << "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefCustomer) VALUES (1, 5, %1)"
            << "از مشتری انتخابی در اسناد فروش استفاده شده است.";
        QTest::newRow("supplementary row")
            << "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer) VALUES (1, 5, %1)"
            << "برای مشتری انتخابی اطلاعات تکمیلی وارد شده است.";
    }
    void usedCustomerStays()
    {
        QFETCH(QString, use);
        QFETCH(QString, message);
        const int recNo = customer(102, QStringLiteral("000102"));
        QVERIFY(fRun(use.arg(recNo)));
        QCOMPARE(
            fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = 1 AND RecNo = ?"),
                         {recNo}),
            message);
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET CustomerCode = '000199'"
                                             " WHERE Company = 1 AND RecNo = ?"),
                              {recNo}),
                 message);
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IndexKind = 2"
                                             " WHERE Company = 1 AND RecNo = ?"),
                              {recNo}),
                 QString());
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineCustomer WHERE RecNo = %1").arg(recNo)));

        TForm_Sal_DefineCustomer form;
        QVERIFY(form.ADO_DefineCustomer->locate({QStringLiteral("RecNo")}, {recNo}));
        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_CustomerCode->isReadOnly());
        QVERIFY(!form.AclSelectFormal->isEnabled());
        form.AclUndo->trigger();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages().value(0), message);
        QCOMPARE(count(), QStringLiteral("1"));
    }

    // Two sessions: a document saved for a customer while it is being deleted either waits for the delete
    // or is seen by it; the customer is never deleted under a document.
    void deleteWaitsForADocumentBeingSaved()
    {
        const int recNo = customer(102, QStringLiteral("000102"));
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(
            fExecText(installation, QStringLiteral("BEGIN; INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo,"
                                                   " RefCustomer) VALUES (1, 6, %1)")
                                        .arg(recNo))
                .ok());
        const QString outcome = fSecondSessionAfterWait(
            1, Clerk, Password,
            QStringLiteral("DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = 1 AND RecNo = %1").arg(recNo),
            [&] { return fExecText(installation, QStringLiteral("COMMIT")).ok(); });
        QVERIFY2(outcome.contains(QStringLiteral("از مشتری انتخابی در اسناد فروش استفاده شده است.")),
                 qPrintable(outcome));
        QCOMPARE(count(), QStringLiteral("1"));
    }

    // An unused customer goes through the window; with no row nothing is deleted and nothing reported.
    void unusedCustomerDeleted()
    {
        customer(102, QStringLiteral("000102"));
        TForm_Sal_DefineCustomer form;
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QVERIFY2(count() == QLatin1String("0"), qPrintable(fShownDetails()));
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QVERIFY(ScriptedResponder::shown().isEmpty());
    }

    // The advanced search binds what is typed: a quote, OR and the wildcards are only text.
    void searchBindsTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("quote and OR") << "x' OR '1'='1"
                                      << "000202";
        QTest::newRow("percent") << "%"
                                 << "";
        QTest::newRow("underscore") << "_"
                                    << "";
        QTest::newRow("a name") << "البرز"
                                << "000201";
    }
    void searchBindsTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        customer(101, QStringLiteral("000101"));
        customer(201, QStringLiteral("000201"));
        customer(202, QStringLiteral("000202"));
        TForm_Sal_DefineCustomer form;
        QCOMPARE(form.ADO_DefineCustomer->recordCount(), 3);
        TForm_Main_Filter &dialog = form.fFilterDialog();
        auto *name = dialog.findChild<TMyEdit *>(QStringLiteral("MyEdit_Des1"));
        QVERIFY(name);
        name->setText(typed);
        dialog.AclOk->trigger();
        QVERIFY2(fShownMessages().isEmpty(), qPrintable(fShownMessages().join(u'\n')));
        QStringList codes;
        for (int row = 0; row < form.ADO_DefineCustomer->recordCount(); ++row)
            codes << form.ADO_DefineCustomer->valueAt(row, QStringLiteral("CustomerCode")).toString();
        QCOMPARE(codes.join(u' '), found);
    }

    // The search's main group keeps the customers that are members of it.
    void searchByMainGroup()
    {
        customer(101, QStringLiteral("000101"));
        const int member = customer(201, QStringLiteral("000201"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode,"
                           " GroupName) SELECT 1, 950, 1, 0, '', 'مشتري' WHERE NOT EXISTS (SELECT 1 FROM"
                           " Sal.Tbl_GroupCustomer WHERE Company = 1 AND IndexKind = 1 AND RNChild = 0);"
                           "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode,"
                           " GroupName) SELECT 1, 951, 1, RecNo, '0951', 'عمده' FROM Sal.Tbl_GroupCustomer"
                           " WHERE Company = 1 AND IndexKind = 1 AND RNChild = 0;"
                           "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer)"
                           " VALUES (1, 951, 951, %1)")
                .arg(member)));
        connectAs(Clerk);
        TForm_Sal_DefineCustomer form;
        QVERIFY(form.CADO_DefineCustomer(FilterClause{QStringLiteral("g.RefGroup = ?"), {951}}));
        QCOMPARE(form.ADO_DefineCustomer->recordCount(), 1);
        QCOMPARE(form.ADO_DefineCustomer->valueAt(0, QStringLiteral("CustomerCode")).toString(),
                 QStringLiteral("000201"));
        // The list and the print name the main group, the print with its path.
        QCOMPARE(form.ADO_DefineCustomer->valueAt(0, QStringLiteral("GroupName")).toString(),
                 QStringLiteral("عمده"));
        QVariantList values;
        QSqlQuery printed = fOpenQuery(form.fSqlExport(values), values);
        QVERIFY(printed.next());
        QVERIFY2(printed.value(QStringLiteral("RouterName")).toString().contains(QStringLiteral("عمده")),
                 qPrintable(printed.value(QStringLiteral("RouterName")).toString()));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE RecNo = 951;"
                                           "DELETE FROM Sal.Tbl_GroupCustomer WHERE RecNo = 951")));
        connectAs(Clerk);
    }

    // A supplementary copy that fails leaves no customer, and the window stays in its entry.
    void failedSupplementaryCopyLeavesNoCustomer()
    {
        QVERIFY(fRun(QStringLiteral("CREATE FUNCTION pg_temp.fail() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                    "BEGIN RAISE EXCEPTION 'broken'; END $$;"
                                    "CREATE TRIGGER Trg_Test_Fail BEFORE INSERT ON Sal.Tbl_InfoCustomer FOR "
                                    "EACH ROW EXECUTE FUNCTION pg_temp.fail()")));
        TForm_Sal_DefineCustomer form;
        form.AclNew->trigger();
        form.pTakeFormal(101);
        QCOMPARE(form.MyEdit_CustomerCode->text(), QStringLiteral("000101"));
        form.AclOk->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(count(), QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(SqlError, form.fCreateCustomers({101, 201}));
        QCOMPARE(count(), QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("DROP TRIGGER Trg_Test_Fail ON Sal.Tbl_InfoCustomer")));
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(count(), QStringLiteral("1"));
    }

    // A new customer without its person or company is refused with where it is picked, and the picker's
    // button beside the code shows its "..." (an action's icon text drops it).
    void customerWithoutAccountTold()
    {
        TForm_Sal_DefineCustomer form;
        form.resize(1300, 600);
        form.show();
        form.AclNew->trigger();
        form.MyEdit_CustomerCode->setText(QStringLiteral("000101"));
        QToolButton *pick = nullptr;
        for (QToolButton *button : form.findChildren<QToolButton *>())
            if (button->defaultAction() && button->defaultAction()->text() == u"...") pick = button;
        QVERIFY(pick);
        QTRY_VERIFY(pick->isVisible() && pick->width() > 10);
        QCOMPARE(pick->text(), QStringLiteral("..."));
        form.AclOk->trigger();
        QVERIFY(fShownDetails().contains(QStringLiteral("«...» کنار «کد مشتری»")));
        QCOMPARE(count(), QStringLiteral("0"));
    }

    // With no person free to be a customer (company 2's one person is one), the person picker says where
    // persons are made, and offers its add-item button only to a user who may add a person (416).
    void personPickerSaysWhereToAdd_data()
    {
        QTest::addColumn<bool>("mayAdd");
        QTest::newRow("may add persons") << true;
        QTest::newRow("may not") << false;
    }
    void personPickerSaysWhereToAdd()
    {
        QFETCH(bool, mayAdd);
        if (mayAdd)
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (2, ?, 416)"), {Other}));
        const auto restore = qScopeGuard(
            [] { fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE StateIndex = 416")); });
        connectAs(Other);
        TForm_Sal_DefineCustomer form;
        form.show();
        form.AclNew->trigger();
        QString reason;
        bool offered = !mayAdd;
        pAnswerNextList([&](TForm_MultiList &list) {
            reason = list.fShownEmptyReason();
            offered = list.AclAdd->isVisible();
            return false;
        });
        // The picker itself is shown (the responder stands in for messages only), and closed at once.
        ScriptedResponder::stop();
        form.AclSelectFormal->trigger();
        ScriptedResponder::start();
        QCOMPARE(offered, mayAdd);
        QCOMPARE(reason,
                 QStringLiteral("شخص یا شرکتی نیست که مشتری دیگری نباشد: ") +
                     (mayAdd ? QStringLiteral("آن را با «افزودن آیتم جدید به لیست» یا در «سرفصل حسابها» → "
                                              "«تفضيلي» تعریف کنید.")
                             : QStringLiteral("آن را کاربری که دسترسی ایجاد آن را دارد در «سرفصل حسابها» → "
                                              "«تفضيلي» تعریف می کند.")));
        form.AclUndo->trigger();
    }

    // A person made from the picker and ticked there as a customer is a customer once the picker closes:
    // the window leaves its empty new entry, lists him, stands on him and says so (it listed no one and
    // the picker said no person was left).
    void customerMadeFromThePickerIsListed()
    {
        TForm_Sal_DefineCustomer form;
        form.show();
        QVERIFY(form.ADO_DefineCustomer->isEmpty());
        form.AclNew->trigger();
        pAnswerNextList([](TForm_MultiList &) {
            // As the persons window opened from «افزودن آيتم جديد به ليست» does for a ticked customer.
            customer(101, QStringLiteral("000101"));
            ScriptedResponder::start();
            return false;
        });
        // The picker itself is shown (the responder stands in for messages only); what follows it is asked
        // of the responder again.
        ScriptedResponder::stop();
        form.AclSelectFormal->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("«علی رضایی» در «معرفي اشخاص» به عنوان مشتری معرفی شد و اکنون در "
                                            "فهرست مشتریان است.")});
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(form.ADO_DefineCustomer->recordCount(), 1);
        QCOMPARE(form.MyEdit_CustomerCode->text(), QStringLiteral("000101"));
        // A picker closed with nothing new made says nothing and keeps the entry.
        ScriptedResponder::clear();
        form.AclNew->trigger();
        pAnswerNextList([](TForm_MultiList &) {
            ScriptedResponder::start();
            return false;
        });
        ScriptedResponder::stop();
        form.AclSelectFormal->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(form.AclOk->isEnabled());
        form.AclUndo->trigger();
    }

    // One-off buyer data stay with their document; a buyer without a city is stored without one, and an
    // empty name stores nothing.
    void oneOffBuyerWithoutCity()
    {
        const int recNo = customer(102, QStringLiteral("000102"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefCustomer) VALUES (1, 7, %1)")
                .arg(recNo)));
        // Only a miscellaneous customer's document has a one-off buyer.
        TForm_Sal_OtherAddress ordinary;
        ordinary.pManageForm(7, true);
        ordinary.MyEdit_CustomerName->setText(QStringLiteral("خریدار"));
        QVERIFY(!ordinary.AclSaveExecute());
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IndexKind = 2 WHERE RecNo = %1").arg(recNo)));
        ScriptedResponder::clear();
        TForm_Sal_OtherAddress form;
        form.pManageForm(7, true);
        form.pFetchAddress();
        form.MyEdit_Address->setText(QStringLiteral("بدون نام"));
        QVERIFY(form.AclSaveExecute());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_OtherAddress")), QStringLiteral("0"));
        form.MyEdit_CustomerName->setText(QStringLiteral("خریدار"));
        form.MyEdit_NationalCode->setText(QStringLiteral("0011223344"));
        QVERIFY2(form.AclSaveExecute(), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(':', RefRecNo, CustomerName, coalesce(RefCity::text, 'none'))"
                     " FROM Sal.Tbl_OtherAddress")),
                 QStringLiteral("7:خریدار:none"));
        form.pFetchAddress();
        QCOMPARE(form.MyEdit_City->text(), QString());
        QVERIFY(form.vRefCity.isNull());
        // Written by hand it goes nowhere; a posted document keeps what it has.
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Sal.Tbl_OtherAddress SET CustomerName = 'x'")).isEmpty());
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET AdvertNo = 3 WHERE RecNo = 7")));
        form.MyEdit_CustomerName->setText(QStringLiteral("دیگری"));
        QVERIFY(!form.AclSaveExecute());
        QCOMPARE(fValue(QStringLiteral("SELECT CustomerName FROM Sal.Tbl_OtherAddress")),
                 QStringLiteral("خریدار"));
    }

    // After a save: an ordinary customer's document asks nothing; a miscellaneous customer's without a
    // buyer asks and, on Yes, shows the buyer's window; one on a basis with a buyer takes the basis's
    // buyer without a question, and one with a buyer asks nothing.
    void oneOffBuyerAskedAfterSave()
    {
        const QString question = QStringLiteral("اطلاعات مشتري متفرقه ثبت نشده است.") + u'\r' +
                                 QStringLiteral("آيا مايل به ثبت اطلاعات هستيد؟");
        const int ordinary = customer(101, QStringLiteral("000101"));
        const int oneOff = customer(102, QStringLiteral("000102"));
        QVERIFY(fRun(QStringLiteral(
                         "UPDATE Sal.Tbl_DefineCustomer SET IndexKind = 2 WHERE RecNo = %2;"
                         "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefCustomer, RefPriorForm) VALUES"
                         " (1, 7, %1, NULL), (1, 8, %2, NULL), (1, 9, %2, 8), (1, 10, %2, 7)")
                         .arg(ordinary)
                         .arg(oneOff)));
        QWidget owner;
        ScriptedResponder::clear();
        SaleOtherAddress::pAfterSave(&owner, 7);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        SaleOtherAddress::pAfterSave(&owner, 8);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{question});
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        SaleOtherAddress::pAfterSave(&owner, 10);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 (QStringList{QStringLiteral("MessageDlg: ") + question,
                              QStringLiteral("Form: اطلاعات مشتري متفرقه")}));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_OtherAddress")), QStringLiteral("0"));

        TForm_Sal_OtherAddress buyer;
        buyer.pManageForm(8, true);
        buyer.MyEdit_CustomerName->setText(QStringLiteral("رهگذر"));
        buyer.MyEdit_Tel->setText(QStringLiteral("021-2"));
        QVERIFY(buyer.AclSaveExecute());
        ScriptedResponder::clear();
        SaleOtherAddress::pAfterSave(&owner, 8);
        SaleOtherAddress::pAfterSave(&owner, 9);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws(':', RefRecNo, CustomerName, Tel), ' '"
                                       " ORDER BY RefRecNo) FROM Sal.Tbl_OtherAddress")),
                 QStringLiteral("8:رهگذر:021-2 9:رهگذر:021-2"));
        // Another company's document is not the session's.
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_OtherAddressAfterSave(2, 9)")).isEmpty());
    }

    // Another company's customers show nowhere: not in the window's list, not to a user's direct read, and
    // its use cannot be asked for.
    void otherCompanyInvisible()
    {
        customer(101, QStringLiteral("000101"));
        TForm_Sal_DefineCustomer form;
        QCOMPARE(form.ADO_DefineCustomer->recordCount(), 1);
        QVERIFY(DM_Sale().CADO_DefineCustomer());
        QCOMPARE(DM_Sale().ADO_DefineCustomer.recordCount(), 1);
        QVERIFY(DM_Sale().ADO_DefineCustomer.isOnDemand());
        QString value;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.View_DefineCustomer WHERE Company = 2"), {},
                         &value),
            QString());
        QCOMPARE(value, QStringLiteral("0"));
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.Fun_CustomerUse(2, 9)")).isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = 2")),
                 QString());
        QCOMPARE(count(QStringLiteral("Company = 2")), QStringLiteral("1"));
    }

    // A user without the rights writes nothing, by hand or through the functions.
    void noRightWritesRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("insert") << "INSERT INTO Sal.Tbl_DefineCustomer (Company, RefFormal, CustomerCode)"
                                   " VALUES (1, 102, '000102')";
        QTest::newRow("update") << "UPDATE Sal.Tbl_DefineCustomer SET IsActive = 0";
        QTest::newRow("delete") << "DELETE FROM Sal.Tbl_DefineCustomer";
        QTest::newRow("bulk creation") << "SELECT * FROM Sal.SP_CreateCustomers(1, '{102}')";
        QTest::newRow("copy from the account") << "SELECT Sal.SP_SaveInfoCustomer(1, %1, 2)";
        QTest::newRow("supplementary row") << "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer)"
                                              " VALUES (1, 77, %1)";
    }
    void noRightWritesRefused()
    {
        QFETCH(QString, sql);
        const int recNo = customer(101, QStringLiteral("000101"));
        connectAs(NoRight);
        QVERIFY(!fUserMessage(sql.replace(QStringLiteral("%1"), QString::number(recNo))).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CustomerCode || ':' || IsActive, ' ') FROM"
                                       " Sal.Tbl_DefineCustomer WHERE Company = 1")),
                 QStringLiteral("000101:1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_InfoCustomer")), QStringLiteral("0"));
    }

    // The supplementary rows of a customer: one main address, one freight address and distinct non-empty
    // branch codes, refused by the window with its message and by the server for a direct write; a new row
    // needs its city.
    void supplementaryRules_data()
    {
        QTest::addColumn<bool>("original");
        QTest::addColumn<bool>("transport");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<bool>("city");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("second main address") << true << false << "" << true << "نشانی اصلی معرفی شده است.";
        QTest::newRow("second freight address") << false << true << "" << true << "نشانی حمل معرفی شده است.";
        QTest::newRow("same branch code") << false << false << "B1" << true << "کد شعبه تکراري مي باشد";
        QTest::newRow("no city") << false << false << "" << false << "شهر را مشخص کنید.";
        QTest::newRow("another branch") << false << false << "B2" << true << "";
        QTest::newRow("no branch code") << false << false << "" << true << "";
    }
    void supplementaryRules()
    {
        QFETCH(bool, original);
        QFETCH(bool, transport);
        QFETCH(QString, branch);
        QFETCH(bool, city);
        QFETCH(QString, refusal);
        const int recNo = customer(101, QStringLiteral("000101"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, Original,"
                           " Transport, BranchCode, RefCity, ID) VALUES (1, 50, %1, 1, 1, 'B1', 48, 123)")
                .arg(recNo)));
        TForm_Sal_BaseInfo form;
        form.pManagerForm(recNo, 2, 101, QStringLiteral("000101"), QStringLiteral("علی رضایی"));
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_Tel->text(), QStringLiteral("021-1"));
        form.CheckBox_Original->setChecked(original);
        form.CheckBox_Transport->setChecked(transport);
        form.MyEdit_BranchCode->setText(branch);
        if (city) form.pTakeCity(PickedPlace{21, 8, QStringLiteral("کرج"), QStringLiteral("026")});
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_InfoCustomer")),
                 refusal.isEmpty() ? "2" : "1");
        if (refusal.isEmpty()) {
            QCOMPARE(
                fValue(QStringLiteral("SELECT concat_ws(':', RefCity, RefProvince, Code, BirthDate IS NULL)"
                                      " FROM Sal.Tbl_InfoCustomer WHERE RecNo <> 50")),
                QStringLiteral("21:8:026:t"));
        } else if (city) {
            QVERIFY(
                !fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer,"
                                             " Original, Transport, BranchCode) VALUES (1, 51, ?, ?, ?, ?)"),
                              {recNo, original ? 1 : 0, transport ? 1 : 0, branch})
                     .isEmpty());
        }
        // The row that is the main address saves again as it is; an empty identity number keeps the stored
        // one.
        ScriptedResponder::clear();
        form.AclUndo->trigger();
        QVERIFY(form.ADO_BaseInfo->locate({QStringLiteral("RecNo")}, {50}));
        form.AclEdit->trigger();
        form.MyEdit_ID->clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT ID FROM Sal.Tbl_InfoCustomer WHERE RecNo = 50")),
                 QStringLiteral("123"));
    }

    // The date from which a customer's identifiers are known is set at the first save with one, and kept.
    void identifiersDateSetOnce()
    {
        QCOMPARE(fUserMessage(
                     QStringLiteral("INSERT INTO Sal.Tbl_DefineCustomer (Company, RefFormal, CustomerCode)"
                                    " VALUES (1, 102, '000102')")),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT coalesce(DateSayNIDEID, 'none') FROM Sal.Tbl_DefineCustomer WHERE RefFormal = 102")),
            QStringLiteral("none"));
        QCOMPARE(fUserMessage(QStringLiteral(
                     "UPDATE Sal.Tbl_DefineCustomer SET NationalCode = '12', DateSayNIDEID = '1390/01/01'"
                     " WHERE RefFormal = 102")),
                 QString());
        const QString first =
            fValue(QStringLiteral("SELECT DateSayNIDEID FROM Sal.Tbl_DefineCustomer WHERE RefFormal = 102"));
        QCOMPARE(first, QStringLiteral("1390/01/01"));
        QCOMPARE(fUserMessage(QStringLiteral(
                     "UPDATE Sal.Tbl_DefineCustomer SET NationalCode = NULL, DateSayNIDEID = NULL"
                     " WHERE RefFormal = 102")),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT DateSayNIDEID FROM Sal.Tbl_DefineCustomer WHERE RefFormal = 102")),
            first);
        QCOMPARE(fUserMessage(
                     QStringLiteral("INSERT INTO Sal.Tbl_DefineCustomer (Company, RefFormal, CustomerCode,"
                                    " EconomicCode) VALUES (1, 101, '000101', '41')")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT DateSayNIDEID = dbo.Fun_Main_MiladiToShamsi(current_date)"
                                       " FROM Sal.Tbl_DefineCustomer WHERE RefFormal = 101")),
                 QStringLiteral("true"));
    }

    // Several rows chosen: a save gives each the five lists shown and changes nothing else.
    void severalRowsTakeTheLists()
    {
        const int first = customer(101, QStringLiteral("000101"));
        customer(102, QStringLiteral("000102"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET NationalCode = 'n' || RecNo, IsActive = 1")));
        TForm_Sal_DefineCustomer form;
        QVERIFY(form.ADO_DefineCustomer->locate({QStringLiteral("RecNo")}, {first}));
        auto *selection = form.MyDBGrid_DefineCustomer->selectionModel();
        for (int row = 0; row < 2; ++row)
            selection->select(form.MyDBGrid_DefineCustomer->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        form.AclEdit->trigger();
        form.ComboBox_Class->setCurrentIndex(2);
        form.ComboBox_State->setCurrentIndex(1);
        form.CheckBox_Active->setChecked(false);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(':', IndexClass, IndexState, IsActive,"
                     " NationalCode = 'n' || RecNo), ' ') FROM Sal.Tbl_DefineCustomer WHERE Company = 1")),
                 QStringLiteral("3:2:1:t 3:2:1:t"));
    }

    // In a company other than the primary one customers are edited, never made or deleted.
    void notPrimaryCompany()
    {
        customer(101, QStringLiteral("000101"));
        Session.CompanyIsPrimary = false;
        TForm_Sal_DefineCustomer form;
        QVERIFY(!form.AclNew->isEnabled());
        QVERIFY(!form.AclDelete->isEnabled());
        QVERIFY(form.AclEdit->isEnabled());
        form.pImportFormals({102});
        QCOMPARE(count(), QStringLiteral("1"));
        Session.CompanyIsPrimary = true;
    }

    // An agent added under a customer's agent while another session deletes that agent, at every
    // isolation level and in both orders: a REPEATABLE READ or SERIALIZABLE delete would not see the child
    // added while it waited, so there it is refused with a serialization failure; a child added there fails
    // the same way under an agent deleted meanwhile. No agent is left under one that is gone.
    void agentAddedWhileDeletedAtEveryLevel_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QString add = QStringLiteral("INSERT INTO Sal.Tbl_SellerCustomer (Company, RecNo, RefCustomer, "
                                           "RefSeller, RNChild) SELECT 1, 901, RefCustomer, 2, 900 FROM "
                                           "Sal.Tbl_SellerCustomer WHERE Company = 1 AND RecNo = 900");
        const QString gone = QStringLiteral("DELETE FROM Sal.Tbl_SellerCustomer WHERE Company = 1 AND RecNo = 900");
        pAddKeyRaces("an agent under its parent", add, gone);
    }
    void agentAddedWhileDeletedAtEveryLevel()
    {
        pRestoreInstallation();
        const int owner = customer(101, QStringLiteral("000101"));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_SellerCustomer (Company, RecNo, RefCustomer, RefSeller, "
                                    "RNChild) VALUES (1, 900, %1, 1, 0)")
                         .arg(owner)));
        // The child before its parent: the next test's start deletes the agents at once.
        const auto cleanup = qScopeGuard([] {
            fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_SellerCustomer WHERE RNChild <> 0;"
                                       "DELETE FROM Sal.Tbl_SellerCustomer"));
        });
        const auto [result, outcome] = fRunKeyRace();
        QVERIFY2(result.contains(outcome), qPrintable(result));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_SellerCustomer c WHERE c.RNChild <> 0 AND "
                                       "NOT EXISTS (SELECT 1 FROM Sal.Tbl_SellerCustomer p WHERE p.Company = "
                                       "c.Company AND p.RecNo = c.RNChild)")),
                 QStringLiteral("0"));
    }

    // Every active agent linked to a customer once, by the server under right 4077: a clerk without it, a
    // customer of another company and a second run add nothing; the window links the chosen customers.
    void agentsLinkedToChosenCustomers()
    {
        const int first = customer(101, QStringLiteral("000101"));
        const int second = customer(201, QStringLiteral("000201"));
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Sal.SP_SellerCustomer(1, %1, 0, 'ALL')").arg(first))
                     .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_SellerCustomer (Company, RecNo, RefCustomer,"
                                         " RefSeller) VALUES (1, 900, %1, 1)")
                              .arg(first))
                 .isEmpty());
        connectAs(Linker);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SellerCustomer(1, 9, 0, 'ALL')")),
                 QStringLiteral("مشتری انتخابی یافت نشد."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SellerCustomer(2, 9, 0, 'ALL')")).isEmpty(),
                 false);
        QString linked;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SellerCustomer(1, %1, 0, 'ALL')").arg(first), {},
                              &linked),
                 QString());
        QCOMPARE(linked, QStringLiteral("2"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SellerCustomer(1, %1, 0, 'ALL')").arg(first), {},
                              &linked),
                 QString());
        QCOMPARE(linked, QStringLiteral("0"));
        QCOMPARE(agents(), QStringLiteral("000101:1 000101:2"));

        TForm_Sal_DefineCustomer form;
        QVERIFY(form.AclAddSellers->isEnabled());
        form.MyDBGrid_DefineCustomer->selectAll();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclAddSellers->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 (QStringList{
                     QStringLiteral("برای مرتبط ساختن تمام واسط های فروش به مشتریان  دکمه بله را کلیک کنید!"),
                     QStringLiteral("عملیات با موفقیت انجام شد")}));
        QCOMPARE(agents(), QStringLiteral("000101:1 000101:2 000201:1 000201:2"));
        Q_UNUSED(second);
    }

    // The list prints through its template; files are attached under right 3233 only; the main group
    // opens the groups' window for the customer.
    void printsAndAttachments()
    {
        const int recNo = customer(101, QStringLiteral("000101"));
        {
            TForm_Sal_DefineCustomer form;
            QVERIFY(form.ADO_DefineCustomer->locate({QStringLiteral("RecNo")}, {recNo}));
            ScriptedResponder::clear();
            form.AclAttach->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().value(0),
                     QStringLiteral("کاربر اجازه ضمائم اطلاعات را ندارد."));
        }
        connectAs(Linker);
        TForm_Sal_DefineCustomer form;
        QVERIFY(form.ADO_DefineCustomer->locate({QStringLiteral("RecNo")}, {recNo}));
        ScriptedResponder::clear();
        form.AclAttach->trigger();
        QCOMPARE(ScriptedResponder::shown().value(0).kind, QStringLiteral("Form"));
        ScriptedResponder::clear();
        form.AclGroup->trigger();
        QCOMPARE(ScriptedResponder::shown().value(0).kind, QStringLiteral("Form"));

        QVariantList values;
        DataSet rows;
        rows.setSql(form.fSqlExport(values), values);
        rows.open();
        ReportEngine print;
        QString error;
        QVERIFY2(print.loadTemplate(QStringLiteral("Rep_Sal_DefineCustomer"), &error), qPrintable(error));
        print.setDataSet(ReportDataSetFirst, &rows);
        QCOMPARE(print.prepare(), 1);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("customers.pdf"));
        QVERIFY2(print.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        for (const QString &expected : {QStringLiteral("لیست مشتریان"), QStringLiteral("000101"),
                                        QStringLiteral("علی رضایی"), QStringLiteral("فعال")})
            QVERIFY2(text.contains(fFoldedText(expected)),
                     qPrintable(expected + QStringLiteral(": ") + text));
    }

    // The customers window as a clerk: it fits the screen, lists the customers, edits one's lists and
    // shows its address in the address window.
    void windowWalk()
    {
        const int recNo = customer(101, QStringLiteral("000101"));
        customer(201, QStringLiteral("000201"));
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, Address, Tel, Code)"
                         " VALUES (1, 40, %1, 'میدان انقلاب', '6600', '021')")
                         .arg(recNo)));
        TForm_Sal_DefineCustomer form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        QCOMPARE(form.MyDBGrid_DefineCustomer->model()->rowCount(), 2);
        QVERIFY(form.ADO_DefineCustomer->locate({QStringLiteral("RecNo")}, {recNo}));
        QCOMPARE(form.MyEdit_CustomerName->text(), QStringLiteral("علی رضایی"));
        form.AclEdit->trigger();
        form.ComboBox_Kind->setCurrentIndex(1);
        // The person's national code is its account's and locked; its economic code is typed.
        QVERIFY(form.MyEdit_NationalCode->isReadOnly());
        QVERIFY(!form.MyEdit_EconomicCode->isReadOnly());
        form.MyEdit_EconomicCode->setText(QStringLiteral("777"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws(':', IndexKind, NationalCode, EconomicCode, LockNational)"
                                  " FROM Sal.Tbl_DefineCustomer WHERE RecNo = %1")
                       .arg(recNo)),
            QStringLiteral("2:0011223344:777:1"));
        QCOMPARE(form.ADO_DefineCustomer->asString(QStringLiteral("Kind")), QStringLiteral("متفرقه"));

        // The export's rows: a customer per supplementary row, with its texts.
        QVariantList values;
        QSqlQuery exported = fOpenQuery(form.fSqlExport(values), values);
        QStringList rows;
        while (exported.next())
            rows << exported.value(QStringLiteral("CustomerCode")).toString() + u':' +
                        exported.value(QStringLiteral("State")).toString() + u':' +
                        exported.value(QStringLiteral("Address")).toString();
        QCOMPARE(rows.join(u' '), QStringLiteral("000101:فروش مستقيم:میدان انقلاب 000201:فروش مستقيم:"));

        TForm_Sal_CustomerAddress address;
        address.ManageForm(QString::number(recNo), QStringLiteral("000101"), QStringLiteral("علی رضایی"),
                           false);
        QVERIFY(address.CADO_BaseInfo());
        QCOMPARE(address.ADO_BaseInfo->asString(QStringLiteral("CodeTel")), QStringLiteral("6600-021"));
        address.AclOkExecute();
        QCOMPARE(address.vRefAddress, 40);
        address.ManageForm(QString::number(recNo), QStringLiteral("000101"), QStringLiteral("علی رضایی"),
                           true);
        address.CADO_BaseInfo();
        QVERIFY(!address.AclOk->isEnabled());
        address.AclOkExecute();
        QCOMPARE(address.vRefAddress, 0);

        // The address window's supplementary data: the customer's own window over its rows.
        address.ManageForm(QString::number(recNo), QStringLiteral("000101"), QStringLiteral("علی رضایی"),
                           false);
        QString shown;
        QVERIFY(fInModal<TForm_Sal_BaseInfo>([&address] { address.AclBaseInfo->trigger(); },
                                             [&shown](TForm_Sal_BaseInfo *info) {
                                                 shown = info->MyEdit_Code->text() + u':' +
                                                         info->ADO_BaseInfo->asString(QStringLiteral("Address"));
                                                 info->reject();
                                             }));
        QCOMPARE(shown, QStringLiteral("000101:میدان انقلاب"));
    }
};

QTEST_MAIN(tst_SaleCustomers)
#include "tst_salecustomers.moc"
