#include "TestDatabase.h"
#include "Unit_DM_SalaryFee.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "personnel/Unit_Fee_ManageGroupActivity.h"

#include <QAction>
#include <QComboBox>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // the group run's right
constexpr int Viewer = 4;   // opens the window, runs nothing
constexpr int Stranger = 7; // the clerk's rights in company 2
const QList<int> ClerkRights{662, 11003, 11040};

const QString Run = QStringLiteral("SELECT dbo.SP_Fee_GroupActivity(1, ?, ?, ?::jsonb)");

QString end(const QString &date)
{
    return QStringLiteral("{\"enddate\": \"%1\"}").arg(date);
}
QString start(const QString &date, const QString &arm = QStringLiteral("10"))
{
    return QStringLiteral(
               "{\"execdate\": \"%1\", \"startdate\": \"%1\", \"service\": \"5\", \"insurance\": \"1\","
               " \"arm\": \"%2\", \"promise\": \"A1\"}")
        .arg(date, arm);
}

// Company 1: insurance 1 with branch 10 and its contract row "A1", service type 5, employment type 1.
// 000001 works since 1402/05/01 after an earlier period 1400/01/01 to 1401/01/01 (records 901 and 902 of
// form 100038), with decrees 1 (executed 1402/05/01) and 2 (executed 1401/01/01); 000002 stopped on
// 1402/06/01 after an earlier period ended on 1401/01/01. Both have a work record of type 1.
const QString Seed = QStringLiteral(
    "DELETE FROM Tbl_Fee_GroupActivitySelected; DELETE FROM Main.Tbl_FormsObjectData;"
    "DELETE FROM Tbl_Fee_FiatMaster; DELETE FROM Tbl_Fee_MonthInfo; DELETE FROM Tbl_Fee_DefinePromiseNO;"
    "DELETE FROM Tbl_Fee_DefineArmInsurance; DELETE FROM Main.Tbl_Codings WHERE cType = 100050;"
    "DELETE FROM Tbl_Fee_DefinePersonel WHERE PersonelCode IN ('000001', '000002');"
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON CONFLICT DO "
    "NOTHING;"
    "INSERT INTO Main.Tbl_SystemManager (Company, FeeBaseDate, FeeInsuranceForm) VALUES (1, 86, NULL)"
    " ON CONFLICT (Company) DO UPDATE SET FeeBaseDate = 86, FeeInsuranceForm = NULL;"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active)"
    " SELECT 1, r, '0' || r, 'نام' || r, 'خانواده' || r, 1 FROM generate_series(1, 2) r ON CONFLICT DO "
    "NOTHING;"
    "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, IndexSex, IndexSingle, "
    "IndexDutyState,"
    " WorkStart, WorkEnd, ActivePersonel)"
    " VALUES (1, '000001', 1, 1, 1, 0, '1402/05/01', '    /  /  ', 0),"
    " (1, '000002', 2, 1, 1, 0, '1402/01/01', '1402/06/01', 1);"
    "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, 'تامین')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) SELECT 1, 1, 'رسمی'"
    " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineEmployeeType WHERE Company = 1 AND EmployeeCode = 1);"
    "INSERT INTO Tbl_Fee_DefineArmInsurance VALUES (1, 1, 10, 'شعبه ده');"
    "INSERT INTO Tbl_Fee_DefinePromiseNO VALUES (1, 10, 'A1');"
    "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (5, 1, 100050, 1, 'قراردادی');"
    "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode) VALUES"
    " (1, '000001', 1402, 1, 1), (1, '000002', 1402, 1, 1);"
    "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data) VALUES"
    " (1, 100038, 224, '000001', 901, '1400/01/01'), (1, 100038, 80, '000001', 901, '1401/01/01'),"
    " (1, 100038, 171, '000001', 901, '1'), (1, 100038, 173, '000001', 901, 'old'),"
    " (1, 100038, 224, '000001', 902, '1402/05/01'), (1, 100038, 80, '000001', 902, '    /  /  '),"
    " (1, 100038, 171, '000001', 902, '1'), (1, 100038, 173, '000001', 902, 'k173'),"
    " (1, 100038, 69, '000001', 902, 'k69'),"
    " (1, 100038, 224, '000002', 903, '1400/01/01'), (1, 100038, 80, '000002', 903, '1401/01/01'),"
    " (1, 100038, 224, '000002', 904, '1402/01/01'), (1, 100038, 80, '000002', 904, '1402/06/01'),"
    " (1, 100038, 171, '000002', 904, '1');"
    "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, EXPDate,"
    " EmployeeCode) VALUES (1, 1, '000001', '1402/05/01', '1402/05/01', '1403/05/01', 1),"
    " (1, 2, '000001', '1401/01/01', '1401/01/01', '1402/01/01', 1);");

QString person(const QString &code)
{
    return fValue(QStringLiteral("SELECT WorkStart || '|' || WorkEnd || '|' || ActivePersonel FROM"
                                 " Tbl_Fee_DefinePersonel WHERE Company = 1 AND PersonelCode = ?"),
                  {code});
}
} // namespace

// The group start and end of employment, whoever runs it: its own right, the company, each user's own
// selection, the checks against the person's latest start and end, and what a run writes.
class tst_GroupActivity : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, QString *value = nullptr,
                      int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql, values, value);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'),"
                           " (2, 'دو') ON CONFLICT DO NOTHING")));
        pAddUser(Clerk, QStringLiteral("کارگزین"), Password, ClerkRights);
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {662, 11003});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, ClerkRights, 2);
        ScriptedResponder::start();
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
        ScriptedResponder::clear();
        QVERIFY(fRun(Seed));
    }

    // Every way round the run's right, the company and the read-only tables; "" means it went through.
    void rights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString run = QStringLiteral("SELECT dbo.SP_Fee_GroupActivity(1, '000001', false, '%1')")
                                .arg(end(QStringLiteral("1402/07/01")));
        QTest::newRow("clerk ends") << Clerk << run << "";
        QTest::newRow("without the run's right") << Viewer << run << "right 11040";
        QTest::newRow("another company's user") << Stranger << run << "company 1";
        QTest::newRow("direct branch")
            << Clerk << "INSERT INTO Tbl_Fee_DefineArmInsurance VALUES (1, 1, 11, 'x')"
            << "permission denied";
        QTest::newRow("direct contract row") << Clerk << "DELETE FROM Tbl_Fee_DefinePromiseNO"
                                             << "permission denied";
        QTest::newRow("direct personnel dates")
            << Clerk << "UPDATE Tbl_Fee_DefinePersonel SET ActivePersonel = 1"
            << "permission denied";
        QTest::newRow("another user's selection") << Clerk
                                                  << "INSERT INTO Tbl_Fee_GroupActivitySelected (Company, "
                                                     "UserID, PersonelCode) VALUES (1, 4, '000001')"
                                                  << "row-level security";
        QTest::newRow("another company's selection") << Stranger
                                                     << "INSERT INTO Tbl_Fee_GroupActivitySelected (Company, "
                                                        "UserID, PersonelCode) VALUES (1, 7, '000001')"
                                                     << "row-level security";
        QTest::newRow("a start without a branch")
            << Clerk
            << QStringLiteral("SELECT dbo.SP_Fee_GroupActivity(1, '000002', true, '%1')")
                   .arg(start(QStringLiteral("1402/07/01"), QString()))
            << "نوع بیمه و شعبه بیمه را انتخاب کنید";
    }
    void rights()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const auto state = []() -> QString {
            return fValue(QStringLiteral(
                       "SELECT string_agg(RecGroup || ':' || RefBehoof || '=' || Data, ',' ORDER BY ID)"
                       " FROM Main.Tbl_FormsObjectData")) +
                   person(QStringLiteral("000001")) + person(QStringLiteral("000002")) +
                   fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_GroupActivitySelected")) +
                   fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_DefineArmInsurance"));
        };
        const QString before = state();
        const QString message = as(user, sql, {}, nullptr, user == Stranger ? 2 : 1);
        pRestoreInstallation();
        if (refusal.isEmpty()) {
            QCOMPARE(message, QString());
        } else {
            QVERIFY2(message.contains(refusal), qPrintable(message));
            QCOMPARE(state(), before);
        }
    }

    // Each user reads only the user's own selection.
    void ownSelection()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Fee_GroupActivitySelected (Company, UserID, PersonelCode)"
                                " VALUES (1, 4, '000001'), (1, 3, '000002')")));
        QString seen;
        QCOMPARE(as(Clerk,
                    QStringLiteral("SELECT string_agg(PersonelCode, ',') FROM Tbl_Fee_GroupActivitySelected"),
                    {}, &seen),
                 QString());
        pRestoreInstallation();
        QCOMPARE(seen, QStringLiteral("000002"));
    }

    // The dates are checked against the latest start and end, not the earliest.
    void dates_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("starting");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("end after the earlier start only")
            << "000001" << false << end(QStringLiteral("1402/03/01")) << "تاریخ ترک کار از تاریخ شروع کار";
        QTest::newRow("end on the start")
            << "000001" << false << end(QStringLiteral("1402/05/01")) << "تاریخ ترک کار از تاریخ شروع کار";
        QTest::newRow("end after the start") << "000001" << false << end(QStringLiteral("1402/05/02")) << "";
        QTest::newRow("start after the earlier end only")
            << "000002" << true << start(QStringLiteral("1402/03/01"))
            << "تاریخ شروع از تاریخ خاتمه فعالیت کوچکتر است";
        QTest::newRow("start on the end") << "000002" << true << start(QStringLiteral("1402/06/01")) << "";
        QTest::newRow("end of one stopped")
            << "000002" << false << end(QStringLiteral("1402/09/01")) << "پیش از این خاتمه یافته است";
        QTest::newRow("start of one working")
            << "000001" << true << start(QStringLiteral("1402/09/01")) << "پرسنل فعال است";
        QTest::newRow("no date") << "000001" << false << end(QStringLiteral("    /  /  "))
                                 << "تاریخ وارد نشده است";
    }
    void dates()
    {
        QFETCH(QString, code);
        QFETCH(bool, starting);
        QFETCH(QString, values);
        QFETCH(QString, refusal);
        const QString before = person(code);
        const QString message = as(Clerk, Run, {code, starting, values});
        pRestoreInstallation();
        if (refusal.isEmpty()) {
            QCOMPARE(message, QString());
        } else {
            QVERIFY2(message.contains(refusal), qPrintable(message));
            QCOMPARE(person(code), before);
        }
    }

    // An end writes the open record's end, the person and the latest decree by execution date; a start
    // adds a record numbered by the key counter with the earlier values carried over.
    void writes()
    {
        QCOMPARE(as(Clerk, Run, {QStringLiteral("000001"), false, end(QStringLiteral("1402/08/01"))}),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RecGroup || '=' || Data, ',' ORDER BY RecGroup) FROM"
                                  " Main.Tbl_FormsObjectData WHERE RefRecNo = '000001' AND RefBehoof = 80")),
            QStringLiteral("901=1401/01/01,902=1402/08/01"));
        QCOMPARE(person(QStringLiteral("000001")), QStringLiteral("1402/05/01|1402/08/01|1"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(FiatCode || '=' || EXPDate, ',' ORDER BY FiatCode)"
                                       " FROM Tbl_Fee_FiatMaster")),
                 QStringLiteral("1=1402/08/01,2=1402/01/01"));

        QCOMPARE(as(Clerk, Run, {QStringLiteral("000001"), true, start(QStringLiteral("1402/09/01"))}),
                 QString());
        pRestoreInstallation();
        const QString group = fValue(QStringLiteral("SELECT RecGroup FROM Main.Tbl_FormsObjectData"
                                                    " WHERE RefRecNo = '000001' AND RefBehoof = 86"));
        QVERIFY(!QStringList({"901", "902", "903", "904"}).contains(group));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RefBehoof || '=' || coalesce(Data, ''), ',' ORDER BY ID)"
                                  " FROM Main.Tbl_FormsObjectData WHERE RecGroup = ?"),
                   {group}),
            QStringLiteral(
                "173=k173,69=k69,172=10,171=1,86=1402/09/01,224=1402/09/01,223=5,271=A1,80=    /  /  "));
        QCOMPARE(person(QStringLiteral("000001")), QStringLiteral("1402/09/01|    /  /  |0"));
    }

    // The window lists every refused person and shows no success when one failed; the others are done, and
    // said to be.
    void windowRun()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        DM_SalaryFee().CADO_DefineEmployeeType();
        DM_SalaryFee().CADO_DefineInsurance();
        TForm_Fee_ManageGroupActivity form;
        form.ComboBox_Operation->setCurrentIndex(0);
        form.pDataChange();
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Fee_DefinePersonel SET ActivePersonel = 0 WHERE PersonelCode = '000002';"
            "UPDATE Main.Tbl_FormsObjectData SET Data = '    /  /  ' WHERE RecGroup = 904"
            " AND RefBehoof = 80")));
        form.AclSelectAll->trigger();
        QCOMPARE(form.ADO_SelectedPersonel->recordCount(), 2);
        form.MyEdit_EndDate->setText(QStringLiteral("1402/03/01"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclConfirm->trigger();
        pRestoreInstallation();
        const QStringList texts = ScriptedResponder::shownTexts();
        QVERIFY2(!texts.join(u'|').contains(QStringLiteral("با موفقیت")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.last().contains(QStringLiteral("000001")) &&
                     !texts.last().contains(QStringLiteral("000002")) &&
                     texts.last().contains(QStringLiteral("برای 1 نفر دیگر انجام شد.")),
                 qPrintable(texts.last()));
        QCOMPARE(person(QStringLiteral("000001")), QStringLiteral("1402/05/01|    /  /  |0"));
        QCOMPARE(person(QStringLiteral("000002")), QStringLiteral("1402/01/01|1402/03/01|1"));
        QCOMPARE(form.ADO_SelectedPersonel->recordCount(), 0);
    }
};

QTEST_MAIN(tst_GroupActivity)
#include "tst_groupactivity.moc"
