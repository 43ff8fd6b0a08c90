#include "TemplatePdf.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "forecasts/Unit_Bud_DefineFunds.h"
#include "forecasts/Unit_Bud_Forecast.h"
#include "forecasts/Unit_Bud_RecoverySalObject.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Cos_MonthData.h"
#include "forms/Unit_MultiList.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
bool run(const QString &sql)
{
    return fExecSQL(sql);
}

QString value(const QString &sql, const QVariantList &values = {})
{
    return fSqlValue(sql, values);
}

// Applies the open day window's boxes at the level given (0 day, else the month) and reopens it.
bool fApply(TForm_Bud_Forecast &form, const QList<QPair<QString, QString>> &boxes, int month)
{
    TForm_Cos_MonthData &days = *form.fDayWindow();
    (month ? days.Radio_Month : days.Radio_Day)->setChecked(true);
    if (month) days.DBLookupCombo_Month->setCurrentIndex(days.DBLookupCombo_Month->findData(month));
    for (const auto &[field, text] : boxes)
        days.fEditor(field)->setText(text);
    return form.fApplyDays();
}
} // namespace

// The sales, production and purchase windows as a planner uses them: a year's forecast of two products
// entered and spread over the working days (the month's total kept, the remainder on its last day), the
// collection split refused past 100, instalments of a day scheduled, production and purchases derived from
// it, each with its totals as computed by hand.
class tst_BudgetForecastWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = QStringLiteral("1405/01/01");
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive,"
            " Parent) VALUES (1, 1, '1405/01/01', 'بهار', '1405/01/01', '1405/03/31', 1, 0);"
            // The 31st a holiday: 30 working days a month.
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, MonthNameFA, Day, DayNameFA, "
            "PersianDate) SELECT 1, 1, CASE WHEN d = 31 THEN 1 ELSE 0 END, m, 'ماه' || m, d, 'روز', '1405/0' "
            "|| "
            "m || '/' || lpad(d::text, 2, '0') FROM generate_series(1, 3) m, generate_series(1, 31) d ORDER "
            "BY m, d;"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter, "
            "IndexTypeTask)"
            " VALUES (1, 1, '01', 'فروش', 1), (2, 1, '02', 'تولید', 0);"
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES "
            "(1, 501, 'عدد آزمون', 1), (1, 502, 'کیلو آزمون', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
            "(1, 60, 'P60', 'میز', 501), (1, 61, 'P61', 'صندلی', 501), (1, 62, 'M62', 'چوب', 502);"
            "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
            "RNProduct, MethodsCode, ConSumption, Overheadtime, RNScruple, ProductStatus) VALUES "
            "(1, 1, 0, '1', 60, 1, 60, 1, 0, 0, 501, 1), (1, 2, 1, '1_2', 62, 1, 60, 1, 2, 0, 502, 1),"
            "(1, 3, 0, '3', 61, 1, 61, 1, 0, 0, 501, 1), (1, 4, 3, '3_4', 62, 1, 61, 1, 1, 0, 502, 1)")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    // With nothing to offer, the item list says where its items are made.
    void emptyItemListSaysWhereItemsAreMade()
    {
        TForm_Bud_ProObject form;
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.pSetCentre(2, QStringLiteral("02"), QStringLiteral("تولید"));
        // A company that has no items yet.
        const auto back = qScopeGuard([] { Session.CompanyCode = 1; });
        Session.CompanyCode = 2;
        QString shown = QStringLiteral("no list");
        QTimer::singleShot(0, [&shown] {
            if (auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget())) {
                shown = list->fShownEmptyReason();
                list->reject();
            }
        });
        form.AclNew->trigger();
        QCOMPARE(shown,
                 QStringLiteral("کالایی در این فهرست نیست؛ اینجا کالاهایی می آیند که درخت محصول دارند و "
                                "هنوز در فهرست نیستند. کالا در «انبار و حسابداري انبار» → «کالا» → "
                                "«کالا» تعریف می شود."));
        QVERIFY(!form.fEditing());
    }

    // The period and the centre are fields that say they are empty, and New before both are chosen says
    // which one is missing instead of doing nothing; with no centre of the kind, the pick says where they
    // are made.
    void newSaysWhatIsMissing()
    {
        TForm_Bud_SalObject form;
        for (QLineEdit *box : {form.Label_Period, form.Label_Centre}) {
            QVERIFY(box->isReadOnly() && box->text().isEmpty());
            QCOMPARE(box->placeholderText(), QStringLiteral("انتخاب نشده"));
        }
        // Without branch budgeting the branch's field is nowhere on the window.
        QVERIFY(!form.Label_Arm->isVisibleTo(&form));
        form.AclNew->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("ابتدا دوره استاندارد را انتخاب کنيد.")});
        QVERIFY(!form.fEditing());
        form.pSetPeriod(1, QStringLiteral("بهار"));
        QCOMPARE(form.Label_Period->text(), QStringLiteral("بهار"));
        ScriptedResponder::clear();
        form.AclNew->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("ابتدا مرکز مسئوليت را انتخاب کنيد.")});
        QVERIFY(!form.fEditing());
        // No revenue centre: the centre's list is not opened empty, the window says where centres are made.
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Bud_DefineCostCenter SET IndexTypeTask = 2 WHERE RecNo = 1")));
        ScriptedResponder::clear();
        form.AclSelectCostCenter->trigger();
        QCOMPARE(
            ScriptedResponder::shownTexts(),
            QStringList{QStringLiteral("مرکز مسئولیت بودجه ای از نوع «مراکز درآمد» تعریف نشده است: مراکز "
                                       "مسئولیت در «سرفصل بودجه» > «مراکز مسئوليت» با «نوع مسئوليت» آنها "
                                       "تعریف می شوند.")});
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Bud_DefineCostCenter SET IndexTypeTask = 1 WHERE RecNo = 1")));
    }

    // A month total of 100 over 30 working days gives 3.33 a day and 3.43 on the last, so the month keeps
    // 100; a discount of 1,000 gives 33 and 43. A per-day figure goes to every working day.
    void salesAmounts()
    {
        TForm_Bud_SalObject form;
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.pSetCentre(1, QStringLiteral("01"), QStringLiteral("فروش"));
        QCOMPARE(form.ADO_List->recordCount(), 0);
        QVERIFY(!form.AclPrices->isEnabled() && !form.AclRecoverySale->isEnabled());
        form.pAddObjects({60, 61}, 1);
        form.pLock(false);
        form.AclOk->trigger();
        QCOMPARE(form.ADO_List->recordCount(), 2);
        QVERIFY(form.AclPrices->isEnabled() && form.AclRecoverySale->isEnabled());
        QVERIFY(form.ADO_List->locate({QStringLiteral("RNObject")}, {60}));

        form.pOpenDays(QStringLiteral("SalePrice"));
        QVERIFY(form.fDayWindow());
        QCOMPARE(form.fDayWindow()->ADO_DayData->recordCount(), 90);
        QVERIFY(fApply(form, {{QStringLiteral("Qty"), QStringLiteral("100")}}, 1) == false);
        QVERIFY(
            ScriptedResponder::shownTexts().contains(QStringLiteral("تمام  موارد خواسته شده را وارد کنید")));
        QVERIFY(fApply(form,
                       {{QStringLiteral("Qty"), QStringLiteral("100")},
                        {QStringLiteral("Rate"), QStringLiteral("50000")},
                        {QStringLiteral("Discount"), QStringLiteral("1000")},
                        {QStringLiteral("Tax"), QStringLiteral("9")}},
                       1));
        const QString table = TForm_Cos_MonthData::fTableName();
        QCOMPARE(value(QStringLiteral("SELECT trim_scale(sum(Qty)) || ' ' || trim_scale(min(Qty)) || ' ' || "
                                      "trim_scale(max(Qty)) || ' ' || trim_scale(sum(Discount)) || ' ' || "
                                      "trim_scale(max(Discount)) FROM %1 WHERE Month = 1")
                           .arg(table)),
                 QStringLiteral("100 3.33 3.43 1000 43"));
        // Tax from each day's rate and quantity: 9% of 5,000,000 over the month.
        QCOMPARE(value(QStringLiteral("SELECT trim_scale(sum(RialTax)) FROM %1").arg(table)),
                 QStringLiteral("450000"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.pDaysClosed();
        QCOMPARE(
            value(QStringLiteral("SELECT trim_scale(sum(d.Qty)) FROM Tbl_Bud_SalObjectDetail d JOIN "
                                 "Tbl_Bud_SalObject s ON s.RecNo = d.RNSalObject WHERE s.RNObject = 60")),
            QStringLiteral("100"));
        QCOMPARE(form.ADO_List->value(QStringLiteral("SUMPrise")).toString().toDouble(), 5000000.0 - 1000);

        // The chair: 4 a day all year at 200,000.
        QVERIFY(form.ADO_List->locate({QStringLiteral("RNObject")}, {61}));
        form.pOpenDays(QStringLiteral("SalePrice"));
        QVERIFY(fApply(form,
                       {{QStringLiteral("Qty"), QStringLiteral("4")},
                        {QStringLiteral("Rate"), QStringLiteral("250000")}},
                       0));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.pDaysClosed();
        QCOMPARE(value(QStringLiteral(
                     "SELECT trim_scale(sum(d.Qty)) || ' ' || count(*) FROM Tbl_Bud_SalObjectDetail "
                     "d JOIN Tbl_Bud_SalObject s ON s.RecNo = d.RNSalObject WHERE s.RNObject = 61")),
                 QStringLiteral("360 90"));
        // The list printed as shown: its items and the sales' total.
        QVERIFY(form.findChild<QAction *>(QStringLiteral("AclPrintPreview")));
        const QString text = fTemplatePdfText(QStringLiteral("Rep_Bud_SalObject"), *form.ADO_List);
        QVERIFY2(!text.startsWith(u'!'), qPrintable(text));
        double total = 0;
        for (int row = 0; row < form.ADO_List->recordCount(); ++row)
            total += form.ADO_List->valueAt(row, QStringLiteral("SUMPrise")).toDouble();
        QCOMPARE(total, 4999000.0 + 360 * 250000.0);
        for (const QString &one : {form.ADO_List->valueAt(0, QStringLiteral("CodeObject")).toString(),
                                   QLocale(QLocale::English).toString(total, 'f', 0)})
            QVERIFY2(text.contains(fFoldedText(one)), qPrintable(one + u'\n' + text));
    }

    // Cash and bad-debt percentages past 100 are refused; 60 and 40 leave nothing to collect later; a day's
    // deferred million in three monthly instalments is 333,333, 333,333 and 333,334.
    void collectionAndInstalments()
    {
        TForm_Bud_SalObject form;
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.pSetCentre(1, QStringLiteral("01"), QStringLiteral("فروش"));
        QVERIFY(form.ADO_List->locate({QStringLiteral("RNObject")}, {61}));
        const int recNo = form.ADO_List->value(QStringLiteral("RecNo")).toInt();
        form.pOpenDays(QStringLiteral("Recovery"));
        QVERIFY(!fApply(
            form,
            {{QStringLiteral("Cash"), QStringLiteral("60")}, {QStringLiteral("Bad"), QStringLiteral("41")}},
            0));
        QVERIFY(
            ScriptedResponder::shownTexts().contains(QStringLiteral("مجموع مقادیر نباید بیش از 100 باشد!")));
        QVERIFY(fApply(
            form,
            {{QStringLiteral("Cash"), QStringLiteral("60")}, {QStringLiteral("Bad"), QStringLiteral("40")}},
            0));
        QCOMPARE(value(QStringLiteral(
                           "SELECT trim_scale(sum(Recovery)) || ' ' || trim_scale(sum(NORecovery)) FROM %1")
                           .arg(TForm_Cos_MonthData::fTableName())),
                 QStringLiteral("54000000 0"));
        // The first month all on credit: each day's million deferred.
        QVERIFY(fApply(
            form,
            {{QStringLiteral("Cash"), QStringLiteral("0")}, {QStringLiteral("Bad"), QStringLiteral("0")}},
            1));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.pDaysClosed();
        QCOMPARE(
            value(QStringLiteral("SELECT trim_scale(sum(d.NORecovery)) FROM Tbl_Bud_SalObjectDetail d WHERE "
                                 "d.RNSalObject = ?"),
                  {recNo}),
            QStringLiteral("30000000"));

        const int day =
            value(QStringLiteral("SELECT Id FROM Tbl_Cos_Calendar WHERE PersianDate = '1405/01/02'")).toInt();
        TForm_Bud_RecoverySalObject schedule;
        QVERIFY(schedule.SetupForm(1, recNo, day, BudInstalmentKind::SaleDay));
        QVERIFY(schedule.Label_Alarm->text().contains(QStringLiteral("صندلی")));
        QCOMPARE(schedule.ADO_Days->recordCount(), 91);
        schedule.AclEdit->trigger();
        schedule.ComboBox_Step->setCurrentIndex(2);
        schedule.ComboBox_FirstDue->setCurrentIndex(
            schedule.ComboBox_FirstDue->findText(QStringLiteral("1405/01/05")));
        schedule.MyEdit_Count->setText(QStringLiteral("3"));
        QVERIFY(schedule.fCalculate());
        QCOMPARE(schedule.MyEdit_Value1->text(), QStringLiteral("0"));
        schedule.AclOk->trigger();
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(c.PersianDate || ' ' || trim_scale(i.Value1), ',' ORDER BY "
                     "c.PersianDate) FROM Tbl_Bud_RecoveryInstallMents i JOIN Tbl_Cos_Calendar c ON "
                     "c.Id = i.RNCalendar")),
                 QStringLiteral("1405/01/05 333333,1405/02/05 333333,1405/03/05 333334"));
        QVERIFY(!schedule.fEditing());
        QCOMPARE(schedule.MyEdit_Value1->text(), QStringLiteral("0"));
    }

    // A resource's code is once in the company; a share of 1,500 at 1,000 is worth 1,500,000, shown only.
    void definitions()
    {
        TForm_Bud_DefineResource resources;
        for (const QString &name : {QStringLiteral("وام بانکی"), QStringLiteral("وام دیگر")}) {
            resources.AclNew->trigger();
            resources.MyEdit_Code->setText(QStringLiteral("12"));
            resources.MyEdit_Name->setText(name);
            resources.AclOk->trigger();
        }
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("کد تکراري مي باشد")));
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(Code || ' ' || Name, ',') FROM Tbl_Bud_DefineResource")),
            QStringLiteral("12 وام بانکی"));
        resources.AclUndo->trigger();

        TForm_Bud_DefineShareStock shares;
        shares.AclNew->trigger();
        shares.MyEdit_StockTypeName->setText(QStringLiteral("عادی"));
        shares.MyEdit_Name->setText(QStringLiteral("سهام شرکت الف"));
        shares.MyEdit_MainValue->setText(QStringLiteral("1500"));
        shares.MyEdit_Fee->setText(QStringLiteral("1000"));
        QCOMPARE(shares.Label_NominalValue->text(), QStringLiteral("1,500,000"));
        shares.AclOk->trigger();
        QCOMPARE(value(QStringLiteral(
                     "SELECT Name || ' ' || trim_scale(MainValue * Fee) || ' ' || coalesce(RNMoein, 0) "
                     "FROM Tbl_Bud_DefineShareStock")),
                 QStringLiteral("سهام شرکت الف 1500000 0"));
    }

    // A sale of 100 shares at 12,000 of a share whose nominal price is 10,000 is 1,200,000 and 1,000,000 at
    // nominal; a row without its day is refused and nothing is kept; a booked row stays.
    void shareSales()
    {
        TForm_Bud_EstimateShareStock form;
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.pSetCentre(1, QStringLiteral("01"), QStringLiteral("فروش"));
        const int share = value(QStringLiteral("SELECT min(RecNo) FROM Tbl_Bud_DefineShareStock")).toInt();
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Bud_DefineShareStock SET Fee = 10000")));
        form.pAddObjects({share}, 0);
        form.pLock(false);
        QCOMPARE(form.ADO_List->value(QStringLiteral("Fee")).toString().toDouble(), 10000.0);
        form.ADO_List->edit();
        form.ADO_List->setValue(QStringLiteral("Value"), 100);
        form.ADO_List->setValue(QStringLiteral("FeeSale"), 12000);
        form.ADO_List->post();
        form.AclOk->trigger();
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("تاریخ وارد نشده است!")));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Bud_EstimateSaleStock")),
                 QStringLiteral("0"));
        form.ADO_List->edit();
        form.ADO_List->setValue(
            QStringLiteral("RNCalendar"),
            value(QStringLiteral("SELECT Id FROM Tbl_Cos_Calendar WHERE PersianDate = '1405/02/10'")));
        form.ADO_List->post();
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(form.ADO_List->recordCount(), 1);
        QCOMPARE(form.ADO_List->value(QStringLiteral("Date")).toString(), QStringLiteral("1405/02/10"));
        QCOMPARE(form.ADO_List->value(QStringLiteral("Price")).toString().toDouble(), 1200000.0);
        QCOMPARE(form.ADO_List->value(QStringLiteral("MainPrice")).toString().toDouble(), 1000000.0);
        QVERIFY(run(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Bud_ForecastIssue', true); UPDATE "
                                   "Tbl_Bud_EstimateSaleStock SET AdvertNo = 5; COMMIT")));
        form.pLoad();
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QVERIFY(ScriptedResponder::shownTexts().contains(
            QStringLiteral("بدلیل صدور سند بودجه امکان تغییر وجود ندارد")));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Bud_EstimateSaleStock")),
                 QStringLiteral("1"));
        // Nor is it edited.
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("بدلیل صدور سند بودجه امکان تغییر وجود ندارد")});
    }

    // A resource of 1,000,000 at 12.5% earns 120,000 (the rate taken whole, halves to even); a use of
    // 1,000,000 with 30% in cash leaves 700,000 in instalments; a rate over 100 is refused and nothing is
    // kept.
    void resourcesAndUses()
    {
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Bud_DefineCosts (RecNo, Company, Code, Name) VALUES (1, 1, '01', "
                           "'خرید ماشین')")));
        const QString day =
            value(QStringLiteral("SELECT Id FROM Tbl_Cos_Calendar WHERE PersianDate = '1405/01/15'"));
        const struct
        {
            BudForecast kind;
            const char *rate;
            const char *table;
        } cases[] = {{BudForecast::Resource, "12.5", "Tbl_Bud_EstimateRecieveResource"},
                     {BudForecast::Use, "30", "Tbl_Bud_EstimateRecieveCosts"}};
        for (const auto &c : cases) {
            std::unique_ptr<TForm_Bud_Forecast> form;
            if (c.kind == BudForecast::Resource)
                form = std::make_unique<TForm_Bud_EstimateResource>();
            else
                form = std::make_unique<TForm_Bud_EstimateCosts>();
            // Nothing is derived into a resource or use list.
            QVERIFY(!form->AclDerive);
            form->pSetPeriod(1, QStringLiteral("بهار"));
            form->pSetCentre(2, QStringLiteral("02"), QStringLiteral("تولید"));
            form->pAddObjects(
                {value(QStringLiteral("SELECT min(RecNo) FROM %1")
                           .arg(c.kind == BudForecast::Resource ? QStringLiteral("Tbl_Bud_DefineResource")
                                                                : QStringLiteral("Tbl_Bud_DefineCosts")))
                     .toInt()},
                0);
            form->pLock(false);
            form->ADO_List->edit();
            form->ADO_List->setValue(QStringLiteral("Tot"), 1000000);
            form->ADO_List->setValue(QStringLiteral("ProfitPrecent"), 101);
            form->ADO_List->setValue(QStringLiteral("RNCalendar"), day);
            form->ADO_List->post();
            form->AclOk->trigger();
            QVERIFY2(ScriptedResponder::shownTexts().contains(QStringLiteral("نرخ بهره اشتباه است")),
                     qPrintable(ScriptedResponder::shownTexts().join(u'|')));
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.table))),
                     QStringLiteral("0"));
            form->ADO_List->edit();
            form->ADO_List->setValue(QStringLiteral("ProfitPrecent"), QString::fromLatin1(c.rate));
            form->ADO_List->post();
            form->AclOk->trigger();
            QVERIFY(!form->fEditing());
            QCOMPARE(form->ADO_List->value(QStringLiteral("Date")).toString(), QStringLiteral("1405/01/15"));
            // Booked into a budget voucher, the row is refused at Edit and at Delete before anything else.
            QVERIFY(run(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Bud_ForecastIssue', true);"
                                       " UPDATE %1 SET AdvertNo = 7; COMMIT")
                            .arg(QLatin1String(c.table))));
            for (QAction *action : {form->AclEdit, form->AclDelete}) {
                ScriptedResponder::clear();
                action->trigger();
                QCOMPARE(ScriptedResponder::shownTexts(),
                         QStringList{QStringLiteral("بدلیل صدور سند بودجه امکان تغییر وجود ندارد")});
                QVERIFY(!form->fEditing());
            }
            QVERIFY(run(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Bud_ForecastIssue', true);"
                                       " UPDATE %1 SET AdvertNo = NULL; COMMIT")
                            .arg(QLatin1String(c.table))));
        }
        QCOMPARE(value(QStringLiteral("SELECT trim_scale(ProfitPrice) FROM Tbl_Bud_EstimateRecieveResource")),
                 QStringLiteral("120000"));
        QCOMPARE(value(QStringLiteral(
                     "SELECT trim_scale(ProfitPrice) || ' ' || trim_scale(Tot - ProfitPrice) FROM "
                     "Tbl_Bud_EstimateRecieveCosts")),
                 QStringLiteral("700000 300000"));
        // The resource's schedule: its principal and interest in three monthly instalments, the last taking
        // the rest; the use's: its instalment part.
        for (const int kind : {2, 3}) {
            TForm_Bud_RecoverySalObject schedule;
            const QString row = value(QStringLiteral("SELECT RecNo FROM %1")
                                          .arg(kind == 2 ? QStringLiteral("Tbl_Bud_EstimateRecieveResource")
                                                         : QStringLiteral("Tbl_Bud_EstimateRecieveCosts")));
            QVERIFY(schedule.SetupForm(1, row.toInt(), 0, BudInstalmentKind(kind)));
            QCOMPARE(schedule.MyEdit_Value2->isVisibleTo(&schedule), kind == 2);
            QCOMPARE(schedule.MyDBGrid_Days->Columns()[4]->Title().Caption(),
                     kind == 2 ? QStringLiteral("اصل اقساط") : QStringLiteral("مبلغ اقساط"));
            schedule.AclEdit->trigger();
            schedule.ComboBox_Step->setCurrentIndex(schedule.ComboBox_Step->findData(30));
            schedule.ComboBox_FirstDue->setCurrentIndex(schedule.ComboBox_FirstDue->findText("1405/01/20"));
            schedule.MyEdit_Count->setText(QStringLiteral("3"));
            QVERIFY(schedule.fCalculate());
            QCOMPARE(schedule.fRemaining(), QStringLiteral("0"));
            schedule.AclOk->trigger();
            QVERIFY(!schedule.fEditing());
        }
        QCOMPARE(value(QStringLiteral("SELECT string_agg(concat_ws('/', Kind, trim_scale(Value1), "
                                      "trim_scale(Value2)), ' ' ORDER BY Kind, RNCalendar) FROM "
                                      "Tbl_Bud_RecoveryInstallMents WHERE Kind IN (2, 3)")),
                 QStringLiteral("2/333333/40000 2/333333/40000 2/333334/40000 3/233333 3/233333 3/233334"));
    }

    // The resource list's totals follow its rows; "تعیین معین :" asks for the column the cursor is in and
    // then writes the chosen account into every row but a booked one, which it names; nothing before Yes.
    void resourceApplyMoeinAndTotals()
    {
        TForm_Bud_EstimateResource form;
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.pSetCentre(2, QStringLiteral("02"), QStringLiteral("تولید"));
        QCOMPARE(form.ADO_List->recordCount(), 1);
        QCOMPARE(DeleteComma(form.Label_Totals->text()),
                 QStringLiteral("جمع مبلغ: 1000000        جمع بهره: 120000"));
        form.pAddObjects({value(QStringLiteral("SELECT min(RecNo) FROM Tbl_Bud_DefineResource")).toInt()}, 0);
        form.pLock(false);
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {0}));
        form.ADO_List->edit();
        form.ADO_List->setValue(QStringLiteral("Tot"), 500000);
        form.ADO_List->post();
        QTRY_COMPARE(DeleteComma(form.Label_Totals->text()),
                     QStringLiteral("جمع مبلغ: 1500000        جمع بهره: 120000"));
        const auto accounts = [&] {
            return value(
                QStringLiteral("SELECT string_agg(coalesce(RNMoein, 0) || ':' || coalesce(NameMoein, ''), ','"
                               " ORDER BY AutoNumber) FROM Tbl_Bud_TempRecieveResource"));
        };
        const QString before = accounts();
        ScriptedResponder::clear();
        form.AclApplyMoein->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("ابتدا در «تعیین معین :» معین را انتخاب کنيد.")});
        form.pSetApplyMoein(77, QStringLiteral("10101"), QStringLiteral("صندوق"));
        QCOMPARE(form.MyEdit_ApplyMoein->text(), QStringLiteral("10101  صندوق"));
        // The cursor on a column that is no account: said, nothing written.
        int column = -1;
        for (int i = 0; i < form.MyDBGrid_List->Columns().Count(); ++i)
            if (form.MyDBGrid_List->Columns()[i]->FieldName() == QLatin1String("Des")) column = i;
        form.MyDBGrid_List->SetSelectedIndex(column);
        ScriptedResponder::clear();
        QCOMPARE(form.pApplyMoeinToAll(), 0);
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("ابتدا ستون معین مورد نظر در جدول را انتخاب کنيد.")});
        for (int i = 0; i < form.MyDBGrid_List->Columns().Count(); ++i)
            if (form.MyDBGrid_List->Columns()[i]->FieldName() == QLatin1String("NameMoeinCreditor"))
                column = i;
        form.MyDBGrid_List->SetSelectedIndex(column);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QCOMPARE(form.pApplyMoeinToAll(), 0);
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("\nمعین مبلغ(بستانکار) تغییر خواهد کرد\n\n آیا ادامه میدهید")});
        QCOMPARE(accounts(), before);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Bud_TempRecieveResource SET AdvertNo = 9 WHERE RecNo <> 0")));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QCOMPARE(form.pApplyMoeinToAll(), 1);
        QCOMPARE(ScriptedResponder::shownTexts().last(),
                 QStringLiteral("1 ردیف بدلیل صدور سند بودجه تغییر نکرد."));
        QCOMPARE(
            value(QStringLiteral(
                "SELECT string_agg(coalesce(RNMoeinCreditor, 0) || ':' || coalesce(NameMoeinCreditor, ''),"
                " ',' ORDER BY AutoNumber) FROM Tbl_Bud_TempRecieveResource")),
            QStringLiteral("0:,77:صندوق"));
        QVERIFY(form.fEditing());
        form.AclUndo->trigger();
    }

    // A production workbook into the amendment's list: the third row names the columns, the rows run from
    // the fourth while code and quantity are given; the rows the server refuses are named and, after Yes,
    // left out; the others are saved with their quantity spread over the working days.
    void productionWorkbook()
    {
        XlsxSheet sheet;
        sheet.name = QStringLiteral("Sheet1");
        const QStringList titles = TForm_Bud_Forecast::fImportTitles();
        for (int column = 0; column < titles.size(); ++column)
            sheet.setValue(2, column, column < 2 ? titles[column] + QLatin1Char('*') : titles[column]);
        const struct
        {
            const char *code, *quantity, *opening;
        } rows[] = {
            {"P60", "۱۲۰", ""}, {"X99", "5", ""}, {"M62", "ده", ""}, {"P60", "1", ""}, {"P61", "90", "2.5"}};
        int row = 3;
        for (const auto &r : rows) {
            sheet.setValue(row, 0, QString::fromUtf8(r.code));
            sheet.setValue(row, 1, QString::fromUtf8(r.quantity));
            if (*r.opening) sheet.setValue(row, 2, QString::fromUtf8(r.opening));
            sheet.setValue(row++, 3, QStringLiteral("از 'اکسل'"));
        }
        XlsxWorkbook book;
        book.sheets << sheet;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("production.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));

        TForm_Bud_ProObject form;
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.pSetCentre(2, QStringLiteral("02"), QStringLiteral("تولید"));
        form.pSetBudgetKind(BudgetKind::Amendment);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QCOMPARE(form.fImportWorkbook(path), 2);
        const QString shown = ScriptedResponder::shownTexts().join(u'|');
        for (const char *refused :
             {"ردیف 5: کالایی با این کد تعریف نشده است",
              "ردیف 6: مقدار تولید باید عددی بزرگتر یا مساوی صفر باشد", "ردیف 7: کالا در فایل تکراری است"})
            QVERIFY2(shown.contains(QString::fromUtf8(refused)), qPrintable(shown));
        QVERIFY(form.fEditing());
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(
            value(QStringLiteral(
                "SELECT string_agg(o.CodeObject || '/' || trim_scale(s.PeriodStart) || '/' || (SELECT "
                "trim_scale(sum(d.ProObject)) FROM Tbl_Bud_ProObjectDetail d WHERE d.RNProObject = s.RecNo) "
                "|| '/' || s.Des, ' ' ORDER BY o.CodeObject) FROM Tbl_Bud_ProObject s JOIN "
                "Tbl_Clr_DefineObject o ON o.RecNo = s.RNObject WHERE s.BudgetKind = 1")),
            QStringLiteral("P60/0/120/از 'اکسل' P61/2.5/90/از 'اکسل'"));
        // A workbook of another layout is refused whole.
        sheet.setValue(2, 1, QStringLiteral("مقدار"));
        book.sheets = {sheet};
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        QCOMPARE(form.fImportWorkbook(path), 0);
        QVERIFY(ScriptedResponder::shownTexts().contains(
            QStringLiteral("ساختار فایل انتخاب شده با اطلاعات این بخش سازگاری ندارد")));
        // The blank workbook is the import's layout: read back it is taken, with no row yet (the needed
        // columns' titles in red).
        const QString blank = folder.filePath(QStringLiteral("blank.xlsx"));
        QVERIFY2(TForm_Bud_Forecast::fWriteImportTemplate(blank, error), qPrintable(error));
        XlsxWorkbook read;
        QVERIFY2(fReadXlsx(blank, read, error), qPrintable(error));
        for (int column = 0; column < titles.size(); ++column)
            QCOMPARE(read.sheets.first().value(2, column).toString(), titles[column]);
        QCOMPARE(read.sheets.first().format(2, 0).fontColor, std::optional<QRgb>(qRgb(255, 0, 0)));
        QCOMPARE(form.fImportWorkbook(blank), 0);
        QVERIFY(
            ScriptedResponder::shownTexts().last().startsWith(QStringLiteral("هیچ سطر معتبری وجود ندارد")));
    }

    // Production follows sales: 100 tables and 360 chairs; purchases follow production through the trees:
    // 2 kg of wood a table and 1 kg a chair, 560 kg.
    void productionAndPurchases()
    {
        TForm_Bud_ProObject production;
        production.pSetPeriod(1, QStringLiteral("بهار"));
        production.pSetCentre(2, QStringLiteral("02"), QStringLiteral("تولید"));
        production.AclDerive->trigger();
        QCOMPARE(production.ADO_List->recordCount(), 2);
        QVERIFY(production.ADO_List->locate({QStringLiteral("RNObject")}, {61}));
        QCOMPARE(production.ADO_List->value(QStringLiteral("SUMQtySale")).toString().toDouble(), 360.0);
        QCOMPARE(production.ADO_List->value(QStringLiteral("ProObject")).toString().toDouble(), 360.0);
        QCOMPARE(production.ADO_List->value(QStringLiteral("SumPeriodEnd")).toString().toDouble(), 0.0);

        TForm_Bud_BuyObject purchase;
        purchase.pSetPeriod(1, QStringLiteral("بهار"));
        purchase.pSetCentre(2, QStringLiteral("02"), QStringLiteral("تولید"));
        purchase.AclDerive->trigger();
        QCOMPARE(purchase.ADO_List->recordCount(), 1);
        QCOMPARE(purchase.ADO_List->value(QStringLiteral("SumQtyPro")).toString().toDouble(), 560.0);
        QCOMPARE(purchase.ADO_List->value(QStringLiteral("SumQtyBuy")).toString().toDouble(), 560.0);
        // A payment of 1,000 over a month's 30 days: 33 a day and 43 on the last.
        QVERIFY(purchase.ADO_List->locate({QStringLiteral("RNObject")}, {62}));
        purchase.pOpenDays(QStringLiteral("BuyPrice"));
        QVERIFY(fApply(purchase, {{QStringLiteral("RateBuy"), QStringLiteral("1000")}}, 0));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        purchase.pDaysClosed();
        purchase.pOpenDays(QStringLiteral("Pay"));
        QVERIFY(fApply(purchase, {{QStringLiteral("Pay"), QStringLiteral("1000")}}, 2));
        QCOMPARE(
            value(QStringLiteral(
                      "SELECT trim_scale(sum(Pay)) || ' ' || trim_scale(max(Pay)) FROM %1 WHERE Month = 2")
                      .arg(TForm_Cos_MonthData::fTableName())),
            QStringLiteral("1000 43"));
    }
};

QTEST_MAIN(tst_BudgetForecastWindows)
#include "tst_budgetforecastwindows.moc"
