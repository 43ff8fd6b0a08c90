#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "forms/ScriptedResponder.h"
#include "personnel/Unit_Fee_ViewDocScores.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // the personnel window and the score tables
constexpr int Clerk = 4;    // neither
constexpr int Stranger = 7; // the officer's rights in company 2

// Company 1: form 100700 holds the employment type (60), the education (62, a coding of 100702) and the
// years of service (63, the related item of the ranges 100703); form 100701 the insurance (61). Person
// 000001: from 1401/01/01 type 1, a diploma, 3 years; from 1402/01/01 type 2, a degree, 8 years; insurance 1
// from 1401/01/01. Score item 70 looks the education up in table 1 (grouped by insurance), 71 the years in
// table 2 (ranges 0-5 and 6-30), 72 has no table: its formula is the years times 2 for type 1, times 3 for
// type 2; 73 looks the education up in table 4, which has no values. Table 3 has none and no item.
const QString Seed = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON CONFLICT DO "
    "NOTHING;"
    "INSERT INTO Main.Tbl_SystemManager (Company, FeeBaseDate, FeeEmployeeForm, FeeInsuranceForm) VALUES"
    " (1, 50, 100700, 100701) ON CONFLICT (Company) DO UPDATE SET FeeBaseDate = 50, FeeEmployeeForm = 100700,"
    " FeeInsuranceForm = 100701;"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active)"
    " VALUES (1, 1, '01', 'نام', 'خانواده', 1), (1, 2, '02', 'نام', 'دو', 1) ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, IndexSex, IndexSingle, "
    "IndexDutyState)"
    " VALUES (1, '000001', 1, 1, 1, 0), (1, '000002', 2, 1, 1, 0);"
    "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, 'قراردادی'),"
    " (1, 2, 'رسمی');"
    "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, 'تامین'),"
    " (1, 2, 'دیگر') ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex,"
    " BehoofTypeIndex, INTypeIndex, LinkedCodingTable) VALUES"
    " (1, 50, 'تاریخ اجرا', 'P50', 2, 3, 9, NULL), (1, 60, 'نوع استخدام', 'P60', 2, 0, 1, NULL),"
    " (1, 61, 'نوع بیمه', 'P61', 2, 0, 1, NULL), (1, 62, 'مدرک', 'P62', 2, 0, 7, 100702),"
    " (1, 63, 'سابقه', 'P63', 2, 0, 6, NULL), (1, 70, 'امتیاز مدرک', 'P70', 2, 3, 11, 1),"
    " (1, 71, 'امتیاز سابقه', 'P71', 2, 3, 11, 2), (1, 72, 'امتیاز فرمولی', 'P72', 2, 3, 11, NULL),"
    " (1, 73, 'امتیاز بی مقدار', 'P73', 2, 3, 11, 4);"
    "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone, ctRelated) VALUES"
    " (100700, 'استخدام', 1, 1, 0, NULL), (100701, 'بیمه', 1, 1, 0, NULL), (100702, 'مدارک', 1, 0, 0, NULL),"
    " (100703, 'سنوات', 1, 0, 0, 63);"
    "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle, cField1, cField2) VALUES"
    " (11, 1, 100702, 1, 'دیپلم', NULL, NULL), (12, 1, 100702, 2, 'لیسانس', NULL, NULL),"
    " (21, 1, 100703, 1, 'کم', '0', '5'), (22, 1, 100703, 2, 'زیاد', '6', '30');"
    "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fMandatory, fLeadToFiat) VALUES"
    " (1, 1, 100700, 50, 1, 1, 0), (2, 1, 100700, 60, 2, 1, 1), (3, 1, 100700, 62, 3, 0, 1),"
    " (4, 1, 100700, 63, 4, 0, 1), (5, 1, 100701, 50, 1, 1, 0), (6, 1, 100701, 61, 2, 1, 1);"
    "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data) VALUES"
    " (1, 100700, 50, '000001', 1, '1401/01/01'), (1, 100700, 60, '000001', 1, '1'),"
    " (1, 100700, 62, '000001', 1, '11'), (1, 100700, 63, '000001', 1, '3'),"
    " (1, 100700, 50, '000001', 2, '1402/01/01'), (1, 100700, 60, '000001', 2, '2'),"
    " (1, 100700, 62, '000001', 2, '12'), (1, 100700, 63, '000001', 2, '8'),"
    " (1, 100701, 50, '000001', 3, '1401/01/01'), (1, 100701, 61, '000001', 3, '1');"
    "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
    "FormulList)"
    " VALUES (1, 72, 1, 1, '1400/01/01', E'@P63\\n*\\n2'), (1, 72, 2, 1, '1400/01/01', E'@P63\\n*\\n3');"
    "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, OwnerNameEN, TableNameEN) VALUES"
    " (9001, 'Fee', 'dbo.Tbl_Fee_DefineInsurance');"
    "INSERT INTO Main.Tbl_DefineTables (ID, TblName, TblSystem, TblHeader1, TblDetail1) VALUES"
    " (1, 'مدرک', 1, 9001, 100702), (2, 'سنوات', 1, -1, 100703), (3, 'خالی', 1, -1, 100702),"
    " (4, 'بی مقدار', 1, -1, 100702);"
    "SELECT setval(pg_get_serial_sequence('main.tbl_definetables', 'id'), 10);"
    "INSERT INTO Main.Tbl_FormsData (Company, RefTable, H1, D1, FormValue) VALUES"
    " (1, 1, '1', '11', 10), (1, 1, '1', '12', 20), (1, 1, '2', '11', 99), (1, 2, '0', '21', 5),"
    " (1, 2, '0', '22', 15);");
} // namespace

// The personnel scores view: a table item's score looked up with the person's answers and type at the base
// date (a range of the first dimension holding the answer, the grouping by insurance), a formula item's
// computed over the file; the server's rights on the scores and on the score tables.
class tst_ViewDocScores : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, QString *value = nullptr)
    {
        const QString error = fConnectAs(user == Stranger ? 2 : 1, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        const QString message = fUserMessage(sql, {}, value);
        pRestoreInstallation();
        return message;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(Seed));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, {662, 663, 657});
        pAddUser(Clerk, QStringLiteral("منشی"), Password, {662});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {662, 663, 657}, 2);
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    void atDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("scores");
        QTest::newRow("type 1, diploma, 3 years") << "1401/06/01"
                                                  << "70=10 71=5 72=6 73=0";
        QTest::newRow("type 2, degree, 8 years") << "1402/06/01"
                                                 << "70=20 71=15 72=24 73=0";
        QTest::newRow("before the file") << "1400/06/01"
                                         << "70= 71= 72= 73=";
        QTest::newRow("a date being typed") << "1402/0"
                                            << "";
    }
    void atDate()
    {
        QFETCH(QString, date);
        QFETCH(QString, scores);
        TForm_Fee_ViewDocScores form;
        form.vPersonelCode = QStringLiteral("000001");
        form.MyEdit_BaseDate->setText(date);
        QStringList shown;
        for (int row = 0; form.ADO_BehoofScores->isOpen() && row < form.ADO_BehoofScores->recordCount();
             ++row) {
            const QVariant score = form.ADO_BehoofScores->valueAt(row, QStringLiteral("Score"));
            shown << form.ADO_BehoofScores->valueAt(row, QStringLiteral("BehoofCode")).toString() + u'=' +
                         (score.isNull() || score.toString().isEmpty() ? QString()
                                                                       : QString::number(score.toDouble()));
        }
        QCOMPARE(shown.join(u' '), scores);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }

    // A person whose file names no employment type gets no view; without the process in the settings the
    // message says where it is chosen.
    void noType()
    {
        TForm_Fee_ViewDocScores::ShowForm(nullptr, QStringLiteral("000002"));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای این پرسنل نوع استخدام مشخص نشده است")});
        ScriptedResponder::clear();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Main.Tbl_SystemManager SET FeeEmployeeForm = NULL WHERE Company = 1")));
        TForm_Fee_ViewDocScores::ShowForm(nullptr, QStringLiteral("000001"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Main.Tbl_SystemManager SET FeeEmployeeForm = 100700 WHERE Company = 1")));
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("فرآيند استخدام پرسنل در «تنظيمات سيستم» > «مديريت"
                                            " سيستم» > «حقوق و دستمزد» انتخاب نشده است")});
    }

    // Every way round the rights as a user's role; "" means it went through.
    void rights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("value");
        const QString scores = QStringLiteral(
            "SELECT string_agg(BehoofCode || '=' || coalesce(Score::int::text, ''), ' ' ORDER BY"
            " BehoofCode) FROM dbo.Fun_Fee_PersonelScores(1, '000001', '1401/06/01')");
        QTest::newRow("officer reads the scores") << Officer << scores << ""
                                                  << "70=10 71=5 72= 73=0";
        QTest::newRow("scores without the personnel right") << Clerk << scores << "right 663"
                                                            << "";
        QTest::newRow("another company's scores") << Stranger << scores << ""
                                                  << "";
        QTest::newRow("a table without its right")
            << Clerk << "INSERT INTO Main.Tbl_DefineTables (TblName, TblSystem) VALUES ('x', 1)"
            << "right 657"
            << "";
        QTest::newRow("a value without its right") << Clerk << "UPDATE Main.Tbl_FormsData SET FormValue = 1"
                                                   << "right 657"
                                                   << "";
        QTest::newRow("a table with values deleted")
            << Officer << "DELETE FROM Main.Tbl_DefineTables WHERE ID = 2"
            << "رکورد انتخابی دارای آیتم می باشد و قابل حذف نمی باشد"
            << "";
        QTest::newRow("a table a score item names deleted")
            << Officer << "DELETE FROM Main.Tbl_DefineTables WHERE ID = 4"
            << "از این جدول در عوامل حقوقی امتیازی استفاده شده است"
            << "";
        QTest::newRow("the title of a table with values")
            << Officer << "UPDATE Main.Tbl_DefineTables SET TblName = 'دیگر' WHERE ID = 1"
            << "عنوان جدول دارای آیتم قابل تغییر نمی باشد"
            << "";
        QTest::newRow("a table moved to another company")
            << Officer << "UPDATE Main.Tbl_DefineTables SET TblSystem = 2 WHERE ID = 3"
            << "جدول امتیاز به شرکت دیگری منتقل نمی شود"
            << "";
        QTest::newRow("a value in another company's table")
            << Stranger
            << "INSERT INTO Main.Tbl_FormsData (Company, RefTable, D1, FormValue) VALUES (2, 1, '11', 1)"
            << "foreign key"
            << "";
        QTest::newRow("another company's tables read")
            << Stranger << "SELECT count(*) FROM Main.Tbl_FormsData"
            << ""
            << "0";
        QTest::newRow("an empty unused table deleted")
            << Officer << "DELETE FROM Main.Tbl_DefineTables WHERE ID = 3"
            << ""
            << "";
    }
    void rights()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QFETCH(QString, value);
        const auto state = []() -> QString {
            return fValue(QStringLiteral("SELECT string_agg(ID || TblName || TblSystem, ',' ORDER BY ID) FROM"
                                         " Main.Tbl_DefineTables")) +
                   fValue(QStringLiteral("SELECT sum(FormValue) FROM Main.Tbl_FormsData"));
        };
        const QString before = state();
        QString read;
        const QString message = as(user, sql, &read);
        if (refusal.isEmpty()) {
            QCOMPARE(message, QString());
            QCOMPARE(read, value);
        } else {
            QVERIFY2(message.contains(refusal), qPrintable(message));
            QCOMPARE(state(), before);
        }
    }

    // A value saved while its empty table is deleted in another session: the delete waits for the save and
    // then refuses, so no value is left without its table.
    void valueWhileTableDeleted()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_DefineTables (ID, TblName, TblSystem) VALUES (20, 'تازه', 1)")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QSqlDatabase officer = QSqlDatabase::database(Connection::Main);
        QVERIFY(officer.transaction());
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Main.Tbl_FormsData (Company, RefTable, D1, FormValue)"
                                        " VALUES (1, 20, '11', 7)")),
            QString());
        const QString second = fSecondSessionAfterWait(
            1, Officer, Password, QStringLiteral("DELETE FROM Main.Tbl_DefineTables WHERE ID = 20"),
            [&] { return officer.commit(); });
        pRestoreInstallation();
        QVERIFY2(second.contains(QStringLiteral("رکورد انتخابی دارای آیتم می باشد")) ||
                     second.contains(QStringLiteral("foreign key")),
                 qPrintable(second));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_DefineTables t JOIN Main.Tbl_FormsData f"
                                  " ON f.RefTable = t.ID WHERE t.ID = 20")),
            QStringLiteral("1"));
    }

    // The look-up's other cases, straight from the server: the sum over the person's answers to item 87
    // when the second answer is empty, the grouping by the yearly insurance table's year and by the dated
    // catalogue table (number 7, its company's latest row at the date). Items 74 to 76 and their tables
    // come last, so the view's lists above keep their four items.
    void lookups_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("score");
        QTest::newRow("sum of the answers' cells") << "74, '000001', 1, 1, '1402/06/01', '1', ''"
                                                   << "7";
        QTest::newRow("sum within the other insurance") << "74, '000001', 1, 2, '1402/06/01', '1', ''"
                                                        << "700";
        QTest::newRow("sum without answers") << "74, '000002', 1, 1, '1402/06/01', '1', ''"
                                             << "0";
        QTest::newRow("-1 is no sum") << "74, '000001', 1, 1, '1402/06/01', '1', '-1'"
                                      << "3";
        QTest::newRow("the insurance table's year") << "75, '000001', 1, 1, '1402/06/01', '1', '-1'"
                                                    << "30";
        QTest::newRow("an earlier year") << "75, '000001', 1, 1, '1401/06/01', '1', '-1'"
                                         << "40";
        QTest::newRow("a year the table lacks") << "75, '000001', 1, 1, '1399/06/01', '1', '-1'"
                                                << "0";
        QTest::newRow("the dated row in force") << "76, '000001', 1, 1, '1401/06/01', '1', '-1'"
                                                << "500";
        QTest::newRow("a later dated row") << "76, '000001', 1, 1, '1402/06/01', '1', '-1'"
                                           << "600";
        QTest::newRow("before any dated row") << "76, '000001', 1, 1, '1400/06/01', '1', '-1'"
                                              << "0";
    }
    void lookups()
    {
        QFETCH(QString, call);
        QFETCH(QString, score);
        if (QTest::currentDataTag() == QLatin1String("sum of the answers' cells"))
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, OwnerNameEN, TableNameEN) VALUES"
                " (9002, 'Fee', 'dbo.Tbl_Fee_InsuranceTable'), (7, 'Fee', 'dbo.Tbl_Test_DatedRates');"
                "CREATE TABLE dbo.Tbl_Test_DatedRates (RecNo integer PRIMARY KEY, Company integer, FulDate"
                " varchar(10));"
                "INSERT INTO dbo.Tbl_Test_DatedRates VALUES (5, 1, '1401/01/01'), (6, 1, '1402/01/01'),"
                " (9, 2, '1402/03/01'); GRANT SELECT ON dbo.Tbl_Test_DatedRates TO tarvanel_user;"
                "INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, Year, YearCoef) VALUES"
                " (1, 1, 1401, 1.25), (1, 1, 1402, 2);"
                "INSERT INTO Main.Tbl_DefineTables (ID, TblName, TblSystem, TblHeader1, TblDetail1, "
                "TblDetail2)"
                " VALUES (5, 'جمع', 1, 9001, 100702, 100703), (6, 'سال', 1, 9002, 100702, -1),"
                " (7, 'دوره', 1, 7, 100702, -1);"
                "INSERT INTO Main.Tbl_FormsData (Company, RefTable, H1, D1, D2, FormValue) VALUES"
                " (1, 5, '1', '11', '21', 3), (1, 5, '1', '12', '21', 4), (1, 5, '1', '12', '22', 50),"
                " (1, 5, '2', '11', '21', 700), (1, 6, '1402', '11', '0', 30), (1, 6, '1401', '11', '0', 40),"
                " (1, 7, '5', '11', '0', 500), (1, 7, '6', '11', '0', 600), (1, 7, '9', '11', '0', 900);"
                "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)"
                " VALUES (1, 100700, 87, '000001', 1, '11'), (1, 100700, 87, '000001', 2, '12');"
                "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof,"
                " AgentTypeIndex, BehoofTypeIndex, INTypeIndex, LinkedCodingTable) VALUES"
                " (1, 74, 'جمع', 'P74', 2, 3, 11, 5), (1, 75, 'سال', 'P75', 2, 3, 11, 6),"
                " (1, 76, 'دوره', 'P76', 2, 3, 11, 7);")));
        const QString sql = QStringLiteral("SELECT dbo.Fun_Fee_FindScore(1, %1)::float8::text").arg(call);
        QCOMPARE(fValue(sql), score);
        // The officer reads the same; another company's officer finds none of these tables.
        QString read;
        QCOMPARE(as(Officer, sql, &read), QString());
        QCOMPARE(read, score);
        QCOMPARE(as(Stranger, sql, &read), QString());
        QCOMPARE(read, QStringLiteral("0"));
    }

    // A formula over a decree score item the year coefficient affects takes the score times the year's
    // coefficient, halves away from zero; a year without a coefficient is told and leaves it uncomputed.
    void coefficient_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("message");
        QTest::newRow("10 x 1.25 is 12.5, kept 13") << "1401/06/01"
                                                    << "14"
                                                    << "";
        QTest::newRow("20 x 2") << "1402/06/01"
                                << "41"
                                << "";
        QTest::newRow("no coefficient") << "1403/06/01"
                                        << ""
                                        << " ضریب سال  در جدول بیمه سال 1403 تعریف نشده است";
    }
    void coefficient()
    {
        QFETCH(QString, date);
        QFETCH(QString, score);
        QFETCH(QString, message);
        if (QTest::currentDataTag() == QLatin1String("10 x 1.25 is 12.5, kept 13"))
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof,"
                " AgentTypeIndex, BehoofTypeIndex, INTypeIndex, LinkedCodingTable) VALUES"
                " (1, 77, 'حکمی', 'P77', 2, 0, 11, 1), (1, 78, 'فرمول حکمی', 'P78', 2, 3, 11, NULL);"
                "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, "
                "FromDate,"
                " FormulList, HasCoef) VALUES (1, 77, 1, 1, '1400/01/01', '', 1), (1, 77, 2, 1, '1400/01/01',"
                " '', 1), (1, 78, 1, 1, '1400/01/01', E'@P77\\n+\\n1', 0),"
                " (1, 78, 2, 1, '1400/01/01', E'@P77\\n+\\n1', 0);")));
        TForm_Fee_ViewDocScores form;
        form.vPersonelCode = QStringLiteral("000001");
        form.MyEdit_BaseDate->setText(date);
        QVERIFY(form.ADO_BehoofScores->locate({QStringLiteral("BehoofCode")}, {78}));
        const QVariant shown = form.ADO_BehoofScores->value(QStringLiteral("Score"));
        QCOMPARE(shown.isNull() || shown.toString().isEmpty() ? QString() : QString::number(shown.toDouble()),
                 score);
        QCOMPARE(fShownMessages(), message.isEmpty() ? QStringList() : QStringList{message});
    }
};

QTEST_MAIN(tst_ViewDocScores)
#include "tst_viewdocscores.moc"
