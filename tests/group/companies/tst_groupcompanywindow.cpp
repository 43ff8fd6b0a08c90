#include "TestDatabase.h"
#include "UserRoles.h"
#include "companies/Unit_Arm_CompanyData.h"
#include "companies/Unit_Arm_Main_DefineAccessUser.h"
#include "companies/Unit_Arm_Main_DefineCompany.h"
#include "companies/Unit_Arm_ManageStandardCoding.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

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
            "RefDomain, OfficeKolCode, TypeSabte, UserName, Name2, Job1) VALUES (1, 'مادر', 0, 1, 1, 2, 5, "
            "1, "
            "'ردیابی', 'دوم', 'مدیر')")));
        Session.CompanyCode = 1;
    }

    void cleanupTestCase()
    {
        pSetRightsLookup({});
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    // A new company starts as not registered yet, so that its first save asks for no user name.
    void newCompanyNotRegisteredYet()
    {
        TForm_Arm_Main_DefineCompany window;
        window.AclNew->trigger();
        QCOMPARE(window.ComboBox_TypeSabte->currentText(), QStringLiteral("پيش ثبت نام نکردم"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window.AclUndo->trigger();
        ScriptedResponder::clear();
    }

    void taxParticulars()
    {
        TForm_Arm_Main_DefineCompany window;
        QCOMPARE(window.ComboBox_Province->currentText(), QStringLiteral("تهران"));
        QCOMPARE(window.ComboBox_Domain->currentText(), QStringLiteral("حوزه یک"));
        QCOMPARE(window.ComboBox_Domain->count(), 2); // none chosen, and Tehran's one domain
        QCOMPARE(window.ComboBox_Office->currentText(), QStringLiteral("اداره تهران"));
        QCOMPARE(window.ComboBox_TypeSabte->currentText(), QStringLiteral("کدرهگيري دارم"));
        QCOMPARE(window.Label_Master->text(), QStringLiteral("شرکت اصلی(استاندارد)مادر"));
        QCOMPARE(window.findChild<TMyEdit *>(QStringLiteral("MyEdit_Name2"))->text(), QStringLiteral("دوم"));
        QVERIFY(!window.findChild<QComboBox *>(QStringLiteral("ComboBox_IndexKindPay"))->isHidden());

        window.AclEdit->trigger();
        window.findChild<TMyEdit *>(QStringLiteral("MyEdit_UserName"))->setText(QString());
        window.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("لطفا نام کاربري/کدرهگيري را وارد کنيد."));
        QVERIFY(window.AclOk->isEnabled());
        window.ComboBox_TypeSabte->setCurrentIndex(2);
        window.ComboBox_Province->setCurrentIndex(
            window.ComboBox_Province->findText(QStringLiteral("اصفهان")));
        QCOMPARE(window.ComboBox_Office->count(), 2);
        window.ComboBox_Domain->setCurrentIndex(1);
        window.AclOk->trigger();
        QVERIFY(!window.AclOk->isEnabled());
        QCOMPARE(
            fValue(QStringLiteral("SELECT TypeSabte || '/' || RefDomain || '/' || OfficeKolCode || '/' || "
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
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("هیچ کاربری برای کپی کردن انتخاب نشده!"));
        QVERIFY(!window.AclPaste->isEnabled());
        window.pChooseUser(3, QStringLiteral("الف"));
        window.findChild<QAction *>(QStringLiteral("AclCopy"))->trigger();
        QVERIFY(window.AclPaste->isEnabled());
        ScriptedResponder::clear();
        window.AclPasteExecute();
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("کاربر \" الف \"  برای کپی کردن انتخاب شده!"));
        window.pChooseUser(4, QStringLiteral("ب"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window.AclPasteExecute();
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("دسترسی های کاربر \"الف \" کپی شود؟"));
        // Another company forgets the user copied.
        window.pChooseCompany(1);
        QVERIFY(!window.AclPaste->isEnabled());
    }

    // Rights change only in edit mode and are written by the save, those marked and those cleared at
    // once; undo reads what is stored.
    void rightsSavedWhole()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active) VALUES (7, 1, "
            "'ج', "
            "'x', 1);"
            "INSERT INTO Main.Tbl_System (Company, ShowAccounting) VALUES (1, 1) ON CONFLICT (Company) DO "
            "UPDATE SET ShowAccounting = 1")));
        TForm_Arm_Main_DefineAccessUser window;
        window.pChooseCompany(1);
        for (int i = 0; i < window.ListBox_Systems->count(); ++i)
            if (window.ListBox_Systems->item(i)->text() == QStringLiteral("حسابداري"))
                window.ListBox_Systems->setCurrentRow(i);
        window.pChooseUser(7, QStringLiteral("ج"));
        QVERIFY(window.TreeView_Access->topLevelItemCount() > 0);
        QVERIFY(!window.AclSaveRights->isEnabled());
        QVERIFY(!(window.TreeView_Access->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable));
        const QString held =
            QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE Company = 1 "
                           "AND UserID = 7");
        int items = 0;
        for (QTreeWidgetItemIterator it(window.TreeView_Access); *it; ++it)
            ++items;
        window.AclEditRights->trigger();
        QVERIFY(window.AclSaveRights->isEnabled());
        QVERIFY(!window.ListBox_Systems->isEnabled());
        window.AclSelectAll->trigger();
        window.TreeView_Access->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(fValue(held), QStringLiteral("0"));
        window.AclSaveRights->trigger();
        QCOMPARE(fValue(held), QString::number(items - 1));
        QVERIFY(!window.AclSaveRights->isEnabled());
        window.AclEditRights->trigger();
        window.AclClearAll->trigger();
        window.AclUndoRights->trigger();
        QCOMPARE(fValue(held), QString::number(items - 1));
        QCOMPARE(window.TreeView_Access->topLevelItem(0)->checkState(0), Qt::Unchecked);
        window.AclEditRights->trigger();
        window.AclClearAll->trigger();
        window.AclSaveRights->trigger();
        QCOMPARE(fValue(held), QStringLiteral("0"));
    }

    // Links from a workbook: what links goes in, a Moein of another structure is aligned once the user
    // agrees, and the rows not taken are listed; the head company's window says where links are made.
    void linksFromAWorkbook()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES (2, 'عضو', "
            "1, 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein)"
            " SELECT c, 1, 2, 4 FROM unnest(ARRAY[1, 2]) c"
            " ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 1, AccLenTotal = 2, AccLenMoein = 4;"
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) SELECT c, 1, '1', "
            "'دارایی'"
            " FROM unnest(ARRAY[1, 2]) c;"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
            " SELECT c, 1, 1, '11', 'جاری' FROM unnest(ARRAY[1, 2]) c;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) VALUES"
            " (1, 10, 1, '1101', 'صندوق', ''), (1, 11, 1, '1102', 'اشخاص', '{2}'),"
            " (2, 20, 1, '1101', 'صندوق عضو', ''), (2, 21, 1, '1102', 'اشخاص عضو', '')")));
        Session.CompanyCode = 2;
        QTemporaryDir dir;
        XlsxWorkbook book;
        book.sheets << XlsxSheet();
        const QList<QStringList> cells = {{"1101", "", "1101"}, {"1102", "", "1102"}, {"1103", "", "1101"}};
        for (int i = 0; i < cells.size(); ++i)
            for (int c = 0; c < cells[i].size(); ++c)
                book.sheets[0].setValue(3 + i, c, cells[i][c]);
        const QString path = dir.filePath(QStringLiteral("links.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        TForm_Arm_ManageStandardCoding window;
        window.ComboBox_Level->setCurrentIndex(2);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Ok"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window.AclImportExecute(path);
        QVERIFY(ScriptedResponder::shownTexts().contains(
            QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RecNo || '>' || coalesce(RefMasterKey::text, '-') || "
                                  "Formal, ' ' ORDER BY RecNo) FROM Tbl_Acc_DefineMoein WHERE Company = 2")),
            QStringLiteral("20>10 21>11{2}"));
        QCOMPARE(window.ADO_Linked.recordCount(), 2);
        // Ctrl+A takes every linked row.
        QTest::keyClick(window.MyDBGrid_Linked, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(window.MyDBGrid_Linked->SelectedRows().size(), 2);
        window.MyDBGrid_Linked->clearSelection();
        // A link is removed only after the question.
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window.pUnlink();
        QCOMPARE(window.ADO_Linked.recordCount(), 2);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window.pUnlink();
        QCOMPARE(window.ADO_Linked.recordCount(), 1);

        // Another level's lists start at their first row: the standard row picked among the Moeins is no
        // row of the general accounts. A reload of the same level keeps the rows.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, "
                                    "NameTotal) VALUES (1, 2, 1, '12', 'غیرجاری')")));
        window.ComboBox_Level->setCurrentIndex(1);
        QCOMPARE(window.ADO_Standard.recordCount(), 2);
        // The captions name the level and whose rows each list holds; the kind is a Moein's or a detail's.
        const QString master = fArmMasterCompanyName();
        QCOMPARE(window.Label_Own->text(),
                 QStringLiteral("لیست کدینگ حساب های کل (") + Session.CompanyTitle + u')');
        QCOMPARE(window.Label_Standard->text(),
                 QStringLiteral("لیست کدینگ استاندارد حساب های کل  (") + master + u')');
        QCOMPARE(window.Label_Linked->text(),
                 QStringLiteral("لیست کدینگ  استاندارد شده ی حساب های کل (") + Session.CompanyTitle + u')');
        QVERIFY(!window.MyDBGrid_Own->Columns()[2]->Visible());
        QVERIFY(!window.AclForm->isEnabled());
        window.ComboBox_Level->setCurrentIndex(2);
        QVERIFY(window.AclForm->isEnabled());
        QCOMPARE(window.AclForm->text(), QStringLiteral("حساب های معین"));
        QVERIFY(window.MyDBGrid_Own->Columns()[2]->Visible());
        window.ADO_Standard.setRecNo(2);
        window.pLoadLevel();
        QCOMPARE(window.ADO_Standard.recNo(), 2);
        window.ComboBox_Level->setCurrentIndex(1);
        QCOMPARE(window.ADO_Standard.recNo(), 1);
        // The member's window has its own codes to link; the head's own list is empty, and it says where
        // the members' links are made.
        QVERIFY(window.Label_Head->isHidden());
        Session.CompanyCode = 1;
        TForm_Arm_ManageStandardCoding head;
        head.ComboBox_Level->setCurrentIndex(2);
        QVERIFY(head.ADO_Own.isEmpty());
        QVERIFY(!head.Label_Head->isHidden());

        // Opened for the consolidation periods, it links fiscal years, whose rows hold start and end.
        head.pFiscalPeriods();
        QCOMPARE(head.windowTitle(), QStringLiteral("تعیین دوره های مالی تلفیقی"));
        QVERIFY(!head.ComboBox_Level->isEnabled());
        QStringList titles;
        for (int i = 0; i < 4; ++i)
            titles << head.MyDBGrid_Linked->Columns()[i]->Title().Caption();
        QCOMPARE(titles, (QStringList{QStringLiteral("شروع سال مالی"), QStringLiteral("پایان سال مالی"),
                                      QStringLiteral("شروع سال مالی"), QStringLiteral("پایان سال مالی")}));
        QCOMPARE(head.MyDBGrid_Own->Columns()[1]->Width(), 140);
        // The own and standard lists' kind column keeps its title.
        QCOMPARE(head.MyDBGrid_Standard->Columns()[2]->Title().Caption(), QStringLiteral("نوع"));
        QCOMPARE(head.Label_Standard->text(),
                 QStringLiteral("لیست دوره های مالی شرکت استاندارد (") + master + u')');
        QCOMPARE(head.Label_Linked->text(),
                 QStringLiteral("لیست دوره های مالی تلفیق شده (") + Session.CompanyTitle + u')');
    }
};

QTEST_MAIN(tst_GroupCompanyWindow)
#include "tst_groupcompanywindow.moc"
