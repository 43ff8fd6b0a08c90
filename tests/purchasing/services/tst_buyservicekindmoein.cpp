#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_TransferServer.h"
#include "forms/ScriptedResponder.h"
#include "posting/Unit_Clr_MapExchange.h"
#include "services/Unit_Buy_ServiceKindMoein.h"
#include "services/Unit_Buy_ServiceKindMoeinData.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace UserRoles;

namespace {
// The service accounts of the map as "group service role account", in order.
QString fMap()
{
    return fValue(QStringLiteral(
        "SELECT coalesce(string_agg(concat_ws(' ', k.RNGroupService, coalesce(k.RNService, 0), r.n, "
        "Clr.Fun_KindMoeinColumn(k, r.n)), ', ' ORDER BY k.RNGroupService, k.RNService NULLS FIRST, r.n), "
        "'-')"
        " FROM Tbl_Clr_CellarKindMoein k CROSS JOIN generate_series(1, 13) r(n)"
        " WHERE k.KindOfService = 2 AND Clr.Fun_KindMoeinColumn(k, r.n) IS NOT NULL"));
}
} // namespace

// The accounts per service group as the first administrator keeps them from the purchase menu's window: a
// leaf group's role, a parent group's roles by the chosen option, the marked services' own account, the
// role taken away after the question.
class tst_BuyServiceKindMoein : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    std::unique_ptr<TForm_Buy_ServiceKindMoein> open()
    {
        return std::unique_ptr<TForm_Buy_ServiceKindMoein>(qobject_cast<TForm_Buy_ServiceKindMoein *>(
            Registry::fCreateForm(QStringLiteral("TForm_Buy_ServiceKindMoein"), nullptr).form));
    }

    static void pChooseGroup(TForm_Buy_ServiceKindMoein *form, const QString &code)
    {
        QVERIFY(form->ADO_Groups->locate({QStringLiteral("GroupCode")}, {code}));
    }

    static void pChooseRole(TForm_Buy_ServiceKindMoein *form, int role)
    {
        QVERIFY(form->ADO_Roles->locate({QStringLiteral("Role")}, {role}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        QVERIFY(session.fOpen());
        // A parent group with two leaves, the first with two services; three accounts.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
            " VALUES (1, 20, 0, '', 'خدمات', 0), (1, 21, 20, '01', 'نصب', 1), (1, 22, 20, '02', 'تعمیر', 1);"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'ساعت')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 7, 'S7', 'نصب در', 101, 1), (1, 8, 'S8', 'نصب پنجره', 101, 1);"
            "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup)"
            " VALUES (1, 1, 7, 21), (1, 2, 8, 21);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) VALUES"
            " (1, 71, '6101', 'خرید خدمات', 1), (1, 72, '6102', 'خرید برآوردی', 1), (1, 73, '3101', "
            "'بستانکاران', 1)")));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // Reached from the purchase menu's accounting group; the offered roles as named, fitting a small screen.
    void opened()
    {
        const auto form = open();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("ارتباط معين ها براساس گروه خدمات"));
        QCOMPARE(form->ADO_Roles->recordCount(), TForm_Buy_ServiceKindMoein::Roles.size());
        QCOMPARE(form->ADO_Roles->valueAt(0, QStringLiteral("NameRole")).toString(),
                 QStringLiteral("معین خرید خدمات"));
        QCOMPARE(form->ADO_Roles->valueAt(6, QStringLiteral("NameRole")).toString(),
                 QStringLiteral("معين بستانکار خريد خارجي"));
        QVERIFY(form->width() <= 1366 && form->height() <= 768 - 32);
    }

    // Each step of a user's work on the map, in order, and what the map holds after it.
    void steps()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_CellarKindMoein WHERE KindOfService = 2")));
        const auto form = open();
        // A leaf group's role.
        pChooseGroup(form.get(), QStringLiteral("02"));
        pChooseRole(form.get(), 2);
        QVERIFY(form->pApplyMoein(72));
        QCOMPARE(fMap(), QStringLiteral("22 0 2 72"));
        QCOMPARE(form->ADO_Roles->value(QStringLiteral("CodeMoein")).toString(), QStringLiteral("6102"));
        // The parent group without an option is refused, with nothing written.
        pChooseGroup(form.get(), QString());
        pChooseRole(form.get(), 2);
        QVERIFY(!form->pApplyMoein(71));
        QVERIFY(ScriptedResponder::shownTexts().join(u' ').contains(QStringLiteral("زیر شاخه")));
        // To the leaves without one, the user told how far it reaches: the first leaf only.
        ScriptedResponder::clear();
        form->RadioButton_ApplyEmpty->click();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("باانتخاب این گزینه ، اگر گروه انتخابی شامل زیر گروه هایی باشد ، "
                                            "کد معین برای تمامی زیر گروه هایی که معین ندارند ذخیره میشود!")});
        QVERIFY2(form->pApplyMoein(71), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fMap(), QStringLiteral("21 0 2 71, 22 0 2 72"));
        // The marked services of a leaf get their own role 1.
        pChooseGroup(form.get(), QStringLiteral("01"));
        QCOMPARE(form->ADO_Services->recordCount(), 2);
        form->MyDBGrid_Services->selectionModel()->select(
            form->ADO_Services->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(form->MyDBGrid_Services->SelectedRows(), QList<int>{1});
        pChooseRole(form.get(), 1);
        QVERIFY(form->pApplyMoein(73));
        QCOMPARE(fMap(), QStringLiteral("21 0 2 71, 21 8 1 73, 22 0 2 72"));
        QCOMPARE(form->ADO_Services->valueAt(1, QStringLiteral("Selected2")).toString(),
                 QStringLiteral("تعیین شده"));
        // The role taken away after the question.
        pChooseGroup(form.get(), QStringLiteral("02"));
        pChooseRole(form.get(), 2);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclDeleteExecute();
        QCOMPARE(fMap(), QStringLiteral("21 0 2 71, 21 8 1 73"));
    }

    // The map prints every service row of the company with its group's path and its own service, through the
    // warehouse map's template, with no right asked; the bar ends with the way out. After steps.
    void printed()
    {
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws(':', CodeGroup, GroupName, "
                                  "coalesce(NameElement, '-'), coalesce(CodeMoein1, '-'), "
                                  "coalesce(CodeMoein2, '-')), ' ') FROM (") +
                       fBuyServiceMapPrintSql() + QStringLiteral(") x"),
                   {Session.CompanyCode}),
            QStringLiteral("01:خدمات->نصب:-:-:6101 01:خدمات->نصب:نصب پنجره:3101:- 02:خدمات->تعمیر:-:-:-"));
        const auto form = open();
        auto *preview = form->findChild<QPushButton *>(QStringLiteral("AclPrintPreview"));
        QVERIFY(preview);
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("AclPrintSetup")));
        preview->click();
        QVERIFY2(ScriptedResponder::shownSummaries().contains(
                     QStringLiteral("Preview: Rep_Clr_CellarKindMoein.fr3")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        auto *close = form->findChild<QPushButton *>(QStringLiteral("AclClose"));
        QVERIFY(close);
        form->show();
        close->click();
        QVERIFY(!form->isVisible());
    }

    // A cost centre's and an activity's purchase account, of a leaf group or of its marked service, shown in
    // their lists and taken away after the question; a parent group takes none. Then the service map travels
    // to a branch by code and lands on what the branch has. After printed.
    void elementsAndExchange()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 40, '40', 'تولید', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 50, '50', 'پروژه', 1) ON CONFLICT DO NOTHING")));
        const auto form = open();
        const QString elements = QStringLiteral(
            "SELECT string_agg(concat_ws(' ', RNGroupService, coalesce(RNService, 0), coalesce(RNCostCenter, "
            "0), "
            "coalesce(RNProject, 0), RNMoein1), ', ' ORDER BY RNService, RNCostCenter, RNProject) FROM "
            "Tbl_Clr_CellarKindMoein WHERE KindOfService = 2 AND (RNCostCenter IS NOT NULL OR RNProject IS "
            "NOT NULL)");
        pChooseGroup(form.get(), QStringLiteral("01"));
        QVERIFY(form->pSaveElement(false, 40, 71));
        QCOMPARE(form->ADO_CostCenter->recordCount(), 1);
        QCOMPARE(form->ADO_CostCenter->value(QStringLiteral("CodeMoein")).toString(), QStringLiteral("6101"));
        form->MyDBGrid_Services->selectionModel()->select(
            form->ADO_Services->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        form->pLoadElements();
        QCOMPARE(form->ADO_CostCenter->recordCount(), 0);
        QVERIFY(form->pSaveElement(true, 50, 73));
        QCOMPARE(form->ADO_Project->value(QStringLiteral("Code")).toString(), QStringLiteral("50"));
        QCOMPARE(fValue(elements), QStringLiteral("21 0 40 0 71, 21 8 0 50 73"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclElementDelExecute(true);
        QCOMPARE(fValue(elements), QStringLiteral("21 0 40 0 71"));
        pChooseGroup(form.get(), QString());
        QVERIFY(!form->pSaveElement(false, 40, 71));
        QVERIFY(ScriptedResponder::shownTexts().join(u' ').contains(QStringLiteral("زیر شاخه")));

        // A branch (company 2 here) with its own groups, services, cost centres and accounts by the same
        // codes: what it receives lands on its own keys; received again, on the same rows.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (2, 'شعبه') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
            " VALUES (2, 120, 0, '', 'خدمات', 0), (2, 121, 120, '01', 'نصب', 1);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (2, 108, 'S8', 'نصب پنجره', 101, 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (2, 140, '40', 'تولید', 1);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) VALUES"
            " (2, 171, '6101', 'خرید خدمات', 1), (2, 173, '3101', 'بستانکاران', 1);"
            "DELETE FROM Clr.Tbl_TransferData; INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster, "
            "ServerName, UserName, DataBaseName, RefCompany, RegistryKey) VALUES (1, 2, 0, 'x', 'x', "
            "current_database(), 1, 100000)")));
        const QString path = QDir::temp().filePath(QStringLiteral("tst_buy_ServiceTypeMoein.ts"));
        QCOMPARE(fMapFileName(MapKind::Services), QStringLiteral("ServiceTypeMoein.ts"));
        QCOMPARE(fSendMap(MapKind::Services, path), QString());
        const QString received = QStringLiteral(
            "SELECT string_agg(concat_ws(' ', RNGroupService, coalesce(RNService, 0), coalesce(RNCostCenter, "
            "0), "
            "RNMoein1, RNMoein2), ', ' ORDER BY RNGroupService, RNService, RNCostCenter NULLS FIRST) FROM "
            "Tbl_Clr_CellarKindMoein WHERE KindOfService = 2 AND Company = 2");
        pRestoreInstallation();
        Session.CompanyCode = 2;
        for (int time = 0; time < 2; ++time) {
            const ExchangeReceipt receipt = fReceiveMap(MapKind::Services, path);
            QCOMPARE(receipt.error, QString());
            // The first leaf's rows land; the second leaf (not kept at the branch) is refused by its code.
            QStringList reasons;
            for (const ExchangeLine &line : receipt.lines)
                reasons << line.reason;
            QVERIFY2(receipt.success == 3, qPrintable(reasons.join(u'|')));
            QCOMPARE(receipt.failure, 1);
            QVERIFY(reasons.join(u' ').contains(QStringLiteral("گروه خدمات \"02\" یافت نشد.")));
            QCOMPARE(fValue(received), QStringLiteral("121 0 0 171, 121 0 140 171, 121 108 0 173"));
        }
        Session.CompanyCode = 1;
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_CellarKindMoein WHERE Company = 2 OR RNCostCenter IS "
                                "NOT NULL; DELETE FROM Clr.Tbl_TransferData")));
        // The write is the server's, under 1279: a user with the window's right only is refused.
        pAddUser(5, QStringLiteral("بیننده"), QStringLiteral("Pass 1234!"), {2121});
        QVERIFY(fValueAs(1, 5, QStringLiteral("Pass 1234!"),
                         QStringLiteral("SELECT dbo.SP_Buy_SaveServiceElementMoein(21, 3, '{}', 40, 0, 71)"))
                    .contains(QStringLiteral("اجازه")));
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_BuyServiceKindMoein)
#include "tst_buyservicekindmoein.moc"
