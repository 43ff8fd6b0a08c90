#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "items/Unit_Fee_BehoofSettingsData.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // the order rights
constexpr int Attacher = 4; // attaches only (654), no order right
const BehoofPair Pair{1, QStringLiteral("قراردادی"), 1, QStringLiteral("تامین")};
} // namespace

// The data unit of the items' settings without a window: an order is saved as one unit of work, so a
// refusal on any item leaves every position as it was, and, inside a caller's open transaction, undoes only
// its own part.
class tst_ItemSettingsData : public QObject
{
    Q_OBJECT

    static QString fOrder()
    {
        return fValue(QStringLiteral("SELECT string_agg(BehoofCode || ':' || coalesce(CalculateNO, -9), ','"
                                     " ORDER BY BehoofCode, FromDate) FROM Tbl_Fee_BehoofDetail"
                                     " WHERE Company = 1 AND EmployeeCode = 1 AND CodeInsurance = 1"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک')"
                                " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, {654, 658, 659, 660, 661});
        pAddUser(Attacher, QStringLiteral("ارتباط دهنده"), Password, {654});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Items 5 and 9 of type 1 under insurance 1; item 5 has two dated rows.
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Tbl_Fee_BehoofDetail; DELETE FROM Tbl_Fee_BehoofMaster; DELETE FROM "
            "Tbl_Fee_DefineEmployeeType;"
            " DELETE FROM Tbl_Fee_DefineInsurance;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'قراردادی');"
            "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, "
            "'تامین');"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex) VALUES (1, 5, 'حقوق پایه', 0, 0, 6), (1, 9, 'اضافه کار', 0, 1, 6), (1, 11, "
            "'پاداش', 0, 1, 6);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
            "CalculateNO,"
            " ON_OFF) VALUES (1, 5, 1, 1, '1370/01/01', 7, 1), (1, 5, 1, 1, '1400/01/01', 7, 1),"
            " (1, 9, 1, 1, '1370/01/01', 8, 1)")));
    }

    // Each dated row of an item takes its position; the first list's first item is numbered from first.
    void orderSaved()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        pFeeSaveOrder(Pair, BehoofOrder::Calculation, 1, {{9, 5}});
        QCOMPARE(fOrder(), QStringLiteral("5:2,5:2,9:1"));
    }

    // A user without the order's right is refused for the first row, and no row keeps a new position.
    void refusedOrderChangesNothing()
    {
        QCOMPARE(fConnectAs(1, Attacher, Password), QString());
        QVERIFY_THROWS_EXCEPTION(SqlError, pFeeSaveOrder(Pair, BehoofOrder::Calculation, 1, {{9, 5}}));
        QCOMPARE(fOrder(), QStringLiteral("5:7,5:7,9:8"));
    }

    // Called inside the caller's open transaction, a refused order takes back only its own part: the
    // caller's earlier attach stands once the caller commits.
    void refusedOrderKeepsCallersWork()
    {
        QCOMPARE(fConnectAs(1, Attacher, Password), QString());
        {
            TransactionScope caller;
            pFeeAttachBehoof(11, FeeBehoof::AgentTypeIndex::Benefit, Pair);
            QVERIFY_THROWS_EXCEPTION(SqlError, pFeeSaveOrder(Pair, BehoofOrder::Calculation, 1, {{9, 5}}));
            caller.commit();
        }
        QCOMPARE(fOrder(), QStringLiteral("5:7,5:7,9:8,11:-1"));
    }
};

QTEST_GUILESS_MAIN(tst_ItemSettingsData)
#include "tst_itemsettingsdata.moc"
