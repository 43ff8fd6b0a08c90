#include "TestDatabase.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_DefineCompany.h"
#include "chart/Unit_Acc_DefineEmployee.h"
#include "chart/Unit_Acc_DefineOther.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <future>
#include <thread>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}
} // namespace

// The kind windows built on the shared detail-kind design: other accounts, companies and their employees.
class tst_DetailKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.CompanyIsPrimary = true;
        Session.AccLenKind[1] = 4;
        Session.AccLenKind[3] = 3;
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        Session.AccCheckNationalCode = false;
        // Whatever uses the accounts first: the server keeps a used account.
        QVERIFY(run(QStringLiteral("DELETE FROM Sal.Tbl_DefineCustomer")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineOther")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineCompany")));
    }

    // New proposes the next number over the digit codes only; a text code never stops it.
    void proposedCode_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("none") << QStringList{} << "0001";
        QTest::newRow("text code beside") << QStringList{"0007", "AB12"} << "0008";
        QTest::newRow("all nines") << QStringList{"9999"} << "10000";
    }

    void proposedCode()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, proposed);
        int key = 700;
        for (const QString &code : codes)
            QVERIFY(
                run(QStringLiteral("INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther)"
                                   " VALUES (1, ?, ?, ?)"),
                    {++key, code, QString(QStringLiteral("سایر ") + code)}));
        TForm_Acc_DefineOther form;
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_Code->text(), proposed);
    }

    // Two users save one code at once: the form's check lets both through, the unique index lets one in,
    // and the other gets the duplicate-code message with nothing saved.
    void concurrentSaveOfOneCode()
    {
        const QString mainPid = fSqlValue(QStringLiteral("SELECT pg_backend_pid()"));
        const QSqlDatabase main = fDatabaseFor({});
        const QString host = main.hostName(), name = main.databaseName(), user = main.userName(),
                      options = main.connectOptions();
        const int port = main.port();
        std::promise<void> inserted;
        std::promise<QString> finished;
        std::thread other([&] {
            QString error;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("Race"));
                db.setHostName(host);
                db.setPort(port);
                db.setDatabaseName(name);
                db.setUserName(user);
                db.setConnectOptions(options);
                QSqlQuery q(db);
                if (!db.open() || !db.transaction() ||
                    !q.exec(QStringLiteral(
                        "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther)"
                        " VALUES (1, 901, '0005', 'رقیب')")))
                    error = db.lastError().text() + q.lastError().text();
                inserted.set_value();
                // Commit once the form's insert waits on this row's lock.
                while (error.isEmpty()) {
                    if (!q.exec(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = %1"
                                               " AND wait_event_type = 'Lock'")
                                    .arg(mainPid))) {
                        error = q.lastError().text();
                        break;
                    }
                    if (q.next()) break;
                    QThread::msleep(5);
                }
                if (error.isEmpty() && !db.commit()) error = db.lastError().text();
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("Race"));
            finished.set_value(error);
        });
        inserted.get_future().wait();
        TForm_Acc_DefineOther form;
        form.AclNew->trigger();
        form.MyEdit_Code->setText(QStringLiteral("0005"));
        form.MyEdit_Name->setText(QStringLiteral("خودی"));
        form.AclOk->trigger();
        other.join();
        QCOMPARE(finished.get_future().get(), QString());
        QVERIFY(ScriptedResponder::shownTexts().join(u'\n').contains(QStringLiteral("کد تفضیلی")));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(NameOther, ',') FROM Tbl_Acc_DefineOther")),
                 QStringLiteral("رقیب"));
        QVERIFY(form.AclOk->isEnabled());
    }

    // A company's national id passes exactly when its check digit agrees with the published rule (the
    // expected answers were computed by a separate script of that rule).
    void legalPersonIds_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid 1") << "10320012349" << true;
        QTest::newRow("valid 2") << "14100123454" << true;
        QTest::newRow("valid 3") << "10860043216" << true;
        QTest::newRow("valid, remainder 10") << "14005678903" << true;
        QTest::newRow("valid 5") << "13200011118" << true;
        QTest::newRow("Persian digits") << "۱۰۳۲۰۰۱۲۳۴۹" << true;
        QTest::newRow("wrong check digit") << "10320012340" << false;
        QTest::newRow("wrong check digit 2") << "10861234567" << false;
        QTest::newRow("ten digits") << "1032001234" << false;
        QTest::newRow("letter") << "1032001234a" << false;
    }

    void legalPersonIds()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QCOMPARE(fCheckNationalCode(2, code, true), valid);
    }

    // The customer and seller boxes show what the current company is; New clears them; saving one company
    // never makes another a customer.
    void companyBoxesFollowTheRow()
    {
        for (int key : {801, 802})
            QVERIFY(
                run(QStringLiteral("INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, Caption,"
                                   " NameCompany) VALUES (1, ?, ?, ?, ?)"),
                    {key, QString::number(key), QStringLiteral("شرکت %1").arg(key),
                     QStringLiteral("موسسه %1").arg(key)}));
        QVERIFY(
            run(QStringLiteral("SELECT dbo.Sp_Acc_DefineFormalAsOtherEntities(1, 801, 3, true, false, false,"
                               " '', '', '', 0, false, false)")));
        TForm_Acc_DefineCompany form;
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {801}));
        QVERIFY(form.CheckBox_Customer->isChecked());
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {802}));
        QVERIFY(!form.CheckBox_Customer->isChecked());
        form.AclEdit->trigger();
        form.MyEdit_Tel->setText(QStringLiteral("021"));
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT string_agg(RefFormal::text, ',') FROM Sal.Tbl_DefineCustomer")),
            QStringLiteral("801"));
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {801}));
        form.AclNew->trigger();
        QVERIFY(!form.CheckBox_Customer->isChecked());
    }

    // A company that another system refers to is not deleted and leaves no log line; an unused one is
    // deleted and logged.
    void companyDeleteIsLoggedWhenDone_data()
    {
        QTest::addColumn<bool>("used");
        QTest::newRow("used by a customer") << true;
        QTest::newRow("unused") << false;
    }

    void companyDeleteIsLoggedWhenDone()
    {
        QFETCH(bool, used);
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, Caption,"
                                   " NameCompany) VALUES (1, 831, '001', 'یک', 'یک')")));
        if (used)
            QVERIFY(run(QStringLiteral("SELECT dbo.Sp_Acc_DefineFormalAsOtherEntities(1, 831, 3, true, false,"
                                       " false, '', '', '', 0, false, false)")));
        TForm_Acc_DefineCompany form;
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineCompany")),
                 used ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers WHERE PrimaryKey = 831")),
            used ? QStringLiteral("0") : QStringLiteral("1"));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_ControlUsers")));
    }

    // The search by employees lists the companies one of whose employees matches every field given, a text
    // anywhere in the field (a typed quote or percent sign only text); nothing given lists them all.
    void companiesByTheirEmployees_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("listed");
        QTest::newRow("none given") << ""
                                    << ""
                                    << "001,002";
        QTest::newRow("a family name") << "رضا"
                                       << ""
                                       << "001";
        QTest::newRow("both of one employee") << "رضا"
                                              << "مدیر"
                                              << "001";
        QTest::newRow("fields of two employees") << "رضا"
                                                 << "حسابدار"
                                                 << "";
        QTest::newRow("a quote is text") << "' OR 1=1 --"
                                         << ""
                                         << "";
        QTest::newRow("a percent sign is text") << "%"
                                                << ""
                                                << "";
    }
    void companiesByTheirEmployees()
    {
        QFETCH(QString, family);
        QFETCH(QString, job);
        QFETCH(QString, listed);
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, Caption, "
                           "NameCompany) VALUES (1, 841, '001', 'یک', 'یک'), (1, 842, '002', 'دو', 'دو')")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineEmployee (Company, RecNo, RefRecNo, NameEmployee, FamilyEmployee, "
            "Job) "
            "VALUES (1, 1, 841, 'علی', 'رضایی', 'مدیر عامل'), (1, 2, 841, 'سارا', 'نادری', 'حسابدار'), "
            "(1, 3, 842, 'مینا', 'کاظمی', 'حسابدار')")));
        TForm_Acc_DefineCompany form;
        QVERIFY(form.AclFilter->isEnabled());
        QList<QPair<QString, QString>> filter;
        if (!family.isEmpty()) filter << qMakePair(QStringLiteral("FamilyEmployee"), family);
        if (!job.isEmpty()) filter << qMakePair(QStringLiteral("Job"), job);
        // A column not offered is never named.
        filter << qMakePair(QStringLiteral("PassportFile IS NULL OR true; --"), QStringLiteral("x"));
        form.CADO_DefineCampany(filter);
        QStringList codes;
        for (int row = 0; row < form.ADO_List->recordCount(); ++row)
            codes << form.ADO_List->valueAt(row, QStringLiteral("CodeCompany")).toString();
        QCOMPARE(codes.join(u','), listed);
        form.CADO_DefineCampany({});
        QCOMPARE(form.ADO_List->recordCount(), 2);
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineEmployee")));
    }

    // An Iranian company's national id must pass the check and be unique in the company.
    void companyNationalId_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("iranian");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid") << "14100123454" << true << QString();
        QTest::newRow("invalid") << "14100123450" << true << "شناسه ملی وارد شده صحیح نمی باشد";
        QTest::newRow("duplicate") << "10320012349" << true << "شناسه ملی";
        QTest::newRow("foreign unchecked") << "123" << false << QString();
    }

    void companyNationalId()
    {
        QFETCH(QString, code);
        QFETCH(bool, iranian);
        QFETCH(QString, message);
        Session.AccCheckNationalCode = true;
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, Caption,"
                           " NameCompany, NationalCode) VALUES (1, 811, '001', 'یک', 'یک', '10320012349')")));
        TForm_Acc_DefineCompany form;
        form.AclNew->trigger();
        form.MyEdit_Caption->setText(QStringLiteral("دو"));
        form.MyEdit_Name->setText(QStringLiteral("دو"));
        form.MyEdit_NationalCode->setText(code);
        form.MyEdit_PostalCode->setText(QStringLiteral("1345678901"));
        (iranian ? form.RadioButton_Iranian : form.RadioButton_Foreign)->setChecked(true);
        form.AclOk->trigger();
        const QString shown = ScriptedResponder::shownTexts().join(u'\n');
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineCompany")),
                 message.isEmpty() ? QStringLiteral("2") : QStringLiteral("1"));
        if (!message.isEmpty()) QVERIFY2(shown.contains(message), qPrintable(shown));
    }

    // The passport picture goes into the database and is shown from memory: no copy in any folder; a save
    // without a new picture keeps the stored one.
    void employeePictureStaysInTheDatabase()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, Caption,"
                                   " NameCompany) VALUES (1, 821, '001', 'یک', 'یک')")));
        QTemporaryDir dir;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath(QStringLiteral("passport.jpg"));
        QVERIFY(image.save(path, "JPEG"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QStringList tempBefore = QDir(fTempFilesFolder()).entryList(QDir::Files);
        {
            TForm_Acc_DefineEmployee form;
            form.pManagerForm(821, QStringLiteral("یک"));
            form.AclNew->trigger();
            form.MyEdit_NameEmployee->setText(QStringLiteral("علی"));
            form.MyEdit_FamilyEmployee->setText(QStringLiteral("رضایی"));
            QVERIFY(form.fChoosePicture(path));
            form.AclOk->trigger();
            QVERIFY(!form.AclOk->isEnabled());
        }
        QCOMPARE(fOpenQuery(QStringLiteral("SELECT PassportFile FROM Tbl_Acc_DefineEmployee")).next(), true);
        QSqlQuery stored = fOpenQuery(QStringLiteral("SELECT PassportFile, Job FROM Tbl_Acc_DefineEmployee"));
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toByteArray(), bytes);
        QCOMPARE(stored.value(1).toString(), QStringLiteral("رئيس هيئت مدير"));
        QVERIFY(QFile::remove(path));
        TForm_Acc_DefineEmployee form;
        form.pManagerForm(821, QStringLiteral("یک"));
        QVERIFY(!form.Image_Passport->pixmap().isNull());
        form.AclEdit->trigger();
        form.MyEdit_Tel->setText(QStringLiteral("021"));
        form.AclOk->trigger();
        QCOMPARE(fOpenQuery(QStringLiteral("SELECT PassportFile FROM Tbl_Acc_DefineEmployee")).next(), true);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT length(PassportFile) FROM Tbl_Acc_DefineEmployee")),
                 QString::number(bytes.size()));
        QCOMPARE(QDir(fTempFilesFolder()).entryList(QDir::Files), tempBefore);
    }

    // As a user's own role, past the windows: an account of these kinds that a voucher past the note state
    // uses keeps its code, and its title changes only with the title unlock's right (a documentary
    // credit's title stays free); a note voucher alone keeps nothing but the delete.
    void serverKeepsUsedCodes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("voucherState");
        QTest::addColumn<bool>("withTitleRight");
        QTest::addColumn<bool>("refused");
        const QString otherCode = "UPDATE Tbl_Acc_DefineOther SET CodeOther = '9999' WHERE RecNo = 1100";
        const QString otherName = "UPDATE Tbl_Acc_DefineOther SET NameOther = 'نو' WHERE RecNo = 1100";
        QTest::newRow("other: code") << otherCode << 2 << true << true;
        QTest::newRow("other: title without the right") << otherName << 2 << false << true;
        QTest::newRow("other: title with the right") << otherName << 2 << true << false;
        QTest::newRow("other: code under a note voucher") << otherCode << 1 << false << false;
        QTest::newRow("other: Latin title")
            << "UPDATE Tbl_Acc_DefineOther SET NameOtherEN = 'New' WHERE RecNo = 1100" << 2 << false << false;
        QTest::newRow("company: code")
            << "UPDATE Tbl_Acc_DefineCompany SET CodeCompany = '999' WHERE RecNo = 1300" << 2 << true << true;
        QTest::newRow("company: title without the right")
            << "UPDATE Tbl_Acc_DefineCompany SET Caption = 'نو' WHERE RecNo = 1300" << 2 << false << true;
        QTest::newRow("credibility: code")
            << "UPDATE Tbl_Acc_DefineCredibility SET CodeCredibility = '99' WHERE RecNo = 1600" << 2 << true
            << true;
        QTest::newRow("credibility: title")
            << "UPDATE Tbl_Acc_DefineCredibility SET NameCredibility = 'نو' WHERE RecNo = 1600" << 2 << false
            << false;
        QTest::newRow("asset: number")
            << "UPDATE Tbl_Acc_DefineAsset SET NoAsset = '77' WHERE RecNo = 1000" << 2 << true << true;
        QTest::newRow("asset: title without the right")
            << "UPDATE Tbl_Acc_DefineAsset SET NameAsset = 'نو' WHERE RecNo = 1000" << 2 << false << true;
    }
    void serverKeepsUsedCodes()
    {
        QFETCH(QString, sql);
        QFETCH(int, voucherState);
        QFETCH(bool, withTitleRight);
        QFETCH(bool, refused);
        QVERIFY(run(QStringLiteral(
            "DELETE FROM Tbl_Acc_DefineCredibility; DELETE FROM Tbl_Acc_DefineAsset;"
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) VALUES (1, 1100, '0011', 'سایر');"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany, Caption)"
            " VALUES (1, 1300, '013', 'شرکت', 'شرکت');"
            "INSERT INTO Tbl_Acc_DefineCredibility (Company, RecNo, CodeCredibility, NameCredibility)"
            " VALUES (1, 1600, '16', 'اعتبار');"
            "INSERT INTO Tbl_Acc_DefineAsset (Company, RecNo, CodeAsset, NameAsset) VALUES (1, 1000, '10', 'دارایی');"
            "ALTER TABLE Tbl_Acc_DetailDocumentAccounting ADD COLUMN IF NOT EXISTS RNOther integer,"
            " ADD COLUMN IF NOT EXISTS RNCompany integer, ADD COLUMN IF NOT EXISTS RNCredibility integer,"
            " ADD COLUMN IF NOT EXISTS RNAsset integer;"
            "TRUNCATE Tbl_Acc_HeadDocumentAccounting CASCADE")));
        QVERIFY(run(QStringLiteral(
                        "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo,"
                        " AdvertNo, DocumentDate, DocumentStateNo) VALUES (1, 1, '1403/01/01', 1, 1,"
                        " '1403/01/02', ?)"),
                    {voucherState}));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNOther, RNCompany,"
            " RNCredibility, RNAsset) VALUES (1, 1, 1, 1100, 1300, 1600, 1000)")));
        static int user = 90;
        ++user;
        const QString password = QStringLiteral("pw-kinds-%1").arg(user);
        QList<int> rights{416, 417, 418};
        if (withTitleRight) rights << 36;
        UserRoles::pAddUser(user, QStringLiteral("کاربر %1").arg(user), password, rights);
        QVERIFY(UserRoles::fConnectAs(1, user, password).isEmpty());
        const QString message = UserRoles::fUserMessage(sql);
        UserRoles::pRestoreInstallation();
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Acc_HeadDocumentAccounting CASCADE")));
        QVERIFY2(message.isEmpty() != refused, qPrintable(message));
    }
};

QTEST_MAIN(tst_DetailKinds)
#include "tst_detailkinds.moc"
