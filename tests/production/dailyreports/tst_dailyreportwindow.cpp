#include "AdministratorSession.h"
#include "FormMessages.h"
#include "ReportWindowYear.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Por_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "dailyreports/Unit_Por_DailyReport.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "text/Unit_Keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>

#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

using namespace UserRoles;

// A shift's report as a new installation's first administrator enters it: a product with what it consumed
// and the activity worked on it, saved, confirmed and turned into the warehouse's receipt and issue, which
// the stock card then shows.
class tst_DailyReportWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static void pChoose(QComboBox *box, int key)
    {
        const int index = box->findData(key);
        QVERIFY2(index >= 0, qPrintable(box->objectName()));
        box->setCurrentIndex(index);
    }

    // A report of one product of the quantity, worked on the station's activity for the time, on the
    // year's first day, based on nothing; without the shift the save refuses it.
    static void pTypeReport(TForm_Por_DailyReport &form, const QString &quantity, const QString &time,
                            bool withShift = true)
    {
        form.Edit_ReportDate->setText(Session.FiscalYearStart);
        pChoose(form.Combo_Base, 1000);
        pChoose(form.Combo_Activity, 70);
        pChoose(form.Combo_Station, 4);
        if (withShift) pChoose(form.Combo_Shift, 1);
        pChoose(form.Combo_Project, 6);
        form.pAddProduct();
        form.Grid_Products->item(0, 2)->setText(quantity);
        form.pAddActivity();
        form.Grid_Activities->item(0, 1)->setText(time);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        pRegisterProductionModule();
        QVERIFY(session.fOpen());
        pReportWindowYear();
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind) VALUES (1, 1)"
                " ON CONFLICT (Company) DO UPDATE SET ClrLenKind = 1;"
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)"
                " VALUES (40, 1, '4040', 'میز', 101), (20, 1, '2020', 'تخته', 101);"
                "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
                " VALUES (2, 1, '2', 'مواد', 0), (4, 1, '4', 'محصول', 0);"
                "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
                "IndexTypeCostCenter) VALUES (1, 4, '401', 'برش', 0);"
                "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES"
                " (1, 6, '601', 'مونتاژ');"
                "INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, "
                "RNObject,"
                " KindOfService) VALUES (70, 1, '1', 'ساخت میز', 40, 1);"
                "INSERT INTO Tbl_Por_ProductionLineStation (RowID, Company, ParentKind, RefDRecNo, "
                "RNCostCenter)"
                " VALUES (80, 1, 2, 70, 4);"
                "INSERT INTO Tbl_Por_StationProducts (Company, RefDRecNo, ProductType, RNProduct, "
                "MethodsCode)"
                " VALUES (1, 80, 1, 40, 1);"
                // The station's standard activity, which a typed activity code takes.
                "INSERT INTO Tbl_Por_ProjectObjectStandard (Company, RefRecNo, Row, RNProject, RateProject)"
                " VALUES (1, 80, 1, 6, 0);"
                "INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime, StartTimeMin, "
                "EndTime, EndTimeMin, RENGSHIFT) VALUES (1, 1, 'شب', 22, 0, 6, 0, 480);"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
                "AllowNegative) VALUES (500, 1, '500', 'انبار مواد', '500', 0), (502, 1, '502', 'انبار "
                "محصول', "
                "'502', 0);"
                "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (500, 1, 500, 2),"
                " (502, 1, 502, 4);"
                "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
                "InsertDocument, ConfValue, NotConfValue) VALUES (500, 1, 500, 1, 1, 1, 1, 1), "
                "(502, 1, 502, 1, 1, 1, 1, 1);"
                "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1,2,3,4,5,6,7,8' WHERE Company = 1"
                " AND IndexKind IN (1001, 1005, 1121);"
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo, "
                "IndexDocument, RNCellar, IndexState) VALUES (1, 900, 1, ?, ?, 1, 1001, 500, 1);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, "
                "Value, "
                "PriValue, ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState, DDocumentDate, "
                "DFiscalYear) VALUES (1, 900, 900, 1, 20, 101, 20, 20, 0, 1001, 500, "
                "Clr.Fun_DefaultPlace(1, 500, 20), 1, ?, ?)")
                .replace(QStringLiteral("?, ?, 1, 1001"), QStringLiteral("'%1', '%1', 1, 1001"))
                .replace(QStringLiteral("1, ?, ?)"), QStringLiteral("1, '%1', '%1')"))
                .arg(Session.FiscalYearStart)));
    }

    void cleanupTestCase() { session.pClose(); }

    // The production menu offers the window to the first administrator.
    void menuOpensTheWindow()
    {
        QString target;
        for (const MenuGroup &group : ModuleMenus::fGroups(QStringLiteral("TFrame_Por_Main")))
            for (const MenuItem &item : group.items)
                if (item.target == QLatin1String("TForm_Por_DailyReport") && fMenuItemAvailable(item))
                    target = item.target;
        QCOMPARE(target, QStringLiteral("TForm_Por_DailyReport"));
        QVERIFY(Registry::fHasForm(target));
    }

    // At 1366x768 in the program's own font the window fits, and each grid of a product's rows shows
    // several rows without a scroll; every header field stays in sight.
    void layoutAtTheSmallScreen()
    {
        const QFont font = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(font); });
        QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));
        TForm_Por_DailyReport form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString folder = qEnvironmentVariable("TARVANEL_SHOTS");
        if (!folder.isEmpty()) QVERIFY(form.grab().save(folder + QStringLiteral("/daily-report.png")));
        QVERIFY(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768);
        QVERIFY(form.minimumSizeHint().width() <= 1366 && form.minimumSizeHint().height() <= 736);
        for (QWidget *field : std::initializer_list<QWidget *>{
                 form.Edit_ReportNo, form.Edit_ReportDate, form.Combo_Base, form.Combo_Activity,
                 form.Combo_Station, form.Combo_Shift, form.Combo_CellarUse, form.Combo_CellarService,
                 form.Combo_CellarPro, form.Edit_Description, form.Label_Times, form.Combo_Product,
                 form.Combo_Material, form.Combo_Project, form.Combo_Personel})
            QVERIFY2(field->isVisible() && field->width() >= 60,
                     qPrintable(field->metaObject()->className()));
        const QList<std::pair<QTableWidget *, int>> grids{{form.Grid_Products, 4},
                                                          {form.Grid_Waster, 4},
                                                          {form.Grid_Activities, 3},
                                                          {form.Grid_Personel, 3}};
        for (const auto &[grid, rows] : grids) {
            const int rowHeight = grid->verticalHeader()->defaultSectionSize();
            QVERIFY2(grid->isVisible() && grid->viewport()->height() >= rows * rowHeight,
                     qPrintable(QStringLiteral("%1: %2 of rows %3 high")
                                    .arg(grid->horizontalHeaderItem(0)->text())
                                    .arg(grid->viewport()->height())
                                    .arg(rowHeight)));
        }
    }

    // In both kinds the save and the confirmation read apart: the save as every window's, the confirmation
    // named. No two of the window's buttons read as one word written in two letter forms.
    void saveAndConfirmReadApart_data()
    {
        QTest::addColumn<bool>("project");
        QTest::newRow("daily") << false;
        QTest::newRow("project") << true;
    }

    void saveAndConfirmReadApart()
    {
        QFETCH(bool, project);
        const std::unique_ptr<TForm_Por_DailyReport> form =
            project ? std::make_unique<TForm_Por_DailyReportProject>()
                    : std::make_unique<TForm_Por_DailyReport>();
        const auto caption = [&](const char *name) {
            const auto *button = form->findChild<QPushButton *>(QLatin1String(name));
            return button ? button->text() : QString();
        };
        QCOMPARE(caption("Button_Save"), QStringLiteral("تاييد"));
        QCOMPARE(caption("Button_Confirm"), QStringLiteral("تایید گزارش"));
        QHash<QString, QString> read;
        for (const QPushButton *button : form->findChildren<QPushButton *>()) {
            if (button->window() != form.get()) continue; // the serials' own dialog
            const QString text = button->text();
            const QString &seen = *read.insert(fNormalizePersian(text), text);
            QVERIFY2(seen == text, qPrintable(seen + QStringLiteral(" / ") + text));
        }
    }

    // What is typed for one product stays with it when the rows move to another, and goes to the server
    // as typed.
    void rowsKeepTheirOwnValues()
    {
        TForm_Por_DailyReport form;
        pChoose(form.Combo_Activity, 70);
        pChoose(form.Combo_CellarUse, 500);
        pChoose(form.Combo_Material, 20);
        pChoose(form.Combo_Project, 6);
        for (const QString &consumed : {QStringLiteral("2"), QStringLiteral("5")}) {
            form.pAddProduct();
            form.Grid_Products->setCurrentCell(form.Grid_Products->rowCount() - 1, 2);
            form.pAddWaster();
            form.Grid_Waster->item(0, 1)->setText(consumed);
            form.pAddActivity();
            form.Grid_Activities->item(0, 1)->setText(QStringLiteral("01:30"));
        }
        form.Grid_Products->setCurrentCell(0, 2);
        QCOMPARE(form.Grid_Waster->item(0, 1)->text(), QStringLiteral("2"));
        form.Grid_Products->setCurrentCell(1, 2);
        QCOMPARE(form.Grid_Waster->item(0, 1)->text(), QStringLiteral("5"));
        QCOMPARE(form.fActivityMinutes(), 180);
        QVERIFY(form.Label_Times->text().contains(QStringLiteral("180")));
        form.Grid_Stops->setCurrentCell(-1, -1);
        form.pAddStop();
        QCOMPARE(form.Grid_Stops->rowCount(), 1);
    }

    // Entered, saved, confirmed and issued; the report then shows as confirmed with its receipt number, and
    // the stock card holds the receipt's and the rows. The production warehouse chosen at entry,
    // stored only when the documents are issued, stays chosen through the save and the confirmation.
    // Without a standard period no new report is begun, nor saved.
    void newReportNeedsAPeriod()
    {
        TForm_Por_DailyReport form;
        pTypeReport(form, QStringLiteral("10"), QStringLiteral("01:00"));
        form.Combo_Period->setCurrentIndex(0);
        ScriptedResponder::clear();
        QVERIFY(!form.fSave());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("ابتدا دوره را اتنتخاب کنید")});
        ScriptedResponder::clear();
        const auto buttons = form.findChildren<QPushButton *>();
        const auto fresh = std::find_if(buttons.begin(), buttons.end(),
                                        [](QPushButton *b) { return b->text() == QStringLiteral("جديد"); });
        QVERIFY(fresh != buttons.end());
        (*fresh)->click();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("ابتدا دوره را اتنتخاب کنید")});
        QCOMPARE(form.Grid_Products->rowCount(), 1);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_DailyReport")), QStringLiteral("0"));
        // A year without any period says where periods are made.
        const QString year = Session.FiscalYearStart;
        Session.FiscalYearStart = QStringLiteral("1390/01/01");
        TForm_Por_DailyReport empty;
        Session.FiscalYearStart = year;
        ScriptedResponder::clear();
        QVERIFY(!empty.fSave());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای این سال مالی دوره استانداردی تعریف نشده "
                                                              "است؛ دوره ها در «اطلاعات پايه» > «دوره هاي "
                                                              "استاندارد» تعریف می شوند.")});
    }

    void aShiftsReportReachesTheStockCard()
    {
        TForm_Por_DailyReport form;
        form.Edit_ReportDate->setText(Session.FiscalYearStart);
        pChoose(form.Combo_Activity, 70);
        pChoose(form.Combo_Station, 4);
        pChoose(form.Combo_Shift, 1);
        pChoose(form.Combo_CellarUse, 500);
        pChoose(form.Combo_CellarPro, 502);
        QVERIFY(form.Label_Times->text().contains(QStringLiteral("480")));
        form.pAddProduct();
        QCOMPARE(form.Grid_Products->rowCount(), 1);
        form.Grid_Products->item(0, 2)->setText(QStringLiteral("10"));
        form.Grid_Products->item(0, 3)->setText(QStringLiteral("8"));
        pChoose(form.Combo_Material, 20);
        form.pAddWaster();
        form.Grid_Waster->item(0, 1)->setText(QStringLiteral("3"));
        pChoose(form.Combo_Project, 6);
        form.pAddActivity();
        form.Grid_Activities->item(0, 1)->setText(QStringLiteral("08:00"));
        // The latest standard period is shown at opening and stored with the report.
        QCOMPARE(form.Combo_Period->currentText(), QStringLiteral("تابستان"));
        QVERIFY2(form.fSave(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(form.Edit_ReportNo->text(), QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT RNPeriod || '/' || ReportingBasis FROM Tbl_Por_DailyReport")),
                 QStringLiteral("2/1"));
        QVERIFY(form.fConfirm(true));
        QCOMPARE(form.vStatus, 2);
        // A confirmed report keeps its rows in the window too.
        form.pAddProduct();
        QCOMPARE(form.Grid_Products->rowCount(), 1);
        QCOMPARE(form.Combo_CellarPro->currentData().toInt(), 502);
        QVERIFY2(form.fWarehouseDocuments(), qPrintable(fShownMessages().join(u'|')));
        QVERIFY(fShownMessages().last().contains(QStringLiteral("سند رسید محصول انبار با شماره")));
        // The stock card, as the administrator reads it.
        QString card;
        QCOMPARE(
            fUserMessage(QStringLiteral(
                             "SELECT string_agg(IndexKind || ':' || trim_scale(coalesce(ImportPriValue, 0) + "
                             "coalesce(ExportPriValue, 0)), ' ' ORDER BY IndexKind) FROM (SELECT * FROM "
                             "Clr.Fun_CardexValue(40, 0, 0, ?, ?) UNION ALL SELECT * FROM "
                             "Clr.Fun_CardexValue(20, 0, 0, ?, ?)) c WHERE IndexKind <> 1001"),
                         {Session.FiscalYearStart, Session.FiscalYearEnd, Session.FiscalYearStart,
                          Session.FiscalYearEnd},
                         &card),
            QString());
        QCOMPARE(card, QStringLiteral("1005:8 1121:3"));
        // The list's export: the report's product row with its station and production warehouse.
        form.PageControl->setCurrentIndex(1);
        form.ADO_List.setRecNo(form.ADO_List.recordCount());
        form.pOpenExportRows();
        QCOMPARE(form.ADO_Export.recordCount(), 1);
        QStringList exported;
        for (const char *field : {"ReportNo", "CodeActivity", "NameCostCenter", "CodeCellar", "CodeObject",
                                  "Value", "ConfirmedValue"})
            exported << form.ADO_Export.value(QLatin1String(field)).toString();
        QCOMPARE(exported.join(u'|').replace(QStringLiteral(".0000"), QString()),
                 QStringLiteral("1|1|برش|502|4040|10|8"));
        QVERIFY(!form.fConfirm(false));
        QVERIFY(fShownMessages().last().contains(
            QStringLiteral("از سند فوق در عملیات های بعدی استفاده شده است.")));
    }

    // A day's report of more minutes than a day has is refused before the server's own refusal, saying why;
    // a whole day's goes.
    void aDaysReportFitsADay_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("past a day") << QStringLiteral("27:30")
                                    << QStringLiteral("مجموع زمان فعالیت ها و توقفات (1650 دقیقه) از یک روز (1440 "
                                                      "دقیقه) بیشتر است؛ گزارش کار هر روز جداگانه ثبت می شود.");
        QTest::newRow("a whole day") << QStringLiteral("24:00") << QString();
    }
    void aDaysReportFitsADay()
    {
        QFETCH(QString, time);
        QFETCH(QString, refusal);
        TForm_Por_DailyReport form;
        pTypeReport(form, QStringLiteral("55"), time);
        ScriptedResponder::clear();
        QCOMPARE(form.fSave(), refusal.isEmpty());
        QCOMPARE(fShownMessages().value(0), refusal);
        if (!refusal.isEmpty()) return;
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(form.fDelete());
    }

    // The confirmation asks when the activities fill less or more than the shift's 480 minutes, and a No
    // leaves the report as it was; activities that fill the shift are confirmed without a question.
    void confirmAsksWhenTheActivitiesMissTheShift_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("question");
        QTest::newRow("less") << QStringLiteral("06:00")
                              << QStringLiteral("مجموع فعالیت های انجام شده از زمان شیفت کمتر است آیا ادامه میدهید");
        QTest::newRow("more") << QStringLiteral("09:00")
                              << QStringLiteral("مجموع فعالیت های انجام شده از زمان شیفت بیشتر است آیا ادامه میدهید");
        QTest::newRow("the shift's") << QStringLiteral("08:00") << QString();
    }
    void confirmAsksWhenTheActivitiesMissTheShift()
    {
        QFETCH(QString, time);
        QFETCH(QString, question);
        TForm_Por_DailyReport form;
        pTypeReport(form, QStringLiteral("4"), time);
        form.Grid_Products->item(0, 3)->setText(QStringLiteral("4"));
        QVERIFY2(form.fSave(), qPrintable(fShownMessages().join(u'|')));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QCOMPARE(form.fConfirm(true), question.isEmpty());
        QCOMPARE(fShownMessages().value(0), question);
        QCOMPARE(form.vStatus, question.isEmpty() ? 2 : 1);
        if (question.isEmpty()) QVERIFY(form.fConfirm(false));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY2(form.fDelete(), qPrintable(fShownMessages().join(u'|')));
    }

    // Escape with an entry that has changes asks the save question: yes saves and closes (a refused save
    // keeps the window and its rows), no drops the entry, cancel or Escape keeps it. An entry without
    // changes closes without a question.
    void escapeAsksBeforeDroppingAnEntry_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("withShift");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("saved");
        QTest::addColumn<bool>("open");
        // clang-format off
        QTest::newRow("nothing typed")          << false << true  << QString()            << false << 0 << false;
        QTest::newRow("yes saves")              << true  << true  << QStringLiteral("Yes")    << true  << 1 << false;
        QTest::newRow("no drops")               << true  << true  << QStringLiteral("No")     << true  << 0 << false;
        QTest::newRow("cancel keeps")           << true  << true  << QStringLiteral("Cancel") << true  << 0 << true;
        QTest::newRow("escape keeps")           << true  << true  << QStringLiteral("Escape") << true  << 0 << true;
        QTest::newRow("yes, refused, keeps")    << true  << false << QStringLiteral("Yes")    << true  << 0 << true;
        // clang-format on
    }

    void escapeAsksBeforeDroppingAnEntry()
    {
        QFETCH(bool, changed);
        QFETCH(bool, withShift);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(int, saved);
        QFETCH(bool, open);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        TForm_Por_DailyReport form;
        form.show();
        if (changed) {
            pTypeReport(form, QStringLiteral("10"), QStringLiteral("08:00"), withShift);
            form.Edit_Description->setText(tag);
        }
        ScriptedResponder::clear();
        if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
        QTest::keyClick(form.Edit_Description, Qt::Key_Escape);
        const QStringList shown = fShownMessages();
        QCOMPARE(shown.contains(QStringLiteral("آيا اطلاعات ذخيره شود؟")), asked);
        QCOMPARE(form.isVisible(), open);
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_DailyReport WHERE Description = ?"), {tag})
                .toInt(),
            saved);
        if (open) QCOMPARE(form.Grid_Products->rowCount(), 1);
    }

    // A stored report shown again asks nothing until something in it changes: a changed quantity asks, and
    // no leaves the stored report as it was.
    void aStoredReportAsksOnlyWhenChanged()
    {
        TForm_Por_DailyReport form;
        pTypeReport(form, QStringLiteral("7"), QStringLiteral("02:00"));
        QVERIFY2(form.fSave(), qPrintable(fShownMessages().join(u'|')));
        const int id = form.vRecNo;
        QVERIFY(!form.fChanged());
        form.show();
        ScriptedResponder::clear();
        QTest::keyClick(form.Edit_Description, Qt::Key_Escape);
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form.isVisible());

        TForm_Por_DailyReport again;
        again.pManageForm(id);
        again.show();
        QVERIFY(!again.fChanged());
        again.Grid_Products->item(0, 2)->setText(QStringLiteral("9"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QTest::keyClick(again.Edit_Description, Qt::Key_Escape);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("آيا اطلاعات ذخيره شود؟")});
        QVERIFY(!again.isVisible());
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(Value)::text FROM Tbl_Por_ProductionObject WHERE "
                                       "RefRecNo = ?"),
                        {id}),
                 QStringLiteral("7"));
    }

    // A new report or another one from the list asks first too, as the close does: cancel keeps the entry,
    // no drops it for the one asked for.
    void newOrAnotherReportAsksFirst_data()
    {
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<QString>("answer");
        QTest::newRow("new, cancel") << false << "Cancel";
        QTest::newRow("new, no") << false << "No";
        QTest::newRow("list, cancel") << true << "Cancel";
        QTest::newRow("list, no") << true << "No";
    }

    void newOrAnotherReportAsksFirst()
    {
        QFETCH(bool, fromList);
        QFETCH(QString, answer);
        TForm_Por_DailyReport form;
        pTypeReport(form, QStringLiteral("3"), QStringLiteral("01:00"));
        form.PageControl->setCurrentIndex(1);
        QVERIFY(form.ADO_List.recordCount() > 0);
        form.ADO_List.setRecNo(1);
        const int listed = form.ADO_List.value(QStringLiteral("RecNo")).toInt();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(answer);
        if (fromList) {
            Q_EMIT form.MyDBGrid_List->doubleClicked(form.MyDBGrid_List->model()->index(0, 0));
        } else {
            QPushButton *fresh = nullptr;
            for (QPushButton *b : form.findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("جديد")) fresh = b;
            QVERIFY(fresh);
            fresh->click();
        }
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("آيا اطلاعات ذخيره شود؟")});
        const bool kept = answer == QLatin1String("Cancel");
        QCOMPARE(form.vRecNo, kept || !fromList ? 0 : listed);
        if (kept) QCOMPARE(form.Grid_Products->item(0, 2)->text(), QStringLiteral("3"));
        if (!kept && !fromList) QCOMPARE(form.Grid_Products->rowCount(), 0);
    }

    // «دستور ساخت» on a report based on nothing says which choice it waits for, or that the kind's setting
    // offers no production orders, rather than doing nothing.
    void orderRowsWaitForTheirBase_data()
    {
        QTest::addColumn<QString>("bases");
        QTest::addColumn<QString>("message");
        QTest::newRow("orders offered") << "1000,4001"
                                        << "نوع سند مبنا را انتخاب کنيد.";
        QTest::newRow("none offered") << ""
                                      << "این نوع سند مبنا برای گزارش کار روزانه تعریف نشده است؛ مبناهای گزارش کار "
                                         "در «انبار و حسابداري انبار» → «تنظيمات» → «تنظيمات اسناد» تعیین می "
                                         "شوند: اگر این پنجره در دسترس شما نیست، از مدیر سیستم بخواهید.";
    }

    void orderRowsWaitForTheirBase()
    {
        QFETCH(QString, bases);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = ?, DefaultBase = NULL "
                                    "WHERE Company = 1 AND IndexKind = 4002"),
                     {bases}));
        TForm_Por_DailyReport form;
        pChoose(form.Combo_Base, 1000);
        ScriptedResponder::clear();
        form.pChooseBaseRows();
        QCOMPARE(fShownMessages(), QStringList{message});
    }

    // A report on production orders takes an order's open row as its product row, with what is left of it
    // (the order's number is the server's, whatever the row says), and refuses it once the report is no
    // longer on orders; a scanned barcode adds its item's consumption row, a typed code the station's
    // standard activity.
    void orderRowsAndBarcodes()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Por_HeadRequest (RecNo, Company, RequestNo, RequestDate, Status, FiscalYear, "
            "RequestTitle) VALUES (800000, 1, '12', '1403/01/02', 3, '1403/01/01', 'میز');"
            "INSERT INTO Tbl_Por_DetailRequest (DRecNo, Company, RefRecNo, CodeObject, RNObject, "
            "MethodsCode, "
            "RNScruple, RequestValue, ConfirmedValue, ConfirmedDate, Status) VALUES (800001, 1, 800000, "
            "'4040', 40, 1, 101, 6, 6, '1403/01/05', 3);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (1, 1, 20, 101, '62611', 1);"
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,4001', DefaultBase = '4001' WHERE Company = "
            "1"
            " AND IndexKind = 4002")));
        TForm_Por_DailyReport form;
        QCOMPARE(form.Combo_Base->currentData().toInt(), 4001);
        form.Edit_ReportDate->setText(QStringLiteral("1403/01/10"));
        pChoose(form.Combo_Activity, 70);
        pChoose(form.Combo_Station, 4);
        pChoose(form.Combo_Shift, 1);
        pChoose(form.Combo_CellarUse, 500);
        form.pBaseRows({QVariantMap{{QStringLiteral("drecno"), 800001},
                                    {QStringLiteral("requestno"), QStringLiteral("99")},
                                    {QStringLiteral("rnobject"), 40},
                                    {QStringLiteral("methodscode"), 1},
                                    {QStringLiteral("rnscruple"), 101},
                                    {QStringLiteral("value"), QStringLiteral("6")},
                                    {QStringLiteral("debris"), QStringLiteral("4")},
                                    {QStringLiteral("codeobject"), QStringLiteral("4040")},
                                    {QStringLiteral("nameobject"), QStringLiteral("میز")}}});
        QCOMPARE(form.Grid_Products->rowCount(), 1);
        // The row comes with what is left of the order row, not its whole quantity.
        QCOMPARE(form.Grid_Products->item(0, 2)->text(), QStringLiteral("4"));
        QVERIFY(!form.fWasterBarcode(QStringLiteral("00000")));
        QVERIFY(form.fWasterBarcode(QStringLiteral("62611")));
        QCOMPARE(form.Grid_Waster->rowCount(), 1);
        QVERIFY(form.Grid_Waster->item(0, 0)->text().startsWith(QStringLiteral("2020")));
        QVERIFY(form.fActivityBarcode(QStringLiteral("601")));
        QCOMPARE(form.Grid_Activities->rowCount(), 1);
        form.Grid_Activities->item(0, 1)->setText(QStringLiteral("08:00"));
        QVERIFY2(form.fSave(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(
            fValue(QStringLiteral("SELECT r.IndexAdvert || ':' || p.RecNoAdvert || ':' || p.AdvertNo || ':' "
                                  "|| (SELECT count(*) FROM Tbl_Por_WasterObject w WHERE w.RefDRecNo = "
                                  "p.DRecNo) FROM Tbl_Por_DailyReport r JOIN Tbl_Por_ProductionObject p ON "
                                  "p.RefRecNo = r.RecNo WHERE r.RecNo = ?"),
                   {form.vRecNo}),
            QStringLiteral("4001:800001:12:1"));
        QCOMPARE(form.Grid_Products->item(0, 5)->text(), QStringLiteral("12"));
        pChoose(form.Combo_Base, 1000);
        QVERIFY(!form.fSave());
        QVERIFY(
            fShownMessages().join(u'|').contains(QStringLiteral("سطر دستور ساخت مبنای محصول معتبر نیست")));
    }

    // A product row taken from the order list (the row tools' «دستور ساخت») or added («درج») takes what is
    // typed next, its quantity cell current: Enter after it presses no button of the window again (the
    // button keeping the focus took the order's rows a second time).
    void typingAfterARowIsTakenGoesToTheRow_data()
    {
        QTest::addColumn<bool>("fromOrders");
        QTest::newRow("from the order list") << true;
        QTest::newRow("added") << false;
    }
    void typingAfterARowIsTakenGoesToTheRow()
    {
        QFETCH(bool, fromOrders);
        TForm_Por_DailyReport form;
        form.Edit_ReportDate->setText(Session.FiscalYearStart);
        pChoose(form.Combo_Base, 1000);
        pChoose(form.Combo_Activity, 70);
        pChoose(form.Combo_Station, 4);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QPushButton *orders = nullptr;
        for (QPushButton *button : form.findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("دستور ساخت")) orders = button;
        QVERIFY(orders);
        orders->setFocus();
        ScriptedResponder::clear();
        if (fromOrders)
            form.pBaseRows({QVariantMap{{QStringLiteral("drecno"), 800001},
                                        {QStringLiteral("rnobject"), 40},
                                        {QStringLiteral("methodscode"), 1},
                                        {QStringLiteral("rnscruple"), 101},
                                        {QStringLiteral("debris"), QStringLiteral("4")},
                                        {QStringLiteral("codeobject"), QStringLiteral("4040")},
                                        {QStringLiteral("nameobject"), QStringLiteral("میز")}}});
        else
            form.pAddProduct();
        QCOMPARE(form.Grid_Products->rowCount(), 1);
        QWidget *typed = QApplication::focusWidget();
        QVERIFY(typed);
        QTest::keyClicks(typed, QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form.Grid_Products->rowCount(), 1);
        QCOMPARE(form.Grid_Products->item(0, 2)->text(), QStringLiteral("7"));
    }

    // A product row is named to the warehouse's attribute window by a link of its own, which its save sends:
    // the set typed under that link becomes the row's stored set, and the row shows its attribute text.
    void rowAttributesThroughTheirLink()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (30, 1, 0, '30', 'مبلمان');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 40, 30);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode, IndexKind)"
            " VALUES (11, 1, 'رنگ', 10, 1);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, SpecType, RNSpecial, Priority)"
            " VALUES (1, 30, 2, 11, 1)")));
        TForm_Por_DailyReport form;
        form.Edit_ReportDate->setText(Session.FiscalYearStart);
        pChoose(form.Combo_Base, 1000);
        pChoose(form.Combo_Activity, 70);
        pChoose(form.Combo_Station, 4);
        pChoose(form.Combo_Shift, 1);
        pChoose(form.Combo_Project, 6);
        form.pAddProduct();
        form.pAddActivity();
        form.Grid_Activities->item(0, 1)->setText(QStringLiteral("08:00"));
        const int link = form.fRowLink(true);
        QVERIFY(link > 0);
        QCOMPARE(form.fRowLink(true), link);
        // What the attribute window leaves: a ticked set attached to the row's link.
        const QString set =
            fValue(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, "
                                  "TagSystem, RNGroup, RNObject, RefProdObject, Selected) VALUES "
                                  "(1, ?, 5, 30, 40, ?, 1) RETURNING AutoNumber"),
                   {Session.UserCode, link});
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, "
                                "SpecialID, SpecialValue) VALUES (1, ?, ?, 11, 'سفید')"),
                 {Session.UserCode, set}));
        QVERIFY2(form.fSave(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(
            fValue(QStringLiteral("SELECT v.SpecialValue FROM Tbl_Por_ProductionObject p JOIN "
                                  "Clr.Tbl_DetailDocumentSpecial s ON s.TagSystem = 5 AND s.RefProdObject = "
                                  "p.DRecNo JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.refRecNo = "
                                  "s.RecNo WHERE p.RefRecNo = ?"),
                   {form.vRecNo}),
            QStringLiteral("سفید"));
        QCOMPARE(form.Grid_Products->item(0, 4)->text(), QStringLiteral("<<سفید>>"));
    }
};

QTEST_MAIN(tst_DailyReportWindow)
#include "tst_dailyreportwindow.moc"
