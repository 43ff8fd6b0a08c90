#include "FormMessages.h"
#include "ModalAction.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Platform.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "personnel/Unit_Fee_DefinePersonel.h"
#include "personnel/Unit_Fee_PersonelSubRecords.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <sodium.h>

namespace {
QString rows(const QString &sql)
{
    return UserRoles::fValue(
        QStringLiteral("SELECT coalesce(string_agg(r, ' '), '') FROM (%1) t(r)").arg(sql));
}

void pSetCell(TFee_SubRecords *page, int row, int column, const QVariant &value)
{
    QWidget *cell = page->Grid->cellWidget(row, column);
    if (auto *edit = qobject_cast<QLineEdit *>(cell)) edit->setText(value.toString());
    if (auto *box = qobject_cast<QComboBox *>(cell)) box->setCurrentIndex(box->findData(value));
}
} // namespace

// The payroll officer's main path through the personnel window: a person entered with a relative, work
// history, education and two accounts, saved at once; shown again with them; refused by the server without
// losing the entry; deleted with everything.
class tst_PersonnelWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.TodaySolar = QStringLiteral("1403/05/10");
        pRegisterPrintHooks();
    }

    void cleanupTestCase()
    {
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_DefinePersonel; DELETE FROM Tbl_Fee_DefineAccount; DELETE FROM "
            "Tbl_Acc_DefineArm; DELETE FROM Tbl_Acc_DefineBank;"
            "DELETE FROM Tbl_Main_Geography WHERE Company IN (1, 2);"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 1, 1, '98', "
            "'ايران'),"
            " (1, 21, 21, '021', 'تهران'), (1, 31, 31, '031', 'اصفهان'), (1, 21, 22, '0211', 'تهران');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "Active)"
            " VALUES (1, 501, '00501', 'علی', 'رضایی', 1), (2, 501, '00501', 'حسن', 'کریمی', 1)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملی'), (1, 2, 'ملت'),"
            " (2, 1, 'ملی');"
            "INSERT INTO Tbl_Fee_DefineAccount (Company, RecNo, NameAccount) VALUES (1, 1, 'حقوق'), (1, 2, "
            "'پس انداز'),"
            " (2, 1, 'حقوق');"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, IndexSex, IndexSingle,"
            " IndexDutyState) VALUES (2, '000001', 501, 1, 1, 0);"
            "INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, CodeBank, "
            "AccountNumber,"
            " Active) VALUES (2, '000001', 1, 1, 1, '999', 1)")));
        QVERIFY(fGrantOnly({663, 664, 665, 666, 689}));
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
        TForm_Fee_DefinePersonel form;
        QVERIFY(form.MyEdit_WebPassword->isVisibleTo(&form));
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(form.MyEdit_PersonelCode->text(), QStringLiteral("000001"));
        QCOMPARE(form.ComboBox_Countery->currentText(), QStringLiteral("ايران"));
        // The places show the one above, so the city and the province of one name differ.
        QCOMPARE(form.ComboBox_BirthPlace->itemText(form.ComboBox_BirthPlace->findData(21)),
                 QStringLiteral("تهران"));
        QCOMPARE(form.ComboBox_BirthPlace->itemText(form.ComboBox_BirthPlace->findData(22)),
                 QStringLiteral("تهران - تهران"));
        QVERIFY(form.ComboBox_BirthPlace->toolTip().contains(QStringLiteral("«تعريف موقعيت هاي جغرافيايي»")));
        form.ComboBox_PersonelName->setCurrentIndex(form.ComboBox_PersonelName->findData(501));
        form.MyEdit_NationalCode->setText(QStringLiteral("0012345679"));
        form.MyEdit_Certificate->setText(QStringLiteral("123"));
        form.MyEdit_BirthDate->setText(QStringLiteral("1360/05/01"));
        form.ComboBox_BirthPlace->setCurrentIndex(form.ComboBox_BirthPlace->findData(21));
        // The military service is offered a man only; the opening service shows in days as it is typed.
        form.ComboBox_Sex->setCurrentIndex(0);
        QVERIFY(!form.ComboBox_DutyState->isEnabled());
        form.ComboBox_Sex->setCurrentIndex(1);
        QVERIFY(form.ComboBox_DutyState->isEnabled());
        form.MyEdit_WebPassword->setText(QStringLiteral("web-pass"));
        // A man without a military-service state is stopped on the base-information page.
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا وضعیت نظام وظیفه  را وارد کنيد.")});
        QVERIFY(form.fEditing());
        form.ComboBox_DutyState->setCurrentIndex(0);
        form.MyEdit_YearsY->setText(QStringLiteral("2"));
        form.MyEdit_YearsM->setText(QStringLiteral("7"));
        form.MyEdit_YearsD->setText(QStringLiteral("10"));
        QCOMPARE(form.MyEdit_Years->text(), QStringLiteral("956"));

        form.Page_Family->AclAddRow->trigger();
        pSetCell(form.Page_Family, 0, 0, QStringLiteral("محمد"));
        pSetCell(form.Page_Family, 0, 1, QStringLiteral("رضایی"));
        pSetCell(form.Page_Family, 0, 2, 0);
        form.Page_WorkHistory->AclAddRow->trigger();
        pSetCell(form.Page_WorkHistory, 0, 0, QStringLiteral("شرکت نمونه"));
        form.Page_StudyLevel->AclAddRow->trigger();
        pSetCell(form.Page_StudyLevel, 0, 0, 5);
        pSetCell(form.Page_StudyLevel, 0, 2, QStringLiteral("تهران"));
        pSetCell(form.Page_StudyLevel, 0, 3, QStringLiteral("1385/04/01"));
        form.Page_Address->AclAddRow->trigger();
        pSetCell(form.Page_Address, 0, 1, 21);
        // The city gives its telephone prefix, shown only.
        QCOMPARE(form.Page_Address->fValue(0, QStringLiteral("PreNumber")).toString(), QStringLiteral("021"));
        pSetCell(form.Page_Address, 0, 3, QStringLiteral("خیابان آزادی"));
        for (int i = 0; i < 2; ++i) {
            form.Page_Account->AclAddRow->trigger();
            pSetCell(form.Page_Account, i, 0, i + 1);
            pSetCell(form.Page_Account, i, 1, 2);
            pSetCell(form.Page_Account, i, 3, QStringLiteral("100%1").arg(i));
            pSetCell(form.Page_Account, i, 4, i == 1 ? 1 : 0);
        }
        QVERIFY(!form.Page_Account->AclAddRow->isEnabled());
        QTemporaryDir folder;
        QImage picture(40, 50, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(folder.filePath(QStringLiteral("p.jpg")), "JPEG"));
        form.pChoosePicture(false, folder.filePath(QStringLiteral("p.jpg")));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form.fEditing());
        QCOMPARE(rows(QStringLiteral("SELECT PersonelCode || ':' || NationalCode || ':' || Years || ':' ||"
                                     " EmissionPlaceCode FROM Tbl_Fee_DefinePersonel WHERE Company = 1")),
                 QStringLiteral("000001:0012345679:956:21"));
        QCOMPARE(rows(QStringLiteral("SELECT AccountNumber || ':' || Active FROM Tbl_Fee_PersonelAccount"
                                     " WHERE Company = 1 ORDER BY RowNo")),
                 QStringLiteral("1000:0 1001:1"));
        QCOMPARE(rows(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Fee_PersonelFamily) || ':' ||"
                                     " (SELECT count(*) FROM Tbl_Fee_WorkHistory) || ':' ||"
                                     " (SELECT count(*) FROM Tbl_Fee_StudyLevel) || ':' ||"
                                     " (SELECT count(*) FROM Tbl_Fee_PersonelAddress)")),
                 QStringLiteral("1:1:1:1"));
        const QByteArray hash =
            rows(QStringLiteral("SELECT PasswordHash FROM Tbl_Fee_PersonelWebPassword")).toLatin1();
        QVERIFY(sodium_init() >= 0);
        QCOMPARE(crypto_pwhash_str_verify(hash.constData(), "web-pass", 8), 0);
        // Shown again: the sub-records, and that a web password is set, never the password.
        QCOMPARE(form.Page_Family->fRowCount(), 1);
        QCOMPARE(form.Page_Account->fRowCount(), 2);
        QVERIFY(form.MyEdit_WebPassword->text().isEmpty());
        QVERIFY(!form.MyEdit_WebPassword->placeholderText().isEmpty());

        QCOMPARE(
            rows(QStringLiteral("SELECT (length(Picture) > 100)::text || ':' || (Sign IS NULL)::text FROM "
                                "Tbl_Fee_DefinePersonel WHERE Company = 1")),
            QStringLiteral("true:true"));
        // Dropping the picture empties it.
        form.AclEdit->trigger();
        form.AclCancelImage->trigger();
        form.AclOk->trigger();
        QCOMPARE(rows(QStringLiteral(
                     "SELECT (Picture IS NULL)::text FROM Tbl_Fee_DefinePersonel WHERE Company = 1")),
                 QStringLiteral("true"));

        // The number another company's person has is refused by the server; the entry stays open. While it
        // is open, the records workbook, whose relatives and addresses its save would replace, is not
        // offered.
        QVERIFY(form.AclImportRecords->isEnabled());
        form.AclEdit->trigger();
        QVERIFY(!form.AclImportRecords->isEnabled());
        pSetCell(form.Page_Account, 0, 1, 1);
        pSetCell(form.Page_Account, 0, 3, QStringLiteral("999"));
        form.AclOk->trigger();
        QVERIFY(form.fEditing());
        QVERIFY(fShownMessages().join(u' ').contains(QStringLiteral("شماره حساب تکراری می باشد")));
        form.AclUndo->trigger();
        QVERIFY(form.AclImportRecords->isEnabled());
        QCOMPARE(rows(QStringLiteral("SELECT string_agg(AccountNumber, ',' ORDER BY RowNo) FROM "
                                     "Tbl_Fee_PersonelAccount WHERE Company = 1")),
                 QStringLiteral("1000,1001"));

        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(UserRoles::fValue(
                     QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Fee_DefinePersonel WHERE Company = 1) +"
                                    " (SELECT count(*) FROM Tbl_Fee_PersonelFamily) +"
                                    " (SELECT count(*) FROM Tbl_Fee_PersonelWebPassword)")),
                 QStringLiteral("0"));
    }

    // A person changed elsewhere while the window edits it (the records workbook adds a relative): the save
    // is refused naming who and when, and nothing of the other change is lost. Read again, the window shows
    // what is stored and saves it; kept, the edit stays open and a further save is refused the same way.
    void changedWhileEdited_data() { pChangedElsewhereRows(); }
    void changedWhileEdited()
    {
        QFETCH(bool, reload);
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, IndexSex, IndexSingle,"
            " IndexDutyState, BirthDate, Certificate, BirthPlaceCode, EmissionPlaceCode, RefCountery,"
            " NationalCode) VALUES (1, '000007', 501, 1, 1, 0, '1360/01/01', '12', 21, 21, 1, '0012345679');"
            "INSERT INTO Tbl_Fee_PersonelFamily (Company, PersonelCode, RowNo, IndexFamilyType, FirstName,"
            " LastName) VALUES (1, '000007', 1, 0, 'محمد', 'رضایی')")));
        TForm_Fee_DefinePersonel form;
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        form.MyEdit_Certificate->setText(QStringLiteral("99"));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_PersonelFamily (Company, PersonelCode, RowNo, IndexFamilyType, FirstName,"
            " LastName) VALUES (1, '000007', 2, 4, 'وارده', 'رضایی')")));
        pAnswerChangedElsewhere(reload);
        form.AclOk->trigger();
        const QStringList shown = fShownMessages();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.first().startsWith(QStringLiteral("اطلاعات پس از خواندن توسط کاربر سیستم در ")),
                 qPrintable(shown.first()));
        const QString stored = QStringLiteral(
            "SELECT p.Certificate || ':' || string_agg(f.FirstName, ',' ORDER BY f.RowNo) FROM "
            "Tbl_Fee_DefinePersonel p JOIN Tbl_Fee_PersonelFamily f USING (Company, PersonelCode)"
            " WHERE p.Company = 1 GROUP BY p.Certificate");
        QCOMPARE(rows(stored), QStringLiteral("12:محمد,وارده"));
        QCOMPARE(form.fEditing(), !reload);
        QCOMPARE(ScriptedResponder::shown().last().answer,
                 reload ? QStringLiteral("Yes") : QStringLiteral("No"));
        if (!reload) {
            pAnswerChangedElsewhere(false);
            form.AclOk->trigger();
            QCOMPARE(rows(stored), QStringLiteral("12:محمد,وارده"));
            form.AclUndo->trigger();
        }
        QCOMPARE(form.Page_Family->fRowCount(), 2);
        form.AclEdit->trigger();
        form.MyEdit_Certificate->setText(QStringLiteral("99"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(rows(stored), QStringLiteral("99:محمد,وارده"));
    }

    // A name comes from the persons' list, which offers only persons of no personnel row and, to whoever
    // may make a person, «افزودن آیتم جدید به لیست»; an empty list says where persons are made.
    void personFromTheList_data()
    {
        QTest::addColumn<bool>("mayAdd");
        QTest::newRow("may make a person") << true;
        QTest::newRow("may not") << false;
    }
    void personFromTheList()
    {
        QFETCH(bool, mayAdd);
        QList<int> rights{663, 664, 665, 666, 689};
        if (mayAdd) rights << 416;
        QVERIFY(fGrantOnly(rights));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Fee_DefinePersonel form;
        QVERIFY(!form.AclNameOther->isEnabled());
        form.AclNew->trigger();
        QVERIFY(form.AclNameOther->isEnabled());
        QVERIFY(fInModal<TForm_MultiList>([&] { form.AclNameOther->trigger(); },
                                          [&](TForm_MultiList *list) {
                                              QCOMPARE(list->AclAdd->isVisible(), mayAdd);
                                              QVERIFY(list->ADO_MultiList->locate({QStringLiteral("RecNo")},
                                                                                  {501}));
                                              list->AclOk->trigger();
                                          }));
        QCOMPARE(form.ComboBox_PersonelName->currentData().toInt(), 501);
        form.MyEdit_NationalCode->setText(QStringLiteral("0012345679"));
        form.MyEdit_Certificate->setText(QStringLiteral("123"));
        form.MyEdit_BirthDate->setText(QStringLiteral("1360/05/01"));
        form.ComboBox_BirthPlace->setCurrentIndex(form.ComboBox_BirthPlace->findData(21));
        form.ComboBox_EmissionPlace->setCurrentIndex(form.ComboBox_EmissionPlace->findData(21));
        form.ComboBox_DutyState->setCurrentIndex(0);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        // The person hired is no longer offered to the next one.
        form.AclNew->trigger();
        QVERIFY(fInModal<TForm_MultiList>(
            [&] { form.AclNameOther->trigger(); },
            [&](TForm_MultiList *list) {
                QVERIFY(list->ADO_MultiList->isEmpty());
                QVERIFY(list->fShownEmptyReason().contains(QStringLiteral("«سرفصل حسابها» → «تفضيلي»")));
                QCOMPARE(list->fShownEmptyReason().contains(QStringLiteral("«افزودن آیتم جدید به لیست»")),
                         mayAdd);
                list->reject();
            }));
        form.AclUndo->trigger();
    }

    // Once the service years are paid at the end of activity, the opening years open read-only in the
    // window of an officer who may not read the payment itself; the rest of the file stays editable.
    void openingYearsAfterPayment()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, IndexSex, IndexSingle,"
            " IndexDutyState, YearsY, YearsM, YearsD) VALUES (1, '000009', 501, 1, 1, 0, 2, 7, 10);"
            "INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, Year, Month, IndexKind, BuyYears)"
            " VALUES (1, '000009', 1403, 4, 2, 10)")));
        // The officer's own role, with the personnel file's rights and none that shows pay.
        constexpr int Officer = 3;
        const QString password = QStringLiteral("Pass 1234!");
        if (!UserRoles::fRoleExists(1, Officer))
            UserRoles::pAddUser(Officer, QStringLiteral("کارگزین"), password, {663, 664, 665, 666, 689});
        QCOMPARE(UserRoles::fConnectAs(1, Officer, password), QString());
        Session.UserCode = Officer;
        QVERIFY(dm->CADO_DefineAccessUser());
        const auto restore = qScopeGuard([] {
            UserRoles::pRestoreInstallation();
            Session.UserCode = 1;
        });
        QString seen;
        QCOMPARE(UserRoles::fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BuyYears"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0")); // the payment itself stays hidden from the officer
        const auto opened = [](TForm_Fee_DefinePersonel &form) {
            QVERIFY(form.ADO_DefinePersonel->locate({QStringLiteral("PersonelCode")},
                                                    {QStringLiteral("000009")}));
            form.AclEdit->trigger();
            QVERIFY(form.fEditing());
        };
        {
            TForm_Fee_DefinePersonel form;
            opened(form);
            for (TMyEdit *edit :
                 {form.MyEdit_YearsY, form.MyEdit_YearsM, form.MyEdit_YearsD, form.MyEdit_TotYears})
                QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
            QVERIFY(!form.MyEdit_NationalCode->isReadOnly());
            form.AclUndo->trigger();
        }
        // Another company's question is refused.
        QVERIFY(!UserRoles::fUserMessage(QStringLiteral("SELECT dbo.Fun_Fee_OpeningYearsPaid(2, '000009')"))
                     .isEmpty());
        QVERIFY(
            UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_BuyYears WHERE PersonelCode = '000009'")));
        TForm_Fee_DefinePersonel form;
        opened(form);
        QVERIFY(!form.MyEdit_YearsY->isReadOnly());
        form.AclUndo->trigger();
    }

    // The places picked from the geography (a birth place is the place of issue too), a branch chosen from
    // its bank's, and the list printed through its template and exported, only when it holds persons.
    // A company that has no places yet gets the delivered tree: «ایران» is its one country, and the
    // provinces are places under it, never countries.
    void freshCompanyCountries()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Main_Geography WHERE Company = 1")));
        TForm_Fee_DefinePersonel form;
        QStringList countries;
        for (int i = 0; i < form.ComboBox_Countery->count(); ++i)
            countries << form.ComboBox_Countery->itemText(i);
        QCOMPARE(countries, QStringList{QStringLiteral("ایران")});
        QVERIFY(form.ComboBox_BirthPlace->findText(QStringLiteral("تهران - ایران")) >= 0);
        QVERIFY(form.ComboBox_BirthPlace->findText(QStringLiteral("ایران - جهان")) >= 0);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FILTER (WHERE Child = 2) || '/' || count(*) FROM "
                                     "Tbl_Main_Geography WHERE Company = 1")),
                 QStringLiteral("31/33"));
    }

    // The list shows each person's service-year and bonus balances in days, as the runs keep them.
    void balanceColumns()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, IndexSex, IndexSingle,"
            " IndexDutyState, YearsTotal, TideTotal) VALUES (1, '000007', 501, 1, 1, 0, 125, 47)")));
        TForm_Fee_DefinePersonel form;
        QStringList shown;
        for (int i = 0; i < form.MyDBGrid_DefinePersonel->Columns().Count(); ++i) {
            const auto *c = form.MyDBGrid_DefinePersonel->Columns().Items(i);
            if (c->Title().Caption().startsWith(QStringLiteral("مانده")))
                shown << c->Title().Caption() + u'=' +
                             form.ADO_DefinePersonel->value(c->FieldName()).toString();
        }
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("مانده سنوات(روز)=125"), QStringLiteral("مانده عيدي(روز)=47")}));
    }

    // A button for each form of the person's records, by title; a standalone form and another company's
    // have none. «سوابق پرسنلي» opens them all by the setting FeeDocShowType above 0; else it drops down
    // the same forms.
    void oneButtonPerForm_data()
    {
        QTest::addColumn<QVariant>("showType");
        QTest::addColumn<bool>("menu");
        QTest::newRow("all forms at once") << QVariant(1) << false;
        QTest::newRow("one by one") << QVariant(0) << true;
        QTest::newRow("one by one without the setting") << QVariant() << true;
    }
    void oneButtonPerForm()
    {
        QFETCH(QVariant, showType);
        QFETCH(bool, menu);
        QVERIFY(UserRoles::fRun(
            QStringLiteral(
                "INSERT INTO Main.Tbl_SystemManager (Company, FeeDocShowType) VALUES (1, ?::integer)"
                " ON CONFLICT (Company) DO UPDATE SET FeeDocShowType = EXCLUDED.FeeDocShowType"),
            {showType}));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Main.Tbl_CodingTypes WHERE ID BETWEEN 100700 AND 100703;"
            "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone) VALUES"
            " (100700, 'سوابق', 1, 1, 0), (100701, 'بیمه', 1, 1, NULL), (100702, 'رتبه ها', 1, 1, 1),"
            " (100703, 'سوابق دو', 2, 1, 0)")));
        const auto cleanup = qScopeGuard([] {
            UserRoles::fRun(
                QStringLiteral("DELETE FROM Main.Tbl_CodingTypes WHERE ID BETWEEN 100700 AND 100703"));
        });
        TForm_Fee_DefinePersonel form;
        QStringList buttons;
        for (const QAction *action : form.ToolBar_Forms->actions())
            buttons << action->text() + u'=' + action->data().toString();
        QCOMPARE(buttons, (QStringList{QStringLiteral("بیمه=100701"), QStringLiteral("سوابق=100700")}));
        QCOMPARE(form.AclFormsCaller->menu() != nullptr, menu);
        if (menu) QCOMPARE(form.AclFormsCaller->menu()->actions(), form.ToolBar_Forms->actions());
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET FeeDocShowType = NULL")));
    }

    void placesBranchesAndPrints()
    {
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, CodeArm, NameArm) VALUES"
                           " (1, 1, 1, '11', 'مرکزی'), (1, 2, 2, '21', 'بازار'), (1, 3, 2, '22', 'ونک')")));
        QVERIFY(fGrantOnly({663, 664, 665, 666, ReportRight::Excel, ReportRight::Print}));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Fee_DefinePersonel form;
        ScriptedResponder::clear();
        form.AclPrinting->trigger();
        QVERIFY(!form.AclExportTo->isEnabled());
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());

        form.AclNew->trigger();
        form.ComboBox_PersonelName->setCurrentIndex(form.ComboBox_PersonelName->findData(501));
        form.MyEdit_NationalCode->setText(QStringLiteral("0012345679"));
        form.MyEdit_Certificate->setText(QStringLiteral("123"));
        form.MyEdit_BirthDate->setText(QStringLiteral("1360/05/01"));
        form.ComboBox_DutyState->setCurrentIndex(0);
        QVERIFY(form.AclBirthPlaceOther->isEnabled());
        form.pChoosePlace(false, 31);
        QCOMPARE(form.ComboBox_BirthPlace->currentData().toInt(), 31);
        QCOMPARE(form.ComboBox_EmissionPlace->currentData().toInt(), 31);
        form.pChoosePlace(true, 21);
        QCOMPARE(form.ComboBox_BirthPlace->currentData().toInt(), 31);
        QCOMPARE(form.ComboBox_EmissionPlace->currentData().toInt(), 21);

        form.Page_Account->AclAddRow->trigger();
        pSetCell(form.Page_Account, 0, 0, 1);
        pSetCell(form.Page_Account, 0, 1, 2);
        auto *branch = qobject_cast<QComboBox *>(form.Page_Account->Grid->cellWidget(0, 2));
        QVERIFY(branch);
        QCOMPARE(branch->count(), 2);
        pSetCell(form.Page_Account, 0, 2, QStringLiteral("22"));
        QCOMPARE(branch->currentText(), QStringLiteral("ونک"));
        // Another bank offers its own branches, and the one chosen is dropped.
        pSetCell(form.Page_Account, 0, 1, 1);
        QCOMPARE(branch->count(), 1);
        QCOMPARE(branch->currentIndex(), -1);
        pSetCell(form.Page_Account, 0, 2, QStringLiteral("11"));
        pSetCell(form.Page_Account, 0, 3, QStringLiteral("700"));
        pSetCell(form.Page_Account, 0, 4, 1);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            rows(QStringLiteral("SELECT BirthPlaceCode || ':' || EmissionPlaceCode || ':' || CodeArm FROM"
                                " Tbl_Fee_DefinePersonel p JOIN Tbl_Fee_PersonelAccount a USING (Company,"
                                " PersonelCode) WHERE Company = 1")),
            QStringLiteral("31:21:11"));
        QCOMPARE(form.Page_Account->fValue(0, QStringLiteral("CodeArm")).toString(), QStringLiteral("11"));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.AclPrinting->trigger();
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown : {QStringLiteral("لیست پرسنل"), QStringLiteral("رضایی"),
                                     QStringLiteral("0012345679"), QStringLiteral("700")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        QVERIFY(form.AclExportTo->isEnabled());
        QVERIFY(form.AclAttach->isEnabled());
    }

    // The persons import from the window's action: a cancelled file opens the guide in the user's own
    // folder; a workbook stores its good row, shows the refused one and lists the new person.
    void importFromExcel()
    {
        TForm_Fee_DefinePersonel form;
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QString());
        form.AclImportFromExcel->trigger();
        QFile guide(fTempFilesFolder() + QStringLiteral("/DefinePersonel.txt"));
        QVERIFY(guide.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(guide.readAll())
                    .contains(QStringLiteral("راهنمای خواندن اطلاعات از فایل اکسل")));
        guide.close();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("persons.xlsx"));
        QVERIFY(XlsxCheck::fRunPython(QStringLiteral(R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(["000007", "00501", 21, None, None, None, "12", None, "0012345679", "1360/01/01", None, None, None, 1])
ws.move_range("A1:N1", rows=3)
ws["B5"] = "1"
wb.save(sys.argv[1])
)PY"),
                                      path));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(path);
        form.AclImportFromExcel->trigger();
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(!shown.isEmpty());
        const auto outcome = std::find_if(shown.begin(), shown.end(), [](const ShownDialog &d) {
            return d.kind == QStringLiteral("MyDialog");
        });
        QVERIFY(outcome != shown.end());
        QCOMPARE(outcome->detail, QStringLiteral("در سطر 5 کد پرسنلی وارد نشده است "));
        QCOMPARE(
            UserRoles::fValue(QStringLiteral(
                "SELECT PersonelCode || ':' || Certificate FROM Tbl_Fee_DefinePersonel WHERE Company = 1")),
            QStringLiteral("000007:12"));
        QCOMPARE(form.ADO_DefinePersonel->recordCount(), 1);
    }
};

QTEST_MAIN(tst_PersonnelWindow)
#include "tst_personnelwindow.moc"
