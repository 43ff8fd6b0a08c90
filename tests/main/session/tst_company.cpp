#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_DefineCompany.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// The stored columns of company 1 joined by ",", "null" for a null value.
QString stored(const QString &columns)
{
    QStringList values;
    for (const QString &column : columns.split(u','))
        values << QStringLiteral("coalesce(%1::text, 'null')").arg(column);
    return fSqlValue(
        QStringLiteral("SELECT concat_ws(',', %1) FROM Tbl_Main_DefineCompany WHERE CompanyID = 1")
            .arg(values.join(u',')));
}
} // namespace

class tst_Company : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main_DefineCompany> form;

    void openForm()
    {
        form = std::make_unique<TForm_Main_DefineCompany>();
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show(); // the focus goes to shown controls only
    }

    void edit()
    {
        form->AclEdit->trigger();
        QVERIFY(form->AclOk->isEnabled());
        ScriptedResponder::clear();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Acc.Tbl_DefineFiscalDomain VALUES (1, 'تهران', 100000, 1), (11, 'تهران غرب', "
            "100011, 1), "
            "(2, 'اصفهان', 200000, 2), (21, 'اصفهان مرکز', 200021, 2), (22, 'کاشان', 200022, 2)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Acc.Tbl_OfficeKol VALUES (7, 'اداره کل تهران', 1), "
                                   "(8, 'اداره کل اصفهان', 2)")));
    }
    void cleanupTestCase()
    {
        dm.reset();
        TestDatabase::pDrop();
    }
    void init()
    {
        ScriptedResponder::start();
        QVERIFY(run(
            QStringLiteral("TRUNCATE Tbl_Main_DefineCompany, Tbl_Main_DefineAccessUser, Tbl_Fee_MonthFee")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, KindOfCompany, CompanyKind, "
            "TypeSabte, "
            "UserName, EconomicCode, IndexKindPay, NationalCode1, Name1, Family1, Job1, NationalCode2, "
            "Name2, "
            "Family2, Job2, Nationality, TypeBand, RefDomain, OfficeKolCode, AddressCompany, SecurePassword) "
            "VALUES (1, 'شرکت الف', 1, 1, 0, 'user1', '411111111111', 6, '0012345679', 'علی', 'رضایی', "
            "'مدیر', "
            "'0087654326', 'مریم', 'کریمی', 'معاون', 0, 1, 11, 7, 'تهران، خیابان یکم', 1), "
            "(2, 'شرکت ب', 1, 1, 2, NULL, NULL, 6, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, "
            "NULL, NULL, 0)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, 4)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        Session.CompanyCode = 1;
        Session.UserCode = 5;
        Session.ModuleFlags = {};
        openForm();
    }
    void cleanup()
    {
        form.reset();
        ScriptedResponder::stop();
    }

    // The company's row in the controls, the tax office found from its district, and nothing editable.
    void fetch()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("معرفي شرکت"));
        QCOMPARE(dm->ADO_DefineCompany.recordCount(), 1);
        QCOMPARE(form->MyEdit_NameCompany->text(), QStringLiteral("شرکت الف"));
        QCOMPARE(form->ComboBox_KindOfCompany->currentIndex(), 1);
        QCOMPARE(form->ComboBox_IndexKindPay->currentText(), QStringLiteral("بخش خصوصي"));
        QCOMPARE(form->ComboBox_TypeBand->currentText(), QStringLiteral("بند الف"));
        QCOMPARE(form->Memo_AddressCompany->toPlainText(), QStringLiteral("تهران، خیابان یکم"));
        QCOMPARE(form->MyEdit_Family2->text(), QStringLiteral("کریمی"));
        QCOMPARE(form->DBLookupComboBox_Province->currentText(), QStringLiteral("تهران"));
        QCOMPARE(form->DBLookupComboBox_Domain->currentText(), QStringLiteral("تهران غرب"));
        QCOMPARE(form->DBLookupComboBox_Domain->count(), 1);
        QCOMPARE(form->DBLookupComboBox_OfficeKol->currentText(), QStringLiteral("اداره کل تهران"));
        QVERIFY(form->MyEdit_NameCompany->isReadOnly());
        QVERIFY(form->Memo_AddressCompany->isReadOnly());
        QVERIFY(!form->ComboBox_KindOfCompany->isEnabled());
        QVERIFY(!form->DBLookupComboBox_Province->isEnabled());
        QVERIFY(form->MyDBGrid_ListCompany->isEnabled());
        QVERIFY(form->AclEdit->isEnabled());
        QVERIFY(!form->AclNew->isVisible() && !form->AclDelete->isVisible());
        form.reset();
        QCOMPARE(dm->ADO_DefineCompany.recordCount(), 2); // the filter ends with the form
    }

    void registered()
    {
        form.reset();
        TForm_Main_DefineCompany::pRegister();
        const RegisteredForm registered =
            Registry::fCreateForm(QStringLiteral("TForm_Main_DefineCompany"), nullptr);
        std::unique_ptr<QWidget> shown(registered.form);
        QVERIFY(qobject_cast<TForm_Main_DefineCompany *>(shown.get()));
        QCOMPARE(registered.caption, QStringLiteral("معرفي شرکت"));
    }

    // The company the first start makes has a title only: its title typed alone saves it as a legal person
    // not registered for the economic code.
    void firstCompanyTakenAsLegal()
    {
        form.reset();
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET NameCompany = '', KindOfCompany = NULL, "
                               "CompanyKind = NULL, Name1 = NULL, Family1 = NULL, TypeSabte = NULL, "
                               "UserName = NULL WHERE CompanyID = 1")));
        openForm();
        QCOMPARE(form->ComboBox_KindOfCompany->currentIndex(), 1);
        edit();
        form->MyEdit_NameCompany->setText(QStringLiteral("شرکت نو"));
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{"Balloon: اطلاعات ثبت شد."});
        QCOMPARE(stored(QStringLiteral("NameCompany,KindOfCompany,TypeSabte")),
                 QStringLiteral("شرکت نو,1,2"));
    }

    // A changed tax office: choosing the province reloads its districts and administrations.
    void saveLegalPerson()
    {
        edit();
        QVERIFY(!form->MyEdit_NameCompany->isReadOnly());
        form->MyEdit_NameCompany->setText(QStringLiteral("شرکت الف نو"));
        form->MyEdit_EconomicCode->setText(QStringLiteral("422222222222"));
        form->ComboBox_KindOfCompany->setCurrentIndex(2);
        form->DBLookupComboBox_Province->setCurrentIndex(1);
        QCOMPARE(form->DBLookupComboBox_Domain->count(), 2);
        form->DBLookupComboBox_Domain->setCurrentIndex(1);
        QCOMPARE(form->DBLookupComboBox_OfficeKol->count(), 1);
        form->DBLookupComboBox_OfficeKol->setCurrentIndex(0);
        form->AclOk->trigger();

        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{"Balloon: اطلاعات ثبت شد."});
        QCOMPARE(stored(QStringLiteral(
                     "NameCompany,KindOfCompany,CompanyKind,EconomicCode,RefDomain,OfficeKolCode,"
                     "SecurePassword")),
                 QStringLiteral("شرکت الف نو,2,0,422222222222,22,8,1"));
        QVERIFY(!form->AclOk->isEnabled());
        QVERIFY(form->MyEdit_NameCompany->isReadOnly());
        QCOMPARE(form->DBLookupComboBox_Domain->currentText(), QStringLiteral("کاشان"));
    }

    // An update the server refuses is told as an error, never as saved, and the form keeps editing.
    void refusedUpdateNotReported()
    {
        QVERIFY(run(QStringLiteral("CREATE OR REPLACE FUNCTION dbo.company_refuse() RETURNS trigger "
                                   "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$")));
        QVERIFY(run(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Tbl_Main_DefineCompany FOR EACH "
                                   "ROW EXECUTE FUNCTION dbo.company_refuse()")));
        edit();
        form->MyEdit_NameCompany->setText(QStringLiteral("شرکت الف نو"));
        form->AclOk->trigger();
        QVERIFY(run(QStringLiteral("DROP TRIGGER refuse ON Tbl_Main_DefineCompany")));
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().first().kind, QStringLiteral("MyDialog"));
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(stored(QStringLiteral("NameCompany")), QStringLiteral("شرکت الف"));
    }

    // No tax office chosen stores none.
    void noTaxOfficeStoresNone()
    {
        edit();
        form->DBLookupComboBox_Province->setCurrentIndex(1);
        QCOMPARE(form->DBLookupComboBox_OfficeKol->currentIndex(), -1);
        form->AclOk->trigger();
        QCOMPARE(stored(QStringLiteral("RefDomain,OfficeKolCode")), QStringLiteral("null,null"));
    }

    void refused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("typeSabte");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("family1");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("natural person without a family name")
            << 0 << "x" << 0 << "u"
            << "علی"
            << " "
            << "لطفا نام و نام خانوادگی (صاحب امضاء مجاز اول) را وارد کنيد."
            << "MyEdit_Family1";
        QTest::newRow("natural person without a name")
            << 0 << "x" << 0 << "u"
            << ""
            << "رضایی"
            << "لطفا نام و نام خانوادگی (صاحب امضاء مجاز اول) را وارد کنيد."
            << "MyEdit_Name1";
        QTest::newRow("legal person without a title") << 1 << "  " << 0 << "u"
                                                      << ""
                                                      << ""
                                                      << "لطفا نام شرکت را وارد کنيد."
                                                      << "MyEdit_NameCompany";
        QTest::newRow("legal person without a user name")
            << 2 << "x" << 1 << " "
            << ""
            << ""
            << "لطفا نام کاربري/کدرهگيري (زیر «وضعيت ثبت نام کد اقتصادي») را وارد کنيد."
            << "MyEdit_UserName";
    }
    void refused()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, typeSabte);
        QFETCH(QString, userName);
        QFETCH(QString, name1);
        QFETCH(QString, family1);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const QString before = stored(QStringLiteral("NameCompany,KindOfCompany,UserName,Name1,Family1"));
        edit();
        form->ComboBox_KindOfCompany->setCurrentIndex(kind);
        form->MyEdit_NameCompany->setText(title);
        form->ComboBox_TypeSabte->setCurrentIndex(typeSabte);
        form->MyEdit_UserName->setText(userName);
        form->MyEdit_Name1->setText(name1);
        form->MyEdit_Family1->setText(family1);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("MessageDlg: ") + message});
        QCOMPARE(form->focusWidget()->objectName(), focus);
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(stored(QStringLiteral("NameCompany,KindOfCompany,UserName,Name1,Family1")), before);
    }

    // Bad dates and codes are refused where they are typed, with the focus on them; nothing is stored.
    void refusedEntry_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString date = QStringLiteral("تاريخ ثبت نامعتبر مي باشد.");
        QTest::newRow("month 13") << "MyEdit_RegistryDate"
                                  << "1402/13/40" << date;
        QTest::newRow("month 13 without slashes") << "MyEdit_RegistryDate"
                                                  << "14021340" << date;
        QTest::newRow("Esfand 30 of a common year") << "MyEdit_RegistryDate"
                                                    << "1402/12/30" << date;
        QTest::newRow("not a date") << "MyEdit_RegistryDate"
                                    << "1402" << date;
        QTest::newRow("company id of ten digits")
            << "MyEdit_NationalCode"
            << "1010123456" << QStringLiteral("شماره ملي نامعتبر مي باشد.");
        QTest::newRow("company id with a wrong check digit")
            << "MyEdit_NationalCode"
            << "10101234566" << QStringLiteral("شماره ملي نامعتبر مي باشد.");
        QTest::newRow("signatory code of nine digits")
            << "MyEdit_NationalCode1"
            << "001234567" << QStringLiteral("کد ملي صاحب امضاء مجاز اول نامعتبر مي باشد.");
        QTest::newRow("second signatory")
            << "MyEdit_NationalCode2"
            << "0012345678" << QStringLiteral("کد ملي صاحب امضاء مجاز دوم نامعتبر مي باشد.");
    }
    void refusedEntry()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const QString columns = QStringLiteral("RegistryDate,NationalCode,NationalCode1,NationalCode2");
        const QString before = stored(columns);
        this->edit();
        form->findChild<TMyEdit *>(edit)->setText(typed);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("MessageDlg: ") + message});
        QCOMPARE(form->focusWidget()->objectName(), edit);
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(stored(columns), before);
    }

    // Valid entries are stored, a date typed without slashes gets them, and codes stored before the checks
    // (the signatories' here) do not stop a save that leaves them alone.
    void validEntriesStored()
    {
        // A code stored before the checks, written past the server's trigger.
        QVERIFY(run(QStringLiteral("ALTER TABLE Tbl_Main_DefineCompany DISABLE TRIGGER USER")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET NationalCode1 = '0012345678'")));
        QVERIFY(run(QStringLiteral("ALTER TABLE Tbl_Main_DefineCompany ENABLE TRIGGER USER")));
        form.reset();
        openForm();
        edit();
        form->MyEdit_RegistryDate->setText(QStringLiteral("14031230"));
        form->MyEdit_NationalCode->setText(QStringLiteral("10101234565"));
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{"Balloon: اطلاعات ثبت شد."});
        QCOMPARE(stored(QStringLiteral("RegistryDate,NationalCode,NationalCode1")),
                 QStringLiteral("1403/12/30,10101234565,0012345678"));
    }

    // The server refuses the same, whoever writes the row.
    void serverRefuses_data()
    {
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<QString>("message");
        QTest::newRow("date") << "RegistryDate = '14021340'"
                              << "تاريخ ثبت نامعتبر مي باشد.";
        QTest::newRow("company id") << "NationalCode = '123'"
                                    << "شماره ملي نامعتبر مي باشد.";
        QTest::newRow("person's code for a legal person") << "NationalCode = '0012345679'"
                                                          << "شماره ملي نامعتبر مي باشد.";
        QTest::newRow("signatory") << "NationalCode1 = '123456789'"
                                   << "کد ملي صاحب امضاء مجاز اول نامعتبر مي باشد.";
        QTest::newRow("new company") << ""
                                     << "تاريخ ثبت نامعتبر مي باشد.";
    }
    void serverRefuses()
    {
        QFETCH(QString, assignment);
        QFETCH(QString, message);
        const QString sql =
            assignment.isEmpty()
                ? QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, RegistryDate) "
                                 "VALUES (3, '1402/00/01')")
                : QStringLiteral("UPDATE Tbl_Main_DefineCompany SET %1 WHERE CompanyID = 1").arg(assignment);
        QVERIFY(!fExecSQL(sql));
        QVERIFY2(fLastSqlError().contains(message), qPrintable(fLastSqlError()));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET RegistryDate = '1403/12/30', "
                                   "NationalCode = '10101234565', Job1 = 'مدیر عامل' WHERE CompanyID = 1")));
    }

    // The check names its tables itself: a session whose search path lacks dbo still writes a company.
    void checkWithoutSearchPath()
    {
        QVERIFY(run(QStringLiteral("SET search_path = pg_catalog")));
        const bool written = run(QStringLiteral(
            "UPDATE dbo.Tbl_Main_DefineCompany SET RegistryDate = '1403/12/29' WHERE CompanyID = 1"));
        QVERIFY(run(QStringLiteral("RESET search_path")));
        QVERIFY(written);
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT RegistryDate FROM Tbl_Main_DefineCompany WHERE CompanyID = 1")),
            QStringLiteral("1403/12/29"));
    }

    void notPreRegisteredNeedsNoUserName()
    {
        edit();
        form->ComboBox_TypeSabte->setCurrentIndex(2);
        form->MyEdit_UserName->clear();
        form->AclOk->trigger();
        QCOMPARE(stored(QStringLiteral("TypeSabte,UserName")), QStringLiteral("2,"));
    }

    // With payslips of the company, the kind may change only where the payroll's kind stays the same.
    void kindAfterPayslips_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("payrollOn");
        QTest::addColumn<bool>("payslips");
        QTest::addColumn<bool>("changed");
        QTest::newRow("non-governmental to governmental") << 1 << 2 << true << true << false;
        QTest::newRow("governmental to non-governmental") << 2 << 1 << true << true << false;
        QTest::newRow("natural to non-governmental") << 0 << 1 << true << true << true;
        QTest::newRow("non-governmental to natural") << 1 << 0 << true << true << true;
        QTest::newRow("payroll off") << 1 << 2 << false << true << true;
        QTest::newRow("no payslips") << 1 << 2 << true << false << true;
    }
    void kindAfterPayslips()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, payrollOn);
        QFETCH(bool, payslips);
        QFETCH(bool, changed);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET KindOfCompany = ?, CompanyKind = ? "
                                   "WHERE CompanyID = 1"),
                    {from, from < 2 ? 1 : 0}));
        if (payslips) QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee VALUES (1, '1402/01/01')")));
        Session.ModuleFlags.ShowSalaryFee = payrollOn;
        openForm();
        edit();
        form->ComboBox_KindOfCompany->setCurrentIndex(to);
        form->AclOk->trigger();
        QCOMPARE(stored(QStringLiteral("KindOfCompany")), QString::number(changed ? to : from));
        if (!changed)
            QCOMPARE(ScriptedResponder::shownTexts(),
                     QStringList{"مالیات این شرکت در فیش حقوقی محاسبه شده است و نوع شرکت قابل تغییر نیست"});
    }

    // The same holds for a user role writing the row itself.
    void kindAfterPayslipsOnTheServer_data()
    {
        QTest::addColumn<bool>("payrollOn");
        QTest::addColumn<bool>("payslips");
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<QString>("after"); // CompanyKind,KindOfCompany; 1,1 before
        QTest::newRow("kind changed") << true << true << "CompanyKind = 0, KindOfCompany = 2"
                                      << "1,1";
        QTest::newRow("kind kept") << true << true << "KindOfCompany = 0"
                                   << "1,0";
        QTest::newRow("payroll off") << false << true << "CompanyKind = 0, KindOfCompany = 2"
                                     << "0,2";
        QTest::newRow("no payslips") << true << false << "CompanyKind = 0, KindOfCompany = 2"
                                     << "0,2";
    }
    void kindAfterPayslipsOnTheServer()
    {
        QFETCH(bool, payrollOn);
        QFETCH(bool, payslips);
        QFETCH(QString, assignment);
        QFETCH(QString, after);
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_System WHERE Company = 1")));
        QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_System (Company, ShowSalaryFee) VALUES (1, ?)"),
                    {payrollOn ? 1 : 0}));
        if (payslips) QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee VALUES (1, '1402/01/01')")));
        const QString password = QStringLiteral("Pass 1234!");
        UserRoles::pAddUser(5, QStringLiteral("علی"), password, {2}); // and 4, from init
        const QString refusal = UserRoles::fValueAs(
            1, 5, password,
            QStringLiteral("UPDATE Tbl_Main_DefineCompany SET %1 WHERE CompanyID = 1").arg(assignment));
        UserRoles::pRestoreInstallation();
        QVERIFY(UserRoles::fDropRole(UserRoles::fRoleName(1, 5)));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineUser WHERE Company = 1 AND UserID = 5")));
        QCOMPARE(stored(QStringLiteral("CompanyKind,KindOfCompany")), after);
        const bool refused = after == QLatin1String("1,1");
        QCOMPARE(refusal.contains(QStringLiteral("نوع شرکت قابل تغییر نیست")), refused);
        if (!refused) QCOMPARE(refusal, QString());
    }

    // A natural person hides the legal person's fields, and the save leaves them as they were stored.
    void naturalPersonKeepsLegalColumns()
    {
        const QString legal =
            QStringLiteral("EconomicCode,IndexKindPay,Name2,Family2,TypeSabte,TypeBand,Nationality");
        const QString before = stored(legal);
        edit();
        form->ComboBox_KindOfCompany->setCurrentIndex(0);
        QVERIFY(form->MyEdit_EconomicCode->isHidden());
        QVERIFY(form->ComboBox_IndexKindPay->isHidden());
        QVERIFY(form->GroupBox_Signatory2->isHidden());
        form->MyEdit_EconomicCode->setText(QStringLiteral("999999999999"));
        form->MyEdit_Name2->setText(QStringLiteral("دیگری"));
        form->ComboBox_TypeBand->setCurrentIndex(2);
        form->AclOk->trigger();
        QCOMPARE(stored(QStringLiteral("KindOfCompany,CompanyKind")), QStringLiteral("0,1"));
        QCOMPARE(stored(legal), before);
        form->ComboBox_KindOfCompany->setEnabled(true);
        form->ComboBox_KindOfCompany->setCurrentIndex(1);
        QVERIFY(!form->GroupBox_Signatory2->isHidden());
    }

    void editNeedsTheRight()
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser")));
        QVERIFY(dm->CADO_DefineAccessUser());
        form->AclEdit->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"کاربر اجازه ويرايش اطلاعات را ندارد."});
        QVERIFY(!form->AclOk->isEnabled());
        QVERIFY(form->MyEdit_NameCompany->isReadOnly());
    }

    // Undo drops the edit and shows the stored row again.
    void undo()
    {
        edit();
        form->MyEdit_NameCompany->setText(QStringLiteral("نام دیگر"));
        form->DBLookupComboBox_Province->setCurrentIndex(1);
        form->AclUndo->trigger();
        QCOMPARE(form->MyEdit_NameCompany->text(), QStringLiteral("شرکت الف"));
        QCOMPARE(form->DBLookupComboBox_Domain->currentText(), QStringLiteral("تهران غرب"));
        QVERIFY(!form->AclOk->isEnabled());
        QCOMPARE(stored(QStringLiteral("NameCompany")), QStringLiteral("شرکت الف"));
    }
};

QTEST_MAIN(tst_Company)
#include "tst_company.moc"
