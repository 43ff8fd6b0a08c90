#include "TestDatabase.h"
#include "UserRoles.h"
#include "companies/Unit_Arm_Main_DefineAccessUser.h"
#include "companies/Unit_Arm_Main_DefineCompany.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

using namespace UserRoles;

// The company window's tax particulars: the province named by the fiscal domain, its domains and general
// tax offices offered, the legal person's lists and second signatory, and the registration's user name.
class tst_GroupCompanyWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Acc.Tbl_DefineFiscalDomain (ID, Name, Code, OstanCode) VALUES (1, 'تهران', 2300000, "
            "23), (2, 'حوزه یک', 2300001, 23), (3, 'اصفهان', 1000000, 10), (4, 'حوزه اصفهان', 1000001, 10);"
            "INSERT INTO Acc.Tbl_OfficeKol (OfficeCode, OfficeName, ProvinceCode) VALUES (5, 'اداره تهران', "
            "23), (6, 'اداره اصفهان', 10);"
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master, KindOfCompany, "
            "RefDomain, OfficeKolCode, TypeSabte, UserName, Name2, Job1) VALUES (1, 'مادر', 0, 1, 1, 2, 5, 1, "
            "'ردیابی', 'دوم', 'مدیر')")));
        Session.CompanyCode = 1;
    }

    void cleanupTestCase()
    {
        pSetRightsLookup({});
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void taxParticulars()
    {
        TForm_Arm_Main_DefineCompany window;
        QCOMPARE(window.ComboBox_Province->currentText(), QStringLiteral("تهران"));
        QCOMPARE(window.ComboBox_Domain->currentText(), QStringLiteral("حوزه یک"));
        QCOMPARE(window.ComboBox_Domain->count(), 2); // none chosen, and Tehran's one domain
        QCOMPARE(window.ComboBox_Office->currentText(), QStringLiteral("اداره تهران"));
        QCOMPARE(window.ComboBox_TypeSabte->currentText(), QStringLiteral("کدرهگيري دارم"));
        QCOMPARE(window.findChild<TMyEdit *>(QStringLiteral("MyEdit_Name2"))->text(), QStringLiteral("دوم"));
        QVERIFY(!window.findChild<QComboBox *>(QStringLiteral("ComboBox_IndexKindPay"))->isHidden());

        window.AclEdit->trigger();
        window.findChild<TMyEdit *>(QStringLiteral("MyEdit_UserName"))->setText(QString());
        window.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().value(0), QStringLiteral("لطفا نام کاربري/کدرهگيري را وارد کنيد."));
        QVERIFY(window.AclOk->isEnabled());
        window.ComboBox_TypeSabte->setCurrentIndex(2);
        window.ComboBox_Province->setCurrentIndex(window.ComboBox_Province->findText(QStringLiteral("اصفهان")));
        QCOMPARE(window.ComboBox_Office->count(), 2);
        window.ComboBox_Domain->setCurrentIndex(1);
        window.AclOk->trigger();
        QVERIFY(!window.AclOk->isEnabled());
        QCOMPARE(fValue(QStringLiteral("SELECT TypeSabte || '/' || RefDomain || '/' || OfficeKolCode || '/' || "
                                       "Name2 || '/' || Job1 FROM Tbl_Main_DefineCompany WHERE CompanyID = 1")),
                 QStringLiteral("2/4/32/دوم/مدیر"));

        // A natural person has no legal person's particulars.
        window.AclEdit->trigger();
        window.ComboBox_KindOfCompany->setCurrentIndex(0);
        QVERIFY(window.findChild<QComboBox *>(QStringLiteral("ComboBox_IndexKindPay"))->isHidden());
        QVERIFY(window.findChild<TMyEdit *>(QStringLiteral("MyEdit_EconomicCode"))->isHidden());
        window.AclUndo->trigger();
    }

    // Pasting rights: a user must be copied first, not onto himself, and only after the question.
    void rightsPasteAsks()
    {
        TForm_Arm_Main_DefineAccessUser window;
        window.pChooseCompany(1);
        ScriptedResponder::clear();
        window.AclPasteExecute();
        QCOMPARE(ScriptedResponder::shownTexts().value(0), QStringLiteral("هیچ کاربری برای کپی کردن انتخاب نشده!"));
        QVERIFY(!window.AclPaste->isEnabled());
        window.pChooseUser(3, QStringLiteral("الف"));
        window.findChild<QAction *>(QStringLiteral("AclCopy"))->trigger();
        QVERIFY(window.AclPaste->isEnabled());
        ScriptedResponder::clear();
        window.AclPasteExecute();
        QCOMPARE(ScriptedResponder::shownTexts().value(0), QStringLiteral("کاربر \" الف \"  برای کپی کردن انتخاب شده!"));
        window.pChooseUser(4, QStringLiteral("ب"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window.AclPasteExecute();
        QCOMPARE(ScriptedResponder::shownTexts().value(0), QStringLiteral("دسترسی های کاربر \"الف \" کپی شود؟"));
        // Another company forgets the user copied.
        window.pChooseCompany(1);
        QVERIFY(!window.AclPaste->isEnabled());
    }
};

QTEST_MAIN(tst_GroupCompanyWindow)
#include "tst_groupcompanywindow.moc"
