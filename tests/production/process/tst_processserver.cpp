#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Designer = 3; // every right of the process design
constexpr int Viewer = 4;   // none

// A process's save (its key first), a stored one with its version as read now.
const QString Save = QStringLiteral(
    "WITH k(r) AS (SELECT ?::integer) SELECT dbo.SP_Por_SaveActivityStandard(1, k.r, '', 'فرایند', ?, ?, ?,"
    " NULL, NULL, NULL, ?, ?::jsonb, Main.Fun_RecordVersion('por.process', 1, ARRAY[k.r::text])) FROM k");

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}

QJsonObject fActivity(double value = 2, const QString &time = QStringLiteral("00:30"), int project = 7)
{
    return {{QStringLiteral("RNProject"), project}, {QStringLiteral("Value"), value},
            {QStringLiteral("TimeProject"), time}, {QStringLiteral("RateProject"), 1000}};
}
QJsonObject fProduct(int type, int product, int method = 0)
{
    return {{QStringLiteral("ProductType"), type}, {QStringLiteral("RNProduct"), product},
            {QStringLiteral("MethodsCode"), method}};
}
QJsonObject fStation(int centre, int priority, const QJsonArray &products, const QJsonArray &activities)
{
    return {{QStringLiteral("RNCostCenter"), centre}, {QStringLiteral("PriorityStation"), priority},
            {QStringLiteral("Products"), products}, {QStringLiteral("Activities"), activities}};
}
QString fJson(const QJsonArray &stations)
{
    return QString::fromUtf8(QJsonDocument(stations).toJson(QJsonDocument::Compact));
}
// A process of goods item 1 saved as the session's user: empty when it went through, else the message.
QString fSave(int recno, const QJsonArray &stations, int active = 1, QString *key = nullptr)
{
    return fUserMessage(Save, {recno, 1, 1, QVariant(), active, fJson(stations)}, key);
}
// The stored stations of a process with their products and activities, keys and all.
QJsonArray fStored(int process)
{
    const QString text = fValue(
        QStringLiteral(
            "SELECT coalesce(jsonb_agg(jsonb_build_object('RowID', s.RowID, 'RNCostCenter', s.RNCostCenter, "
            "'PriorityStation', s.PriorityStation, 'Products', (SELECT coalesce(jsonb_agg(jsonb_build_object("
            "'RowID', p.RowID, 'ProductType', p.ProductType, 'RNProduct', p.RNProduct, 'MethodsCode', "
            "p.MethodsCode) ORDER BY p.RowID), '[]') FROM Tbl_Por_StationProducts p WHERE p.RefDRecNo = "
            "s.RowID), 'Activities', (SELECT coalesce(jsonb_agg(jsonb_build_object('RowID', a.RowID, "
            "'RNProject', a.RNProject, 'Value', a.Value, 'TimeProject', a.TimeProject, 'RateProject', "
            "a.RateProject) ORDER BY a.Row), '[]') FROM Tbl_Por_ProjectObjectStandard a WHERE a.RefRecNo = "
            "s.RowID)) ORDER BY s.PriorityStation), '[]') FROM Tbl_Por_ProductionLineStation s WHERE "
            "s.ParentKind = 2 AND s.RefDRecNo = ?"),
        {process});
    return QJsonDocument::fromJson(text.toUtf8()).array();
}
} // namespace

// Production processes on the server, as users' own statements: what a save must hold, the keys of the
// stations and station products a save keeps, contract and toll production on a service, and a process that
// daily work reports use kept as they read it, whoever writes.
class tst_ProcessServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES (1, 501, "
            "'عدد فرایند', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
            "(1, 1, '100', 'میز', 501), (1, 2, '200', 'خرده چوب', 501), (1, 3, '300', 'پایه', 501);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple) VALUES "
            "(1, 1, '900', 'مونتاژ کارمزدی', 501);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) "
            "VALUES (1, 8, '08', 'برش', 1), (1, 9, '09', 'مونتاژ', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES "
            "(1, 7, '07', 'برش کاری', 1)")));
        pAddUser(Designer, QStringLiteral("طراح"), Password, {7260, 7261, 7262, 7263});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {});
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
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_DailyReport; DELETE FROM Tbl_Por_ProductionActivity")));
        pAs(Designer);
    }

    // Each of the save's checks, in its order; nothing is stored by a refused save.
    void savesHoldWhatAProcessNeeds_data()
    {
        QTest::addColumn<QJsonArray>("stations");
        QTest::addColumn<QString>("refusal");
        const QJsonArray main{fProduct(1, 1)};
        const QJsonArray work{fActivity()};
        struct Case { const char *name; QJsonArray stations; const char *refusal; };
        const Case cases[] = {
            {"no station", {}, "ایستگاه تولید مشخص نشده"},
            {"no product", {fStation(8, 1, {}, work)}, "محصول تولیدی مشخص نشده"},
            {"no activity", {fStation(8, 1, main, {})}, "فعالیت ایستگاه مشخص نشده"},
            {"priority 0", {fStation(8, 0, main, work)}, "اولویت ایستگاه را مشخص کنید."},
            {"product of type 0", {fStation(8, 1, {fProduct(0, 1)}, work)}, "نوع محصول تولیدی را مشخص کنید."},
            {"count below 1", {fStation(8, 1, main, {fActivity(0.5)})}, "مشخصات فعالیت ایستگاه را  کامل کنید."},
            {"no unit time", {fStation(8, 1, main, {fActivity(2, QString())})},
             "مشخصات فعالیت ایستگاه را  کامل کنید."},
            {"product on the other station is enough",
             {fStation(8, 1, {}, work), fStation(9, 1, main, {})}, ""},
            {"priority 1", {fStation(8, 1, main, work)}, ""},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.stations << QString::fromUtf8(c.refusal);
    }
    void savesHoldWhatAProcessNeeds()
    {
        QFETCH(QJsonArray, stations);
        QFETCH(QString, refusal);
        QCOMPARE(fSave(0, stations), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_ProductionActivity")),
                 refusal.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // A second save with the stored keys keeps every station's, product's and activity's key; a row left
    // out goes, a new one comes; an order on a station product still finds it.
    void aSaveKeepsTheKeys()
    {
        QString key;
        QCOMPARE(fSave(0, {fStation(8, 1, {fProduct(1, 1), fProduct(2, 2)}, {fActivity()}),
                           fStation(9, 2, {fProduct(3, 2)}, {fActivity(3)})},
                       1, &key),
                 QString());
        const int process = key.toInt();
        QJsonArray stored = fStored(process);
        QCOMPARE(stored.size(), 2);
        const int station = stored.at(0).toObject().value(QStringLiteral("RowID")).toInt();
        const int product = stored.at(0)[QStringLiteral("Products")][0][QStringLiteral("RowID")].toInt();
        // Change the first station's priority and its main product's method, drop its by-product, add
        // waste on the second.
        QJsonObject first = stored.at(0).toObject();
        first[QStringLiteral("PriorityStation")] = 3;
        QJsonArray products{first[QStringLiteral("Products")][0].toObject()};
        QJsonObject kept = products.at(0).toObject();
        kept[QStringLiteral("MethodsCode")] = 2;
        products[0] = kept;
        first[QStringLiteral("Products")] = products;
        QJsonObject second = stored.at(1).toObject();
        QJsonArray more = second[QStringLiteral("Products")].toArray();
        more.append(fProduct(3, 3));
        second[QStringLiteral("Products")] = more;
        QCOMPARE(fSave(process, {first, second}), QString());
        const QJsonArray again = fStored(process);
        QCOMPARE(again.at(1).toObject().value(QStringLiteral("RowID")).toInt(), station);
        QCOMPARE(again.at(1)[QStringLiteral("Products")].toArray().size(), 1);
        QCOMPARE(again.at(1)[QStringLiteral("Products")][0][QStringLiteral("RowID")].toInt(), product);
        QCOMPARE(again.at(1)[QStringLiteral("Products")][0][QStringLiteral("MethodsCode")].toInt(), 2);
        QCOMPARE(again.at(0)[QStringLiteral("Products")].toArray().size(), 2);
        QCOMPARE(again.at(0)[QStringLiteral("Activities")][0][QStringLiteral("RowID")],
                 stored.at(1)[QStringLiteral("Activities")][0][QStringLiteral("RowID")]);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_StationProducts")), QStringLiteral("3"));
        // A key of another process's station makes a new station here; the other keeps its own.
        QString other;
        QCOMPARE(fSave(0, {fStation(8, 1, {fProduct(1, 1)}, {fActivity()})}, 1, &other), QString());
        QJsonObject pasted = fStored(other.toInt()).at(0).toObject();
        QCOMPARE(fSave(process, {first, second, pasted}), QString());
        QCOMPARE(fStored(other.toInt()).size(), 1);
        QCOMPARE(fStored(process).size(), 3);
    }

    // Contract and toll production: the product is a service, the goods item is not kept.
    void contractProductionMakesAService()
    {
        QString key;
        QCOMPARE(fUserMessage(Save, {0, 2, 1, 1, 1, fJson({fStation(8, 1, {fProduct(1, 1)}, {fActivity()})})},
                              &key),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT KindOfService || ':' || coalesce(RNObject::text, '-') || ':' || "
                                       "RNService FROM Tbl_Por_ProductionActivity WHERE RecNo = ?"),
                        {key}),
                 QStringLiteral("2:-:1"));
        QCOMPARE(fUserMessage(Save, {0, 2, 1, QVariant(), 1, fJson({fStation(8, 1, {fProduct(1, 1)}, {fActivity()})})}),
                 QStringLiteral("محصول فرایند را انتخاب کنید"));
    }

    // A process a daily work report uses: deleted, changed or its stations changed by none, as the user's
    // own statements or through the save; closing and reopening it still go.
    void aProcessInUseStays()
    {
        QString key;
        const QJsonArray stations{fStation(8, 1, {fProduct(1, 1), fProduct(2, 2)}, {fActivity()})};
        QCOMPARE(fSave(0, stations, 1, &key), QString());
        const int process = key.toInt();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Por_DailyReport (Company, RecNo, ReportDate, RNCostCenter, "
                                    "RNProductionActivity) VALUES (1, 1, '1403/01/05', 8, ?)"),
                     {process}));
        const QString used = QStringLiteral("از این اطلاعات در گزارش کار کرد روزانه استفاده شده.");
        const QJsonArray stored = fStored(process);
        QJsonObject station = stored.at(0).toObject();
        station[QStringLiteral("PriorityStation")] = 2;
        QCOMPARE(fSave(process, {station}), used);
        QCOMPARE(fSave(process, {stored.at(0).toObject(), fStation(9, 2, {fProduct(1, 1)}, {fActivity()})}), used);
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Por_ProductionActivity SET NameActivity = 'x'")), used);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Por_ProductionActivity")), used);
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Por_StationProducts")).isEmpty());
        // Not even the installation's own writes change it.
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Tbl_Por_StationProducts WHERE ProductType = 2")));
        QVERIFY(!fRun(QStringLiteral("UPDATE Tbl_Por_ProjectObjectStandard SET Value = 5")));
        QCOMPARE(fStored(process), stored);
        QCOMPARE(fSave(process, stored, 0), QString());
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Por_ProductionActivity SET Active = 1")), QString());
        QCOMPARE(fStored(process), stored);
        // Without the report it changes again.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_DailyReport")));
        QCOMPARE(fSave(process, {station}), QString());
    }

    // Without the rights nothing is saved.
    void rightsHold()
    {
        pAs(Viewer);
        QVERIFY(!fSave(0, {fStation(8, 1, {fProduct(1, 1)}, {fActivity()})}).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_ProductionActivity")), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_ProcessServer)
#include "tst_processserver.moc"
