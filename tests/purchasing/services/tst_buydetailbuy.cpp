#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Editor = 3;  // edits the documents
constexpr int Viewer = 4;  // only looks at them
constexpr int Other = 5;   // edits documents, but no group right over the editor's
constexpr int Screw = 1;   // an active item in unit 101
constexpr int Retired = 2; // an item no longer active

// The call as the connected user, a stored row with its version as read now: empty when it went through
// (the key in value), else the server's message.
QString fSave(int document, int drecno, const QVariant &object, const QVariant &value, QString *key = nullptr)
{
    return fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_SaveDetailBuy(?, ?, ?, ?::numeric,"
                                       " Main.Fun_RecordVersion('buy.detailbuy', 1, ARRAY[?::text]))"),
                        {document, drecno, object, value, drecno}, key);
}

QString fRows()
{
    return fValue(QStringLiteral("SELECT string_agg(concat_ws(':', RefRecNo, coalesce(RNObject, 0), "
                                 "coalesce(RNScruple, 0), trim_scale(PriValue)), ' ' ORDER BY DRecNo) FROM "
                                 "Tbl_Buy_DetailBuy"));
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}
} // namespace

// The goods related to a service purchase document: written only through their save and delete, under the
// documents' edit right and the issuer's group right, the unit always the item's.
class tst_BuyDetailBuy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Active) "
            "VALUES "
            "(1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 0);")));
        pAddUser(Editor, QStringLiteral("کارپرداز"), Password, {2101, 2102, 2103});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {2101});
        pAddUser(Other, QStringLiteral("کارپرداز دیگر"), Password, {2101, 2102, 2103});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("SELECT Main.SP_SwitchRule('Buy.ServiceCancelConfirm', true);"
                           "UPDATE Tbl_Buy_HeadDocument SET IndexState = 1; DELETE FROM Tbl_Buy_HeadDocument;"
                           "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, "
                           "DocumentNo, DocumentDate, "
                           "IndexState, IssuantID) VALUES (1, 1, '1403/01/01', 1014, 1, '1403/02/10', 2, 3), "
                           "(2, 2, '1403/01/01', "
                           "1014, 1, '1403/02/10', 2, 3);")));
    }

    // A new row takes the item's unit, or none without an item; a changed row keeps its item when none is
    // given; the quantity is required.
    void saved()
    {
        pAs(Editor);
        QString first;
        QCOMPARE(fSave(1, 0, Screw, QStringLiteral("2.5"), &first), QString());
        QCOMPARE(fSave(1, 0, QVariant(), QStringLiteral("3")), QString());
        QCOMPARE(fRows(), QStringLiteral("1:1:101:2.5 1:0:0:3"));
        QCOMPARE(fSave(1, first.toInt(), QVariant(), QStringLiteral("4")), QString());
        QCOMPARE(fRows(), QStringLiteral("1:1:101:4 1:0:0:3"));
        QCOMPARE(fSave(1, 0, Screw, QVariant()), QStringLiteral("مقدار \"تعداد حمل شده\" معتبر نمی باشد"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_DeleteDetailBuy(?)"), {first.toInt()}),
                 QString());
        QCOMPARE(fRows(), QStringLiteral("1:0:0:3"));
    }

    // Refused for every way round: no edit right, another issuer's document without the group right,
    // another company's document, an inactive item, and a user's own statements on the table.
    void refused_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::newRow("no edit right") << Viewer << "SELECT dbo.SP_Buy_SaveDetailBuy(1, 0, 1, 2)";
        QTest::newRow("another issuer's document") << Other << "SELECT dbo.SP_Buy_SaveDetailBuy(1, 0, 1, 2)";
        QTest::newRow("another company's document")
            << Editor << "SELECT dbo.SP_Buy_SaveDetailBuy(2, 0, 1, 2)";
        QTest::newRow("inactive item") << Editor << "SELECT dbo.SP_Buy_SaveDetailBuy(1, 0, 2, 2)";
        QTest::newRow("a row of its own")
            << Editor
            << "INSERT INTO Tbl_Buy_DetailBuy (DRecNo, Company, RefRecNo, PriValue) VALUES (9, 1, 1, 1)";
        QTest::newRow("another's row changed") << Editor << "UPDATE Tbl_Buy_DetailBuy SET PriValue = 9";
        QTest::newRow("another's row deleted by another") << Other << "SELECT dbo.SP_Buy_DeleteDetailBuy(1)";
    }

    void refused()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Buy_DetailBuy (DRecNo, Company, RefRecNo, RNObject, RNScruple, "
                           "PriValue) VALUES (1, 1, 1, 1, 101, 5)")));
        const QString before = fRows();
        pAs(user);
        QVERIFY(!fUserMessage(sql).isEmpty());
        QCOMPARE(fRows(), before);
    }

    // The related goods go with their document.
    void goWithTheDocument()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Buy_DetailBuy (DRecNo, Company, RefRecNo, PriValue) VALUES "
                                "(1, 1, 1, 5);"
                                "SELECT Main.SP_SwitchRule('Buy.ServiceCancelConfirm', true);"
                                "UPDATE Tbl_Buy_HeadDocument SET IndexState = 1 WHERE RecNo = 1;"
                                "DELETE FROM Tbl_Buy_HeadDocument WHERE Company = 1 AND RecNo = 1")));
        QCOMPARE(fRows(), QString());
    }
};

QTEST_MAIN(tst_BuyDetailBuy)
#include "tst_buydetailbuy.moc"
