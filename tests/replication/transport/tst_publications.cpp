#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Publisher = 3; // publications, their tables and installing them
constexpr int Clerk = 4;     // publications only

const QString AllTitles = QStringLiteral("ARRAY[1000, 1001, 1002, 3000, 3001, 3002, 4000, 4001]");
} // namespace

// What a publication may hold, and who may make one: every table the preset titles offer can be told
// apart row by row on a receiver and filtered on what an update carries; key counters are never
// published; the unique columns the key ranges do not cover are each named with how they stay apart. An
// installed publication keeps its tables; holding a document back is the replication's right and the
// state is written only by its function.
class tst_Publications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, ServerDes, Self, Active, LowID, "
            "HighID) "
            "VALUES (1, 1, 1, 'مرکزی', 1, 1, 1, 1000);")));
        pAddUser(Publisher, QStringLiteral("ناشر"), Password, {4002, 4003, 4004, 4006, 4007, 4008, 4040});
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {4002, 4003, 4006});
    }
    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Every table the titles offer that this installation has: a key or its whole row to find a changed
    // row by, the row filter's columns carried by updates and deletes, and no key counter.
    void presetTablesCanBePublished()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode) VALUES "
                           "(1, 90, 90); INSERT INTO Rep.Tbl_TablePublisher (Company, RecNo, "
                           "RefPublisher, RefTable) SELECT 1, d.RecNo, 90, d.RecNo FROM Main.Tbl_DicTable "
                           "d WHERE d.RecNo IN (SELECT RefTable FROM Rep.Fun_PresetTables(%1))")
                .arg(AllTitles)));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) > 20 FROM Rep.Fun_PublicationTables(1, 90)")),
                 QStringLiteral("true"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(TableName, ', ' ORDER BY TableName) FROM Rep.Fun_PublicationTables(1, 90) "
                "WHERE Relation IS NULL OR NOT HasIdentity OR NOT FilterInIdentity OR KeyCounter")),
            QString());
        // The dictionary names no key counter under any title.
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_DicTable WHERE lower(TableName) = "
                                       "'tbl_generatepk'")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT Rep.SP_InstallPublisher(90)")), QStringLiteral("tv_c1_p90"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) > 20 FROM pg_publication_tables WHERE pubname = 'tv_c1_p90'")),
                 QStringLiteral("true"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT rowfilter FROM pg_publication_tables WHERE pubname = 'tv_c1_p90' "
                                  "AND tablename = 'tbl_clr_headdocument'")),
            QStringLiteral("((company = 1) AND (statussend <> 2))"));
        QVERIFY(fRun(QStringLiteral("SELECT Rep.SP_RemovePublisher(90)")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefinePublisher WHERE RecNo = 90")));
    }

    // Unique columns besides the key that two servers could both fill: each is named here with how it
    // stays apart. A new one fails until it is decided.
    void uniqueColumnsOutsideTheRanges()
    {
        const QString found = fValue(
            QStringLiteral(
                "SELECT string_agg(DISTINCT i.relname, ' ' ORDER BY i.relname) FROM Main.Tbl_DicTable d "
                "JOIN pg_index x ON x.indrelid = to_regclass(lower(d.SchemaName) || '.' || "
                "lower(d.TableName)) "
                "AND x.indisunique AND NOT x.indisprimary JOIN pg_class i ON i.oid = x.indexrelid "
                "WHERE d.RecNo IN (SELECT RefTable FROM Rep.Fun_PresetTables(%1))")
                .arg(AllTitles));
        // Master data, written on the main server only and received by the branches: codes, names and
        // one-per-company marks.
        QStringList decided{
            "tbl_acc_definegroup_code", "tbl_acc_definegroup_name", "tbl_acc_definetotal_cash",
            "tbl_acc_definetotal_code", "tbl_acc_definetotal_name", "tbl_acc_definemoein_code",
            "tbl_acc_definevaluta_code", "tbl_acc_definevaluta_default", "tbl_acc_definevaluta_number",
            "tbl_definecustomer_code", "tbl_definecustomer_formal", "tbl_definecustomer_refmaster",
            "tbl_defineseller_code", "tbl_defineseller_company", "tbl_defineseller_persona",
            "tbl_defineseller_refmaster", "tbl_definesalecenter_code", "tbl_definesalecenter_formal",
            "tbl_definesalecenter_refmaster", "tbl_clr_definecellar_code", "tbl_clr_definecellar_codeformal",
            "tbl_clr_definecellarkind_asset", "tbl_clr_definecellarkind_codeno",
            "tbl_clr_definecellarkind_namekind", "tbl_clr_groupobject_object", "tbl_clr_definescruple_name",
            "tbl_clr_defineobject_code", "tbl_clr_defineobject_namedes",
            // Vouchers: document and reference numbers within the server's reference range.
            "tbl_acc_headdocumentaccounting_advertno", "tbl_acc_headdocumentaccounting_documentno",
            // Numbered per warehouse, and a warehouse's documents are made on one server; the copy of a
            // document received is keyed by the sender's key.
            "tbl_clr_headdocument_number", "tbl_clr_headdocument_refmaster",
            // A voucher's day ordinal within the server's reference range; a sale document's series is
            // the server's own (its code ends the series key).
            "tbl_acc_headdocumentaccounting_daysno", "tbl_headdocument_number"};
        decided.sort();
        QStringList seen = found.split(u' ', Qt::SkipEmptyParts);
        seen.sort();
        QCOMPARE(seen, decided);
    }

    // Installing needs its right and a current server; an installed publication keeps its tables and
    // stays until it is removed; a key counter in a publication refuses the whole install.
    void installing()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_DicTable (RecNo, SchemaName, TableName) VALUES "
                                    "(9001, 'Main', 'Tbl_GeneratePK')")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode, "
                                        "Install) VALUES (1, 1, 1, 1)")),
            QString());
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Rep.Tbl_TablePublisher VALUES (1, 1, 1, 4009), (2, 1, 1, 4001)")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Install FROM Rep.Tbl_DefinePublisher WHERE RecNo = 1")),
                 QStringLiteral("0"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_InstallPublisher(1)")),
                 QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
        QCOMPARE(fConnectAs(1, Publisher, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Rep.Tbl_TablePublisher VALUES (3, 1, 1, 9001)")),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_InstallPublisher(1)")),
                 QStringLiteral("جدول main.tbl_generatepk قابل انتشار نیست"));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Rep.Tbl_TablePublisher WHERE RecNo = 3")),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_InstallPublisher(1)")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(tablename, ' ' ORDER BY tablename) FROM "
                                       "pg_publication_tables WHERE pubname = 'tv_c1_p1'")),
                 QStringLiteral("tbl_clr_definecellar tbl_clr_defineobject"));
        const QString installed = QStringLiteral("منتشر کننده نصب شده است.");
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Rep.Tbl_TablePublisher VALUES (4, 1, 1, 4006)")),
                 installed);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Rep.Tbl_TablePublisher")), installed);
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Rep.Tbl_DefinePublisher SET PublisherCode = 2")),
                 installed);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Rep.Tbl_DefinePublisher")), installed);
        QCOMPARE(fUserMessage(
                     QStringLiteral("UPDATE Rep.Tbl_DefinePublisher SET Install = 0, PublisherName = 'x'")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Install FROM Rep.Tbl_DefinePublisher WHERE RecNo = 1")),
                 QStringLiteral("1"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_RemovePublisher(1)")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM pg_publication WHERE pubname = 'tv_c1_p1'")),
                 QStringLiteral("0"));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Rep.Tbl_DefinePublisher")), QString());
        // Another company's publication is not this user's to install.
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode) VALUES "
                                "(2, 5, 1)")));
        QCOMPARE(fConnectAs(1, Publisher, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_InstallPublisher(5)")),
                 QStringLiteral("منتشر کننده یافت نشد"));
    }

    // The hold of a warehouse document is written by its function alone, on the header and its lines; a
    // line added later to a held document is held with it.
    void holdingADocument()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, IndexState) VALUES (1, 50, 1, '1403/01/01', '1403/01/05', 1, 1004, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, DIndexDocument) VALUES "
            "(1, 51, 50, 1, 1004)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_SetSendStatus(50, 2)")),
                 QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
        QCOMPARE(fConnectAs(1, Publisher, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Rep.SP_SetSendStatus(50, 2)")), QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                                    "DIndexDocument) VALUES (1, 52, 50, 2, 1004);"
                                    "UPDATE Tbl_Clr_HeadDocument SET StatusSend = 0 WHERE RecNo = 50")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat(h.StatusSend, ' ', string_agg(d.StatusSend::text, ' ' ORDER BY "
                     "d.DRecNo)) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON "
                     "d.RefRecNo = h.RecNo WHERE h.RecNo = 50 GROUP BY h.StatusSend")),
                 QStringLiteral("2 2 2"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat(StatusSend, ' ', UserID) FROM Rep.Tbl_LogChangeTable WHERE RecNo = 50")),
                 QStringLiteral("2 3"));
    }

    // The digests two servers are compared by are the comparison's right, of the session's own company,
    // and only of a company's table.
    void comparingNeedsItsRight()
    {
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                                "RNScruple) VALUES (1, 60, 'D1', 'میز', 101), (2, 61, 'D2', 'میز', 101)")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(KeyText, ' ') FROM Rep.Fun_TableDigest(1, 4009)")),
                 QStringLiteral("1|60"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM Rep.Fun_TableDigest(1, 4009)")),
                 QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 4039)"), {Clerk}));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString keys;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(KeyText, ' ') FROM Rep.Fun_TableDigest(2, 4009)"),
                         {}, &keys),
            QString());
        QCOMPARE(keys, QStringLiteral("1|60"));
        // The form catalogue is every company's.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_DicTable (RecNo, SchemaName, TableName) VALUES "
                                    "(9002, 'dbo', 'Tbl_Main_FormSystems')")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM Rep.Fun_TableDigest(1, 9002)")),
                 QStringLiteral("این جدول قابل مقایسه نیست"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM Rep.Fun_TableDigest(1, -5)")),
                 QStringLiteral("این جدول قابل مقایسه نیست"));
    }
};

QTEST_MAIN(tst_Publications)
#include "tst_publications.moc"
