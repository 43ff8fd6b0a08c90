#include "FormMessages.h"
#include "ListAnswer.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "WeighbridgeTest.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "weighbridge/Unit_Clr_InfoCarry.h"

#include <QAction>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace UserRoles;
using namespace WeighbridgeTest;

namespace {
constexpr int PurchaseCarrier = 3;
constexpr int OtherCarrier = 4;

// A carriage row through the server, as the session's user: empty when saved, else the refusal.
QString fSaveRow(int document, const QString &quantity, int drecNo = 0, int registered = 0)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    // A stored row as read now, with its version.
    q.prepare(QStringLiteral("SELECT Clr.SP_SaveInfoCarry(?::jsonb, NULL,"
                             " Main.Fun_RecordVersion('clr.infocarry', 1, ARRAY[?::text]))"));
    q.addBindValue(
        QStringLiteral("{\"DRecNo\": %1, \"RefRecNo\": %2, \"IndexCompany\": %3, \"RNCompany\": 30, "
                       "\"RNEmployee\": 31, \"NameCompany\": \"باربری\", \"NameEmployee\": \"رضا\", "
                       "\"ManifestNo\": \"12\", \"RNObject\": 1, \"RNScruple\": 100, \"PriValue\": \"%4\"}")
            .arg(drecNo)
            .arg(document)
            .arg(registered)
            .arg(quantity));
    q.addBindValue(drecNo);
    return q.exec() ? QString() : q.lastError().databaseText();
}
} // namespace

// The shipments of a warehouse document: the rights of the document's kind, the carried quantities held
// within the document's, the keys of a typed carrier dropped; and a row entered in the window.
class tst_InfoCarry : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (1, 1, '1001', 'گندم', 100, 0, 0);"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES (1, 30, "
            "'30', "
            "'حمل سریع');"
            "INSERT INTO Tbl_Acc_DefineEmployee (Company, RecNo, RefRecNo, NameEmployee, FamilyEmployee, "
            "Job) VALUES "
            "(1, 31, 30, 'علی', 'راد', 'راننده');"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate) "
            "VALUES (1, 900, '1403/01/01', 1002, 1, '1403/03/01'), (1, 901, '1403/01/01', 1001, 2, "
            "'1403/03/01')")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, "
                                    "RNObject, RNScruple, Value, PriValue, "
                                    "DIndexDocument) VALUES (1, 950, 900, 1, 100, 60, 60, 1002), (1, 951, "
                                    "900, 1, 100, 40, 40, 1002), "
                                    "(1, 952, 901, 1, 100, 10, 10, 1001)")));
        pAddUser(PurchaseCarrier, QStringLiteral("حمل خرید"), Password, {1246, 1247, 1248});
        pAddUser(OtherCarrier, QStringLiteral("حمل"), Password, {1251, 1252, 1253});
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void heldByTheServer()
    {
        pAs(OtherCarrier);
        QVERIFY(fSaveRow(900, "10").contains(QStringLiteral("اجازه")));
        QCOMPARE(fSaveRow(901, "10"), QString());
        QVERIFY(fAsUser(QStringLiteral("INSERT INTO Tbl_Clr_InfoCarry (Company, DRecNo, IndexType, RefRecNo, "
                                       "ManifestNo) VALUES (1, 99, 1, 900, 'x')"))
                    .contains(QStringLiteral("permission denied")));
        pAs(PurchaseCarrier);
        // The document holds 100 of the item: 70 and 30 fit, one more does not.
        QCOMPARE(fSaveRow(900, "70", 0, 1), QString());
        QCOMPARE(fSaveRow(900, "30"), QString());
        QVERIFY(fSaveRow(900, "1").contains(QStringLiteral("تعداد حمل شده نامعتبر مي باشد.")));
        // Changing a row does not count its own former quantity.
        const int first =
            fValue(QStringLiteral("SELECT min(DRecNo) FROM Tbl_Clr_InfoCarry WHERE RefRecNo = 900")).toInt();
        QCOMPARE(fSaveRow(900, "70", first, 1), QString());
        QVERIFY(fSaveRow(900, "71", first, 1).contains(QStringLiteral("تعداد حمل شده نامعتبر مي باشد.")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws('/', IndexCompany, RNCompany, RNEmployee, "
                                  "coalesce(NameCompany, '-'), PriValue::float8), ' ' ORDER BY DRecNo) FROM "
                                  "Tbl_Clr_InfoCarry WHERE RefRecNo = 900")),
            QStringLiteral("1/30/31/-/70 0/0/0/باربری/30"));
    }

    // Two carriers saving at once past the document's quantity: the later waits for the earlier and is
    // refused, so together they never carry more than the document holds.
    void twoSavesAtOnce()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate) VALUES (1, 902, '1403/01/01', 1001, 3, '1403/03/01');"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, RNScruple, Value, "
            "PriValue, DIndexDocument) VALUES (1, 953, 902, 1, 100, 10, 10, 1001)")));
        const QString save = QStringLiteral(
            "SELECT Clr.SP_SaveInfoCarry('{\"DRecNo\": 0, \"RefRecNo\": 902, \"ManifestNo\": \"7\", "
            "\"NameCompany\": \"باربری\", \"NameEmployee\": \"رضا\", "
            "\"RNObject\": 1, \"RNScruple\": 100, \"PriValue\": \"6\"}'::jsonb)");
        const QString second = fSecondOfTwoSessions(save, save, OtherCarrier, OtherCarrier, Password);
        QVERIFY2(second.contains(QStringLiteral("تعداد حمل شده نامعتبر مي باشد.")), qPrintable(second));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT sum(PriValue)::float8 FROM Tbl_Clr_InfoCarry WHERE RefRecNo = 902")),
                 QStringLiteral("6"));
    }

    void enteredInTheWindow()
    {
        pAs(PurchaseCarrier);
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_InfoCarry")));
        TForm_Clr_InfoCarry form;
        form.pManagerForm(1);
        form.pSetDocument(900, 1002);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(!form.AclEdit->isEnabled());
        form.AclNew->trigger();
        form.ComboBox_Company->setCurrentIndex(1);
        form.MyEdit_NameCompany->setText(QStringLiteral("حمل سریع"));
        form.MyEdit_NameEmployee->setText(QStringLiteral("علی راد"));
        form.MyEdit_ManifestNo->setText(QStringLiteral("55"));
        form.vRNObject = 1;
        form.vRNScruple = 100;
        form.MyEdit_PriValue->setText(QStringLiteral("100"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws('/', IndexType, RefRecNo, RNCompany, RNEmployee, ManifestNo, "
                     "PriValue::float8) FROM Tbl_Clr_InfoCarry")),
                 QStringLiteral("1/900/30/31/55/100"));
        QCOMPARE(form.MyEdit_NameObject->text(), QStringLiteral("گندم"));
        // Made a typed carrier, the row keeps no keys.
        form.AclEdit->trigger();
        form.ComboBox_Company->setCurrentIndex(0);
        form.MyEdit_NameCompany->setText(QStringLiteral("وانت بار"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws('/', IndexCompany, RNCompany, RNEmployee, NameCompany) FROM "
                     "Tbl_Clr_InfoCarry")),
                 QStringLiteral("0/0/0/وانت بار"));
        // The print: the shipment beside each row of the document.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 31);"
                                    "INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 3, ViewRight FROM "
                                    "Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1002")));
        QVERIFY(dm->CADO_DefineAccessUser());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("carry.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.pManagePrint(1);
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown : QStringList{"مشخصات حمل", "وانت بار", "55", "گندم", "60", "40"})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        ScriptedResponder::clear();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_InfoCarry")), QStringLiteral("0"));
    }

    // Opened to be viewed only (by a sale form that does not deliver itself): the shipments are shown and
    // printed, never entered, edited or deleted, however the window's modes change.
    void viewedOnly()
    {
        pAs(PurchaseCarrier);
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_InfoCarry;"
                                    "INSERT INTO Tbl_Clr_InfoCarry (Company, DRecNo, IndexType, RefRecNo, "
                                    "IndexCompany, NameCompany, NameEmployee, ManifestNo) VALUES (1, 70, 1, 900, 0, "
                                    "'باربری', 'رضا', '12')")));
        TForm_Clr_InfoCarry form;
        form.pManagerForm(1);
        form.pSetDocument(900, 1002);
        form.pViewOnly();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.MyEdit_ManifestNo->text(), QStringLiteral("12"));
        form.AclUndo->trigger();
        form.AclLast->trigger();
        for (QAction *action : {form.AclOk, form.AclDelete, form.AclEdit, form.AclUndo, form.AclNew})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        form.AclNew->trigger();
        form.AclDelete->trigger();
        QVERIFY(fShownMessages().isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_InfoCarry")), QStringLiteral("1"));
        QVERIFY(form.AclPrintPreview->isEnabled());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_InfoCarry")));
    }

    // The print from the window's own action: the registered carrier with its telephone and its employee of
    // job 13, the driver, the item's group, the counterparty with its caption and address, and the main
    // address of the customer it is, with its province and city; a document row without a group prints too.
    void printedWhole()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Acc_DefineCompany SET Tel = '021-4455' WHERE RecNo = 30;"
            "INSERT INTO Tbl_Acc_DefineEmployee (Company, RecNo, RefRecNo, NameEmployee, FamilyEmployee, Job, "
            "IndexJob) VALUES (1, 32, 30, 'مینا', 'کاظمی', 'مدیر', 13);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Caption, Address) "
            "VALUES (1, 20, '20', 'احمد', 'آقای', 'خیابان آزادی');"
            "UPDATE Tbl_Clr_HeadDocument SET RNFormal = 20 WHERE RecNo = 900;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, Equal) "
            "VALUES (2, 1, '1002', 'جو', 100, 0, 0);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, RNScruple, Value, "
            "PriValue, DIndexDocument) VALUES (1, 954, 900, 2, 100, 25, 25, 1002);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router) "
            "VALUES (10, 1, 0, '01', 'غلات', '{10}');"
            "INSERT INTO Tbl_Clr_GroupObject (RecNo, Company, RNObject, RNGroup) VALUES (1, 1, 1, 10);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal) VALUES (1, 1, 20);"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 0, 990051, NULL, "
            "'فارس'), (1, 990051, 990052, NULL, 'شیراز'), (1, 990051, 990053, NULL, 'مرودشت');"
            "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, Tel, Mobile, RefProvince, RefCity, "
            "Address, Original) VALUES (1, 1, 1, '071-3322', '0917-111', 990051, 990052, 'بلوار زند', 1)")));
        pAs(PurchaseCarrier);
        QCOMPARE(fSaveRow(900, "60", 0, 1), QString());
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Clr_InfoCarry form;
        form.pManagerForm(1);
        form.pSetDocument(900, 1002);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(form.AclPrinting->isEnabled());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("carry.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.AclPrinting->trigger();
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown :
             QStringList{"حمل سریع", "021-4455", "علی راد", "مینا کاظمی", "غلات", "گندم", "جو", "احمد", "آقای",
                         "خیابان آزادی", "بلوار زند", "071-3322", "0917-111", "فارس", "شیراز"})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        QVERIFY(!text.contains(fFoldedText(QStringLiteral("مرودشت"))));
        // Not while a row is entered.
        form.AclNew->trigger();
        QVERIFY(!form.AclPrinting->isEnabled());
        form.AclUndo->trigger();
    }

    // Picked for a registered carrier: the carriers' list offers the active companies alone, the drivers'
    // the chosen company's employees; each choice fills its name.
    void carrierAndDriverPicked()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany, Active) VALUES "
            "(1, 40, '40', 'حمل قدیم', 0), (1, 41, '41', 'بار ایمن', 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 42, "
            "'42', "
            "'پیک');"
            "INSERT INTO Tbl_Acc_DefineEmployee (Company, RecNo, RefRecNo, NameEmployee, FamilyEmployee, "
            "Job) "
            "VALUES (1, 43, 41, 'حسن', 'نیک', 'راننده')")));
        pAs(PurchaseCarrier);
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Clr_InfoCarry form;
        form.pManagerForm(1);
        form.pSetDocument(900, 1002);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.AclNew->trigger();
        form.ComboBox_Company->setCurrentIndex(1);
        QStringList companies{QStringLiteral("حمل سریع"), QStringLiteral("بار ایمن")};
        companies.sort();
        QCOMPARE(fPickFromList([&] { form.BitBtn_SelectCompany->click(); }, QStringLiteral("NameFormal"),
                               QStringLiteral("بار ایمن")),
                 companies);
        QCOMPARE(form.MyEdit_NameCompany->text(), QStringLiteral("بار ایمن"));
        QCOMPARE(fPickFromList([&] { form.BitBtn_SelectEmployee->click(); }, QStringLiteral("FullName"),
                               QStringLiteral("حسن نیک")),
                 QStringList{QStringLiteral("حسن نیک")});
        QCOMPARE(form.MyEdit_NameEmployee->text(), QStringLiteral("حسن نیک"));
        form.AclUndo->trigger();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineEmployee WHERE RecNo = 43;"
                                    "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo = 42;"
                                    "DELETE FROM Tbl_Acc_DefineCompany WHERE RecNo IN (40, 41)")));
    }
};

QTEST_MAIN(tst_InfoCarry)
#include "tst_infocarry.moc"
