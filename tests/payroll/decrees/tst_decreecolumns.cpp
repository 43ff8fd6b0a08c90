#include "FormMessages.h"
#include "PayrollPostingRows.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "decrees/Unit_Fee_DefineFiat.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 6; // issues and edits decrees
constexpr int Poster = 3;  // posts payroll vouchers

// Every column of a decree but its number, title and issuer, one text.
const QString Columns = QStringLiteral(
    "SELECT array_to_string(ARRAY[ExportDate, ExecuteDate, EXPDate, EmployeeCode::text, CodeCostCenter,"
    " UnitCode::text, PostCode::text, ChildNumber::text, trim_scale(SumNones)::text, "
    "trim_scale(SumFiats)::text,"
    " IndexCategory::text, JobCode, RNCostCenter::text, Description, FiatType::text, NoInsurance::text,"
    " CodeInsurance::text, CodeArmInsurance::text, PromiseNO, InsuranceNumber,"
    " trim_scale(PoorPlacePercent)::text], '|', '') FROM Tbl_Fee_FiatMaster"
    " WHERE Company = 1 AND PersonelCode = '3' AND FiatCode = ?");
const QString Stored =
    QStringLiteral("1403/01/05|1403/01/05|1403/12/29|1|91|||2|0|0|4|J7|91||0|0|1|3|7|123|0");

QString columns(int fiat)
{
    return fValue(Columns, {fiat});
}
} // namespace

// A decree keeps every column it holds whoever saves it: the window loads and sends them all, takes the
// cost centre, category, job and contract row from the information items the settings name and the
// insurance branch from the personnel file, and an edit that does not name a column keeps it; the payroll
// voucher then carries the person's payslip on the decree's cost centre.
class tst_DecreeColumns : public QObject
{
    Q_OBJECT

    // The decree window under the officer's own role.
    static bool asOfficer()
    {
        if (!fConnectAs(1, Officer, Password).isEmpty()) return false;
        Session.UserCode = Officer;
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1403/01/05");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک')"
                                " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, {667, 668, 669});
        pAddUser(Poster, QStringLiteral("حسابدار حقوق"), Password, {729, 730, 731, 732, 734, 735, 699, 717});
        pPayrollPostingRows();
        // Person 3, the cost centre 91, the insurance branch 3; the information items of the cost centre
        // (a catalogue item), category, job and contract row on the employment form, the branch on the
        // insurance form, all from the record of 1403/01/01.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, OwnerNameEN, TableNameEN) VALUES"
            " (95003, 'Acc', 'dbo.Tbl_Acc_DefineCostCenter') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES"
            " (1, 91, '91', 'اداری');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " VALUES (1, 3, '1003', 'سارا', 'سوم');"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, WorkStart) VALUES"
            " (1, '3', 3, '1400/01/01');"
            "INSERT INTO Tbl_Fee_DefineArmInsurance (Company, CodeInsurance, CodeArm, NameArm) VALUES"
            " (1, 1, 3, 'شعبه سه');"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex, LinkedCodingTable) VALUES (1, 40, 'مرکز هزینه', 2, 0, 7, 95003),"
            " (1, 41, 'رسته', 2, 0, 1, NULL), (1, 42, 'شغل بیمه', 2, 0, 1, NULL),"
            " (1, 43, 'ردیف پیمان', 2, 0, 1, NULL), (1, 44, 'تاریخ مبنا', 0, 3, 9, NULL),"
            " (1, 45, 'شعبه بیمه', 0, 3, 1, NULL);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FormViewNO)"
            " VALUES (1, 40, 1, 1, 4), (1, 41, 1, 1, 3), (1, 42, 1, 1, 2), (1, 43, 1, 1, 1);"
            "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType) VALUES (100700, 'بیمه', 1, 1),"
            " (100701, 'استخدام', 1, 1);"
            "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fLeadToFiat, RefParent)"
            " VALUES (9201, 1, 100700, 44, 0, 0, 0), (9202, 1, 100700, 45, 1, 1, 1),"
            " (9203, 1, 100701, 44, 0, 0, 0), (9204, 1, 100701, 40, 1, 1, 0), (9205, 1, 100701, 41, 2, 1, 0),"
            " (9206, 1, 100701, 42, 3, 1, 0), (9207, 1, 100701, 43, 4, 1, 0);"
            "UPDATE Main.Tbl_SystemManager SET FeeBaseDate = 44, FeeInsuranceForm = 100700, FeeCostCenter = "
            "40,"
            " FeeTaxCategory = 41, FeeInsuranceJob = 42, FeePromise = 43 WHERE Company = 1;"
            "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data) "
            "VALUES"
            " (1, 100700, 44, '3', 1, '1403/01/01'), (1, 100700, 45, '3', 1, '3'),"
            " (1, 100701, 44, '3', 2, '1403/01/01'), (1, 100701, 40, '3', 2, '91'),"
            " (1, 100701, 41, '3', 2, '4'), (1, 100701, 42, '3', 2, 'J7'), (1, 100701, 43, '3', 2, '7');")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::start(); }

    void cleanup()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
    }

    // A decree written with every column (as the group issue or an import writes one) is edited in the
    // window and keeps them; a new one entered in the window takes them from the file and the items, one
    // pasted from it takes the rest, and both read back whole after another edit in the window; a frozen
    // one (a payslip uses it) still saves.
    void windowKeepsEveryColumn()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode, CodeCostCenter, RNCostCenter, ChildNumber, IndexCategory, JobCode, CodeInsurance,"
            " CodeArmInsurance, PromiseNO, InsuranceNumber) VALUES (1, 1, '3', '1403/01/05', '1403/01/05',"
            " '1403/12/29', 1, '91', 91, 2, 4, 'J7', 1, 3, '7', '123')")));
        QCOMPARE(columns(1), Stored);
        QVERIFY(asOfficer());
        {
            TForm_Fee_DefineFiat fiat;
            fiat.pLoad(false, QStringLiteral("3"), 1, false);
            QVERIFY2(fiat.MyEdit_CostCenter->text().contains(QStringLiteral("اداری")),
                     qPrintable(fiat.MyEdit_CostCenter->text()));
            QVERIFY(fiat.MyEdit_CostCenter->isReadOnly());
            fiat.MyEdit_FiatName->setText(QStringLiteral("ترفیع"));
            QVERIFY2(fiat.fSave(), qPrintable(fShownMessages().join(u'\n')));
        }
        QCOMPARE(columns(1), Stored);

        // A new decree: branch 3 from the file, cost centre, category, job and contract row from the items.
        {
            TForm_Fee_DefineFiat fiat;
            fiat.pLoad(false, QStringLiteral("3"), 0, false);
            QCOMPARE(fiat.MyEdit_ExecuteDate->text(), QString()); // typed by the user, not today
            fiat.MyEdit_ExecuteDate->setText(Session.TodaySolar);
            Q_EMIT fiat.MyEdit_ExecuteDate->editingFinished();
            fiat.ComboBox_EmployeeType->setCurrentIndex(fiat.ComboBox_EmployeeType->findData(1));
            fiat.ComboBox_Insurance->setCurrentIndex(fiat.ComboBox_Insurance->findData(1));
            QCOMPARE(fiat.vKept.armInsurance, 3);
            QVERIFY(fiat.MyEdit_CostCenter->text().contains(QStringLiteral("اداری")));
            ScriptedResponder::clear();
            QVERIFY2(fiat.fSave(), qPrintable(fShownMessages().join(u'\n')));
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(fiat.vSavedFiat, 2);
        }
        QCOMPARE(columns(2),
                 QStringLiteral("1403/01/05|1403/01/05|1403/12/29|1|91|||0|0|0|4|J7|91||0|0|1|3|7||0"));

        // Pasted from decree 1: its children and insurance number come along; edited again, all stay.
        {
            TForm_Fee_DefineFiat source;
            source.pLoad(false, QStringLiteral("3"), 1, true);
            source.pCopy();
            TForm_Fee_DefineFiat fiat;
            fiat.pLoad(false, QStringLiteral("3"), 0, false);
            QVERIFY(fiat.fPaste());
            QVERIFY2(fiat.fSave(), qPrintable(fShownMessages().join(u'\n')));
            QCOMPARE(fiat.vSavedFiat, 3);
        }
        QCOMPARE(columns(3), Stored);
        {
            TForm_Fee_DefineFiat fiat;
            fiat.pLoad(false, QStringLiteral("3"), 3, false);
            fiat.MyEdit_Description->setText(QStringLiteral("ویرایش"));
            QVERIFY(fiat.fSave());
        }
        QCOMPARE(columns(3),
                 QString(Stored).replace(QStringLiteral("|91||0|0|1|"), QStringLiteral("|91|ویرایش|0|0|1|")));

        // An item the panel lacks is told, and the decree keeps the job it had.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET ON_OFF = 0 WHERE BehoofCode = 42")));
        {
            TForm_Fee_DefineFiat fiat;
            fiat.pLoad(false, QStringLiteral("3"), 1, false);
            ScriptedResponder::clear();
            QVERIFY(fiat.fSave());
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مشکلی در ثبت مشاغل بیمه ای وجود دارد")});
        }
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET ON_OFF = 1 WHERE BehoofCode = 42")));
        QCOMPARE(columns(1), Stored);

        // Frozen by a payslip: the window still saves it, every column as it was.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode,"
                                " FiatCode) VALUES (1, '3', 1403, 12, 0, 1)")));
        {
            TForm_Fee_DefineFiat fiat;
            fiat.pLoad(false, QStringLiteral("3"), 1, false);
            fiat.MyEdit_FiatName->setText(QStringLiteral("اصلاح عنوان"));
            QVERIFY2(fiat.fSave(), qPrintable(fShownMessages().join(u'\n')));
        }
        QCOMPARE(columns(1), Stored);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthFee WHERE PersonelCode = '3'")));
    }

    // Another writer of the save, as the officer's role: a save naming only some columns keeps the others,
    // one naming a column with null clears it, and the table takes no direct write.
    void serverKeepsUnnamedColumns_data()
    {
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("stored");
        QTest::newRow("dates only") << R"({"exportdate": "1403/01/05", "executedate": "1403/01/05",
                                          "expdate": "1403/12/29"})"
                                    << Stored;
        QTest::newRow("children named")
            << R"({"childnumber": 5})"
            << QString(Stored).replace(QStringLiteral("|||2|"), QStringLiteral("|||5|"));
        QTest::newRow("job cleared") << R"({"jobcode": null})"
                                     << QString(Stored).replace(QStringLiteral("|J7|"), QStringLiteral("||"));
    }

    void serverKeepsUnnamedColumns()
    {
        QFETCH(QString, master);
        QFETCH(QString, stored);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET ChildNumber = 2, JobCode = 'J7',"
                                    " Description = NULL WHERE PersonelCode = '3' AND FiatCode = 1")));
        QCOMPARE(columns(1), Stored);
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT dbo.SP_Fee_SaveFiat(1, false, '3', 1, ?::jsonb || jsonb_build_object("
                               "'recordversion', Main.Fun_RecordVersion('fee.decree', 1, ARRAY['3', '1'])),"
                               " '[]', '[]', '[]')"),
                {master}),
            QString());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET RNCostCenter = NULL")).isEmpty());
        pRestoreInstallation();
        QCOMPARE(columns(1), stored);
    }

    // Person 3's payslip on decree 2 reaches the payroll voucher on the decree's cost centre 91.
    void voucherCarriesCostCentre()
    {
        pPayrollPostingPayslips();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear, "
            "FiatCode,"
            " EmployeeCode, CodeInsurance, ISFee, SumAdd, SumUnder, Pay, AdvertNo) VALUES (1, '3', 1403, 1, "
            "0,"
            " '1403/01/01', 2, 1, 1, 1, 500000, 50000, 450000, 0);"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount)"
            " VALUES (1, '3', 1403, 1, 0, 'P101', 500000), (1, '3', 1403, 1, 0, 'P201', 50000)")));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString value;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT SumDebtor FROM dbo.SP_Fee_BuildPosting(1, '1403/01/01',"
                                        " ?::jsonb)"),
                         {QStringLiteral("[{\"Kind\": 1, \"Year\": 1403, \"Month\": 1, \"PayDate\": \"\","
                                         " \"BehoofCode\": 0, \"FiatValue\": \"0\"}]")},
                         &value),
            QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT AdvertNo FROM dbo.SP_Fee_SendPosting(1, '1403/01/01',"
                                             " '1403/01/31', 'حقوق فروردین', 0, 0, 1)"),
                              {}, &value),
                 QString());
        pRestoreInstallation();
        QVERIFY(value.toInt() > 0);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CodeCostCenter || ':' || trim_scale(Debtor), ' ')"
                                       " FROM Tbl_Acc_DetailDocumentAccounting WHERE RNCostcenter = 91")),
                 QStringLiteral("91:500000"));
        QCOMPARE(fValue(QStringLiteral("SELECT AdvertNo = ? FROM Tbl_Fee_MonthFee WHERE PersonelCode = '3'"),
                        {value.toInt()}),
                 QStringLiteral("true"));
    }
};

QTEST_MAIN(tst_DecreeColumns)
#include "tst_decreecolumns.moc"
