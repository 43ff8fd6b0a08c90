#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Clr_Settings.h"
#include "Unit_Sal_Settings.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "documents/Unit_Clr_ScruplePanel.h"
#include "forms/DocumentFormBase.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeRowsData.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace UserRoles;

namespace {
Decimal fDec(QStringView text)
{
    return *Decimal::fromText(text);
}

Money fMon(QStringView text)
{
    return *Money::fromText(text);
}

// A value of the current row as an exact number's text ("2.5", "0").
QString fNumber(const DataSet &rows, const QString &field)
{
    return fQuantityFromText(rows.asString(field)).toString();
}
} // namespace

// A document window as the trade documents embed the rows: a header list over the sale headers and the
// rows of the header shown, read from the sale rows with their codes and names; its save function (the
// test's own) keeps the lines it was given.
class TForm_Test_TradeDocument : public TDocumentFormBase
{
public:
    DataSet Heads;
    TSal_TradeRows *Rows = new TSal_TradeRows(this);

    TForm_Test_TradeDocument()
    {
        Heads.setSql(QStringLiteral("SELECT RecNo, DocumentNo FROM Sal.Tbl_HeadDocument WHERE Company = ? "
                                    "ORDER BY RecNo"),
                     {Session.CompanyCode});
        Heads.open();
        TradeRowSettings settings;
        settings.startColumn = tcCodeObject;
        Rows->pSetSettings(settings);
        Rows->ADO_Exportation.setSql(TradeRowsData::fRowsSql(QStringLiteral(
            "SELECT d.*, d.KindOfService AS DRefServiceName, o.CodeObject, o.NameObject, u.NameScruple "
            "FROM Sal.Tbl_DetailDocument d LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company "
            "AND o.RecNo = d.RNObject LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo "
            "= "
            "d.RNScruple WHERE d.Company = 1 AND d.RefRecNo = ?")));
        vLineFields = QStringList{"DRecNo", "Row",    "RNObject", "RNScruple", "Qty",
                                  "PriQty", "ForQty", "Rate",     "Amount"};
        (new QVBoxLayout(this))->addWidget(Rows);
        setDocument(&Heads, &Rows->ADO_Exportation, Rows->MyDBGrid_Exportation, QStringLiteral("RecNo"),
                    QStringLiteral("dbo.SP_Test_SaveTrade"));
    }

protected:
    QVariantMap fHeaderValues() override { return {}; }
    bool fErrorInsert() override { return Rows->fErrorAllRow(); }
};

// The rows of a trade document: a product entered by code, by name or by barcode completes its row, two
// units convert exactly, the amounts are exact, a row is checked before it is left, rows are inserted,
// copied and deleted with their numbers, a repeated item is refused, and a price comes through the
// document's hook.
class tst_TradeRows : public QObject
{
    Q_OBJECT

    // A rows component over no saved rows, editing, with the goods sale columns.
    static void pOpen(TSal_TradeRows &rows, const TradeRowSettings &settings = fSaleSettings())
    {
        rows.pSetSettings(settings);
        rows.ADO_Exportation.setCachedUpdates(true);
        // The sale window's source: the session's buffer rows, read as its user may see them.
        rows.ADO_Exportation.setSql(TradeRowsData::fRowsSql(QStringLiteral(
                                        "SELECT * FROM Sal.Fun_RowBuffer(1) WHERE ?::integer IS NOT NULL")),
                                    {QVariant(QMetaType(QMetaType::Int))});
        rows.ADO_Exportation.open();
        rows.MyDBGrid_Exportation->SetDataSource(&rows.ADO_Exportation);
        rows.MyDBGrid_Exportation->SetReadOnly(false);
        rows.vDefaults.rnCellar = 500;
        rows.vDefaults.codeCellar = QStringLiteral("500");
        rows.vDefaults.nameCellar = QStringLiteral("انبار فروش");
        rows.AclInsertExecute();
    }

    static TradeRowSettings fSaleSettings()
    {
        TradeRowSettings s;
        for (int c : {tcServiceName, tcCodeCellar, tcNameCellar, tcBarCode, tcDes})
            s.shown[c] = true;
        s.startColumn = tcCodeObject;
        return s;
    }

    // Types a value into a cell of the current row as the grid does, and closes its editor (with Enter or
    // not).
    static void pType(TSal_TradeRows &rows, int column, const QString &text, bool enter = false)
    {
        if (!rows.isActiveWindow()) {
            rows.show();
            rows.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&rows));
        }
        TMyDBGrid *grid = rows.MyDBGrid_Exportation;
        grid->setFocus();
        grid->SetSelectedIndex(column);
        const QModelIndex cell = grid->currentIndex();
        QVERIFY(cell.isValid());
        static_cast<QAbstractItemView *>(grid)->edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(editor, qPrintable(QStringLiteral("no cell editor in ") + fTradeColumnField(column)));
        editor->selectAll();
        // Keys for Latin text, as typed; other text as an input method gives it.
        if (text.toLatin1() == text.toUtf8())
            QTest::keyClicks(editor, text);
        else
            editor->insert(text);
        if (enter) {
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            Q_EMIT grid->itemDelegate()->commitData(editor);
            Q_EMIT grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')")));
        // A carton of 12 pieces (118 carton, 101 piece), goods weighed in kilograms (100) whose count of
        // pieces may vary by 10%, a screw of one unit, an item no longer sold, and a service; company 2 has
        // an item of the same code.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, "
            "NameObject, RNScruple, RNSecScruple, "
            "Each, Equal, ActiveTolerance, Tolerance, Active) VALUES "
            "(1, 1, 'C1', 'آب معدنی', 118, 101, 1, 12, 0, 0, 1), (1, 3, 'S1', 'پیچ', "
            "101, NULL, 0, 0, 0, 0, 1), "
            "(1, 4, 'OLD', 'کهنه', 101, NULL, 0, 0, 0, 0, 0), (1, 2, 'T1', 'مرغ', 100, 101, 1, 1, 1, 10, 1), "
            "(2, 9, 'C1', 'دیگری', "
            "101, NULL, 0, 0, 0, 0, 1)")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject, RNScruple, BarCode, Priority, "
            "DefaultValue) VALUES (1, 1, 1, 118, 'CT-1', 1, NULL), (1, 2, 1, 101, 'PC-1', 1, 6), "
            "(1, 3, 1, 101, 'PC-2', 2, NULL), (1, 4, 3, 101, 'SC-1', 1, NULL)")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) "
                                "VALUES (500, 1, '500', 'انبار فروش'), (501, 1, '501', 'انبار دوم')")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, "
                                    "ServiceName, RNScruple, KindService) "
                                    "VALUES (1, 7, 'SV1', 'نصب', 101, 0)")));
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    // A new row: numbered, temporary, of the form's kind with the header's warehouse.
    void newRow()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.value(QStringLiteral("Row")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("DIndexStatus")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("DRefServiceName")).toInt(), 1);
        QCOMPARE(r.asString(QStringLiteral("ServiceName")), QStringLiteral("کالا"));
        QCOMPARE(r.value(QStringLiteral("RNCellar")).toInt(), 500);
        QVERIFY(r.value(QStringLiteral("DRecNo")).isNull());
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcCodeObject));
    }

    // A product typed by its code, its name or scanned completes the row: item, unit, both units'
    // quantities, the barcode of its unit; another company's item of the same code is not taken.
    void productFillsRow_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("priQty");
        QTest::addColumn<QString>("forQty");
        QTest::addColumn<QString>("barcode");
        QTest::newRow("code") << int(tcCodeObject) << "C1" << 1 << 118 << "0"
                              << "0"
                              << "0"
                              << "CT-1";
        QTest::newRow("name") << int(tcNameObject) << "پیچ" << 3 << 101 << "0"
                              << "0"
                              << "0"
                              << "SC-1";
        // A barcode of the second unit: the row in pieces, its default quantity 6 (half a carton).
        QTest::newRow("barcode of pieces") << int(tcBarCode) << "PC-1" << 1 << 101 << "6"
                                           << "0.5"
                                           << "6"
                                           << "PC-1";
        // No default quantity: one carton.
        QTest::newRow("barcode of cartons") << int(tcBarCode) << "CT-1" << 1 << 118 << "1"
                                            << "1"
                                            << "12"
                                            << "CT-1";
    }
    void productFillsRow()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(int, item);
        QFETCH(int, unit);
        QFETCH(QString, qty);
        QFETCH(QString, priQty);
        QFETCH(QString, forQty);
        QFETCH(QString, barcode);
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, column, typed, true);
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(r.value(QStringLiteral("RNObject")).toInt(), item);
        QCOMPARE(r.value(QStringLiteral("RNScruple")).toInt(), unit);
        QCOMPARE(r.value(QStringLiteral("PriScruple")).toInt(), item == 1 ? 118 : 101);
        QCOMPARE(r.value(QStringLiteral("ForScruple")).toInt(), item == 1 ? 101 : 0);
        QCOMPARE(fNumber(r, QStringLiteral("Qty")), qty);
        QCOMPARE(fNumber(r, QStringLiteral("PriQty")), priQty);
        QCOMPARE(fNumber(r, QStringLiteral("ForQty")), forQty);
        QCOMPARE(r.asString(QStringLiteral("BarCode")), barcode);
        QVERIFY(!r.asString(QStringLiteral("NameObject")).isEmpty());
        // Enter after a product goes to the quantity.
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcQty));
        QVERIFY(fShownMessages().isEmpty());
    }

    // A code that finds nothing (unknown, an item no longer sold) leaves the row without an item, says so,
    // and Enter stays on the code.
    void unknownCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown") << "ZZ";
        QTest::newRow("inactive") << "OLD";
        QTest::newRow("quoted") << "C1' OR '1'='1";
    }
    void unknownCode()
    {
        QFETCH(QString, code);
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"), true);
        QCOMPARE(rows.ADO_Exportation.value(QStringLiteral("RNObject")).toInt(), 3);
        ScriptedResponder::clear();
        pType(rows, tcCodeObject, code, true);
        QCOMPARE(rows.ADO_Exportation.value(QStringLiteral("RNObject")).toInt(), 0);
        QVERIFY(rows.ADO_Exportation.asString(QStringLiteral("NameObject")).isEmpty());
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcCodeObject));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کالا وجود ندارد.")});
    }

    // A service by its code: its unit, no warehouse and no barcode.
    void serviceRow()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        DataSet &r = rows.ADO_Exportation;
        r.edit();
        r.setValue(QStringLiteral("DRefServiceName"), 2);
        r.setValue(QStringLiteral("CodeObject"), QStringLiteral("SV1"));
        r.post();
        rows.pManageData(tcCodeObject);
        QCOMPARE(r.value(QStringLiteral("RNObject")).toInt(), 7);
        QCOMPARE(r.asString(QStringLiteral("NameObject")), QStringLiteral("نصب"));
        QCOMPARE(r.value(QStringLiteral("RNScruple")).toInt(), 101);
        QVERIFY(r.value(QStringLiteral("RNCellar")).isNull());
        QVERIFY(r.value(QStringLiteral("BarCode")).isNull());
    }

    // Quantities in both units, exact: a carton is 12 pieces.
    void twoUnits_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("priQty");
        QTest::addColumn<QString>("forQty");
        QTest::newRow("2 cartons") << 118 << "2"
                                   << "2"
                                   << "24";
        QTest::newRow("30 pieces") << 101 << "30"
                                   << "2.5"
                                   << "30";
        QTest::newRow("3 pieces") << 101 << "3"
                                  << "0.25"
                                  << "3";
        QTest::newRow("10 pieces") << 101 << "10"
                                   << "0.833333"
                                   << "10";
        QTest::newRow("1/3 carton") << 118 << "0.333333"
                                    << "0.333333"
                                    << "3.999996";
    }
    void twoUnits()
    {
        QFETCH(int, unit);
        QFETCH(QString, qty);
        QFETCH(QString, priQty);
        QFETCH(QString, forQty);
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("C1"));
        DataSet &r = rows.ADO_Exportation;
        r.edit();
        r.setValue(QStringLiteral("RNScruple"), unit);
        r.post();
        pType(rows, tcQty, qty);
        QCOMPARE(fNumber(r, QStringLiteral("PriQty")), priQty);
        QCOMPARE(fNumber(r, QStringLiteral("ForQty")), forQty);
        // The row passes its quantity check in either unit.
        r.edit();
        r.setValue(QStringLiteral("Rate"), QStringLiteral("1000"));
        r.post();
        QVERIFY(!rows.fErrorRow());
    }

    // Enter in the quantity of an item with two units opens the unit panel; switching to the second unit
    // there writes the row in pieces; an item of one unit moves straight on.
    void unitPanel()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("C1"), true);
        pType(rows, tcQty, QStringLiteral("2"), true);
        QVERIFY(rows.Panel_SelectScruple->isVisible());
        QCOMPARE(rows.Panel_SelectScruple->Panel_ScrupleMyEdit_TwoFix->text(), QStringLiteral("24"));
        rows.Panel_SelectScruple->Panel_ScrupleAclTwoExecute();
        rows.Panel_SelectScruple->Panel_ScrupleAclOkExecute();
        QVERIFY(!rows.Panel_SelectScruple->isVisible());
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(r.value(QStringLiteral("RNScruple")).toInt(), 101);
        QCOMPARE(fNumber(r, QStringLiteral("Qty")), QStringLiteral("24"));
        QCOMPARE(fNumber(r, QStringLiteral("PriQty")), QStringLiteral("2"));
        // The barcode follows the unit: the pieces' first by priority.
        QCOMPARE(r.asString(QStringLiteral("BarCode")), QStringLiteral("PC-1"));
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcRate));

        TSal_TradeRows one;
        pOpen(one);
        one.show();
        pType(one, tcCodeObject, QStringLiteral("S1"), true);
        pType(one, tcQty, QStringLiteral("5"), true);
        QVERIFY(!one.Panel_SelectScruple->isVisible());
        QCOMPARE(one.MyDBGrid_Exportation->SelectedIndex(), int(tcRate));
    }

    // Ten percent on 24 kilograms: the pieces may lie between 21.6 and 26.4; 27 is refused with the sale
    // rows' message and the panel stays; 25 is kept as typed. Without tolerances in the system a typed
    // change is not confirmed until the unit is switched.
    void toleranceBand()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("T1"), true);
        pType(rows, tcQty, QStringLiteral("24"), true);
        TClr_ScruplePanel *panel = rows.Panel_SelectScruple;
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->Panel_ScrupleStaticText_Two->text(), QStringLiteral("(26.4) .. (21.6)"));
        panel->Panel_ScrupleMyEdit_Two->setText(QStringLiteral("27"));
        QTest::keyClick(panel->Panel_ScrupleMyEdit_Two, Qt::Key_Return);
        QVERIFY(panel->isVisible());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مقدار ورودي نا معتبر است.")});
        panel->Panel_ScrupleMyEdit_Two->setText(QStringLiteral("25"));
        QTest::keyClick(panel->Panel_ScrupleMyEdit_Two, Qt::Key_Return);
        QVERIFY(!panel->isVisible());
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(fNumber(r, QStringLiteral("PriQty")), QStringLiteral("24"));
        QCOMPARE(fNumber(r, QStringLiteral("ForQty")), QStringLiteral("25"));
        // Typing a price keeps the pieces weighed.
        pType(rows, tcRate, QStringLiteral("10"));
        QCOMPARE(fNumber(r, QStringLiteral("ForQty")), QStringLiteral("25"));

        // (the system allows no tolerances, as a new company has it)
        QVERIFY(!ClrSession.ClrUseTolerance);
        TSal_TradeRows other;
        pOpen(other);
        other.show();
        pType(other, tcCodeObject, QStringLiteral("T1"), true);
        pType(other, tcQty, QStringLiteral("24"), true);
        QTest::keyClick(other.Panel_SelectScruple->Panel_ScrupleMyEdit_Two, Qt::Key_5);
        QVERIFY(!other.Panel_SelectScruple->SpeedButton1->isEnabled());
        QTest::keyClick(other.Panel_SelectScruple->Panel_ScrupleMyEdit_Two, Qt::Key_Return);
        QVERIFY(other.Panel_SelectScruple->isVisible());
    }

    // The amount of a row is its quantity times its price rounded once to whole rials, halves away from
    // zero; a typed amount gives the price at four decimals.
    void amounts_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::newRow("half up") << "3"
                                 << "333.5"
                                 << "1001";
        QTest::newRow("below half") << "3"
                                    << "333.4999"
                                    << "1000";
        QTest::newRow("fraction of a unit") << "0.25"
                                            << "1002"
                                            << "251";
        QTest::newRow("past a double's digits") << "7"
                                                << "1234567890123.4567"
                                                << "8641975230864";
        QTest::newRow("second unit") << "0.833333"
                                     << "120000"
                                     << "100000";
    }
    void amounts()
    {
        QFETCH(QString, qty);
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        QCOMPARE(fRowAmount(fDec(qty), fMon(rate)).toString(), amount);
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"));
        pType(rows, tcQty, qty);
        pType(rows, tcRate, rate);
        QCOMPARE(fNumber(rows.ADO_Exportation, QStringLiteral("Amount")), amount);
        QCOMPARE(rows.fSumAmount().toString(), amount);
    }

    // A currency price at an exchange rate gives the rial price and amount; a currency amount typed gives
    // its price; a row with a currency price and no rate, or no currency, is refused.
    void currencyRow()
    {
        TradeRowSettings s = fSaleSettings();
        for (int c : {tcNameValuta, tcCurRate, tcCurAmount, tcCurEqualRate})
            s.shown[c] = true;
        TSal_TradeRows rows;
        pOpen(rows, s);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"));
        pType(rows, tcQty, QStringLiteral("4"));
        pType(rows, tcCurRate, QStringLiteral("12.75"));
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(fNumber(r, QStringLiteral("CurAmount")), QStringLiteral("51"));
        ScriptedResponder::clear();
        QVERIFY(rows.fErrorRow());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("نرخ برابری ارز را وارد کنيد.")});
        pType(rows, tcCurEqualRate, QStringLiteral("500000.5"));
        QCOMPARE(fNumber(r, QStringLiteral("Rate")), QStringLiteral("6375006.375"));
        QCOMPARE(fNumber(r, QStringLiteral("Amount")), QStringLiteral("25500026"));
        pType(rows, tcCurAmount, QStringLiteral("60"));
        QCOMPARE(fNumber(r, QStringLiteral("CurRate")), QStringLiteral("15"));
        QCOMPARE(fNumber(r, QStringLiteral("Amount")), QStringLiteral("30000030"));
        ScriptedResponder::clear();
        QVERIFY(rows.fErrorRow());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("نوع ارز را مشخص کنيد.")});
        r.edit();
        r.setValue(QStringLiteral("RNValuta"), 1);
        r.setValue(QStringLiteral("NameValuta"), QStringLiteral("دلار"));
        r.post();
        QVERIFY(!rows.fErrorRow());
        QCOMPARE(rows.fSumCurAmount().toString(), QStringLiteral("60"));
    }

    // Enter on a cell that is not being edited moves on as after typing.
    void enterWithoutEditing()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"));
        rows.MyDBGrid_Exportation->SetSelectedIndex(tcRate);
        rows.MyDBGrid_Exportation->setFocus();
        QTest::keyClick(rows.MyDBGrid_Exportation, Qt::Key_Return);
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcAmount));
    }

    // Enter on the item code of a row without its item, typed or not, offers the items' list to pick from
    // (a new user is not left with a row added and no word of how items are chosen); the item picked fills
    // the row and Enter goes on to the quantity. Without the document's picker the goods list opens, once,
    // and with nothing picked Enter stays on the code.
    void enterOnEmptyCodePicks_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("cell not being edited") << false;
        QTest::newRow("code left empty") << true;
    }
    void enterOnEmptyCodePicks()
    {
        QFETCH(bool, editing);
        {
            TSal_TradeRows rows;
            int asked = 0;
            rows.vHooks.pickProducts = [&asked](QWidget *, int kind) {
                ++asked;
                return QList<TradeProduct>{{kind, QStringLiteral("S1")}};
            };
            pOpen(rows);
            rows.show();
            if (editing) {
                pType(rows, tcCodeObject, QString(), true);
            } else {
                rows.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&rows));
                rows.MyDBGrid_Exportation->SetSelectedIndex(tcCodeObject);
                rows.MyDBGrid_Exportation->setFocus();
                QTest::keyClick(rows.MyDBGrid_Exportation, Qt::Key_Return);
            }
            QCOMPARE(asked, 1);
            QCOMPARE(rows.ADO_Exportation.recordCount(), 1);
            QCOMPARE(rows.ADO_Exportation.value(QStringLiteral("RNObject")).toInt(), 3);
            QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcQty));
        }
        ScriptedResponder::clear();
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QString(), true);
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, QStringLiteral("Form"));
        QCOMPARE(rows.ADO_Exportation.recordCount(), 1);
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcCodeObject));
    }

    void rateOfAmount()
    {
        QCOMPARE(fRateOfAmount(fMon(u"1000"), fDec(u"3"))->toString(), QStringLiteral("333.3333"));
        QCOMPARE(fRateOfAmount(fMon(u"2000"), fDec(u"3"))->toString(), QStringLiteral("666.6667"));
        QVERIFY(!fRateOfAmount(fMon(u"1000"), Decimal()));
        // Prices kept at three decimals, and a fraction of a unit priced exactly.
        QCOMPARE(fRateOfAmount(fMon(u"1000000"), fDec(u"3"), 3)->toString(), QStringLiteral("333333.333"));
        QCOMPARE(fRateOfAmount(fMon(u"1000"), fDec(u"0.4"), 3)->toString(), QStringLiteral("2500"));
        QCOMPARE(fRowAmount(fDec(u"0.4"), fMon(u"2500")).toString(), QStringLiteral("1000"));
        QCOMPARE(fRowCurAmount(fDec(u"3"), fMon(u"1.0005")).toString(), QStringLiteral("3.002"));
        QCOMPARE(fRialRate(fMon(u"12.75"), fDec(u"500000.5")).toString(), QStringLiteral("6375006.375"));
    }

    // The row's check: the first fault with its message and column; a gift skips the price tests.
    void rowFault_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("pri");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("gift");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("column");
        QTest::newRow("no item") << "" << 101 << "1"
                                 << "1"
                                 << "10" << false << "کد کالا را وارد کنيد" << int(tcCodeObject);
        QTest::newRow("no unit") << "پیچ" << 0 << "1"
                                 << "1"
                                 << "10" << false << "واحد سنجش را وارد کنيد" << int(tcNameScruple);
        QTest::newRow("no quantity") << "پیچ" << 101 << "0"
                                     << "0"
                                     << "10" << false << "مقدار کالا را وارد کنيد" << int(tcQty);
        QTest::newRow("negative price") << "پیچ" << 101 << "1"
                                        << "1"
                                        << "-1" << false << "في ريالي را وارد کنيد." << int(tcRate);
        QTest::newRow("zero price asked")
            << "پیچ" << 101 << "1"
            << "1"
            << "0" << false << "مبلغ وارد نشده است آيا مايل به ادامه هستيد؟" << int(tcRate);
        QTest::newRow("gift at no price") << "پیچ" << 101 << "1"
                                          << "1"
                                          << "0" << true << "" << -1;
        QTest::newRow("unconverted") << "پیچ" << 101 << "2"
                                     << "1"
                                     << "10" << false << "مقدار رديف را دوباره وارد کنيد." << int(tcQty);
        QTest::newRow("passes") << "پیچ" << 101 << "2"
                                << "2"
                                << "10" << false << "" << -1;
    }
    void rowFault()
    {
        QFETCH(QString, name);
        QFETCH(int, unit);
        QFETCH(QString, qty);
        QFETCH(QString, pri);
        QFETCH(QString, rate);
        QFETCH(bool, gift);
        QFETCH(QString, message);
        QFETCH(int, column);
        TradeRowValues row;
        row.nameObject = name;
        row.rnScruple = unit;
        row.qty = fDec(qty);
        row.priQty = fDec(pri);
        row.rate = fMon(rate);
        row.isGift = gift;
        const std::optional<TradeRowFault> fault = fRowFault(fSaleSettings(), row);
        QCOMPARE(fault ? fault->message : QString(), message);
        QCOMPARE(fault ? fault->column : -1, column);
    }

    // Leaving a row without an item is refused with the check's message, and the row stays current; the
    // empty row at the end is left freely.
    void leavingRowChecked()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"));
        pType(rows, tcQty, QStringLiteral("1"));
        pType(rows, tcRate, QStringLiteral("10"));
        rows.AclInsertExecute();
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(r.recNo(), 2);
        // The blank new row is left without a word.
        r.first();
        QCOMPARE(r.recNo(), 1);
        QVERIFY(fShownMessages().isEmpty());
        // A code that named nothing is not.
        r.last();
        pType(rows, tcCodeObject, QStringLiteral("ZZ"));
        ScriptedResponder::clear();
        r.first();
        QCOMPARE(r.recNo(), 2);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد کالا را وارد کنيد")});
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcCodeObject));
        // The save's check of all rows finds it too.
        ScriptedResponder::clear();
        QVERIFY(rows.fErrorAllRow());
        QCOMPARE(r.recNo(), 2);
    }

    // A row that passes takes the header's values it lacks.
    void passingRowTakesHeader()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        rows.vDefaults.refSaleMethod = 4;
        rows.vDefaults.saleMethodName = QStringLiteral("حضوری");
        rows.vDefaults.rcptMethod = 1;
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"));
        pType(rows, tcQty, QStringLiteral("1"));
        pType(rows, tcRate, QStringLiteral("10"));
        QVERIFY(!rows.fErrorRow());
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(r.value(QStringLiteral("DRefSaleMethod")).toInt(), 4);
        QCOMPARE(r.asString(QStringLiteral("SaleMethodName")), QStringLiteral("حضوری"));
        QCOMPARE(r.value(QStringLiteral("DIndexRcptMethod")).toInt(), 1);
        QCOMPARE(r.asString(QStringLiteral("RcptMethodName")), QStringLiteral("نقدي"));
    }

    // Deleting the third of five rows numbers the two after it 3 and 4 and marks them for saving; a row a
    // later document was built on stays; deleting the only row leaves one empty row.
    void deleteRows()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        DataSet &r = rows.ADO_Exportation;
        for (int i = 2; i <= 5; ++i)
            rows.AclInsertExecute();
        QCOMPARE(r.recordCount(), 5);
        for (int i = 1; i <= 5; ++i) {
            r.setRecNo(i);
            r.edit();
            r.setValue(QStringLiteral("Des"), QString::number(i));
            r.setValue(QStringLiteral("SaveRecord"), 0);
            r.post();
        }
        r.setRecNo(3);
        rows.AclDelExecute();
        QCOMPARE(r.recordCount(), 4);
        QStringList shown;
        for (int i = 0; i < r.recordCount(); ++i)
            shown << QStringLiteral("%1:%2:%3")
                         .arg(r.valueAt(i, QStringLiteral("Row")).toString(),
                              r.valueAt(i, QStringLiteral("Des")).toString(),
                              r.valueAt(i, QStringLiteral("SaveRecord")).toString());
        QCOMPARE(shown, (QStringList{"1:1:0", "2:2:0", "3:4:1", "4:5:1"}));

        r.setRecNo(1);
        r.edit();
        r.setValue(QStringLiteral("UseRecNo"), 1);
        r.post();
        rows.AclDelExecute();
        QCOMPARE(r.recordCount(), 4);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "به دليل صدور اسناد بعدي بر مبناي اين سند امکان حذف وجود ندارد.")});

        TSal_TradeRows only;
        pOpen(only);
        only.AclDelExecute();
        QCOMPARE(only.ADO_Exportation.recordCount(), 1);
        QVERIFY(only.ADO_Exportation.value(QStringLiteral("RNObject")).isNull());
    }

    // A row inserted at the current one takes its number and moves the rest down; a copy is a new row.
    void insertAndCopyRows()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        DataSet &r = rows.ADO_Exportation;
        pType(rows, tcCodeObject, QStringLiteral("S1"));
        pType(rows, tcQty, QStringLiteral("2"));
        pType(rows, tcRate, QStringLiteral("10"));
        rows.AclDCopyRowExecute();
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(r.value(QStringLiteral("Row")).toInt(), 2);
        QCOMPARE(r.value(QStringLiteral("RNObject")).toInt(), 3);
        QCOMPARE(fNumber(r, QStringLiteral("Amount")), QStringLiteral("20"));
        QVERIFY(r.value(QStringLiteral("AutoNumber")) != r.valueAt(0, QStringLiteral("AutoNumber")));
        rows.AclRelocationExecute();
        QCOMPARE(r.recordCount(), 3);
        QCOMPARE(r.value(QStringLiteral("Row")).toInt(), 2);
        QVERIFY(r.value(QStringLiteral("RNObject")).isNull());
        QStringList numbers;
        for (int i = 0; i < r.recordCount(); ++i)
            numbers << r.valueAt(i, QStringLiteral("Row")).toString() + u':' +
                           r.valueAt(i, QStringLiteral("RNObject")).toString();
        numbers.sort();
        QCOMPARE(numbers, (QStringList{"1:3", "2:", "3:3"}));
    }

    // On a form that lists each item once, an item entered again removes the new row and lands on the
    // quantity of the row that has it.
    void repeatedItem()
    {
        TradeRowSettings settings = fSaleSettings();
        settings.noDuplicateObject = true;
        TSal_TradeRows rows;
        pOpen(rows, settings);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"), true);
        rows.AclInsertExecute();
        pType(rows, tcCodeObject, QStringLiteral("S1"), true);
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.value(QStringLiteral("RNObject")).toInt(), 3);
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcQty));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کالا تکراري ميباشد.")});
    }

    // The scanner: a barcode fills an empty row, another starts a row, a second scan of one adds to it.
    void scanner()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        // Priced rows: no question about a missing price as each scan leaves its row.
        rows.vHooks.price = [](const TradePriceRequest &) -> std::optional<TradePrice> {
            TradePrice price;
            price.rate = fMon(u"100");
            return price;
        };
        rows.show();
        QVERIFY(rows.pBarcodeManage(QStringLiteral("CT-1")));
        QVERIFY(rows.pBarcodeManage(QStringLiteral("SC-1")));
        QVERIFY(rows.pBarcodeManage(QStringLiteral("CT-1")));
        QVERIFY(!rows.pBarcodeManage(QStringLiteral("NONE")));
        DataSet &r = rows.ADO_Exportation;
        QStringList shown;
        for (int i = 0; i < r.recordCount(); ++i)
            shown << r.valueAt(i, QStringLiteral("RNObject")).toString() + u'x' +
                         fQuantityFromText(r.valueAt(i, QStringLiteral("Qty")).toString()).toString();
        // The unknown barcode leaves no row.
        QCOMPARE(shown, (QStringList{"1x2", "3x1"}));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("بارکد وجود ندارد.")});
        r.setRecNo(1);
        QCOMPARE(fNumber(r, QStringLiteral("ForQty")), QStringLiteral("24"));
    }

    // The price of a row comes through the document's hook when its product or quantity was typed, and
    // its amount follows; a form priced by an earlier one does not ask.
    void priceHook()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        QList<TradePriceRequest> asked;
        rows.vHooks.price = [&](const TradePriceRequest &request) -> std::optional<TradePrice> {
            asked << request;
            TradePrice price;
            price.rate = fMon(u"1250.5");
            price.refSalePrice = 77;
            price.editRate = false;
            return price;
        };
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("C1"));
        pType(rows, tcQty, QStringLiteral("3"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.last().item, 1);
        QCOMPARE(asked.last().unit, 118);
        QCOMPARE(asked.last().qty.toString(), QStringLiteral("3"));
        QCOMPARE(asked.last().forQty.toString(), QStringLiteral("36"));
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(fNumber(r, QStringLiteral("Rate")), QStringLiteral("1250.5"));
        QCOMPARE(fNumber(r, QStringLiteral("Amount")), QStringLiteral("3752"));
        QCOMPARE(r.value(QStringLiteral("RefSalePrice")).toInt(), 77);
        // A declared price that may not be changed closes the price cell.
        QVERIFY(!fCellEditable(rows.fSettings(), rows.fRowState(), tcRate, true));

        TradeRowSettings earlier = fSaleSettings();
        earlier.pricedEarlier = 1;
        TSal_TradeRows basis;
        pOpen(basis, earlier);
        int calls = 0;
        basis.vHooks.price = [&](const TradePriceRequest &) -> std::optional<TradePrice> {
            ++calls;
            return std::nullopt;
        };
        basis.show();
        pType(basis, tcCodeObject, QStringLiteral("C1"));
        QCOMPARE(calls, 0);
    }

    // Which cells of a row are open, by the row and the form.
    void openColumns_data()
    {
        QTest::addColumn<int>("firstForm");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("usedLater");
        QTest::addColumn<bool>("changePriceRight");
        QTest::addColumn<bool>("fromSpecial");
        QTest::addColumn<QString>("open");
        QTest::addColumn<bool>("basisColumn");
        QTest::addColumn<bool>("typedReference");
        QTest::newRow("empty goods row")
            << 1 << 1 << false << false << false << false
            << "ServiceName,CodeCellar,NameCellar,BarCode,CodeObject,NameObject" << false << false;
        QTest::newRow("empty service row") << 1 << 2 << false << false << false << false
                                           << "ServiceName,CodeObject,NameObject" << false << false;
        QTest::newRow("goods row with its item")
            << 1 << 1 << true << false << false << false
            << "BarCode,CodeObject,NameObject,NameScruple,Qty,Rate,Amount,Des" << false << false;
        QTest::newRow("quantity from an attribute")
            << 1 << 1 << true << false << false << true << "BarCode,CodeObject,NameObject,Rate,Amount,Des"
            << false << false;
        QTest::newRow("used by a later document")
            << 1 << 1 << true << true << false << false << "Qty" << false << false;
        QTest::newRow("used later, with the price right")
            << 1 << 1 << true << true << true << false << "Qty,Rate,Amount" << false << false;
        QTest::newRow("built on a sale form")
            << 2 << 1 << true << false << false << false << "AdvertNo,Qty,Rate,Amount,Des" << false << false;
        QTest::newRow("start form of a process")
            << 4 << 1 << true << false << false << false
            << "AdvertNo,BarCode,CodeObject,NameObject,Qty,Rate,Amount,Des" << false << false;
        // A first form that chooses its own bases (a purchase invoice): the basis number on free rows too.
        QTest::newRow("first form choosing its bases")
            << 1 << 1 << false << false << false << false
            << "AdvertNo,ServiceName,CodeCellar,NameCellar,BarCode,CodeObject,NameObject" << true << false;
        QTest::newRow("its bases, used later")
            << 1 << 1 << true << true << false << false << "Qty" << true << false;
        // Rows typed without a basis that carry a reference number of their own (service purchases).
        QTest::newRow("typed reference")
            << 1 << 2 << true << false << false << false
            << "AdvertNo,CodeObject,NameObject,NameScruple,Qty,Rate,Amount,Des" << false << true;
        QTest::newRow("typed reference, used later")
            << 1 << 2 << true << true << false << false << "Qty" << false << true;
    }
    void openColumns()
    {
        QFETCH(int, firstForm);
        QFETCH(int, kind);
        QFETCH(bool, named);
        QFETCH(bool, usedLater);
        QFETCH(bool, changePriceRight);
        QFETCH(bool, fromSpecial);
        QFETCH(QString, open);
        QFETCH(bool, basisColumn);
        QFETCH(bool, typedReference);
        TradeRowSettings s = fSaleSettings();
        s.firstForm = firstForm;
        s.basisColumn = basisColumn;
        s.typedReference = typedReference;
        s.changePriceRight = changePriceRight;
        TradeRowState row;
        row.kind = kind;
        row.named = named;
        row.usedLater = usedLater;
        row.hasMainUnit = named;
        row.quantityFromSpecial = fromSpecial;
        const std::array<bool, TradeColumnCount> columns = fOpenColumns(s, row);
        QStringList opened;
        for (int c = 0; c < TradeColumnCount; ++c)
            if (columns[c]) opened << fTradeColumnField(c);
        QCOMPARE(opened.join(u','), open);
    }

    // A document's row accounts (a purchase invoice's counterpart and cost centre per row) open on a row
    // with its product while nothing was built on it; the counterpart only with kinds to choose from.
    void rowAccountColumns_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("usedLater");
        QTest::addColumn<bool>("kinds");
        QTest::addColumn<QString>("open");
        QTest::newRow("row with its product") << true << false << true << "CodeFormal,CodeCostCenter";
        QTest::newRow("no counterpart kinds") << true << false << false << "CodeCostCenter";
        QTest::newRow("empty row") << false << false << true << "";
        QTest::newRow("used by a later document") << true << true << true << "";
    }
    void rowAccountColumns()
    {
        QFETCH(bool, named);
        QFETCH(bool, usedLater);
        QFETCH(bool, kinds);
        QFETCH(QString, open);
        TradeRowSettings s = fSaleSettings();
        QVERIFY(!fTradeColumnShown(s, tcCodeFormal) && !fTradeColumnShown(s, tcCodeCostCenter));
        s.shown[tcCodeFormal] = s.shown[tcCodeCostCenter] = true;
        if (kinds) s.formalKinds = {2, 3};
        TradeRowState row;
        row.named = named;
        row.usedLater = usedLater;
        const std::array<bool, TradeColumnCount> columns = fOpenColumns(s, row);
        QStringList opened;
        for (int c : {tcCodeFormal, tcCodeCostCenter})
            if (columns[c]) opened << fTradeColumnField(c);
        QCOMPARE(opened.join(u','), open);
    }

    // Without the amounts right no price or amount column is shown or open, and Enter passes over them.
    void amountColumnsHidden()
    {
        TradeRowSettings s = fSaleSettings();
        for (int c : {tcNameValuta, tcCurRate, tcCurAmount, tcCurEqualRate, tcDiscount, tcAddition})
            s.shown[c] = true;
        TradeRowState named;
        named.named = true;
        named.hasMainUnit = true;
        for (bool amounts : {true, false}) {
            s.showAmounts = amounts;
            const std::array<bool, TradeColumnCount> open = fOpenColumns(s, named);
            for (int c : {tcRate, tcAmount, tcCurRate, tcCurAmount, tcCurEqualRate, tcDiscount, tcAddition}) {
                QCOMPARE(fTradeColumnShown(s, c), amounts);
                QCOMPARE(open[c], amounts);
            }
            QVERIFY(fTradeColumnShown(s, tcQty) && fTradeColumnShown(s, tcNameValuta));
            QCOMPARE(fNextOpenColumn(s, open, tcQty), int(amounts ? tcRate : tcNameValuta));
        }
        // A row without a price is asked about only by a user who sees prices.
        TradeRowSettings rial = fSaleSettings();
        TradeRowValues row;
        row.nameObject = QStringLiteral("پیچ");
        row.rnScruple = 101;
        row.qty = row.priQty = fDec(QStringLiteral("2"));
        for (bool amounts : {true, false}) {
            rial.showAmounts = amounts;
            const std::optional<TradeRowFault> fault = fRowFault(rial, row, 3);
            QCOMPARE(fault.has_value() && fault->column == tcRate, amounts);
        }
        // Nor where rows are priced later; a negative price stays refused.
        rial.showAmounts = true;
        rial.askMissingPrice = false;
        QVERIFY(!fRowFault(rial, row, 3).has_value());
        row.rate = Money::fromText(QStringLiteral("-1")).value();
        const std::optional<TradeRowFault> negative = fRowFault(rial, row, 3);
        QVERIFY(negative && negative->kind == TradeRowFault::Error && negative->column == tcRate);
    }

    // A gift row, a row whose item is given elsewhere as a gift, a confirmed row and the rows of a gift
    // basis are not edited at all; nor is any row while the document is not being entered.
    void notEditable_data()
    {
        QTest::addColumn<bool>("gift");
        QTest::addColumn<bool>("giftElsewhere");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("giftBasis");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("editable");
        QTest::newRow("free row") << false << false << 1 << false << true << true;
        QTest::newRow("gift") << true << false << 1 << false << true << false;
        QTest::newRow("item given elsewhere") << false << true << 1 << false << true << false;
        QTest::newRow("confirmed") << false << false << 2 << false << true << false;
        QTest::newRow("gift basis") << false << false << 1 << true << true << false;
        QTest::newRow("not entering") << false << false << 1 << false << false << false;
    }
    void notEditable()
    {
        QFETCH(bool, gift);
        QFETCH(bool, giftElsewhere);
        QFETCH(int, status);
        QFETCH(bool, giftBasis);
        QFETCH(bool, editing);
        QFETCH(bool, editable);
        TradeRowSettings s = fSaleSettings();
        s.firstForm = 2;
        s.giftBasis = giftBasis;
        TradeRowState row;
        row.named = true;
        row.isGift = gift;
        row.giftElsewhere = giftElsewhere;
        row.status = status;
        QCOMPARE(fCellEditable(s, row, tcQty, editing), editable);
    }

    // Enter: the kind goes to the first column, the column the form skips is passed over, the description
    // and the last open column of the last row add a row, a row's last open column goes to the next row.
    void enterMoves()
    {
        TradeRowSettings s = fSaleSettings();
        s.startColumn = tcCodeCellar;
        TradeRowState named;
        named.named = true;
        named.hasMainUnit = true;
        const std::array<bool, TradeColumnCount> open = fOpenColumns(s, named);
        QCOMPARE(fNextOpenColumn(s, open, tcRate), int(tcAmount));
        QCOMPARE(fNextOpenColumn(s, open, tcAmount), int(tcDes));
        s.exceptColumn = tcDes;
        QCOMPARE(fNextOpenColumn(s, open, tcAmount), -1);
        QCOMPARE(fFirstRowColumn(s), int(tcCodeCellar));
        s.shown[tcAdvertNo] = true;
        QCOMPARE(fFirstRowColumn(s), int(tcAdvertNo));
        QVERIFY(!fEnterMovesOn(tcCodeObject, QStringLiteral("ZZ"), false));
        QVERIFY(fEnterMovesOn(tcCodeObject, QString(), false));
        QVERIFY(!fEnterMovesOn(tcNameObject, QString(), true));

        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"), true);
        pType(rows, tcQty, QStringLiteral("2"), true);
        pType(rows, tcRate, QStringLiteral("5"), true);
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcAmount));
        pType(rows, tcDes, QStringLiteral("x"), true);
        QCOMPARE(rows.ADO_Exportation.recordCount(), 2);
        QCOMPARE(rows.ADO_Exportation.recNo(), 2);
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcCodeObject));
    }

    // The kind of a row: services come from no warehouse, goods from the header's, an asset keeps the row's.
    void productKind()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        DataSet &r = rows.ADO_Exportation;
        rows.pSetKind(tkService);
        QCOMPARE(r.asString(QStringLiteral("ServiceName")), QStringLiteral("خدمات"));
        QVERIFY(r.value(QStringLiteral("RNCellar")).isNull());
        rows.pSetKind(tkGoods);
        QCOMPARE(r.value(QStringLiteral("RNCellar")).toInt(), 500);
        r.edit();
        r.setValue(QStringLiteral("RNCellar"), 501);
        r.post();
        rows.pSetKind(tkAsset);
        QCOMPARE(r.value(QStringLiteral("RNCellar")).toInt(), 501);
        QCOMPARE(r.asString(QStringLiteral("ServiceName")), QStringLiteral("دارایی ثابت"));
        // A fixed asset by its plaque, through the document's hook; sold by the piece.
        rows.vHooks.findAsset = [](const QString &plaque, const QString &) -> std::optional<TradeAsset> {
            if (plaque != QLatin1String("P-7")) return std::nullopt;
            return TradeAsset{70, plaque, QStringLiteral("خودرو")};
        };
        r.edit();
        r.setValue(QStringLiteral("CodeObject"), QStringLiteral("P-7"));
        r.post();
        rows.pManageData(tcCodeObject);
        QCOMPARE(r.value(QStringLiteral("RNObject")).toInt(), 70);
        QCOMPARE(r.value(QStringLiteral("RNScruple")).toInt(), 101);
        QVERIFY(r.value(QStringLiteral("RNCellar")).isNull());
    }

    // The unit panel's Enter by the form's unit choice: with the second unit chosen, Enter in the main
    // unit's box switches the row to the second unit and goes to the price.
    void unitChoiceEnter()
    {
        TradeRowSettings s = fSaleSettings();
        s.unitChoice = 2;
        TSal_TradeRows rows;
        pOpen(rows, s);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("C1"), true);
        DataSet &r = rows.ADO_Exportation;
        // The form sells in the second unit.
        QCOMPARE(r.value(QStringLiteral("RNScruple")).toInt(), 101);
        r.edit();
        r.setValue(QStringLiteral("RNScruple"), 118);
        r.post();
        pType(rows, tcQty, QStringLiteral("2"), true);
        QVERIFY(rows.Panel_SelectScruple->isVisible());
        QTest::keyClick(rows.Panel_SelectScruple->Panel_ScrupleMyEdit_One, Qt::Key_Return);
        QVERIFY(!rows.Panel_SelectScruple->isVisible());
        QCOMPARE(r.value(QStringLiteral("RNScruple")).toInt(), 101);
        QCOMPARE(fNumber(r, QStringLiteral("Qty")), QStringLiteral("24"));
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcRate));
    }

    // A row without a price is asked about: No keeps the row on its price, Yes lets it pass.
    void zeroPriceAsked()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"));
        pType(rows, tcQty, QStringLiteral("2"));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(rows.fErrorRow());
        QCOMPARE(rows.MyDBGrid_Exportation->SelectedIndex(), int(tcRate));
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("مبلغ وارد نشده است آيا مايل به ادامه هستيد؟")});
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(!rows.fErrorRow());
    }

    // Before a save the empty rows go and the rest close up; the kind, unit and row methods take no typing.
    void blankRowsAndPickedCells()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"));
        pType(rows, tcQty, QStringLiteral("1"));
        pType(rows, tcRate, QStringLiteral("10"));
        // The unit's cell opens no editor.
        TMyDBGrid *grid = rows.MyDBGrid_Exportation;
        grid->setFocus();
        grid->SetSelectedIndex(tcNameScruple);
        static_cast<QAbstractItemView *>(grid)->edit(grid->currentIndex());
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QVERIFY(fPickOnlyColumn(tcSaleMethodName) && fPickOnlyColumn(tcServiceName) &&
                !fPickOnlyColumn(tcRate));
        rows.AclInsertExecute();
        rows.AclInsertExecute();
        pType(rows, tcCodeObject, QStringLiteral("S1"));
        pType(rows, tcQty, QStringLiteral("3"));
        pType(rows, tcRate, QStringLiteral("10"));
        rows.AclInsertExecute();
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(r.recordCount(), 4);
        // The check walks the rows without the window hearing of each (its stock figures follow the row).
        QSignalSpy moved(&rows, &TSal_TradeRows::rowChanged);
        QVERIFY(!rows.fErrorAllRow());
        QCOMPARE(moved.size(), 2);
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(r.valueAt(1, QStringLiteral("Row")).toInt(), 2);
        QCOMPARE(fNumber(r, QStringLiteral("Qty")), QStringLiteral("1"));
        QCOMPARE(rows.fSumAmount().toString(), QStringLiteral("40"));
    }

    // Entering the rows while the document is entered asks the window whether its header is complete.
    void headerAskedOnEntry()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        QLineEdit header(&rows);
        rows.layout()->addWidget(&header);
        int asked = 0;
        rows.vHooks.headerComplete = [&] {
            ++asked;
            header.setFocus();
            return false;
        };
        rows.show();
        rows.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rows));
        header.setFocus();
        asked = 0;
        rows.MyDBGrid_Exportation->setFocus();
        QCOMPARE(asked, 1);
        QTRY_VERIFY(header.hasFocus());
        rows.MyDBGrid_Exportation->SetReadOnly(true);
        rows.MyDBGrid_Exportation->setFocus();
        QCOMPARE(asked, 1);
    }

    // A double click explains why a gift row takes no edits.
    void giftRowExplained()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        DataSet &r = rows.ADO_Exportation;
        r.edit();
        r.setValue(QStringLiteral("IsGift"), 1);
        r.post();
        Q_EMIT rows.MyDBGrid_Exportation->doubleClicked(rows.MyDBGrid_Exportation->currentIndex());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کالا انتخابي اشانتيون مي باشد.")});
    }

    // Embedded in a document window: a stored document's rows come with their names, read only while
    // browsing; a new document starts with one row; the save gets every row with exact amounts, a new
    // row without a key.
    void documentWindow()
    {
        QVERIFY(fRun(QStringLiteral(
            "CREATE TABLE dbo.Tbl_Test_SavedLines (Lines jsonb);"
            "CREATE FUNCTION dbo.SP_Test_SaveTrade(p_head jsonb, p_lines jsonb) RETURNS integer "
            "LANGUAGE sql AS $$ INSERT INTO dbo.Tbl_Test_SavedLines VALUES (p_lines) RETURNING 100 $$;"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
            "IndexDocument, "
            "DocumentDate, RefForm, RefProcess, IndexStatus) VALUES "
            "(1, 100, '1403/01/01', 1, 'F 1', 3002, '1403/02/01', 11, 1, 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, Qty, PriQty, ForQty, Rate, DIndexStatus) VALUES "
            "(1, 1002, 100, 2, 1, 3, 101, 4, 4, 0, 10, 1), (1, 1001, 100, 1, 1, 1, 118, 2, 2, 24, 1500.5, "
            "1)")));
        TForm_Test_TradeDocument form;
        form.show();
        QApplication::setActiveWindow(&form);
        DataSet &r = form.Rows->ADO_Exportation;
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(r.valueAt(0, QStringLiteral("DRecNo")).toInt(), 1001);
        QCOMPARE(r.valueAt(0, QStringLiteral("NameObject")).toString(), QStringLiteral("آب معدنی"));
        QCOMPARE(r.valueAt(1, QStringLiteral("NameScruple")).toString(), QStringLiteral("عدد"));
        QVERIFY(!form.Rows->fEditing());
        QCOMPARE(fNumber(r, QStringLiteral("Qty")), QStringLiteral("2"));

        form.AclNew->trigger();
        QVERIFY(form.Rows->fEditing());
        QCOMPARE(r.recordCount(), 1);
        pType(*form.Rows, tcCodeObject, QStringLiteral("C1"));
        pType(*form.Rows, tcQty, QStringLiteral("3"));
        pType(*form.Rows, tcRate, QStringLiteral("1234567890123.4567"));
        form.Rows->AclInsertExecute();
        form.AclOk->trigger();
        const QString saved =
            fSqlValue(QStringLiteral("SELECT jsonb_agg(jsonb_build_array(l->'DRecNo', l->>'Row', l->>'Qty', "
                                     "l->>'ForQty', l->>'Amount')) FROM dbo.Tbl_Test_SavedLines, "
                                     "jsonb_array_elements(Lines) l"));
        // The empty row went; the amount is exact to the rial.
        QCOMPARE(saved, QStringLiteral("[[null, \"1\", \"3\", \"36\", \"3703703670370\"]]"));
    }

    // An item with a related project gives it to its row; not while the header's contract names one, nor
    // when the company's settings say not to (as the log-in reads them).
    void relatedProject()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, "
                                    "NameProject) VALUES (1, 60, 'P60', "
                                    "'پروژه'); INSERT INTO Tbl_Clr_ProjectRelatedObjects (Company, RNObject, "
                                    "RNProject, RNGroupProject) "
                                    "VALUES (1, 3, 60, 70)")));
        const auto companySetting = [](bool noProject) {
            return fRun(
                QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, Sal_RelatedProject) VALUES "
                               "(1, ?) ON CONFLICT (Company) DO UPDATE SET Sal_RelatedProject = "
                               "EXCLUDED.Sal_RelatedProject"),
                {noProject ? 1 : 0});
        };
        for (const auto &[contract, noProject] :
             {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
            QVERIFY(companySetting(noProject));
            pReadSalesOptions();
            const bool none = contract || noProject;
            TradeRowSettings s = fSaleSettings();
            s.headerContract = contract;
            TSal_TradeRows rows;
            pOpen(rows, s);
            rows.show();
            pType(rows, tcCodeObject, QStringLiteral("S1"));
            QCOMPARE(rows.ADO_Exportation.value(QStringLiteral("DRefProject")).toInt(), none ? 0 : 60);
            QCOMPARE(rows.ADO_Exportation.asString(QStringLiteral("DCodeProject")),
                     none ? QString() : QStringLiteral("P60"));
        }
        QVERIFY(companySetting(false));
        pReadSalesOptions();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_ProjectRelatedObjects")));
    }

    // A row's description list: the standard descriptions of its system (sales unless told), or, for a
    // sale row while the company shows item attributes, the values of the row's item's attributes.
    void descriptionSource()
    {
        QCOMPARE(TSal_TradeRows::fDesSource(3).table, QStringLiteral("Tbl_Main_StandardDes"));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (61, 1, 'قطر', 1, 2);"
            "INSERT INTO Clr.Tbl_NewObjectSpecial (Company, RNGroup, RNObject, RNSpecial, Value)"
            " VALUES (1, 901, 3, 61, '8'), (1, 901, 1, 61, '10');"
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrObjectSpecial) VALUES (1, 1) ON CONFLICT"
            " (Company) DO UPDATE SET ClrObjectSpecial = 1")));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET ClrObjectSpecial = 0;"
                                        "DELETE FROM Clr.Tbl_NewObjectSpecial WHERE RNSpecial = 61;"
                                        "DELETE FROM Clr.Tbl_NewDefineSpecial WHERE RecNo = 61")));
        });
        const TSal_TradeRows::DesSource source = TSal_TradeRows::fDesSource(3);
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT string_agg(Description, ',') FROM ") + source.table +
                                     QStringLiteral(" WHERE Company = 1") + source.condition,
                                 source.values);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("قطر: 8"));
        // Another system's rows (service purchases, 5) are offered that system's standard descriptions,
        // whatever the item attributes.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_StandardDes (Company, RecNo, SystemCode, Description, DesName) VALUES"
            " (1, 951, 5, 'نصب در محل', 'نصب'), (1, 952, 6, 'تحویل فوری', 'تحویل')")));
        const auto standard = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_StandardDes WHERE RecNo IN (951, 952)")));
        });
        const TSal_TradeRows::DesSource services = TSal_TradeRows::fDesSource(3, 5);
        QSqlQuery offered =
            fOpenQuery(QStringLiteral("SELECT string_agg(Description, ',') FROM ") + services.table +
                           QStringLiteral(" WHERE Company = 1") + services.condition,
                       services.values);
        QVERIFY(offered.next());
        QCOMPARE(offered.value(0).toString(), QStringLiteral("نصب در محل"));
    }

    // An item whose group keeps serials opens the warehouse's serial window for its row once entered.
    void serialsOnEntry()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES "
            "(20, 1, 0, '20', 'موبایل');"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Active) "
            "VALUES "
            "(1, 5, 'SR1', 'گوشی', 101, 1); INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) "
            "VALUES (1, 5, 20); INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, "
            "CreateDate, "
            "Title, IsActive, Kind) VALUES (20, 1, 20, '1403/01/01', 'سریال', 1, 1)")));
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("SR1"), true);
        QTRY_COMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QCOMPARE(ScriptedResponder::shown().first().kind, QStringLiteral("Form"));
        QVERIFY2(ScriptedResponder::shown().first().caption.contains(QStringLiteral("سریال")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        ScriptedResponder::clear();
        pType(rows, tcCodeObject, QStringLiteral("S1"), true);
        QTest::qWait(20);
        QVERIFY(ScriptedResponder::shown().isEmpty());
    }

    // A document with a picker of its own: each product chosen there becomes a row of its own kind, the
    // first in the current row; its titles stand on the grid; a price worked back from a typed amount keeps
    // the document's decimals; rows from its bases keep the open figures given.
    void documentPickerAndBases()
    {
        TradeRowSettings s = fSaleSettings();
        s.titles[tcRate] = QStringLiteral("نرخ فاکتور");
        s.ratePlaces = 3;
        s.assets = false;
        s.basisColumn = true;
        s.shown[tcAdvertNo] = true;
        TSal_TradeRows rows;
        int asked = 0;
        rows.vHooks.pickProducts = [&asked](QWidget *, int kind) {
            ++asked;
            return QList<TradeProduct>{{kind, QStringLiteral("S1")}, {tkService, QStringLiteral("SV1")}};
        };
        int basis = 0;
        rows.vHooks.basisRows = [&basis] { ++basis; };
        pOpen(rows, s);
        rows.show();
        QCOMPARE(rows.MyDBGrid_Exportation->Columns()[tcRate]->Title().Caption(),
                 QStringLiteral("نرخ فاکتور"));
        QCOMPARE(rows.MyDBGrid_Exportation->Columns()[tcAmount]->Title().Caption(),
                 fTradeColumnTitle(tcAmount));
        rows.MyDBGrid_Exportation->SetSelectedIndex(tcCodeObject);
        rows.AclShowListExecute();
        QCOMPARE(asked, 1);
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(r.valueAt(0, QStringLiteral("RNObject")).toInt(), 3);
        QCOMPARE(r.valueAt(0, QStringLiteral("DRefServiceName")).toInt(), int(tkGoods));
        QCOMPARE(r.valueAt(1, QStringLiteral("RNObject")).toInt(), 7);
        QCOMPARE(r.valueAt(1, QStringLiteral("DRefServiceName")).toInt(), int(tkService));
        QCOMPARE(r.valueAt(1, QStringLiteral("RNCellar")).toInt(), 0);
        r.setRecNo(1);
        pType(rows, tcQty, QStringLiteral("3"));
        pType(rows, tcAmount, QStringLiteral("1000000"));
        QCOMPARE(r.asString(QStringLiteral("Rate")), QStringLiteral("333333.333"));
        // The basis number column opens the document's basis picker on a free row.
        rows.MyDBGrid_Exportation->SetSelectedIndex(tcAdvertNo);
        rows.AclShowListExecute();
        QCOMPARE(basis, 1);
        // Rows from its bases: the first into the current row, the rest after the rows.
        QCOMPARE(r.recNo(), 1);
        rows.pTakeBasisRows({{{QStringLiteral("recnoadvert"), 900},
                              {QStringLiteral("IndexAdvert"), 1002},
                              {QStringLiteral("AdvertNo"), QStringLiteral("12")},
                              {QStringLiteral("RNObject"), 1},
                              {QStringLiteral("CodeObject"), QStringLiteral("C1")},
                              {QStringLiteral("NameObject"), QStringLiteral("آب معدنی")},
                              {QStringLiteral("RNScruple"), 101},
                              {QStringLiteral("PriScruple"), 118},
                              {QStringLiteral("ForScruple"), 101},
                              {QStringLiteral("Qty"), QStringLiteral("5")},
                              {QStringLiteral("PriQty"), QStringLiteral("0.416667")},
                              {QStringLiteral("ForQty"), QStringLiteral("5")},
                              {QStringLiteral("Rate"), QStringLiteral("100")}},
                             {{QStringLiteral("RecNoAdvert"), 901},
                              {QStringLiteral("IndexAdvert"), 1002},
                              {QStringLiteral("RNObject"), 3},
                              {QStringLiteral("CodeObject"), QStringLiteral("S1")},
                              {QStringLiteral("NameObject"), QStringLiteral("پیچ")},
                              {QStringLiteral("Qty"), QStringLiteral("2")}}});
        QCOMPARE(r.recordCount(), 3);
        QCOMPARE(r.recNo(), 1);
        QCOMPARE(r.value(QStringLiteral("RecNoAdvert")).toInt(), 900);
        QCOMPARE(r.value(QStringLiteral("RNObject")).toInt(), 1);
        QCOMPARE(fQuantityFromText(r.asString(QStringLiteral("PriQty"))).toString(),
                 QStringLiteral("0.416667"));
        QCOMPARE(fMon(r.asString(QStringLiteral("Amount"))).toString(), QStringLiteral("500"));
        QCOMPARE(r.valueAt(2, QStringLiteral("RecNoAdvert")).toInt(), 901);
        QCOMPARE(r.valueAt(2, QStringLiteral("Row")).toInt(), 3);
    }

    // A document's own fields come with its rows and travel with a row copied.
    void documentFieldsTravel()
    {
        TSal_TradeRows rows;
        rows.pSetSettings(fSaleSettings());
        rows.ADO_Exportation.setCachedUpdates(true);
        rows.ADO_Exportation.setSql(
            TradeRowsData::fRowsSql(QStringLiteral("SELECT 1 AS Company, 1 AS Row, 3 AS RNObject, 'S1' AS "
                                                    "CodeObject, 77 AS RNFormal WHERE ?::integer IS NULL"),
                                     {QStringLiteral("RNFormal integer")}),
            {QVariant(QMetaType(QMetaType::Int))});
        rows.ADO_Exportation.open();
        rows.MyDBGrid_Exportation->SetDataSource(&rows.ADO_Exportation);
        rows.MyDBGrid_Exportation->SetReadOnly(false);
        QCOMPARE(rows.ADO_Exportation.value(QStringLiteral("RNFormal")).toInt(), 77);
        rows.AclDCopyRowExecute();
        QCOMPARE(rows.ADO_Exportation.recordCount(), 2);
        QCOMPARE(rows.ADO_Exportation.valueAt(1, QStringLiteral("RNFormal")).toInt(), 77);
        QCOMPARE(rows.ADO_Exportation.valueAt(1, QStringLiteral("Row")).toInt(), 2);
    }

    void kindsWithoutAssets()
    {
        TradeRowSettings s = fSaleSettings();
        s.assets = false;
        TSal_TradeRows rows;
        pOpen(rows, s);
        rows.show();
        // The list itself is read, so it is shown for real for once.
        ScriptedResponder::stop();
        const auto responder = qScopeGuard([] { ScriptedResponder::start(); });
        QStringList offered;
        QTimer::singleShot(0, &rows, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int i = 0; i < list->ADO_MultiList->recordCount(); ++i)
                offered << list->ADO_MultiList->valueAt(i, QStringLiteral("ServiceName")).toString();
            list->reject();
        });
        rows.MyDBGrid_Exportation->SetSelectedIndex(tcServiceName);
        rows.AclShowListExecute();
        QCOMPARE(offered.join(u','), QStringLiteral("کالا,خدمات"));
    }

    // Each column's picker opens its list, its query running without a fault (a failing one would show its
    // error first); a list closed without a choice changes nothing.
    void pickers_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("named");
        QTest::newRow("kind") << int(tcServiceName) << false;
        QTest::newRow("warehouse") << int(tcCodeCellar) << false;
        QTest::newRow("item") << int(tcCodeObject) << false;
        QTest::newRow("currency") << int(tcNameValuta) << true;
        QTest::newRow("sale centre") << int(tcDCodeSaleCenter) << true;
        QTest::newRow("project") << int(tcDCodeProject) << true;
        QTest::newRow("sale method") << int(tcSaleMethodName) << true;
        QTest::newRow("delivery site") << int(tcDeliverySiteName) << true;
        QTest::newRow("receipt method") << int(tcRcptMethodName) << true;
        QTest::newRow("description") << int(tcDes) << true;
    }
    void pickers()
    {
        QFETCH(int, column);
        QFETCH(bool, named);
        TradeRowSettings s = fSaleSettings();
        for (int c : {tcNameValuta, tcDCodeSaleCenter, tcDCodeProject, tcSaleMethodName, tcDeliverySiteName,
                      tcRcptMethodName})
            s.shown[c] = true;
        TSal_TradeRows rows;
        pOpen(rows, s);
        rows.show();
        if (named) pType(rows, tcCodeObject, QStringLiteral("S1"));
        ScriptedResponder::clear();
        rows.MyDBGrid_Exportation->SetSelectedIndex(column);
        rows.AclShowListExecute();
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY2(shown.size() == 1, qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QCOMPARE(shown.first().kind, QStringLiteral("Form"));
        QCOMPARE(rows.ADO_Exportation.value(QStringLiteral("RNObject")).toInt(), named ? 3 : 0);
    }

    // A row's discount and addition come from the document's factors with the row and its amount, and sum
    // up exactly.
    void rowFactorsHook()
    {
        TradeRowSettings s = fSaleSettings();
        s.shown[tcDiscount] = s.shown[tcAddition] = true;
        TSal_TradeRows rows;
        pOpen(rows, s);
        QList<Money> amounts;
        rows.vHooks.rowFactors = [&](const TradePriceRequest &request,
                                     Money amount) -> std::optional<TradeRowFactors> {
            amounts << amount;
            if (request.item != 3) return std::nullopt;
            // 9 percent off, 3 percent on.
            return TradeRowFactors{(Exact(amount) * Exact(fMon(u"0.09"))).convert(0),
                                   (Exact(amount) * Exact(fMon(u"0.03"))).convert(0)};
        };
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"));
        pType(rows, tcQty, QStringLiteral("7"));
        pType(rows, tcRate, QStringLiteral("142857.3"));
        DataSet &r = rows.ADO_Exportation;
        QCOMPARE(amounts.last().toString(), QStringLiteral("1000001"));
        QCOMPARE(fNumber(r, QStringLiteral("Discount")), QStringLiteral("90000"));
        QCOMPARE(fNumber(r, QStringLiteral("Addition")), QStringLiteral("30000"));
        rows.AclDCopyRowExecute();
        QCOMPARE(rows.fSumDiscount().toString(), QStringLiteral("180000"));
        QCOMPARE(rows.fSumAddition().toString(), QStringLiteral("60000"));
    }

    // A price choice that fails is told once, for the row or for all rows, and leaves the prices as they
    // were.
    void priceFailure()
    {
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        pType(rows, tcCodeObject, QStringLiteral("S1"));
        pType(rows, tcQty, QStringLiteral("2"));
        pType(rows, tcRate, QStringLiteral("10"));
        rows.AclDCopyRowExecute();
        rows.vHooks.price = [](const TradePriceRequest &) -> std::optional<TradePrice> {
            throw SqlError(QStringLiteral("price choice failed"));
        };
        ScriptedResponder::clear();
        pType(rows, tcQty, QStringLiteral("3"));
        QCOMPARE(fShownMessages().size(), 1);
        QCOMPARE(fNumber(rows.ADO_Exportation, QStringLiteral("Amount")), QStringLiteral("30"));
        ScriptedResponder::clear();
        rows.pRefreshPrices();
        QCOMPARE(fShownMessages().size(), 1);
        QCOMPARE(rows.fSumAmount().toString(), QStringLiteral("50"));
    }

    // As a sales clerk's own role: items, barcodes, services and the clerk's warehouses are found; a
    // warehouse the clerk may not issue from is not taken by its code.
    void asClerk()
    {
        const QString password = QStringLiteral("Clerk 1234!");
        pAddUser(3, QStringLiteral("فروشنده"), password);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument, Active) VALUES (1, 1, 500, 3, 1, 1, 1), "
                                    "(2, 1, 501, 3, 1, 0, 1)")));
        QCOMPARE(fConnectAs(1, 3, password), QString());
        Session.UserCode = 3;
        const auto restore = qScopeGuard([] {
            Session.UserCode = 1;
            pRestoreInstallation();
        });
        TSal_TradeRows rows;
        pOpen(rows);
        rows.show();
        DataSet &r = rows.ADO_Exportation;
        pType(rows, tcCodeCellar, QStringLiteral("501"));
        QVERIFY(r.value(QStringLiteral("RNCellar")).isNull());
        pType(rows, tcCodeCellar, QStringLiteral("500"));
        QCOMPARE(r.value(QStringLiteral("RNCellar")).toInt(), 500);
        QCOMPARE(r.asString(QStringLiteral("NameCellar")), QStringLiteral("انبار فروش"));
        pType(rows, tcBarCode, QStringLiteral("PC-1"));
        QCOMPARE(r.value(QStringLiteral("RNObject")).toInt(), 1);
        QCOMPARE(fNumber(r, QStringLiteral("PriQty")), QStringLiteral("0.5"));
        rows.AclInsertExecute();
        rows.pSetKind(tkService);
        pType(rows, tcCodeObject, QStringLiteral("SV1"));
        QCOMPARE(r.value(QStringLiteral("RNObject")).toInt(), 7);
        QVERIFY(fShownMessages().isEmpty());
    }

    // Saved rows read through the rows query: fields the source lacks are null, the attribute code is
    // joined, rows come in their order.
    void savedRows()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DefineObject SET CodeSpecialObject = 'SP-9' WHERE Company = 1 AND RecNo = 1")));
        DataSet rows;
        rows.setSql(TradeRowsData::fRowsSql(
            QStringLiteral("SELECT * FROM (VALUES (1, 2, 11, 1, 1, 2.5::numeric(19,4)), "
                           "(1, 1, 10, 2, 7, 1::numeric(19,4))) AS d(Company, Row, DRecNo, DRefServiceName, "
                           "RNObject, Qty)")));
        rows.open();
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.valueAt(0, QStringLiteral("DRecNo")).toInt(), 10);
        QCOMPARE(rows.valueAt(1, QStringLiteral("Qty")).toString().toDouble(), 2.5);
        QVERIFY(rows.valueAt(0, QStringLiteral("Rate")).isNull());
        QCOMPARE(rows.valueAt(1, QStringLiteral("CodeSpecial")).toString(), QStringLiteral("SP-9"));
        QVERIFY(rows.valueAt(0, QStringLiteral("CodeSpecial")).isNull());
        QVERIFY(rows.valueAt(0, QStringLiteral("AutoNumber")) !=
                rows.valueAt(1, QStringLiteral("AutoNumber")));
        for (const QString &field : TradeRowsData::fRowFields())
            QVERIFY2(rows.fieldIndex(field) >= 0, qPrintable(field));
        QCOMPARE(rows.fieldNames().size(), TradeRowsData::fRowFields().size());
    }
};

QTEST_MAIN(tst_TradeRows)
#include "tst_traderows.moc"
