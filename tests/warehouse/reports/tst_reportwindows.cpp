#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Main_Pivot.h"
#include "forms/Unit_MultiList.h"
#include "reports/Unit_Clr_CardexPrice.h"
#include "reports/Unit_Clr_CellarPerusal.h"
#include "reports/Unit_Clr_InfoObject.h"
#include "reports/Unit_Clr_ObjectCircuit.h"
#include "reports/Unit_Clr_ReportCostcontractingMaterials.h"
#include "reports/Unit_Clr_Reports.h"
#include "reports/Unit_Clr_ReviewLines.h"
#include "reports/Unit_Clr_Severance.h"
#include "session/Unit_DM_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
// The review's statement of a turnover, the window's two boxes last.
const QString CircuitSql = QStringLiteral(
    "SELECT * FROM Clr.Fun_CellarCircuit(%1, ?, ?, ?, ?, ?, ?, p_detail => ?, p_opening => ?)");
constexpr int Reviewer = 3;
constexpr int CardOnly = 4;

// The shown rows of a data set, field by field: "a/b c/d".
QString fRows(DataSet *rows, const QStringList &fields)
{
    rows->fetchAll();
    QStringList out;
    for (int i = 0; i < rows->recordCount(); ++i) {
        QStringList cells;
        for (const QString &f : fields) {
            const QVariant value = rows->valueAt(i, f);
            QString v = value.isNull() ? QString() : value.toString();
            if (v.contains(u'.')) {
                while (v.endsWith(u'0'))
                    v.chop(1);
                if (v.endsWith(u'.')) v.chop(1);
            }
            cells << v;
        }
        out << cells.join(u'/');
    }
    return out.join(u' ');
}

// The rights of the test's users, as the table holds them.
bool fTestRight(int userId, int company, int right)
{
    return fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                 "Company = ? AND StateIndex = ?"),
                  {userId, company, right}) == QLatin1String("1");
}
} // namespace

// The report windows over the server's figures: the review drilled down and back, its turnover and
// carriage lines, the stock card in both views with its totals and its rounding, the warehouse pivot.
class tst_ReportWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '2002', 'مهره', 101, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar, IsAsset)"
            " VALUES (1, 1, '1', 'مواد', 0, 0), (2, 1, '2', 'کالا', 0, 0);"
            "UPDATE Main.Tbl_SystemManager SET ClrLenKind = 1 WHERE Company = 1;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState) VALUES (1,1,1,'1403/01/01','1403/01/01',1,1001,500,3),"
            " (1,2,2,'1403/01/01','1403/02/01',1,1002,500,3), (1,3,3,'1403/01/01','1403/03/01',1,1121,500,3),"
            " (1,4,4,'1403/01/01','1403/05/01',1,1002,501,3);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear, DDayNo) VALUES"
            " (1,11,1,1,1,10,0,1001,500,3,'1403/01/01','1403/01/01',1),"
            " (1,21,2,1,1,5,0,1002,500,3,'1403/02/01','1403/01/01',1),"
            " (1,22,2,2,2,7,0,1002,500,3,'1403/02/01','1403/01/01',1),"
            " (1,31,3,1,1,15,0,1121,500,3,'1403/03/01','1403/01/01',1),"
            " (1,41,4,1,2,4,0,1002,501,3,'1403/05/01','1403/01/01',1);"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, IndexDocument,"
            " IndexKind, Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice)"
            " SELECT 1, DRecNo, DRecNo, RNObject, DRNCellar, DIndexDocument, 2, DDocumentDate, "
            "DDocumentDate, 1,"
            " PriValue, 0, CASE DRecNo WHEN 11 THEN 1000 WHEN 21 THEN 600 WHEN 31 THEN 1599.999 ELSE "
            "PriValue * 50 END, 1"
            " FROM Tbl_Clr_DetailDocument;")));
        pAddUser(Reviewer, QStringLiteral("بازبین"), Password,
                 {1368, 1356, 1357, 1238, 1273, 1277, 1358, 1384, 30, 31});
        pAddUser(CardOnly, QStringLiteral("کاردکس"), Password, {1238});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, Show_Pricing)"
                                    " SELECT row_number() OVER (), 1, c, u, 1, 1 FROM "
                                    "unnest('{500,501}'::int[]) c, unnest('{3,4}'::int[]) u;"
                                    // The reviewer corrects the rounding of what it prices.
                                    "UPDATE Tbl_Clr_PermissionCellar SET Pricing = 1 WHERE UserID = 3")));
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.TodaySolar = QStringLiteral("1403/12/29");
        pSetRightsLookup(fTestRight);
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        QCOMPARE(fConnectAs(1, Reviewer, Password), QString());
        Session.UserCode = Reviewer;
    }

    // From the kinds into the warehouses of one kind, into its items, and back; the turnover of an item.
    void reviewDrillsDownAndBack()
    {
        TForm_Clr_CellarPerusal review;
        review.show();
        QVERIFY(QTest::qWaitForWindowExposed(&review));
        QCOMPARE(review.fCurrentLevel(), QStringLiteral("Kind"));
        QCOMPARE(fRows(review.ADO_Perusal, {"Code", "DebrisPriValue"}), QStringLiteral("1/ 2/11"));
        review.ADO_Perusal->setRecNo(2);
        review.pDetail(QStringLiteral("Cellar"));
        QCOMPARE(fRows(review.ADO_Perusal, {"Code", "DebrisPriValue"}), QStringLiteral("101/7 102/4"));
        QVERIFY(review.Label_Des->text().startsWith(QStringLiteral("نوع انبار:2 - کالا/")));
        QVERIFY(!review.vDetailActions.value(QStringLiteral("Cellar"))->isEnabled());
        QCOMPARE(review.fNextLevel(), QStringLiteral("GObject"));
        review.ADO_Perusal->setRecNo(1);
        review.pDetail(QStringLiteral("Object"));
        QCOMPARE(fRows(review.ADO_Perusal, {"Code", "ImportPriValue"}), QStringLiteral("2002/7"));
        review.pBack();
        QCOMPARE(review.fCurrentLevel(), QStringLiteral("Cellar"));
        QCOMPARE(fRows(review.ADO_Perusal, {"Code"}), QStringLiteral("101 102"));
        review.pView(QStringLiteral("Object"));
        QCOMPARE(fRows(review.ADO_Perusal, {"Code", "DebrisPriValue", "DebrisPrice"}),
                 QStringLiteral("1001//0.001 2002/11/550"));
        review.close();
    }

    // The sale goods group level is offered only while sales is on and present; there it groups the items by
    // their sales groups, drills into the items of the chosen group, and a double click goes on to the items.
    void reviewBySaleGroups()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName)"
            " VALUES (1, 1, 0, '', 'گروه كالا'), (1, 10, 1, '01', 'ابزار'), (1, 11, 1, '02', 'قطعات')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup)"
            " VALUES (1, 1, 1, 10), (1, 2, 2, 11) ON CONFLICT DO NOTHING")));
        Session.ModuleFlags.ShowSale = true;
        {
            // Sales on but not present: no sales group hook.
            TForm_Clr_CellarPerusal review;
            QVERIFY(!review.vDetailActions.contains(QStringLiteral("SalGObject")));
            QVERIFY(!review.vViewActions.contains(QStringLiteral("SalGObject")));
        }
        Registry::pRegisterHook(QStringLiteral("TForm_Sal_GroupObject.pDefineObject"),
                                [](const QVariantList &) { return QVariant(); });
        Session.ModuleFlags.ShowSale = false;
        {
            TForm_Clr_CellarPerusal review;
            QVERIFY(!review.vDetailActions.contains(QStringLiteral("SalGObject")));
        }
        Session.ModuleFlags.ShowSale = true;
        TForm_Clr_CellarPerusal review;
        Session.ModuleFlags.ShowSale = false;
        QCOMPARE(review.vViewActions.value(QStringLiteral("SalGObject"))->text(),
                 QStringLiteral("مرور گروه کالا فروش"));
        QCOMPARE(review.vDetailActions.value(QStringLiteral("SalGObject"))->text(),
                 QStringLiteral("ریز گروه کالا فروش"));
        review.show();
        QVERIFY(QTest::qWaitForWindowExposed(&review));
        review.pView(QStringLiteral("SalGObject"));
        QCOMPARE(fRows(review.ADO_Perusal, {"Code", "Name", "DebrisPriValue", "DebrisPrice"}),
                 QStringLiteral("01/ابزار//0.001 02/قطعات/11/550"));
        QCOMPARE(review.MyDBGrid_Perusal->Columns().Items(0)->Title().Caption(),
                 QStringLiteral("کد گروه کالا فروش"));
        QCOMPARE(review.fNextLevel(), QStringLiteral("Object"));
        review.ADO_Perusal->setRecNo(2);
        review.pDetail(QStringLiteral("Object"));
        QCOMPARE(fRows(review.ADO_Perusal, {"Code", "DebrisPriValue"}), QStringLiteral("2002/11"));
        QVERIFY(review.Label_Des->text().startsWith(QStringLiteral("گروه کالا فروش:02 - قطعات/")));
        // From the warehouses a double click goes to the goods groups, never into the sales groups.
        review.pView(QStringLiteral("Cellar"));
        QCOMPARE(review.fNextLevel(), QStringLiteral("GObject"));
        review.close();
    }

    // The breakdown of the warehouses by item: one column per item, the balance of each warehouse's rows.
    void breakdown()
    {
        TForm_Clr_Severance severance(QStringLiteral("Cellar"), {}, {QStringLiteral("Cellar")},
                                      QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"), 1);
        QVERIFY(!severance.RadioButton_Columns.at(1)->isEnabled());
        severance.RadioButton_Columns.at(2)->setChecked(true);
        QVERIFY(severance.fBuild());
        QStringList table;
        for (int r = -1; r < severance.vTable.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < severance.vTable.columnCount(); ++c)
                cells << (r < 0                         ? severance.vTable.horizontalHeaderItem(c)->text()
                          : severance.vTable.item(r, c) ? severance.vTable.item(r, c)->text()
                                                        : QString());
            table << cells.join(u'/');
        }
        QCOMPARE(table.join(u' '), QStringLiteral("کد/عنوان/پیچ/مهره 101/انبار الف/0/7 102/انبار ب/0/4"));
        severance.RadioButton_Circuit->setChecked(true);
        QVERIFY(severance.fBuild());
        QCOMPARE(severance.vTable.columnCount(), 6);
        QCOMPARE(severance.vTable.item(0, 2)->text(), QStringLiteral("15"));
        QCOMPARE(severance.vTable.item(0, 3)->text(), QStringLiteral("15"));
    }

    // The breakdown's column filter: the warehouses chosen in the warehouse list are the only columns.
    void breakdownFilter()
    {
        TForm_Clr_Severance severance(QStringLiteral("Object"), {}, {QStringLiteral("Object")},
                                      QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"), 1);
        severance.RadioButton_Columns.at(1)->setChecked(true);
        QVERIFY(severance.AclFilter->isEnabled());
        TForm_Main_Filter *filter = severance.fFilter(QStringLiteral("Cellar"));
        QVERIFY(filter);
        QVERIFY(severance.fBuild());
        QCOMPARE(severance.vTable.columnCount(), 5);
        QVERIFY(
            fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_TempFilter (Company, UserID, FilterID, ItemIndex, "
                                    "RecNo) VALUES (1, ?, ?, 0, '501')"),
                     {Session.UserCode, filter->fFilterID()}));
        QVERIFY(severance.fBuild());
        QCOMPARE(severance.vTable.columnCount(), 4);
        QCOMPARE(severance.vTable.horizontalHeaderItem(3)->text(), QStringLiteral("انبار ب"));
        // Days and months have no list; each kind its own.
        severance.RadioButton_Columns.at(5)->setChecked(true);
        QVERIFY(!severance.AclFilter->isEnabled());
        QVERIFY(!severance.fFilter(QStringLiteral("Day")));
        QVERIFY(severance.fFilter(QStringLiteral("Document")) != filter);
    }

    // A changed period is told until the rows are read again; the chart takes the level's rows.
    void reviewWarningAndChart_data()
    {
        QTest::addColumn<bool>("buy");
        QTest::newRow("stock") << false;
        QTest::newRow("purchases") << true;
    }
    void reviewWarningAndChart()
    {
        QFETCH(bool, buy);
        std::unique_ptr<TForm_Clr_Review> review;
        if (buy)
            review = std::make_unique<TForm_Clr_BuyPerusal>();
        else
            review = std::make_unique<TForm_Clr_CellarPerusal>();
        review->show();
        QVERIFY(QTest::qWaitForWindowExposed(review.get()));
        QVERIFY(!review->Label_Warning->fOn());
        review->MyEdit_StartDate->selectAll();
        QTest::keyClicks(review->MyEdit_StartDate, QStringLiteral("1403/02/01"));
        QVERIFY(review->Label_Warning->fOn());
        QCOMPARE(review->Label_Warning->text(),
                 QStringLiteral("محدوده اسناد تغيير کرده دکمه اعمال فيلتر را کليک کنيد."));
        review->AclApplicatorFilter->trigger();
        QVERIFY(!review->Label_Warning->fOn() && review->Label_Warning->isHidden());
        // Picking a month keeps the period in step and is told the same way.
        Q_EMIT review->Period->ComboBox_EndMonth->activated(
            review->Period->ComboBox_EndMonth->currentIndex());
        QVERIFY(review->Label_Warning->fOn());
        review->AclApplicatorFilter->trigger();
        QVERIFY(!review->Label_Warning->fOn());
        // The period box folds to its title and opens again.
        review->AclMinus->trigger();
        QVERIFY(review->Panel_Options->isHidden());
        review->AclPlus->trigger();
        QVERIFY(!review->Panel_Options->isHidden());
        ScriptedResponder::clear();
        review->AclExportToChar->trigger();
        QVERIFY2(ScriptedResponder::shownSummaries().join(u' ').startsWith(QStringLiteral("Form:")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u' ')));
        review->close();
    }

    // The review's grid groups its figures under merged captions; its Excel export is titled by the level it
    // started at and the choices the rows were read with, and at the item level adds the item's national
    // code.
    void reviewExport_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("nationalCode");
        const QString choices = QStringLiteral("|مانده ابتدای دوره:همه|گردش وارده:دارد|گردش صادره:همه|مانده "
                                               "پایان دوره:همه|مانده از قبل:دارد|سند پایان دوره:ندارد");
        QTest::newRow("warehouses") << "Cellar" << QStringLiteral("تراز انبار") + choices << false;
        QTest::newRow("items") << "Object" << QStringLiteral("تراز کالا") + choices << true;
    }

    void reviewExport()
    {
        QFETCH(QString, level);
        QFETCH(QString, title);
        QFETCH(bool, nationalCode);
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_DefineObject SET NationalCode = 'IR-' || CodeObject")));
        TForm_Clr_CellarPerusal review;
        review.show();
        QVERIFY(QTest::qWaitForWindowExposed(&review));
        QStringList bands;
        for (int i = 0; i < review.MyDBGrid_Perusal->Columns().Count(); ++i) {
            const QString band = review.MyDBGrid_Perusal->Columns().Items(i)->CaptionMerge();
            if (!band.isEmpty() && !bands.contains(band)) bands << band;
        }
        QCOMPARE(bands,
                 (QStringList{QStringLiteral("ابتدای دوره"), QStringLiteral("وارده"), QStringLiteral("صادره"),
                              QStringLiteral("مانده پایان دوره"), QStringLiteral("ارزش بازار")}));
        review.ComboBox_States.at(1)->setCurrentIndex(1);
        review.vViewActions.value(level)->trigger();
        QVERIFY(review.ADO_Perusal->recordCount() > 0);
        QString exported;
        QStringList fields;
        QTimer::singleShot(0, qApp, [&] {
            if (auto *window = qobject_cast<TForm_Main_ExportTo *>(QApplication::activeModalWidget())) {
                exported = window->MyEdit_Title->text();
                for (int i = 0; i < window->ListBox_SelectField->count(); ++i)
                    fields << window->ListBox_SelectField->item(i)->text();
                window->reject();
            }
        });
        review.AclExportTo->trigger();
        QCOMPARE(exported, title);
        QCOMPARE(fields.contains(QStringLiteral("NationalCode")), nationalCode);
        if (nationalCode) {
            QVERIFY(review.ADO_Perusal->locate({QStringLiteral("Code")}, {QStringLiteral("1001")}));
            QCOMPARE(review.ADO_Perusal->value(QStringLiteral("NationalCode")).toString(),
                     QStringLiteral("IR-1001"));
        }
        // The quantity columns are captioned by the unit they show.
        const auto captions = [&review] {
            QStringList shown;
            for (int i = 0; i < review.MyDBGrid_Perusal->Columns().Count(); ++i) {
                const TColumn *column = review.MyDBGrid_Perusal->Columns().Items(i);
                if (column->FieldName().endsWith(QLatin1String("Value"))) shown << column->Title().Caption();
            }
            return shown.join(u',');
        };
        QCOMPARE(
            captions(),
            QStringLiteral("مقدار اصلی(ابتدای دوره),مقدار اصلی وارده,مقدار اصلی صادره,مقدار اصلی مانده"));
        // The unit is a choice of its own: taking the second leaves the display option as it was.
        const bool amounts = review.RadioButton_One->isChecked();
        review.RadioButton_Foreign->click();
        QCOMPARE(review.RadioButton_One->isChecked(), amounts);
        QCOMPARE(
            captions(),
            QStringLiteral("مقدار فرعی(ابتدای دوره),مقدار فرعی وارده,مقدار فرعی صادره,مقدار فرعی مانده"));
        review.close();
    }

    // The purchase review's export adds at the item level the item's technical details and national
    // code, and its turnover still reads the review's rows.
    void buyReviewExport()
    {
        TForm_Clr_BuyPerusal review;
        review.show();
        QVERIFY(QTest::qWaitForWindowExposed(&review));
        review.vViewActions.value(QStringLiteral("Object"))->trigger();
        QStringList fields;
        QTimer::singleShot(0, qApp, [&] {
            if (auto *window = qobject_cast<TForm_Main_ExportTo *>(QApplication::activeModalWidget())) {
                for (int i = 0; i < window->ListBox_SelectField->count(); ++i)
                    fields << window->ListBox_SelectField->item(i)->text();
                window->reject();
            }
        });
        review.AclExportTo->trigger();
        QVERIFY2(fields.contains(QStringLiteral("TechnicalSpecs")) &&
                     fields.contains(QStringLiteral("NationalCode")),
                 qPrintable(fields.join(u',')));
        review.close();
    }

    // The item turnover by warehouse and by document kind; a chosen warehouse narrows it; the balance by
    // kind counts every kind, those without a column of their own too.
    void itemTurnover()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1274) ON CONFLICT DO NOTHING")));
        TForm_Clr_ObjectCircuit turnover;
        QVERIFY(turnover.fRead(false));
        QCOMPARE(fRows(turnover.ADO_Report, {"CodeCellar", "CodeObject", "StartValue", "ImportValue",
                                             "ExportValue", "DebrisValue"}),
                 QStringLiteral("101/1001/10/5/15/0 101/2002//7//7 102/2002//4//4"));
        turnover.ListBox_Cellars->item(1)->setCheckState(Qt::Checked);
        QVERIFY(turnover.fRead(true));
        QCOMPARE(fRows(turnover.ADO_Report, {"CodeCellar", "ImInBuy", "ImInBuy_R", "DebrisValue"}),
                 QStringLiteral("102/4/200/4"));
        QVERIFY(turnover.MyDBGrid_Report->Columns().Count() > 60);
    }

    void turnoverAndCarriageLines()
    {
        ReviewPath path{{QStringLiteral("Object"), {QStringLiteral("1")}}};
        QVariantList values = fReviewFilterValues(path);
        values << QStringLiteral("1403/02/01") << QStringLiteral("1403/12/29") << 1 << true << false << 1;
        TForm_Clr_ReviewLines lines(ReviewLinesKind::StockCircuit, QStringLiteral("کالا:1001 - پیچ/"),
                                    CircuitSql.arg(fReviewFilterSql()), values);
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_DefineObject SET NationalCode = 'IR-' || CodeObject")));
        lines.pReadLines();
        QCOMPARE(fRows(lines.ADO_Circuit, {"Des", "ImportPriValue", "ExportPriValue", "DebrisPriValue"}),
                 QStringLiteral("ابتدای دوره///10 /5//15 //15/"));
        QCOMPARE(fRows(lines.ADO_Circuit, {"NationalCode"}), QStringLiteral(" IR-1001 IR-1001"));
        // The counterpart, technical details and national code are the workbook's, not the grid's.
        const auto shown = [&lines] {
            QStringList fields;
            for (int i = 0; i < lines.MyDBGrid_Circuit->Columns().Count(); ++i) {
                const TColumn *column = lines.MyDBGrid_Circuit->Columns().Items(i);
                if (column->Visible()) fields << column->FieldName();
            }
            return fields;
        };
        QVERIFY(!shown().contains(QStringLiteral("NationalCode")) &&
                shown().contains(QStringLiteral("AdvertNo")));
        QStringList exported;
        QString title;
        QTimer::singleShot(0, qApp, [&] {
            if (auto *window = qobject_cast<TForm_Main_ExportTo *>(QApplication::activeModalWidget())) {
                title = window->MyEdit_Title->text();
                for (int i = 0; i < window->ListBox_SelectField->count(); ++i)
                    exported << window->ListBox_SelectField->item(i)->text();
                window->reject();
            }
        });
        lines.AclExportTo->trigger();
        QCOMPARE(title, QStringLiteral("کالا:1001 - پیچ/"));
        for (const char *field : {"NameFormal", "TechnicalSpecs", "NationalCode"})
            QVERIFY2(exported.contains(QLatin1String(field)), field);
        QVERIFY(!shown().contains(QStringLiteral("NationalCode")));
        QVERIFY(lines.Label_Sums->text().contains(QStringLiteral("مقدار وارده: 5")));
        // The opening line has no document to show.
        lines.ADO_Circuit->first();
        ScriptedResponder::clear();
        lines.pShowDocument();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("ردیف انتخابی از جنس استقرار است و قابل مشاهده نمی باشد")});
    }

    // The turnover's two boxes read the lines again: «جزییات سند ابتدای دوره» shows the opening document's
    // row as a line in place of the opening line, «نمايش جزئيات» unticked folds each document into one line
    // of its amounts alone. Item 1 from 1403/02/01: 10 opened for 1,000, 5 in for 600, 15 out for 1,599.999.
    void turnoverBoxes_data()
    {
        QTest::addColumn<bool>("detail");
        QTest::addColumn<bool>("opening");
        QTest::addColumn<QString>("lines");
        QTest::newRow("rows") << true << false
                              << QStringLiteral(
                                     "ابتدای دوره/////10/1000 /5/600///15/1600 ///15/1599.999//0.001");
        QTest::newRow("opening document's rows")
            << true << true << QStringLiteral("/10/1000///10/1000 /5/600///15/1600 ///15/1599.999//0.001");
        QTest::newRow("documents") << false << false
                                   << QStringLiteral(
                                          "ابتدای دوره//////1000 //600////1600 ////1599.999//0.001");
    }
    void turnoverBoxes()
    {
        QFETCH(bool, detail);
        QFETCH(bool, opening);
        QFETCH(QString, lines);
        QVariantList values = fReviewFilterValues({{QStringLiteral("Object"), {QStringLiteral("1")}}});
        values << QStringLiteral("1403/02/01") << QStringLiteral("1403/12/29") << 3 << true << false << 1;
        TForm_Clr_ReviewLines window(ReviewLinesKind::StockCircuit, QString(),
                                     CircuitSql.arg(fReviewFilterSql()), values);
        QVERIFY(window.CheckBox_Detail->isChecked() && !window.CheckBox_OpeningRows->isChecked());
        window.pReadLines();
        if (!detail) window.CheckBox_Detail->click();
        if (opening) window.CheckBox_OpeningRows->click();
        QCOMPARE(fRows(window.ADO_Circuit, {"Des", "ImportPriValue", "ImportPrice", "ExportPriValue",
                                            "ExportPrice", "DebrisPriValue", "DebrisPrice"}),
                 lines);
    }

    // Both views of one item, the totals over the period, the rounding of the residue left on an empty
    // stock, and the money view closed to a user without its right.
    // Item 1: 10 opened on 1403/01/01 for 1,000, 5 received on 02/01 for 600, 15 issued on 03/01 for
    // 1,599.999. The panel sums the rows the card lists: without the opening document it leaves it out,
    // and a later start brings the year's movements before it forward.
    void stockCardTotals_data()
    {
        QTest::addColumn<bool>("money");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("opening");
        QTest::addColumn<QString>("totals");
        QTest::newRow("quantities") << false << QStringLiteral("1403/01/01") << true
                                    << QStringLiteral("10 5 15 0");
        QTest::newRow("opening not shown")
            << false << QStringLiteral("1403/01/01") << false << QStringLiteral("0 5 15 10-");
        QTest::newRow("later start") << false << QStringLiteral("1403/02/15") << true
                                     << QStringLiteral("15 0 15 0");
        QTest::newRow("amounts") << true << QStringLiteral("1403/01/01") << true
                                 << QStringLiteral("10 5 15 0 1,000 600 1,599.999 .001");
    }
    void stockCardTotals()
    {
        QFETCH(bool, money);
        QFETCH(QString, start);
        QFETCH(bool, opening);
        QFETCH(QString, totals);
        TForm_Clr_CardexPrice card;
        card.pSetObject(1);
        card.pSetMoneyView(money);
        card.MyEdit_StartDate->setText(start);
        card.CheckBox_Start->setChecked(opening);
        QVERIFY(card.pRun());
        QStringList figures;
        for (const QString &part : card.Label_Totals->text().split(QStringLiteral("   |   ")))
            figures << part.section(QStringLiteral(": "), 1);
        QCOMPARE(figures.join(u' '), totals);
    }

    // The card asks for an item and two valid dates before it runs.
    void stockCardChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        const QString start = QStringLiteral("1403/01/01");
        const QString end = QStringLiteral("1403/12/29");
        QTest::newRow("no item") << QString() << start << end << QStringLiteral("کالا را انتخاب کنید.");
        QTest::newRow("no such item")
            << QStringLiteral("99999") << start << end << QStringLiteral("کالایی انتخاب نشده است.");
        QTest::newRow("start not a date") << QStringLiteral("1001") << QStringLiteral("1403/13/01") << end
                                          << QStringLiteral("تاریخ شروع نامعتبر مي باشد.");
        QTest::newRow("end not a date") << QStringLiteral("1001") << start << QStringLiteral("1403/12")
                                        << QStringLiteral("تاریخ پایان نامعتبر مي باشد.");
    }

    void stockCardChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        TForm_Clr_CardexPrice card;
        card.MyEdit_CodeObject->setText(code);
        card.MyEdit_StartDate->setText(start);
        card.MyEdit_EndDate->setText(end);
        ScriptedResponder::clear();
        QVERIFY(!card.pRun());
        QCOMPARE(fShownMessages(), QStringList{message});
    }

    void stockCard()
    {
        TForm_Clr_CardexPrice card;
        card.pSetObject(1);
        QVERIFY(card.pRun());
        QCOMPARE(fRows(card.ADO_Report, {"DocumentNo", "ImportPriValue", "ExportPriValue", "StockPri"}),
                 QStringLiteral("1/10//10 2/5//15 3//15/0"));
        QVERIFY2(card.Label_Totals->text().contains(QStringLiteral("مقدار وارده: 5 ")),
                 qPrintable(card.Label_Totals->text()));
        card.pSetMoneyView(true);
        QCOMPARE(fRows(card.ADO_Report, {"DocumentNo", "StockPriTot"}),
                 QStringLiteral("1/1000 2/1600 3/0.001"));
        QVERIFY(card.AclRound->isEnabled());
        // The proof of the issue: 15 received for 1,600 before it, 106.667 a unit, 15 issued: 1,600 now, none
        // recorded before. Without a warehouse it asks for one.
        card.ADO_Report->setRecNo(3);
        QVariantList values;
        const QString proof = card.fProofSql(values);
        values.prepend(QString());
        QCOMPARE(fSqlValue(
                     QStringLiteral("SELECT string_agg(concat_ws('/', AutoNumber, trim_scale(ImpValue), "
                                    "trim_scale(ImpTot), trim_scale(Rate), trim_scale(Num), trim_scale(Now), "
                                    "trim_scale(Before), trim_scale(Repair)), ' ') FROM (%1) q")
                         .arg(proof),
                     values),
                 QStringLiteral("1/15/1600/106.667/15/1600/0/1600 2/15/1600/106.667/15/1600/0/1600"));
        ScriptedResponder::clear();
        card.pProof(2);
        QVERIFY(ScriptedResponder::shownSummaries().join(u' ').contains(QStringLiteral("کد انبار را وارد")));
        // Without the corrective pricing right the window refuses the proof, and so does the server.
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 1358")));
        ScriptedResponder::clear();
        card.pProof(2);
        QVERIFY2(ScriptedResponder::shownSummaries().join(u' ').contains(
                     QStringLiteral("نحوه محاسبه مبلغ اصلاحي")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u' ')));
        const QString refused =
            fUserMessage(QStringLiteral("SELECT count(*) FROM (%1) q").arg(proof), values);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1358)")));
        QVERIFY2(refused.contains(QStringLiteral("اجازه")), qPrintable(refused));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        const QStringList corrected = card.fRound();
        QCOMPARE(corrected.size(), 1);
        QVERIFY2(corrected.first().contains(QStringLiteral("1,599.999")) &&
                     corrected.first().contains("1,600"),
                 qPrintable(corrected.first()));
        QCOMPARE(fRows(card.ADO_Report, {"DocumentNo", "StockPriTot"}), QStringLiteral("1/1000 2/1600 3/"));
        // Per document row the card reads the same here (one card row each); a moving-average item has
        // no layers to show, and a composite row no proof.
        QVERIFY(!card.CheckBox_SubCardex->isEnabled());
        card.RadioButton_Simple->setChecked(true);
        QCOMPARE(fRows(card.ADO_Report, {"DocumentNo", "PriceKind", "StockPriTot"}),
                 QStringLiteral("1//1000 2//1600 3//"));
        QVERIFY(!card.AclProof->isEnabled());
        // A composite row opens the document of its document row.
        static QVariantList opened;
        Registry::pRegisterHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"),
                                [](const QVariantList &a) {
                                    opened = a;
                                    return QVariant();
                                });
        card.ADO_Report->setRecNo(2);
        card.AclShowDocument->trigger();
        QCOMPARE(opened, (QVariantList{1002, 2}));
        card.RadioButton_Analysis->setChecked(true);

        QCOMPARE(fConnectAs(1, CardOnly, Password), QString());
        Session.UserCode = CardOnly;
        TForm_Clr_CardexPrice closed;
        QVERIFY(!closed.ToolButton_Price->isEnabled());
    }

    // The pickers offer the user's warehouses and the items moved this year in the chosen warehouse; a place
    // narrows the quantity view; each view and unit prints its own template; the description column shows
    // on demand; opened locked, the card keeps its item and warehouse.
    void stockCardPickersAndPlace()
    {
        QVERIFY(fRunReshaping(QStringLiteral(
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, "
            "NamePhysical)"
            " VALUES (11, 1, 0, 500, '1', 'قفسه الف'), (12, 1, 0, 500, '2', 'قفسه ب'), (13, 1, 0, 500, '3',"
            " 'قفسه خالی');"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) VALUES (1, 1, 1, "
            "11),"
            " (2, 1, 2, 12);"
            "UPDATE Tbl_Clr_DetailDocument SET RNPhysical = 12 WHERE Company = 1 AND DRecNo = 22;")));
        // The items offered are those of document rows the user may view.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineAccessUser SELECT DISTINCT 1, 3, ViewRight FROM "
            "Clr.Tbl_DocumentKindRights"
            " WHERE IndexDocument IN (1001, 1002, 1121) AND ViewRight <> 0 ON CONFLICT DO NOTHING")));
        TForm_Clr_CardexPrice card;
        QVariantList values;
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(CodeCellar, ' ') FROM (%1) l")
                               .arg(card.fCellarListSql(values)),
                           values),
                 QStringLiteral("101 102"));
        QString sql = card.fObjectListSql(values);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(CodeObject, ' ') FROM (%1) l").arg(sql), values),
                 QStringLiteral("1001 2002"));
        card.pSetCellar(501);
        QCOMPARE(card.Label_NameCellar->text(), QStringLiteral("انبار ب"));
        sql = card.fObjectListSql(values);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(CodeObject, ' ') FROM (%1) l").arg(sql), values),
                 QStringLiteral("2002"));
        // A warehouse the user holds no right of in force is no choice, and its rows offer no item.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_PermissionCellar SET Active = 0 WHERE UserID = 3 AND RNCellar = 501")));
        const QString cellars = fSqlValue(
            QStringLiteral("SELECT string_agg(CodeCellar, ' ') FROM (%1) l").arg(card.fCellarListSql(values)),
            values);
        sql = card.fObjectListSql(values);
        const QString items = fSqlValue(QStringLiteral("SELECT count(*) FROM (%1) l").arg(sql), values);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Active = 1 WHERE UserID = 3")));
        QCOMPARE(cellars, QStringLiteral("101"));
        QCOMPARE(items, QStringLiteral("0"));
        card.pSetCellar(500);
        sql = card.fPhysicalListSql(values);
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT string_agg(CodePhysical, ' ') FROM (%1) l").arg(sql), values),
            QStringLiteral("1 2"));
        card.pSetPhysical(12);
        sql = card.fObjectListSql(values);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(CodeObject, ' ') FROM (%1) l").arg(sql), values),
                 QStringLiteral("2002"));
        card.pSetObject(2);
        QCOMPARE(card.MyEdit_CodePhysical->text(), QStringLiteral("2"));
        QVERIFY(card.pRun());
        QCOMPARE(fRows(card.ADO_Report, {"DocumentNo", "ImportPriValue", "NamePhysical"}),
                 QStringLiteral("2/7/قفسه ب"));
        card.pSetPhysical(11);
        QVERIFY(card.pRun());
        QCOMPARE(fRows(card.ADO_Report, {"DocumentNo"}), QString());
        // Another warehouse has other places.
        card.pSetCellar(501);
        QCOMPARE(card.vRNPhysical, 0);
        card.pSetCellar(500);
        // The description column, in the quantity view alone.
        const auto desShown = [&card] {
            for (int i = 0; i < card.MyDBGrid_Report->Columns().Count(); ++i)
                if (card.MyDBGrid_Report->Columns().Items(i)->FieldName() == QLatin1String("Des"))
                    return card.MyDBGrid_Report->Columns().Items(i)->Visible();
            return false;
        };
        QVERIFY(!desShown());
        card.CheckBox_Des->setChecked(true);
        QVERIFY(desShown());
        QStringList templates;
        for (bool money : {false, true}) {
            card.pSetMoneyView(money);
            for (int unit = 0; unit < 3; ++unit) {
                const QString name = card.fPrintTemplate(unit);
                QVERIFY2(QFile::exists(qEnvironmentVariable("TARVANEL_REPORTS") + u'/' + name +
                                       QStringLiteral(".fr3")),
                         qPrintable(name));
                templates << name;
            }
        }
        QVERIFY(!desShown());
        QCOMPARE(QSet<QString>(templates.begin(), templates.end()).size(), 6);
        // Each view's templates preview the card's rows.
        {
            auto dm = std::make_unique<TDM_Main>();
            pSetRightsLookup(fTestRight);
            for (bool money : {false, true}) {
                card.pSetMoneyView(money);
                for (int unit = 0; unit < 3; ++unit) {
                    ScriptedResponder::clear();
                    card.pPrint(unit, 2);
                    const QString shown = QStringLiteral("Preview: ") + card.fPrintTemplate(unit) + u".fr3";
                    QVERIFY2(ScriptedResponder::shownSummaries().contains(shown),
                             qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
                }
            }
            dm.reset();
            pSetRightsLookup(fTestRight);
        }
        QCOMPARE(card.PopupMenu_Print->actions().size(), 3);
        QVERIFY(card.AclPrintSetup->isEnabled());
        card.AclMinus->trigger();
        QVERIFY(card.Panel_Filter->isHidden());
        card.AclPlus->trigger();
        QVERIFY(!card.Panel_Filter->isHidden());
        card.pLock();
        QVERIFY(!card.AclSelectObject->isEnabled() && !card.AclSelectCellar->isEnabled() &&
                !card.AclApplicatorFilter->isEnabled() && !card.CheckBox_Start->isEnabled() &&
                card.MyEdit_CodeObject->isReadOnly() && !card.AclShowDocument->isVisible());
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET RNPhysical = NULL WHERE Company = 1;"
                           "DELETE FROM Tbl_Clr_PhysicalPlaceObject WHERE Company = 1;")));
    }

    // The item view names the item, its warehouse and units; a figure opens the card locked on that item,
    // warehouse level and unit.
    void itemViewOpensTheLockedCard()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES "
                                    "(101, 1, 'عدد') ON CONFLICT DO NOTHING")));
        TForm_Clr_InfoObject view(1, 500);
        QVERIFY2(view.Label_Units->text().contains(QStringLiteral("واحد اصلي : عدد")),
                 qPrintable(view.Label_Units->text()));
        QVERIFY(view.Label_Cellar->text().contains(QStringLiteral("انبار الف")));
        QCOMPARE(view.Figures[0][1]->text(), QStringLiteral("5"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QString seen;
        QTimer::singleShot(0, qApp, [&seen] {
            auto *card = qobject_cast<TForm_Clr_CardexPrice *>(QApplication::activeModalWidget());
            if (!card) return;
            seen = QStringLiteral("%1/%2/%3/%4")
                       .arg(card->MyEdit_CodeCellar->text(), card->MyEdit_CodeObject->text())
                       .arg(card->AclApplicatorFilter->isEnabled())
                       .arg(card->ADO_Report->isOpen() ? card->ADO_Report->recordCount() : -1);
            card->reject();
        });
        view.pShowCardex(0, 1);
        QCOMPARE(seen, QStringLiteral("101/1001/0/3"));
        view.close();
    }

    // Item 1: 10 opened, 5 of serial S1 received, 15 issued; sales reserve 2 of S1 and 3 of no serial. The
    // card of S1 shows its receipt alone, leaves the correction of the whole card alone, and sets its
    // stock of 5 against the 2 reserved of S1; the whole card its stock of none against the 5.
    void stockCardOfASerial()
    {
        QVERIFY(fRunReshaping(QStringLiteral(
            "UPDATE Tbl_Clr_DetailDocument SET SerialObject = 'S1' WHERE Company = 1 AND DRecNo = 21;"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind)"
            " VALUES (1, 10, '10', 'پیش فاکتور', 3001);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, RefFormRsv,"
            " ReserveStatus) VALUES (1, 1, '1', 'فروش', 10, 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate,"
            " IndexDocument, RefForm, RefProcess, Reserve) VALUES"
            " (1, 8001, '1403/01/01', 1, '1403/04/01', 3001, 10, 1, 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNCellar, PriQty,"
            " DIndexStatus, SerialObject) VALUES (1, 80001, 8001, 1, 1, 500, 2, 1, 'S1'),"
            " (1, 80002, 8001, 2, 1, 500, 3, 2, NULL);")));
        TForm_Clr_CardexPrice card;
        QVERIFY(!card.CheckBox_Serial->isHidden());
        card.pSetObject(1);
        card.MyEdit_SerialObject->setText(QStringLiteral("S2"));
        QVERIFY(!card.fSearchSerial());
        QVERIFY(card.MyEdit_SerialObject->styleSheet().contains(QStringLiteral("red")));
        card.MyEdit_SerialObject->setText(QStringLiteral("S1"));
        QVERIFY(card.fSearchSerial());
        QVERIFY(card.pRun());
        QCOMPARE(fRows(card.ADO_Report, {"DocumentNo", "StockPri"}), QStringLiteral("1/10 2/15 3/0"));
        QCOMPARE(card.fReservedTotals(), QStringLiteral("0/5/-5"));
        card.CheckBox_Serial->setChecked(true);
        QVERIFY(card.pRun());
        QCOMPARE(fRows(card.ADO_Report, {"DocumentNo", "ImportPriValue", "StockPri", "SerialObject"}),
                 QStringLiteral("2/5/5/S1"));
        QCOMPARE(card.fReservedTotals(), QStringLiteral("5/2/3"));
        card.pSetMoneyView(true);
        QCOMPARE(fRows(card.ADO_Report, {"DocumentNo", "StockPriTot", "SerialObject"}),
                 QStringLiteral("2/600/S1"));
        QVERIFY(!card.AclRound->isEnabled());
        // F5 right after the serial list closes runs the card for the serial picked there.
        card.MyEdit_SerialObject->clear();
        QVERIFY(card.pRun());
        card.show();
        card.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&card));
        QTimer::singleShot(0, qApp, [] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            QVERIFY(list);
            QVERIFY(list->ADO_MultiList->locate({QStringLiteral("SerialObject")}, {QStringLiteral("S1")}));
            list->AclOk->trigger();
        });
        card.AclSelectSerial->trigger();
        QCOMPARE(card.MyEdit_SerialObject->text(), QStringLiteral("S1"));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &card, Qt::Key_F5);
        QCOMPARE(fRows(card.ADO_Report, {"DocumentNo", "StockPriTot", "SerialObject"}),
                 QStringLiteral("2/600/S1"));
        QVERIFY(fRunReshaping(QStringLiteral(
            "UPDATE Tbl_Clr_DetailDocument SET SerialObject = NULL WHERE Company = 1 AND DRecNo = 21;"
            "DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1; DELETE FROM Sal.Tbl_HeadDocument WHERE "
            "Company = 1; DELETE FROM Sal.Tbl_DefineProcess WHERE Company = 1;"
            "DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = 10;")));
    }

    // The warehouse pivot in its window: a layout chosen, summed, saved and reopened; an empty one is not
    // saved.
    void pivotWindow()
    {
        TForm_Main_Pivot pivot(14, QStringLiteral("گزارش تحليلي"));
        ScriptedResponder::clear();
        pivot.pSaveLayout(QStringLiteral("خالی"));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("فیلدی برای ثبت در گزارش نیست")});
        ScriptedResponder::clear();
        pivot.pShowLayout({{"NameCellar"}, {"Direction"}, {"NetPriValue"}});
        pivot.pApply();
        QCOMPARE(pivot.Model->fSum({}, {}, 0).toString(), QStringLiteral("11"));
        QCOMPARE(pivot.Model->fSum({QStringLiteral("انبار الف")}, {QStringLiteral("خروجی")}, 0).toString(),
                 QStringLiteral("-15"));
        pivot.pSaveLayout(QStringLiteral("انبارها"));
        TForm_Main_Pivot again(14, QStringLiteral("گزارش تحليلي"));
        again.pLoadLayout(QStringLiteral("انبارها"));
        QCOMPARE(again.fLayoutShown(), pivot.fLayoutShown());
        QCOMPARE(again.Model->rowCount(), 3);
        // A layout the server does not take is said so, its reason beneath.
        ScriptedResponder::clear();
        pivot.pSaveLayout(QString(101, u'ا'));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مشکل در ثبت گزارش")});
        QVERIFY(!ScriptedResponder::shown().first().detail.isEmpty());
        // A system without a source has none to apply.
        ScriptedResponder::clear();
        again.pSetReport(0);
        again.pApply();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("نوع گزارش انتخاب نشده است")});
        ScriptedResponder::clear();
    }
    // The documents' source gives each row's rate and the standard period holding its date with the item's
    // rates in it; the items' source a row per component of the item's tree with its consumption and waste.
    void pivotRatesAndTrees()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_StandardPeriod (RecNo, Company, FiscalYear, Name, StartDate, EndDate, "
            "IsActive, "
            "Parent) VALUES (901, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/02/31', 1, 0);"
            "INSERT INTO Tbl_Clr_StandardRate (RecNo, Company, RNPeriod, RNObject, PriStandardRate) VALUES "
            "(901, "
            "1, 901, 1, 110);"
            "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
            "RNProduct, "
            "MethodsCode, MethodsTitle, RNScruple, ConSumption, Overheadtime) VALUES (1, 901, 0, '901', 1, "
            "1, 1, "
            "1, 'مونتاژ', 101, 0, 0), (1, 902, 901, '901_902', 2, 1, 1, 1, NULL, 101, 2, 10)")));
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', DocumentDate, DocumentRate, NameStandard, "
                     "trim_scale(PriStandardRate)), ' ' ORDER BY DocumentDate) FROM "
                     "Clr.Fun_PivotMovements('1403/01/01', '1403/12/29') WHERE CodeObject = '1001'")),
                 QStringLiteral("1403/01/01/100/بهار/110 1403/02/01/120/بهار/110 1403/03/01/107"));
        // An item's year's average rate counts receipts from 1002 on, less issues: 5 in and 15 out is no
        // rate, 7 in for 350 and 4 for 200 are 50; the last purchase rate is its latest purchase day's: 5 for
        // 600, 4 for 200.
        QCOMPARE(
            fSqlValue(QStringLiteral(
                "SELECT string_agg(DISTINCT CodeObject || ':' || trim_scale(AverageRate) || '/' || "
                "trim_scale(LastBuyRate), ' ') FROM Clr.Fun_PivotMovements('1403/01/01', '1403/12/29')")),
            QStringLiteral("1001:0/120 2002:50/50"));
        QCOMPARE(
            fSqlValue(QStringLiteral(
                "SELECT string_agg(DISTINCT concat_ws('/', CodeObject, BomCode, BomName, MethodsTitle, "
                "trim_scale(BomConsumption)), ' ') FROM Clr.Fun_PivotObjects('1403/01/01', '1403/12/29')")),
            QStringLiteral("1001/2002/مهره/مونتاژ/2.2 2002"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_NewProductTree WHERE id IN (901, 902);"
                                    "DELETE FROM Tbl_Clr_StandardPeriod WHERE RecNo = 901")));
    }

    // The sales menu's pivot offers the sale document rows: a return counts negative, the row factors add and
    // deduct, documents of processes the user may not view and rows of warehouses it may not view are left
    // out, and amounts need the sale amounts right.
    void salesPivot()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind)"
            " VALUES (1, 20, '20', 'فاکتور', 3002);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IndexTypeProcess)"
            " VALUES (1, 21, '21', 'فروش', 1), (1, 22, '22', 'برگشت', 2), (1, 23, '23', 'پنهان', 1);"
            "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView)"
            " VALUES (1, 1, 21, 20, 3, 1), (1, 2, 22, 20, 3, 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate,"
            " IndexDocument, RefForm, RefProcess) VALUES (1, 9001, '1403/01/01', 1, '1403/04/05', 3002, 20, "
            "21),"
            " (1, 9002, '1403/01/01', 2, '1403/07/01', 3002, 20, 22), (1, 9003, '1403/01/01', 3, "
            "'1403/04/05',"
            " 3002, 20, 23);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNCellar,"
            " Qty, PriQty, Rate, DIndexStatus) VALUES (1, 90011, 9001, 1, 1, 1, 500, 3, 3, 100, 2),"
            " (1, 90012, 9001, 2, 1, 2, 501, 2, 2, 1000, 2), (1, 90021, 9002, 1, 1, 1, 500, 1, 1, 100, 2),"
            " (1, 90031, 9003, 1, 1, 1, 500, 5, 5, 100, 2);"
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, IndexType, AmountBelong)"
            " VALUES (1, 1, 9001, 90011, 1, 10), (1, 2, 9001, 90011, 2, 4);"
            "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 3195), (1, 3, 3341) ON CONFLICT DO "
            "NOTHING;"
            // A warehouse row received against the first sale row.
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState) VALUES (1, 9100, 91, '1403/01/01', '1403/04/06', 1, 1002, "
            "500, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, Value, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear, DDayNo, RecNoAdvert, "
            "IndexAdvert)"
            " VALUES (1, 91001, 9100, 1, 1, 2, 2, 0, 1002, 500, 1, '1403/04/06', '1403/01/01', 1, 90011, "
            "3002)")));
        pRegisterWarehouseReports();
        QWidget *form = Registry::fCreateForm(QStringLiteral("TForm_Clr_ReportPivot"), nullptr).form;
        std::unique_ptr<TForm_Main_Pivot> pivot(qobject_cast<TForm_Main_Pivot *>(form));
        QVERIFY(pivot);
        pivot->setProperty("vCodeSystem", QStringLiteral("30"));
        auto *kinds = pivot->findChild<QComboBox *>(QStringLiteral("ComboBox_TypeReport"));
        QCOMPARE(kinds->count(), 1);
        QCOMPARE(kinds->itemText(0), QStringLiteral("اسناد"));
        QCOMPARE(pivot->Model->report(), 31);
        QVERIFY(pivot->findChild<QAction *>(QStringLiteral("AclCardex"))->isVisible() == false);
        pivot->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        pivot->MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
        pivot->pShowLayout({{"NameProcess", "Season"}, {}, {"PriQty", "Net", "Rows", "Remain"}});
        ScriptedResponder::clear();
        pivot->pApply();
        QVERIFY2(ScriptedResponder::shownSummaries().isEmpty(),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        // Sale rows 3 + 2 - 1 and the warehouse row's 2 at the sale row's rate.
        QCOMPARE(pivot->Model->fSum({}, {}, 0).toString(), QStringLiteral("6"));
        QCOMPARE(pivot->Model->fSum({}, {}, 1).toString(), QStringLiteral("2406"));
        // The warehouse row took 2 of the first sale row; the others are open for all of their quantity.
        QCOMPARE(pivot->Model->fSum({}, {}, 3).toString(), QStringLiteral("4"));
        QCOMPARE(fSqlValue(
                     QStringLiteral("SELECT string_agg(DocumentNo || ':' || coalesce(BaseNo::text, '-'), ' ' "
                                    "ORDER BY DocumentNo) FROM Sal.Fun_PivotDocuments('1403/01/01', "
                                    "'1403/12/29')")),
                 QStringLiteral("1:- 1:- 2:- 91:1"));
        // Each row names its rate, the warehouse row its sale row's.
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT string_agg(DocumentNo || ':' || trim_scale(Rate), ' ' ORDER BY "
                                     "DocumentNo, Rate) FROM Sal.Fun_PivotDocuments('1403/01/01', "
                                     "'1403/12/29')")),
            QStringLiteral("1:100 1:1000 2:100 91:100"));
        // The document's address (and its province and city), else its customer's own; the warehouse row
        // names its sale document's.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 0, 990071, '71', "
            "'فارس'), (1, 990071, 990072, '72', 'شیراز');"
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther, Active) VALUES (1, 9971, "
            "'9971', 'خریدار', 1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, RefFormal) VALUES (1, 71, "
            "'71', "
            "9971);"
            "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, Tel, Mobile, RefProvince, "
            "RefCity, "
            "Address, Original) VALUES (1, 711, 71, '071-1', '0917', 990071, 990072, 'خیابان یک', 1), (1, "
            "712, "
            "71, '071-2', NULL, 990071, NULL, 'انبار دو', 0);"
            "UPDATE Sal.Tbl_HeadDocument SET RefCustomer = 71, RefAddress = CASE RecNo WHEN 9002 THEN 712 "
            "END, "
            "RNPersona_Supplier = CASE RecNo WHEN 9001 THEN 9971 END WHERE Company = 1 AND RecNo IN (9001, "
            "9002)")));
        QCOMPARE(
            fSqlValue(QStringLiteral(
                "SELECT string_agg(DISTINCT concat_ws('/', DocumentNo, Tel, Mobile, Address, NameProvince, "
                "NameCity, NameSupplier), ' ') FROM Sal.Fun_PivotDocuments('1403/01/01', '1403/12/29') WHERE "
                "DocumentNo IN "
                "(1, 2, 91)")),
            QStringLiteral("1/071-1/0917/خیابان یک/فارس/شیراز/خریدار 2/071-2/انبار دو/فارس "
                           "91/071-1/0917/خیابان یک/فارس/شیراز/خریدار"));
        QCOMPARE(pivot->Model->fSum({QStringLiteral("برگشت"), QStringLiteral("پاییز")}, {}, 1).toString(),
                 QStringLiteral("-100"));
        // The source's rows print under their template; the warehouse sources print nothing.
        auto dm = std::make_unique<TDM_Main>();
        pSetRightsLookup(fTestRight);
        auto *preview = pivot->findChild<QAction *>(QStringLiteral("AclPrintPreview"));
        QVERIFY(preview && preview->isVisible());
        ScriptedResponder::clear();
        preview->trigger();
        QVERIFY2(ScriptedResponder::shownSummaries().contains(
                     QStringLiteral("Preview: Rep_Sal_SaleDocumentsPivot.fr3")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        pivot->setProperty("vCodeSystem", QStringLiteral("10"));
        QVERIFY(!preview->isVisible());
        dm.reset();
        pSetRightsLookup(fTestRight);
        // The rows of warehouse B go with its view right; without the amounts right no amount is read.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET ViewDocument = 0 WHERE UserID = 3 AND "
                           "RNCellar = 501;"
                           "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 3341")));
        QCOMPARE(fSqlValue(
                     QStringLiteral("SELECT concat_ws('/', trim_scale(sum(PriQty)), sum(Net), count(*)) FROM "
                                    "Sal.Fun_PivotDocuments('1403/01/01', '1403/12/29')")),
                 QStringLiteral("4/3"));
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET ViewDocument = 1 WHERE UserID = 3;"
                           "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 3195;"
                           "DELETE FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND DRecNo = 91001;"
                           "DELETE FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo = 9100;"
                           "DELETE FROM Sal.Tbl_DetailBelong WHERE Company = 1;"
                           "DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1;"
                           "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1;"
                           "DELETE FROM Sal.Tbl_ProcessAccess WHERE Company = 1;"
                           "DELETE FROM Sal.Tbl_DefineProcess WHERE Company = 1;"
                           "DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = 20;")));
        // Without the report's right the server refuses the source.
        QVERIFY(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_PivotDocuments('1403/01/01', "
                                            "'1403/12/29')"))
                    .contains(QStringLiteral("دسترسی")));
    }

    // The pivot's other warehouse sources: items (one row per place and barcode, the last purchase rate on
    // each), goods requests by kind and warehouses per permission row; a layout saved for one source is
    // not offered under another.
    void pivotSources()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
            " ON CONFLICT DO NOTHING;"
            "DELETE FROM Tbl_Clr_PhysicalPlaceObject WHERE Company = 1;"
            "DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = 1;"
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNCellar, CodePhysical, NamePhysical)"
            " VALUES (71, 1, 500, '71', 'قفسه یک'), (72, 1, 500, '72', 'قفسه دو');"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) VALUES (71, 1, "
            "1, "
            "71),"
            " (72, 1, 1, 72);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (1, 1, 1, 101, 'a', 1), (2, 1, 1, 101, 'b', 2), (3, 1, 1, 101, 'c', 3);"
            "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, FiscalYear, RecNo, IndexDocument, DocumentNo, "
            "DocumentDate,"
            " IndexStatus) VALUES (1, '1403/01/01', 1, 1165, 1, '1403/04/01', 2),"
            " (1, '1403/01/01', 2, 1166, 2, '1403/04/02', 2);"
            "INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, DIndexDocument, Row, RNObject, "
            "RNScruple, RqstQty, PriRqstQty, Qty) VALUES (1, 1, 1, 1165, 1, 1, 101, 5, 5, 4),"
            " (2, 1, 2, 1166, 1, 1, 101, 3, 3, 3)")));
        TForm_Main_Pivot pivot(14, QStringLiteral("گزارش تحليلي"));
        pivot.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        pivot.MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
        // Item 1 was bought once, 5 for 600; item 2 last bought 4 for 200.
        pivot.pSetReport(12);
        pivot.pShowLayout({{"CodeObject"}, {}, {"Rows", "LastRate"}});
        pivot.pApply();
        QCOMPARE(pivot.Model->fSum({QStringLiteral("1001")}, {}, 0).toString(), QStringLiteral("6"));
        QCOMPARE(pivot.Model->fSum({QStringLiteral("1001")}, {}, 1).toString(), QStringLiteral("720"));
        QCOMPARE(pivot.Model->fSum({QStringLiteral("2002")}, {}, 1).toString(), QStringLiteral("50"));
        pivot.pSaveLayout(QStringLiteral("کالاها"));
        pivot.pSetReport(13);
        QCOMPARE(pivot.ComboBox_Layouts->count(), 0);
        pivot.pShowLayout({{"NameDocument"}, {}, {"RqstQty", "Qty"}});
        pivot.pApply();
        QCOMPARE(pivot.Model->fSum({QStringLiteral("درخواست خريد")}, {}, 0).toString(), QStringLiteral("5"));
        QCOMPARE(pivot.Model->fSum({QStringLiteral("سفارش خريد")}, {}, 1).toString(), QStringLiteral("3"));
        pivot.pSetReport(11);
        pivot.pShowLayout({{"NameCellar"}, {"ViewDocument"}, {"Rows"}});
        pivot.pApply();
        QCOMPARE(pivot.Model->fSum({QStringLiteral("انبار الف")}, {QStringLiteral("دارد")}, 0).toString(),
                 QStringLiteral("2"));
        pivot.pSetReport(12);
        QCOMPARE(pivot.ComboBox_Layouts->currentText(), QStringLiteral("کالاها"));
    }

    // The contractor's receipt of 3 made for a wage of 900 with 300 of materials issued for it: 400 a unit,
    // and priced at it from the window once the user says yes.
    void contractorCosts()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1274), (1, 3, 1241), (1, 3, 1245) ON "
            "CONFLICT DO NOTHING;"
            "UPDATE Tbl_Clr_PermissionCellar SET Pricing = 1 WHERE UserID = 3;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (60, 1, '4060', 'ساخته', 101, 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter)"
            " VALUES (1, 77, '77', 'مرکز ۷۷') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState, IndexBase) VALUES"
            " (1, 6001, 6001, '1403/01/01', '1403/06/01', 1, 1169, NULL, 2, 1000),"
            " (1, 6002, 6002, '1403/01/01', '1403/06/01', 2, 1005, 500, 2, 1169),"
            " (1, 6003, 6003, '1403/01/01', '1403/06/01', 3, 1121, 501, 3, 1005);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, KindOfService, "
            "Value,"
            " PriValue, ForValue, DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear,"
            " RecNoAdvert, IndexAdvert, RNDCostCenter) VALUES"
            " (1, 60001, 6001, 1, NULL, 2, 1, 1, 0, 1169, NULL, 2, '1403/06/01', '1403/01/01', NULL, NULL, "
            "77),"
            " (1, 60002, 6002, 1, 60, 1, 3, 3, 0, 1005, 500, 2, '1403/06/01', '1403/01/01', 60001, 1169, 77),"
            " (1, 60003, 6003, 1, 2, 1, 2, 2, 0, 1121, 501, 3, '1403/06/01', '1403/01/01', 60002, 1005, "
            "NULL);"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, SumTot, Date)"
            " VALUES (60001, 1, 60001, 2, 900, 900, '1403/06/01');"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, RNCellar, IndexDocument,"
            " IndexKind, Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice)"
            " VALUES (1, 60003, 60003, 2, 501, 1121, 2, '1403/06/01', '1403/06/01', 3, 2, 0, 300, 1);")));
        TForm_Clr_ReportCostcontractingMaterials form;
        form.Period->MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
        form.pSetStation(77, QStringLiteral("4001"), QStringLiteral("مونتاژ"));
        form.pSetCellar(500, QStringLiteral("101"), QStringLiteral("انبار الف"));
        form.AclApplicatorFilterExecute();
        const QStringList fields{"DocumentNo", "State", "contracting", "Tot", "SumTot", "ReatCost"};
        QCOMPARE(fRows(form.ADO_Report, fields), QStringLiteral("6002/تایید/900/300/1200/400"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(form.AclPriceExecute());
        QVERIFY2(
            ScriptedResponder::shownSummaries().join(u' ').contains(QStringLiteral("اسناد قیمت گذاری شدند")),
            qPrintable(ScriptedResponder::shownSummaries().join(u' ')));
        QCOMPARE(fRows(form.ADO_Report, fields), QStringLiteral("6002/قیمت گذاری/900/300/1200/400"));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(Tot) || '/' || trim_scale(RateFactor) FROM "
                                       "Tbl_Clr_DetailPrice WHERE RefRecNo = 60002")),
                 QStringLiteral("1200/400"));
    }
};

QTEST_MAIN(tst_ReportWindows)
#include "tst_reportwindows.moc"
