#include "ListAnswer.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "product/Unit_Cos_ProductInStation.h"
#include "product/Unit_Cos_ProjectInStation.h"
#include "text/Unit_Numbers.h"

#include <QGroupBox>
#include <QLabel>

#include <QAction>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Accountant = 3; // every right of the station's products and activities
constexpr int Clerk = 4;      // may change lines, not make, delete or recompute them
constexpr int Other = 5;      // a cost accountant of company 2
constexpr int Maker = 6;      // may only make lines

// The station's rows' save, with their version as read now.
const QString Save = QStringLiteral("SELECT dbo.Sp_SaveDefineObjectStation(1, ?, 8, 0, 1, 1, 0, ?, "
                                    "Main.Fun_RecordVersion('cos.stationproducts', 1, ARRAY['8']))");

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.CompanyCode = company;
    Session.UserCode = user;
}

// A working line of user 3 for product 10 by method 1 (or recno's row), as the window would write it.
void pLine(const QString &quantity, int recNo = 0, const QString &wage = QStringLiteral("2"),
           const QString &machine = QStringLiteral("1"), int product = 10)
{
    QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, "
                                "RNProduct, MethodsCode, PreductionPro, TimeWage, OverHeadTime, PeopleCount) "
                                "VALUES (1, 3, 2, ?, 1, ?, '1', ?::numeric, ?::numeric, ?::numeric, 1)"),
                 {recNo, product, quantity, wage, machine}));
}

QString fStored()
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat_ws('/', trim_scale(PreductionPor), "
                       "trim_scale(TotalStandardTimeOfProduction), "
                       "trim_scale(StandardCostofProduction), trim_scale(TotalStandardCostofProduction), "
                       "trim_scale(AmountNeeded)), ' ' ORDER BY RecNo) FROM dbo.Tbl_Cos_DefineObjectStation "
                       "WHERE Company = 1"));
}
} // namespace

// A station's products and activities as users' own statements and through their windows: the standard
// figures come from the product tree and the period's rates, the capacity and the times are checked on the
// server, the rights (new, change, delete, recompute) and the company hold, and rows with actual figures or
// computed costs are not lost.
class tst_StationProducts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        // The windows ask what the server holds anyway; the server decides in these tests.
        pSetRightsLookup([](int, int, int) { return true; });
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Router, Name) VALUES (1, 1, '{1}', "
            "'تولید');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active, "
            "RNGroupFormal) VALUES (1, 8, '08', 'برش', 1, 1), (2, 8, '08', 'دیگر', 1, 1);"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive) "
            "VALUES (1, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31', 1),"
            " (2, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31', 1);"
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES (1, 501, "
            "'عدد تولید', "
            "1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
            "(1, 10, 'P10', 'میز', 501), (1, 11, 'P11', 'صندلی', 501), (1, 20, 'M20', 'چوب', 501), "
            "(1, 21, 'M21', 'پیچ', 501);"
            "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
            "RNProduct, "
            "MethodsCode, ConSumption, Overheadtime, Timewage, TimeMachine, ProductStatus) VALUES "
            "(1, 1, 0, '1', 10, 1, 10, 1, 0, 0, 2, 1, 1), (1, 2, 1, '1_2', 20, 1, 10, 0, 3, 10, 0, 0, 1), "
            "(1, 3, 1, '1_3', 21, 1, 10, 0, 1, 0, 0, 0, 1), (1, 4, 0, '4', 11, 1, 11, 1, 0, 0, 0, 0, 1);"
            "INSERT INTO dbo.Tbl_Cos_DeterminStandardFee (Company, RNPeriod, RNObject, StandardFee) VALUES "
            "(1, 1, 20, 100), (1, 1, 21, 50);"
            "INSERT INTO Tbl_Main_StationSpecifications (Company, RNPeriod, RNStation, ActivityBasisIndex, "
            "WagesCapcity, OverLoadCapcity, RNProject) VALUES (1, 1, 8, 0, 6000, 0, 7), (1, 1, 8, 1, 0, "
            "1800, "
            "NULL);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES "
            "(1, 7, '07', 'برشکاری', 1), (1, 9, '09', 'بسته بندی', 1)")));
        pAddUser(Accountant, QStringLiteral("بهایاب"), Password, {7176, 7177, 7178, 7403, 402, 403, 404});
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {7177, 403});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {7176, 7177, 7178, 7403, 402, 403, 404}, 2);
        pAddUser(Maker, QStringLiteral("سازنده"), Password, {7176});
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
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Cos_TempOperation; DELETE FROM dbo.Tbl_Cos_DefineObjectStation;"
                           "DELETE FROM dbo.Tbl_Cos_ProjectStation")));
        pAs(Accountant);
    }

    // Time 2 and machine 1 a unit, material (3 + 10 %) x 100 + 1 x 50 = 380 and need 4.3 a unit; the
    // station has 100 labour and 30 machine hours (kept as 6,000 and 1,800 minutes): 60 units need 120 labour
    // hours and 40 need 40 machine hours, which a comparison of hours with minutes let through.
    void standardFiguresAndCapacity_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("inside") << "10" << QString() << "10/20/380/3800/43";
        QTest::newRow("machine over") << "40"
                                      << "کل زمان ماشین استاندارد محصولات از ظرفیت ایستگاه بیشتر شده"
                                      << "";
        QTest::newRow("labour over") << "60"
                                     << "کل زمان نیروی انسانی استاندارد محصولات از ظرفیت ایستگاه بیشتر شده"
                                     << "";
    }
    void standardFiguresAndCapacity()
    {
        QFETCH(QString, quantity);
        pLine(quantity);
        QTEST(fUserMessage(Save, {Accountant, false}), "message");
        QTEST(fStored(), "stored");
    }

    // Only a line with neither labour nor machine time is refused, not two lines with one each.
    void zeroTimesPerLine()
    {
        pLine(QStringLiteral("1"), 0, QStringLiteral("0"), QStringLiteral("1"));
        pLine(QStringLiteral("1"), 0, QStringLiteral("2"), QStringLiteral("0"), 11);
        QCOMPARE(fUserMessage(Save, {Accountant, false}), QString());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_TempOperation")));
        pLine(QStringLiteral("1"), 0, QStringLiteral("0"), QStringLiteral("0"));
        QCOMPARE(fUserMessage(Save, {Accountant, false}),
                 QStringLiteral("زمان ماشین یا نیروی انسانی برای این محصول در فرمول ساخت مشخص نشده"));
    }

    // Each role's own statement against a saved row: refused without its right, by the save as by direct
    // writes; recompute needs its right and removes nothing; another company reaches nothing.
    void rightsAndCompanyHold_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("sql");
        QTest::newRow("new line without the right") << Clerk << 1 << QStringLiteral("INSERT-LINE");
        QTest::newRow("direct insert")
            << Clerk << 1
            << QStringLiteral(
                   "INSERT INTO dbo.Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, "
                   "Stat, RNProduct) VALUES (99, 1, 1, 8, 1, 11)");
        QTest::newRow("direct delete")
            << Clerk << 1 << QStringLiteral("DELETE FROM dbo.Tbl_Cos_DefineObjectStation");
        QTest::newRow("delete by the mode")
            << Clerk << 1
            << QStringLiteral("SELECT dbo.SP_Cos_DeleteObjectStation(1, (SELECT min(RecNo) FROM "
                              "dbo.Tbl_Cos_DefineObjectStation), 1)");
        QTest::newRow("recompute without the right")
            << Clerk << 1 << QStringLiteral("SELECT dbo.SP_Cos_RecomputeObjectStation(1, 1, 8, 1)");
        QTest::newRow("another company's save")
            << Other << 2
            << QStringLiteral("SELECT dbo.Sp_SaveDefineObjectStation(1, 5, 8, 0, 1, 1, 0, false, "
                              "Main.Fun_RecordVersion('cos.stationproducts', 1, ARRAY['8']))");
        QTest::newRow("another company's recompute")
            << Other << 2 << QStringLiteral("SELECT dbo.SP_Cos_RecomputeObjectStation(1, 1, 8, 1)");
    }
    void rightsAndCompanyHold()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, sql);
        pLine(QStringLiteral("10"));
        QCOMPARE(fUserMessage(Save, {Accountant, false}), QString());
        const QString before = fStored();
        pAs(user, company);
        if (sql == QLatin1String("INSERT-LINE")) {
            // The clerk's lines: the saved row as it stands and a new one.
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET RecNo = (SELECT min(RecNo) FROM "
                                        "dbo.Tbl_Cos_DefineObjectStation)")));
            pLine(QStringLiteral("5"), 0, QStringLiteral("2"), QStringLiteral("1"), 11);
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET UserID = 4")));
            sql = QStringLiteral("SELECT dbo.Sp_SaveDefineObjectStation(1, 4, 8, 0, 1, 1, 0, false, "
                                 "Main.Fun_RecordVersion('cos.stationproducts', 1, ARRAY['8']))");
        }
        QVERIFY(!fUserMessage(sql).isEmpty());
        QCOMPARE(fStored(), before);
    }

    // Making a line asks only the right to make one; changing it then asks the change right.
    void newLineAsksTheNewRightOnly()
    {
        pLine(QStringLiteral("10"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET UserID = 6")));
        pAs(Maker);
        const QString save =
            QStringLiteral("SELECT dbo.Sp_SaveDefineObjectStation(1, 6, 8, 0, 1, 1, 0, false, "
                           "Main.Fun_RecordVersion('cos.stationproducts', 1, ARRAY['8']))");
        QCOMPARE(fUserMessage(save), QString());
        QCOMPARE(fStored(), QStringLiteral("10/20/380/3800/43"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET PreductionPro = 5, RecNo = (SELECT "
                                    "min(RecNo) FROM dbo.Tbl_Cos_DefineObjectStation)")));
        QVERIFY(!fUserMessage(save).isEmpty());
        QCOMPARE(fStored(), QStringLiteral("10/20/380/3800/43"));
    }

    // The recompute follows a changed rate and keeps every row; delete in the quantity mode keeps a row with
    // actual figures, and clearing a rate keeps the row.
    void recomputeAndDeleteKeepRows()
    {
        pLine(QStringLiteral("10"));
        QCOMPARE(fUserMessage(Save, {Accountant, false}), QString());
        QVERIFY(fRun(QStringLiteral(
            "UPDATE dbo.Tbl_Cos_DeterminStandardFee SET StandardFee = 200 WHERE RNObject = 21")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_RecomputeObjectStation(1, 1, 8, 1)")),
                 QString());
        QCOMPARE(fStored(), QStringLiteral("10/20/530/5300/43"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE dbo.Tbl_Cos_DeterminStandardFee SET StandardFee = 50 WHERE RNObject = 21;"
                           "UPDATE dbo.Tbl_Cos_DefineObjectStation SET ActualProduction = 4")));
        const QString del = QStringLiteral("SELECT dbo.SP_Cos_DeleteObjectStation(1, (SELECT min(RecNo) FROM "
                                           "dbo.Tbl_Cos_DefineObjectStation), ?)");
        QCOMPARE(fUserMessage(del, {1}), QString());
        QCOMPARE(fStored(), QStringLiteral("10/20/530/5300/43"));
        QCOMPARE(fUserMessage(del, {2}), QString());
        QCOMPARE(fStored(), QStringLiteral("10/20/0/0/43"));
        // A save whose lines no longer name the row keeps it while it holds actual figures.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_TempOperation")));
        QCOMPARE(fUserMessage(Save, {Accountant, false}), QString());
        QCOMPARE(fStored(), QStringLiteral("10/20/0/0/43"));
    }

    // The actual mode keeps the typed quantities and costs, asks no capacity, and leaves the standard
    // figures as they were.
    void actualModeKeepsTypedFigures()
    {
        pLine(QStringLiteral("10"));
        QCOMPARE(fUserMessage(Save, {Accountant, false}), QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET RecNo = (SELECT min(RecNo) FROM "
                                    "dbo.Tbl_Cos_DefineObjectStation), PreductionPro = 90, WeightPor = 80, "
                                    "SalePrice = 400, ScaleCost = 36000, SalePrice1 = 5, TotalSum1 = 50")));
        QCOMPARE(fUserMessage(Save, {Accountant, true}), QString());
        QCOMPARE(fStored(), QStringLiteral("10/20/380/3800/43"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws('/', trim_scale(ActualProduction), "
                     "trim_scale(ActualProductionOwner), trim_scale(ActualCostofProduction), "
                     "trim_scale(TotalActualCostofProduction), trim_scale(TotalActualTimeOfProduction), "
                     "FetchData) FROM dbo.Tbl_Cos_DefineObjectStation")),
                 QStringLiteral("90/80/400/36000/180/0"));
    }

    // The copy from an earlier period brings each line the open period lacks, its standard figures from the
    // open period's rates (none here), once; it asks the right to make lines and a source with lines.
    void copyFromEarlierPeriod()
    {
        pLine(QStringLiteral("10"));
        QCOMPARE(fUserMessage(Save, {Accountant, false}), QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, "
                                    "StartDate, EndDate, IsActive) VALUES (1, 3, '1403/01/01', 'تابستان', "
                                    "'1403/04/01', '1403/06/31', 1)")));
        const QString copy = QStringLiteral("SELECT dbo.SP_Cos_CopyDataPeriod(1, 3, ?, 8, 4, 1)");
        pAs(Clerk);
        QVERIFY(!fUserMessage(copy, {1}).isEmpty());
        pAs(Accountant);
        QString copied;
        QCOMPARE(fUserMessage(copy, {1}, &copied), QString());
        QCOMPARE(copied, QStringLiteral("1"));
        QCOMPARE(fStored(), QStringLiteral("10/20/380/3800/43 10/20/0/0/43"));
        QCOMPARE(fUserMessage(copy, {1}, &copied), QString());
        QCOMPARE(copied, QStringLiteral("0"));
        QCOMPARE(fUserMessage(copy, {3}), QStringLiteral("داده ای برای دوره وایستگاه انتخابی وجود ندارد"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM dbo.Tbl_Cos_DefineObjectStation WHERE RNPeriod = 3;"
                                    "DELETE FROM Tbl_Clr_StandardPeriod WHERE RecNo = 3")));
    }

    // The actual figures of a line nobody typed come from the period's documents: 10 received from
    // production less 2 returned, and the 4,000 of material issued against the receipt, 500 a unit; a
    // typed figure wins.
    void actualFiguresFromDocuments()
    {
        pLine(QStringLiteral("10"));
        QCOMPARE(fUserMessage(Save, {Accountant, false}), QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, IndexState) VALUES (1, 1, 1, '1403/01/01', '1403/02/01', 1, 1004, 3), "
            "(1, 2, 2, '1403/01/01', '1403/02/02', 2, 1083, 3), (1, 3, 3, '1403/01/01', '1403/02/01', 3, "
            "1121, 3);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DIndexState, RNDCostCenter, DDocumentDate, MethodsCode, RecNoAdvert, "
            "IndexAdvert) "
            "VALUES (1, 101, 1, 1, 10, 10, 10, 1004, 3, 8, '1403/02/01', 1, NULL, NULL), "
            "(1, 102, 2, 1, 10, 2, 2, 1083, 3, 8, '1403/02/02', 1, 101, 1004), "
            "(1, 103, 3, 1, 20, 30, 30, 1121, 3, 8, '1403/02/01', 0, 101, 1004);"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RNObject, RefDRecNo, IndexDocument, Tot) "
            "VALUES "
            "(1, 1, 20, 103, 1121, 4000)")));
        const QString info =
            QStringLiteral("SELECT coalesce(trim_scale(dbo.Fun_Cos_GetActualInformation(?, ?, 1, 1, 8, "
                           "10, 1, 1))::text, 'none')");
        QCOMPARE(fValue(info, {QStringLiteral("Product"), 2}), QStringLiteral("8"));
        QCOMPARE(fValue(info, {QStringLiteral("Station"), 2}), QStringLiteral("8"));
        QCOMPARE(fValue(info, {QStringLiteral("Product"), 3}), QStringLiteral("4000"));
        QCOMPARE(fValue(info, {QStringLiteral("Product"), 7}), QStringLiteral("none"));
        // Documents the user may not read stay out of what the user is told.
        pAs(Accountant);
        QString seen;
        QCOMPARE(fUserMessage(info, {QStringLiteral("Product"), 2}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("none"));
        pRestoreInstallation();
        TForm_Cos_ProductInStation form;
        form.pManagerForm(1, 0, true);
        form.show();
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.pSetStation(8, QStringLiteral("برش"));
        QCOMPARE(form.ADO_TempOperation.recordCount(), 1);
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("PreductionPro")).toDouble(), 8.0);
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("ScaleCost")).toDouble(), 4000.0);
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("SalePrice")).toDouble(), 500.0);
        QVERIFY(form.ADO_List.locate({QStringLiteral("RecNo")}, {8}));
        QVERIFY(fRun(QStringLiteral("UPDATE dbo.Tbl_Cos_DefineObjectStation SET ActualProduction = 9")));
        QVERIFY(form.fReload());
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("PreductionPro")).toDouble(), 9.0);
    }

    // Each of the six modes titles its window and columns as its own: products or services, forecast,
    // standard rates or actual rates; the actual products mode shows the company's own share in the
    // labour column, and the rate columns stand only where rates are kept.
    void modesTitleTheirColumns_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("actual");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("labourField");
        QTest::newRow("product quantities")
            << 1 << 1 << false << "پیش بینی تعداد  تولیدی"
            << "کد محصول|نام محصول|پيش بيني تعداد توليد|زمان نیروی انسانی|زمان ماشین "
            << "TimeWage";
        QTest::newRow("product standard rates")
            << 1 << 2 << false << "نرخ استاندارد مواد در ایستگاه  تولیدی"
            << "کد محصول|نام محصول|پيش بيني تعداد توليد|زمان نیروی انسانی|زمان ماشین |هزینه استاندارد یک "
               "واحد مواد|پیش بینی هزینه بودجه شده مواد مستقیم"
            << "TimeWage";
        QTest::newRow("product actual rates")
            << 1 << 0 << true << "نرخ واقعی مواد  در ایستگاه  تولیدی"
            << "کد محصول|نام محصول|تعداد کل تولید|تولید سهم شرکت|زمان ماشین1|هزینه واقعی یک واحد محصول تولید "
               "شرکت|کل هزینه واقعی مواد مستقیم تولید شرکت"
            << "WeightPor";
        QTest::newRow("service quantities")
            << 2 << 1 << false << "پیش بینی تعداد خدماتی"
            << "کد خدمت|نام خدمت|پيش بيني تعداد توليد|پیش بینی دفعات ارائه خدمت|زمان استاندارد خدمت"
            << "TimeWage";
        QTest::newRow("service actual rates")
            << 2 << 0 << true << "نرخ واقعی مواد  در ایستگاه خدماتی"
            << "کد خدمت|نام خدمت|تعداد کل تولید|تعداد واقعی خدمت|زمان استاندارد خدمت|هزینه واقعی یک واحد "
               "محصول تولید شرکت|کل هزینه واقعی مواد مستقیم تولید شرکت"
            << "TimeWage";
    }
    void modesTitleTheirColumns()
    {
        QFETCH(int, tag);
        QFETCH(int, kind);
        QFETCH(bool, actual);
        QFETCH(QString, title);
        QFETCH(QString, columns);
        QFETCH(QString, labourField);
        TForm_Cos_ProductInStation form;
        form.pManagerForm(tag, kind, actual);
        QCOMPARE(form.windowTitle().trimmed(), title);
        QStringList shown;
        const TDBGridColumns &grid = form.MyDBGrid_Lines->Columns();
        for (int i : {1, 2, 5, 6, 7, 8, 9})
            if (grid.Items(i)->Visible()) shown << grid.Items(i)->Title().Caption();
        QCOMPARE(shown.join(u'|'), columns);
        QCOMPARE(grid.Items(6)->FieldName(), labourField);
    }

    // The station's time: the capacity of the period and what the kept lines take of it by their trees'
    // roots (2 hours and 1 hour a unit, in minutes), the rest unabsorbed; the window shows the same.
    void stationTimes()
    {
        pLine(QStringLiteral("10"));
        QCOMPARE(fUserMessage(Save, {Accountant, false}), QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Por_NewProductTree SET TimewageMin = 30 WHERE id = 1")));
        QString seen;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT trim_scale(LabourCapacity) || '/' || trim_scale(MachineCapacity) "
                                    "|| '/' || trim_scale(LabourTime) || '/' || trim_scale(MachineTime) "
                                    "FROM dbo.Fun_Cos_StationTimes(1, 1, 8, 1, false)"),
                     {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("6000/1800/1500/600"));
        pRestoreInstallation();
        {
            TForm_Cos_ProductInStation form;
            form.pManagerForm(1, 1, false);
            form.show();
            form.pSetPeriod(1, QStringLiteral("بهار"));
            form.pSetStation(8, QStringLiteral("برش"));
            QVERIFY(!form.GroupBox_Entry->isVisible());
            QCOMPARE(form.Label_LabourTime->text(), fFormatNumber(Money::fromText(u"6000").value()));
            QCOMPARE(form.Label_LabourUnabsorbed->text(), fFormatNumber(Money::fromText(u"4500").value()));
            QCOMPARE(form.Label_MachineUnabsorbed->text(), fFormatNumber(Money::fromText(u"1200").value()));
        }
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Por_NewProductTree SET TimewageMin = 0 WHERE id = 1")));
    }

    // The product window in the standard-rate mode: fetched, a line added, its quantity typed and saved; the
    // reload shows the server's figures.
    void productWindowSaves()
    {
        TForm_Cos_ProductInStation form;
        form.pManagerForm(1, 2, false);
        form.show();
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.pSetStation(8, QStringLiteral("برش"));
        form.pAddItems({{{QStringLiteral("recno"), 10},
                         {QStringLiteral("codeobject"), QStringLiteral("P10")},
                         {QStringLiteral("nameobject"), QStringLiteral("میز")},
                         {QStringLiteral("methodscode"), 1},
                         {QStringLiteral("timewage"), 2},
                         {QStringLiteral("timemachine"), 1}}});
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET PreductionPro = 5")));
        pReOpenDataSet(form.ADO_TempOperation, QStringLiteral("AutoNumber"));
        form.AclEdit->trigger();
        form.AclOk->trigger();
        QCOMPARE(fStored(), QStringLiteral("5/10/380/1900/21.5"));
        QCOMPARE(form.ADO_TempOperation.recordCount(), 1);
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("SalePrice")).toDouble(), 380.0);
        QVERIFY(!form.AclOpeningRates->isVisible());
    }

    // Activities: an activity the station's technical sheet names comes as an empty line; a line without
    // a unit is refused; a saved line's total time is unit time times quantity; the rights are the table's.
    void activitiesOfAStation()
    {
        TForm_Cos_ProjectInStation form;
        form.show();
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.pSetStation(8, QStringLiteral("برش"));
        QCOMPARE(form.ADO_TempOperation.recordCount(), 1);
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("CodeObject")).toString(), QStringLiteral("07"));
        form.pAddActivities({9});
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Cos_TempOperation SET PeopleAverageCost = 1.5, PreductionPro = 4")));
        const QString save =
            QStringLiteral("SELECT dbo.Sp_SaveDefineProjectStation(1, 3, 8, 1, "
                           "Main.Fun_RecordVersion('cos.stationactivities', 1, ARRAY['8']))");
        QCOMPARE(fUserMessage(save), QStringLiteral("واحد سنجش نامعتبر مي باشد."));
        // «واحد سنجش» gives the current activity its unit while editing.
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        pAnswerNextList([](TForm_MultiList &units) {
            const QStringList keys = fListColumn(units, QStringLiteral("RecNo"));
            if (!keys.contains(QStringLiteral("501"))) return false;
            units.ADO_MultiList->setRecNo(int(keys.indexOf(QStringLiteral("501"))) + 1);
            return true;
        });
        form.AclUnit->trigger();
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("NameMoein")).toString(),
                 QStringLiteral("عدد تولید"));
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("RNPortion")).toInt(), 501);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET RNPortion = 501")));
        pAs(Clerk);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET UserID = 4")));
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT dbo.Sp_SaveDefineProjectStation(1, 4, 8, 1, "
                                         "Main.Fun_RecordVersion('cos.stationactivities', 1, ARRAY['8']))"))
                 .isEmpty());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET UserID = 3")));
        pAs(Accountant);
        QCOMPARE(fUserMessage(save), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RNProject || ':' || trim_scale(TotalStandardTimeOfProduction), "
                     "' ' ORDER BY RNProject) FROM dbo.Tbl_Cos_ProjectStation")),
                 QStringLiteral("7:6 9:6"));
        QVERIFY(form.fReload());
        QCOMPARE(form.ADO_TempOperation.recordCount(), 2);
        // The capacities in hours (6,000 and 1,800 minutes); the station works on machines, so 12 of its 30.
        QVERIFY2(form.Label_Capacity->text().contains(QStringLiteral(
                     "کل ساعات کار نیروی انسانی: 100    کل ساعات کار ماشین: 30    ظرفیت استفاده شده: 12    "
                     "ظرفیت بلا استفاده: 18")),
                 qPrintable(form.Label_Capacity->text()));

        // Their rates (form code 19): the station's forecast of 13,000 over its 130 hours is 100 an hour,
        // times each activity's unit time (1.5) and total time (6).
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) VALUES (1, 950, "
            "'9501', 'سربار', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Tbl_Cos_EstimateCostOverhead (Company, RNPeriod, RNStation, RNMoein, "
            "CostAmount, "
            "TotalAmount) VALUES (1, 1, 8, 950, 4333, 13000)")));
        pAs(Accountant);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(1, 3, 19, true, false, "
                                             "true, true, 19, 0, 0, 1, 8, 1, '1403/01/01', false, 0)")),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNProduct || ':' || trim_scale(ScaleCost) || ':' || "
                                  "trim_scale(ScaleObject), ' ' ORDER BY RNProduct) FROM "
                                  "Tbl_Cos_TempOperation WHERE WindowTag = 19")),
            QStringLiteral("7:150:600 9:150:600"));
    }
};

QTEST_MAIN(tst_StationProducts)
#include "tst_stationproducts.moc"
