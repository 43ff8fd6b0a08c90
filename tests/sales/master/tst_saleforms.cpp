#include "FormMessages.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "Unit_DM_Sale.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "master/Unit_Sal_DefineForm.h"
#include "master/Unit_Sal_DefineSupplier.h"
#include "master/Unit_Sal_SetupForm.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QList<int> FormRights{3072, 3073, 3074, 3075, 3090, 3091, 3092};

// A user form of company 1 saved by the installation's role, a stored one as read now: its RecNo, or the
// server's refusal.
const QString VersionRead = QStringLiteral("Main.Fun_RecordVersion('sal.form', 1, ARRAY[?::text])");
QString fSave(const QString &code, const QString &name, int recNo = 0, int special = 1, bool active = true)
{
    return fValue(QStringLiteral("SELECT Sal.SP_SaveDefineForm(1, ?, ?, ?, NULL, ?, ?, NULL, NULL, NULL, %1)")
                      .arg(VersionRead),
                  {recNo, code, name, active, special, recNo});
}

QString fForm(int recNo, const QString &columns = QStringLiteral("FormCode || ' ' || FormName"))
{
    return fValue(
        QStringLiteral("SELECT %1 FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = ?").arg(columns),
        {recNo});
}

// The user forms and the sale document kinds of company 1, "kind code" each, in kind order.
QString fKinds()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(f.IndexKind || ' ' || f.FormCode || ' ' || coalesce(d.NameDocument, '-'), ', ' "
        "ORDER BY f.IndexKind) FROM Sal.Tbl_DefineForm f LEFT JOIN Tbl_Main_TableDocument d ON d.Company = "
        "f.Company AND d.IndexDocument = f.IndexKind WHERE f.Company = 1 AND f.IndexKind BETWEEN 3000 AND "
        "3499"));
}
} // namespace

// Sale forms, their structure and the suppliers: the rules the server holds for every writer, and the
// windows over them.
class tst_SaleForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void clearForms()
    {
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Sal.Tbl_ProcessForm; DELETE FROM Sal.Tbl_DocumentNo; DELETE FROM "
                           "Sal.Tbl_HeadDocument;"
                           "DELETE FROM Sal.Tbl_DesAccounting; DELETE FROM Sal.Tbl_DefineForm; DELETE FROM "
                           "Sal.Tbl_DetailForm;"
                           "DELETE FROM Sal.Tbl_DefineSupplier;"
                           "DELETE FROM Tbl_Main_TableDocument WHERE IndexDocument BETWEEN 3000 AND 3499")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES"
            " (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Main.Tbl_SystemManager (Company, SalLenForm) VALUES (1, 3) ON CONFLICT (Company) DO "
            "UPDATE SET SalLenForm = 3;"
            "DELETE FROM Tbl_Clr_SetupDocuments WHERE IndexKind IN (1044, 1124, 1130, 1122);"
            "INSERT INTO Tbl_Clr_SetupDocuments (Company, IndexKind, NameKind) VALUES (1, 1124, 'حواله "
            "فروش'),"
            " (1, 1044, 'رسید برگشت از فروش'), (2, 1124, 'حواله دیگری');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '01', "
            "'مواد'), (2, 1, '02', 'کالا'), (3, 1, '03', 'ضایعات'), (9, 2, '01', 'دیگری');"
            "INSERT INTO Tbl_Acc_DefinePersona (RecNo, Company, CodePersona, NamePersona) VALUES (501, 1, "
            "'1001', 'علی'), (502, 1, '1002', 'رضا'), (601, 2, '1001', 'دیگری');"
            "INSERT INTO Tbl_Acc_DefineCompany (RecNo, Company, CodeCompany, NameCompany) VALUES (511, 1, "
            "'2001', 'شرکت الف');"
            "INSERT INTO Tbl_Acc_DefineOther (RecNo, Company, CodeOther, NameOther) VALUES (521, 1, '3001', "
            "'سایر')")));
        for (int right : FormRights)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, ?) "
                                        "ON CONFLICT DO NOTHING"),
                         {right}));
        pAddUser(2, QStringLiteral("مدیر فروش"), Password, FormRights);
        pAddUser(5, QStringLiteral("همکار"), Password, FormRights);
        pAddUser(3, QStringLiteral("بی حق"), Password, {3072});
        pAddUser(4, QStringLiteral("دیگری"), Password, FormRights, 2);
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanupTestCase()
    {
        dm.reset();
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        clearForms();
        ScriptedResponder::clear();
    }

    // Opening the window mirrors the warehouse kinds 1124 and 1044 the company has (code and kind the
    // kind number), not 1130 or 1122, which it lacks; a renamed kind renames its form at the next opening,
    // also while a process uses it. A default form is not the user's to change or delete.
    void defaultForms()
    {
        {
            TForm_Sal_DefineForm form;
            QCOMPARE(DM_Sale().ADO_DefineForm.recordCount(), 2);
        }
        const QString defaults = QStringLiteral("SELECT string_agg(IndexKind || ' ' || FormCode || ' ' || "
                                                "FormName || ' ' || IsActive || Amount, ', ' ORDER BY "
                                                "IndexKind) FROM Sal.Tbl_DefineForm WHERE Company = 1");
        // Their rows move quantities and show no rates.
        QCOMPARE(fValue(defaults),
                 QStringLiteral("1044 1044 رسید برگشت از فروش 10, 1124 1124 حواله فروش 10"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineForm WHERE Company = 2")),
                 QStringLiteral("0"));
        const QString recNo = fValue(
            QStringLiteral("SELECT RecNo FROM Sal.Tbl_DefineForm WHERE Company = 1 AND IndexKind = 1124"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefForm) VALUES (1, 1, ?)"),
                 {recNo}));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET NameKind = 'حواله تحویل' WHERE Company = 1 "
                           "AND IndexKind = 1124")));
        {
            TForm_Sal_DefineForm form;
        }
        QCOMPARE(fForm(recNo.toInt()), QStringLiteral("1124 حواله تحویل"));
        // Still in use, it takes no other title, even from the installation's role.
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET FormName = 'دیگر' WHERE RecNo = ?"),
                      {recNo}));
        QVERIFY(fSave(QStringLiteral("001"), QStringLiteral("x"), recNo.toInt())
                    .contains(QStringLiteral("فرم انتخابی فرم پیش فرض می باشد.")));
        QVERIFY(fConnectAs(1, 2, Password).isEmpty());
        QVERIFY(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteDefineForm(1, ?)"), {recNo})
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SaveSetupForm(1, ?, '{}', '{}',"
                                             " Main.Fun_RecordVersion('sal.form', 1, ARRAY[?::text]))"),
                              {recNo, recNo}),
                 QStringLiteral("فرم انتخابی فرم پیش فرض می باشد."));
    }

    // Kinds are the first free numbers from 3000, each with its document kind named after the form; a gap
    // left by a deleted form is taken again. With every number taken the save is refused in words.
    void kindAllocation()
    {
        const int first = fSave(QStringLiteral("001"), QStringLiteral("پیش فاکتور")).toInt();
        const int second = fSave(QStringLiteral("002"), QStringLiteral("فاکتور")).toInt();
        QVERIFY(fSave(QStringLiteral("003"), QStringLiteral("برگشتی"), 0, 3).toInt() > 0);
        QCOMPARE(fKinds(), QStringLiteral("3000 001 پیش فاکتور, 3001 002 فاکتور, 3002 003 برگشتی"));
        QVERIFY(first > 0 && second > first);
        // A new form's grid shows rates and amounts until its structure hides them.
        QCOMPARE(fForm(first, QStringLiteral("Amount")), QStringLiteral("1"));
        // So does a form another writer adds with the table's defaults.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, "
                                    "FormName) VALUES (1, 98, 3400, '098', 'وارد شده')")));
        QCOMPARE(fForm(98, QStringLiteral("Amount")), QStringLiteral("1"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = 98")));
        QVERIFY(fRun(QStringLiteral("SELECT Sal.SP_DeleteDefineForm(1, ?)"), {second}));
        QCOMPARE(fKinds(), QStringLiteral("3000 001 پیش فاکتور, 3002 003 برگشتی"));
        QVERIFY(fSave(QStringLiteral("004"), QStringLiteral("حواله")).toInt() > 0);
        QCOMPARE(fKinds(), QStringLiteral("3000 001 پیش فاکتور, 3001 004 حواله, 3002 003 برگشتی"));

        // A document kind of the range that another part of the system holds is passed over too.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_TableDocument SELECT 1, k, 'x' FROM "
                                    "generate_series(3003, 3499) k")));
        QVERIFY(
            fSave(QStringLiteral("005"), QStringLiteral("آخر"))
                .contains(QStringLiteral("همه شماره هاي سيستمي فرم فروش (3000 تا 3499) استفاده شده است")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineForm WHERE Company = 1")),
                 QStringLiteral("3"));
    }

    // The code is exactly SalLenForm digits; code and title are unique in the company.
    void codeChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::newRow("three digits") << "012"
                                      << "فاکتور"
                                      << "";
        QTest::newRow("two digits") << "12"
                                    << "فاکتور"
                                    << "فرمت استاندارد کد 3 رقمي مي باشد.";
        QTest::newRow("four digits") << "0120"
                                     << "فاکتور"
                                     << "فرمت استاندارد کد 3 رقمي مي باشد.";
        QTest::newRow("letters") << "01a"
                                 << "فاکتور"
                                 << "فرمت استاندارد کد 3 رقمي مي باشد.";
        QTest::newRow("no code") << " "
                                 << "فاکتور"
                                 << "لطفا کد را وارد کنيد.";
        QTest::newRow("no title") << "012"
                                  << " "
                                  << "لطفا عنوان را وارد کنيد.";
        QTest::newRow("same code") << "100"
                                   << "فاکتور"
                                   << "کد تکراري مي باشد";
        QTest::newRow("same title") << "012"
                                    << "موجود"
                                    << "عنوان تکراري مي باشد";
    }
    void codeChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        QVERIFY(fSave(QStringLiteral("100"), QStringLiteral("موجود")).toInt() > 0);
        const QString saved = fSave(code, name);
        if (refusal.isEmpty())
            QVERIFY2(saved.toInt() > 0, qPrintable(saved));
        else
            QVERIFY2(saved.contains(refusal), qPrintable(saved));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineForm")),
                 refusal.isEmpty() ? QStringLiteral("2") : QStringLiteral("1"));
    }

    // A form that a process step, a numbering row or a sale document names keeps its code, titles and
    // role and stays, whoever writes; it may still be deactivated and get other print files.
    void formInUse_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("message");
        QTest::newRow("process")
            << "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefForm) VALUES (1, 1, ?)"
            << "از فرم انتخابی در معرفی فرآیندها استفاده شده است.";
        QTest::newRow("numbering") << "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, "
                                      "StartFiscalYear, MinNo, MaxNo) VALUES"
                                      " (1, 1, ?, '1403/01/01', 1, 99)"
                                   << "از فرم انتخابی در شماره گذاری استفاده شده است.";
        QTest::newRow("document")
            << "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefForm) VALUES (1, 1, ?)"
            << "از فرم انتخابی در اسناد فروش استفاده شده است.";
    }
    void formInUse()
    {
        QFETCH(QString, use);
        QFETCH(QString, message);
        const int recNo = fSave(QStringLiteral("001"), QStringLiteral("فاکتور"), 0, 2).toInt();
        QVERIFY(fRun(use, {recNo}));
        const auto save = [recNo](const QString &code, const QString &name, int special, bool active) {
            return fValue(QStringLiteral(
                              "SELECT Sal.SP_SaveDefineForm(1, ?, ?, ?, NULL, ?, ?, 'q.fr3', NULL, NULL, %1)")
                              .arg(VersionRead),
                          {recNo, code, name, active, special, recNo});
        };
        QVERIFY(save(QStringLiteral("002"), QStringLiteral("فاکتور"), 2, true).contains(message));
        QVERIFY(save(QStringLiteral("001"), QStringLiteral("پیش فاکتور"), 2, true).contains(message));
        QVERIFY(save(QStringLiteral("001"), QStringLiteral("فاکتور"), 1, true).contains(message));
        QCOMPARE(save(QStringLiteral("001"), QStringLiteral("فاکتور"), 2, false), QString::number(recNo));
        QCOMPARE(
            fForm(recNo, QStringLiteral("FormCode || FormName || IndexSpecial || IsActive || PrintFile1")),
            QStringLiteral("001فاکتور20q.fr3"));
        QVERIFY(fValue(QStringLiteral("SELECT Sal.SP_DeleteDefineForm(1, ?)"), {recNo}).contains(message));
        // The installation's role by direct SQL is held too.
        QVERIFY(
            !fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET FormCode = '009' WHERE RecNo = ?"), {recNo}));
        QVERIFY(
            !fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET FormNameEN = 'x' WHERE RecNo = ?"), {recNo}));
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineForm WHERE RecNo = ?"), {recNo}));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET IsActive = 1, Amount = 1 WHERE RecNo = ?"),
                     {recNo}));
        QCOMPARE(fForm(recNo), QStringLiteral("001 فاکتور"));
        // A user holding every right is held the same through the save.
        QVERIFY(fConnectAs(1, 2, Password).isEmpty());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Sal.SP_SaveDefineForm(1, ?, '001', 'دیگر', NULL, true, 2, "
                                        "NULL, NULL, NULL, %1)")
                             .arg(VersionRead),
                         {recNo, recNo}),
            message + QStringLiteral(" کد، عنوان و نوع فرم قابل تغییر نیست."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteDefineForm(1, ?)"), {recNo}), message);
        pRestoreInstallation();
        QCOMPARE(fForm(recNo), QStringLiteral("001 فاکتور"));
    }

    // A delete takes the form's document kind, inventory kinds and voucher texts with it, all at once:
    // a failure on the way leaves all of them.
    void deleteWithRelations()
    {
        const int recNo = fSave(QStringLiteral("001"), QStringLiteral("فاکتور")).toInt();
        QVERIFY(fRun(
            QStringLiteral("SELECT Sal.SP_SaveSetupForm(1, %1, '{\"Cellar\": 1}', '{1,2}', "
                           "Main.Fun_RecordVersion('sal.form', 1, ARRAY['%1']));"
                           "INSERT INTO Sal.Tbl_DesAccounting (Company, RecNo, RefForm) VALUES (1, 1, %1),"
                           " (2, 3, %1)")
                .arg(recNo)));
        const QString related = QStringLiteral(
            "SELECT (SELECT count(*) FROM Tbl_Main_TableDocument WHERE Company = 1 AND IndexDocument = 3000) "
            "|| ' ' "
            "|| (SELECT count(*) FROM Sal.Tbl_DetailForm WHERE Company = 1) || ' ' || (SELECT count(*) FROM "
            "Sal.Tbl_DesAccounting WHERE Company = 1) || ' ' || (SELECT count(*) FROM Sal.Tbl_DefineForm)");
        QCOMPARE(fValue(related), QStringLiteral("1 2 1 1"));
        // A voucher text that refuses to go makes the whole delete fail.
        QVERIFY(fRun(QStringLiteral(
            "CREATE FUNCTION pg_temp.f_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
            "'refused'; END $$; CREATE TRIGGER Trg_Test_Refuse BEFORE DELETE ON Sal.Tbl_DesAccounting FOR "
            "EACH ROW "
            "EXECUTE FUNCTION pg_temp.f_refuse()")));
        QVERIFY(!fRun(QStringLiteral("SELECT Sal.SP_DeleteDefineForm(1, ?)"), {recNo}));
        QVERIFY(fRun(QStringLiteral("DROP TRIGGER Trg_Test_Refuse ON Sal.Tbl_DesAccounting")));
        QCOMPARE(fValue(related), QStringLiteral("1 2 1 1"));
        QVERIFY(fRun(QStringLiteral("SELECT Sal.SP_DeleteDefineForm(1, ?)"), {recNo}));
        QCOMPARE(fValue(related), QStringLiteral("0 0 0 0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DesAccounting WHERE Company = 2")),
                 QStringLiteral("1"));
    }

    // The structure's settings and kinds go in one save: refused whole when the warehouse is ticked
    // without a kind or with another company's kind, and CodeKind follows the kinds.
    void structureSave()
    {
        const int recNo = fSave(QStringLiteral("001"), QStringLiteral("فاکتور")).toInt();
        const QString state = QStringLiteral(
            "SELECT concat(f.Cellar, f.BarCode, f.StartColumn, ' ', coalesce(f.CodeKind, '-'), ' ', "
            "coalesce((SELECT string_agg(CAST(RefCellarKind AS text), ',' ORDER BY RefCellarKind) FROM "
            "Sal.Tbl_DetailForm d WHERE d.RefRecNo = f.RecNo), '-')) FROM Sal.Tbl_DefineForm f WHERE f.RecNo "
            "= ?");
        // The window's save, with the form's version as read now.
        const QString save = QStringLiteral(
            "SELECT 1 FROM (SELECT ?::integer, CAST(? AS jsonb), CAST(? AS integer[])) a(r, s, k),"
            " Sal.SP_SaveSetupForm(1, a.r, a.s, a.k, Main.Fun_RecordVersion('sal.form', 1, "
            "ARRAY[a.r::text]))");
        QCOMPARE(fValue(state, {recNo}), QStringLiteral("004 - -"));
        QVERIFY(
            fValue(save, {recNo, QStringLiteral("{\"cellar\": 1, \"barcode\": 1}"), QStringLiteral("{}")})
                .contains(QStringLiteral("در ساختار فرم تیک انبار خورده است ولی انباری انتخاب نشده است")));
        QVERIFY(
            fValue(save, {recNo, QStringLiteral("{\"cellar\": 1, \"barcode\": 1}"), QStringLiteral("{1,9}")})
                .contains(QStringLiteral("نوع موجودی نامعتبر مي باشد.")));
        QVERIFY(fValue(save, {recNo, QStringLiteral("{\"startcolumn\": 9}"), QStringLiteral("{}")})
                    .contains(QStringLiteral("نامعتبر")));
        QVERIFY(fValue(save, {recNo, QStringLiteral("{\"formcode\": \"999\"}"), QStringLiteral("{}")})
                    .contains(QStringLiteral("unknown setting")));
        QCOMPARE(fValue(state, {recNo}), QStringLiteral("004 - -"));
        QCOMPARE(fValue(save, {recNo, QStringLiteral("{\"Cellar\": 1, \"BarCode\": 1, \"StartColumn\": 7}"),
                               QStringLiteral("{3,1}")}),
                 QStringLiteral("1"));
        QCOMPARE(fValue(state, {recNo}), QStringLiteral("117 01,03 1,3"));
        QCOMPARE(fValue(save, {recNo, QStringLiteral("{}"), QStringLiteral("{2}")}), QStringLiteral("1"));
        QCOMPARE(fValue(state, {recNo}), QStringLiteral("117 02 2"));
        // CodeKind follows the kinds whoever writes them.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DetailForm VALUES (1, 901, %1, 1)").arg(recNo)));
        QCOMPARE(fValue(state, {recNo}), QStringLiteral("117 01,02 1,2"));
        // The last kind of a form with a warehouse stays, whoever deletes it.
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_DetailForm")));
        QVERIFY(!fRun(QStringLiteral("INSERT INTO Sal.Tbl_DetailForm VALUES (1, 900, %1, 9)").arg(recNo)));
        QCOMPARE(fValue(save, {recNo, QStringLiteral("{\"cellar\": 0}"), QStringLiteral("{}")}),
                 QStringLiteral("1"));
        QCOMPARE(fValue(state, {recNo}), QStringLiteral("017 - -"));
    }

    // The structure window writes nothing until its OK, and then settings and kinds together; leaving
    // without it changes nothing, and with changed choices (Escape, «خروج» or the window's close) only
    // when the user drops them. It fits the screen the system is made for.
    void structureWindow()
    {
        const int recNo = fSave(QStringLiteral("001"), QStringLiteral("فاکتور"), 0, 2).toInt();
        const QString dropThem = QStringLiteral("آیا تغییرات لغو شود؟");
        {
            TForm_Sal_SetupForm setup;
            setup.pManagerForm(recNo);
            QCOMPARE(setup.windowTitle(), QStringLiteral("ساختار فرم فاکتور"));
            QVERIFY(!setup.fBox(QStringLiteral("RqstObject"))->isEnabled());
            QVERIFY(setup.Timer1->isActive());
            QCOMPARE(setup.vChoosers.value(QStringLiteral("startcolumn")).first->currentText(),
                     QStringLiteral("کد انبار"));
            setup.show();
            QVERIFY(setup.frameGeometry().width() <= 1366 && setup.frameGeometry().height() <= 768);
            setup.AclExit->trigger();
            QVERIFY(!setup.isVisible());
            QCOMPARE(fShownMessages(), QStringList());
            setup.pManagerForm(recNo);
            setup.show();
            setup.fBox(QStringLiteral("Cellar"))->setChecked(true);
            QVERIFY(setup.fBox(QStringLiteral("DCellar"))->isEnabled());
            setup.CheckListBox_CellarKind->item(0)->setCheckState(Qt::Checked);
            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            QTest::keyClick(&setup, Qt::Key_Escape);
            QVERIFY(setup.isVisible());
            QVERIFY(setup.fBox(QStringLiteral("Cellar"))->isChecked());
            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            setup.close();
            QVERIFY(setup.isVisible());
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            setup.AclExit->trigger();
            QVERIFY(!setup.isVisible());
            QCOMPARE(fShownMessages(), QStringList(3, dropThem));
            ScriptedResponder::clear();
        }
        QCOMPARE(fForm(recNo, QStringLiteral("concat(Cellar, coalesce(CodeKind, '-'))")),
                 QStringLiteral("0-"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailForm")), QStringLiteral("0"));
        TForm_Sal_SetupForm setup;
        setup.pManagerForm(recNo);
        setup.fBox(QStringLiteral("Cellar"))->setChecked(true);
        setup.AclOk->trigger();
        QCOMPARE(fShownMessages().value(0),
                 QStringLiteral("در ساختار فرم تیک انبار خورده است ولی انباری انتخاب نشده است"));
        setup.CheckListBox_CellarKind->item(2)->setCheckState(Qt::Checked);
        setup.vChoosers.value(QStringLiteral("startcolumn")).first->setCurrentIndex(0);
        setup.fBox(QStringLiteral("Conf"))->setChecked(true);
        setup.AclOk->trigger();
        QCOMPARE(setup.result(), int(QDialog::Accepted));
        QCOMPARE(fForm(recNo, QStringLiteral("concat(Cellar, StartColumn, Conf, Warning, ' ', CodeKind)")),
                 QStringLiteral("1310 03"));
    }

    // The customer's credit is weighed on sale invoices only, so a credit control time is kept on them and
    // refused on a form of another kind, by the save as the sales manager's role; the structure window
    // offers it on invoices only and says why elsewhere.
    void creditControlOnInvoicesOnly_data()
    {
        QTest::addColumn<int>("special");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("stored"); // Interim and Conf after the save
        QTest::newRow("invoice, on confirmation") << 2 << "{\"conf\": 1, \"warning\": 0}" << true << "01";
        QTest::newRow("invoice, while interim") << 2 << "{\"interim\": 1}" << true << "10";
        QTest::newRow("normal, on confirmation") << 1 << "{\"conf\": 1}" << false << "00";
        QTest::newRow("normal, while interim") << 1 << "{\"Interim\": 1, \"conf\": 0}" << false << "00";
        QTest::newRow("return invoice") << 3 << "{\"conf\": 1}" << false << "00";
        QTest::newRow("normal, no control") << 1 << "{\"interim\": 0, \"conf\": 0}" << true << "00";
    }

    void creditControlOnInvoicesOnly()
    {
        QFETCH(int, special);
        QFETCH(QString, settings);
        QFETCH(bool, saved);
        QFETCH(QString, stored);
        const int recNo = fSave(QStringLiteral("001"), QStringLiteral("فروش"), 0, special).toInt();
        const QString refusal = QStringLiteral(
            "حد اعتبار مشتری فقط در فرمهای از نوع «فاکتور فروش» کنترل می شود؛ نوع فرم در «معرفی فرم فروش» "
            "تعیین می شود.");
        QVERIFY(fConnectAs(1, 2, Password).isEmpty());
        const QString answer = fUserMessage(
            QStringLiteral(
                "SELECT Sal.SP_SaveSetupForm(1, a.r, a.s, '{}', Main.Fun_RecordVersion('sal.form', 1,"
                " ARRAY[a.r::text])) FROM (SELECT ?::integer, CAST(? AS jsonb)) a(r, s)"),
            {recNo, settings});
        QCOMPARE(answer, saved ? QString() : refusal);
        QCOMPARE(fForm(recNo, QStringLiteral("concat(coalesce(Interim, 0), coalesce(Conf, 0))")), stored);

        TForm_Sal_SetupForm setup;
        setup.pManagerForm(recNo);
        QCOMPARE(setup.GroupBox_CreditTime->isEnabled(), special == 2);
        QCOMPARE(setup.Label_CreditHint->text(), refusal);
        QCOMPARE(setup.Label_CreditHint->isHidden(), special == 2);
    }

    // After its structure is saved the list stays on the form whose structure it was, not the first one.
    void setupKeepsTheRow()
    {
        fSave(QStringLiteral("001"), QStringLiteral("فاکتور"));
        const int second = fSave(QStringLiteral("002"), QStringLiteral("پیش فاکتور")).toInt();
        TForm_Sal_DefineForm form;
        QVERIFY(DM_Sale().ADO_DefineForm.locate({QStringLiteral("RecNo")}, {second}));
        QCOMPARE(form.MyEdit_FormCode->text(), QStringLiteral("002"));
        QTimer::singleShot(0, qApp, [] {
            if (auto *setup = qobject_cast<TForm_Sal_SetupForm *>(QApplication::activeModalWidget()))
                setup->AclOk->trigger();
        });
        form.AclSetupForm->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(DM_Sale().ADO_DefineForm.value(QStringLiteral("RecNo")).toInt(), second);
        QCOMPARE(form.MyEdit_FormCode->text(), QStringLiteral("002"));
    }

    // The sale-form window saves a new form with its kind and locks what a form in use keeps.
    void formWindow()
    {
        TForm_Sal_DefineForm form;
        form.show();
        QVERIFY(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768);
        form.AclNew->trigger();
        form.MyEdit_FormCode->setText(QStringLiteral("12"));
        form.MyEdit_FormName->setText(QStringLiteral("فاکتور"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().value(0), QStringLiteral("فرمت استاندارد کد 3 رقمي مي باشد."));
        // A code typed past the length is kept as typed and refused, never cut to the length and saved.
        ScriptedResponder::clear();
        form.MyEdit_FormCode->clear();
        QTest::keyClicks(form.MyEdit_FormCode, QStringLiteral("2001"));
        QCOMPARE(form.MyEdit_FormCode->text(), QStringLiteral("2001"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("فرمت استاندارد کد 3 رقمي مي باشد.")});
        QVERIFY(form.AclOk->isEnabled());
        form.MyEdit_FormCode->setText(QStringLiteral("012"));
        form.ComboBox_IndexSpecial->setCurrentIndex(1);
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fKinds(), QStringLiteral("3000 012 فاکتور"));
        QCOMPARE(form.Edit_IndexKind->text(), QStringLiteral("3000"));
        const QString recNo =
            fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_DefineForm WHERE IndexKind = 3000"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefForm) VALUES (1, 1, ?)"),
                 {recNo}));
        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_FormCode->isReadOnly());
        QVERIFY(!form.ComboBox_IndexSpecial->isEnabled());
        QVERIFY(form.CheckBox_IsActive->isEnabled());
        form.CheckBox_IsActive->setChecked(false);
        form.AclOk->trigger();
        QCOMPARE(fForm(recNo.toInt(), QStringLiteral("concat(IsActive, IndexSpecial)")),
                 QStringLiteral("02"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages().value(0),
                 QStringLiteral("از فرم انتخابی در معرفی فرآیندها استفاده شده است."));
        QVERIFY(DM_Sale().ADO_DefineForm.locate({QStringLiteral("IndexKind")}, {1124}));
        // A default form shows its whole code; a new row starts without the shown row's kind, and the
        // structure and icon of a row are not offered while one is written.
        QCOMPARE(form.MyEdit_FormCode->text(), QStringLiteral("1124"));
        form.AclNew->trigger();
        QVERIFY(form.Edit_IndexKind->text().isEmpty());
        QVERIFY(!form.AclSetupForm->isEnabled() && !form.AclSelectIcons->isEnabled());
        form.AclUndo->trigger();
        QVERIFY(form.AclSetupForm->isEnabled());
        QVERIFY(DM_Sale().ADO_DefineForm.locate({QStringLiteral("IndexKind")}, {1124}));
        form.AclEdit->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        // A default form has no sale structure: nothing opens, and the user is told where its warehouse
        // kind's settings are made.
        ScriptedResponder::clear();
        form.AclSetupForm->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        const QString row =
            fValue(QStringLiteral("SELECT coalesce(max(NameKind), '1124') FROM Tbl_Clr_SetupDocuments WHERE "
                                  "Company = 1 AND IndexKind = 1124"));
        QCOMPARE(
            fShownMessages(),
            QStringList{QStringLiteral("«%1» فرم پیش فرض یک نوع سند انبار است و ساختاری برای تنظیم در این"
                                       " پنجره ندارد؛ تنظیمات آن در «انبار و حسابداري انبار» → «تنظيمات» →"
                                       " «تنظيمات اسناد»، در ردیف «%2» انجام می شود.")
                            .arg(DM_Sale().ADO_DefineForm.asString(QStringLiteral("FormName")), row)});
    }

    // A user's role writes the tables only as its rights allow and sees its own company's rows only; the
    // forms only through the functions, whose rights the session's own user must hold.
    void userRoles()
    {
        const int recNo = fSave(QStringLiteral("001"), QStringLiteral("فاکتور")).toInt();
        QVERIFY(fRun(
            QStringLiteral("SELECT Sal.SP_SaveSetupForm(1, %1, '{}', '{1}', "
                           "Main.Fun_RecordVersion('sal.form', 1, ARRAY['%1']));"
                           "INSERT INTO Sal.Tbl_DefineSupplier (Company, RNPersona) VALUES (1, 501);"
                           "INSERT INTO Sal.Tbl_DesAccounting (Company, RecNo, RefForm) VALUES (1, 1, %1)")
                .arg(recNo)));
        const QString form = QString::number(recNo);
        const QStringList direct{
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, FormName) VALUES (1, 99, "
            "3100, "
            "'099', 'x')",
            "UPDATE Sal.Tbl_DefineForm SET IsActive = 0 WHERE Company = 1",
            "DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1",
            "INSERT INTO Sal.Tbl_DetailForm VALUES (1, 99, " + form + ", 2)",
            "DELETE FROM Sal.Tbl_DetailForm WHERE Company = 1",
            "INSERT INTO Sal.Tbl_DefineSupplier (Company, RNPersona) VALUES (1, 502)",
            "DELETE FROM Sal.Tbl_DefineSupplier WHERE Company = 1",
            "INSERT INTO Sal.Tbl_DesAccounting (Company, RecNo, RefForm) VALUES (1, 2, " + form + ")",
            "DELETE FROM Sal.Tbl_DesAccounting WHERE Company = 1",
            "SELECT Sal.SP_SaveDefineForm(1, 0, '002', 'y', NULL, true, 1, NULL, NULL, NULL)",
            "SELECT Sal.SP_SaveDefineForm(1, " + form +
                ", '001', 'z', NULL, true, 1, NULL, NULL, NULL, "
                "Main.Fun_RecordVersion('sal.form', 1, ARRAY['" +
                form + "']))",
            "SELECT Sal.SP_DeleteDefineForm(1, " + form + ")",
            "SELECT Sal.SP_SaveSetupForm(1, " + form +
                ", '{}', '{}', Main.Fun_RecordVersion('sal.form', 1, ARRAY['" + form + "']))",
            "SELECT Sal.SP_PutDefaultForms(1, '{1124}')",
            // A rule switched by hand is not the system's own switch.
            "SELECT Main.SP_SwitchRule('TableRights.sal.tbl_defineform', true)",
            "SELECT Main.SP_SwitchRule('Main.TableDocumentKind', true)",
            // A sale form's document kind comes only with its form.
            "INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument) VALUES (1, 3100, 'x')",
            "UPDATE Sal.Tbl_HeadDocument SET RNPersona_Supplier = 502"};
        const QString counts = QStringLiteral(
            "SELECT concat((SELECT count(*) FROM Sal.Tbl_DefineForm), (SELECT count(*) FROM "
            "Sal.Tbl_DetailForm), "
            "(SELECT count(*) FROM Sal.Tbl_DefineSupplier), (SELECT count(*) FROM Sal.Tbl_DesAccounting), "
            "(SELECT FormName || IsActive FROM Sal.Tbl_DefineForm WHERE RecNo = ?))");
        const QString before = fValue(counts, {recNo});
        QCOMPARE(before, QStringLiteral("1111فاکتور1"));
        QVERIFY(fConnectAs(1, 3, Password).isEmpty());
        // A setting made by hand is no switch of the system's.
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT set_config('tarvanel.rule', 'TableRights.sal.tbl_detailform', "
                                    "false)")),
                 QString());
        for (const QString &sql : direct)
            QVERIFY2(!fUserMessage(sql).isEmpty(), qPrintable(sql));
        // Reading its own company's rows is allowed.
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailForm"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("1"));
        QCOMPARE(fValue(counts, {recNo}), before);

        // The holder of every right goes through the functions, never round them.
        QVERIFY(fConnectAs(1, 2, Password).isEmpty());
        QVERIFY(!fUserMessage(direct[1]).isEmpty());
        QVERIFY(!fUserMessage(direct[0]).isEmpty());
        QCOMPARE(fUserMessage(direct[10]), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT FormName FROM Sal.Tbl_DefineForm WHERE RecNo = ?"), {recNo}),
                 QStringLiteral("z"));
        // Its structure's kinds it writes itself, under the same rules.
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_DetailForm VALUES (1, 97, %1, 2)").arg(recNo)),
            QString());
        QVERIFY(
            !fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_DetailForm VALUES (1, 96, %1, 9)").arg(recNo))
                 .isEmpty());
        QCOMPARE(fForm(recNo, QStringLiteral("CodeKind")), QStringLiteral("01,02"));

        // Another company's user sees none of company 1's rows and changes none.
        QVERIFY(fConnectAs(2, 4, Password).isEmpty());
        for (const char *table : {"Sal.Tbl_DefineForm", "Sal.Tbl_DetailForm", "Sal.Tbl_DefineSupplier",
                                  "Sal.Tbl_DesAccounting"}) {
            QCOMPARE(
                fUserMessage(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)), {}, &seen),
                QString());
            QCOMPARE(seen, QStringLiteral("0"));
        }
        QVERIFY(!fUserMessage(direct[12]).isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineSupplier")), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_DetailForm VALUES (1, 98, %1, 9)").arg(recNo))
                .isEmpty(),
            false);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineSupplier")), QStringLiteral("1"));
    }

    // Two clerks saving a new form at once take two kinds: the second waits for the first's lock.
    void twoSessionsTakeTwoKinds()
    {
        const QString outcome = fSecondOfTwoSessions(
            QStringLiteral(
                "SELECT Sal.SP_SaveDefineForm(1, 0, '001', 'الف', NULL, true, 1, NULL, NULL, NULL)"),
            QStringLiteral("SELECT Sal.SP_SaveDefineForm(1, 0, '002', 'ب', NULL, true, 1, NULL, NULL, NULL)"),
            2, 5, Password);
        QCOMPARE(outcome, QStringLiteral("saved"));
        QCOMPARE(fKinds(), QStringLiteral("3000 001 الف, 3001 002 ب"));
        // And two with one code: the second is told, nothing doubled.
        const QString same = fSecondOfTwoSessions(
            QStringLiteral("SELECT Sal.SP_SaveDefineForm(1, 0, '003', 'ج', NULL, true, 1, NULL, NULL, NULL)"),
            QStringLiteral("SELECT Sal.SP_SaveDefineForm(1, 0, '003', 'د', NULL, true, 1, NULL, NULL, NULL)"),
            2, 5, Password);
        QVERIFY2(same.contains(QStringLiteral("کد تکراري مي باشد")), qPrintable(same));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineForm")), QStringLiteral("3"));
    }

    // Suppliers: persons and companies of the company, each once; each action asks its right; a refused
    // row is named and nothing of the choice is kept; one that a sale document names stays.
    void suppliers()
    {
        QVERIFY(fConnectAs(1, 2, Password).isEmpty());
        TForm_Sal_DefineSupplier window;
        QCOMPARE(window.pAddSuppliers({{501, 2}, {511, 3}}), 2);
        QCOMPARE(window.ADO_DefineSupplier->recordCount(), 2);
        QCOMPARE(window.ADO_DefineSupplier->value(QStringLiteral("NameFormal")).toString(),
                 QStringLiteral("علی"));
        // Already a supplier, another company's person, another kind of account: each refused and named.
        QCOMPARE(window.pAddSuppliers({{502, 2}, {501, 2}, {601, 2}, {521, 2}}), 0);
        const QString told = fShownMessages().value(0);
        QVERIFY2(told.contains(QStringLiteral("1001 علی")) && told.contains(QStringLiteral("3001 سایر")),
                 qPrintable(told));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineSupplier")), QStringLiteral("2"));
        QVERIFY(
            !fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_DefineSupplier (Company, RNPersona) VALUES (1, "
                                         "511)"))
                 .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Sal.Tbl_DefineSupplier SET RNPersona = 502")).isEmpty());

        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RNPersona_Supplier) VALUES "
                           "(1, 1, 501)")));
        QVERIFY(window.ADO_DefineSupplier->locate({QStringLiteral("RNPersona")}, {501}));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window.AclDelete->trigger();
        QCOMPARE(fShownMessages().value(1),
                 QStringLiteral("از تامین کننده انتخابی در اسناد فروش استفاده شده است."));
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineSupplier WHERE RNPersona = 501")));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineSupplier WHERE RNCompany = 511")),
                 QString());

        QVERIFY(fConnectAs(1, 3, Password).isEmpty());
        QVERIFY(
            fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_DefineSupplier (Company, RNPersona) VALUES (1, "
                                        "502)"))
                .contains(QStringLiteral("permission denied")));
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineSupplier")).isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineSupplier")), QStringLiteral("1"));

        // The picker offers the company's persons and companies that are not suppliers yet, and adds the
        // chosen ones.
        QVERIFY(fConnectAs(1, 2, Password).isEmpty());
        TForm_Sal_DefineSupplier picked;
        QStringList offered;
        QTimer::singleShot(0, qApp, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                list->ADO_MultiList->setRecNo(row);
                offered << list->ADO_MultiList->value(QStringLiteral("CodeFormal")).toString();
            }
            list->AclSelectAll->trigger();
            list->AclOk->trigger();
        });
        picked.AclNew->trigger();
        offered.sort();
        QCOMPARE(offered, (QStringList{"1002", "2001"}));
        QCOMPARE(picked.ADO_DefineSupplier->recordCount(), 3);
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_SaleForms)
#include "tst_saleforms.moc"
