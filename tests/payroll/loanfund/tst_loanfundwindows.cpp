#include "FormMessages.h"
#include "LoanFundFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/FieldBinder.h"
#include "forms/ScriptedResponder.h"
#include "loanfund/Unit_Loan_DefineLoan.h"
#include "loanfund/Unit_Loan_DefinePersonnel.h"
#include "loanfund/Unit_Loan_Document.h"
#include "loanfund/Unit_Loan_Insurance.h"
#include "loanfund/Unit_Loan_RequestLoanList.h"
#include "loanfund/Unit_Loan_RequestMembers.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
QString rows(const QString &sql)
{
    return UserRoles::fValue(
        QStringLiteral("SELECT coalesce(string_agg(r, ' '), '') FROM (%1) t(r)").arg(sql));
}

void pChoose(QComboBox *box, const QVariant &key)
{
    box->setCurrentIndex(box->findData(key));
}
// A new request of member 501 for the contract of kind 1.
void pFillRequest(TForm_Loan_RequestLoanList &form, const QString &amount)
{
    pChoose(form.ComboBox_Persona, 501);
    pChoose(form.ComboBox_Group, 1);
    pChoose(form.ComboBox_Loan, 1);
    pChoose(form.ComboBox_Treaty,
            UserRoles::fValue(QStringLiteral("SELECT Id FROM Tbl_Loan_DefineLoanTreaty WHERE Id_Loan = 1"))
                .toInt());
    form.findChild<QLineEdit *>(QStringLiteral("MyEdit_RequestAmount"))->setText(amount);
}
} // namespace

// The fund clerk's road through the windows: a member entered (its code a number no other member has), a
// contract whose formula the evaluator refuses, and a loan requested, confirmed, paid out by the contract's
// formula and repaid instalment by instalment, each step the server's.
class tst_LoanFundWindows : public QObject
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
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " VALUES (1, 501, '00501', 'علی', 'رضایی'), (1, 502, '00502', 'سارا', 'احمدی');"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'رسمی');"
            "INSERT INTO Tbl_Loan_GroupLoan (Id, Company, GroupName) VALUES (1, 1, 'وام ضروری');"
            "INSERT INTO Tbl_Loan_DefineLoan (Id, Company, Id_GroupLoan, Code, Name) VALUES (1, 1, 1, '1', "
            "'ضروری');"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 1, 98, 'ايران'),"
            " (1, 2, 10, 'تهران');")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(fGrantOnly({1009, 1011, 1012, 14001, 14002, 14003, 14013, 14014, 14020, 14021, 14023, 14024,
                            14025, 14026, 14050, 14051}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // The places are picked in the geography window as in the personnel window, the lists read again for
    // a place made there meanwhile; the birth place is the place of issue too only while none is chosen.
    void memberPlaces()
    {
        TForm_Loan_DefinePersonnel form;
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 2, 11, 'کرج'),"
            " (1, 2, 12, 'قم')")));
        auto *button = form.findChild<QToolButton *>(QStringLiteral("Button_BirthPlaceOther"));
        QVERIFY(button && form.findChild<QToolButton *>(QStringLiteral("Button_EmissionPlaceOther")));
        QVERIFY(!button->isEnabled());
        form.pChoosePlace(false, 11);
        QCOMPARE(form.ComboBox_BirthPlace->findData(11), -1);
        form.AclNew->trigger();
        QVERIFY(button->isEnabled());
        const auto places = [&] {
            return QStringLiteral("%1/%2")
                .arg(form.ComboBox_BirthPlace->currentData().toInt())
                .arg(form.ComboBox_EmissionPlace->currentData().toInt());
        };
        form.pChoosePlace(false, 11);
        QCOMPARE(places(), QStringLiteral("11/11"));
        form.pChoosePlace(true, 12);
        QCOMPARE(places(), QStringLiteral("11/12"));
        form.pChoosePlace(false, 10);
        QCOMPARE(places(), QStringLiteral("10/12"));
        form.AclUndo->trigger();
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Main_Geography WHERE Parent IN (11, 12)")));
    }

    void member()
    {
        TForm_Loan_DefinePersonnel form;
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(form.MyEdit_PersonelCode->text(), QStringLiteral("00001"));
        form.MyEdit_PersonelCode->setText(QStringLiteral("12"));
        pChoose(form.ComboBox_Persona, 501);
        // An Iranian needs a national code of ten characters, and every member a certificate number.
        auto *national = form.findChild<QLineEdit *>(QStringLiteral("MyEdit_NationalCode"));
        auto *certificate = form.findChild<QLineEdit *>(QStringLiteral("MyEdit_Certificate"));
        form.findChild<QLineEdit *>(QStringLiteral("MyEdit_BirthDate"))
            ->setText(QStringLiteral("1360/05/01"));
        for (const auto &[code, number, message] :
             {std::tuple{QString(), QString(), QStringLiteral("لطفا شماره کد ملی را وارد کنيد.")},
              std::tuple{QStringLiteral("001234567"), QString(),
                         QStringLiteral("شماره کد ملی نامعتبر مي باشد.")},
              std::tuple{QStringLiteral("0012345679"), QString(),
                         QStringLiteral("لطفا شماره شناسنامه  را وارد کنيد.")}}) {
            national->setText(code);
            certificate->setText(number);
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QVERIFY(form.fEditing());
            QCOMPARE(fShownMessages(), QStringList{message});
        }
        certificate->setText(QStringLiteral("1234"));
        pChoose(form.ComboBox_BirthPlace, 10);
        pChoose(form.ComboBox_EmissionPlace, 10);
        // A man needs his military service; a new member keeps the one shown, none at first.
        QCOMPARE(form.ComboBox_DutyState->currentIndex(), -1);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا نظام وظیفه را وارد کنيد.")});
        form.ComboBox_DutyState->setCurrentIndex(1);
        form.findChild<QComboBox *>(QStringLiteral("ComboBox_IndexBloodGroup"))->setCurrentIndex(4);
        form.findChild<QComboBox *>(QStringLiteral("ComboBox_Index_EducationLevel"))->setCurrentIndex(3);
        form.findChild<QComboBox *>(QStringLiteral("ComboBox_Status_Index"))->setCurrentIndex(1);
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(
            rows(QStringLiteral("SELECT PersonelCode || '/' || RecNoPersona || '/' || IsActive || '/' ||"
                                " BirthPlaceCode || '/' || RefCountery || '/' || IndexDutyState || '/' ||"
                                " IndexBloodGroup || '/' || Index_EducationLevel || '/' || Status_Index"
                                " FROM Tbl_Loan_DefinePersonnel")),
            QStringLiteral("00012/501/0/10/98/1/4/3/1"));
        QCOMPARE(form.ADO_List->asString(QStringLiteral("BirthPlaceName")), QStringLiteral("تهران"));
        QCOMPARE(form.ADO_List->asString(QStringLiteral("DutyState")), QStringLiteral("حين خدمت"));
        // A woman needs none; the place of issue no longer a place of the company is refused.
        form.AclEdit->trigger();
        form.findChild<QComboBox *>(QStringLiteral("ComboBox_IndexSex"))->setCurrentIndex(0);
        form.ComboBox_DutyState->setCurrentIndex(-1);
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(rows(QStringLiteral(
                     "SELECT coalesce(IndexDutyState::text, 'none') FROM Tbl_Loan_DefinePersonnel")),
                 QStringLiteral("none"));
        // The same number under another spelling is the same code.
        form.AclNew->trigger();
        form.MyEdit_PersonelCode->setText(QStringLiteral("012"));
        pChoose(form.ComboBox_Persona, 502);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(fShownMessages().size(), 1);
        form.AclUndo->trigger();
        // The employment record makes the member active.
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter)"
            " SELECT 1, 9070, '970', 'اداری' WHERE NOT EXISTS (SELECT 1 FROM"
            " Tbl_Acc_DefineCostCenter WHERE RecNo = 9070);"
            "INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, "
            "EmployeeCode, StartDate, EndDate, RNCostCenter, IsActive)"
            " SELECT 1, Id, 1, '1400/01/01', '1409/12/29', 9070, 1 FROM Tbl_Loan_DefinePersonnel")));
        QCOMPARE(rows(QStringLiteral("SELECT IsActive::text FROM Tbl_Loan_DefinePersonnel")),
                 QStringLiteral("1"));
        // The filter boxes: members with employment records, members with relatives.
        auto *employed = form.findChild<QCheckBox *>(QStringLiteral("CheckBox_Employment"));
        auto *related = form.findChild<QCheckBox *>(QStringLiteral("CheckBox_Relatives"));
        employed->setChecked(true);
        QCOMPARE(form.ADO_List->recordCount(), 1);
        related->setChecked(true);
        QCOMPARE(form.ADO_List->recordCount(), 0);
        employed->setChecked(false);
        related->setChecked(false);
        QCOMPARE(form.ADO_List->recordCount(), 1);
        // The print menu's two entries.
        QVERIFY(form.AclPrinting->menu());
        QStringList entries;
        for (QAction *entry : form.AclPrinting->menu()->actions())
            entries << entry->text();
        QCOMPARE(entries,
                 (QStringList{QStringLiteral("محاسبه و چاپ کارت مرخصی"), QStringLiteral("کارت سنوات خدمت")}));
    }

    // A relative linked to a person takes the person's names; a new relative starts with no link, no
    // telephone and "فعال" ticked, and needs a relation.
    void relative()
    {
        const int member =
            UserRoles::fValue(QStringLiteral("SELECT min(Id) FROM Tbl_Loan_DefinePersonnel")).toInt();
        QVERIFY(member > 0);
        TForm_Loan_PersonnelRelatives form(member, QStringLiteral("علی رضایی"));
        QVERIFY(form.minimumSizeHint().width() <= 1366 && form.minimumSizeHint().height() <= 768 - 32);
        const auto box = [&form](const char *name) {
            return form.findChild<QLineEdit *>(QLatin1String(name));
        };
        form.AclNew->trigger();
        QCOMPARE(form.ComboBox_Relation->currentIndex(), -1);
        form.pTakePerson(502);
        QCOMPARE(form.MyEdit_Name->text() + u'/' + form.MyEdit_Family->text(), QStringLiteral("سارا/احمدی"));
        form.MyEdit_NationalCode->setText(QStringLiteral("0012345679"));
        box("MyEdit_Tell")->setText(QStringLiteral("02112345"));
        box("MyEdit_PostalCode")->setText(QStringLiteral("1234567890"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا نسبت شخص  را وارد کنيد.")});
        form.ComboBox_Relation->setCurrentIndex(2);
        form.findChild<QComboBox *>(QStringLiteral("ComboBox_Index_EducationLevel"))->setCurrentIndex(3);
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(rows(QStringLiteral(
                     "SELECT RecNoPersona || '/' || Name || '/' || Index_Relation || '/' || Tell || '/'"
                     " || PostalCode || '/' || Index_EducationLevel || '/' || IsActive FROM"
                     " Tbl_Loan_PersonnelRelatives")),
                 QStringLiteral("502/سارا/2/02112345/1234567890/3/1"));
        form.AclNew->trigger();
        QVERIFY(box("MyEdit_Tell")->text().isEmpty());
        QVERIFY(FieldBinder::fLookupKey(form.ComboBox_Persona).toInt() <= 0);
        QVERIFY(form.findChild<QCheckBox *>(QStringLiteral("CheckBox_IsActive"))->isChecked());
        form.AclUndo->trigger();
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Loan_PersonnelRelatives")));
    }

    // An employment record keeps its telephone, postal code and address beside its unit, and its province,
    // city and bank account by their keys (the city picked with the place above it), listed by name.
    void employment()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 98, 30, 'اصفهان'),"
            " (1, 30, 130, 'کاشان') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount)"
            " VALUES (1, 9501, '701', '0101-55') ON CONFLICT DO NOTHING;"
            // Units 7 and 9 with a post each: 8 under 7, 10 under 9.
            "SELECT dbo.SP_Fee_OrganizationRoot(1, true);"
            "INSERT INTO Tbl_Loan_Organization (Company, Parent, Child, Name, Router, Flag, SumPost) VALUES"
            " (1, 7, 1, 'اداری', '', 0, NULL), (1, 9, 1, 'تولید', '', 0, NULL) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Loan_Organization (Company, Parent, Child, Name, Router, Flag, SumPost) VALUES"
            " (1, 8, 7, 'منشی', '', 1, 1), (1, 10, 9, 'کارگر', '', 1, 3) ON CONFLICT DO NOTHING")));
        const int member =
            UserRoles::fValue(QStringLiteral("SELECT min(Id) FROM Tbl_Loan_DefinePersonnel")).toInt();
        QVERIFY(member > 0);
        TForm_Loan_PersonnelEmployment form(member, QStringLiteral("علی رضایی"));
        const auto box = [&form](const char *name) {
            return form.findChild<QLineEdit *>(QLatin1String(name));
        };
        QVERIFY(form.findChild<QComboBox *>(QStringLiteral("ComboBox_Id_Organization_Unit")));
        // It fits a 1366x768 screen under the task bar.
        QVERIFY(form.minimumSizeHint().width() <= 1366 && form.minimumSizeHint().height() <= 768 - 32);
        form.AclNew->trigger();
        // The post is picked among the chosen unit's posts, and only once a unit is chosen.
        ScriptedResponder::clear();
        form.findChild<QAction *>(QStringLiteral("AclOrganizationPost"))->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("واحد سازمانی مشخص نشده")});
        QCOMPARE(form.ComboBox_Post->count(), 0);
        pChoose(form.ComboBox_Unit, 7);
        QCOMPARE(form.ComboBox_Post->count(), 1);
        QCOMPARE(form.ComboBox_Post->itemData(0).toInt(), 8);
        pChoose(form.ComboBox_Post, 8);
        pChoose(form.findChild<QComboBox *>(QStringLiteral("ComboBox_EmployeeCode")), 1);
        pChoose(form.findChild<QComboBox *>(QStringLiteral("ComboBox_RNCostCenter")), 9070);
        box("MyEdit_StartDate")->setText(QStringLiteral("1410/01/01"));
        box("MyEdit_EndDate")->setText(QStringLiteral("1410/12/29"));
        box("MyEdit_Tell")->setText(QStringLiteral("02188776655"));
        box("MyEdit_PostalCode")->setText(QStringLiteral("1234567890"));
        box("MyEdit_Address")->setText(QStringLiteral("خیابان آزادی"));
        form.pTakeCity(130, 30);
        pChoose(form.findChild<QComboBox *>(QStringLiteral("ComboBox_RecNoAccountBank")), 9501);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(rows(QStringLiteral(
                     "SELECT Tell || '/' || PostalCode || '/' || Address || '/' ||"
                     " Geography_Province || '/' || Geography_City || '/' || RecNoAccountBank || '/' ||"
                     " Id_Organization_Unit || '/' || Id_Organization_Post"
                     " FROM Tbl_Loan_PersonnelEmploymentHistory WHERE StartDate = '1410/01/01'")),
                 QStringLiteral("02188776655/1234567890/خیابان آزادی/30/130/9501/7/8"));
        QVERIFY(form.ADO_List->locate({QStringLiteral("StartDate")}, {QStringLiteral("1410/01/01")}));
        QCOMPARE(form.ADO_List->asString(QStringLiteral("Province")) + u'/' +
                     form.ADO_List->asString(QStringLiteral("City")) + u'/' +
                     form.ADO_List->asString(QStringLiteral("NumberAccount")),
                 QStringLiteral("اصفهان/کاشان/0101-55"));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Loan_PersonnelEmploymentHistory WHERE StartDate = '1410/01/01'")));
    }

    void contract()
    {
        Session.CompanyIsPrimary = true;
        TForm_Loan_Debit form;
        form.AclNew->trigger();
        pChoose(form.ComboBox_Loan, 1);
        form.findChild<QLineEdit *>(QStringLiteral("MyEdit_Title"))->setText(QStringLiteral("قرارداد ۱۴۰۳"));
        form.findChild<QLineEdit *>(QStringLiteral("MyEdit_MaxLoan"))->setText(QStringLiteral("5000000"));
        form.findChild<QLineEdit *>(QStringLiteral("MyEdit_ProfitRate"))->setText(QStringLiteral("4"));
        form.findChild<QCheckBox *>(QStringLiteral("CheckBox_HasProfit"))->setChecked(true);
        form.MyEdit_PaymentLatinFormul->setText(
            QStringLiteral("ConfirmedAmount; DELETE FROM Tbl_Loan_DefineLoan"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.fEditing());
        QVERIFY(fShownMessages().value(0).startsWith(QStringLiteral("ساختار فرمول صحیح نمی باشد!")));
        form.MyEdit_PaymentLatinFormul->setText(
            QStringLiteral("ConfirmedAmount * (1 + ProfitRate / 100) / Payment_MonthNumber"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(ScriptedResponder::shown().value(0).detail));
        QCOMPARE(rows(QStringLiteral("SELECT Title || '/' || trim_scale(MaxLoan) || '/' || PaymentFormul FROM"
                                     " Tbl_Loan_DefineLoanTreaty")),
                 QStringLiteral(
                     "قرارداد ۱۴۰۳/5000000/ConfirmedAmount * (1 + ProfitRate / 100) / Payment_MonthNumber"));
    }

    // A user's cost-centre grant is stored and shown; one another session made meanwhile is refused by the
    // server and the refusal is told (the window used to say nothing), the grant standing once.
    void costCenterGrant_data()
    {
        QTest::addColumn<bool>("madeMeanwhile");
        QTest::newRow("a new grant") << false;
        QTest::newRow("made meanwhile by another session") << true;
    }

    void costCenterGrant()
    {
        QFETCH(bool, madeMeanwhile);
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_LoanUserGrant; INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo,"
            " CodeCostCenter, NameCostCenter, Active) VALUES (1, 71, '71', 'مرکز یک', 1) ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, Active) VALUES (8, 1, 'کاربر وام', "
            "1)"
            " ON CONFLICT DO NOTHING")));
        TForm_Fee_ArmCostCentersLoan form;
        QVERIFY(!form.ADO_Users->isEmpty());
        const int box = form.ComboBox_CostCenter->findData(71);
        QVERIFY(box >= 0);
        form.ComboBox_CostCenter->setCurrentIndex(box);
        if (madeMeanwhile)
            QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_LoanUserGrant VALUES (1, ?, 71)"),
                                    {form.ADO_Users->value(QStringLiteral("UserID"))}));
        ScriptedResponder::clear();
        form.findChild<QPushButton *>(QStringLiteral("BitBtn_New"))->click();
        QCOMPARE(
            rows(QStringLiteral("SELECT count(*)::text FROM Tbl_Fee_LoanUserGrant WHERE RNCostCenter = 71")),
            QStringLiteral("1"));
        QCOMPARE(fShownMessages().isEmpty(), !madeMeanwhile);
    }

    // A new insurance kind starts from the one shown: its code, Latin title and type stay, so saving it
    // unchanged is refused as a second of that code; the title is typed afresh and the kind is active.
    void insuranceKind()
    {
        TForm_Loan_DefineInsurance form;
        const auto box = [&form](const char *name) {
            return form.findChild<QLineEdit *>(QLatin1String(name));
        };
        auto *type = form.findChild<QComboBox *>(QStringLiteral("ComboBox_InsuranceTypeIndex"));
        form.AclNew->trigger();
        box("MyEdit_Code")->setText(QStringLiteral("7"));
        box("MyEdit_Name")->setText(QStringLiteral("آتش سوزی منازل"));
        box("MyEdit_LatinName")->setText(QStringLiteral("Fire"));
        type->setCurrentIndex(4);
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'\n')));
        form.AclNew->trigger();
        QCOMPARE(box("MyEdit_Code")->text(), QStringLiteral("7"));
        QCOMPARE(box("MyEdit_LatinName")->text(), QStringLiteral("Fire"));
        QCOMPARE(type->currentIndex(), 4);
        QVERIFY(box("MyEdit_Name")->text().isEmpty());
        QVERIFY(form.findChild<QCheckBox *>(QStringLiteral("CheckBox_IsActive"))->isChecked());
        box("MyEdit_Name")->setText(QStringLiteral("آتش سوزی انبار"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد بیمه تکراري مي باشد")});
        box("MyEdit_Code")->setText(QStringLiteral("8"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(
            rows(QStringLiteral("SELECT string_agg(Code || '/' || Name || '/' || InsuranceTypeIndex, ' | '"
                                " ORDER BY Code) FROM Tbl_Loan_DefineInsurance")),
            QStringLiteral("7/آتش سوزی منازل/4 | 8/آتش سوزی انبار/4"));
    }

    // Only the primary company makes and deletes loan and insurance contracts; any company edits them.
    void contractsOfThePrimaryCompany()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Loan_DefineInsurance (Id, Company, Code, Name, InsuranceTypeIndex) VALUES"
            " (91, 1, '91', 'عمر', 3);"
            "INSERT INTO Tbl_Loan_InsuranceTreaty (Id, Company, Id_Insurance, Title, AgeRange, "
            "BelowAgeAmount,"
            " AboveAgeAmount) VALUES (91, 1, 91, 'عمر ۱۴۰۳', 60, 1000, 2000);")));
        QVERIFY(fGrantOnly({14053, 14054, 14055}));
        for (const bool primary : {false, true}) {
            Session.CompanyIsPrimary = primary;
            TForm_Loan_InsuranceTreaty form;
            QCOMPARE(form.AclNew->isEnabled(), primary);
            QCOMPARE(form.AclDelete->isEnabled(), primary);
            QVERIFY(form.AclEdit->isEnabled());
        }
        QVERIFY(fGrantOnly({14013, 14014, 14015}));
        for (const bool primary : {false, true}) {
            Session.CompanyIsPrimary = primary;
            TForm_Loan_Debit form;
            QVERIFY(!form.ADO_List->isEmpty());
            QCOMPARE(form.AclNew->isEnabled(), primary);
            QCOMPARE(form.AclDelete->isEnabled(), primary);
            QVERIFY(form.AclEdit->isEnabled());
        }
        Session.CompanyIsPrimary = false;
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Loan_InsuranceTreaty WHERE Id = 91;"
                                               "DELETE FROM Tbl_Loan_DefineInsurance WHERE Id = 91;")));
    }

    // A decline reason's save and delete go to the operation log with its key and title.
    void declineReasonLog()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Main_ControlUsers")));
        QVERIFY(fGrantOnly({14056, 14057, 14058}));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Loan_InsuranceDeclineReason form;
        form.AclNew->trigger();
        form.findChild<QLineEdit *>(QStringLiteral("MyEdit_Title"))->setText(QStringLiteral("مدارک ناقص"));
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'|')));
        const QString id = QString::number(form.vId);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text FROM Tbl_Loan_InsuranceDeclineReason")),
                 QStringLiteral("0"));
        QCOMPARE(
            rows(QStringLiteral("SELECT Operation || ':' || Code || ':' || Name FROM Tbl_Main_ControlUsers"
                                " ORDER BY Operation = 'حذف'")),
            QStringLiteral("ايجاد:%1:مدارک ناقص حذف:%1:مدارک ناقص").arg(id));
    }

    void request()
    {
        TForm_Loan_RequestLoanList form;
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_RequestNo->text(), QStringLiteral("1"));
        pFillRequest(form, QStringLiteral("1000000"));
        // The chosen contract's ceiling is in sight before the save.
        QCOMPARE(form.vTerms.value(QStringLiteral("MaxLoan"))->text(), QStringLiteral("5,000,000"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(rows(QStringLiteral(
                     "SELECT RequestStatus_Index || '/' || RequestDate FROM Tbl_Loan_RequestLoan")),
                 QStringLiteral("0/1403/05/10"));
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("درخواست تسهیلات با شماره:") + QString::number(form.vId) +
                             QStringLiteral(" در سیستم ثبت شد!")});
        QVERIFY(form.vOperations.value(QStringLiteral("Confirm"))->isEnabled());
        QVERIFY(!form.vOperations.value(QStringLiteral("CalculatePayments"))->isEnabled());

        form.MyEdit_ConfirmedAmount->setText(QStringLiteral("900000"));
        form.vOperations.value(QStringLiteral("Confirm"))->click();
        QVERIFY(form.vOperations.value(QStringLiteral("CalculatePayments"))->isEnabled());
        form.MyEdit_PaymentNumber->setText(QStringLiteral("3"));
        form.MyEdit_PayStartDate->setText(QStringLiteral("1403/06/01"));
        // The window sends the request alone; the server works out the interest, here at the contract's 4 %
        // a year on what is left (its formula is the server tests' to try).
        QVERIFY(UserRoles::fRun(
            QStringLiteral("UPDATE Tbl_Loan_DefineLoanTreaty SET PaymentLatinFormul = NULL")));
        form.vOperations.value(QStringLiteral("CalculatePayments"))->click();
        QCOMPARE(rows(QStringLiteral(
                     "SELECT Usance_Date || ' ' || trim_scale(Amount) || '+' || trim_scale(ProfitAmount)"
                     " FROM Tbl_Loan_PaymentLoan ORDER BY Usance_Date")),
                 QStringLiteral("1403/06/01 300000+3000 1403/07/01 300000+2000 1403/08/01 300000+1000"));
        QCOMPARE(form.ADO_Payments->recordCount(), 3);
        // It shows what the server stored.
        form.ADO_Payments->setRecNo(1);
        QCOMPARE(form.ADO_Payments->asString(QStringLiteral("ProfitAmount")).toDouble(), 3000.0);
        // The summary boxes: nothing repaid yet (an empty box), the whole of principal and interest left,
        // and the shown instalment's principal.
        const auto box = [&form](const char *name) {
            return form.findChild<QLineEdit *>(QLatin1String(name))->text();
        };
        QCOMPARE(box("MyEdit_SumPayAmount"), QString());
        QCOMPARE(box("MyEdit_SumDebrisAmount"), QStringLiteral("906,000"));
        QCOMPARE(box("MyEdit_InstalmentAmount"), QStringLiteral("300,000"));
        for (int i = 0; i < 3; ++i) {
            form.ADO_Payments->setRecNo(i + 1);
            form.vOperations.value(QStringLiteral("Clearing"))->click();
        }
        QCOMPARE(rows(QStringLiteral("SELECT RequestStatus_Index::text FROM Tbl_Loan_RequestLoan")),
                 QStringLiteral("4"));
        QVERIFY(!form.vOperations.value(QStringLiteral("Confirm"))->isEnabled());
        QCOMPARE(box("MyEdit_SumPayAmount"), QStringLiteral("906,000"));
        QCOMPARE(box("MyEdit_SumDebrisAmount"), QString());
        // The booklet's footer counts the instalments and sums principal, interest and what was paid.
        const QString footer = form.Label_PaymentsFooter->text();
        for (const QString &part : {QStringLiteral("تعداد: 3"), QStringLiteral("اصل قسط: 900,000"),
                                    QStringLiteral("بهره: 6,000"), QStringLiteral("مبلغ پرداختی: 906,000")})
            QVERIFY2(footer.contains(part), qPrintable(footer));
        // An operation without a date is not sent.
        form.MyEdit_OperationDate->clear();
        ScriptedResponder::clear();
        form.vOperations.value(QStringLiteral("DelClearing"))->click();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("تاریخ عملیات مشخص نشده!")});
    }

    // A request without its contract names the contract, not the loan kind, and where contracts are made
    // when there is none to choose.
    void requestWithoutContract()
    {
        const QString count = QStringLiteral("SELECT count(*)::text FROM Tbl_Loan_RequestLoan");
        const QString before = rows(count);
        TForm_Loan_RequestLoanList form;
        form.AclNew->trigger();
        pFillRequest(form, QStringLiteral("1000000"));
        form.ComboBox_Treaty->setCurrentIndex(-1);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا قرارداد  را وارد کنيد.")});
        form.ComboBox_Treaty->clear();
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("قراردادی برای وام تعریف نشده است: آن را در «وام» › «قرارداد های"
                                            " وام و تسهیلات» تعریف کنید.")});
        QCOMPARE(rows(count), before);
    }

    // A second request of a member whose earlier loan is still being repaid past its date is asked about:
    // No keeps the window editing and stores nothing, Yes saves it.
    void overlap()
    {
        TForm_Loan_RequestLoanList form;
        form.AclNew->trigger();
        pFillRequest(form, QStringLiteral("200000"));
        const QString question = QStringLiteral(
            "برای این پرسنل در بازه تاریخی جاری درخواست های دیگری ثبت شده است، آیا درخواست ثبت شود؟");
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclOk->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(fShownMessages(), QStringList{question});
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text FROM Tbl_Loan_RequestLoan")),
                 QStringLiteral("1"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text FROM Tbl_Loan_RequestLoan")),
                 QStringLiteral("2"));
    }

    // A member a request names is kept, the refusal in the fund's words rather than the bare key's.
    void memberInUse()
    {
        TForm_Loan_DefinePersonnel form;
        QVERIFY(!form.ADO_List->isEmpty());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages().last(),
                 QStringLiteral("امکان حذف پرسنل وجود ندارد. از اطلاعات پرسنل در عملیات بعدی استفاده شده !"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text FROM Tbl_Loan_DefinePersonnel")),
                 QStringLiteral("1"));
    }

    // A request's guarantees: a guarantor chosen from the persons carries the person's names, one typed by
    // hand keeps its own, and only a cheque or a promissory note keeps its bank.
    void guarantees()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) "
                                               "VALUES (1, 71, 'ملی') ON CONFLICT DO NOTHING")));
        const int request =
            UserRoles::fValue(QStringLiteral("SELECT min(Id) FROM Tbl_Loan_RequestLoan")).toInt();
        QVERIFY(request > 0);
        TForm_Loan_RequestGuarantees form(request, QStringLiteral("علی رضایی"));
        const struct
        {
            int type;
            int person;
            const char *name;
        } guarantees[]{{1, 501, "نام دلخواه"}, {3, 0, "حسن"}};
        for (const auto &g : guarantees) {
            form.AclNew->trigger();
            form.findChild<QComboBox *>(QStringLiteral("ComboBox_GuarantorType_Index"))
                ->setCurrentIndex(g.type);
            if (g.person)
                pChoose(form.findChild<QComboBox *>(QStringLiteral("ComboBox_Guarantor_RecNoPersona")),
                        g.person);
            form.findChild<QLineEdit *>(QStringLiteral("MyEdit_Guarantor_Name"))
                ->setText(QString::fromUtf8(g.name));
            pChoose(form.findChild<QComboBox *>(QStringLiteral("ComboBox_Guarantor_RecNoBank")), 71);
            form.AclOk->trigger();
            QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'|')));
        }
        QCOMPARE(
            rows(QStringLiteral(
                     "SELECT GuarantorType_Index || '/' || coalesce(Guarantor_Name, '-') || '/' ||"
                     " coalesce(Guarantor_Family, '-') || '/' || coalesce(Guarantor_RecNoBank::text, '-')"
                     " FROM Tbl_Loan_RequestLoanDetails WHERE Id_RequestLoan = %1 ORDER BY Id")
                     .arg(request)),
            QStringLiteral("1/علی/رضایی/71 3/حسن/-/-"));
        QCOMPARE(form.ADO_List->recordCount(), 2);
    }

    // The due list: only instalments not yet settled (open or extended) due within the two dates, with the
    // member and the instalment's whole amount.
    void dueList_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one day") << "1403/07/01"
                                 << "1403/07/01"
                                 << "1403/07/01:302000:00012";
        QTest::newRow("a period") << "1403/06/01"
                                  << "1403/08/01"
                                  << "1403/07/01:302000:00012 1403/08/01:301000:00012";
        QTest::newRow("settled only") << "1403/06/01"
                                      << "1403/06/30"
                                      << "";
    }

    void dueList()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "UPDATE Tbl_Loan_PaymentLoan SET Status_Index = CASE Usance_Date WHEN '1403/07/01' THEN 0"
            " WHEN '1403/08/01' THEN 1 ELSE 2 END")));
        TForm_Loan_DueList form(from, to);
        QStringList shown;
        for (int i = 0; i < form.ADO_List->recordCount(); ++i)
            shown << form.ADO_List->valueAt(i, QStringLiteral("Usance_Date")).toString() + u':' +
                         QString::number(form.ADO_List->valueAt(i, QStringLiteral("TotAmount")).toDouble()) +
                         u':' + form.ADO_List->valueAt(i, QStringLiteral("PersonelCode")).toString();
        QCOMPARE(shown.join(u' '), expected);
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("لیست سررسید اقساط تسهیلات مورخ: '%1' تا '%2'").arg(from, to));
        QCOMPARE(LoanFundFixture::fMissingFields(QStringLiteral("Rep_Loan_DueList"), *form.ADO_List),
                 QStringList());
    }

    // Each print of the fund's windows reads only fields its list gives: the booklet the shown request's
    // instalments (each carrying the request), the request list, the kinds and the turnover.
    void printedFields()
    {
        TForm_Loan_RequestLoanList requests;
        QVERIFY(requests.fLocateId(
            UserRoles::fValue(QStringLiteral("SELECT min(Id) FROM Tbl_Loan_RequestLoan")).toInt()));
        QVERIFY(requests.ADO_Payments->recordCount() > 0);
        QCOMPARE(LoanFundFixture::fMissingFields(QStringLiteral("Rep_Loan_Payments"), *requests.ADO_Payments),
                 QStringList());
        QCOMPARE(requests.ADO_Payments->value(QStringLiteral("PersonelCode")).toString(),
                 QStringLiteral("00012"));
        QCOMPARE(LoanFundFixture::fMissingFields(QStringLiteral("Rep_Loan_RequestLoan"), *requests.ADO_List),
                 QStringList());
        TForm_Loan_DefineLoan kinds;
        QCOMPARE(LoanFundFixture::fMissingFields(QStringLiteral("Rep_Loan_DefileLoan"), *kinds.ADO_List),
                 QStringList());
        TForm_Loan_Circuit circuit;
        QCOMPARE(LoanFundFixture::fMissingFields(QStringLiteral("Rep_Loan_Circuit"), *circuit.ADO_List),
                 QStringList());
    }

    // Group operations over the marked requests, each its own call: a kind other than the first marked
    // one's is skipped and reported, a request with no instalment due on the date is passed over silently.
    void groupOperations()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Loan_RequestLoanDetails; DELETE FROM Tbl_Loan_PaymentLoan;"
            " DELETE FROM Tbl_Loan_RequestLoanJournal; DELETE FROM Tbl_Loan_RequestLoan;"
            "INSERT INTO Tbl_Loan_DefineLoan (Id, Company, Id_GroupLoan, Code, Name) VALUES (2, 1, 1, '2', "
            "'مسکن');"
            "INSERT INTO Tbl_Loan_DefineLoanTreaty (Id, Company, Id_Loan, Title, MaxLoan) VALUES (900, 1, 2,"
            " 'مسکن', 5000000)")));
        const int treaty =
            UserRoles::fValue(QStringLiteral("SELECT Id FROM Tbl_Loan_DefineLoanTreaty WHERE Id_Loan = 1"))
                .toInt();
        QVERIFY(fExecSQL(
            QStringLiteral("INSERT INTO Tbl_Loan_RequestLoan (Company, RequestNo, RecNoPersona,"
                           " Id_GroupLoan, Id_Loan, Id_TreatyLoan, RequestDate, RequestAmount) VALUES"
                           " (1, 1, 501, 1, 1, ?, '1403/05/10', 600000),"
                           " (1, 2, 501, 1, 1, ?, '1403/05/10', 300000),"
                           " (1, 3, 501, 1, 1, ?, '1403/05/10', 900000),"
                           " (1, 4, 501, 1, 2, 900, '1403/05/10', 600000)"),
            {treaty, treaty, treaty}));
        TForm_Loan_RequestLoanList form;
        const auto run = [&form](const QList<int> &rows, const char *operation, const QString &date,
                                 int count) {
            form.MyDBGrid_List->selectionModel()->clearSelection();
            form.ADO_List->setRecNo(rows.first() + 1); // one mark is the current row
            for (int row : rows)
                form.MyDBGrid_List->selectionModel()->select(
                    form.ADO_List->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            form.ComboBox_GroupOperation->setCurrentIndex(
                form.ComboBox_GroupOperation->findData(QLatin1String(operation)));
            form.MyEdit_GroupDate->setText(date);
            form.MyEdit_GroupCount->setText(count ? QString::number(count) : QString());
            ScriptedResponder::clear();
            form.findChild<QPushButton *>(QStringLiteral("BitBtn_GroupOperation"))->click();
            return fShownMessages();
        };
        const QString statuses = QStringLiteral(
            "SELECT RequestStatus_Index || ':' || coalesce(trim_scale(ConfirmedAmount)::text, '-')"
            " FROM Tbl_Loan_RequestLoan ORDER BY Id");
        QCOMPARE(run({0, 1, 2}, "Confirm", QStringLiteral("1403/05/20"), 0),
                 QStringList{QStringLiteral("اطلاعات با موفقیت وارد سیستم شد")});
        QCOMPARE(rows(statuses), QStringLiteral("1:600000 1:300000 1:900000 0:-"));
        QCOMPARE(run({0, 1}, "CalculatePayments", QStringLiteral("1403/06/01"), 0),
                 QStringList{QStringLiteral("تعداد اقساط مشخص نشده")});
        const QStringList mixed = run({0, 1, 3}, "CalculatePayments", QStringLiteral("1403/06/01"), 2);
        QVERIFY2(mixed.join(u'|').contains(QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است")),
                 qPrintable(mixed.join(u'|')));
        QCOMPARE(rows(statuses), QStringLiteral("3:600000 3:300000 1:900000 0:-"));
        QCOMPARE(run({2}, "CalculatePayments", QStringLiteral("1403/06/15"), 2),
                 QStringList{QStringLiteral("اطلاعات با موفقیت وارد سیستم شد")});
        QCOMPARE(rows(statuses), QStringLiteral("3:600000 3:300000 3:900000 0:-"));
        QCOMPARE(run({0, 1, 2}, "Clearing", QStringLiteral("1403/06/01"), 0),
                 QStringList{QStringLiteral("اطلاعات با موفقیت وارد سیستم شد")});
        QCOMPARE(rows(QStringLiteral(
                     "SELECT r.RequestNo || ':' || count(*) FILTER (WHERE p.Status_Index = 2)"
                     " FROM Tbl_Loan_RequestLoan r JOIN Tbl_Loan_PaymentLoan p ON p.Id_RequestLoan = r.Id"
                     " GROUP BY r.RequestNo ORDER BY r.RequestNo")),
                 QStringLiteral("1:1 2:1 3:0"));
    }

    // The request list under its status and insert-method boxes (none ticked: all) and one member's
    // requests, the member list under its two filters and following the request shown, the member's data,
    // and the search by request number; a new request takes the member list's member.
    void requestListFilters()
    {
        const int treaty =
            UserRoles::fValue(
                QStringLiteral("SELECT min(Id) FROM Tbl_Loan_DefineLoanTreaty WHERE Id_Loan = 1"))
                .toInt();
        // Member 00013 has no employment record; its request came from a workbook.
        QVERIFY(UserRoles::fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona,"
                " FamilyPersona) VALUES (1, 503, '00503', 'رضا', 'کریمی');"
                "INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, BirthPlaceCode,"
                " EmissionPlaceCode, RefCountery, IndexDutyState, Certificate)"
                " VALUES (1, '00013', 503, 10, 10, 98, 0, '13');"
                "SELECT Main.SP_SwitchRule('Loan.RequestState', true);"
                "INSERT INTO Tbl_Loan_RequestLoan (Company, RequestNo, RecNoPersona, Id_GroupLoan, Id_Loan,"
                " Id_TreatyLoan, RequestDate, RequestAmount, RequestInsertMethod_Index) VALUES"
                " (1, 5, 503, 1, 1, %1, '1403/05/10', 100000, 1)")
                .arg(treaty)));
        TForm_Loan_RequestLoanList form;
        TLoanRequestMembers *pages = form.PageControl_Requests;
        const auto listed = [](const DataSet &list, const char *column) {
            QStringList values;
            for (int row = 0; row < list.rowCount(); ++row)
                values << list.valueAt(row, QLatin1String(column)).toString();
            return values.join(u',');
        };
        QCOMPARE(listed(*form.ADO_List, "RequestNo"), QStringLiteral("1,2,3,4,5"));
        pages->CheckBox_Groups[0][3]->setChecked(true); // paid out
        QCOMPARE(listed(*form.ADO_List, "RequestNo"), QStringLiteral("1,2,3"));
        pages->CheckBox_Groups[0][0]->setChecked(true); // under review
        QCOMPARE(listed(*form.ADO_List, "RequestNo"), QStringLiteral("1,2,3,4,5"));
        pages->CheckBox_Groups[1][1]->setChecked(true); // from a workbook
        QCOMPARE(listed(*form.ADO_List, "RequestNo"), QStringLiteral("5"));
        for (const QList<QCheckBox *> &group : pages->CheckBox_Groups)
            for (QCheckBox *box : group)
                box->setChecked(false);
        QCOMPARE(listed(*form.ADO_List, "RequestNo"), QStringLiteral("1,2,3,4,5"));

        // Members: active ones by default; with or without loan requests.
        QCOMPARE(listed(*pages->ADO_Members, "PersonelCode"), QStringLiteral("00012"));
        pages->RadioButton_Active[1]->setChecked(true);
        QCOMPARE(listed(*pages->ADO_Members, "PersonelCode"), QStringLiteral("00013"));
        QCOMPARE(pages->findChild<QLineEdit *>(QStringLiteral("MyEdit_MemberCertificate"))->text(),
                 QStringLiteral("13"));
        pages->RadioButton_Active[2]->setChecked(true);
        QCOMPARE(listed(*pages->ADO_Members, "PersonelCode"), QStringLiteral("00012,00013"));
        pages->ADO_Members->first();
        QCOMPARE(pages->findChild<QLineEdit *>(QStringLiteral("MyEdit_MemberNamePersonel"))->text(),
                 QStringLiteral("علی"));
        QVERIFY(!pages->findChild<QLineEdit *>(QStringLiteral("MyEdit_MemberWorkStart"))->text().isEmpty());
        pages->RadioButton_Requests[1]->setChecked(true);
        QCOMPARE(listed(*pages->ADO_Members, "PersonelCode"), QString());
        pages->RadioButton_Requests[0]->setChecked(true);
        QCOMPARE(listed(*pages->ADO_Members, "PersonelCode"), QStringLiteral("00012,00013"));

        // Every request listed: the member list follows the request shown; one member's: only its own.
        form.ADO_List->first();
        QCOMPARE(pages->fMember(), 501);
        QVERIFY(form.fLocateId(UserRoles::fValue(QStringLiteral("SELECT Id FROM Tbl_Loan_RequestLoan"
                                                                " WHERE RequestNo = '5'"))
                                   .toInt()));
        QCOMPARE(pages->fMember(), 503);
        pages->RadioButton_Member->setChecked(true);
        QCOMPARE(listed(*form.ADO_List, "RequestNo"), QStringLiteral("5"));
        pages->ADO_Members->first();
        QCOMPARE(listed(*form.ADO_List, "RequestNo"), QStringLiteral("1,2,3,4"));
        pages->RadioButton_All->setChecked(true);
        QCOMPARE(pages->currentIndex(), 0);

        // The search: a listed request's number shows it; an unknown one changes nothing.
        const int third =
            UserRoles::fValue(QStringLiteral("SELECT Id FROM Tbl_Loan_RequestLoan WHERE RequestNo = '3'"))
                .toInt();
        pages->MyEdit_SearchRequest->setText(QString::number(third));
        QTest::keyClick(pages->MyEdit_SearchRequest, Qt::Key_Return);
        QCOMPARE(form.vId, third);
        pages->MyEdit_SearchRequest->setText(QStringLiteral("999999"));
        QTest::keyClick(pages->MyEdit_SearchRequest, Qt::Key_Return);
        QCOMPARE(form.vId, third);

        // A new request takes the member chosen in the list.
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        pages->ADO_Members->last();
        QCOMPARE(FieldBinder::fLookupKey(form.ComboBox_Persona).toInt(), 503);
        form.AclUndo->trigger();
        // The window fits a 1366x768 screen under the task bar.
        QVERIFY2(form.minimumSizeHint().height() <= 768 - 32,
                 qPrintable(QString::number(form.minimumSizeHint().height())));
    }

    // The photograph and signature are the member's own bytes, kept by a save that does not touch them and
    // emptied when removed; a file that is no image is refused; a member without a birth place is not saved.
    void memberImages()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
        QImage image(12, 12, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(photo, "JPG"));
        const QString text = dir.filePath(QStringLiteral("note.jpg"));
        {
            QFile file(text);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not an image");
        }
        QFile file(photo);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString md5 =
            QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
        const QString stored =
            QStringLiteral("SELECT coalesce(md5(Picture), '-') || '/' || coalesce(md5(Sign), '-')"
                           " FROM Tbl_Loan_DefinePersonnel WHERE RecNoPersona = 502");

        TForm_Loan_DefinePersonnel form;
        form.AclNew->trigger();
        pChoose(form.ComboBox_Persona, 502);
        form.findChild<QLineEdit *>(QStringLiteral("MyEdit_NationalCode"))
            ->setText(QStringLiteral("0012345670"));
        form.findChild<QLineEdit *>(QStringLiteral("MyEdit_Certificate"))->setText(QStringLiteral("77"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(fShownMessages().size(), 1);
        pChoose(form.ComboBox_BirthPlace, 10);
        pChoose(form.ComboBox_EmissionPlace, 10);
        form.ComboBox_DutyState->setCurrentIndex(2);
        ScriptedResponder::queueAnswer(text);
        form.AclViewImage->trigger();
        ScriptedResponder::queueAnswer(photo);
        form.AclViewSign->trigger();
        ScriptedResponder::queueAnswer(photo);
        form.AclViewImage->trigger();
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(rows(stored), md5 + u'/' + md5);
        form.AclEdit->trigger();
        form.AclOk->trigger();
        QCOMPARE(rows(stored), md5 + u'/' + md5);
        form.AclEdit->trigger();
        form.AclCancelImage->trigger();
        form.AclOk->trigger();
        QCOMPARE(rows(stored), QStringLiteral("-/") + md5);
    }
};

QTEST_MAIN(tst_LoanFundWindows)
#include "tst_loanfundwindows.moc"
