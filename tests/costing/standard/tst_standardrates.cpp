#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "product/Unit_Cos_SetRateCostInCellar.h"
#include "report/ReportEngine.h"
#include "standard/Unit_Cos_DeterminCostObjOfPro.h"
#include "standard/Unit_Cos_DeterminStandardFee.h"
#include "standard/Unit_Cos_GroupObject.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Accountant = 3; // every right of the rates, the joint products and the warehouse rates
constexpr int Clerk = 4;      // may change rates only
constexpr int Other = 5;      // a cost accountant of company 2
constexpr int Maker = 6;      // may make rates only
constexpr int Issuer = 7;     // may issue the components' documents, but holds no warehouse kind's right

// The rates' save of period 1, with their version as read now.
const QString SaveFees = QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminStandardFee(1, ?, 1, ?, "
                                        "Main.Fun_RecordVersion('cos.standardfees', 1, ARRAY['1']))");
// The joint weights' save, a stored determination with its version as read now.
const QString SaveJoint = QStringLiteral(
    "SELECT dbo.SP_Cos_SaveDeterminCostObjOfPro(1, a.u, a.r, 8, 1, 30, a.p, a.w, NULL, "
    "Main.Fun_RecordVersion('cos.joint', 1, ARRAY[a.r::text])) FROM (SELECT ?::integer AS u, ?::integer AS r, "
    "?::numeric AS p, ?::numeric AS w) a");

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.CompanyCode = company;
    Session.UserCode = user;
}

// A rate line of the user for an item, its rate typed in the unit given.
void pFeeLine(int user, int item, int unit, const QString &fee)
{
    QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, "
                                "RNPeriod, RNObject, RNPortion, FeeObject) VALUES (1, ?, 16, 0, 1, 1, ?, ?, "
                                "?::numeric)"),
                 {user, item, unit, fee}));
}

QString fFees()
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat_ws('/', RNObject, RNScruple, trim_scale(StandardFee), "
                       "trim_scale(PriStandardFee), trim_scale(ForStandardFee)), ' ' ORDER BY RNObject) FROM "
                       "dbo.Tbl_Cos_DeterminStandardFee WHERE Company = 1 AND RNPeriod = 1"));
}

// A joint-product line of user 3 for a component with its sale price.
void pJointLine(int component, const QString &salePrice)
{
    QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, "
                                "RNObject, SalePrice) VALUES (1, 3, 1, 0, ?, ?, ?::numeric)"),
                 {component, component, salePrice}));
}

QString fJoint()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat_ws('/', RNObject, trim_scale(WeightPor), trim_scale(ScaleCost), "
        "trim_scale(ScaleObject), trim_scale(FEEObject)), ' ' ORDER BY RNObject) FROM "
        "dbo.Tbl_Cos_DetailDeterminCostObjOfPro WHERE Company = 1"));
}
} // namespace

// The standard raw-material rates of a period, the joint and by-products' weights of a head product and the
// rate window's breakdown by cost type, as users' own statements and through their windows: conversions,
// percentages and shares computed on the server, the rights and the company held, a rate a station product
// uses kept.
class tst_StandardRates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Router, Name) VALUES (1, 1, '{1}', "
            "'تولید');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active, "
            "RNGroupFormal) VALUES (1, 8, '08', 'برش', 1, 1), (2, 8, '08', 'دیگر', 1, 1);"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive) VALUES (1, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31', 1),"
            " (2, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31', 1);"
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES "
            "(1, 501, 'عدد تولید', 1), (1, 502, 'بسته تولید', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal) VALUES (1, 10, 'P10', 'میز', 501, NULL, 0, 0), "
            "(1, 20, 'M20', 'چوب', 501, 502, 12, 1), (1, 21, 'M21', 'پیچ', 501, NULL, 0, 0), "
            "(1, 30, '830', 'شیر خام', 501, NULL, 0, 0), (1, 31, '631', 'خامه', 501, NULL, 0, 0), "
            "(1, 32, '632', 'دوغ', 501, NULL, 0, 0), (1, 33, '633', 'کره', 501, NULL, 0, 0);"
            "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
            "RNProduct, MethodsCode, ConSumption, Overheadtime, Timewage, TimeMachine, ProductStatus) VALUES "
            "(1, 1, 0, '1', 10, 1, 10, 1, 0, 0, 2, 1, 1), (1, 2, 1, '1_2', 20, 1, 10, 0, 3, 0, 0, 0, 1), "
            "(1, 3, 1, '1_3', 21, 1, 10, 0, 1, 0, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_DefineMasterSemi (Company, RecNo, RNGroups, RNObject, Ratio) VALUES "
            "(1, 1, 30, 31, 60), (1, 2, 30, 32, 40), (1, 3, 30, 33, 0);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (Company, RecNo, RNChild, CodeGroup, NameGroup) VALUES "
            "(1, 1, 0, '1', 'مواد'), (1, 2, 1, '11', 'چوبی'), (1, 3, 0, '2', 'محصول');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 20, 2), (1, 21, 1), "
            "(1, 10, 3);"
            "INSERT INTO Tbl_Acc_DefineTypeMoein (Company, RecNo, TypeName, Kind) VALUES (1, 1, 'مواد', 0), "
            "(1, 2, 'دستمزد', 1), (1, 3, 'مواد بسته بندی', 0)")));
        pAddUser(Accountant, QStringLiteral("بهایاب"), Password,
                 {402, 403, 404, 7404, 7405, 7406, 1287, 7463, 1049, 1241, 1242, 1243, 1244, 1079, 1080});
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {403, 1049, 1241, 1242, 1243, 1244});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {402, 403, 404, 7404, 7405, 1287}, 2);
        pAddUser(Maker, QStringLiteral("سازنده"), Password, {402});
        pAddUser(Issuer, QStringLiteral("صادرکننده"), Password, {7406});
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
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Cos_TempOperation; DELETE FROM dbo.Tbl_Cos_DefineObjectStation;"
            "DELETE FROM dbo.Tbl_Cos_DeterminStandardFee; DELETE FROM dbo.Tbl_Cos_HeadDeterminCostObjOfPro;"
            "DELETE FROM Tbl_Clr_StandardRate")));
        ScriptedResponder::clear();
        pAs(Accountant);
    }

    // Item 20's second unit (a pack) holds 12 of its main unit: a rate in either unit gives the other by
    // that one conversion; a percentage acts on the rate typed.
    void feesConvertAndRaise_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("stored");
        QTest::newRow("main unit") << 501 << "10"
                                   << "0"
                                   << "20/501/10/10/120";
        QTest::newRow("second unit") << 502 << "120"
                                     << "0"
                                     << "20/502/120/10/120";
        QTest::newRow("raised 10 %") << 501 << "10"
                                     << "10"
                                     << "20/501/11/11/132";
        QTest::newRow("lowered 10 %") << 501 << "10"
                                      << "-10"
                                      << "20/501/9/9/108";
    }
    void feesConvertAndRaise()
    {
        QFETCH(int, unit);
        QFETCH(QString, fee);
        QFETCH(QString, percent);
        pFeeLine(Accountant, 20, unit, fee);
        QCOMPARE(fUserMessage(SaveFees, {Accountant, percent}), QString());
        QTEST(fFees(), "stored");
    }

    // A product's material cost prices each component per the unit its consumption is in: wood typed at
    // 120 a pack of 12 costs 10 a piece, so 3 pieces and a screw at 5 make 35, not 365.
    void materialCostUsesTheMainUnitRate()
    {
        pFeeLine(Accountant, 20, 502, QStringLiteral("120"));
        pFeeLine(Accountant, 21, 501, QStringLiteral("5"));
        QCOMPARE(fUserMessage(SaveFees, {Accountant, 0}), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT trim_scale(material_cost) FROM dbo.Fun_Cos_ProductStandard(1, 1, 10, 1, 1)")),
                 QStringLiteral("35"));
    }

    // A unit that is not the item's is refused; an item with no second unit keeps 0 there.
    void feeUnitsAreTheItems()
    {
        pFeeLine(Accountant, 21, 502, QStringLiteral("5"));
        QVERIFY(fUserMessage(SaveFees, {Accountant, 0}).startsWith(QStringLiteral("واحد سنجش نرخ")));
        QCOMPARE(fFees(), QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET RNPortion = 501")));
        QCOMPARE(fUserMessage(SaveFees, {Accountant, 0}), QString());
        QCOMPARE(fFees(), QStringLiteral("21/501/5/5/0"));
    }

    // Each role's own statement: the save and direct writes ask the table's rights (402 make, 403 change,
    // 404 delete); another company's user reaches nothing.
    void feeRightsHold_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("sql");
        QTest::newRow("change without the right") << Maker << 1 << QStringLiteral("CHANGE");
        QTest::newRow("make without the right") << Clerk << 1 << QStringLiteral("MAKE");
        QTest::newRow("delete by the save without the right") << Clerk << 1 << QStringLiteral("DROP");
        QTest::newRow("direct delete")
            << Clerk << 1 << QStringLiteral("DELETE FROM dbo.Tbl_Cos_DeterminStandardFee");
        QTest::newRow("direct insert")
            << Clerk << 1
            << QStringLiteral("INSERT INTO dbo.Tbl_Cos_DeterminStandardFee (Company, RNPeriod, RNObject, "
                              "StandardFee) VALUES (1, 1, 21, 1)");
        QTest::newRow("another company")
            << Other << 2
            << QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminStandardFee(1, 5, 1, 0, "
                              "Main.Fun_RecordVersion('cos.standardfees', 1, ARRAY['1']))");
    }
    void feeRightsHold()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, sql);
        pFeeLine(Accountant, 20, 501, QStringLiteral("10"));
        QCOMPARE(fUserMessage(SaveFees, {Accountant, 0}), QString());
        const QString before = fFees();
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET UserID = ?"), {user}));
        if (sql == QLatin1String("CHANGE")) {
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET FeeObject = 20")));
        } else if (sql == QLatin1String("MAKE")) {
            pFeeLine(user, 21, 501, QStringLiteral("5"));
        } else if (sql == QLatin1String("DROP")) {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_TempOperation")));
            pFeeLine(user, 21, 501, QStringLiteral("5"));
        }
        if (!sql.contains(u' '))
            sql = QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminStandardFee(1, %1, 1, 0, "
                                 "Main.Fun_RecordVersion('cos.standardfees', 1, ARRAY['1']))")
                      .arg(user);
        pAs(user, company);
        QVERIFY(!fUserMessage(sql).isEmpty());
        pRestoreInstallation();
        QCOMPARE(fFees(), before);
    }

    // A rate that prices a direct component of a product a station makes in the period stays, whoever
    // deletes it; once no station makes the product it goes.
    void rateInUseStays()
    {
        pFeeLine(Accountant, 20, 501, QStringLiteral("10"));
        QCOMPARE(fUserMessage(SaveFees, {Accountant, 0}), QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO dbo.Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, "
                                    "RNStation, Stat, RNProduct) VALUES (1, 1, 1, 8, 1, 10)")));
        pAs(Accountant);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM dbo.Tbl_Cos_DeterminStandardFee")),
                 QStringLiteral("از اطلاعات مورد نظر در فرم تعریف محصولات و نیمه ساخته های ایستگاه برش و "
                                "محصول میزاستفاده شده"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_TempOperation")));
        QVERIFY(!fUserMessage(SaveFees, {Accountant, 0}).isEmpty());
        QCOMPARE(fFees(), QStringLiteral("20/501/10/10/120"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM dbo.Tbl_Cos_DefineObjectStation")));
        pAs(Accountant);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM dbo.Tbl_Cos_DeterminStandardFee")), QString());
    }

    // The window: New with Yes brings the raw materials of the product trees without a rate; a rate typed
    // and saved with a percentage is raised once, and the percentage is cleared so the next save does not
    // raise it again; the semi-finished rate comes from the station products' standard cost.
    void feeWindow()
    {
        TForm_Cos_DeterminStandardFee form;
        form.show();
        form.pSetPeriod(1, QStringLiteral("بهار"));
        QCOMPARE(form.ADO_TempOperation.recordCount(), 0);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(form.ADO_TempOperation.recordCount(), 2);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET FeeObject = 100")));
        pReOpenDataSet(form.ADO_TempOperation, QStringLiteral("AutoNumber"));
        form.Edit_Percent->setValue(10);
        form.AclOk->trigger();
        QCOMPARE(fFees(), QStringLiteral("20/501/110/110/1320 21/501/110/110/0"));
        QCOMPARE(form.Edit_Percent->value(), 0.0);
        form.AclEdit->trigger();
        form.AclOk->trigger();
        QCOMPARE(fFees(), QStringLiteral("20/501/110/110/1320 21/501/110/110/0"));
        // Item 20 made at the station for 37.4 a unit.
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO dbo.Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, "
                                "RNStation, Stat, RNProduct, StandardCostofProduction) VALUES (2, 1, 1, 8, "
                                "1, 20, 37.4)")));
        pAs(Accountant);
        form.AclEdit->trigger();
        form.AclSemiFinished->trigger();
        QVERIFY(form.ADO_TempOperation.locate({QStringLiteral("RNObject")}, {20}));
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("FeeObject")).toDouble(), 37.0);
        form.AclUndo->trigger();
    }

    // The goods-group picker: a top group lists the goods of every group below it; the result leaves out
    // goods already rated in the period.
    void groupPicker()
    {
        pFeeLine(Accountant, 21, 501, QStringLiteral("5"));
        QCOMPARE(fUserMessage(SaveFees, {Accountant, 0}), QString());
        TForm_Cos_GroupObject picker(1);
        QCOMPARE(picker.Tree_Groups->topLevelItemCount(), 2);
        QCOMPARE(picker.ADO_GroupObjectDetail.recordCount(), 2);
        picker.Tree_Groups->setCurrentItem(picker.Tree_Groups->topLevelItem(0)->child(0));
        QCOMPARE(picker.ADO_GroupObjectDetail.recordCount(), 1);
        picker.Tree_Groups->setCurrentItem(picker.Tree_Groups->topLevelItem(0));
        QVERIFY(picker.ADO_GroupObjectDetail.locate({QStringLiteral("RecNo")}, {21}));
        QCOMPARE(picker.fChosenWithoutRate(), QList<int>());
        QVERIFY(picker.ADO_GroupObjectDetail.locate({QStringLiteral("RecNo")}, {20}));
        QCOMPARE(picker.fChosenWithoutRate(), QList<int>({20}));

        // The goods shown print on the warehouse's shipped template, with their group.
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Clr_DefineGroupObject"), &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, &picker.ADO_GroupObjectDetail);
        QVERIFY(report.prepare() >= 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("groups.pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        for (const QString &shown :
             {QStringLiteral("چوب"), QStringLiteral("پیچ"), QStringLiteral("M20"), QStringLiteral("چوبی")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(text));
        // Without the print right (31) nothing prints, and without the export right (30) nothing goes out.
        pSetRightsLookup([](int, int, int right) { return right != 30 && right != 31; });
        ScriptedResponder::clear();
        picker.findChild<QAction *>(QStringLiteral("AclPrintPreview"))->trigger();
        TForm_Cos_DeterminStandardFee fees;
        fees.findChild<QAction *>(QStringLiteral("AclExportTo"))->trigger();
        pSetRightsLookup([](int, int, int) { return true; });
        QCOMPARE(fShownMessages().size(), 2);
    }

    // Head 30 (weight 1000, cost 10,000) yields 31 (60 %), 32 (40 %) and 33 (0 %): forecast weights 600,
    // 400 and 0, sale values in whole rials, the cost shared by sale value with the last share closing the
    // total, and each rate the share over its weight; with no sale value the coefficients share it.
    void jointShares_data()
    {
        QTest::addColumn<QString>("price31");
        QTest::addColumn<QString>("price32");
        QTest::addColumn<QString>("stored");
        QTest::newRow("by sale value") << "12345"
                                       << "100"
                                       << "31/600/7407/9946/16.577 32/400/40/54/0.135 33/0/0/0/0";
        QTest::newRow("no sale value") << "0"
                                       << "0"
                                       << "31/600/0/6000/10 32/400/0/4000/10 33/0/0/0/0";
    }
    void jointShares()
    {
        QFETCH(QString, price31);
        QFETCH(QString, price32);
        pJointLine(31, price31);
        pJointLine(32, price32);
        pJointLine(33, QStringLiteral("500"));
        QString key;
        QCOMPARE(fUserMessage(SaveJoint, {Accountant, 0, 10000, 1000}, &key), QString());
        QTEST(fJoint(), "stored");
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(ScaleObject)) FROM "
                                       "dbo.Tbl_Cos_DetailDeterminCostObjOfPro")),
                 QStringLiteral("10000"));
        // A second determination of the same head at the station and period is refused.
        QVERIFY(!fUserMessage(SaveJoint, {Accountant, 0, 10000, 1000}).isEmpty());
        // Saving again over the key replaces the shares.
        QCOMPARE(fUserMessage(SaveJoint, {Accountant, key.toInt(), 5000, 1000}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(ScaleObject)) FROM "
                                       "dbo.Tbl_Cos_DetailDeterminCostObjOfPro")),
                 QStringLiteral("5000"));
    }

    // A line that is not a component of the head, and the rights 7404 and 7405 and the company, for every
    // writer; users' roles cannot write the tables themselves.
    void jointRulesHold()
    {
        pJointLine(21, QStringLiteral("1"));
        QCOMPARE(fUserMessage(SaveJoint, {Accountant, 0, 100, 10}),
                 QStringLiteral("کالا از اجزاء سرگروه نیست."));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET RNObject = 31")));
        QString key;
        QCOMPARE(fUserMessage(SaveJoint, {Accountant, 0, 100, 10}, &key), QString());
        const QString before = fJoint();
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET UserID = 4")));
        pAs(Clerk);
        QVERIFY(!fUserMessage(SaveJoint, {Clerk, key.toInt(), 900, 10}).isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_DeleteDeterminCostObjOfPro(1, ?)"), {key.toInt()})
                 .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE dbo.Tbl_Cos_DetailDeterminCostObjOfPro SET ScaleObject = 1"))
                 .isEmpty());
        pAs(Other, 2);
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_DeleteDeterminCostObjOfPro(1, ?)"), {key.toInt()})
                 .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_DeleteDeterminCostObjOfPro(2, ?)"), {key.toInt()})
                 .isEmpty());
        pRestoreInstallation();
        QCOMPARE(fJoint(), before);
        pAs(Accountant);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_DeleteDeterminCostObjOfPro(1, ?)"), {key.toInt()}),
            QString());
        QCOMPARE(fJoint(), QString());
    }

    // The window: a head picked brings its components priced; typed sale prices and the weight are saved,
    // and the reload shows the shares.
    void jointWindow()
    {
        TForm_Cos_DeterminCostObjOfPro form;
        form.show();
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.pSetStation(8, QStringLiteral("برش"));
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        form.Edit_Weight->setValue(1000);
        form.Edit_Price->setValue(10000);
        form.pSetHead(30, QStringLiteral("830"), QStringLiteral("شیر خام"));
        QCOMPARE(form.ADO_TempOperation.recordCount(), 3);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET SalePrice = 100")));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QVERIFY(form.vRecNo != 0);
        QCOMPARE(fJoint(), QStringLiteral("31/600/60/6000/10 32/400/40/4000/10 33/0/0/0/0"));
        QCOMPARE(form.ADO_DeterminCostObjOfPro.recordCount(), 1);
        QVERIFY(form.ADO_TempOperation.locate({QStringLiteral("RNObject")}, {31}));
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("TotalSum")).toDouble(), 60.0);
    }

    // The warehouse's variant: a head taken from a consumption issue row of it (once), the components'
    // receipt issued through the warehouse save under 7406 with their forecast weights, the determination and
    // its components kept while the receipt stands, the receipt deleted again.
    void jointDocumentsThroughTheWarehouse()
    {
        pRestoreInstallation();
        // The warehouse's side: product and consumption kinds over warehouse 600, whose stock may go below
        // zero, the receipt kind keeping object details.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES "
            "(1, 1, '1403/01/01', '1403/12/30') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar) VALUES "
            "(16, 1, '6', 'مشترک', 0), (18, 1, '8', 'سرگروه', 0);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '6,8', StateFormal = NULL, CostCenter = 0, "
            "Project "
            "= 0, IndexBase = NULL WHERE Company = 1 AND IndexKind IN (1005, 1121);"
            "UPDATE Tbl_Clr_SetupDocuments SET SaveObjectDetails = CASE IndexKind WHEN 1005 THEN 1 ELSE 0 "
            "END "
            "WHERE Company = 1;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
            "AllowNegative) VALUES (600, 1, '600', 'انبار تولید', '600', 1);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (600, 1, 600, 16), "
            "(601, "
            "1, 600, 18);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue) VALUES (600, 1, 600, 3, 1, 1, 1, 1), (601, 1, 600, 4, "
            "1, "
            "1, 1, 1)")));
        // The head received, then issued for consumption: 1000 in warehouse 600, as the installation.
        QString receipt0, issue;
        for (auto [kind, recNo] : {std::pair{1005, &receipt0}, std::pair{1121, &issue}}) {
            *recNo =
                fValue(QStringLiteral(
                           "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, 'IndexDocument', "
                           "?::integer, 'FiscalYear', '1403/01/01', 'DocumentDate', '1403/02/01', "
                           "'RNCellar', 600), jsonb_build_array(jsonb_build_object('RNObject', 30, "
                           "'RNScruple', 501, 'Value', '1000', 'RNPhysical', Clr.Fun_DefaultPlace(1, 600, "
                           "NULL))))"),
                       {kind});
            QVERIFY2(recNo->toInt() > 0, qPrintable(*recNo));
        }
        const int source =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"), {issue})
                .toInt();
        pAs(Accountant);
        const QString saveFrom =
            QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminCostObjOfPro(1, 3, a.r, 8, 1, a.h, 10000, 1000, a.s, "
                           "Main.Fun_RecordVersion('cos.joint', 1, ARRAY[a.r::text])) FROM (SELECT ?::integer "
                           "AS r, ?::integer AS h, ?::integer AS s) a");
        pJointLine(31, QStringLiteral("100"));
        pJointLine(32, QStringLiteral("100"));
        // The source must be a consumption issue of the head: a receipt of it is not.
        const int receiptRow =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"), {receipt0})
                .toInt();
        QCOMPARE(fUserMessage(saveFrom, {0, 30, receiptRow}),
                 QStringLiteral("سند مبنا حواله مصرف سرگروه نیست."));
        QString key;
        QCOMPARE(fUserMessage(saveFrom, {0, 30, source}, &key), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT ClrDocumentRefDRecNo FROM dbo.Tbl_Cos_HeadDeterminCostObjOfPro")),
            QString::number(source));

        const QString issueDocs = QStringLiteral(
            "SELECT dbo.Sp_CreateClrDocumentFromProductDetails(1, ?, ?, 600, '1403/02/02', ?::integer[], ?)");
        const QString rows =
            QStringLiteral("{%1}").arg(fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',') FROM "
                                                             "dbo.Tbl_Cos_DetailDeterminCostObjOfPro")));
        // A kind that keeps no object details is refused; a user without 7406 issues nothing.
        QCOMPARE(fUserMessage(issueDocs, {key.toInt(), 1121, rows, true}),
                 QStringLiteral("نوع سند انبار نامعتبر است"));
        pAs(Clerk);
        QVERIFY(!fUserMessage(issueDocs, {key.toInt(), 1005, rows, true}).isEmpty());
        // 7406 alone does not pass the warehouse's own rights.
        pAs(Issuer);
        QVERIFY(!fUserMessage(issueDocs, {key.toInt(), 1005, rows, true}).isEmpty());
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1005")),
            QStringLiteral("1"));
        pAs(Accountant);
        QString receipt;
        QCOMPARE(fUserMessage(issueDocs, {key.toInt(), 1005, rows, true}, &receipt), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNObject || ':' || trim_scale(Value), ' ' ORDER BY "
                                       "Row) FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                        {receipt}),
                 QStringLiteral("31:600 32:400"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM dbo.Tbl_Cos_DetailDeterminCostObjOfPro WHERE "
                                       "ClrDocumentAdvertRecNo = ?"),
                        {receipt}),
                 QStringLiteral("2"));
        // Issued once; while it stands neither the determination nor a component goes.
        QVERIFY(!fUserMessage(issueDocs, {key.toInt(), 1005, rows, true}).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_DeleteDeterminCostObjOfPro(1, ?)"), {key})
                     .isEmpty());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_TempOperation WHERE RNObject = 32")));
        QVERIFY(!fUserMessage(saveFrom, {key.toInt(), 30, source}).isEmpty());
        // The fetch shows the receipt's number on its rows.
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(1, 3, 1, true, false, true, "
                                        "true, 1, ?, 1, 1, 8, 0, '1403/01/01', false, 0)"),
                         {key}),
            QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DISTINCT MethodsCode, ' ') FROM Tbl_Cos_TempOperation "
                                  "WHERE WindowTag = 1")),
            fValue(QStringLiteral("SELECT DocumentNo::text FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                   {receipt}));
        QCOMPARE(fUserMessage(issueDocs, {key.toInt(), 0, rows, false}), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {receipt}),
            QStringLiteral("0"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_DeleteDeterminCostObjOfPro(1, ?)"), {key}),
                 QString());
        // The warehouse menus' window offers the kinds that keep object details and their warehouses.
        TForm_Cos_DeterminCostObjOfPro form;
        form.setProperty("vActivesystem", 2);
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("نرخ مواد مستقیم محصولات مشترک"));
        QVERIFY(form.GroupBox_Source->isVisible());
        QCOMPARE(form.ComboBox_Kind->count(), 1);
        QCOMPARE(form.ComboBox_Cellar->count(), 1);
        QVERIFY(form.minimumSizeHint().width() <= 1366 && form.minimumSizeHint().height() <= 768);
    }

    // "محاسبه عوامل": the period's rates broken down by a materials type from the station products and by
    // wages and overheads from the kept station allocation; those are refused until the station costs are
    // shared, and the right is the rates' own.
    void rateFactors()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_StandardRate (RecNo, Company, RNPeriod, RNObject) VALUES (1, 1, 1, 10), "
            "(2, 1, 1, 20);"
            "INSERT INTO dbo.Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, Stat, "
            "RNProduct, "
            "PreductionPor, TotalStandardCostofProduction, ActualProduction, TotalActualCostofProduction) "
            "VALUES (3, 1, 1, 8, 1, 10, 10, 3800, 8, 3200)")));
        pAs(Accountant);
        const QString calc = QStringLiteral("SELECT dbo.SP_Cos_CalcRateFactors(1, 1, ?::integer[])");
        QCOMPARE(fUserMessage(calc, {QStringLiteral("{2}")}),
                 QStringLiteral("عوامل دستمزد و سربار پس از تسهیم هزینه ایستگاه ها محاسبه می شوند."));
        QCOMPARE(fUserMessage(calc, {QStringLiteral("{1,3}")}),
                 QStringLiteral("تنها یک نوع عامل مواد انتخاب شود."));
        QCOMPARE(TForm_Cos_SetRateCostInCellar::fCalcFactors(1, {1}), 1);
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws('/', RefRecNo, RNTypeMoein, trim_scale(StandardAmount), "
                                  "trim_scale(PriValue), trim_scale(PriStandardRate), "
                                  "trim_scale(AcualAmount), trim_scale(PriActualRate)) FROM "
                                  "Tbl_Clr_StandardRate_Detail")),
            QStringLiteral("1/1/3800/10/380/3200/400"));
        pAs(Clerk);
        QVERIFY(!fUserMessage(calc, {QStringLiteral("{1}")}).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Clr_StandardRate_Detail")).isEmpty());

        // Once station 9's costs are shared, station 8's wage share (700,000 of the standard run's
        // 1,000,000, of which 600,000 wages: 420,000; 560,000 of the actual run's 800,000, 500,000 wages:
        // 350,000) goes over its lines by quantity times labour time: 10 x 2 and 5 x 4 share the standard
        // 210,000 each; produced 8 x 2 and 5 x 4 take 155,556 and 194,444 of the actual. The overhead type
        // has no machine time on either line and goes by quantity alone (standard 280,000: 186,667 and
        // 93,333; actual 210,000 by 8 and 5: 129,231 and 80,769). A service line of the station takes its
        // share and prices no item.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineTypeMoein (Company, RecNo, TypeName, Kind) VALUES (1, 4, 'سربار', 2);"
            "UPDATE dbo.Tbl_Cos_DefineObjectStation SET TimeWage = 2, Row = 1 WHERE RecNo = 3;"
            "INSERT INTO dbo.Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, Stat, "
            "RNProduct, "
            "Row, PreductionPor, TimeWage, ActualProduction) VALUES (4, 1, 1, 8, 1, 20, 2, 5, 4, 5), "
            "(5, 1, 1, 8, 2, 77, 3, 0, 0, 0);"
            "INSERT INTO Tbl_Cos_HeadSharingStations (Id, Company, RNStation, RNPeriod) VALUES (1, 1, 9, 1);"
            "INSERT INTO Tbl_Cos_DetailSharingStationsTypeMoeins (Company, RefId, RNMoein, RNMoeinType, "
            "SumCost, "
            "ActualSumCost) VALUES (1, 1, 600, 2, 600000, 500000), (1, 1, 601, 4, 400000, 300000);"
            "INSERT INTO Tbl_Cos_DetailSharingStations (Company, RefId, RNStation, RNProject, StandardShare, "
            "ActualShare) VALUES (1, 1, 8, NULL, 700000, 560000), (1, 1, 7, NULL, 300000, 240000)")));
        pAs(Accountant);
        QCOMPARE(TForm_Cos_SetRateCostInCellar::fCalcFactors(1, {1, 2, 4}), 6);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', RefRecNo, RNTypeMoein, trim_scale(StandardAmount), "
                     "trim_scale(PriValue), trim_scale(PriStandardRate), trim_scale(ForValue), "
                     "trim_scale(ForStandardRate), trim_scale(AcualAmount), trim_scale(PriActualRate)), ' ' "
                     "ORDER BY RefRecNo, RNTypeMoein) FROM Tbl_Clr_StandardRate_Detail")),
                 QStringLiteral("1/1/3800/10/380/0/0/3200/400 1/2/210000/10/21000/0/0/155556/19444.5 "
                                "1/4/186667/10/18666.7/0/0/129231/16153.875 2/1/0/5/0/0.417/0/0/0 "
                                "2/2/210000/5/42000/0.417/504000/194444/38888.8 "
                                "2/4/93333/5/18666.6/0.417/223999.2/80769/16153.8"));
        // Figured again from the same allocation, the breakdown is replaced, not added to.
        QCOMPARE(TForm_Cos_SetRateCostInCellar::fCalcFactors(1, {2}), 2);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_StandardRate_Detail")),
                 QStringLiteral("6"));
    }

    // Actual rates carried from cost accounting keep, for the period, the account that receives each
    // cost-factor type's share; an account that is not an active one of the company stops the transfer,
    // and a user without the rates' right writes nothing.
    void receivingAccountsOfActualRates()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellarKind (Company, RecNo, CodeKind, NameKind) VALUES (1, 7, '7', "
            "'محصول ساخته');"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
            "(1, 40, '7040', 'کمد', 501);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) VALUES "
            "(1, 900, '9001', 'بهای تولید', 1), (1, 901, '9002', 'بسته', 0);"
            "INSERT INTO Tbl_Clr_StandardRate (RecNo, Company, RNPeriod, RNObject) VALUES (1, 1, 1, 40);"
            "INSERT INTO dbo.Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, Stat, "
            "RNProduct, "
            "ActualProduction, TotalActualCostofProduction) VALUES (3, 1, 1, 8, 1, 40, 8, 3200)")));
        const QString transfer = QStringLiteral(
            "SELECT count(*) FROM dbo.SP_Cos_SetCellarPrice(1, 2, 1, 7, ?::integer[], ?::integer[])");
        const QString kept =
            QStringLiteral("SELECT string_agg(RNTypeMoein || ':' || RNMoein, ' ' ORDER BY RNTypeMoein) FROM "
                           "dbo.Tbl_Cos_CellarRateAccounts");
        pAs(Clerk);
        QVERIFY(!fUserMessage(transfer, {QStringLiteral("{1}"), QStringLiteral("{900}")}).isEmpty());
        pAs(Accountant);
        QCOMPARE(fUserMessage(transfer, {QStringLiteral("{1}"), QStringLiteral("{901}")}),
                 QStringLiteral("حساب معین سهم گیرنده نامعتبر است."));
        QString problems;
        QCOMPARE(fUserMessage(transfer, {QStringLiteral("{1,2}"), QStringLiteral("{900,0}")}, &problems),
                 QString());
        QCOMPARE(problems, QStringLiteral("0"));
        QCOMPARE(fValue(kept), QStringLiteral("1:900"));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(PriActualRate) FROM Tbl_Clr_StandardRate")),
                 QStringLiteral("400"));
        // A type left without an account gives up the one kept before.
        QCOMPARE(fUserMessage(transfer, {QStringLiteral("{1}"), QStringLiteral("{0}")}), QString());
        QCOMPARE(fValue(kept), QString());
    }

    // The fetches of the budget's salary lines (none without an organisation row, only the branch asked)
    // and of every station's actual rate lines; the salary forecast of costing's own is not served yet.
    void otherFetches()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES "
            "(8, 1, '08', 'ایستگاه');"
            "INSERT INTO dbo.Tbl_Bud_EstimateSalaryOrganization (Id, Company, RNPeriod, RNStation, RNArm1) "
            "VALUES (1, 1, 1, 8, NULL), (2, 1, 1, 8, 5);"
            "INSERT INTO dbo.Tbl_Bud_EstimateSalaryCosts (Company, RefId, PeopleAverageCost, Des) VALUES "
            "(1, 1, 1000, 'الف'), (1, 2, 2000, 'ب');"
            "INSERT INTO dbo.Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, Stat, "
            "RNProduct, "
            "ActualProduction, ActualCostofProduction, TotalActualCostofProduction) VALUES "
            "(4, 1, 1, 8, 1, 10, 8, 400, 3200)")));
        pAs(Accountant);
        const QString fetch = QStringLiteral(
            "SELECT dbo.SP_Cos_TempOperationManager(1, 3, ?, true, false, true, true, ?, ?, 0, 1, 8, 0, "
            "'1403/01/01', false, 0)");
        const QString lines =
            QStringLiteral("SELECT string_agg(concat_ws('/', Des, trim_scale(ScaleCost), "
                           "NameMoein, trim_scale(PreductionPro), trim_scale(ScaleObject1)), "
                           "' ' ORDER BY AutoNumber) FROM Tbl_Cos_TempOperation WHERE "
                           "WindowTag = ?");
        QCOMPARE(fUserMessage(fetch, {4, 4, 0}), QString());
        QCOMPARE(fValue(lines, {4}), QString());
        QCOMPARE(fUserMessage(fetch, {4, 4, 1}), QString());
        QCOMPARE(fValue(lines, {4}), QStringLiteral("الف/1000"));
        QCOMPARE(fUserMessage(fetch, {14, 14, 0}), QString());
        QCOMPARE(fValue(lines, {14}), QStringLiteral("0/P10/8/3200"));
        QCOMPARE(fUserMessage(fetch, {13, 13, 0}), QStringLiteral("costing form code 13 is not served yet"));
    }
};

QTEST_MAIN(tst_StandardRates)
#include "tst_standardrates.moc"
