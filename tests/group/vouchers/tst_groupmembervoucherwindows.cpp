#include "GroupLedgerFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "vouchers/Unit_Arm_MemberVouchers.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

using namespace UserRoles;
using GroupLedgerFixture::pAs;

namespace {
constexpr int Head = 3;   // company 1: received vouchers
constexpr int Sender = 4; // company 2: sends its vouchers

void pPeriod(TForm_Arm_VoucherRange &form)
{
    form.Period->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
    form.Period->MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
    form.AclApplicatorFilter->trigger();
}
} // namespace

// A member's month of vouchers sent to its main company from the window, one of them refused with its
// reason listed, and the head company confirming and returning its subsidiaries' group vouchers.
class tst_GroupMemberVoucherWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ScriptedResponder::start();
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES"
                         " (1, 'مادر', 0, 1), (2, 'عضو دو', 1, 0), (3, 'عضو سه', 1, 0), (4, 'جدا', 0, 0);%1"
                         "UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = RecNo WHERE "
                         "Company IN (2, 3) AND RecNo IN (10, 11);"
                         "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, Active, NameArm) VALUES (1, 1, 1, "
                         "'مرکزی');")
                         .arg(GroupLedgerFixture::Books)));
        pAddUser(Head, QStringLiteral("حسابدار مادر"), GroupLedgerFixture::Password, {11013});
        pAddUser(Sender, QStringLiteral("حسابدار عضو"), GroupLedgerFixture::Password, {11027}, 2);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView, "
                                "AccessEdit) VALUES (1, 1, 3, 1, 1, 1)")));
        // Company 2's vouchers of Ordibehesht: two temporary ones on linked accounts, one on an unlinked one.
        for (int recNo : {401, 402, 403}) {
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                                    "DocumentNo, AdvertNo, DocumentDate, DaysNo, DocumentStateNo, "
                                    "CodeDocumentSpecies, Tot) VALUES (2, ?, '1403/01/01', ?, ?, ?, ?, 1, "
                                    "100, 300)"),
                     {recNo, recNo - 400, recNo - 400, QStringLiteral("1403/02/0%1").arg(recNo - 400),
                      recNo - 400}));
            QVERIFY(fRun(QStringLiteral(
                             "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, "
                             "Row, RNMoein, Debtor, Creditor, Des) VALUES (2, ?, ?, 1, 10, 300, 0, 'فروش'), "
                             "(2, ?, ?, 2, ?, 0, 300, 'فروش')"),
                         {recNo * 10, recNo, recNo * 10 + 1, recNo, recNo == 403 ? 12 : 11}));
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE "
                                        "Company = 2 AND RecNo = ?"),
                         {recNo}));
        }
        for (int recNo : {501, 502})
            QVERIFY(GroupLedgerFixture::fStored(2, recNo, recNo - 500, QStringLiteral("1403/02/05"), 2));
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/03/01");
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    void memberSendsItsVouchers()
    {
        pAs(Sender, 2);
        TForm_Arm_TransferDocuments form;
        // The main company named, and the ledger the vouchers go to.
        QVERIFY(form.Label_Master->text().section(u'\n', 0, 0).endsWith(QStringLiteral("مادر")));
        QVERIFY(form.Label_Master->text().contains(QStringLiteral("دفتر حسابداری شرکت اصلی")));
        QVERIFY(!form.AclTransfer->isEnabled());
        pPeriod(form);
        QCOMPARE(form.ADO_Documents.recordCount(), 3);
        QVERIFY(form.AclTransfer->isEnabled());
        // The refused voucher's reason is listed; asked whether to see it, the user says yes.
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclTransfer->trigger();
        QVERIFY2(form.vErrors.startsWith(
                     QStringLiteral("سند شماره \"3\" بدلیل خطا منتقل نشد: \n") +
                     QStringLiteral("ردیف 2 (معین 1103) به کدینگ استاندارد شرکت اصلی متصل نیست؛ پیوند آن در "
                                    "«مدیریت کدینگ استاندارد» همین شرکت ساخته می شود.")),
                 qPrintable(form.vErrors));
        QCOMPARE(form.ADO_Documents.recordCount(), 1);
        QVERIFY(ScriptedResponder::shownTexts().contains(
            QStringLiteral("عملیات انتقال اسناد با خطاهایی همراه بوده است\r\n     مشاهده لیست خطاها؟")));
        // Yes shows the list: the errors are the outcome's detail, which the user can open and close.
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        const auto outcome = std::find_if(shown.cbegin(), shown.cend(),
                                          [](const ShownDialog &d) { return d.kind == u"MyDialog"; });
        QVERIFY(outcome != shown.cend());
        QCOMPARE(outcome->detail, form.vErrors);
        QVERIFY(outcome->buttons.contains(QStringLiteral("More")));
        form.PageControl->setCurrentIndex(1);
        form.AclApplicatorFilter->trigger();
        QCOMPARE(form.ADO_Transferred.recordCount(), 2);
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = 1 AND "
                                  "BuildID = 10")),
            QStringLiteral("2"));
    }

    // Opened, the window lists the fiscal year's vouchers without a press of «اعمال فيلتر».
    void transferListsOnOpening()
    {
        pAs(Sender, 2);
        TForm_Arm_TransferDocuments form;
        QCOMPARE(form.ADO_Documents.recordCount(), 0);
        form.show();
        QTRY_VERIFY(form.ADO_Documents.recordCount() > 0);
        QVERIFY(form.AclTransfer->isEnabled());
    }

    void headConfirmsAndReturns()
    {
        pAs(Head);
        TForm_Arm_ManageReciveDocuments form;
        QCOMPARE(form.TreeView_Company->topLevelItemCount(), 2); // the members, never the company itself
        form.TreeView_Company->setCurrentItem(form.TreeView_Company->topLevelItem(0));
        form.ComboBox_State->setCurrentIndex(2);
        pPeriod(form);
        QCOMPARE(form.ADO_Documents.recordCount(), 2);
        QVERIFY(form.AclReturn->isEnabled());
        // With no branch chosen nothing is confirmed.
        form.AclConfirm->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().value(0), QStringLiteral("شعبه نباید خالی باشد"));
        QCOMPARE(form.ADO_Documents.recordCount(), 2);
        // Returning asks first; No keeps them.
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclReturn->trigger();
        QCOMPARE(form.ADO_Documents.recordCount(), 2);
        form.DBLookup_Arm->setCurrentIndex(1);
        form.AclConfirm->trigger();
        QCOMPARE(form.ADO_Documents.recordCount(), 0);
        form.ComboBox_Confirmed->setCurrentIndex(1);
        form.AclApplicatorFilter->trigger();
        QCOMPARE(form.ADO_Documents.recordCount(), 2);
        // A confirmed voucher is not returned: the server refuses each, and both stay.
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclReturn->trigger();
        QCOMPARE(form.ADO_Documents.recordCount(), 2);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || RNArm, ' ' ORDER BY RecNo) FROM "
                                       "Tbl_Arm_HeadDocumentAccounting")),
                 QStringLiteral("501:1 502:1"));
    }
};

QTEST_MAIN(tst_GroupMemberVoucherWindows)
#include "tst_groupmembervoucherwindows.moc"
