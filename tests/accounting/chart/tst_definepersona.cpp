#include "ModalAction.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "chart/Unit_Acc_DefinePersona.h"
#include "chart/Unit_Acc_TaxLists.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
const int Person = 500;

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

bool personExists(int recNo)
{
    return !fSqlValue(
                QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefinePersona WHERE Company = 1 AND RecNo = ?"),
                {recNo})
                .isEmpty();
}

// The persons window on the person of that key.
struct Window
{
    TForm_Acc_DefinePersona form;
    explicit Window(int recNo = Person)
    {
        form.ADO_DefinePersona->locate({QStringLiteral("RecNo")}, {recNo});
    }
};
} // namespace

// Persons: the national-code check, the use check before a delete and an edit, the save checks, the new
// person's key and group, and making a person into a customer, sale intermediary and employee.
class tst_DefinePersona : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.CompanyIsPrimary = true;
        Session.AccLenKind[2] = 5;
        // The list of every detail account comes with the detail kinds; where it is not installed, a list of
        // persons and projects stands in for it.
        QVERIFY(run(QStringLiteral(
            "DO $$ BEGIN IF to_regclass('dbo.view_acc_listformal') IS NULL THEN"
            " CREATE VIEW dbo.View_Acc_ListFormal AS"
            " SELECT Company, RecNo, CodePersona AS CodeFormal,"
            "  NamePersona || ' ' || FamilyPersona AS NameFormal, 2 AS StateFormal FROM Tbl_Acc_DefinePersona"
            " UNION ALL SELECT Company, RecNo, CodeProject, NameProject, 5 FROM Tbl_Acc_DefineProject;"
            " END IF; END $$")));
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }
    void init()
    {
        ScriptedResponder::clear();
        Session.AccCheckNationalCode = true;
        Session.PreventDuplicateFormalCode = false;
        for (const char *roles : {"Sal.Tbl_DefineCustomer", "Sal.Tbl_DefineSeller", "Tbl_Fee_DefinePersonel"})
            QVERIFY(run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(roles))));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineProject")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineGroupFormal")));
        QVERIFY(run(QStringLiteral(
                        "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona,"
                        " FamilyPersona, NationalCode) VALUES (1, ?, '00500', 'علی', 'رضایی', '0012345679')"),
                    {Person}));
    }

    // Person ids (kind 1) and legal-person ids (kind 2) as an independent script of the published check
    // digits judges them.
    void nationalCodes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("iranian");
        QTest::addColumn<bool>("valid");
        QTest::newRow("person 0012345679") << 1 << "0012345679" << true << true;
        QTest::newRow("person 0012345670") << 1 << "0012345670" << true << false;
        QTest::newRow("person 0443111987") << 1 << "0443111987" << true << true;
        QTest::newRow("person 0443111988") << 1 << "0443111988" << true << false;
        QTest::newRow("person 1234567891") << 1 << "1234567891" << true << true;
        QTest::newRow("person 4987654326") << 1 << "4987654326" << true << true;
        QTest::newRow("person 4987654327") << 1 << "4987654327" << true << false;
        QTest::newRow("person 0067012345") << 1 << "0067012345" << true << true;
        QTest::newRow("person in Persian digits") << 1 << "۰۰۶۷۰۱۲۳۴۵" << true << true;
        QTest::newRow("person one digit repeated") << 1 << "1111111111" << true << false;
        QTest::newRow("person nine digits") << 1 << "012345679" << true << false;
        QTest::newRow("person letters") << 1 << "00123456a9" << true << false;
        QTest::newRow("foreigner") << 1 << "P1234567" << false << true;
        QTest::newRow("legal 10101234565") << 2 << "10101234565" << true << true;
        QTest::newRow("legal 10101234568") << 2 << "10101234568" << true << false;
        QTest::newRow("legal 10860000010") << 2 << "10860000010" << true << true;
        QTest::newRow("legal 14003456780") << 2 << "14003456780" << true << true;
        QTest::newRow("legal 14003456783") << 2 << "14003456783" << true << false;
        QTest::newRow("legal 10320987659") << 2 << "10320987659" << true << true;
        QTest::newRow("legal 10320987652") << 2 << "10320987652" << true << false;
        QTest::newRow("legal serial zeros") << 2 << "14000000001" << true << false;
        QTest::newRow("legal person length") << 2 << "0012345679" << true << false;
    }
    void nationalCodes()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(bool, iranian);
        QFETCH(bool, valid);
        QCOMPARE(fCheckNationalCode(kind, code, iranian), valid);
    }

    // A row in any referencing table blocks the delete (tables of modules not installed yet are made as
    // those modules will make them); without it the person goes.
    void useCheckBlocksDelete_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("voucherState");
        const QString key = QString::number(Person);
        // A line of voucher 1, whose header the test writes in the state of the row's last value.
        const QString line = "DRecNo, RefRecNo, RNPersona) VALUES (1, 1, 1, " + key + ")";
        QTest::newRow("voucher") << "dbo.Tbl_Acc_DetailDocumentAccounting"
                                 << "RNPersona integer" << line << 2;
        QTest::newRow("voucher note") << "dbo.Tbl_Acc_DetailDocumentAccounting"
                                      << "RNPersona integer" << line << 1;
        QTest::newRow("cashier") << "dbo.Tbl_Acc_DefineCashier"
                                 << "RecNo integer, RNPersona integer"
                                 << "RecNo, RNPersona) VALUES (1, 1, " + key + ")" << 0;
        QTest::newRow("user") << "dbo.Tbl_Main_DefineUser"
                              << "UserID integer, RNPersona integer"
                              << "UserID, RNPersona) VALUES (1, 77, " + key + ")" << 0;
        QTest::newRow("personnel") << "dbo.Tbl_Fee_DefinePersonel"
                                   << "RNFormal integer"
                                   << "PersonelCode, RNFormal) VALUES (1, '1', " + key + ")" << 0;
        QTest::newRow("asset change") << "dbo.Tbl_Ass_AssetModify"
                                      << "RecNo integer, RNResponsible integer"
                                      << "RecNo, RNResponsible) VALUES (1, 1, " + key + ")" << 0;
        QTest::newRow("asset") << "dbo.Tbl_Ass_HeadAsset"
                               << "RecNo integer, RNPersona integer"
                               << "RecNo, RNPersona) VALUES (1, 1, " + key + ")" << 0;
        QTest::newRow("warehouse keeper")
            << "dbo.Tbl_Clr_DefineCellar"
            << "CodeCellarage varchar(15)"
            << "RecNo, CodeCellar, NameCellar, CodeCellarage) VALUES (1, 77, '177', 'انبار', '00500')" << 0;
        QTest::newRow("treasury")
            << "dbo.Tbl_Exr_HeadDocument"
            << "CodeFormal varchar(15)"
            << "RecNo, FiscalYear, IndexDocument, CodeFormal) VALUES (1, 1, '1403/01/01', 201, '00500')" << 0;
        QTest::newRow("warehouse document")
            << "dbo.Tbl_Clr_HeadDocument"
            << "RNFormal integer"
            << "RecNo, DocumentNo, FiscalYear, DocumentDate, IndexDocument, RNFormal) "
               "VALUES (1, 1, 1, '1403/01/01', '1403/01/01', 1002, " +
                   key + ")"
            << 0;
        QTest::newRow("goods request")
            << "dbo.Tbl_Clr_HeadDocument"
            << "RNCellar integer, IndexDocument integer"
            << "RecNo, DocumentNo, FiscalYear, DocumentDate, RNCellar, IndexDocument) "
               "VALUES (1, 2, 1, '1403/01/01', '1403/01/01', " +
                   key + ", 1163)"
            << 0;
        QTest::newRow("customer") << "Sal.Tbl_DefineCustomer"
                                  << "RefFormal integer"
                                  << "RefFormal) VALUES (1, " + key + ")" << 0;
        QTest::newRow("sale intermediary") << "Sal.Tbl_DefineSeller"
                                           << "RecNo integer, RNPersona integer"
                                           << "RecNo, RNPersona) VALUES (1, 1, " + key + ")" << 0;
    }
    void useCheckBlocksDelete()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        QFETCH(QString, row);
        QFETCH(int, voucherState);
        if (voucherState)
            QVERIFY(
                run(QStringLiteral("TRUNCATE Tbl_Acc_HeadDocumentAccounting CASCADE")) &&
                run(QStringLiteral(
                        "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo,"
                        " AdvertNo, DocumentDate, DocumentStateNo) VALUES (1, 1, '1403/01/01', 1, 1,"
                        " '1403/01/02', ?)"),
                    {voucherState}));
        QVERIFY(run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Company integer NOT NULL)").arg(table)));
        for (const QString &column : columns.split(QStringLiteral(", ")))
            QVERIFY(run(QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2").arg(table, column)));
        QVERIFY(run(QStringLiteral("INSERT INTO %1 (Company, %2").arg(table, row)));
        {
            Window w;
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            w.form.AclDelete->trigger();
            QVERIFY(personExists(Person));
            QCOMPARE(ScriptedResponder::shownTexts(),
                     QStringList{QStringLiteral("از رکورد انتخابی در \" عملیات بعدی \" استفاده شده است.")});
        }
        QVERIFY(run(QStringLiteral("DELETE FROM %1 WHERE Company = 1").arg(table)));
        Window w;
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        w.form.AclDelete->trigger();
        QVERIFY(!personExists(Person));
    }

    // A use check that cannot run refuses the delete.
    void failingUseCheckRefusesDelete()
    {
        const QString definition =
            fSqlValue(QStringLiteral("SELECT pg_get_functiondef('acc.fun_personainuse'::regproc)"));
        QVERIFY(!definition.isEmpty());
        QVERIFY(run(QStringLiteral("DROP FUNCTION Acc.Fun_PersonaInUse")));
        {
            Window w;
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            w.form.AclDelete->trigger();
        }
        QVERIFY(run(definition));
        QVERIFY(personExists(Person));
        QCOMPARE(ScriptedResponder::shown().size(), 1);
    }

    // The server keeps a used person for every writer: a user's role cannot delete it, change its code, or
    // change its names without the title unlock (right 36); an unused person changes freely.
    void serverKeepsAUsedPerson_data()
    {
        QTest::addColumn<bool>("used");
        QTest::addColumn<bool>("titleRight");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        const QString code = "UPDATE Tbl_Acc_DefinePersona SET CodePersona = '00501' WHERE RecNo = 500";
        const QString name = "UPDATE Tbl_Acc_DefinePersona SET FamilyPersona = 'رضوی' WHERE RecNo = 500";
        const QString other = "UPDATE Tbl_Acc_DefinePersona SET Tel = '021' WHERE RecNo = 500";
        const QString drop = "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo = 500";
        QTest::newRow("used: delete") << true << true << drop << true;
        QTest::newRow("used: code") << true << true << code << true;
        QTest::newRow("used: name without right 36") << true << false << name << true;
        QTest::newRow("used: name with right 36") << true << true << name << false;
        QTest::newRow("used: telephone") << true << false << other << false;
        QTest::newRow("unused: delete") << false << false << drop << false;
        QTest::newRow("unused: code") << false << false << code << false;
    }
    void serverKeepsAUsedPerson()
    {
        QFETCH(bool, used);
        QFETCH(bool, titleRight);
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        if (used)
            QVERIFY(run(QStringLiteral("INSERT INTO Sal.Tbl_DefineCustomer (Company, RefFormal) VALUES (1, ?)"),
                        {Person}));
        static int user = 60;
        ++user;
        const QString password = QStringLiteral("pw-persona-%1").arg(user);
        QList<int> rights{416, 417, 418};
        if (titleRight) rights << 36;
        UserRoles::pAddUser(user, QStringLiteral("کاربر %1").arg(user), password, rights);
        QVERIFY(UserRoles::fConnectAs(1, user, password).isEmpty());
        const QString message = UserRoles::fUserMessage(sql);
        UserRoles::pRestoreInstallation();
        QVERIFY2(message.isEmpty() != refused, qPrintable(message));
        QVERIFY(run(QStringLiteral("DELETE FROM Sal.Tbl_DefineCustomer")));
    }

    // Edit keeps the code and names of a person used beyond a note voucher; the title right unlocks the
    // names, never the code.
    void editKeepsCodeOfUsedPerson_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("kept");
        QTest::newRow("note") << 1 << false;
        QTest::newRow("checked") << 2 << true;
    }
    void editKeepsCodeOfUsedPerson()
    {
        QFETCH(int, state);
        QFETCH(bool, kept);
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Acc_HeadDocumentAccounting CASCADE")));
        QVERIFY(run(QStringLiteral(
                        "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo,"
                        " AdvertNo, DocumentDate, DocumentStateNo) VALUES (1, 1, '1403/01/01', 1, 1,"
                        " '1403/01/02', ?)"),
                    {state}));
        QVERIFY(run(QStringLiteral(
                        "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNPersona)"
                        " VALUES (1, 1, 1, ?)"),
                    {Person}));
        Window w;
        w.form.AclEdit->trigger();
        QVERIFY(w.form.AclOk->isEnabled());
        QCOMPARE(w.form.MyEdit_CodePersona->isReadOnly(), kept);
        QCOMPARE(w.form.MyEdit_NamePersona->isReadOnly(), kept);
        QVERIFY(!w.form.MyEdit_NationalCode->isReadOnly());
        w.form.Acl_Allow_Edit_For_Supporters->trigger();
        QVERIFY(!w.form.MyEdit_NamePersona->isReadOnly());
        QCOMPARE(w.form.MyEdit_CodePersona->isReadOnly(), kept);
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Acc_HeadDocumentAccounting CASCADE")));
    }

    // Every failed check shows its message and writes nothing.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("nationalCode");
        QTest::addColumn<QString>("postalCode");
        QTest::addColumn<bool>("asCash");
        QTest::addColumn<bool>("acrossKinds");
        QTest::addColumn<QString>("message");
        const QString valid = QStringLiteral("0443111987");
        const QString postal = QStringLiteral("1345678901");
        QTest::newRow("no code") << ""
                                 << "احمدی" << valid << postal << false << false
                                 << "لطفا کد تفضیلی را وارد کنيد.";
        QTest::newRow("short code") << "123"
                                    << "احمدی" << valid << postal << false << false
                                    << "فرمت استاندارد کد تفضیلی 5 رقمي مي باشد.";
        QTest::newRow("no family") << "00600"
                                   << "" << valid << postal << false << false
                                   << "لطفا نام خانوادگي شخص را وارد کنيد.";
        QTest::newRow("person's code")
            << "00500"
            << "احمدی" << valid << postal << false << false << "کد تفضیلی تکراري مي باشد";
        QTest::newRow("project's code, across kinds")
            << "00700"
            << "احمدی" << valid << postal << false << true << "کد تفضیلی تکراري مي باشد";
        QTest::newRow("bad national code")
            << "00600"
            << "احمدی"
            << "0443111988" << postal << false << false << "کد ملی وارد شده صحیح نمی باشد";
        QTest::newRow("second cash intermediary")
            << "00600"
            << "احمدی" << valid << postal << true << false << "واسط ارزی تکراري مي باشد";
        QTest::newRow("national code taken")
            << "00600"
            << "احمدی"
            << "0012345679" << postal << false << false << "کد ملی تکراري مي باشد";
        QTest::newRow("bad postal code")
            << "00600"
            << "احمدی" << valid << "0000000000" << false << false << "کد پستی وارد شده صحیح نمی باشد";
    }
    void saveChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, family);
        QFETCH(QString, nationalCode);
        QFETCH(QString, postalCode);
        QFETCH(bool, asCash);
        QFETCH(bool, acrossKinds);
        QFETCH(QString, message);
        Session.PreventDuplicateFormalCode = acrossKinds;
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET AsCash = 1")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject)"
                               " VALUES (1, 700, '00700', 'پروژه')")));
        Window w;
        w.form.AclNew->trigger();
        w.form.MyEdit_CodePersona->setText(code);
        w.form.MyEdit_NamePersona->setText(QStringLiteral("مریم"));
        w.form.MyEdit_FamilyPersona->setText(family);
        w.form.MyEdit_NationalCode->setText(nationalCode);
        w.form.MyEdit_PostalCode->setText(postalCode);
        w.form.CheckBox_AsCash->setChecked(asCash);
        w.form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
        QVERIFY(w.form.AclOk->isEnabled());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefinePersona")),
                 QStringLiteral("1"));
    }

    // A title typed alone (a company entered as a person) is refused naming the name's field and where a
    // company is defined; nothing is stored.
    void titleAloneNamesTheField()
    {
        Window w;
        w.form.AclNew->trigger();
        w.form.MyEdit_CodePersona->setText(QStringLiteral("00600"));
        w.form.MyEdit_Caption->setText(QStringLiteral("شرکت نمونه"));
        w.form.AclOk->trigger();
        QCOMPARE(
            ScriptedResponder::shownTexts(),
            QStringList{QStringLiteral("نام شخص در «نام» وارد نشده است؛ «عنوان» پیشوند نام است (مانند آقای "
                                       "یا خانم). شرکت در «شرکت ها» تعریف می شود.")});
        QVERIFY(w.form.AclOk->isEnabled());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefinePersona")),
                 QStringLiteral("1"));
    }

    // The list names a person as the detail-account pickers do: its name and family under "نام تفصیلی",
    // the title typed in its "عنوان" field under "عنوان", with the values the pickers read.
    void listAgreesWithThePickers()
    {
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET Caption = 'فروشگاه رضایی'")));
        Window w;
        QMap<QString, QString> shown;
        TDBGridColumns &columns = w.form.MyDBGrid_ListPersona->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            shown.insert(columns.Items(i)->Title().Caption(),
                         w.form.ADO_DefinePersona->value(columns.Items(i)->FieldName()).toString());
        QCOMPARE(shown.value(QStringLiteral("عنوان")), QStringLiteral("فروشگاه رضایی"));
        QCOMPARE(shown.value(QStringLiteral("نام تفصیلی")),
                 fSqlValue(QStringLiteral("SELECT NameFormal FROM View_Acc_ListFormal WHERE RecNo = ?"),
                           {Person}));
        QCOMPARE(shown.value(QStringLiteral("نام تفصیلی")), QStringLiteral("علی رضایی"));
        QCOMPARE(w.form.MyEdit_Caption->text(), shown.value(QStringLiteral("عنوان")));
    }

    // The first person of a company is proposed the code 1, not 0.
    // The window's export writes the exchange layout as an independent reader reads it; the window's
    // import of that workbook, the person gone meanwhile, brings the person back; select all takes every row.
    void excelExportAndImport()
    {
        TForm_Acc_DefinePersona form;
        // The list's own bar keeps the window within the smallest screen.
        QVERIFY(form.minimumSizeHint().width() <= 1366 && form.minimumSizeHint().height() <= 768);
        QVERIFY(form.AclExportTo->isEnabled() && form.AclImportFromExcel->isVisible());
        QCOMPARE(form.AclSelectAll->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        form.AclSelectAll->trigger();
        QCOMPARE(form.MyDBGrid_ListPersona->SelectedRows().size(), 1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("persons.xlsx"));
        {
            TForm_Main_ExportTo exporter;
            exporter.vShowExcel = false;
            exporter.AddFieldToLisBox(form.ADO_DefinePersona, form.MyDBGrid_Export,
                                      QStringLiteral("لیست اشخاص"), QStringLiteral("لیست اشخاص"));
            exporter.MyEdit_PathFileName->setText(path);
            QCOMPARE(exporter.AclExportToExcelExecute(), path);
        }
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QStringList texts;
        const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
        for (auto c = cells.begin(); c != cells.end(); ++c)
            texts << c.value().toObject().value(QStringLiteral("v")).toVariant().toString();
        for (const QString &wanted : {QStringLiteral("نام خانوادگی"), QStringLiteral("00500"),
                                      QStringLiteral("رضایی"), QStringLiteral("0012345679")})
            QVERIFY2(texts.contains(wanted), qPrintable(wanted + u':' + texts.join(u'|')));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona")));
        ScriptedResponder::clear();
        QVERIFY(form.fImportFile(path));
        // The import stores names in the system's letters (Arabic yeh and kaf).
        QCOMPARE(fSqlValue(
                     QStringLiteral("SELECT translate(string_agg(CodePersona || ':' || NamePersona || ':' || "
                                    "FamilyPersona || ':' || NationalCode, ','), 'يك', "
                                    "'یک') FROM Tbl_Acc_DefinePersona")),
                 QStringLiteral("00500:علی:رضایی:0012345679"));
        QCOMPARE(form.ADO_DefinePersona->recordCount(), 1);
    }

    // The list's export window is titled, and its export logged, as the persons' list.
    void exportTitledAndLogged()
    {
        TForm_Acc_DefinePersona form;
        const auto logged = [] {
            return fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers WHERE Operation = "
                                            "'گزارش اکسل' AND Description = 'لیست تفضیلی اشخاص'"));
        };
        QCOMPARE(logged(), QStringLiteral("0"));
        QString shown;
        QVERIFY(fInModal<TForm_Main_ExportTo>([&] { form.AclExportTo->trigger(); },
                                              [&](TForm_Main_ExportTo *exporter) {
                                                  shown = exporter->MyEdit_Title->text() + u'/' +
                                                          exporter->MyEdit_NameSheet->text();
                                                  exporter->reject();
                                              }));
        QCOMPARE(shown, QStringLiteral("لیست تفضیلی اشخاص/لیست تفضیلی اشخاص"));
        QCOMPARE(logged(), QStringLiteral("1"));
    }

    void firstCodeProposed()
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona")));
        Window w;
        w.form.AclNew->trigger();
        QCOMPARE(w.form.MyEdit_CodePersona->text(), QStringLiteral("00001"));
    }

    // A fresh company, whose settings name no code length yet, makes its first person with the length the
    // settings window proposes, and says nothing of a length of 0.
    void freshCompanyMakesAPerson()
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona")));
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_SystemManager WHERE Company = 1")));
        const auto restore = qScopeGuard([] { Session.AccLenKind[2] = 5; });
        pReadAccountingOptions();
        Window w;
        w.form.AclNew->trigger();
        QCOMPARE(w.form.MyEdit_CodePersona->text(), QStringLiteral("000001"));
        w.form.MyEdit_NamePersona->setText(QStringLiteral("مریم"));
        w.form.MyEdit_FamilyPersona->setText(QStringLiteral("احمدی"));
        w.form.MyEdit_NationalCode->setText(QStringLiteral("0443111987"));
        w.form.AclOk->trigger();
        for (const ShownDialog &shown : ScriptedResponder::shown())
            QVERIFY2(shown.kind == QLatin1String("Balloon"), qPrintable(shown.kind + shown.text));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT CodePersona FROM Tbl_Acc_DefinePersona")),
                 QStringLiteral("000001"));
    }

    // New proposes the next code over every person and files the person into no group, even while a
    // grouped person is shown; the key comes from the one series of detail accounts. The save makes the
    // person a customer, sale intermediary and employee with the values as typed.
    void newPersonAndOtherEntities()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo) VALUES (1, 9)")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET RNGroupFormal = 9")));
        Window w;
        QCOMPARE(w.form.vRNGroupFormal, 9);
        w.form.AclNew->trigger();
        QCOMPARE(w.form.MyEdit_CodePersona->text(), QStringLiteral("00501"));
        w.form.MyEdit_NamePersona->setText(QStringLiteral("مریم"));
        w.form.MyEdit_FamilyPersona->setText(QStringLiteral("احمدی"));
        w.form.MyEdit_NationalCode->setText(QStringLiteral("0443111987"));
        w.form.MyEdit_PostalCode->setText(QStringLiteral("1345678901"));
        w.form.CheckBox_Customer->setChecked(true);
        w.form.CheckBox_Seller->setChecked(true);
        w.form.CheckBox_Personel->setChecked(true);
        w.form.MyEdit_BirthDate->setText(QStringLiteral("1370/05/12"));
        w.form.MyEdit_Certificate->setText(QStringLiteral("1234"));
        w.form.MyEdit_CertificateSerial->setText(QStringLiteral("الف'); DROP x; --"));
        w.form.MyEdit_BirthPlace->setText(QStringLiteral("تهران"));
        w.form.vBirthPlaceCode = 21;
        w.form.AclOk->trigger();
        for (const ShownDialog &shown : ScriptedResponder::shown())
            QVERIFY2(shown.kind == QLatin1String("Balloon"), qPrintable(shown.kind + shown.text));
        QVERIFY(!w.form.AclOk->isEnabled());
        const int recNo = w.form.vRecNo;
        QVERIFY(recNo > Person);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT MaxPK FROM Main.Tbl_GeneratePK WHERE Company = 1"
                                          " AND TableName = 'view_acc_listformal'")),
                 QString::number(recNo));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT coalesce(RNGroupFormal, 0) || ':' || CodePersona"
                                          " FROM Tbl_Acc_DefinePersona WHERE RecNo = ?"),
                           {recNo}),
                 QStringLiteral("0:00501"));
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT CustomerCode FROM Sal.Tbl_DefineCustomer WHERE RefFormal = ?"),
                      {recNo}),
            QStringLiteral("00501"));
        QVERIFY(
            !fSqlValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_DefineSeller WHERE RNPersona = ?"), {recNo})
                 .isEmpty());
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT CertificateSerial || '|' || BirthPlaceCode || '|' || IndexSex"
                                     " FROM Tbl_Fee_DefinePersonel WHERE RNFormal = ?"),
                      {recNo}),
            QStringLiteral("الف'); DROP x; --|21|1"));
        // The saved person shows the roles it now holds, which an untick here would not remove.
        for (QCheckBox *role : {w.form.CheckBox_Customer, w.form.CheckBox_Seller, w.form.CheckBox_Personel})
            QVERIFY2(role->isChecked() && !role->isEnabled(), qPrintable(role->text()));
    }

    // The role ticks follow the person shown: a customer shows ticked, the next person does not, and a
    // save of the customer with its role held asks nothing of the roles it already holds.
    void rolesShowWhatThePersonHolds()
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona,"
                               " FamilyPersona, NationalCode) VALUES (1, 501, '00501', 'مریم', 'احمدی',"
                               " '0443111987')")));
        QVERIFY(run(QStringLiteral("SELECT dbo.Sp_Acc_DefineFormalAsOtherEntities(1, ?, 2, true, false, true,"
                                   " '12', '', '1370/01/01', 0, true, true)"),
                    {Person}));
        Window w;
        QVERIFY(w.form.CheckBox_Customer->isChecked() && w.form.CheckBox_Personel->isChecked());
        QVERIFY(!w.form.CheckBox_Seller->isChecked());
        QVERIFY(!w.form.Panel_Personel->isVisibleTo(&w.form));
        w.form.ADO_DefinePersona->locate({QStringLiteral("RecNo")}, {501});
        QVERIFY(!w.form.CheckBox_Customer->isChecked() && !w.form.CheckBox_Personel->isChecked());
        w.form.ADO_DefinePersona->locate({QStringLiteral("RecNo")}, {Person});
        w.form.AclEdit->trigger();
        QVERIFY(w.form.AclOk->isEnabled());
        QVERIFY(!w.form.CheckBox_Customer->isEnabled() && w.form.CheckBox_Seller->isEnabled());
        w.form.CheckBox_Seller->setChecked(true);
        w.form.MyEdit_PostalCode->setText(QStringLiteral("1345678901"));
        w.form.AclOk->trigger();
        QVERIFY2(!w.form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        for (const ShownDialog &shown : ScriptedResponder::shown())
            QVERIFY2(shown.kind == QLatin1String("Balloon"), qPrintable(shown.kind + shown.text));
        QVERIFY(
            !fSqlValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_DefineSeller WHERE RNPersona = ?"), {Person})
                 .isEmpty());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineCustomer WHERE RefFormal = ?"),
                           {Person}),
                 QStringLiteral("1"));
        QVERIFY(w.form.CheckBox_Seller->isChecked() && !w.form.CheckBox_Seller->isEnabled());
    }

    // A refused personnel role leaves no ticks behind: the next person is saved as a person only.
    void refusedRoleLeavesNoTicks()
    {
        Window w;
        const auto newPerson = [&w](const QString &name, const QString &national) {
            w.form.AclNew->trigger();
            w.form.MyEdit_NamePersona->setText(name);
            w.form.MyEdit_FamilyPersona->setText(QStringLiteral("رضایی"));
            w.form.MyEdit_NationalCode->setText(national);
            w.form.MyEdit_PostalCode->setText(QStringLiteral("1345678901"));
        };
        newPerson(QStringLiteral("سارا"), QStringLiteral("1234567891"));
        w.form.CheckBox_Customer->setChecked(true);
        w.form.CheckBox_Personel->setChecked(true); // without a birth date: refused
        w.form.AclOk->trigger();
        QVERIFY2(!w.form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QVERIFY(!w.form.CheckBox_Customer->isChecked() && !w.form.CheckBox_Personel->isChecked());
        newPerson(QStringLiteral("نادر"), QStringLiteral("9876543202"));
        w.form.AclOk->trigger();
        QVERIFY2(!w.form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineCustomer WHERE RefFormal = ?"),
                           {w.form.vRecNo}),
                 QStringLiteral("0"));
    }

    // The fields stay where they are when the personnel panel shows, a long person fills them, or the
    // window grows taller: a user's eye and mouse find each one where it was.
    void fieldsKeepTheirPlaces_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("personnel panel shown") << 0;
        QTest::newRow("long person shown") << 1;
        QTest::newRow("window taller") << 2;
    }
    void fieldsKeepTheirPlaces()
    {
        QFETCH(int, change);
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona,"
                           " FamilyPersona, Caption, Address, NationalCode) VALUES (1, ?, '00501', ?, ?, ?,"
                           " ?, '1234567891')"),
            {Person + 1, QString(50, u'م'), QString(50, u'ن'), QString(50, u'ع'), QString(300, u'آ')}));
        Window w;
        w.form.resize(1340, 700);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        const QList<QWidget *> fields{w.form.MyEdit_CodePersona,  w.form.MyEdit_Caption,
                                      w.form.MyEdit_Address,      w.form.MyEdit_PostalCode,
                                      w.form.CheckBox_Customer,   w.form.CheckBox_Personel,
                                      w.form.ComboBox_KindPersona};
        const auto places = [&] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QList<QRect> rects;
            for (QWidget *field : fields)
                rects << QRect(field->mapTo(&w.form, QPoint(0, 0)), field->size());
            return rects;
        };
        const QList<QRect> before = places();
        if (change == 0) {
            w.form.AclNew->trigger();
            w.form.CheckBox_Personel->setChecked(true);
        } else if (change == 1) {
            w.form.ADO_DefinePersona->locate({QStringLiteral("RecNo")}, {Person + 1});
            QCOMPARE(w.form.MyEdit_Address->text(), QString(300, u'آ'));
        } else {
            w.form.resize(1340, 760);
        }
        QCOMPARE(places(), before);
    }

    // The tax lists as a clerk sees them: each stored choice shown, the domains and cities only those of
    // the province chosen, and a change of both provinces saved as chosen.
    void taxListsFollowTheirProvince()
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Acc.Tbl_DefineFiscalDomain")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_Consts")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_TTMS_Base")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Acc.Tbl_DefineFiscalDomain (ID, Name, Code, OstanCode) VALUES"
            " (1, 'تهران', 100000, 1), (12, 'تهران شرق', 100002, 1), (11, 'تهران غرب', 100001, 1),"
            " (2, 'اصفهان', 200000, 2), (21, 'کاشان', 200001, 2)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_Consts (Id, GroupId, Code, Title) VALUES"
                                   " (1, 1, '1', 'حقیقی'), (2, 1, '2', 'حقوقی'), (3, 2, '1', 'تولیدی'),"
                                   " (4, 2, '2', 'خدماتی')")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_TTMS_Base (F1, F2, F3, F4, F5) VALUES"
            " ('Zone', '102', 'ری', 'استان تهران', '10'), ('Zone', '101', 'تهران', 'استان تهران', '10'),"
            " ('Zone', '201', 'اصفهان', 'استان اصفهان', '20'), ('Post', '109', 'شمیران', 'استان تهران', '10')")));
        QVERIFY(run(
            QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET RefDomain = 11, TTMS_Ostan = '10',"
                           " TTMS_Shahr = '102', KindId = 2, CategoryId = 3, PostalCode = '1345678901'")));
        const QString password = QStringLiteral("pw-persona-tax");
        UserRoles::pAddUser(90, QStringLiteral("کاربر مالیات"), password, {416, 417, 418});
        QVERIFY(UserRoles::fConnectAs(1, 90, password).isEmpty());
        const auto restore = qScopeGuard([] { UserRoles::pRestoreInstallation(); });
        Window w;
        TaxLists &tax = *w.form.Tax;
        const auto items = [](const QComboBox *box) {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
            return texts;
        };
        QCOMPARE(tax.ComboBox_KindId->currentText(), QStringLiteral("حقوقی"));
        QCOMPARE(tax.ComboBox_CategoryId->currentText(), QStringLiteral("تولیدی"));
        QCOMPARE(items(tax.ComboBox_Ostan),
                 QStringList({QString(), QStringLiteral("تهران"), QStringLiteral("اصفهان")}));
        QCOMPARE(tax.ComboBox_Ostan->currentText(), QStringLiteral("تهران"));
        QCOMPARE(items(tax.ComboBox_Domain),
                 QStringList({QString(), QStringLiteral("تهران غرب"), QStringLiteral("تهران شرق")}));
        QCOMPARE(tax.ComboBox_Domain->currentText(), QStringLiteral("تهران غرب"));
        QCOMPARE(tax.ComboBox_TTMSOstan->currentText(), QStringLiteral("استان تهران"));
        QCOMPARE(items(tax.ComboBox_TTMSShahr),
                 QStringList({QString(), QStringLiteral("تهران"), QStringLiteral("ری")}));
        QCOMPARE(tax.ComboBox_TTMSShahr->currentText(), QStringLiteral("ری"));

        w.form.AclEdit->trigger();
        tax.ComboBox_Ostan->setCurrentIndex(tax.ComboBox_Ostan->findText(QStringLiteral("اصفهان")));
        QCOMPARE(items(tax.ComboBox_Domain), QStringList({QString(), QStringLiteral("کاشان")}));
        tax.ComboBox_Domain->setCurrentIndex(1);
        tax.ComboBox_TTMSOstan->setCurrentIndex(
            tax.ComboBox_TTMSOstan->findText(QStringLiteral("استان اصفهان")));
        QCOMPARE(items(tax.ComboBox_TTMSShahr), QStringList({QString(), QStringLiteral("اصفهان")}));
        tax.ComboBox_TTMSShahr->setCurrentIndex(1);
        tax.ComboBox_CategoryId->setCurrentIndex(0);
        w.form.AclOk->trigger();
        for (const ShownDialog &shown : ScriptedResponder::shown())
            QVERIFY2(shown.kind == QLatin1String("Balloon"), qPrintable(shown.kind + shown.text));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT RefDomain || '|' || TTMS_Ostan || '|' || TTMS_Shahr || '|'"
                                          " || KindId || '|' || coalesce(CategoryId::text, 'null')"
                                          " FROM Tbl_Acc_DefinePersona WHERE RecNo = ?"),
                           {Person}),
                 QStringLiteral("21|20|201|2|null"));
    }
};

QTEST_MAIN(tst_DefinePersona)
#include "tst_definepersona.moc"
