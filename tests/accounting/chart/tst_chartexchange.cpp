#include "TestDatabase.h"
#include "chart/Unit_Acc_ChartExchange.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Progress.h"

#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// The titles of the waiting windows shown while it lives.
class WaitingWindows : public QObject
{
public:
    WaitingWindows() { qApp->installEventFilter(this); }
    QStringList titles;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *progress = qobject_cast<TForm_Progress *>(watched)) titles << progress->windowTitle();
        return false;
    }
};

// The program's connections on another database of the test server, under the installation role.
void pChartSettings()
{
    QVERIFY(run(
        QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein)"
                       " VALUES (1, 1, 3, 5) ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 1,"
                       " AccLenTotal = 3, AccLenMoein = 5")));
}

// Every row of the kinds exchanged, as text: what a receive must reproduce exactly.
QString fContents()
{
    return fSqlValue(QStringLiteral(
        "SELECT concat_ws('|',"
        " (SELECT string_agg(concat_ws(':', CodeGroup, NameGroup, NameGroupEN, TypeAccount), ',' ORDER BY "
        "CodeGroup)"
        "    FROM Tbl_Acc_DefineGroup WHERE Company = 1),"
        " (SELECT string_agg(concat_ws(':', T.CodeTotal, T.NameTotal, T.Active, G.CodeGroup), ',' ORDER BY "
        "CodeTotal)"
        "    FROM Tbl_Acc_DefineTotal T JOIN Tbl_Acc_DefineGroup G ON G.Company = T.Company AND G.RecNo = "
        "T.RefGroup"
        "   WHERE T.Company = 1),"
        " (SELECT string_agg(concat_ws(':', M.CodeMoein, M.NameMoein, M.Formal, T.CodeTotal), ',' ORDER BY "
        "CodeMoein)"
        "    FROM Tbl_Acc_DefineMoein M JOIN Tbl_Acc_DefineTotal T ON T.Company = M.Company AND T.RecNo = "
        "M.RefTotal"
        "   WHERE M.Company = 1),"
        " (SELECT string_agg(concat_ws(':', RecNo, CodePersona, NamePersona, FamilyPersona, Address), ','"
        "    ORDER BY RecNo) FROM Tbl_Acc_DefinePersona WHERE Company = 1),"
        " (SELECT string_agg(concat_ws(':', RecNo, CodeOther, NameOther, Active), ',' ORDER BY RecNo)"
        "    FROM Tbl_Acc_DefineOther WHERE Company = 1),"
        " (SELECT string_agg(concat_ws(':', RecNo, StateFormal, CodeFormal, NameFormal), ',' ORDER BY RecNo)"
        "    FROM View_Acc_ListFormal WHERE Company = 1 AND StateFormal IN (3, 4, 5, 6)),"
        " (SELECT string_agg(concat_ws(':', IndexTypeCostCenter, IndexTypeTask), ',')"
        "    FROM Tbl_Acc_DefineCostCenter WHERE Company = 1),"
        " (SELECT string_agg(concat_ws(':', Caption, TypeCompany, RegisterDate), ',')"
        "    FROM Tbl_Acc_DefineCompany WHERE Company = 1))"));
}

const QStringList Kinds{
    QStringLiteral("DefineGroup"),   QStringLiteral("DefineTotal"),   QStringLiteral("DefineMoein"),
    QStringLiteral("DefinePersona"), QStringLiteral("DefineOther"),   QStringLiteral("DefineCostCenter"),
    QStringLiteral("DefineProject"), QStringLiteral("DefineCompany"), QStringLiteral("DefineCredibility")};
} // namespace

// The chart and the detail accounts go from a head-office database to a branch database of the same server.
class tst_ChartExchange : public QObject
{
    Q_OBJECT

    QTemporaryDir vFiles;
    QString vBranch;
    QString vMaster;

    QString fPath(const QString &kind) const { return vFiles.filePath(kind + QStringLiteral(".ts")); }

    void pSend(const QString &kindName)
    {
        const ExchangeKind *kind = fExchangeKind(kindName);
        QVERIFY(kind);
        QList<int> keys;
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RecNo FROM %1 WHERE Company = 1 ORDER BY RecNo").arg(kind->table));
        while (q.next())
            keys << q.value(0).toInt();
        QCOMPARE(fSendExchange(*kind, keys, fPath(kindName)), QString());
    }

    ExchangeReceipt fReceive(const QString &kindName)
    {
        return fReceiveExchange(*fExchangeKind(kindName), fPath(kindName));
    }

    // Receives a file of other detail accounts (key, code, name) as that sender wrote it.
    ExchangeReceipt fReceiveOthers(const QString &database, int company,
                                   const QList<std::tuple<int, QString, QString>> &rows)
    {
        const ExchangeKind &kind = *fExchangeKind(QStringLiteral("DefineOther"));
        TransferTable file;
        file.marker = kind.table;
        file.fields = kind.fields;
        file.senderDatabase = database;
        file.senderCompany = company;
        for (const auto &[key, code, name] : rows)
            file.rows << QVariantList{key, QVariant(), code, name, QString(), true};
        const QString path = vFiles.filePath(QStringLiteral("others.ts"));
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
        Session.CompanyIsPrimary = true;
        Session.TransferRegistryKey = QStringLiteral("1");
        Session.AccLenGroup = 1;
        Session.AccLenTotal = 3;
        Session.AccLenMoein = 5;
        Session.AccLenKind[1] = 4;
        Session.AccLenKind[2] = 5;
        Session.AccLenKind[3] = 3;
        Session.AccLenKind[4] = 3;
        Session.AccLenKind[5] = 2;
        Session.AccLenKind[6] = 3;
        pChartSettings();
        // The branch takes the head office's detail keys 1000..1999 and makes its own from 5000.
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Rep.Tbl_DefineServer (RecNo, Company, ServerCode, Active, Self,"
            " LowID, HighID) VALUES (1, 1, 1, 1, 0, 1000, 1999), (2, 1, 2, 1, 1, 5000, 5999)")));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster, ServerName, UserName,"
                           " DataBaseName, RefCompany, RegistryKey) VALUES (1, 1, 0, ?, ?, ?, 1, 1)"),
            {TestDatabase::fServer(), TestDatabase::InstallationRole, vMaster}));

        TestDatabase::pUseDatabase(vMaster);
        pChartSettings();
        // Persian texts with the Persian yeh and kaf, a zero-width non-joiner and an apostrophe.
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroup (RecNo, Company, CodeGroup, NameGroup, NameGroupEN, TypeAccount)"
            " VALUES (1, 1, '1', 'دارایی‌های جاری', 'Current assets', 0), (2, 1, '2', "
            "'بدهی‌ها', "
            "'Debts', 1);"
            "INSERT INTO Tbl_Acc_DefineTotal (RecNo, Company, RefGroup, CodeTotal, NameTotal, Active, "
            "EssenceAccount)"
            " VALUES (1, 1, 1, '101', 'موجودی نقد و بانک', 1, 1), (2, 1, 2, '201', "
            "'حساب‌های "
            "پرداختنی', "
            "0, "
            "2);"
            "INSERT INTO Tbl_Acc_DefineMoein (RecNo, Company, RefTotal, CodeMoein, NameMoein, Formal, Active)"
            " VALUES (1, 1, 1, '10101', 'صندوق ریالی', '{2}', 1), (2, 1, 2, '20101', 'اسناد پرداختنی', "
            "'{1}{2}', 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (RecNo, Company, CodePersona, NamePersona, FamilyPersona, "
            "Address)"
            " VALUES (1001, 1, '00001', 'مریم', 'کیانی', 'کوچه‌ی ''یاس'' پلاک ۱۲');"
            "INSERT INTO Tbl_Acc_DefineOther (RecNo, Company, CodeOther, NameOther, Active)"
            " VALUES (1002, 1, '0001', 'سایر یک', 1), (1003, 1, '0002', 'سایر دو', 0);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter,"
            " IndexTypeCostCenter, IndexTypeTask) VALUES (1004, 1, '001', 'مرکز تولید', 1, 2);"
            "INSERT INTO Tbl_Acc_DefineProject (RecNo, Company, CodeProject, NameProject)"
            " VALUES (1005, 1, '01', 'پروژه‌ی یک');"
            "INSERT INTO Tbl_Acc_DefineCompany (RecNo, Company, CodeCompany, Caption, NameCompany, "
            "TypeCompany,"
            " RegisterDate) VALUES (1006, 1, '001', 'شرکت', 'شرکت نمونه', 1, '1405/01/01');"
            "INSERT INTO Tbl_Acc_DefineCredibility (RecNo, Company, CodeCredibility, NameCredibility)"
            " VALUES (1007, 1, '001', 'اعتبار یک')")));
        for (const QString &kind : Kinds)
            pSend(kind);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineOther WHERE RegistryKey = 1")),
                 QStringLiteral("2"));
        TestDatabase::pReconnectInstallation();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
        TestDatabase::fAsSuperuser(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(vMaster));
    }

    // Received twice, the rows are the head office's, text for text, and the second run adds nothing.
    void receiveTwice()
    {
        for (const QString &kind : Kinds) {
            const ExchangeReceipt first = fReceive(kind);
            QCOMPARE(first.error, QString());
            QVERIFY2(first.failure == 0, qPrintable(first.lines.value(0).reason));
        }
        const QString branch = fContents();
        TestDatabase::pUseDatabase(vMaster);
        const QString master = fContents();
        TestDatabase::pReconnectInstallation();
        QCOMPARE(branch.toUtf8(), master.toUtf8());
        QVERIFY(branch.contains(QStringLiteral("دارایی‌های جاری")));

        for (const QString &kind : Kinds) {
            const ExchangeReceipt again = fReceive(kind);
            QCOMPARE(again.error, QString());
            QCOMPARE(again.success, 0);
            QVERIFY(again.failure > 0);
            QVERIFY(again.lines.first().text.startsWith(QStringLiteral("امکان ذخیره ")));
        }
        QCOMPARE(fContents(), branch);
        // A received Moein hangs under the branch's own Kol; detail accounts keep the head office's keys.
        QCOMPARE(fSqlValue(
                     QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineMoein M JOIN Tbl_Acc_DefineTotal T"
                                    " ON T.Company = M.Company AND T.RecNo = M.RefTotal"
                                    " WHERE left(M.CodeMoein, 3) = T.CodeTotal AND M.RefMaster IS NOT NULL")),
                 QStringLiteral("2"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT RefMaster FROM Tbl_Acc_DefineOther WHERE RecNo = 1003")),
                 QStringLiteral("1003"));
    }

    // Rows of a detail file the branch must not take as they stand, and the head office's later edits.
    void detailRows_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("stored"); // the branch's row of that key afterwards

        QTest::newRow("edited on the head office") << 1002 << "0001"
                                                   << "سایر یکم" << true << ""
                                                   << "0001:سایر یکم";
        QTest::newRow("key outside the sender's range") << 7000 << "0009"
                                                        << "بیرون" << false << "محدوده"
                                                        << "";
        QTest::newRow("the branch's own key") << 5001 << "0009"
                                              << "خودی" << false << "محدوده"
                                              << "";
        QTest::newRow("key of another detail kind") << 1001 << "0009"
                                                    << "هم‌کلید" << false << "قبلا"
                                                    << "";
        QTest::newRow("code length") << 1500 << "09"
                                     << "کوتاه" << false << "رقمي"
                                     << "";
        QTest::newRow("code of another sender row") << 1501 << "0002"
                                                    << "دوباره" << false << "تعلق"
                                                    << "";
    }
    void detailRows()
    {
        QFETCH(int, recNo);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QFETCH(QString, reason);
        QFETCH(QString, stored);
        const ExchangeReceipt receipt = fReceiveOthers(vMaster, 1, {{recNo, code, name}});
        QCOMPARE(receipt.error, QString());
        QCOMPARE(receipt.lines.size(), 1);
        QCOMPARE(receipt.lines.first().ok, ok);
        QVERIFY2(receipt.lines.first().reason.contains(reason), qPrintable(receipt.lines.first().reason));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT CodeOther || ':' || NameOther FROM Tbl_Acc_DefineOther"
                                          " WHERE Company = 1 AND RecNo = ?"),
                           {recNo}),
                 stored);
    }

    // A file is refused whole, with nothing written, when it does not come from the head office or
    // names a row twice.
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("secondKey");
        QTest::newRow("another company") << QString() << 2 << 1601;
        QTest::newRow("another database") << "elsewhere" << 1 << 1601;
        QTest::newRow("one key twice") << QString() << 1 << 1600;
    }
    void refusedFiles()
    {
        QFETCH(QString, database);
        QFETCH(int, company);
        QFETCH(int, secondKey);
        const ExchangeReceipt receipt =
            fReceiveOthers(database.isEmpty() ? vMaster : database, company,
                           {{1600, QStringLiteral("0100"), QStringLiteral("یک")},
                            {secondKey, QStringLiteral("0101"), QStringLiteral("دو")}});
        QVERIFY(!receipt.error.isEmpty());
        QVERIFY(receipt.lines.isEmpty());
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineOther WHERE RecNo IN (1600, 1601)")),
            QStringLiteral("0"));
    }

    // The send window writes the rows its list shows, under the waiting window, and stamps them only once
    // the file is written.
    void sendWindow_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("stamped");
        QTest::newRow("written") << true << "0001";
        QTest::newRow("folder missing") << false << "";
    }
    void sendWindow()
    {
        QFETCH(bool, folderExists);
        QFETCH(QString, stamped);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefineOther SET RegistryKey = NULL")));
        ScriptedResponder::clear();
        TForm_Acc_ExchangeED form(*fExchangeKind(QStringLiteral("DefineOther")));
        const int code = form.ADO_List->fieldIndex(QStringLiteral("CodeOther"));
        form.ADO_List->setFilter(
            [code](const QVariantList &row) { return row.value(code) == QLatin1String("0001"); });
        const QString path =
            vFiles.filePath(folderExists ? QStringLiteral("shown.ts") : QStringLiteral("none/shown.ts"));
        ScriptedResponder::queueAnswer(path);
        WaitingWindows waiting;
        form.AclExportDataExecute();
        QCOMPARE(waiting.titles, QStringList{QStringLiteral("  در حال ارسال اطلاعات... لطفا منتظر بمانید!")});
        QCOMPARE(fSqlValue(
                     QStringLiteral("SELECT coalesce(string_agg(CodeOther, ','), '') FROM Tbl_Acc_DefineOther"
                                    " WHERE RegistryKey = 1")),
                 stamped);
        const QString last =
            ScriptedResponder::shownTexts().value(ScriptedResponder::shownTexts().size() - 1);
        QCOMPARE(last.startsWith(QStringLiteral("فایل در مسیر ")), folderExists);
        if (!folderExists) return;
        TransferTable file;
        file.marker = QStringLiteral("Tbl_Acc_DefineOther");
        file.fields = fExchangeKind(QStringLiteral("DefineOther"))->fields;
        QCOMPARE(fReadTransferFile(path, file), QString());
        QCOMPARE(file.rows.size(), 1);
    }

    // The receive window lists the head office's rows on a connection of its own and reports every row; the
    // waiting window shows while the file is taken.
    void receiveWindow()
    {
        ScriptedResponder::clear();
        TForm_Acc_ExchangeID form(*fExchangeKind(QStringLiteral("DefineOther")));
        QCOMPARE(form.ADO_List, form.ADO_Master);
        QCOMPARE(form.ADO_List->recordCount(), 2);
        ScriptedResponder::queueAnswer(fPath(QStringLiteral("DefineOther")));
        WaitingWindows waiting;
        form.AclImportDataExecute();
        QCOMPARE(waiting.titles,
                 QStringList{QStringLiteral("  در حال دریافت اطلاعات... لطفا منتظر بمانید!")});
        // "0001" took another name in detailRows: the head office's file brings its own back.
        QCOMPARE(form.PageControl_Result->tabText(0), QStringLiteral("تمامي تراکنش ها(2)"));
        QCOMPARE(form.PageControl_Result->tabText(1), QStringLiteral("تراکنش هاي موفق(1)"));
        QCOMPARE(form.PageControl_Result->tabText(2), QStringLiteral("تراکنش هاي ناموفق(1)"));
        QVERIFY(form.ListView_Success->item(0)->text().endsWith(QStringLiteral("با موفقیت ویرایش شد.")));
        QCOMPARE(form.ListView_All->count(), 2);
        QVERIFY(ScriptedResponder::shownTexts().constLast().startsWith(QStringLiteral("فایل از مسیر ")));
    }

    // With the counterpart out of reach the send window keeps to its full list and the receive window
    // shows the rows received before, each after saying so when the user asks for the counterpart.
    void unreachableCounterpart_data()
    {
        QTest::addColumn<bool>("send");
        QTest::addColumn<QString>("message");
        QTest::newRow("send") << true << "امکان اتصال به سرور فرعی وجود ندارد.";
        QTest::newRow("receive") << false << "امکان اتصال به سرور اصلی وجود ندارد.";
    }
    void unreachableCounterpart()
    {
        QFETCH(bool, send);
        QFETCH(QString, message);
        QVERIFY(run(QStringLiteral("UPDATE Clr.Tbl_TransferData SET DataBaseName = 'nowhere'")));
        ScriptedResponder::clear();
        const ExchangeKind &kind = *fExchangeKind(QStringLiteral("DefineOther"));
        if (send) {
            TForm_Acc_ExchangeED form(kind);
            form.RadioButton_Sent->click();
            QVERIFY(form.RadioButton_All->isChecked());
        } else {
            TForm_Acc_ExchangeID form(kind);
            QCOMPARE(form.ADO_List, form.ADO_Received);
            QCOMPARE(form.ADO_List->recordCount(), 2);
            form.RadioButton_All->click();
            QVERIFY(form.RadioButton_Received->isChecked());
        }
        QVERIFY(run(QStringLiteral("UPDATE Clr.Tbl_TransferData SET DataBaseName = ?"), {vMaster}));
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
    }

    // A server without a key range of its own never hands out a key a received detail account holds.
    void localKeysAfterReceive()
    {
        QVERIFY(run(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET Active = 0 WHERE Self = 1")));
        const ExchangeReceipt receipt =
            fReceiveOthers(vMaster, 1, {{1900, QStringLiteral("0050"), QStringLiteral("تازه")}});
        const int next = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("View_Acc_ListFormal"));
        QVERIFY(run(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET Active = 1 WHERE Self = 1")));
        QCOMPARE(receipt.success, 1);
        QVERIFY2(next > 1900, qPrintable(QString::number(next)));
    }
};

QTEST_MAIN(tst_ChartExchange)
#include "tst_chartexchange.moc"
