#include "../CarTestData.h"

#include <QTest>

using namespace UserRoles;
using namespace CarTestData;

// The car reception's rules held by its server function, tried as the clerk's own role: what the window
// checks the server refuses with the window's messages; the clerk's rows stay in the company, by the save
// and by direct SQL alike.
class TestCarReception : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pCreate(); }
    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(Clear));
        // The car came before: reception 1 on 1403/02/01 at 10,000 km for reason 2.
        QVERIFY(fSaveReception(fReception({{"AddmissionNo", 1},
                                           {"AddmissionDate", "1403/02/01"},
                                           {"DeliveryDate", "1403/02/01"},
                                           {"kiloMeterCar", 10000}}),
                               QStringLiteral("{2}"))
                    .startsWith(QStringLiteral("saved")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }

    void rules_data()
    {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QString>("reasons");
        QTest::addColumn<QString>("outcome");
        const QString saved = QStringLiteral("saved");
        QTest::newRow("as the window sends it") << QVariantMap{} << "{1}" << saved;
        QTest::newRow("fuel 100") << QVariantMap{{"FualQuantityPercent", 100}} << "{1}" << saved;
        QTest::newRow("fuel 101") << QVariantMap{{"FualQuantityPercent", 101}} << "{1}"
                                  << "مقدار سوخت نمی تواند بیشتر از 100 باشد";
        QTest::newRow("the last kilometre again") << QVariantMap{{"kiloMeterCar", 10000}} << "{1}"
                                                  << "کیلومتر خودرو باید بیش از \"10000\" باشد";
        QTest::newRow("the last reception's date")
            << QVariantMap{{"AddmissionDate", "1403/02/01"}, {"DeliveryDate", "1403/02/05"}} << "{1}"
            << saved;
        QTest::newRow("before the last reception")
            << QVariantMap{{"AddmissionDate", "1403/01/31"}, {"DeliveryDate", "1403/02/05"}} << "{1}"
            << "تاریخ پذیرش باید بیشتر از \"1403/02/01\" باشد";
        QTest::newRow("delivered before received") << QVariantMap{{"DeliveryDate", "1403/02/30"}} << "{1}"
                                                   << "تاریخ تحویل نمی تواند کمتر از \"1403/03/01\" باشد";
        QTest::newRow("guarantee from the reception day")
            << QVariantMap{{"StartDateGaranti", "1403/03/01"}} << "{1}" << saved;
        QTest::newRow("guarantee from the next day")
            << QVariantMap{{"StartDateGaranti", "1403/03/02"}} << "{1}"
            << "تاریخ شروع گارانتی از تاریخ پذیرش نمی تواند بزرگتر باشد";
        QTest::newRow("national code of 9 digits") << QVariantMap{{"NationalCode", "001234567"}} << "{1}"
                                                   << "کد ملی نمی تواند کمتر از 10 رقم باشد";
        QTest::newRow("no visit reason") << QVariantMap{} << "{}"
                                         << "باید حداقل یک علت مراجعه انتخاب شود";
        QTest::newRow("no plate") << QVariantMap{{"NoPlaqueCar", " "}} << "{1}"
                                  << "لطفا فیلدهای خالی را پر نمایید";
        QTest::newRow("another company's customer") << QVariantMap{{"MemberShipNo", 200}} << "{1}"
                                                    << "مشتری انتخاب شده معتبر نیست";
        QTest::newRow("another company's car")
            << QVariantMap{{"RefCar", 1}, {"Company", 2}} << "{1}" << saved;
        QTest::newRow("a taken number") << QVariantMap{{"AddmissionNo", 1}} << "{1}"
                                        << "شماره پذیرش 1 تکراري مي باشد";
        QTest::newRow("a reason not in the catalogue") << QVariantMap{} << "{1,99}"
                                                       << "علت مراجعه انتخاب شده وجود ندارد";
    }

    // Each case as one try in a transaction of its own, rolled back.
    void rules()
    {
        QFETCH(QVariantMap, changes);
        QFETCH(QString, reasons);
        QFETCH(QString, outcome);
        QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QVERIFY(db.transaction());
        const QString result = fSaveReception(fReception(changes), reasons);
        db.rollback();
        QCOMPARE(result.startsWith(QStringLiteral("saved")) ? QStringLiteral("saved") : result, outcome);
    }

    // A new reception takes its company's next number, whatever other companies numbered; the clerk's save
    // writes its own company's rows with the checklist of the whole catalogue and the reasons in order.
    void numbersAndDetails()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Car.Tbl_HeadAcceptingOperations (Company, AddmissionNo, AddmissionDate, "
            "DeliveryDate, "
            "ChasisNo, NoMotor, NoPlaqueCar, RefCar, kiloMeterCar, FualQuantityPercent, FirstName, LastName, "
            "NationalCode, Mobile_Tell, MemberShipNo) VALUES (2, 40, '1403/01/01', '1403/01/01', 'CH1', "
            "'M9', "
            "'P9', 9, 90000, 5, 'حسن', 'کریمی', '1111111111', '0935', 200)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString saved = fSaveReception(fReception({{"Company", 2}}), QStringLiteral("{3,1,3}"));
        QVERIFY2(saved.startsWith(QStringLiteral("saved")), qPrintable(saved));
        const QString recNo = saved.mid(6);
        QCOMPARE(fValue(QStringLiteral("SELECT concat(Company, ' ', AddmissionNo) FROM "
                                       "Car.Tbl_HeadAcceptingOperations WHERE RecNo = ?"),
                        {recNo}),
                 QStringLiteral("1 2"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat(RefAccessories, ':', Active), ' ' ORDER BY "
                                  "RefAccessories) FROM Car.Tbl_DetailAccessoriesAO WHERE RefAcceptOpr = ?"),
                   {recNo}),
            QStringLiteral("1:1 2:0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat(Row, ':', RefreferDes), ' ' ORDER BY Row) FROM "
                                  "Car.Tbl_DetailReferReasonAO WHERE RefAcceptOpr = ?"),
                   {recNo}),
            QStringLiteral("1:3 2:1 3:3"));
        // An edit replaces the reasons and keeps the number.
        QVERIFY(
            fSaveReception(fReception({{"RecNo", recNo.toInt()}, {"AddmissionNo", 0}}), QStringLiteral("{1}"))
                .startsWith(QStringLiteral("saved")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat(h.AddmissionNo, ' ', string_agg(d.RefreferDes::text, ',')) "
                                  "FROM Car.Tbl_HeadAcceptingOperations h JOIN Car.Tbl_DetailReferReasonAO d "
                                  "ON d.RefAcceptOpr = h.RecNo WHERE h.RecNo = ? GROUP BY h.AddmissionNo"),
                   {recNo}),
            QStringLiteral("2 1"));
    }

    // Direct SQL as the clerk: no writes of receptions, checklists, reasons or invoice links; reads and the
    // smart choice see the company's rows only; a user without the rights saves and deletes nothing.
    void directWritesAndOtherCompanies()
    {
        const QString denied = QStringLiteral("permission denied");
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Car.Tbl_HeadAcceptingOperations SET kiloMeterCar = 1"))
                    .startsWith(denied));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Car.Tbl_DetailReferReasonAO")).startsWith(denied));
        QVERIFY(fUserMessage(QStringLiteral("INSERT INTO Car.Tbl_DetailAccessoriesAO (Company, RefAcceptOpr, "
                                            "RefAccessories) VALUES (1, 1, 1)"))
                    .startsWith(denied));
        QVERIFY(fUserMessage(QStringLiteral("INSERT INTO Car.Tbl_Invoice VALUES (1, 1, 1, 2, '1403/01/01')"))
                    .startsWith(denied));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QString seen;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM Car.Tbl_HeadAcceptingOperations"), {}, &seen),
            QString());
        QCOMPARE(seen, QStringLiteral("0"));
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT count(*) FROM Car.SP_Proposal('CH1', 99000, '1403/12/01', 1)"),
                     {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("1")); // reason 2 by kilometres only: the car is unknown here
        // Naming company 1 changes nothing for a user of company 2: its save and delete act in its own.
        const QString recNo =
            UserRoles::fValue(QStringLiteral("SELECT max(RecNo) FROM Car.Tbl_HeadAcceptingOperations"));
        QCOMPARE(fSaveReception(fReception({{"Company", 1}})), QStringLiteral("مشتری انتخاب شده معتبر نیست"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Car.SP_DeleteReception(?, 1)"), {recNo}), QString());
        QCOMPARE(UserRoles::fValue(
                     QStringLiteral("SELECT count(*) FROM Car.Tbl_HeadAcceptingOperations WHERE RecNo = ?"),
                     {recNo}),
                 QStringLiteral("1"));
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QVERIFY(fSaveReception(fReception()).startsWith(denied));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Car.Tbl_Accessories SET NameAccessories = 'x'")),
                 QStringLiteral("permission denied: UPDATE on car.tbl_accessories needs right 7507"));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Car.SP_DeleteReception(?)"), {recNo}).startsWith(denied));
    }

    // A visit reason a reception names keeps its text and stays, for the clerk's own SQL too; the others may
    // change.
    void reasonInUse()
    {
        const QString used = QStringLiteral("از این مورد در عملیات بعدی استفاده شده است");
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Car.Tbl_ReferReason SET ReferDes = 'x' WHERE RecNo = 2")),
            used);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Car.Tbl_ReferReason WHERE RecNo = 2")), used);
        QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QVERIFY(db.transaction());
        QCOMPARE(fUserMessage(
                     QStringLiteral("UPDATE Car.Tbl_ReferReason SET ReferDes = 'صدای ترمز' WHERE RecNo = 1")),
                 QString());
        db.rollback();
    }

    void proposal_data()
    {
        QTest::addColumn<int>("kilometre");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("proposed");
        // Reason 2 was named at 10,000 km; reason 3 never, so its 180 days count from the first reception.
        QTest::newRow("soon after") << 14999 << "1403/05/01"
                                    << "";
        QTest::newRow("5,000 km on") << 15000 << "1403/05/01"
                                     << "2";
        QTest::newRow("180 days on") << 11000 << "1403/08/03"
                                     << "3";
        QTest::newRow("both") << 20000 << "1403/10/01"
                              << "2,3";
    }

    void proposal()
    {
        QFETCH(int, kilometre);
        QFETCH(QString, date);
        QFETCH(QString, proposed);
        QString value;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT coalesce(string_agg(RecNo::text, ',' ORDER BY RecNo), '') FROM "
                                    "Car.SP_Proposal('CH1', ?, ?)"),
                     {kilometre, date}, &value),
                 QString());
        QCOMPARE(value, proposed);
    }
};

QTEST_GUILESS_MAIN(TestCarReception)
#include "tst_carreception.moc"
