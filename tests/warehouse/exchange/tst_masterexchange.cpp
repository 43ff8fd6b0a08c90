#include "TestDatabase.h"
#include "Unit_Clr_Settings.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "exchange/Unit_Clr_MasterExchange.h"
#include "forms/ScriptedResponder.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QStringList Kinds{QStringLiteral("DefineCellarKind"), QStringLiteral("DefineScruple"),
                        QStringLiteral("DefineObject"), QStringLiteral("ObjectBarCode"),
                        QStringLiteral("DefineCellar")};

// The program's connections on another database of the test server, under the installation role.
// The master data of company 1 by codes and titles, never by keys: what a receipt must reproduce (unit 700
// is the branch's own).
QString fContents()
{
    return fSqlValue(QStringLiteral(
        "SELECT concat_ws('|',"
        " (SELECT string_agg(concat_ws(':', CodeKind, NameKind, IsAsset, IsAllCellar), ',' ORDER BY CodeKind)"
        "    FROM Tbl_Clr_DefineCellarKind WHERE Company = 1),"
        " (SELECT string_agg(concat_ws(':', NameScruple, LatinNameScruple, IndexMeasure), ',' ORDER BY"
        "    NameScruple) FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND RecNo <> 700),"
        " (SELECT string_agg(concat_ws(':', o.CodeObject, o.NameObject, u.NameScruple, s.NameScruple,"
        "    o.Each::float8, o.Equal::float8, o.Width, o.Active, o.DesObject), ',' ORDER BY o.CodeObject)"
        "    FROM Tbl_Clr_DefineObject o JOIN Tbl_Clr_DefineScruple u ON u.Company = 1 AND u.RecNo = "
        "o.RNScruple"
        "    LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = 1 AND s.RecNo = o.RNSecScruple WHERE o.Company "
        "= 1),"
        " (SELECT string_agg(concat_ws(':', b.BarCode, o.CodeObject, u.NameScruple, b.Priority), ','"
        "    ORDER BY b.BarCode) FROM Tbl_Clr_ObjectBarCode b"
        "    JOIN Tbl_Clr_DefineObject o ON o.Company = 1 AND o.RecNo = b.RNObject"
        "    JOIN Tbl_Clr_DefineScruple u ON u.Company = 1 AND u.RecNo = b.RNScruple WHERE b.Company = 1),"
        " (SELECT string_agg(concat_ws(':', c.CodeCellar, c.NameCellar, c.LatinName, c.Tel, c.Address, c.Des,"
        "    c.Active, (SELECT string_agg(k.CodeKind, '+' ORDER BY k.CodeKind) FROM Tbl_Clr_CellarKind ck"
        "    JOIN Tbl_Clr_DefineCellarKind k ON k.Company = 1 AND k.RecNo = ck.RefKind"
        "    WHERE ck.Company = 1 AND ck.RefCellar = c.RecNo)), ',' ORDER BY c.CodeCellar)"
        "    FROM Tbl_Clr_DefineCellar c WHERE c.Company = 1))"));
}
} // namespace

// Warehouse master data goes from a head-office database to a branch database of the same server, received
// by a user of the branch under that user's rights.
class tst_MasterExchange : public QObject
{
    Q_OBJECT

    QTemporaryDir vFiles;
    QString vBranch;
    QString vMaster;

    QString fPath(const QString &kind) const { return vFiles.filePath(kind + QStringLiteral(".ts")); }

    // An empty file of that table and layout, as the head office writes it.
    TransferTable fMasterFile(const QString &marker, const QList<TransferField> &fields) const
    {
        TransferTable file;
        file.marker = marker;
        file.fields = fields;
        file.senderDatabase = vMaster;
        file.senderCompany = 1;
        return file;
    }

    void pSend(const QString &kindName)
    {
        const ExchangeKind *kind = fClrExchangeKind(kindName);
        QVERIFY(kind);
        QList<int> keys;
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT RecNo FROM %1 WHERE Company = 1 AND RecNo NOT BETWEEN 99 AND 123 ORDER BY RecNo")
                .arg(kind->table));
        while (q.next())
            keys << q.value(0).toInt();
        QCOMPARE(fSendExchange(*kind, keys, fPath(kindName)), QString());
    }

    ExchangeReceipt fReceive(const QString &kindName, const QString &path = {})
    {
        return fReceiveExchange(*fClrExchangeKind(kindName), path.isEmpty() ? fPath(kindName) : path);
    }

    // Receives an item file of the given rows (key, code, name, main unit key), as the head office wrote it.
    ExchangeReceipt fReceiveItems(const QList<std::tuple<int, QString, QString, int>> &rows)
    {
        const ExchangeKind &kind = *fClrExchangeKind(QStringLiteral("DefineObject"));
        TransferTable file = fMasterFile(kind.table, kind.fields);
        for (const auto &[key, code, name, unit] : rows) {
            QVariantList row;
            for (const TransferField &field : kind.fields)
                row << (field.type == TransferType::String ? QVariant(QString()) : QVariant(0));
            row[file.fieldIndex(QStringLiteral("RecNo"))] = key;
            row[file.fieldIndex(QStringLiteral("CodeObject"))] = code;
            row[file.fieldIndex(QStringLiteral("NameObject"))] = name;
            row[file.fieldIndex(QStringLiteral("RNScruple"))] = unit;
            row[file.fieldIndex(QStringLiteral("RNSecScruple"))] = QVariant();
            row[file.fieldIndex(QStringLiteral("Active"))] = true;
            file.rows << row;
        }
        const QString path = vFiles.filePath(QStringLiteral("items.ts"));
        if (!fWriteTransferFile(path, file).isEmpty()) return {QStringLiteral("not written"), {}, 0, 0};
        return fReceiveExchange(kind, path);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(vFiles.isValid());
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        vBranch = TestDatabase::fName();
        vMaster = vBranch + QStringLiteral("_m");
        QCOMPARE(TestDatabase::fAsSuperuser(
                     QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 OWNER %3 STRATEGY FILE_COPY")
                         .arg(vMaster, QStringLiteral("tarvanel_template"), TestDatabase::InstallationRole)),
                 QString());
        Session.CompanyCode = 1;
        Session.TransferRegistryKey = QStringLiteral("1");
        ClrSession.ClrLenKind = 1;
        ClrSession.ClrLenObject = 7;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک')")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster, ServerName, UserName,"
                           " DataBaseName, RefCompany, RegistryKey) VALUES (1, 1, 0, ?, ?, ?, 1, 100000)"),
            {TestDatabase::fServer(), TestDatabase::InstallationRole, vMaster}));
        // The branch's own unit of the title the head office's "Carton" unit has under another key.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple, IndexMeasure)"
                           " VALUES (700, 1, 'جعبه‌ی ویژه', 1)")));
        pAddUser(2, QStringLiteral("انباردار"), Password, {1019, 1023, 1028, 1032, 1033, 1036, 1039, 1042});
        Session.AccLenKind[9] = 4;
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_System (Company, UpdateReplication) VALUES (1, 1)"
                                    " ON CONFLICT (Company) DO UPDATE SET UpdateReplication = 1")));
        pAddUser(3, QStringLiteral("بی حق"), Password, {1019, 1028, 1042});
        pAddUser(4, QStringLiteral("مدیر تنظیمات"), Password, {1239, 1240});

        TestDatabase::pUseDatabase(vMaster);
        // Persian texts with the Persian yeh and kaf, a zero-width non-joiner and an apostrophe; a ratio of
        // one half between the two units; a unit the branch has under its own key (99..123 are everyone's).
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAsset, IsAllCellar)"
            " VALUES (501, 1, '1', 'مواد اولیه‌ی تولید', 0, 1), (502, 1, '2', 'کالای "
            "''ساخته''', "
            "1, "
            "0);"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple, LatinNameScruple, IndexMeasure)"
            " VALUES (601, 1, 'کارتن بزرگ', 'Carton', 1), (602, 1, 'گرم ریز', 'mg', 3);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple,"
            " Each, Equal, Width, DesObject) VALUES"
            " (801, 1, '1000001', 'پیچ ''O''Brien''', 601, 602, 0.5, 2, 1.25, 'توضیح‌ها'),"
            " (802, 1, '2000001', 'میز', 601, NULL, 0, 0, NULL, NULL);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (901, 1, 801, 602, '6260001', 1), (902, 1, 802, 601, '6260002', 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, LatinName, Tel, "
            "Address,"
            " Des, CodeFormal, Active) VALUES (1101, 1, '101', 'انبار مرکزی', 'Central', '021-555', 'تهران،"
            " خیابان ''آزادی''', 'توضیح', '0007', 1), (1102, 1, '201', 'انبار محصول', NULL, NULL, NULL, NULL,"
            " '0008', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1201, 1, 1101, 501),"
            " (1202, 1, 1102, 502), (1203, 1, 1101, 502)")));
        for (const QString &kind : Kinds)
            pSend(kind);
        // The kind settings, one of them changed at the head office.
        QVERIFY(fExecSQL(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET NameKind = 'رسید ویژه',"
                                        " KindCellar = '1,2' WHERE Company = 1 AND IndexKind = 1002")));
        QList<int> settings;
        for (QSqlQuery q = fOpenQuery(QStringLiteral(
                 "SELECT IndexKind FROM Tbl_Clr_SetupDocuments WHERE Company = 1 ORDER BY IndexKind"));
             q.next();)
            settings << q.value(0).toInt();
        QVERIFY(settings.size() > 40);
        QCOMPARE(fSendExchange(*fClrExchangeKind(QStringLiteral("SetupDocuments")), settings,
                               fPath(QStringLiteral("SetupDocuments"))),
                 QString());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineObject WHERE RegistryKey = 1")),
                 QStringLiteral("2"));
        // The kind links beside the warehouses' file, under its derived name.
        QVERIFY(QFile::exists(vFiles.filePath(QStringLiteral("DefineCellarCellarKind.ts"))));
        TestDatabase::pReconnectInstallation();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
        TestDatabase::fAsSuperuser(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(vMaster));
    }

    void cleanup() { pRestoreInstallation(); }

    // A user without the items' create right takes no item: every row is reported, none is written.
    void withoutTheRight()
    {
        QCOMPARE(fConnectAs(1, 3, Password), QString());
        for (const QString &kind : {Kinds.at(0), Kinds.at(1), Kinds.at(2), Kinds.at(4)}) {
            const ExchangeReceipt receipt = fReceive(kind);
            QCOMPARE(receipt.error, QString());
            // The warehouses' three kind links are reported too: their warehouses were not taken.
            QCOMPARE(receipt.lines.size(), kind == QLatin1String("DefineCellar") ? 5 : 2);
            if (kind != QLatin1String("DefineObject") && kind != QLatin1String("DefineCellar")) continue;
            QCOMPARE(receipt.success, 0);
            if (kind == QLatin1String("DefineObject"))
                QVERIFY2(receipt.lines.first().reason.contains(QStringLiteral("1032")),
                         qPrintable(receipt.lines.first().reason));
        }
        QCOMPARE(
            fValue(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Clr_DefineObject WHERE Company = 1) +"
                                  " (SELECT count(*) FROM Tbl_Clr_DefineCellar WHERE Company = 1)")),
            QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellarKind WHERE RefMaster IS NOT NULL;"
                                    "DELETE FROM Tbl_Clr_DefineScruple WHERE RefMaster IS NOT NULL")));
    }

    // Received by a user with the rights, the rows are the head office's, text for text (the ratio of
    // one half included), under the branch's own keys; a second run adds nothing and says why.
    void receiveTwice()
    {
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        for (const QString &kind : Kinds) {
            const ExchangeReceipt first = fReceive(kind);
            QCOMPARE(first.error, QString());
            QVERIFY2(first.failure == 0, qPrintable(kind + u' ' + first.lines.value(0).reason));
            QCOMPARE(first.success, 2);
        }
        pRestoreInstallation();
        const QString branch = fContents();
        TestDatabase::pUseDatabase(vMaster);
        const QString master = fContents();
        TestDatabase::pReconnectInstallation();
        QCOMPARE(branch, master);
        QVERIFY(branch.contains(QStringLiteral(":0.5:2:1.25:")));
        QVERIFY2(branch.contains(
                     QStringLiteral("101:انبار مرکزی:Central:021-555:تهران، خیابان 'آزادی':توضیح:1:1+2")),
                 qPrintable(branch));
        // The warehouses are detail accounts of the branch's own series, with the branch's detail codes.
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws(':', RefMaster, CodeFormal), ',' ORDER BY"
                                  " RefMaster) FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo NOT IN"
                                  " (1101, 1102)")),
            QStringLiteral("1101:0001,1102:0002"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RefMaster::text, ',' ORDER BY RefMaster) FROM"
                                  " Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo NOT IN (801, 802)")),
            QStringLiteral("801,802"));

        QCOMPARE(fConnectAs(1, 2, Password), QString());
        for (const QString &kind : Kinds) {
            const ExchangeReceipt again = fReceive(kind);
            QCOMPARE(again.error, QString());
            QCOMPARE(again.success, 0);
            QCOMPARE(again.failure, 2);
            QVERIFY(again.lines.first().text.startsWith(QStringLiteral("امکان ذخیره ")));
            QCOMPARE(again.lines.first().reason, QStringLiteral("قبلا دریافت شده است."));
        }
        pRestoreInstallation();
        QCOMPARE(fContents(), master);
    }

    // Kind settings land on the branch's row of the same kind (seeded here or received before), so a kind
    // never has two rows; a kind the branch lacks is added. Only a user with the settings right takes them.
    void kindSettings()
    {
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_SetupDocuments WHERE Company = 1 AND IndexKind = 1003")));
        const QString count = QStringLiteral("SELECT count(*) FROM Tbl_Clr_SetupDocuments WHERE Company = 1");
        const int before = fValue(count).toInt();

        QCOMPARE(fConnectAs(1, 3, Password), QString());
        const ExchangeReceipt refused = fReceive(QStringLiteral("SetupDocuments"));
        QCOMPARE(refused.error, QString());
        QCOMPARE(refused.success, 0);
        QCOMPARE(refused.failure, before + 1);

        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(fConnectAs(1, 4, Password), QString());
            const ExchangeReceipt receipt = fReceive(QStringLiteral("SetupDocuments"));
            QCOMPARE(receipt.error, QString());
            QVERIFY2(receipt.failure == 0, qPrintable(receipt.lines.value(0).reason));
            QCOMPARE(receipt.success, before + 1);
            int added = 0;
            for (const ExchangeLine &line : receipt.lines)
                added += line.text.endsWith(QStringLiteral("اضافه شد.")) ? 1 : 0;
            QCOMPARE(added, pass == 0 ? 1 : 0);
            pRestoreInstallation();
            QCOMPARE(fValue(count).toInt(), before + 1);
            QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(':', NameKind, KindCellar) FROM"
                                           " Tbl_Clr_SetupDocuments WHERE Company = 1 AND IndexKind = 1002")),
                     QStringLiteral("رسید ویژه:1,2"));
            QCOMPARE(
                fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_SetupDocuments WHERE Company = 1"
                                      " AND (RefMaster IS DISTINCT FROM IndexKind OR RegistryKey <> 0)")),
                QStringLiteral("0"));
        }
    }

    // Item rows the branch must not take, each reported with its reason while the good row is taken.
    void itemRows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("unit"); // the head office's key
        QTest::addColumn<QString>("reason");
        QTest::newRow("unit never received") << "1000009" << 650 << "واحد سنجش";
        QTest::newRow("the branch's own unit's key") << "1000009" << 700 << "واحد سنجش";
        QTest::newRow("kind not on the branch") << "3000009" << 601 << "نوع موجودی";
        QTest::newRow("code taken") << "2000001" << 601 << "تکراری";
        QTest::newRow("code length") << "100009" << 601 << "طول کد";
    }
    void itemRows()
    {
        QFETCH(QString, code);
        QFETCH(int, unit);
        QFETCH(QString, reason);
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        const ExchangeReceipt receipt =
            fReceiveItems({{850, code, QStringLiteral("نادرست"), unit},
                           {851, QStringLiteral("1000010"), QStringLiteral("درست"), 100}});
        QCOMPARE(receipt.error, QString());
        QCOMPARE(receipt.lines.size(), 2);
        QVERIFY(!receipt.lines.at(0).ok);
        QVERIFY2(receipt.lines.at(0).reason.contains(reason), qPrintable(receipt.lines.at(0).reason));
        QVERIFY(receipt.lines.at(1).ok);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RefMaster::text, ',') FROM Tbl_Clr_DefineObject"
                                       " WHERE Company = 1 AND RefMaster IN (850, 851)")),
                 QStringLiteral("851"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE RefMaster = 851")));
    }

    // A file is refused whole, with nothing written, when it was changed after it was written, names a
    // row twice or comes from another sender.
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("edited by hand") << "edit";
        QTest::newRow("one key twice") << "twice";
        QTest::newRow("another company") << "company";
    }
    void refusedFiles()
    {
        QFETCH(QString, damage);
        const ExchangeKind &kind = *fClrExchangeKind(QStringLiteral("DefineScruple"));
        TransferTable file = fMasterFile(kind.table, kind.fields);
        if (damage == QLatin1String("company")) file.senderCompany = 2;
        file.rows << QVariantList{660, QStringLiteral("لیتر"), QStringLiteral("Litre"), 2, QVariant()}
                  << QVariantList{damage == QLatin1String("twice") ? 660 : 661, QStringLiteral("متر"),
                                  QStringLiteral("Metre"), 0, QVariant()};
        const QString path = vFiles.filePath(QStringLiteral("units.ts"));
        QCOMPARE(fWriteTransferFile(path, file), QString());
        if (damage == QLatin1String("edit")) {
            QFile edited(path);
            QVERIFY(edited.open(QIODevice::ReadWrite));
            QByteArray bytes = edited.readAll();
            const QByteArray from = QStringLiteral("لیتر").toUtf8();
            const QByteArray to = QStringLiteral("لیتا").toUtf8();
            QVERIFY(bytes.contains(from));
            bytes.replace(from, to);
            edited.seek(0);
            edited.write(bytes);
        }
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        const ExchangeReceipt receipt = fReceive(QStringLiteral("DefineScruple"), path);
        QVERIFY(!receipt.error.isEmpty());
        QVERIFY(receipt.lines.isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Clr_DefineScruple WHERE RefMaster IN (660, 661)")),
                 QStringLiteral("0"));
    }

    // Warehouse rows and kind links the branch must not take, each reported, while the good ones are taken.
    void cellarRows()
    {
        const ExchangeKind &kind = *fClrExchangeKind(QStringLiteral("DefineCellar"));
        TransferTable file = fMasterFile(kind.table, kind.fields);
        const auto row = [&](int key, const QString &code, const QString &name) {
            file.rows << QVariantList{key,        code,       name, QVariant(), QVariant(),
                                      QVariant(), QVariant(), true, QVariant()};
        };
        row(1150, QStringLiteral("102"), QStringLiteral("انبار دوم"));
        row(1151, QStringLiteral("1020"), QStringLiteral("طول نادرست"));
        row(1152, QStringLiteral("301"), QStringLiteral("بی نوع"));
        row(1153, QStringLiteral("103"), QString());
        const QString path = vFiles.filePath(QStringLiteral("Store.ts"));
        QCOMPARE(fWriteTransferFile(path, file), QString());
        TransferTable links =
            fMasterFile(QStringLiteral("Tbl_Clr_CellarKind"),
                        {TransferField::integer("RecNo"), TransferField::integer("RefCellar"),
                         TransferField::integer("RefKind")});
        links.rows << QVariantList{1250, 1150, 501} << QVariantList{1251, 1150, 599}
                   << QVariantList{1252, 7777, 501};
        QCOMPARE(fWriteTransferFile(vFiles.filePath(QStringLiteral("StoreCellarKind.ts")), links), QString());

        QCOMPARE(fConnectAs(1, 2, Password), QString());
        const ExchangeReceipt receipt = fReceive(QStringLiteral("DefineCellar"), path);
        QCOMPARE(receipt.error, QString());
        QStringList reasons;
        for (const ExchangeLine &line : receipt.lines)
            reasons << line.reason;
        QCOMPARE(reasons.size(), 6);
        QCOMPARE(receipt.success, 1);
        QCOMPARE(reasons.at(1).left(12), QStringLiteral("طول کد انبار"));
        QCOMPARE(reasons.mid(2), QStringList({QStringLiteral("نوع موجودی تعریف نشده است"),
                                              QStringLiteral("عنوان وارد نشده است."),
                                              QStringLiteral("نوع موجودی دریافت نشده است."),
                                              QStringLiteral("انبار دریافت نشده است.")}));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(k.CodeKind, ',') FROM Tbl_Clr_DefineCellar c JOIN Tbl_Clr_CellarKind ck"
                " ON ck.Company = 1 AND ck.RefCellar = c.RecNo JOIN Tbl_Clr_DefineCellarKind k ON"
                " k.Company = 1 AND k.RecNo = ck.RefKind WHERE c.Company = 1 AND c.RefMaster = 1150")),
            QStringLiteral("1"));
        // A warehouse file without its kind links is refused whole.
        QVERIFY(QFile::remove(vFiles.filePath(QStringLiteral("StoreCellarKind.ts"))));
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        QVERIFY(!fReceive(QStringLiteral("DefineCellar"), path).error.isEmpty());
    }

    // Places come under the received warehouses' roots, a parent before its children, and the received
    // items are listed in them; what cannot be placed is reported, the rest taken.
    void places()
    {
        const ExchangeKind &kind = *fClrExchangeKind(QStringLiteral("PhysicalPlace"));
        QVERIFY(!kind.sendable);
        QDir folder(vFiles.path());
        QVERIFY(folder.mkpath(QStringLiteral("places")));
        folder.cd(QStringLiteral("places"));
        TransferTable places = fMasterFile(kind.table, kind.fields);
        places.rows << QVariantList{3001, 0, QStringLiteral("101"), QStringLiteral("انبار مرکزی"), QVariant()}
                    << QVariantList{3002, 3001, QStringLiteral("10101"), QStringLiteral("قفسه ۱"), QVariant()}
                    << QVariantList{3004, 3003, QStringLiteral("1010201"), QStringLiteral("طبقه"), QVariant()}
                    << QVariantList{3003, 3001, QStringLiteral("10102"), QStringLiteral("قفسه ۲"), QVariant()}
                    << QVariantList{3005, 3001, QStringLiteral("20101"), QStringLiteral("کد بیگانه"),
                                    QVariant()}
                    << QVariantList{3006, 0, QStringLiteral("999"), QStringLiteral("بی انبار"), QVariant()};
        QCOMPARE(fWriteTransferFile(folder.filePath(QStringLiteral("PhysicalPlace.ts")), places), QString());
        TransferTable members =
            fMasterFile(QStringLiteral("Tbl_Clr_PhysicalPlaceObject"),
                        {TransferField::integer("RecNo"), TransferField::integer("RNObject"),
                         TransferField::integer("RNPhysical"), TransferField::string("CodeObject", 40),
                         TransferField::string("NameObject", 150), TransferField::integer("RegistryKey")});
        members.rows << QVariantList{4001, 801, 3002, QStringLiteral("1000001"), QStringLiteral("پیچ"), 5}
                     << QVariantList{4002, 899, 3002, QStringLiteral("1000099"), QStringLiteral("نیست"), 5}
                     << QVariantList{4003, 801, 3999, QStringLiteral("1000001"), QStringLiteral("پیچ"), 5}
                     << QVariantList{4004, 801, 3002, QStringLiteral("1000001"), QStringLiteral("پیچ"), 5};
        QCOMPARE(fWriteTransferFile(folder.filePath(QStringLiteral("PhysicalPlaceObject.ts")), members),
                 QString());

        // Without the places' create right no place is taken.
        QCOMPARE(fConnectAs(1, 3, Password), QString());
        const ExchangeReceipt refused =
            fReceive(QStringLiteral("PhysicalPlace"), folder.filePath(QStringLiteral("PhysicalPlace.ts")));
        QVERIFY2(refused.lines.value(1).reason.contains(QStringLiteral("1036")),
                 qPrintable(refused.lines.value(1).reason));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_PhysicalPlace WHERE RefMaster IS NOT NULL")),
            QStringLiteral("0"));

        QCOMPARE(fConnectAs(1, 2, Password), QString());
        // Whatever file of the folder is chosen, its two files are read.
        const ExchangeReceipt receipt = fReceive(QStringLiteral("PhysicalPlace"),
                                                 folder.filePath(QStringLiteral("PhysicalPlaceObject.ts")));
        QCOMPARE(receipt.error, QString());
        QStringList outcome;
        for (const ExchangeLine &line : receipt.lines)
            outcome << (line.ok ? QStringLiteral("ok") : line.reason);
        QCOMPARE(outcome,
                 QStringList({QStringLiteral("ok"), QStringLiteral("ok"),
                              QStringLiteral("محل فیزیکی بالاتر دریافت نشده است."), QStringLiteral("ok"),
                              QStringLiteral("کد محل فیزیکی با کد محل بالاتر آن سازگار نیست."),
                              QStringLiteral("انبار این محل دریافت نشده است."), QStringLiteral("ok"),
                              QStringLiteral("کالا دریافت نشده است."),
                              QStringLiteral("محل فیزیکی دریافت نشده است."),
                              QStringLiteral("کالا قبلا در این محل فیزیکی ثبت شده است.")}));
        QVERIFY(receipt.lines.at(7).text.endsWith(QStringLiteral("پافت نشد.")));
        pRestoreInstallation();
        // Under the warehouse's own root, its path running through the local keys.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(':', p.CodePhysical, p.NamePhysical, r.CodePhysical,"
                     " p.Router = r.Router || '{' || p.RecNo || '}'), ',' ORDER BY p.CodePhysical)"
                     " FROM Tbl_Clr_PhysicalPlace p JOIN Tbl_Clr_PhysicalPlace r ON r.Company = 1"
                     " AND r.RecNo = p.RNChild WHERE p.Company = 1 AND p.RefMaster IS NOT NULL")),
                 QStringLiteral("10101:قفسه ۱:101:t,10102:قفسه ۲:101:t"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(':', o.CodeObject, p.CodePhysical, m.RefMaster, m.RegistryKey)"
                     " FROM Tbl_Clr_PhysicalPlaceObject m JOIN Tbl_Clr_DefineObject o ON o.Company = 1 AND"
                     " o.RecNo = m.RNObject JOIN Tbl_Clr_PhysicalPlace p ON p.Company = 1 AND"
                     " p.RecNo = m.RNPhysical WHERE m.Company = 1")),
                 QStringLiteral("1000001:10101:4001:5"));
        // A second receipt adds only the place whose parent the first one took.
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        const ExchangeReceipt again =
            fReceive(QStringLiteral("PhysicalPlace"), folder.filePath(QStringLiteral("PhysicalPlace.ts")));
        QCOMPARE(again.lines.value(1).reason, QStringLiteral("قبلا دریافت شده است."));
        QVERIFY(again.lines.value(2).ok);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CodePhysical, ',' ORDER BY CodePhysical) FROM"
                                       " Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RefMaster IS NOT NULL")),
                 QStringLiteral("10101,10102,1010201"));
    }

    // The receive window lists the head office's items on a connection of its own and reports each row.
    void receiveWindow()
    {
        pRegisterExchangeForms(fClrExchangeKinds());
        ScriptedResponder::clear();
        TForm_Acc_ExchangeID form(*fClrExchangeKind(QStringLiteral("DefineObject")));
        QCOMPARE(form.objectName(), QStringLiteral("Form_Clr_DefineObjectID"));
        QCOMPARE(form.ADO_List, form.ADO_Master);
        QCOMPARE(form.ADO_List->recordCount(), 2);
        QCOMPARE(form.ADO_List->asString(QStringLiteral("NameScruple")), QStringLiteral("کارتن بزرگ"));
        ScriptedResponder::queueAnswer(fPath(QStringLiteral("DefineObject")));
        form.AclImportDataExecute();
        QCOMPARE(form.PageControl_Result->tabText(2), QStringLiteral("تراکنش هاي ناموفق(2)"));
        QVERIFY(form.ListView_Failure->item(0)->text().contains(QStringLiteral("قبلا دریافت شده است.")));
        QVERIFY(ScriptedResponder::shownTexts().constLast().startsWith(QStringLiteral("فایل از مسیر ")));

        // Places are only received; their list is of the items in places, with each place's path.
        QVERIFY(!Registry::fHasForm(QStringLiteral("TForm_Clr_PhysicalPlaceED")));
        TForm_Acc_ExchangeID places(*fClrExchangeKind(QStringLiteral("PhysicalPlace")));
        QCOMPARE(places.ADO_List, places.ADO_Master);
        places.RadioButton_Received->setChecked(true);
        places.pReload();
        QCOMPARE(places.ADO_List, places.ADO_Received);
        QCOMPARE(places.ADO_List->recordCount(), 1);
        QCOMPARE(places.ADO_List->asString(QStringLiteral("CodeObject")), QStringLiteral("1000001"));
        QCOMPARE(places.ADO_List->asString(QStringLiteral("NameRouter")),
                 QStringLiteral("انبار مرکزی->قفسه ۱"));
    }
};

QTEST_MAIN(tst_MasterExchange)
#include "tst_masterexchange.moc"
