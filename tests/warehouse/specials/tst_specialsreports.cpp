#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "reports/Unit_Special_ReportPivot.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"
#include "specials/Unit_Clr_ReportInformationObject.h"
#include "specials/Unit_Serial_ReportPivot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Viewer = 3;  // the reports' right and warehouse 500 only
constexpr int Without = 4; // no right to the reports
constexpr int Other = 5;   // a user of company 2

// The shown rows of a list, each as its shown fields joined by "|".
QStringList fRows(const TMyDBGrid *grid)
{
    DataSet *rows = grid->DataSource();
    QStringList shown;
    if (!rows->isOpen()) return shown;
    rows->fetchAll();
    for (int r = 0; r < rows->recordCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < grid->Columns().Count(); ++c) {
            QString text = rows->valueAt(r, grid->Columns().Items(c)->FieldName()).toString();
            // Quantities as whole numbers where they are.
            if (text.contains(u'.'))
                text = QString::number(text.toDouble(), 'f', text.toDouble() == int(text.toDouble()) ? 0 : 3);
            fields << text;
        }
        shown << fields.join(u'|');
    }
    return shown;
}

QStringList fCaptions(const TMyDBGrid *grid)
{
    QStringList captions;
    for (int c = 0; c < grid->Columns().Count(); ++c)
        captions << grid->Columns().Items(c)->Title().Caption();
    return captions;
}

// Typed into a box as the keyboard does it (Persian text in one key event).
void pType(QWidget *box, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
}

void pChoose(QCheckBox *check, QComboBox *box, int key)
{
    check->setChecked(key > 0);
    if (key > 0) box->setCurrentIndex(box->findData(key));
}

// A warehouse document with one row of an item and its serials ("S1 S2": fixed part "S", counters 1, 2).
void pDocument(int recNo, int kind, int cellar, const QString &date, int item, const QString &serials)
{
    const QStringList list = serials.split(u' ');
    QVERIFY(fRun(
        QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, FiscalYear, IndexDocument, RecNo, "
                       "DocumentNo, DocumentDate, RNCellar, IndexState) VALUES (1, '1403/01/01', ?, ?, ?, "
                       "?, ?, 1)"),
        {kind, recNo, recNo, date, cellar}));
    QVERIFY(fRun(
        QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DFiscalYear, DRecNo, RefRecNo, Row, "
                       "RNObject, RNScruple, Value, PriValue, ForValue, DIndexState, DDocumentDate, "
                       "DIndexDocument, DRNCellar) VALUES (1, '1403/01/01', ?, ?, 1, ?, 101, ?, ?, 0, 1, "
                       "?, ?, ?)"),
        {recNo, recNo, item, list.size(), list.size(), date, kind, cellar}));
    for (const QString &serial : list)
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_SerialObject (Company, TagSystem, RNSerialBarcode, "
                           "RNObject, RefDRecNoClr, SerialFix, SerialCounter) VALUES (1, 1, 1, ?, ?, ?, ?)"),
            {item, recNo, serial.left(1), serial.mid(1).toLongLong()}));
}
// Prints the summary and the documents page of a serial or attribute report; each shows its texts.
void pPrintsPages(TFrmSerial_ReportPivot &form, const QList<QStringList> &pages)
{
    QTemporaryDir dir;
    for (int page : {0, 1}) {
        form.PageControl->setCurrentIndex(page);
        const QString pdf = dir.filePath(QStringLiteral("page%1.pdf").arg(page));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.AclPrinting->trigger();
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown : pages.at(page))
            QVERIFY2(text.contains(fFoldedText(shown).simplified()), qPrintable(shown + u'\n' + text));
    }
}
} // namespace

// The reports of item attributes and serials as a user runs them: rows gathered by the server for the
// session's own user and company under the reports' right (and, for serials, the user's warehouses), read
// a screen at a time and printed with their templates; the older attributes scheme read beside the
// current one.
class tst_SpecialsReports : public QObject
{
    Q_OBJECT
    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pRegisterPrintHooks();
        dm = std::make_unique<TDM_Main>();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1403/06/01");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'کالا'),"
            " (2, 1, '2', 'اموال');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " VALUES (10, 1, 0, '01', 'پوشاک', '{10}'), (11, 1, 10, '0101', 'پیراهن', '{10}{11}'),"
            " (12, 1, 10, '0102', 'کفش', '{10}{12}'), (20, 1, 0, '02', 'موبایل', '{20}');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (1, 1, '1001', 'پیراهن مردانه', 101, 0, 0), (2, 1, '1002', 'كفش ورزشي', 101, 0, 0),"
            " (3, 1, '2001', 'میز', 101, 0, 0), (5, 1, '1005', 'گوشی', 101, 0, 0),"
            " (6, 2, '1001', 'کالای دیگر', 101, 0, 0);"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 11), (1, 2, 12), (1, "
            "5, 20);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (1, 1, 'رنگ', 4, 2), (2, 1, 'سایز', 1, 2), (3, 1, 'ضد آب', 5, 2);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority)"
            " VALUES (1, 11, 1, 1, 1), (1, 11, 2, 1, 2), (1, 12, 2, 1, 1), (1, 12, 3, 1, 2);"
            "INSERT INTO Clr.Tbl_NewObjectSpecial (Company, RNGroup, RNObject, RNSpecial, Value)"
            " VALUES (1, 11, 1, 1, 'آبی'), (1, 11, 1, 2, '42'), (1, 12, 2, 2, '40'), (1, 12, 2, 3, '1');"
            // The older scheme: two groups' specials of one title; a name ending in no number, a row of an
            // item never saved, a number after the last P that is not the end.
            "INSERT INTO Clr.Tbl_DefineSpecial (RecNo, Company, RNGroup, SpecialName, IndexKind)"
            " VALUES (7, 1, 11, 'جنس', 4), (8, 1, 12, 'جنس', 4), (9, 1, 11, 'قدیمی', 4);"
            "INSERT INTO Clr.Tbl_ObjectSpecial (RecNo, Company, RNGroup, RNObject, ComponentName, "
            "ComponentValue)"
            " VALUES (1, 1, 11, 1, 'MyEdit_P7', 'نخی'), (2, 1, 12, 2, 'ComboBox_p8', 'چرم'),"
            " (3, 1, 11, 1, 'CheckBox_P', 'بی عنوان'), (4, 1, 11, -2, 'MyEdit_P9', 'هیچ'),"
            " (5, 1, 11, 3, 'MyEdit_P9x', 'نه');"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002');"
            // Shoes carry their size and a count of pairs on document rows: 6 of size 40 counted 3 in, 2 of
            // them counted 1 out.
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (4, 1, 'تعداد جفت', 7, 2);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority)"
            " VALUES (1, 12, 2, 2, 1), (1, 12, 4, 2, 2);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, FiscalYear, IndexDocument, RecNo, DocumentNo, "
            "DocumentDate,"
            " RNCellar, IndexState) VALUES (1, '1403/01/01', 1002, 10, 10, '1403/03/01', 500, 1),"
            " (1, '1403/01/01', 1122, 11, 11, '1403/03/01', 500, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DFiscalYear, DRecNo, RefRecNo, Row, RNObject, "
            "RNScruple,"
            " Value, PriValue, ForValue, DIndexState, DDocumentDate, DIndexDocument, DRNCellar, SerialObject)"
            " VALUES (1, '1403/01/01', 10, 10, 1, 2, 101, 6, 6, 0, 1, '1403/03/01', 1002, 500, '40'),"
            " (1, '1403/01/01', 11, 11, 1, 2, 101, 2, 2, 0, 1, '1403/03/01', 1122, 500, '40');"
            "INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNo, RNGroup, "
            "RNObject)"
            " VALUES (1, 1, 1, 10, 12, 2), (2, 1, 1, 11, 12, 2);"
            "INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue)"
            " VALUES (1, 1, 2, '40'), (1, 1, 4, '3'), (1, 2, 2, '40'), (1, 2, 4, '1');"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, Title, IsActive, "
            "Kind)"
            " VALUES (1, 1, 20, '1403/01/01', 'سریال', 1, 1);")));
        // S1 received and issued in A, S2 received in A, S3 received in B; S4 after the year.
        pDocument(1, 1002, 500, QStringLiteral("1403/02/01"), 5, QStringLiteral("S1 S2"));
        pDocument(2, 1122, 500, QStringLiteral("1403/02/05"), 5, QStringLiteral("S1"));
        pDocument(3, 1002, 501, QStringLiteral("1403/03/01"), 5, QStringLiteral("S3"));
        pDocument(4, 1002, 500, QStringLiteral("1404/01/10"), 5, QStringLiteral("S4"));
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {1384, 30, 31});
        pAddUser(Without, QStringLiteral("بی حق"), Password, {30, 31});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {1384}, 2);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument, Active) VALUES (1, 1, 500, 3, 1, 0, 1), "
                                    "(2, 1, 501, 3, 0, 1, 1)")));
        pSetRightsLookup([](int user, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {user, company, right}) == QLatin1String("1");
        });
    }

    void cleanupTestCase()
    {
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Viewer;
        ScriptedResponder::start();
    }

    void cleanup() { ScriptedResponder::stop(); }

    // The items of the filter with their values, a column per special the listed items have: the current
    // scheme's in their order in the groups, then the older scheme's (joined by the number after the last P).
    void itemSpecials_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("rows");
        const QStringList items{"کد کالا", "عنوان کالا", "نوع موجودی", "گروه کالا"};
        QTest::newRow("both filters off")
            << 0 << 0 << items + QStringList{"رنگ", "سایز", "ضد آب", "جنس", "جنس"}
            << QStringList{"1001|پیراهن مردانه|کالا|پوشاک->پیراهن|آبی|42||نخی|",
                           "1002|كفش ورزشي|کالا|پوشاک->کفش||40|دارد||چرم", "1005|گوشی|کالا|موبایل|||||",
                           "2001|میز|اموال||||||"};
        QTest::newRow("one group") << 0 << 11 << items + QStringList{"رنگ", "سایز", "جنس"}
                                   << QStringList{"1001|پیراهن مردانه|کالا|پوشاک->پیراهن|آبی|42|نخی"};
        QTest::newRow("one kind") << 2 << 0 << items << QStringList{"2001|میز|اموال|"};
    }
    void itemSpecials()
    {
        QFETCH(int, kind);
        QFETCH(int, group);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, rows);
        TForm_Clr_ReportInformationObject form;
        pChoose(form.CheckBox_Kind, form.ComboBox_Kind, kind);
        pChoose(form.CheckBox_Group, form.ComboBox_Group, group);
        // Run twice: the columns are the same, not doubled.
        form.AclApplicatorFilter->trigger();
        form.AclApplicatorFilter->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fCaptions(form.MyDBGrid_Result), captions);
        QCOMPARE(fRows(form.MyDBGrid_Result), rows);
    }

    // Typed with Persian yeh and kaf, the search finds what was written with the Arabic ones; the print
    // lists the found items with their values.
    void searchAndPrint()
    {
        TForm_Clr_ReportInformationObject form;
        form.AclApplicatorFilter->trigger();
        pType(form.Edit_Search, QStringLiteral("کفش ورزشی"));
        QCOMPARE(form.Edit_Search->text(), QStringLiteral("كفش ورزشي"));
        QCOMPARE(fRows(form.MyDBGrid_Result).size(), 1);
        QVERIFY(fRows(form.MyDBGrid_Result).first().startsWith(QStringLiteral("1002|")));
        form.Edit_Search->clear();
        pType(form.Edit_Search, QStringLiteral("نخی"));
        QCOMPARE(fRows(form.MyDBGrid_Result).size(), 1);
        form.Edit_Search->clear();
        QTest::keyClick(form.Edit_Search, Qt::Key_Space);
        QTest::keyClick(form.Edit_Search, Qt::Key_Backspace);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("specials.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.AclPrinting->trigger();
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown : QStringList{"گزارش ویژگی های کالا", "پیراهن مردانه", "رنگ", "آبی", "42",
                                                "جنس", "نخی", "كفش ورزشي", "چرم", "ضد آب", "دارد", "میز"})
            QVERIFY2(text.contains(fFoldedText(shown).simplified()), qPrintable(shown + u'\n' + text));
        QVERIFY(!text.contains(fFoldedText(QStringLiteral("بی عنوان"))));
    }

    // The report is the reports' right holder's, of the session's own company and user, whoever asks.
    void itemSpecialsRefused()
    {
        // Another user's rows are not this user's to read.
        {
            TForm_Clr_ReportInformationObject form;
            form.AclApplicatorFilter->trigger();
        }
        QCOMPARE(fConnectAs(1, Without, Password), QString());
        Session.UserCode = Without;
        {
            TForm_Clr_ReportInformationObject form;
            form.AclApplicatorFilter->trigger();
            QCOMPARE(fShownMessages().size(), 1);
            QVERIFY(!form.ADO_Result->isOpen());
        }
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(!q.exec(QStringLiteral("SELECT * FROM Clr.SP_GetObjectSpecials(0, 0)")));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clr.Tbl_TempObjectSpecials")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        // The older scheme is kept as it was recorded.
        QVERIFY(!q.exec(
            QStringLiteral("INSERT INTO Clr.Tbl_ObjectSpecial (RecNo, Company, RNObject, ComponentName, "
                           "ComponentValue) VALUES (9, 1, 3, 'MyEdit_P7', 'x')")));
        QVERIFY(!q.exec(QStringLiteral("DELETE FROM Clr.Tbl_ObjectSpecial")));
        QVERIFY(!q.exec(QStringLiteral("UPDATE Clr.Tbl_DefineSpecial SET SpecialName = 'x'")));

        QCOMPARE(fConnectAs(2, Other, Password), QString());
        Session.CompanyCode = 2;
        Session.UserCode = Other;
        {
            TForm_Clr_ReportInformationObject form;
            form.AclApplicatorFilter->trigger();
            QCOMPARE(fRows(form.MyDBGrid_Result), QStringList{"1001|کالای دیگر||"});
        }
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clr.View_ObjectSpecialOld")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // An item deleted takes its older values with it.
    void olderValuesGoWithTheirItem()
    {
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                                "RNScruple, Each, Equal) VALUES (8, 1, '1008', 'موقت', 101, 0, 0);"
                                "INSERT INTO Clr.Tbl_ObjectSpecial (RecNo, Company, RNObject, ComponentName, "
                                "ComponentValue) VALUES (8, 1, 8, 'MyEdit_P7', 'پشمی')")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 8")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_ObjectSpecial WHERE RNObject = 8")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_ObjectSpecial")), QStringLiteral("5"));
    }

    // The serials of the period in the user's warehouses, per item and serial, and the balance filter.
    void serialSummary_data()
    {
        QTest::addColumn<int>("cellar");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("balance");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("all") << 0 << "1403/12/29" << 0
                             << QStringList{"1005||گوشی|S1|1|1|0", "1005||گوشی|S2|1|0|1"};
        QTest::newRow("with a balance") << 0 << "1403/12/29" << 1 << QStringList{"1005||گوشی|S2|1|0|1"};
        QTest::newRow("none left") << 0 << "1403/12/29" << 2 << QStringList{"1005||گوشی|S1|1|1|0"};
        QTest::newRow("a warehouse not viewed") << 501 << "1403/12/29" << 0 << QStringList();
        QTest::newRow("an empty period") << 0 << "1403/01/31" << 0 << QStringList();
    }
    void serialSummary()
    {
        QFETCH(int, cellar);
        QFETCH(QString, end);
        QFETCH(int, balance);
        QFETCH(QStringList, rows);
        TFrmSerial_ReportPivot form;
        QCOMPARE(form.Period->MyEdit_StartDate->text(), QStringLiteral("1403/01/01"));
        QCOMPARE(form.Period->MyEdit_EndDate->text(), QStringLiteral("1403/06/01"));
        form.Period->MyEdit_EndDate->setText(end);
        form.pSetCellar(cellar);
        form.AclApplicatorFilter->trigger();
        form.RadioButton_Balance[balance]->setChecked(true);
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fRows(form.MyDBGrid_Summary), rows);
        QCOMPARE(form.Button_Circuit->isEnabled(), !rows.isEmpty());
    }

    // The period follows the fiscal year's months chosen, and the months the dates typed.
    void serialPeriod()
    {
        TFrmSerial_ReportPivot form;
        QCOMPARE(form.Period->ComboBox_StartFiscal->currentIndex(),
                 form.Period->ComboBox_EndFiscal->currentIndex());
        QVERIFY(form.Period->ComboBox_StartFiscal->currentIndex() >= 0);
        QCOMPARE(form.Period->ComboBox_StartMonth->currentIndex(), 0);
        QCOMPARE(form.Period->ComboBox_EndMonth->currentIndex(), 5);
        form.Period->ComboBox_StartMonth->setCurrentIndex(3);
        Q_EMIT form.Period->ComboBox_StartMonth->activated(3);
        QCOMPARE(form.Period->MyEdit_StartDate->text(), QStringLiteral("1403/04/01"));
        form.Period->MyEdit_EndDate->setText(QStringLiteral("1403/09/15"));
        Q_EMIT form.Period->MyEdit_EndDate->editingFinished();
        QCOMPARE(form.Period->ComboBox_EndMonth->currentIndex(), 8);
    }

    // The documents that moved a serial, with its balance after each; the pages print with their templates.
    void serialCircuitAndPrint()
    {
        TFrmSerial_ReportPivot form;
        form.Period->MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
        form.AclApplicatorFilter->trigger();
        form.pCircuit(TFrmSerial_ReportPivot::Circuit::ItemAndSerial);
        QCOMPARE(form.PageControl->currentIndex(), 1);
        const QString receipt = fValue(QStringLiteral("SELECT NameDocument FROM Tbl_Main_TableDocument WHERE "
                                                      "Company = 1 AND IndexDocument = 1002"));
        const QStringList circuit = fRows(form.MyDBGrid_Circuit);
        QCOMPARE(circuit.size(), 2);
        QCOMPARE(circuit[0],
                 receipt + QStringLiteral("|وارده|1|1403/02/01|101|انبار الف|1005|گوشی||S1|1|0|1"));
        QVERIFY2(circuit[1].startsWith(QStringLiteral("")) &&
                     circuit[1].endsWith(QStringLiteral("|S1|0|1|0")),
                 qPrintable(circuit[1]));
        form.pCircuit(TFrmSerial_ReportPivot::Circuit::Item);
        QCOMPARE(fRows(form.MyDBGrid_Circuit).size(), 3);

        pPrintsPages(form, {{"گزارش تحليلي سریال", "S1", "S2", "گوشی", "مقدار مانده"},
                            {"گردش اسناد سریال", "S2", "انبار الف", "وارده", "صادره"}});
    }

    // The item-attribute report of a group: per item and attribute set with its counts, and the documents
    // of a row with the balance after each, printed; a group must be chosen, and one without document
    // attributes is told.
    void attributeReport()
    {
        TFrmSpecial_ReportPivot form;
        form.Period->MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
        form.AclApplicatorFilter->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا، گروه کالا را انتخاب نمایید")});
        QVERIFY(!form.pSetGroup(20));
        QCOMPARE(fShownMessages().value(1),
                 QStringLiteral("برای زیرشاخه انتخابی ویژگی (جدید) تعریف نشده است!"));
        QVERIFY(form.pSetGroup(12));
        QCOMPARE(form.Edit_Router->text(), QStringLiteral("پوشاک->کفش"));
        form.AclApplicatorFilter->trigger();
        QStringList summary{QStringLiteral("1002"),     QString(),           QStringLiteral("كفش ورزشي"),
                            QStringLiteral("سایز: 40"), QStringLiteral("6"), QStringLiteral("2"),
                            QStringLiteral("4"),        QStringLiteral("40")};
        for (int i = 2; i <= 10; ++i)
            summary << QString();
        summary << QStringLiteral("3") << QStringLiteral("1") << QStringLiteral("2");
        QCOMPARE(fRows(form.MyDBGrid_Summary), QStringList{summary.join(u'|')});
        form.pCircuit(TFrmSerial_ReportPivot::Circuit::Item);
        const QStringList circuit = fRows(form.MyDBGrid_Circuit);
        QCOMPARE(circuit.size(), 2);
        QVERIFY2(
            circuit[0].endsWith(QStringLiteral("|وارده|10|1403/03/01|101|انبار الف|1002|كفش ورزشي||سایز: "
                                               "40|6|0|3|3|0|3")),
            qPrintable(circuit[0]));
        QVERIFY2(circuit[1].endsWith(QStringLiteral("|سایز: 40|0|2|2|0|1|-1")), qPrintable(circuit[1]));

        pPrintsPages(form, {{"گزارش تحليلي ویژگی", "كفش ورزشي", "تعداد وارده"},
                            {"گردش اسناد ویژگی", "انبار الف", "صادره"}});
    }

    void serialRefused()
    {
        QCOMPARE(fConnectAs(1, Without, Password), QString());
        Session.UserCode = Without;
        TFrmSerial_ReportPivot form;
        form.AclApplicatorFilter->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(!form.ADO_Summary->isOpen());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(!q.exec(QStringLiteral("SELECT Main.SP_QueryReportSerial(0, '1403/01/01', '1403/12/29')")));
        // A user's direct rows in the scratch table are only ever the user's own.
        QVERIFY(
            !q.exec(QStringLiteral("INSERT INTO Tbl_TempReportSpecial (UserID, Company, AllSpecials) VALUES "
                                   "(3, 1, 'X')")));
        // Not even the user's own: only the reports' functions write their rows.
        for (const QString &sql :
             {QStringLiteral(
                  "INSERT INTO Tbl_TempReportSpecial (UserID, Company, AllSpecials) VALUES (%1, 1, 'X')"),
              QStringLiteral("INSERT INTO Clr.Tbl_TempObjectSpecials (Company, UserID, Seq, RecNo) "
                             "VALUES (1, %1, 1, 1)")}) {
            QVERIFY(!q.exec(sql.arg(Without)));
            QVERIFY2(q.lastError().text().contains(QLatin1String("permission denied")),
                     qPrintable(q.lastError().text()));
        }
    }
};

QTEST_MAIN(tst_SpecialsReports)
#include "tst_specialsreports.moc"
