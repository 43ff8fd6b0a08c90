#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "decrees/Unit_Fee_DefineFiat.h"
#include "decrees/Unit_Fee_FiatList.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString value(const QString &sql)
{
    return UserRoles::fValue(sql);
}

void pSetAmount(QTableWidget *grid, const QString &item, const QString &amount)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0)->data(Qt::UserRole).toString() == item) grid->item(row, 1)->setText(amount);
}

QString fAmount(const QTableWidget *grid, const QString &item)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0)->data(Qt::UserRole).toString() == item) return grid->item(row, 1)->text();
    return QStringLiteral("<none>");
}
} // namespace

// The payroll officer's path through the decrees: a decree entered with its amounts (a formula item
// computed, halves to even) and exemption months, listed and printed through its template; a group
// formula that sets an item on the marked persons, one that is no formula refused before any SQL; drafts
// issued for the group and one approved; a decree deleted after asking.
class tst_DecreeWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pRegisterPrintHooks();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.TodaySolar = QStringLiteral("1403/02/10");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "Active)"
            " VALUES (1, 601, '00601', 'علی', 'رضایی', 1), (1, 602, '00602', 'مریم', 'احمدی', 1);"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, WorkStart, ActivePersonel)"
            " VALUES (1, '000001', 601, '1400/01/01', 0), (1, '000002', 602, '1400/01/01', 0);"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'قراردادی');"
            "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, "
            "'تامین');"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex) VALUES (1, 100, 'حقوق پایه', 0, 0, 6), (1, 101, 'حق مسکن', 0, 0, 6),"
            " (1, 229, 'محل خدمت', 2, 0, 1);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FormulList,"
            " FormViewNO) VALUES (1, 100, 1, 1, NULL, 1), (1, 101, 1, 1, E'@P100\\n/\\n2', 2),"
            " (1, 229, 1, 1, NULL, 3);"
            "SELECT dbo.SP_Fee_OrganizationRoot(1);"
            "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag) VALUES"
            " (1, 20, 1, 'مالی', 'x', 0);"
            "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag, SumPost) VALUES"
            " (1, 30, 20, 'حسابدار', 'x', 1, 2)")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(fGrantOnly({667, 668, 669, 670, 760, 771, 772, ReportRight::Print}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    void mainPath()
    {
        TForm_Fee_DefineFiat fiat;
        fiat.pLoad(false, QStringLiteral("000001"), 0, false);
        QCOMPARE(fiat.Grid_Items->rowCount(), 2);
        fiat.ComboBox_Unit->setCurrentIndex(fiat.ComboBox_Unit->findData(20));
        fiat.ComboBox_Post->setCurrentIndex(fiat.ComboBox_Post->findData(30));
        // A new decree's execution date is typed, not today's; a save without it says so.
        QCOMPARE(fiat.MyEdit_ExecuteDate->text(), QString());
        ScriptedResponder::clear();
        QVERIFY(!fiat.fSave());
        QVERIFY2(fShownMessages().join(u'|').contains(QStringLiteral("لطفا تاریخ اجرای حکم  را وارد کنيد.")),
                 qPrintable(fShownMessages().join(u'|')));
        // Leaving the issue date gives an execution date not yet typed the issue date.
        Q_EMIT fiat.MyEdit_ExportDate->editingFinished();
        QCOMPARE(fiat.MyEdit_ExecuteDate->text(), fiat.MyEdit_ExportDate->text());
        fiat.MyEdit_ExecuteDate->setText(QStringLiteral("1403/02/01"));
        fiat.MyEdit_EXPDate->setText(QStringLiteral("1403/04/31"));
        fiat.MyEdit_FiatName->setText(QStringLiteral("حکم O'Brien"));
        pSetAmount(fiat.Grid_Items, QStringLiteral("P100"), QStringLiteral("1,000,001"));
        // 1000001 / 2 = 500000.5, kept whole with the half to the even neighbour.
        fiat.pComputeAmounts();
        QCOMPARE(fAmount(fiat.Grid_Items, QStringLiteral("P101")), QStringLiteral("500,000"));
        QCOMPARE(fiat.Label_Total->text(), QStringLiteral("1,500,001"));
        fiat.pBuildMonths();
        QCOMPARE(fiat.Grid_Exemptions->rowCount(), 3);
        fiat.Grid_Exemptions->item(1, 1)->setText(QStringLiteral("70000"));
        // The insurance file takes P101 in days of a 30-day month: 500,000 is told with 500,010 and not
        // saved.
        const QString basePay =
            QStringLiteral("مقدار وارد شده در ردیف حق مسکن باعث بوجود آمدن مشکل در دیسکت بیمه"
                           " می شود، \nمقدار پیشنهادی : 500,010");
        ScriptedResponder::clear();
        QVERIFY(!fiat.fSave());
        QCOMPARE(fShownMessages(), QStringList{basePay});
        pSetAmount(fiat.Grid_Items, QStringLiteral("P101"), QStringLiteral("500,010"));
        ScriptedResponder::clear();
        QVERIFY(fiat.fSave());
        QCOMPARE(fiat.vSavedFiat, 1);
        QCOMPARE(value(QStringLiteral("SELECT FiatName || ':' || SumFiats::numeric(19,0) || ':' ||"
                                      " SumNones::numeric(19,0) || ':' || UnitCode || ':' || PostCode FROM"
                                      " Tbl_Fee_FiatMaster")),
                 QStringLiteral("حکم O'Brien:1500011:70000:20:30"));
        // A decree a payslip uses opens with its dates and type kept, its title still free.
        QVERIFY(
            UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month,"
                                           " OrderCode, FiatCode) VALUES (1, '000001', 1403, 2, 0, 1)")));
        fiat.pLoad(false, QStringLiteral("000001"), 1, false);
        QVERIFY(fiat.MyEdit_ExecuteDate->isReadOnly());
        QVERIFY(!fiat.ComboBox_EmployeeType->isEnabled());
        QVERIFY(!fiat.MyEdit_FiatName->isReadOnly());
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthFee")));
        // Shown again as it was stored.
        fiat.pLoad(false, QStringLiteral("000001"), 1, true);
        QCOMPARE(fAmount(fiat.Grid_Items, QStringLiteral("P101")), QStringLiteral("500,010"));
        QCOMPARE(fiat.Grid_Exemptions->item(1, 0)->text(), QStringLiteral("1403/03"));
        QVERIFY(!fiat.AclOk->isEnabled());

        TForm_Fee_FiatList list;
        list.show();
        QCOMPARE(list.ADO_DefinePersonelOnly->recordCount(), 2);
        QCOMPARE(list.ADO_DefineFiat->recordCount(), 1);
        QVERIFY(!list.AclOkFiat->isVisible());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fiat.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        list.AclPrinting->trigger();
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown :
             {QStringLiteral("حکم کارگزيني"), QStringLiteral("رضایی"), QStringLiteral("حسابدار"),
              QStringLiteral("حق مسکن"), QStringLiteral("1,500,011")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        // The contract and the group print through their own templates; the children's number comes from
        // the decree's information row of the print's seeded item 228.
        QVERIFY(
            UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode,"
                                           " BehoofCode, FiatValue) VALUES (1, 1, '000001', 228, '3')")));
        for (const auto &[layout, shown] :
             {std::pair{TForm_Fee_FiatList::FiatPrint::Contract, QStringLiteral("قرارداد کار")},
              std::pair{TForm_Fee_FiatList::FiatPrint::Group, QStringLiteral("احکام کارگزيني گروهي")}}) {
            const QString file = dir.filePath(QStringLiteral("other.pdf"));
            QFile::remove(file);
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(file);
            list.pPrint(ListPrint::Print, layout);
            const QString other = fPdfText(file).simplified();
            QVERIFY2(other.contains(fFoldedText(shown)) &&
                         other.contains(fFoldedText(QStringLiteral("رضایی"))),
                     qPrintable(other));
            if (layout == TForm_Fee_FiatList::FiatPrint::Contract)
                QVERIFY2(other.contains(fFoldedText(QStringLiteral("تعداد اولاد 3"))), qPrintable(other));
        }

        // The decree's employment type may name its own template (by its file name in the templates
        // folder): the decree information then prints through it; one that is not there is told and
        // nothing prints.
        for (const auto &[path, shown] :
             {std::pair{QStringLiteral("C:\\Templates\\Rep_Fee_Contact.fr3"), QStringLiteral("قرارداد کار")},
              std::pair{QStringLiteral("Rep_Fee_Gone.fr3"), QString()}}) {
            QVERIFY(UserRoles::fRun(
                QStringLiteral("UPDATE Tbl_Fee_DefineEmployeeType SET PathFile = ? WHERE EmployeeCode = 1"),
                {path}));
            const QString file = dir.filePath(QStringLiteral("own.pdf"));
            QFile::remove(file);
            ScriptedResponder::clear();
            if (!shown.isEmpty()) ScriptedResponder::queueAnswer(file);
            list.pPrint(ListPrint::Print, TForm_Fee_FiatList::FiatPrint::Decree);
            if (shown.isEmpty()) {
                QCOMPARE(fShownMessages(),
                         QStringList{QStringLiteral("مسیر فایل چاپ قابل دسترسی نمی باشد.")});
                QVERIFY(!QFile::exists(file));
            } else {
                QVERIFY2(fPdfText(file).simplified().contains(fFoldedText(shown)),
                         qPrintable(fPdfText(file)));
            }
        }
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Fee_DefineEmployeeType SET PathFile = NULL")));

        // A formula that is no arithmetic of items is refused before anything reaches the server.
        ScriptedResponder::clear();
        QVERIFY(!list.fGroupFormula({QStringLiteral("000001")}, QStringLiteral("P101"),
                                    QStringLiteral("P100);DROP TABLE x;--")));
        QVERIFY(fShownMessages().join(u' ').contains(QStringLiteral("فرمول محاسباتی معتبر نیست")));
        QVERIFY(!list.fGroupFormula({QStringLiteral("000001")}, QStringLiteral("P101"),
                                    QStringLiteral("SUM(P100)")));
        QVERIFY(list.fGroupFormula({QStringLiteral("000001")}, QStringLiteral("P101"),
                                   QStringLiteral("P100*10/100")));
        QCOMPARE(
            value(QStringLiteral("SELECT Amount::numeric(19,0) || ':' || (SELECT SumFiats::numeric(19,0) FROM"
                                 " Tbl_Fee_FiatMaster) FROM Tbl_Fee_FiatItems WHERE ItemName = 'P101'")),
            QStringLiteral("100000:1100001"));
        // The export's rows: a column per decree item, then the total.
        list.pFillExport();
        QCOMPARE(list.ADO_Export->recordCount(), 1);
        QCOMPARE(list.ADO_Export->value(QStringLiteral("P101")).toString().toDouble(), 100000.0);
        QCOMPARE(list.ADO_Export->value(QStringLiteral("UnitName")).toString(), QStringLiteral("مالی"));
        // With the persons' insurance and the decree's number of children (its item 228).
        QCOMPARE(list.ADO_Export->value(QStringLiteral("NameInsurance")).toString() + u':' +
                     list.ADO_Export->value(QStringLiteral("FiatValue")).toString(),
                 QStringLiteral("تامین:3"));
        // A group delete asks first; the answer No keeps every decree.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        list.AclGroupDelete->trigger();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Fee_FiatMaster")), QStringLiteral("1"));
    }

    // A decree changed elsewhere while the window holds it (the group formula's result set on an item): the
    // save is refused naming who and when and the other amount stays; read again, the window shows it and
    // saves.
    void changedWhileOpen()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode, CodeInsurance, UnitCode, PostCode, FiatName) SELECT 1, 50, '000002', "
            "'1403/01/15',"
            " '1403/02/01', '1403/04/31', EmployeeCode, CodeInsurance, 20, 30, 'پیشین' FROM "
            "Tbl_Fee_DefineEmployeeType,"
            " Tbl_Fee_DefineInsurance WHERE Tbl_Fee_DefineEmployeeType.Company = 1 AND "
            "Tbl_Fee_DefineInsurance.Company"
            " = 1 LIMIT 1;"
            "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount) VALUES"
            " (1, '000002', 50, 'P100', 1000000), (1, '000002', 50, 'P101', 500010)")));
        TForm_Fee_DefineFiat fiat;
        fiat.pLoad(false, QStringLiteral("000002"), 50, false);
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "UPDATE Tbl_Fee_FiatItems SET Amount = 1200000 WHERE FiatCode = 50 AND ItemName = 'P100'")));
        fiat.MyEdit_FiatName->setText(QStringLiteral("تازه"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Ok"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(!fiat.fSave());
        QVERIFY2(
            fShownMessages().value(0).startsWith(QStringLiteral("اطلاعات پس از خواندن توسط کاربر سیستم در ")),
            qPrintable(fShownMessages().join(u'|')));
        const QString stored = QStringLiteral(
            "SELECT m.FiatName || ':' || i.Amount::numeric(19,0) FROM Tbl_Fee_FiatMaster m JOIN "
            "Tbl_Fee_FiatItems i"
            " USING (Company, PersonelCode, FiatCode) WHERE i.FiatCode = 50 AND i.ItemName = 'P100'");
        QCOMPARE(value(stored), QStringLiteral("پیشین:1200000"));
        QCOMPARE(fAmount(fiat.Grid_Items, QStringLiteral("P100")), QStringLiteral("1,200,000"));
        fiat.MyEdit_FiatName->setText(QStringLiteral("تازه"));
        ScriptedResponder::clear();
        QVERIFY2(fiat.fSave(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(value(stored), QStringLiteral("تازه:1200000"));
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_FiatItems WHERE FiatCode = 50;"
                                               "DELETE FROM Tbl_Fee_FiatDetail WHERE FiatCode = 50;"
                                               "DELETE FROM Tbl_Fee_FiatDetail_Exemtion WHERE FiatCode = 50;"
                                               "DELETE FROM Tbl_Fee_FiatMaster WHERE FiatCode = 50")));
    }

    // A new decree of a person who has left is a retirement decree from the day the person left.
    void retirement()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Fee_DefinePersonel SET ActivePersonel = 1, "
                                               "WorkEnd = '1403/03/15' WHERE PersonelCode = '000002'")));
        TForm_Fee_DefineFiat fiat;
        ScriptedResponder::clear();
        fiat.pLoad(false, QStringLiteral("000002"), 0, false);
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral(
                     "پرسنل مورد نظر در تاریخ 1403/03/15 ترک کار کرده است. برای او حکم بازنشستگی زده"
                     " می شود.")});
        QCOMPARE(fiat.windowTitle(), QStringLiteral("حکم بازنشستگی"));
        QCOMPARE(fiat.MyEdit_ExecuteDate->text(), QStringLiteral("1403/03/15"));
        QVERIFY(fiat.fSave());
        QCOMPARE(value(QStringLiteral(
                     "SELECT FiatType || ':' || ExecuteDate FROM Tbl_Fee_FiatMaster WHERE PersonelCode"
                     " = '000002'")),
                 QStringLiteral("1:1403/03/15"));
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DELETE FROM Tbl_Fee_FiatItems WHERE PersonelCode = '000002';"
                           "DELETE FROM Tbl_Fee_FiatMaster WHERE PersonelCode = '000002';"
                           "UPDATE Tbl_Fee_DefinePersonel SET ActivePersonel = 0 WHERE PersonelCode"
                           " = '000002'")));
    }

    // Drafts for the group: the person without a decree is told, the one with a decree gets draft 2,
    // which the draft list approves as decree 2; its delete is then refused.
    void draftsApproved()
    {
        TForm_Fee_FiatList drafts;
        drafts.setProperty("vFieldForm", 1);
        drafts.show();
        QVERIFY(drafts.AclOkFiat->isVisible());
        ScriptedResponder::clear();
        QVERIFY(!drafts.fGroupIssue({QStringLiteral("000001"), QStringLiteral("000002")},
                                    QStringLiteral("1403/05/01"), QStringLiteral("1403/05/01"),
                                    QStringLiteral("1403/12/29")));
        QVERIFY2(
            fShownMessages().join(u' ').contains(QStringLiteral("000002: برای پرسنل حکمی صادر نشده است.")),
            qPrintable(fShownMessages().join(u' ')));
        QVERIFY(drafts.ADO_DefinePersonelOnly->locate({QStringLiteral("PersonelCode")},
                                                      {QStringLiteral("000001")}));
        QCOMPARE(drafts.ADO_DefineFiat->value(QStringLiteral("FiatCode")).toInt(), 2);
        // The latest decree's P101 was set to 100,000 by hand; the draft's is its formula's again,
        // P100 / 2 with the half to even, and the total the sum of the stored amounts.
        QCOMPARE(
            value(QStringLiteral("SELECT i.Amount::numeric(19,0) || ':' || f.SumFiats::numeric(19,0) FROM"
                                 " Tbl_Fee_TempFiatItems i JOIN Tbl_Fee_TempFiatMaster f USING (Company,"
                                 " PersonelCode, FiatCode) WHERE i.FiatCode = 2 AND i.ItemName = 'P101'")),
            QStringLiteral("500000:1500001"));
        QVERIFY(drafts.AclOkFiat->isEnabled());
        drafts.AclOkFiat->trigger();
        QVERIFY(!drafts.AclOkFiat->isEnabled());
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(FiatCode::text, ',' ORDER BY FiatCode) FROM Tbl_Fee_FiatMaster")),
                 QStringLiteral("1,2"));
        ScriptedResponder::clear();
        drafts.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("پیرو این پیش نویس حکم صادر شده است")});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Fee_TempFiatMaster")), QStringLiteral("1"));
    }

    // A decree shown is copied and pasted into a new one of another opening: its dates, unit, post and
    // amounts, not its title; once only; a copy whose decree is gone meanwhile pastes nothing; a frozen
    // decree takes no paste.
    void copyAndPaste()
    {
        TForm_Fee_DefineFiat source;
        source.pLoad(false, QStringLiteral("000001"), 0, false);
        QVERIFY(!source.AclCopy->isEnabled() && !source.AclPaste->isEnabled());
        source.ComboBox_Unit->setCurrentIndex(source.ComboBox_Unit->findData(20));
        source.ComboBox_Post->setCurrentIndex(source.ComboBox_Post->findData(30));
        source.MyEdit_ExecuteDate->setText(QStringLiteral("1403/03/01"));
        source.MyEdit_EXPDate->setText(QStringLiteral("1403/05/31"));
        source.MyEdit_FiatName->setText(QStringLiteral("منبع"));
        pSetAmount(source.Grid_Items, QStringLiteral("P100"), QStringLiteral("2,000,000"));
        pSetAmount(source.Grid_Items, QStringLiteral("P101"), QStringLiteral("300"));
        QVERIFY(source.fSave());
        const int copied = source.vSavedFiat;
        source.pLoad(false, QStringLiteral("000001"), copied, true);
        QVERIFY(source.AclCopy->isEnabled());
        source.AclCopy->trigger();
        QCOMPARE(source.Label_Status->text(), QStringLiteral(" حکم شماره %1 پرسنل علی رضایی به کد 000001 در"
                                                             " حالت کپی است.")
                                                  .arg(copied));

        TForm_Fee_DefineFiat target;
        target.pLoad(false, QStringLiteral("000001"), 0, false);
        QVERIFY(target.AclPaste->isEnabled());
        target.AclPaste->trigger();
        QCOMPARE(target.MyEdit_ExecuteDate->text() + u' ' + target.MyEdit_EXPDate->text() + u' ' +
                     target.ComboBox_Unit->currentData().toString() + u' ' +
                     target.ComboBox_Post->currentData().toString() + u' ' +
                     fAmount(target.Grid_Items, QStringLiteral("P100")) + u' ' + target.Label_Total->text() +
                     u'/' + target.MyEdit_FiatName->text(),
                 QStringLiteral("1403/03/01 1403/05/31 20 30 2,000,000 2,000,300/"));
        QVERIFY(!target.AclPaste->isEnabled());
        QVERIFY(!target.fPaste());
        QVERIFY(target.fSave());
        QCOMPARE(value(QStringLiteral("SELECT ExecuteDate || ' ' || SumFiats::numeric(19,0) FROM"
                                      " Tbl_Fee_FiatMaster WHERE PersonelCode = '000001' AND FiatCode = %1")
                           .arg(target.vSavedFiat)),
                 QStringLiteral("1403/03/01 2000300"));

        // Copied, then deleted before the paste.
        source.AclCopy->trigger();
        QVERIFY(UserRoles::fRun(
            QStringLiteral(
                "DELETE FROM Tbl_Fee_FiatItems WHERE PersonelCode = '000001' AND FiatCode = %1;"
                "DELETE FROM Tbl_Fee_FiatDetail_Exemtion WHERE PersonelCode = '000001' AND FiatCode = %1;"
                "DELETE FROM Tbl_Fee_FiatMaster WHERE PersonelCode = '000001' AND FiatCode = %1")
                .arg(copied)));
        target.pLoad(false, QStringLiteral("000001"), 0, false);
        ScriptedResponder::clear();
        QVERIFY(!target.fPaste());
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("اطلاعات قابل کپی شدن نیستند . دوباره سعی کنید .")});
        QVERIFY(!target.AclPaste->isEnabled());

        // A decree a payslip uses keeps its dates: nothing is pasted into it.
        source.pLoad(false, QStringLiteral("000001"), target.vSavedFiat, true);
        source.AclCopy->trigger();
        QVERIFY(
            UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month,"
                                           " OrderCode, FiatCode) VALUES (1, '000001', 1403, 3, 0, %1)")
                                .arg(target.vSavedFiat)));
        target.pLoad(false, QStringLiteral("000001"), target.vSavedFiat, false);
        QVERIFY(!target.AclPaste->isEnabled());
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthFee")));
    }

    // A decree refused for set-up not yet done names where it is done: a company with no insurance type,
    // an employment type with no information item chosen for it.
    void setUpNamedWhenMissing_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("employmentType");
        QTest::addColumn<QString>("named");
        QTest::newRow("no insurance type") << 2 << 1 << QStringLiteral("«تعريف انواع بيمه»");
        QTest::newRow("no item for the pair") << 1 << 2 << QStringLiteral("«ارتباط عوامل حقوقي»");
    }
    void setUpNamedWhenMissing()
    {
        QFETCH(int, company);
        QFETCH(int, employmentType);
        QFETCH(QString, named);
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (2, 'دو') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active)"
            " VALUES (2, 701, '00701', 'سارا', 'کریمی', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, WorkStart, ActivePersonel)"
            " VALUES (2, '000001', 701, '1400/01/01', 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) SELECT * FROM"
            " (VALUES (2, 1, 'قراردادی'), (1, 2, 'رسمی')) v WHERE NOT EXISTS (SELECT 1 FROM"
            " Tbl_Fee_DefineEmployeeType t WHERE t.Company = v.column1 AND t.EmployeeCode = v.column2);"
            "INSERT INTO Tbl_Main_DefineAccessUser SELECT 2, UserID, StateIndex FROM Tbl_Main_DefineAccessUser"
            " WHERE Company = 1 ON CONFLICT DO NOTHING")));
        Session.CompanyCode = company;
        const auto restore = qScopeGuard([] { Session.CompanyCode = 1; });
        TForm_Fee_DefineFiat fiat;
        fiat.pLoad(false, QStringLiteral("000001"), 0, false);
        fiat.ComboBox_EmployeeType->setCurrentIndex(fiat.ComboBox_EmployeeType->findData(employmentType));
        fiat.MyEdit_ExecuteDate->setText(QStringLiteral("1403/02/01"));
        ScriptedResponder::clear();
        QVERIFY(!fiat.fSave());
        QVERIFY2(fShownMessages().join(u'|').contains(named), qPrintable(fShownMessages().join(u'|')));
    }

    // The information items panel shows the person's file values at the execution date, follows a change
    // of the date, and the save keeps them as the decree's information values.
    void informationPanel()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex) VALUES (1, 102, 'مدرک', 2, 0, 1), (1, 103, 'تاریخ مبنا', 0, 3, 9);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FormViewNO)"
            " VALUES (1, 102, 1, 1, 3);"
            "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType) VALUES (100500, 'تحصیلات', 1, "
            "1);"
            "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fLeadToFiat) VALUES"
            " (9001, 1, 100500, 103, 0, 0), (9002, 1, 100500, 102, 1, 1);"
            "INSERT INTO Main.Tbl_SystemManager (Company, FeeBaseDate) VALUES (1, 103)"
            " ON CONFLICT (Company) DO UPDATE SET FeeBaseDate = 103;"
            "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data) "
            "VALUES"
            " (1, 100500, 103, '000001', 1, '1403/01/01'), (1, 100500, 102, '000001', 1, 'لیسانس')")));
        TForm_Fee_DefineFiat fiat;
        fiat.pLoad(false, QStringLiteral("000001"), 0, false);
        fiat.MyEdit_ExecuteDate->setText(Session.TodaySolar);
        Q_EMIT fiat.MyEdit_ExecuteDate->editingFinished();
        const auto shown = [&] {
            const QLineEdit *value =
                fiat.ScrollBox_Behoof->findChild<QLineEdit *>(QStringLiteral("ctrlP102"));
            return value ? value->text() : QStringLiteral("<none>");
        };
        QCOMPARE(shown(), QStringLiteral("لیسانس"));
        fiat.MyEdit_ExecuteDate->setText(QStringLiteral("1402/12/01"));
        Q_EMIT fiat.MyEdit_ExecuteDate->editingFinished();
        QCOMPARE(shown(), QString());
        fiat.MyEdit_ExecuteDate->setText(QStringLiteral("1403/02/10"));
        Q_EMIT fiat.MyEdit_ExecuteDate->editingFinished();
        QVERIFY(fiat.fSave());
        QCOMPARE(value(QStringLiteral("SELECT BehoofCode || '=' || FiatValue FROM Tbl_Fee_FiatDetail WHERE"
                                      " PersonelCode = '000001' AND FiatCode = %1")
                           .arg(fiat.vSavedFiat)),
                 QStringLiteral("102=لیسانس"));
    }

    // The list's choice of decrees: each person's latest by issue date (the default), those executed in the
    // fiscal year, or all; in the draft list only persons with a draft when asked, and no new draft then.
    void listChoices()
    {
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, "
                           "ExecuteDate, EXPDate,"
                           " EmployeeCode, CodeInsurance) VALUES (1, 7, '000002', '1402/01/01', "
                           "'1402/01/01', '1402/12/29', 1, 1),"
                           " (1, 8, '000002', '1403/02/01', '1403/02/01', '1403/12/29', 1, 1),"
                           " (1, 9, '000002', '1402/06/01', '1403/01/15', '1403/12/29', 1, 1)")));
        TForm_Fee_FiatList list;
        list.show();
        QVERIFY(list.ADO_DefinePersonelOnly->locate({QStringLiteral("PersonelCode")},
                                                    {QStringLiteral("000002")}));
        const auto shown = [&] {
            QStringList codes;
            for (int row = 1; row <= list.ADO_DefineFiat->recordCount(); ++row) {
                list.ADO_DefineFiat->setRecNo(row);
                codes << list.ADO_DefineFiat->value(QStringLiteral("FiatCode")).toString();
            }
            return codes.join(u',');
        };
        QCOMPARE(list.ComboBox_Fiat->currentText(), QStringLiteral("آخرين حکم"));
        QCOMPARE(shown(), QStringLiteral("8"));
        for (const auto &[choice, codes] : {std::pair{1, "8,9"}, std::pair{0, "7,8,9"}}) {
            list.ComboBox_Fiat->setCurrentIndex(choice);
            Q_EMIT list.ComboBox_Fiat->activated(choice);
            QCOMPARE(shown(), QString::fromLatin1(codes));
        }
        QVERIFY(!list.cbViewAppliedAction->isVisible());
        // The persons by their latest decree's insurance: 000002's is «تامین», none has «خدمات درمانی»;
        // «همه احکام» clears the box and lists every person again.
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance,"
                                               " NameInsurance) VALUES (1, 2, 'خدمات درمانی')")));
        list.DBLookup_Insurance->addItem(QStringLiteral("خدمات درمانی"), 2);
        const int everyone = list.ADO_DefinePersonelOnly->recordCount();
        const auto listedPersons = [&] {
            QStringList codes;
            for (int row = 1; row <= list.ADO_DefinePersonelOnly->recordCount(); ++row) {
                list.ADO_DefinePersonelOnly->setRecNo(row);
                codes << list.ADO_DefinePersonelOnly->value(QStringLiteral("PersonelCode")).toString();
            }
            return codes;
        };
        for (const auto &[insurance, listed] : {std::pair{1, true}, std::pair{2, false}}) {
            const int index = list.DBLookup_Insurance->findData(insurance);
            list.DBLookup_Insurance->setCurrentIndex(index);
            Q_EMIT list.DBLookup_Insurance->activated(index);
            QCOMPARE(listedPersons().contains(QStringLiteral("000002")), listed);
            if (!listed) QCOMPARE(listedPersons(), QStringList());
        }
        list.cbAllFiat->setChecked(true);
        QVERIFY(!list.cbAllFiat->isChecked());
        QCOMPARE(list.DBLookup_Insurance->currentIndex(), 0);
        QCOMPARE(list.ADO_DefinePersonelOnly->recordCount(), everyone);
        QVERIFY(
            UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_DefineInsurance WHERE CodeInsurance = 2")));
        QVERIFY(
            UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_FiatMaster WHERE FiatCode IN (7, 8, 9)")));

        TForm_Fee_FiatList drafts;
        drafts.setProperty("vFieldForm", 1);
        drafts.show();
        QVERIFY(drafts.cbViewAppliedAction->isVisible());
        const int persons = drafts.ADO_DefinePersonelOnly->recordCount();
        drafts.cbViewApplied->setChecked(true);
        QVERIFY(drafts.ADO_DefinePersonelOnly->recordCount() < persons);
        QVERIFY(!drafts.AclNew->isEnabled());
    }

    // The base pay (P101) of a decree loaded for editing is told when 30 does not divide it, with the
    // nearest amount it does; a save while the amounts may change waits for it.
    void basePayInDays_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("told");
        const QString told =
            QStringLiteral("مقدار وارد شده در ردیف حق مسکن باعث بوجود آمدن مشکل در دیسکت بیمه می شود، "
                           "\nمقدار پیشنهادی : %1");
        QTest::newRow("100 proposes 90") << "100" << QStringList{told.arg(QStringLiteral("90"))};
        QTest::newRow("120 passes") << "120" << QStringList();
        QTest::newRow("none passes") << "0" << QStringList();
    }

    void basePayInDays()
    {
        QFETCH(QString, amount);
        QFETCH(QStringList, told);
        QVERIFY(UserRoles::fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
                "EXPDate,"
                " EmployeeCode, CodeInsurance) VALUES (1, 9, '000002', '1403/01/01', '1403/01/01', "
                "'1403/12/29', 1, 1);"
                "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount) VALUES"
                " (1, '000002', 9, 'P101', %1)")
                .arg(amount)));
        TForm_Fee_DefineFiat fiat;
        ScriptedResponder::clear();
        fiat.pLoad(false, QStringLiteral("000002"), 9, false);
        QCOMPARE(fShownMessages(), told);
        ScriptedResponder::clear();
        QCOMPARE(fiat.fSave(), told.isEmpty());
        QCOMPARE(fShownMessages(), told);
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_FiatItems WHERE FiatCode = 9;"
                                               "DELETE FROM Tbl_Fee_FiatMaster WHERE FiatCode = 9")));
    }

    // A formula's result is the item's score; an item the year coefficient affects is the score times the
    // insurance table's coefficient of the execution year, and without one the computing stops, told.
    void scoresAndCoefficient()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex) VALUES (1, 110, 'فوق العاده', 0, 0, 11);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FormulList,"
            " FormViewNO, HasCoef) VALUES (1, 110, 1, 1, E'@P100\\n/\\n8', 3, 1);"
            "INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, Year, YearCoef) VALUES (1, 1, 1403, "
            "1.5)")));
        TForm_Fee_DefineFiat fiat;
        fiat.pLoad(false, QStringLiteral("000002"), 0, false);
        fiat.MyEdit_ExecuteDate->setText(Session.TodaySolar);
        Q_EMIT fiat.MyEdit_ExecuteDate->editingFinished();
        QVERIFY(!fiat.Grid_Items->isColumnHidden(2));
        pSetAmount(fiat.Grid_Items, QStringLiteral("P100"), QStringLiteral("1,001"));
        // 1001 / 8 = 125.125: the score 125.1, the amount 125.125 * 1.5 = 187.6875, halves away: 188.
        QVERIFY(fiat.pComputeAmounts());
        QCOMPARE(fAmount(fiat.Grid_Items, QStringLiteral("P110")), QStringLiteral("188"));
        for (int row = 0; row < fiat.Grid_Items->rowCount(); ++row)
            if (fiat.Grid_Items->item(row, 0)->data(Qt::UserRole).toString() == QStringLiteral("P110"))
                QCOMPARE(fiat.Grid_Items->item(row, 2)->text(), QStringLiteral("125.1"));
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_InsuranceTable")));
        ScriptedResponder::clear();
        QVERIFY(!fiat.pComputeAmounts());
        QVERIFY(
            fShownMessages().join(u' ').contains(QStringLiteral(" در جدول بیمه سال 1403 تعریف نشده است")));
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_BehoofDetail WHERE BehoofCode = 110;"
                                               " DELETE FROM Tbl_Fee_BehoofMaster WHERE BehoofCode = 110")));
    }

    // With the delivered personnel form, the person's record gives a new decree its insurance and cost
    // centre: the window shows them at the execution date and the save keeps them.
    void deliveredFormFillsTheDecree()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter)"
            " VALUES (1, 40, '401', 'اداری') ON CONFLICT DO NOTHING;"
            "UPDATE Main.Tbl_SystemManager SET FeeBaseDate = NULL, FeeCostCenter = NULL, FeeInsuranceForm = NULL"
            " WHERE Company = 1;"
            "SELECT dbo.SP_Fee_SeedPersonnelForm(1);"
            "SELECT dbo.SP_Fee_SaveFormRecord(1, s.FeeInsuranceForm, '000002', NULL, jsonb_build_object("
            " s.FeeBaseDate::text, '1403/01/01', i.RefBehoof::text, '1', s.FeeCostCenter::text, '40'))"
            " FROM Main.Tbl_SystemManager s JOIN Main.Tbl_FormItems i ON i.Company = s.Company"
            " AND i.RefForm = s.FeeInsuranceForm AND i.fOrder = 2 WHERE s.Company = 1")));
        TForm_Fee_DefineFiat fiat;
        fiat.pLoad(false, QStringLiteral("000002"), 0, false);
        fiat.ComboBox_EmployeeType->setCurrentIndex(fiat.ComboBox_EmployeeType->findData(1));
        fiat.MyEdit_ExecuteDate->setText(QStringLiteral("1403/02/01"));
        Q_EMIT fiat.MyEdit_ExecuteDate->editingFinished();
        QCOMPARE(fiat.ComboBox_Insurance->currentData().toInt(), 1);
        QCOMPARE(fiat.MyEdit_CostCenter->text(), QStringLiteral("اداری (401)"));
        QVERIFY(fiat.fSave());
        QCOMPARE(value(QStringLiteral("SELECT RNCostCenter || '/' || CodeInsurance FROM Tbl_Fee_FiatMaster WHERE"
                                      " Company = 1 AND PersonelCode = '000002' AND FiatCode = %1")
                           .arg(fiat.vSavedFiat)),
                 QStringLiteral("40/1"));
    }
};

QTEST_MAIN(tst_DecreeWindows)
#include "tst_decreewindows.moc"
