#include "../documents/SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // every right of borders and export records, neither approval
constexpr int Sales = 5;    // the sales manager's approval only
constexpr int Finance = 6;  // the finance manager's approval only
constexpr int Nobody = 7;   // no right of export sales
constexpr int Master = 8;   // every right of export sales, both approvals
constexpr int Stranger = 4; // a clerk of company 2 with every right of export sales

const QList<int> ClerkRights{3254, 3255, 3256, 3259, 3264, 3265, 3266, 3267};

// Company 1: documents 90 and 91 of one chain (process 1, tracking number 7), 92 of another (8); border 1
// active, border 2 inactive. Company 2: document 95 and its border 3.
const QString Fixture = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) VALUES"
    " (1, 1, 'P1', 'فروش', 1), (2, 1, 'P1', 'فروش', 1);"
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, RefProcess, "
    "DetectNumber) VALUES (1, 90, '1403/01/01', 90, '1403/02/01', 1, 7), (1, 91, '1403/01/01', 91, "
    "'1403/02/02', 1, 7), (1, 92, '1403/01/01', 92, '1403/02/03', 1, 8), (2, 95, '1403/01/01', 95, "
    "'1403/02/01', 1, 7);");

const QString Clear =
    QStringLiteral("DELETE FROM Sal.Tbl_ExportInformations; DELETE FROM Sal.Tbl_DefineBorder;"
                   "INSERT INTO Sal.Tbl_DefineBorder (Id, Company, Code, Name, IsActive) VALUES (1, 1, '10', "
                   "'بازرگان', true),"
                   " (2, 1, '20', 'آستارا', false), (3, 2, '50', 'جلفا', true);"
                   "SELECT setval(pg_get_serial_sequence('sal.tbl_defineborder', 'id'), 100);");

// The save of an export record of a document with border `border`, as the user connected, a stored one
// with its version as read now.
QString fSaveExport(int id, int advert, const QString &border = QStringLiteral("1"), int company = 1,
                    QString *key = nullptr)
{
    return fUserMessage(
        QStringLiteral("SELECT Sal.SP_SaveExportInformation(%1, %2, %3, NULL, %4, 1, 0, 'C-1', "
                       "2.5, '1403/06/01', NULL, NULL, Main.Fun_RecordVersion('sal.exportinformation', %1,"
                       " ARRAY['%2']))")
            .arg(company)
            .arg(id)
            .arg(advert)
            .arg(border),
        {}, key);
}

// A record of document 90 with border 1, laid out by the installation's role; its key.
int fRecord()
{
    return fValue(
               QStringLiteral("INSERT INTO Sal.Tbl_ExportInformations (Company, SalAdvert, RNBorder) VALUES"
                              " (1, 90, 1) RETURNING ID"))
        .toInt();
}

QString fApprovals(int id)
{
    return fValue(
        QStringLiteral("SELECT concat(Status1::text, ' ', IssuantId1, ' ', (IssuantDate1 IS NOT NULL)::text, "
                       "'|', Status2::text, ' ', IssuantId2, ' ', (IssuantDate2 IS NOT NULL)::text) FROM "
                       "Sal.Tbl_ExportInformations WHERE ID = %1")
            .arg(id));
}
} // namespace

// Borders and export records of export sales on the server: written only through their functions, each
// under its own rights, one record a chain of documents, and the two approvals each under its right with
// the user and time that gave it.
class tst_SaleExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + Fixture));
        pAddUser(Clerk, QStringLiteral("کارمند صادرات"), Password, ClerkRights);
        pAddUser(Sales, QStringLiteral("مدیر فروش"), Password, {3254, 3257});
        pAddUser(Finance, QStringLiteral("مدیر مالی"), Password, {3254, 3258});
        pAddUser(Master, QStringLiteral("همه کاره"), Password, ClerkRights + QList<int>{3257, 3258});
        pAddUser(Nobody, QStringLiteral("بیننده"), Password);
        pAddUser(Stranger, QStringLiteral("کارمند دیگر"), Password, ClerkRights + QList<int>{3257, 3258}, 2);
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(Clear));
    }

    // Each writing function as a user without its right, and a user of the other company naming this
    // one's rows: refused, nothing changed.
    void rights_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString denied = QStringLiteral("permission denied");
        const QString newBorder =
            QStringLiteral("SELECT Sal.SP_SaveBorder(1, 0, '30', 'میرجاوه', NULL, true)");
        const QString changeBorder =
            QStringLiteral("SELECT Sal.SP_SaveBorder(1, 1, '10', 'تغییر', NULL, true, "
                           "Main.Fun_RecordVersion('sal.border', 1, ARRAY['1']))");
        const QString deleteBorder = QStringLiteral("SELECT Sal.SP_DeleteBorder(1, 1)");
        const QString newExport = QStringLiteral(
            "SELECT Sal.SP_SaveExportInformation(1, 0, 92, NULL, 1, 0, 0, NULL, NULL, NULL, NULL, NULL)");
        const QString changeExport = QStringLiteral(
            "SELECT Sal.SP_SaveExportInformation(1, :id, 90, NULL, 1, 3, 0, NULL, NULL, NULL, NULL, NULL)");
        const QString deleteExport = QStringLiteral("SELECT Sal.SP_DeleteExportInformation(1, :id)");
        const QString approve1 = QStringLiteral("SELECT Sal.SP_ApproveExportInformation(1, :id, 1, true)");
        const QString approve2 = QStringLiteral("SELECT Sal.SP_ApproveExportInformation(1, :id, 2, true)");
        QTest::newRow("new border without its right") << 1 << Sales << newBorder << denied;
        QTest::newRow("changed border without its right") << 1 << Nobody << changeBorder << denied;
        QTest::newRow("deleted border without its right") << 1 << Finance << deleteBorder << denied;
        QTest::newRow("new record without its right") << 1 << Sales << newExport << denied;
        QTest::newRow("changed record without its right") << 1 << Finance << changeExport << denied;
        QTest::newRow("deleted record without its right") << 1 << Sales << deleteExport << denied;
        QTest::newRow("sales approval by the clerk") << 1 << Clerk << approve1 << denied;
        QTest::newRow("sales approval by finance") << 1 << Finance << approve1 << denied;
        QTest::newRow("finance approval by sales") << 1 << Sales << approve2 << denied;
        QTest::newRow("other company's border") << 2 << Stranger << changeBorder << denied;
        QTest::newRow("other company's record") << 2 << Stranger << changeExport << denied;
        QTest::newRow("other company's approval") << 2 << Stranger << approve1 << denied;
        QTest::newRow("other company's record as its own")
            << 2 << Stranger << QStringLiteral("SELECT Sal.SP_ApproveExportInformation(2, :id, 1, true)")
            << QStringLiteral("اطلاعات صادرات انتخابی یافت نشد.");
    }

    void rights()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const int id = fRecord();
        const QString before = fValue(QStringLiteral(
            "SELECT concat((SELECT string_agg(concat(Id, Code, Name, IsActive), ',' ORDER BY Id) FROM "
            "Sal.Tbl_DefineBorder), '|', (SELECT string_agg(concat(ID, SalAdvert, DeliveryIndex, Status1, "
            "Status2),"
            " ',') FROM Sal.Tbl_ExportInformations))"));
        QCOMPARE(fConnectAs(company, user, Password), QString());
        const QString message =
            fUserMessage(QString(sql).replace(QStringLiteral(":id"), QString::number(id)));
        pRestoreInstallation();
        QVERIFY2(message.startsWith(refusal), qPrintable(message));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT concat((SELECT string_agg(concat(Id, Code, Name, IsActive), ',' ORDER BY Id) FROM "
                "Sal.Tbl_DefineBorder), '|', (SELECT string_agg(concat(ID, SalAdvert, DeliveryIndex, "
                "Status1, Status2), ',') FROM Sal.Tbl_ExportInformations))")),
            before);
    }

    // Direct writes of a user holding every right of export sales, approvals included: refused by the
    // table's privileges, so no approval is set without its function.
    void directWrites_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("insert border") << QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineBorder (Company, Code, Name) VALUES (1, '99', 'مرز')");
        QTest::newRow("update border")
            << QStringLiteral("UPDATE Sal.Tbl_DefineBorder SET Name = 'x' WHERE Id = 1");
        QTest::newRow("delete border") << QStringLiteral("DELETE FROM Sal.Tbl_DefineBorder WHERE Id = 2");
        QTest::newRow("insert record")
            << QStringLiteral("INSERT INTO Sal.Tbl_ExportInformations (Company, SalAdvert) VALUES (1, 92)");
        QTest::newRow("approve directly") << QStringLiteral(
            "UPDATE Sal.Tbl_ExportInformations SET Status1 = true, IssuantId1 = 3, IssuantDate1 = now()");
        QTest::newRow("delete record") << QStringLiteral("DELETE FROM Sal.Tbl_ExportInformations");
        QTest::newRow("session setting and insert") << QStringLiteral(
            "WITH s AS (SELECT set_config('tarvanel.company', '1', true)) INSERT INTO Sal.Tbl_DefineBorder "
            "(Company, Code, Name) SELECT 1, '98', 'مرز' FROM s");
    }

    void directWrites()
    {
        QFETCH(QString, sql);
        fRecord();
        QCOMPARE(fConnectAs(1, Master, Password), QString());
        const QString message = fUserMessage(sql);
        pRestoreInstallation();
        QVERIFY2(message.contains(QStringLiteral("permission denied")), qPrintable(message));
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat((SELECT count(*) FROM Sal.Tbl_DefineBorder), ' ', (SELECT "
                                  "count(*) FROM Sal.Tbl_ExportInformations WHERE NOT Status1))")),
            QStringLiteral("3 1"));
    }

    // The border's rules through its save and delete: the title trimmed and required, the code unique in
    // the company (an empty one too), a border in use not deleted.
    void borders_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("new, title trimmed")
            << QStringLiteral("SELECT Sal.SP_SaveBorder(1, 0, '30', '  میرجاوه ', NULL, true)")
            << QStringLiteral("10,20,30:میرجاوه");
        QTest::newRow("empty title") << QStringLiteral(
                                            "SELECT Sal.SP_SaveBorder(1, 0, '30', '   ', NULL, true)")
                                     << QStringLiteral("لطفا عنوان مرز را وارد نماييد");
        QTest::newRow("code of another border")
            << QStringLiteral("SELECT Sal.SP_SaveBorder(1, 0, '20', 'تازه', NULL, true)")
            << QStringLiteral("کد مرز تکراري مي باشد");
        QTest::newRow("changed to another border's code")
            << QStringLiteral("SELECT Sal.SP_SaveBorder(1, 1, '20', 'بازرگان', NULL, true, "
                              "Main.Fun_RecordVersion('sal.border', 1, ARRAY['1']))")
            << QStringLiteral("کد مرز تکراري مي باشد");
        QTest::newRow("own code kept")
            << QStringLiteral("SELECT Sal.SP_SaveBorder(1, 1, '10', 'بازرگان نو', NULL, true, "
                              "Main.Fun_RecordVersion('sal.border', 1, ARRAY['1']))")
            << QStringLiteral("10,20:بازرگان نو");
        QTest::newRow("two empty codes")
            << QStringLiteral("SELECT Sal.SP_SaveBorder(1, 1, '', 'الف', NULL, true, "
                              "Main.Fun_RecordVersion('sal.border', 1, ARRAY['1'])); "
                              "SELECT Sal.SP_SaveBorder(1, 2, '', 'ب', NULL, true, "
                              "Main.Fun_RecordVersion('sal.border', 1, ARRAY['2']))")
            << QStringLiteral("کد مرز تکراري مي باشد");
        QTest::newRow("other company's code is free")
            << QStringLiteral("SELECT Sal.SP_SaveBorder(1, 0, '50', 'میرجاوه', NULL, true)")
            << QStringLiteral("10,20,50:میرجاوه");
        QTest::newRow("a city of the company")
            << QStringLiteral("SELECT Sal.SP_SaveBorder(1, 0, '31', 'ماکو', 9001, true)")
            << QStringLiteral("10,20,31:ماکو");
        QTest::newRow("a city of another company")
            << QStringLiteral("SELECT Sal.SP_SaveBorder(1, 0, '32', 'ماکو', 9002, true)")
            << QStringLiteral("شهر انتخابی یافت نشد.");
        QTest::newRow("no such city")
            << QStringLiteral("SELECT Sal.SP_SaveBorder(1, 1, '10', 'بازرگان', 9999, true, "
                              "Main.Fun_RecordVersion('sal.border', 1, ARRAY['1']))")
            << QStringLiteral("شهر انتخابی یافت نشد.");
        QTest::newRow("delete unused")
            << QStringLiteral("SELECT Sal.SP_DeleteBorder(1, 2)") << QStringLiteral("10:بازرگان");
        QTest::newRow("delete used") << QStringLiteral("SELECT Sal.SP_DeleteBorder(1, 1)")
                                     << QStringLiteral("امکان حذف مرز وجود ندارد .");
    }

    void borders()
    {
        QFETCH(QString, sql);
        QFETCH(QString, outcome);
        fRecord();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Main_Geography WHERE Child IN (9101, 9102);"
                                "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES"
                                " (1, 9101, 9001, '31', 'ماکو'), (2, 9102, 9002, '32', 'ماکو')")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString message;
        QString key;
        for (const QString &part : sql.split(QStringLiteral("; "))) {
            message = fUserMessage(part, {}, &key);
            if (!message.isEmpty()) break;
        }
        pRestoreInstallation();
        if (key.toInt() == 0) key = QStringLiteral("1");
        // The codes left and the title of the border saved (of the first one after a delete).
        if (message.isEmpty())
            message = fValue(
                QStringLiteral("SELECT concat(string_agg(Code, ',' ORDER BY Code), ':', (SELECT Name FROM "
                               "Sal.Tbl_DefineBorder WHERE Company = 1 AND Id = ?::integer)) FROM "
                               "Sal.Tbl_DefineBorder WHERE "
                               "Company = 1"),
                {key});
        QCOMPARE(message, outcome);
    }

    // The integrity rules hold for the installation's role too.
    void integrity_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("duplicate code") << QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineBorder (Company, Code, Name) VALUES (1, '10', 'دو')");
        QTest::newRow("untrimmed title") << QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineBorder (Company, Code, Name) VALUES (1, '40', ' دو')");
        QTest::newRow("approval without its user")
            << QStringLiteral("UPDATE Sal.Tbl_ExportInformations SET Status1 = true, IssuantDate1 = now()");
        QTest::newRow("user without approval")
            << QStringLiteral("UPDATE Sal.Tbl_ExportInformations SET IssuantId2 = 3, IssuantDate2 = now()");
        QTest::newRow("second record of a document")
            << QStringLiteral("INSERT INTO Sal.Tbl_ExportInformations (Company, SalAdvert) VALUES (1, 90)");
        QTest::newRow("two clearance agents") << QStringLiteral(
            "UPDATE Sal.Tbl_ExportInformations SET RNPersonaClearance = 1, RNCompanyClearance = 2");
        QTest::newRow("border of another company")
            << QStringLiteral("UPDATE Sal.Tbl_ExportInformations SET RNBorder = 3");
        QTest::newRow("record of a missing document")
            << QStringLiteral("INSERT INTO Sal.Tbl_ExportInformations (Company, SalAdvert) VALUES (1, 95)");
        QTest::newRow("unknown delivery term")
            << QStringLiteral("UPDATE Sal.Tbl_ExportInformations SET DeliveryIndex = 6");
    }

    void integrity()
    {
        QFETCH(QString, sql);
        fRecord();
        QVERIFY(!fRun(sql));
    }

    // One record a chain: a document of the chain finds the record of the chain's first document, a second
    // record of the chain is refused, a document of another chain takes its own. A new record's border
    // must be active; an inactive one stays on a record that has it.
    void records()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString key;
        QCOMPARE(fSaveExport(0, 91, QStringLiteral("1"), 1, &key), QString());
        QString holder;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.Fun_ExportAdvert(90)"), {}, &holder), QString());
        QCOMPARE(holder, QStringLiteral("91"));
        QCOMPARE(fSaveExport(0, 90), QStringLiteral("اطلاعات صادرات این سند قبلا ثبت شده است."));
        QCOMPARE(fSaveExport(0, 92, QStringLiteral("2")), QStringLiteral("مرز خروجی انتخابی فعال نیست."));
        QCOMPARE(fSaveExport(0, 92), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.Fun_ExportAdvert(92)"), {}, &holder), QString());
        QCOMPARE(holder, QStringLiteral("92"));
        QCOMPARE(fSaveExport(0, 95), QStringLiteral("سند فروش انتخابی یافت نشد."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBorder SET IsActive = false WHERE Id = 1")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSaveExport(key.toInt(), 91), QString());
        QCOMPARE(fSaveExport(key.toInt(), 91, QStringLiteral("2")),
                 QStringLiteral("مرز خروجی انتخابی فعال نیست."));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat(SalAdvert, ':', RNBorder, ':', ContractNumber, ':',"
                     " trim_scale(Commission)), ',' ORDER BY SalAdvert) FROM "
                     "Sal.Tbl_ExportInformations")),
                 QStringLiteral("91:1:C-1:2.5,92:1:C-1:2.5"));
    }

    // The clearance agent is a person or a company of the session's company, kept while the record names
    // it; the printed record names it with the border and the terms.
    void clearanceAgent_data()
    {
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored");
        const QString unknown = QStringLiteral("ترخیص کار انتخابی یافت نشد.");
        QTest::newRow("a person") << "300"
                                  << "NULL" << QString() << QStringLiteral("300:");
        QTest::newRow("a company") << "NULL"
                                   << "301" << QString() << QStringLiteral(":301");
        QTest::newRow("another company's person") << "310"
                                                  << "NULL" << unknown << QString();
        QTest::newRow("no such company") << "NULL"
                                         << "999" << unknown << QString();
        QTest::newRow("both") << "300"
                              << "301" << QStringLiteral("ترخیص کار یا شخص است یا شرکت.") << QString();
    }

    void clearanceAgent()
    {
        QFETCH(QString, persona);
        QFETCH(QString, company);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo IN (300, 310);"
            "DELETE FROM Tbl_Acc_DefineCompany WHERE RecNo = 301;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, "
            "NamePersona, FamilyPersona) VALUES"
            " (1, 300, '300', 'علی', 'رضایی'), (2, 310, '310', 'حسن', 'کریمی');"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, "
            "NameCompany) VALUES (1, 301, '301', "
            "'ترخیص پارس');"
            "DELETE FROM Sal.Tbl_ProcessAccess WHERE RefUser = 8;"
            "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView) VALUES "
            "(1, 80, 1, 0, 8, 1)")));
        QCOMPARE(fConnectAs(1, Master, Password), QString());
        QString key;
        const QString error = fUserMessage(
            QStringLiteral(
                "SELECT Sal.SP_SaveExportInformation(1, 0, 90, NULL, 1, 1, 0, 'C-9', 2.5, NULL, %1, %2)")
                .arg(persona, company),
            {}, &key);
        QCOMPARE(error, refusal);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT concat(RNPersonaClearance, ':', RNCompanyClearance) FROM "
                                       "Sal.Tbl_ExportInformations WHERE SalAdvert = 90")),
                 stored);
        if (!refusal.isEmpty()) return;
        QCOMPARE(fConnectAs(1, Master, Password), QString());
        QString printed;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT concat_ws(' ', DocumentNo, BorderName, DeliveryIndex, "
                                             "ContractNumber, trim_scale(Commission), ClearanceName) FROM "
                                             "Sal.Fun_PrintExportInformation(90)"),
                              {}, &printed),
                 QString());
        QCOMPARE(printed,
                 QStringLiteral("90 بازرگان 1 C-9 2.5 %1")
                     .arg(persona == u"300" ? QStringLiteral("علی رضایی") : QStringLiteral("ترخیص پارس")));
        // Another company's user prints nothing of it.
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_PrintExportInformation(90)"), {},
                              &printed),
                 QString());
        QCOMPARE(printed, QStringLiteral("0"));
    }

    // Two clerks entering the record of one chain at once, from its two documents: the second waits for
    // the first and is refused.
    void oneRecordAtOnce()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(fExecSQL(QStringLiteral("BEGIN")));
        QCOMPARE(fSaveExport(0, 90), QString());
        const QString second = fSecondSessionAfterWait(
            1, Master, Password,
            QStringLiteral(
                "SELECT Sal.SP_SaveExportInformation(1, 0, 91, NULL, 1, 0, 0, NULL, NULL, NULL, NULL, "
                "NULL)"),
            [] { return fExecSQL(QStringLiteral("COMMIT")); });
        QVERIFY2(second.contains(QStringLiteral("اطلاعات صادرات این سند قبلا ثبت شده است.")),
                 qPrintable(second));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(SalAdvert::text, ',') FROM Sal.Tbl_ExportInformations")),
            QStringLiteral("90"));
    }

    // Each approval by its own manager records who and when; withdrawing clears it; a change of the record
    // withdraws both.
    void approvals()
    {
        const int id = fRecord();
        QCOMPARE(fConnectAs(1, Sales, Password), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Sal.SP_ApproveExportInformation(1, %1, 1, true)").arg(id)),
            QString());
        QCOMPARE(fConnectAs(1, Finance, Password), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Sal.SP_ApproveExportInformation(1, %1, 2, true)").arg(id)),
            QString());
        pRestoreInstallation();
        QCOMPARE(fApprovals(id), QStringLiteral("true 5 true|true 6 true"));
        QCOMPARE(fConnectAs(1, Sales, Password), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Sal.SP_ApproveExportInformation(1, %1, 1, false)").arg(id)),
            QString());
        pRestoreInstallation();
        QCOMPARE(fApprovals(id), QStringLiteral("false  false|true 6 true"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSaveExport(id, 90), QString());
        pRestoreInstallation();
        QCOMPARE(fApprovals(id), QStringLiteral("false  false|false  false"));
    }
};

QTEST_GUILESS_MAIN(tst_SaleExport)
#include "tst_saleexport.moc"
