#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"
#include "specials/Unit_Clr_DefineSerialObject.h"
#include "specials/Unit_Clr_DetailDocumentSpecial.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;
constexpr int Piece = 1;
constexpr int Cloth = 3;
constexpr int Spool = 6; // an item whose group's sets carry a text barcode
const QString Date = QStringLiteral("1403/02/01");

// A staging row of the user; its AutoNumber.
int fStagingRow(int item, const QString &quantity)
{
    return fSqlValue(QStringLiteral(
                         "INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, RNScruple, "
                         "Value) VALUES (1, ?, 1, ?, 101, ?) RETURNING AutoNumber"),
                     {Session.UserCode, item, quantity})
        .toInt();
}

void pSaveDocument(int kind)
{
    CellarDocumentsData::fSave({{QStringLiteral("IndexDocument"), kind},
                                {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                                {QStringLiteral("DocumentDate"), Date},
                                {QStringLiteral("RNCellar"), 500},
                                {QStringLiteral("RNFormal"), 7},
                                {QStringLiteral("RNCostCenter"), 8},
                                {QStringLiteral("RNProject"), 9},
                                {QStringLiteral("IndexState"), 1}});
}

void pSave(int kind)
{
    try {
        pSaveDocument(kind);
    } catch (const SqlError &e) {
        QFAIL(qPrintable(e.text));
    }
    QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempExportation")));
}

QStringList fSerials(const TForm_Clr_DefineSerialObject &form)
{
    QStringList serials;
    for (int row = 0; row < form.fSerialCount(); ++row)
        serials << form.ADO_Serial->valueAt(row, QStringLiteral("Serialcomplete")).toString() + u':' +
                       form.ADO_Serial->valueAt(row, QStringLiteral("Selected")).toString();
    return serials;
}

void pPrepare(TForm_Clr_DefineSerialObject &form, int key, int kind, int quantity)
{
    form.pManagerForm(1, key, Piece, kind, 1, quantity, QStringLiteral("0"), QStringLiteral("0"),
                      QStringLiteral("0"), QStringLiteral("500"), Date, QStringLiteral("گوشی"),
                      QStringLiteral("1001"));
    form.show();
}

// A buffer row of the user's sale document; its AutoNumber.
int fSaleRow(int item, const QString &serialObject = {})
{
    return fSqlValue(QStringLiteral("INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row, RNObject, Qty, "
                                    "SerialObject) VALUES (1, ?, 1, ?, 1, ?) RETURNING AutoNumber"),
                     {Session.UserCode, item, serialObject.isEmpty() ? QVariant() : QVariant(serialObject)})
        .toInt();
}

// The window as the sale document's rows open it: the row named on the sale side (its stored row, if any,
// and its buffer row).
void pPrepareSale(TForm_Clr_DetailDocumentSpecial &form, int key, int kind, int stored = 0)
{
    form.BitBtn_OkAndPost->setEnabled(true);
    form.pManagerForm(2, QString::number(Cloth), QString::number(kind), QStringLiteral("0"), QStringLiteral("0"),
                      QStringLiteral("0"), QStringLiteral("500"), QStringLiteral("چلوار"),
                      QStringLiteral("1003"), stored > 0, QStringLiteral("0"), stored > 0 ? 2 : 0, 0, stored, 0,
                      key, {}, QString::number(Cloth), {}, QString::number(Cloth), 1, 0);
    form.show();
}

// The user's sets of the sale window: the row it is attached to, ticked, the colour.
QString fSaleSets()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat_ws(' ', t.RefDRecNoSale, t.Selected, (SELECT v.SpecialValue FROM "
        "Clr.Tbl_DetailTempSpecialAndValue v WHERE v.refRecNo = t.AutoNumber AND v.SpecialID = 1)), '; ' "
        "ORDER BY t.AutoNumber) FROM Clr.Tbl_DetailTempSpecial t WHERE t.TagSystem = 2"));
}

void pPrepare(TForm_Clr_DetailDocumentSpecial &form, int key, int kind, int item = Cloth, int tagSystem = 1,
              const QString &base = {})
{
    form.BitBtn_OkAndPost->setEnabled(true);
    form.pManagerForm(tagSystem, QString::number(item), QString::number(kind), QStringLiteral("0"),
                      QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("500"),
                      QStringLiteral("چلوار"), QStringLiteral("1003"), false, QStringLiteral("0"), 0, 0, 0,
                      key, 0, {}, QString::number(item), {}, {}, 0, 1);
    form.vRecNoAdvert = base;
    form.show();
}
} // namespace

// The windows of a document row's serials and special values as a warehouse keeper uses them: a receipt
// generates its serials from the structure in force and types its values, an issue ticks what is in stock.
class tst_RowSpecialsWindow : public QObject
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
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (10, 1, 0, '01', 'موبایل'), (12, 1, 0, '03', 'پارچه');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (1, 1, '1001', 'گوشی', 101, 0, 0), (3, 1, '1003', 'چلوار', 101, 0, 0),"
            " (6, 1, '1006', 'قرقره', 101, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (14, 1, 0, '04', 'نخ');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 10), (1, 3, 12), "
            "(1, 6, 14);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode, "
            "IndexKind, "
            "ShowInRecive) VALUES (1, 1, 'رنگ پارچه', 10, 4, 1), (2, 1, 'طول', 10, 1, 0), (3, 1, 'شماره "
            "توپ', 10, 1, 0), (4, 1, 'بارکد', 20, 4, 0);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, SpecType, RNSpecial, Priority, "
            "IsCompulsory, ControlStock, AutoInc) VALUES (1, 12, 2, 1, 1, 1, 1, 0), (1, 12, 2, 2, 2, 0, 0, "
            "0), "
            "(1, 12, 2, 3, 3, 0, 0, 1), (1, 14, 2, 2, 2, 0, 0, 0);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, SpecType, RNSpecial, Priority, "
            "IsCompulsory, ControlStock, IsBarCode) VALUES (1, 14, 2, 4, 1, 1, 1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'کالا');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 1);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, Title, IsActive, "
            "Kind)"
            " VALUES (1, 1, 10, '1403/01/01', 'سریال', 1, 1);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcodeDetail (Company, RefId, PriorityNo, IdComponents, "
            "lenComponents)"
            " VALUES (1, 1, 1, 2, 4), (1, 1, 2, 12, 3);")));
        pAddUser(Keeper, QStringLiteral("انباردار"), Password,
                 {31, 1054, 1055, 1056, 1057, 1059, 1060, 1061, 1062, 1084, 1085, 1086, 1087});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument) VALUES (1, 1, 500, 3, 1, 1);"
                                    // A pro-forma form, and a sale invoice's, whose rows take a variant
                                    // the warehouse holds.
                                    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, "
                                    "IndexKind, IndexSpecial) VALUES (1, 10, '010', 'پیش فاکتور', 3001, 1), "
                                    "(1, 11, '011', 'فاکتور فروش', 3002, 2)")));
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
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;"
            "DELETE FROM Clr.Tbl_SpecialStock; DELETE FROM Clr.Tbl_SerialStock; DELETE FROM "
            "Tbl_Clr_TempExportation;"
            "DELETE FROM Clr.Tbl_DetailTempSpecial; DELETE FROM Tbl_Clr_TempSerialObject;"
            "DELETE FROM Sal.Tbl_TempExportation; DELETE FROM Clr.Tbl_DetailDocumentSpecial")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.UserCode = Keeper;
        ScriptedResponder::start();
    }

    void cleanup() { ScriptedResponder::stop(); }

    // A receipt's range from the structure in force (year, then a counter of three), an input error that
    // keeps the range already made, and an issue that ticks one of the serials in stock.
    void serialsReceivedAndIssued()
    {
        const int receipt = fStagingRow(Piece, QStringLiteral("3"));
        TForm_Clr_DefineSerialObject form;
        pPrepare(form, receipt, 1002, 3);
        QCOMPARE(form.MyEdit_Serial->text(), QStringLiteral("1403"));
        QCOMPARE(form.MyEdit_Start->text(), QStringLiteral("1"));
        form.MyEdit_Count->setText(QStringLiteral("3"));
        form.AclInsertGroupNumberExecute();
        QCOMPARE(fSerials(form), (QStringList{"1403001:1", "1403002:1", "1403003:1"}));
        form.MyEdit_Count->clear();
        form.AclInsertGroupNumberExecute();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اطلاعات ورودی کامل نیست")});
        QCOMPARE(form.fSerialCount(), 3);
        form.AclPostExecute();
        QVERIFY(form.vAclPostOk);
        // The confirmed list prints with the item and each serial's parts.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("serials.pdf"));
        ScriptedResponder::queueAnswer(pdf);
        form.findChild<QAction *>(QStringLiteral("AclPrinting"))->trigger();
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown :
             QStringList{"لیست سریال کالا", "گوشی", "1001", "ثابت سریال", "1403001", "1403002", "1403003"})
            QVERIFY2(text.contains(fFoldedText(shown).simplified()), qPrintable(shown + u'\n' + text));
        pSave(1002);

        // The next receipt's range starts after the stored counters.
        const int next = fStagingRow(Piece, QStringLiteral("1"));
        pPrepare(form, next, 1002, 1);
        QCOMPARE(form.MyEdit_Start->text(), QStringLiteral("4"));
        form.close();

        const int issue = fStagingRow(Piece, QStringLiteral("1"));
        pPrepare(form, issue, 1122, 1);
        QVERIFY(!form.Panel_Entry->isVisible());
        QCOMPARE(fSerials(form), (QStringList{"1403001:0", "1403002:0", "1403003:0"}));
        form.ADO_Serial->setRecNo(2);
        form.pToggleSelected();
        form.AclPostExecute();
        QCOMPARE(fSerials(form), QStringList{QStringLiteral("1403002:1")});
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempExportation WHERE AutoNumber = ?"), {next}));
        pSave(1122);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(SerialFix || SerialCounter || ':' || trim_scale(Qty), ' ' "
                     "ORDER BY SerialCounter) FROM Clr.Tbl_SerialStock WHERE RNCellar = 0")),
                 QStringLiteral("14031:1 14032:0 14033:1"));
    }

    // A new range may fill the counters no stored serial of the fixed part has below its start, first, and
    // go on from the start for the rest: stored 1 and 3, start 5.
    void unusedCounters_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("unused");
        QTest::addColumn<QStringList>("serials");
        QTest::newRow("three with the unused") << 3 << true << QStringList{"1403002:1", "1403004:1", "1403005:1"};
        QTest::newRow("two, the unused only") << 2 << true << QStringList{"1403002:1", "1403004:1"};
        QTest::newRow("two from the start") << 2 << false << QStringList{"1403005:1", "1403006:1"};
    }
    void unusedCounters()
    {
        QFETCH(int, count);
        QFETCH(bool, unused);
        TForm_Clr_DefineSerialObject form;
        pPrepare(form, fStagingRow(Piece, QStringLiteral("3")), 1002, 3);
        form.MyEdit_Count->setText(QStringLiteral("3"));
        form.AclInsertGroupNumberExecute();
        form.AclPostExecute();
        pSave(1002);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_SerialObject WHERE SerialCounter = 2")));
        pPrepare(form, fStagingRow(Piece, QString::number(count)), 1002, count);
        form.MyEdit_Start->setText(QStringLiteral("5"));
        form.MyEdit_Count->setText(QString::number(count));
        form.CheckBox_Unused->setChecked(unused);
        form.AclInsertGroupNumberExecute();
        QTEST(fSerials(form), "serials");
    }

    // A receipt types its values (the compulsory one asked for); the issue lists the variants in stock and
    // takes the one ticked.
    void valuesTypedAndChosen()
    {
        const int receipt = fStagingRow(Cloth, QStringLiteral("4"));
        {
            TForm_Clr_DetailDocumentSpecial form;
            pPrepare(form, receipt, 1002);
            QVERIFY(!form.fSelectionMode());
            form.AclNewExecute();
            // The roll number is proposed, not typed; the server takes it when the set is stored.
            QVERIFY(static_cast<TMyEdit *>(form.fBox(3))->isReadOnly());
            QCOMPARE(static_cast<TMyEdit *>(form.fBox(3))->text(), QStringLiteral("1"));
            QVERIFY(fExecSQL(
                QStringLiteral(
                    "INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, RNGroup, RNObject) "
                    "VALUES (1, ?, 1, 12, ?)"),
                {Session.UserCode, Cloth}));
            QVERIFY(fExecSQL(
                QStringLiteral(
                    "INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, SpecialID, "
                    "SpecialValue) SELECT 1, ?, max(AutoNumber), 3, '1' FROM Clr.Tbl_DetailTempSpecial"),
                {Session.UserCode}));
            static_cast<TMyEdit *>(form.fBox(2))->setText(QStringLiteral("12"));
            form.AclOkExecute();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا رنگ پارچه را وارد کنيد.")});
            static_cast<TMyEdit *>(form.fBox(1))->setText(QStringLiteral("سبز"));
            form.BitBtn_OkAndPostClick();
            QVERIFY(form.FNotSaveInTableSpecial);
            QCOMPARE(form.vSerialObject, QStringLiteral("<<سبز>>"));
        }
        pSave(1002);
        // Another set had taken 1 before this one was stored.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(SpecialValue, ' ') FROM Clr.Tbl_DetailDocumentSpecialAndValue WHERE "
                     "SpecialID = 3")),
                 QStringLiteral("2"));

        const int issue = fStagingRow(Cloth, QStringLiteral("1"));
        TForm_Clr_DetailDocumentSpecial form;
        pPrepare(form, issue, 1122);
        QVERIFY(form.fSelectionMode());
        QCOMPARE(form.ADO_DetailSpecial->recordCount(), 1);
        QCOMPARE(form.ADO_DetailSpecial->value(QStringLiteral("SpecialValue1")).toString(),
                 QStringLiteral("سبز"));
        form.BitBtn_OkAndPostClick();
        QVERIFY(!form.FNotSaveInTableSpecial);
        form.pToggleSelected();
        form.BitBtn_OkAndPostClick();
        QCOMPARE(form.vSerialObject, QStringLiteral("<<سبز>>"));

        // A return taken from the receipt's row is offered that row's variant, ticked.
        TForm_Clr_DetailDocumentSpecial back;
        pPrepare(
            back, fStagingRow(Cloth, QStringLiteral("1")), 1081, Cloth, 1,
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE DIndexDocument = 1002")));
        QVERIFY(back.fSelectionMode());
        QCOMPARE(back.ADO_DetailSpecial->recordCount(), 1);
        QCOMPARE(back.ADO_DetailSpecial->value(QStringLiteral("Selected")).toInt(), 1);
        QCOMPARE(back.ADO_DetailSpecial->value(QStringLiteral("Value")).toString().toDouble(), 4.0);
    }

    // A receipt gives its barcode a range of sets at once, here after the letters typed, the other boxes'
    // values given to all; a range that is none, or that repeats a barcode, adds no set.
    void groupInsert()
    {
        const auto sets = [] {
            return fValue(QStringLiteral(
                "SELECT string_agg(x.v, ' ' ORDER BY x.Row) FROM (SELECT t.Row, string_agg(v.SpecialValue, "
                "'/' ORDER BY v.SpecialID DESC) AS v FROM Clr.Tbl_DetailTempSpecial t JOIN "
                "Clr.Tbl_DetailTempSpecialAndValue v ON v.refRecNo = t.AutoNumber WHERE t.RNObject = 6 "
                "GROUP BY t.Row) x"));
        };
        TForm_Clr_DetailDocumentSpecial form;
        pPrepare(form, fStagingRow(Spool, QStringLiteral("4")), 1002, Spool);
        form.AclNewExecute();
        static_cast<TMyEdit *>(form.fBox(1))->setText(QStringLiteral("100"));
        form.AclOkExecute();
        QVERIFY(form.AclGroupInsert->isEnabled());
        form.MyDBGrid_DetailSpecial->setFocus();
        form.AclGroupInsertExecute();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("برای درج گروهی اطلاعات ابتدا باید نشانگر ماوس را "
                                            "بر روی جعبه متن مربوط به ان قرار دهید")});
        QVERIFY(form.Panel_GroupInsert->isHidden());
        static_cast<TMyEdit *>(form.fBox(2))->setText(QStringLiteral("25"));
        form.fBox(2)->setFocus();
        form.AclGroupInsertExecute();
        QVERIFY(!form.Panel_GroupInsert->isHidden());
        QCOMPARE(form.Panel_GroupInsert->title(), QStringLiteral("ثبت گروهی مقادیر برای ویژگی \"بارکد\""));
        QVERIFY(!form.GroupBox_Letters->isHidden());
        QCOMPARE(form.MyEdit_From->text(), QStringLiteral("101"));
        QVERIFY(form.MyEdit_From->isReadOnly() && !form.AclNew->isEnabled() && !form.AclOk->isEnabled());
        form.BitBtn_GroupInsertOkClick();
        form.MyEdit_From->setText(QStringLiteral("5"));
        form.MyEdit_To->setText(QStringLiteral("4"));
        form.BitBtn_GroupInsertOkClick();
        form.MyEdit_From->setText(QStringLiteral("101"));
        form.MyEdit_To->clear();
        form.MyEdit_Letters->setText(QStringLiteral(" A "));
        form.MyEdit_Count->setText(QStringLiteral("3"));
        form.CheckBox_AllValues->setChecked(true);
        form.BitBtn_GroupInsertOkClick();
        QVERIFY(form.Panel_GroupInsert->isHidden());
        QCOMPARE(sets(), QStringLiteral("100/ A101/25 A102/25 A103/25"));
        QCOMPARE(form.ADO_DetailSpecial->recordCount(), 4);
        QCOMPARE(static_cast<TMyEdit *>(form.fBox(1))->text(), QString());

        // The letters after the number, one of which is taken already: nothing is added.
        form.fBox(1)->setFocus();
        form.AclGroupInsertExecute();
        QCOMPARE(form.MyEdit_From->text(), QStringLiteral("101"));
        form.MyEdit_Letters->setText(QStringLiteral("A"));
        form.RadioButton_First->setChecked(true);
        form.MyEdit_From->setText(QStringLiteral("103"));
        form.MyEdit_To->setText(QStringLiteral("104"));
        form.BitBtn_GroupInsertOkClick();
        QCOMPARE(fShownMessages().mid(1),
                 (QStringList{"اطلاعات ورودی کامل نیست", "محدوده وارد شده صحیح نمی باشد",
                              "شماره بارکد تکراری است"}));
        QCOMPARE(sets(), QStringLiteral("100/ A101/25 A102/25 A103/25"));
        form.BitBtn_GroupInsertCancelClick();
        QVERIFY(form.Panel_GroupInsert->isHidden() && form.AclOk->isEnabled());
    }

    // A receipt's sets go one at a time, or all of the row's after the question; another row's set stays.
    void setsDeleted()
    {
        const int receipt = fStagingRow(Cloth, QStringLiteral("2"));
        const int other = fStagingRow(Cloth, QStringLiteral("1"));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, "
                                        "RNGroup, RNObject, RefDRecNo) VALUES (1, ?, 1, 12, ?, ?)"),
                         {Session.UserCode, Cloth, other}));
        TForm_Clr_DetailDocumentSpecial form;
        pPrepare(form, receipt, 1002);
        form.AclNewExecute();
        for (const QString &colour : {QStringLiteral("سبز"), QStringLiteral("آبی"), QStringLiteral("زرد")}) {
            static_cast<TMyEdit *>(form.fBox(1))->setText(colour);
            form.AclOkExecute();
        }
        form.AclUndoExecute();
        const auto shown = [&form] {
            QStringList colours;
            for (int row = 0; row < form.ADO_DetailSpecial->recordCount(); ++row)
                colours << form.ADO_DetailSpecial->valueAt(row, QStringLiteral("SpecialValue1")).toString();
            return colours;
        };
        QCOMPARE(shown(), (QStringList{"سبز", "آبی", "زرد"}));
        form.ADO_DetailSpecial->setRecNo(2);
        form.AclDeleteExecute();
        QCOMPARE(shown(), (QStringList{"سبز", "زرد"}));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclDeleteAllExecute();
        QCOMPARE(shown().size(), 2);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeleteAllExecute();
        QCOMPARE(shown(), QStringList());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RefDRecNo::text, ' ') FROM Clr.Tbl_DetailTempSpecial")),
            QString::number(other));
    }

    // Search mode: the variants whose values are those typed are ticked, and unticked the next time; a
    // stock-kept special must be given, and values no variant has are said to be missing.
    void searchModeTicksByValues()
    {
        for (const QString &colour : {QStringLiteral("<<سبز>>"), QStringLiteral("<<قرمز>>")})
            QVERIFY(fExecSQL(
                QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, "
                               "RNScruple, Value, SerialObject) VALUES (1, ?, 1, ?, 101, 2, ?)"),
                {Session.UserCode, Cloth, colour}));
        pSave(1002);
        TForm_Clr_DetailDocumentSpecial form;
        pPrepare(form, fStagingRow(Cloth, QStringLiteral("1")), 1122, Cloth, -3);
        QVERIFY(form.fSearchMode() && form.fSelectionMode());
        QCOMPARE(form.ADO_DetailSpecial->recordCount(), 2);
        auto *colour = static_cast<TMyEdit *>(form.fBox(1));
        QVERIFY(colour->isEnabled() && !colour->isReadOnly());
        colour->clear();
        form.AclFilterExecute();
        colour->setText(QStringLiteral("زرد"));
        form.AclFilterExecute();
        QCOMPARE(fShownMessages(), (QStringList{"لطفا رنگ پارچه را وارد کنيد.", "اطلاعات یافت نشد"}));
        colour->setText(QStringLiteral("سبز"));
        QTest::keyClick(colour, Qt::Key_Return);
        const auto ticked = [&form] {
            QStringList rows;
            for (int row = 0; row < form.ADO_DetailSpecial->recordCount(); ++row)
                if (form.ADO_DetailSpecial->valueAt(row, QStringLiteral("Selected")).toInt() == 1)
                    rows << form.ADO_DetailSpecial->valueAt(row, QStringLiteral("SpecialValue1")).toString();
            return rows;
        };
        QCOMPARE(ticked(), QStringList{QStringLiteral("سبز")});
        form.AclFilterExecute();
        QCOMPARE(ticked(), QStringList());
        QStringList balloons;
        for (const ShownDialog &d : ScriptedResponder::shown())
            if (d.kind == QLatin1String("Balloon")) balloons << d.caption + u':' + d.text;
        QCOMPARE(balloons, (QStringList{"توجه:اطلاعات انتخاب شد", "توجه:اطلاعات لغو انتخاب شد"}));
    }

    // A sale row types its set on a pro-forma and attaches it to its buffer row; a stored row shows its stored
    // set, which goes back as stored when the window closes unconfirmed; a sale invoice's row ticks a variant
    // the warehouse holds, not one another row of the document carries.
    void saleRows()
    {
        const int typed = fSaleRow(Cloth);
        {
            TForm_Clr_DetailDocumentSpecial form;
            pPrepareSale(form, typed, 3001);
            QVERIFY(!form.fSelectionMode());
            form.AclNewExecute();
            static_cast<TMyEdit *>(form.fBox(1))->setText(QStringLiteral("زرد"));
            form.BitBtn_OkAndPostClick();
            QVERIFY2(form.FNotSaveInTableSpecial, qPrintable(fShownMessages().join(u'|')));
            QCOMPARE(form.vSerialObject, QStringLiteral("<<زرد>>"));
        }
        QCOMPARE(fSaleSets(), QStringLiteral("%1 1 زرد").arg(typed));

        // A stored sale row, opened again in a new editing of its document.
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Clr.Tbl_DetailTempSpecial;"
            "INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNoSale, RNGroup, "
            "RNObject) VALUES (900, 1, 2, 77, 12, 3);"
            "INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue)"
            " VALUES (1, 900, 1, 'آبی')")));
        const int reopened = fSaleRow(Cloth, QStringLiteral("<<آبی>>"));
        {
            TForm_Clr_DetailDocumentSpecial form;
            pPrepareSale(form, reopened, 3001, 77);
            QCOMPARE(form.windowTitle(), QStringLiteral("ویرایش ویژگی کالا"));
            QCOMPARE(form.ADO_DetailSpecial->recordCount(), 1);
            QCOMPARE(form.ADO_DetailSpecial->value(QStringLiteral("SpecialValue1")).toString(),
                     QStringLiteral("آبی"));
            form.close();
        }
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailTempSpecial")), QStringLiteral("0"));

        // The warehouse holds 4 of green and 2 of red; another row of the document carries red.
        for (const auto &[colour, quantity] :
             {std::pair{QStringLiteral("سبز"), QStringLiteral("4")}, std::pair{QStringLiteral("قرمز"), QStringLiteral("2")}}) {
            TForm_Clr_DetailDocumentSpecial form;
            pPrepare(form, fStagingRow(Cloth, quantity), 1002);
            form.AclNewExecute();
            static_cast<TMyEdit *>(form.fBox(1))->setText(colour);
            form.BitBtn_OkAndPostClick();
            form.close();
            pSave(1002);
        }
        fSaleRow(Cloth, QStringLiteral("<<قرمز>>"));
        const int invoice = fSaleRow(Cloth);
        TForm_Clr_DetailDocumentSpecial form;
        pPrepareSale(form, invoice, 3002);
        QVERIFY(form.fSelectionMode());
        QCOMPARE(form.ADO_DetailSpecial->recordCount(), 1);
        QCOMPARE(form.ADO_DetailSpecial->value(QStringLiteral("SpecialValue1")).toString(),
                 QStringLiteral("سبز"));
        QCOMPARE(form.ADO_DetailSpecial->value(QStringLiteral("Value")).toString().toDouble(), 4.0);
        QVERIFY(static_cast<TMyEdit *>(form.fBox(1))->isReadOnly());
        form.pToggleSelected();
        form.BitBtn_OkAndPostClick();
        QVERIFY(form.FNotSaveInTableSpecial);
        QCOMPARE(form.vSerialObject, QStringLiteral("<<سبز>>"));
        QCOMPARE(fSaleSets(), QStringLiteral("%1 1 سبز").arg(invoice));
    }

    // The strip of a one-set receipt shows only the specials offered on receipts and starts a set at once.
    void stripOfOneSet()
    {
        const int receipt = fStagingRow(Cloth, QStringLiteral("2"));
        TForm_Clr_DetailDocumentSpecial_SingleRow1 form;
        pPrepare(form, receipt, 1002);
        QVERIFY(form.fBox(1) && !form.fBox(2));
        QVERIFY(form.AclOk->isEnabled());
        static_cast<TMyEdit *>(form.fBox(1))->setText(QStringLiteral("قرمز"));
        form.BitBtn_OkAndPostClick();
        QCOMPARE(form.vSerialObject, QStringLiteral("<<قرمز>>"));
    }

    // A structure of letters alone makes one serial a time from the letters typed; one of the row's serials
    // may go, the others stay, and what is confirmed has the structure's length.
    void serialOfLettersDeleted()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (16, 1, 0, '05', 'رایانه');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal) VALUES (8, 1, '1008', 'رایانه', 101, 0, 0);"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 8, 16);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, Title, IsActive, "
            "Kind) VALUES (2, 1, 16, '1403/01/01', 'برچسب', 1, 1);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcodeDetail (Company, RefId, PriorityNo, IdComponents, "
            "lenComponents) VALUES (1, 2, 1, 10, 3)")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const int receipt = fStagingRow(8, QStringLiteral("2"));
        TForm_Clr_DefineSerialObject form;
        form.pManagerForm(1, receipt, 8, 1002, 1, 2, QStringLiteral("0"), QStringLiteral("0"),
                          QStringLiteral("0"), QStringLiteral("500"), Date, QStringLiteral("رایانه"),
                          QStringLiteral("1008"));
        form.show();
        QVERIFY(form.MyEdit_Letters->isVisible() && !form.GroupBox_Counter->isVisible());
        for (const QString &letters : {QStringLiteral("AB"), QStringLiteral("CD"), QStringLiteral("EF")}) {
            form.MyEdit_Letters->setText(letters);
            form.AclInsertGroupNumberExecute();
        }
        QCOMPARE(fSerials(form), (QStringList{"0AB:1", "0CD:1", "0EF:1"}));
        QVERIFY(form.Acldelete->isVisible());
        form.ADO_Serial->setRecNo(2);
        form.AcldeleteExecute();
        QCOMPARE(fSerials(form), (QStringList{"0AB:1", "0EF:1"}));
        form.AclPostExecute();
        QVERIFY(form.vAclPostOk);
    }
};

QTEST_MAIN(tst_RowSpecialsWindow)
#include "tst_rowspecialswindow.moc"
