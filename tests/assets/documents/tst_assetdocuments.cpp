#include "AdministratorSession.h"
#include "AssetTestRows.h"
#include "FormMessages.h"
#include "ModalAction.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "Unit_Acc_Module.h"
#include "Unit_Ass_Module.h"
#include "Unit_Clr_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxWriter.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Ass_AssetAccount.h"
#include "documents/Unit_Ass_AssetExport.h"
#include "documents/Unit_Ass_AssetSave.h"
#include "documents/Unit_Ass_AssetStab.h"
#include "documents/Unit_Ass_DocumentSave.h"
#include "documents/Unit_Ass_ModifyPrice.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_TreeView.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Ass_AssetPerusal.h"
#include "reports/Unit_Ass_CardAsset.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "text/Money.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Strong1!pass");

// "-" when the statement is refused on a session of a user of its own holding the rights, else empty.
QString fRefusedAs(int user, const QString &name, const QList<int> &rights, const QString &sql,
                   const QVariantList &values)
{
    pAddUser(user, name, Password, rights);
    if (!fConnectAs(1, user, Password, name).isEmpty()) return QStringLiteral("no session");
    QString refused;
    {
        QSqlQuery q(QSqlDatabase::database(name));
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        refused = q.exec() ? QString() : QStringLiteral("-");
    }
    QSqlDatabase::removeDatabase(name);
    return refused;
}
// The renderer may shape digits as Arabic-Indic where the data holds Persian ones: both as Latin.
// An exit's version as its window reads it now.
QVariant fExitVersion(int recNo)
{
    return fRecordVersion(QStringLiteral("ass.export"), {QString::number(recNo)});
}

QString fDigits(QString text)
{
    for (QChar &c : text)
        if ((c.unicode() >= 0x0660 && c.unicode() <= 0x0669) ||
            (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9))
            c = QChar(u'0' + (c.unicode() & 0x0F));
    return text;
}

// The template rendered over the rows to a PDF's text; empty with a failure noted when it does not render.
QString fPrinted(const QString &name, const DataSet *rows)
{
    ReportEngine report;
    QString error;
    if (!report.loadTemplate(name + QStringLiteral(".fr3"), &error)) return QStringLiteral("load: ") + error;
    report.setDataSet(ReportDataSetFirst, rows);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    if (!report.exportPdf(pdf, &error)) return QStringLiteral("pdf: ") + error;
    return fDigits(fPdfText(pdf));
}
} // namespace

// The asset documents after acquisition, through their save functions as the windows and the headless
// callers use them: establishments (also from a workbook), exits that end threads and whose deletion
// gives them back exactly, store periods, price changes, the review's balances at its eight levels, and
// the server's refusals for a user's own role.
class tst_AssetDocuments : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int group = 0, group2 = 0, place = 0, place2 = 0;

    QVariantMap fAsset(const QString &name, const QString &total, const QString &dep = QStringLiteral("0"),
                       int g = 0, int p = 0) const
    {
        return {{QStringLiteral("RecNo"), 0},
                {QStringLiteral("RNGroup"), g ? g : group},
                {QStringLiteral("RNPlace"), p ? p : place},
                {QStringLiteral("RNCostCenter"), 74},
                {QStringLiteral("RNResponsible"), 72},
                {QStringLiteral("RNGranteePersona"), 72},
                {QStringLiteral("RNInventory"), 1},
                {QStringLiteral("NoDeliver"), 1},
                {QStringLiteral("RNProject"), 75},
                {QStringLiteral("NameAsset"), name},
                {QStringLiteral("ReceiptDate"), QStringLiteral("1400/05/01")},
                {QStringLiteral("IsExploit"), 1},
                {QStringLiteral("ExploitDate"), QStringLiteral("1400/05/01")},
                {QStringLiteral("CalculationDate"), QStringLiteral("1400/05/01")},
                {QStringLiteral("Total"), total},
                {QStringLiteral("DepStock"), dep},
                {QStringLiteral("MaxPricePaper"), QStringLiteral("1")}};
    }

    static QVariantMap fExit(int kind, const QString &date, const QList<int> &assets)
    {
        QVariantList rows;
        for (int a : assets)
            rows << QVariantMap{{QStringLiteral("RNAsset"), a}};
        return {{QStringLiteral("RecNo"), 0},           {QStringLiteral("IndexDocument"), kind},
                {QStringLiteral("DocumentDate"), date}, {QStringLiteral("OperativeDate"), date},
                {QStringLiteral("RefCellar"), 600},     {QStringLiteral("Rows"), rows}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterAssetsModule();
        QVERIFY(session.fOpen());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) "
            "VALUES (1, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active) VALUES"
            " (1, 71, '71', 'فروشنده', 1), (1, 72, '72', 'جمعدار', 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) "
            "VALUES"
            " (1, 74, '74', 'اداری', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
            " (1, 75, '75', 'عمومی', 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active) "
            "VALUES"
            " (600, 1, '600', 'انبار دارایی', '600', 1);"
            "INSERT INTO Main.Tbl_SystemManager (Company, AssStylePlaque, AssStabilizationDate, "
            "AssCalDepStab) "
            "VALUES (1, 2, '1402/12/29', 1) ON CONFLICT (Company) DO UPDATE SET AssStylePlaque = 2, "
            "AssStabilizationDate = '1402/12/29', AssCalDepStab = 1")));
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultEdict()"));
        const QString edict =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_DefineEdict WHERE CodeEdict = '05'"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Ass_DefineDepreciation (Company, RecNo, CodeDep, NameDep, "
                                "StyleDep, Value, RNEdict) VALUES (1, 1, '0501', 'ابزار', 1, 10, ?), (1, 2, "
                                "'0502', 'خودرو', 2, 25, ?)"),
                 {edict, edict}));
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultSpecies()"));
        const int kind =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_SpeciesAsset WHERE Code = '07'")).toInt();
        group = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'ابزار', 1, NULL)"), {kind})
                    .toInt();
        group2 = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'خودرو', 2, NULL)"), {kind})
                     .toInt();
        const int root = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_PlaceRoot()")).toInt();
        place = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, 'اتاق ۱')"), {root}).toInt();
        place2 = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, 'اتاق ۲')"), {root}).toInt();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Ass_PlaceCostCenter (Company, RecNo, RNPlcAss, RNCostCenter) "
                           "VALUES (1, 1, ?, 74), (1, 2, ?, 74)"),
            {place, place2}));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Ass_ResponsibleAsset (Company, RecNo, RNPlaceCost, RNFormal, "
                           "StartDate) VALUES (1, 1, 1, 72, '1400/01/01'), (1, 2, 2, 72, '1400/01/01')")));
    }

    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    // An establishment writes its header (the day after the establishment date), asset, state row, thread
    // from the day after the establishment date (its calculation date is earlier), and the opening row of
    // the accumulated depreciation brought in.
    void establishment()
    {
        const AssSavedDocument saved = fAssSaveEstablishment(
            fAsset(QStringLiteral("دریل"), QStringLiteral("1000000"), QStringLiteral("300000")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexDocument || ' ' || DocumentDate || ' ' || DocumentNo FROM "
                                  "Tbl_Ass_HeadAsset WHERE RecNo = ?"),
                   {saved.recNo}),
            QStringLiteral("3500 1403/01/01 1"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT t.IndexImport || ' ' || t.StartDate || ' ' || t.EndDate || ' ' || "
                            "t.CounterDay || ' ' || t.PricePaper::bigint || ' ' || c.DepStock::bigint FROM "
                            "Tbl_Ass_CalcThread t JOIN Tbl_Ass_CalcAsset c ON c.RNThread = t.RecNo WHERE "
                            "t.RefAsset = ?"),
                        {saved.asset}),
                 QStringLiteral("1 1403/01/01 1410/04/31 %1 700000 300000")
                     .arg(fDayCount(QStringLiteral("1400/05/01"), QStringLiteral("1403/01/01")) - 1));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT ActiveDate || ' ' || NoPlaque FROM Tbl_Ass_AssetModify WHERE RefRecNo = ?"),
                   {saved.asset}),
            QStringLiteral("1403/01/01 00000001"));
        pAssDeleteEstablishment(saved.asset);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT (SELECT count(*) FROM Tbl_Ass_DetailAsset) + (SELECT count(*) FROM "
                     "Tbl_Ass_AssetModify) + (SELECT count(*) FROM Tbl_Ass_CalcThread) + (SELECT "
                     "count(*) FROM Tbl_Ass_CalcAsset) + (SELECT count(*) FROM Tbl_Ass_PlaqueClaim)")),
                 QStringLiteral("0"));
    }

    // The establishment's checks hold for every caller, the window's or not.
    void establishmentChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("group") << "RNGroup" << QVariant(999) << "لطفا گروه دارایی را وارد کنید.";
        QTest::newRow("status") << "RNInventory" << QVariant(7) << "لطفا وضعیت دارایی را وارد کنید.";
        QTest::newRow("creation") << "NoDeliver" << QVariant(3) << "لطفاروش ایجاد را وارد کنید.";
        QTest::newRow("bought after establishment") << "IsExploit+ReceiptDate" << QVariant("1403/01/05")
                                                    << "تاریخ خرید باید قبل از تاریخ استقرار باشد.";
        QTest::newRow("used after establishment")
            << "ExploitDate" << QVariant("1403/01/05") << "تاریخ بهره برداری باید قبل از تاریخ استقرار باشد.";
        QTest::newRow("no cost") << "Total" << QVariant("0") << "قیمت تمام شده";
        QTest::newRow("negative book")
            << "DepStock" << QVariant("2000000") << "ارزش دفتری نمی تواند منفی باشد.";
        QTest::newRow("residual above book")
            << "MaxPricePaper" << QVariant("1000001") << "ارزش اسقاط باید کمتر از ارزش دفتری باشد";
    }
    void establishmentChecks()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        QVariantMap a = fAsset(QStringLiteral("x"), QStringLiteral("1000000"));
        // "IsExploit+" names an asset not in operation.
        if (field.startsWith(QLatin1String("IsExploit+"))) a[QStringLiteral("IsExploit")] = 0;
        a[field.section(u'+', -1)] = value;
        const QString error = fAssRefusal([&] { fAssSaveEstablishment(a); });
        QVERIFY2(error.contains(refusal), qPrintable(error));
    }

    // A sale ends the asset's active threads on the day before its date and takes it out of service;
    // deleting the sale gives the threads back exactly and leaves no row of it.
    void saleEndsThreads()
    {
        const int asset =
            fAssSaveEstablishment(fAsset(QStringLiteral("میز"), QStringLiteral("500000"))).asset;
        const QString before = fAssThreads(asset);
        const AssSavedDocument sale = fAssSaveExport(fExit(3521, QStringLiteral("1403/05/10"), {asset}));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexDeActive || ' ' || RNDeActive || ' ' || EndDate FROM "
                                       "Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                        {asset}),
                 QStringLiteral("1 %1 1403/05/09").arg(sale.recNo));
        QVERIFY(fAssRefusal([&] {
                    fAssSaveExport(fExit(3522, QStringLiteral("1403/06/01"), {asset}));
                }).contains(QStringLiteral("در وضعیتی نیست")));
        QVERIFY(fAssRefusal([&] { pAssDeleteEstablishment(asset); }).contains(QStringLiteral("عملیات بعدی")));
        // Saved again on another date, the threads end on the day before the new one.
        QVariantMap edit = fExit(3521, QStringLiteral("1403/07/01"), {asset});
        edit[QStringLiteral("RecNo")] = sale.recNo;
        fAssSaveExport(edit, fExitVersion(sale.recNo));
        QCOMPARE(fValue(QStringLiteral("SELECT EndDate FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"), {asset}),
                 QStringLiteral("1403/06/31"));
        pAssDeleteExport(sale.recNo);
        QCOMPARE(fAssThreads(asset), before);
        QCOMPARE(
            fValue(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Ass_HeadExport) + (SELECT count(*) FROM "
                                  "Tbl_Ass_DetailExport)")),
            QStringLiteral("0"));
    }

    // A deletion keeps each asset's cost and sale amounts (rounded to the rial); the other kinds keep none;
    // a negative amount is refused whoever calls.
    void deletionAmounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("costSell");
        QTest::addColumn<QString>("stored");
        QTest::newRow("deletion") << 3522 << "1000000.4"
                                  << "250000"
                                  << "1000000 250000";
        QTest::newRow("sale keeps none") << 3521 << "1000000"
                                         << "250000"
                                         << "0 0";
        QTest::newRow("negative cost") << 3522 << "-1"
                                       << "0"
                                       << "منفی";
        QTest::newRow("negative sale") << 3522 << "0"
                                       << "-5"
                                       << "منفی";
    }
    void deletionAmounts()
    {
        QFETCH(int, kind);
        QFETCH(QString, total);
        QFETCH(QString, costSell);
        QFETCH(QString, stored);
        const int asset =
            fAssSaveEstablishment(fAsset(QStringLiteral("قفسه"), QStringLiteral("400000"))).asset;
        QVariantMap doc = fExit(kind, QStringLiteral("1403/04/01"), {asset});
        doc[QStringLiteral("Rows")] = QVariantList{QVariantMap{{QStringLiteral("RNAsset"), asset},
                                                               {QStringLiteral("Total"), total},
                                                               {QStringLiteral("CostSell"), costSell}}};
        AssSavedDocument saved;
        const QString error = fAssRefusal([&] { saved = fAssSaveExport(doc); });
        if (stored == QStringLiteral("منفی")) {
            QVERIFY2(error.contains(stored), qPrintable(error));
            QCOMPARE(fValue(QStringLiteral("SELECT IndexDeActive FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                            {asset}),
                     QStringLiteral("0"));
        } else {
            QCOMPARE(error, QString());
            QCOMPARE(fValue(QStringLiteral("SELECT Total::bigint || ' ' || CostSell::bigint FROM "
                                           "Tbl_Ass_DetailExport WHERE RNAsset = ?"),
                            {asset}),
                     stored);
            pAssDeleteExport(saved.recNo);
        }
        pAssDeleteEstablishment(asset);
    }

    // The further information of the kinds that keep it is written over, under the right of the button
    // that opens it (none for a return); an accounting exit keeps none, another company's document is not
    // found, and a user's role cannot write the table itself.
    void exportInfo()
    {
        const int asset =
            fAssSaveEstablishment(fAsset(QStringLiteral("پروژکتور"), QStringLiteral("300000"))).asset;
        const AssSavedDocument out = fAssSaveExport(fExit(3520, QStringLiteral("1403/04/01"), {asset}));
        const AssSavedDocument back = fAssSaveExport(fExit(3505, QStringLiteral("1403/04/10"), {asset}));
        pAssSaveExportInfo(
            out.recNo,
            {{QStringLiteral("Name"), QStringLiteral("رضا")}, {QStringLiteral("Tel"), QStringLiteral("021")}},
            fExitVersion(out.recNo));
        pAssSaveExportInfo(out.recNo,
                           {{QStringLiteral("Name"), QStringLiteral("علی")},
                            {QStringLiteral("Address"), QStringLiteral("تهران")}},
                           fExitVersion(out.recNo));
        QCOMPARE(fValue(QStringLiteral("SELECT Name || ' ' || coalesce(Tel, '-') || ' ' || Address FROM "
                                       "Tbl_Ass_InfoExport WHERE RecNo = ?"),
                        {out.recNo}),
                 QStringLiteral("علی - تهران"));
        const AssSavedDocument sale = fAssSaveExport(fExit(3521, QStringLiteral("1403/05/01"), {asset}));
        QVERIFY(
            !fAssRefusal([&] { pAssSaveExportInfo(sale.recNo, {}, fExitVersion(sale.recNo)); }).isEmpty());
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Ass_HeadExport (Company, RecNo, FiscalYear, IndexDocument, "
                                "DocumentNo, DocumentDate, OperativeDate) VALUES (2, 9900, '1403/01/01', "
                                "3520, 1, '1403/01/01', '1403/01/01')")));
        // A user with the temporary exit's rights but not its button's, on a session of its own.
        pAddUser(84, QStringLiteral("keeper"), Password, {3592, 3593});
        const QString connection = QStringLiteral("keeper");
        QCOMPARE(fConnectAs(1, 84, Password, connection), QString());
        {
            QSqlQuery q(QSqlDatabase::database(connection));
            const auto refusal = [&](const QString &sql, int recNo) {
                q.prepare(sql);
                q.addBindValue(recNo);
                return q.exec() ? QString() : q.lastError().databaseText();
            };
            // As the window sends it, with the document's version read now.
            const QString save =
                QStringLiteral("SELECT dbo.SP_Ass_SaveExportInfo(x.r, '{\"Name\": \"x\"}',"
                               " Main.Fun_RecordVersion('ass.export', 1, ARRAY[x.r::text])) FROM"
                               " (SELECT ?::integer AS r) x");
            QVERIFY(!refusal(save, out.recNo).isEmpty());
            QCOMPARE(refusal(save, back.recNo), QString());
            QVERIFY(refusal(save, 9900).contains(QStringLiteral("رسید وجود ندارد")));
            QVERIFY(!refusal(QStringLiteral("UPDATE Tbl_Ass_InfoExport SET Name = 'y' WHERE RecNo = ?"),
                             out.recNo)
                         .isEmpty());
        }
        QSqlDatabase::removeDatabase(connection);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Name, ' ' ORDER BY RecNo) FROM Tbl_Ass_InfoExport")),
            QStringLiteral("علی x"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Ass_HeadExport WHERE Company = 2")));
        for (int recNo : {sale.recNo, back.recNo, out.recNo})
            pAssDeleteExport(recNo);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_InfoExport")), QStringLiteral("0"));
        pAssDeleteEstablishment(asset);
    }

    // The counter accounts of an exit or a price change, on its header, follow the subsidiary account's
    // levels as a voucher line's do; none once the voucher was issued, none without the account button's
    // right, none on a kind that keeps them elsewhere.
    void documentAccounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("accounts");
        QTest::addColumn<QString>("refusal");
        const QVariantMap taken{{QStringLiteral("AccRNMoein"), 90},
                                {QStringLiteral("AccRNPersona"), 71},
                                {QStringLiteral("AccRNCostCenter"), 74}};
        QTest::newRow("sale") << 3521 << taken << QString();
        QTest::newRow("price change") << 3543 << taken << QString();
        QVariantMap noCenter = taken;
        noCenter.remove(QStringLiteral("AccRNCostCenter"));
        QTest::newRow("deletion without its cost centre")
            << 3522 << noCenter << QStringLiteral("حساب هزینه:");
        QVariantMap project = taken;
        project[QStringLiteral("AccRNProject")] = 75;
        QTest::newRow("donation with an activity not taken")
            << 3524 << project << QStringLiteral("حساب مقابل:");
        QTest::newRow("posted") << 3523 << taken << QStringLiteral("حسابداری صادر شده");
        QTest::newRow("no button right") << 3521 << taken << QStringLiteral("-");
        QTest::newRow("store transfer") << 3525 << taken << QStringLiteral("-");
    }
    void documentAccounts()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, accounts);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, "
                                    "Formal, Active) VALUES (1, 90, '2101', 'بستانکاران', '{2}{4}', 1) "
                                    "ON CONFLICT DO NOTHING")));
        const int asset =
            fAssSaveEstablishment(fAsset(QStringLiteral("میز"), QStringLiteral("500000"))).asset;
        const AssSavedDocument doc =
            kind == 3543 ? fAssSavePriceChange({{QStringLiteral("RecNo"), 0},
                                                {QStringLiteral("DocumentDate"), "1403/07/05"},
                                                {QStringLiteral("OperativeDate"), "1403/07/01"},
                                                {QStringLiteral("IndexStatus"), 5},
                                                {QStringLiteral("Price"), "1000"},
                                                {QStringLiteral("RNAsset"), asset}})
                         : fAssSaveExport(fExit(kind, QStringLiteral("1403/07/01"), {asset}));
        const QString table =
            kind == 3543 ? QStringLiteral("Tbl_Ass_HeadModify") : QStringLiteral("Tbl_Ass_HeadExport");
        if (QTest::currentDataTag() == QByteArrayLiteral("posted"))
            QVERIFY(
                fRun(QStringLiteral("UPDATE %1 SET AdvertNo = 1 WHERE RecNo = ?").arg(table), {doc.recNo}));
        QString error;
        if (QTest::currentDataTag() == QByteArrayLiteral("no button right")) {
            // The exit's own rights without its account button's.
            error = fRefusedAs(85, QStringLiteral("seller"), {3600, 3601},
                               QStringLiteral("SELECT dbo.SP_Ass_SaveDocumentAccount(?, ?, ?::jsonb)"),
                               {kind, doc.recNo, fAssJson(accounts)});
        } else {
            error = fAssRefusal([&] { pAssSaveDocumentAccount(kind, doc.recNo, accounts); });
            if (kind == 3525 && !error.isEmpty()) error = QStringLiteral("-");
        }
        if (refusal.isEmpty()) {
            QCOMPARE(error, QString());
            QCOMPARE(fValue(QStringLiteral(
                                "SELECT AccRNMoein || ' ' || AccRNPersona || ' ' || AccRNCostCenter FROM "
                                "%1 WHERE RecNo = ?")
                                .arg(table),
                            {doc.recNo}),
                     QStringLiteral("90 71 74"));
        } else {
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(
                fValue(QStringLiteral("SELECT coalesce(AccRNMoein, 0) FROM %1 WHERE RecNo = ?").arg(table),
                       {doc.recNo}),
                QStringLiteral("0"));
        }
        QVERIFY(fRun(QStringLiteral("UPDATE %1 SET AdvertNo = 0 WHERE RecNo = ?").arg(table), {doc.recNo}));
        if (kind == 3543)
            pAssDeletePriceChange(doc.recNo);
        else
            pAssDeleteExport(doc.recNo);
        pAssDeleteEstablishment(asset);
    }

    // A transfer to the store opens a period per asset and ends no thread; the return closes it on the day
    // before; deleting the return opens it again, deleting the transfer removes it.
    void storePeriods()
    {
        const int asset =
            fAssSaveEstablishment(fAsset(QStringLiteral("صندلی"), QStringLiteral("200000"))).asset;
        const QString threads = fAssThreads(asset);
        const AssSavedDocument out = fAssSaveExport(fExit(3525, QStringLiteral("1403/03/01"), {asset}));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT StartDate || ' ' || coalesce(EndDate, '-') FROM Tbl_Ass_ProtectCellar "
                            "WHERE RefAsset = ?"),
                        {asset}),
                 QStringLiteral("1403/03/01 -"));
        QCOMPARE(fAssThreads(asset), threads);
        // In the store: no sale, and only a return from the store takes it.
        QVERIFY(!fAssRefusal([&] {
                     fAssSaveExport(fExit(3521, QStringLiteral("1403/04/01"), {asset}));
                 }).isEmpty());
        const AssSavedDocument back = fAssSaveExport(fExit(3506, QStringLiteral("1403/06/01"), {asset}));
        QCOMPARE(
            fValue(QStringLiteral("SELECT EndDate FROM Tbl_Ass_ProtectCellar WHERE RefAsset = ?"), {asset}),
            QStringLiteral("1403/05/31"));
        QVERIFY(fAssRefusal([&] { pAssDeleteExport(out.recNo); }).contains(QStringLiteral("عملیات بعدی")));
        pAssDeleteExport(back.recNo);
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(EndDate, '-') || coalesce(RefImport::text, '-') FROM "
                                       "Tbl_Ass_ProtectCellar WHERE RefAsset = ?"),
                        {asset}),
                 QStringLiteral("--"));
        pAssDeleteExport(out.recNo);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_ProtectCellar")), QStringLiteral("0"));
        QCOMPARE(fAssThreads(asset), threads);
    }

    // A revaluation with a new life ends the thread on the day before and starts one from the effective
    // date; a decrease writes only its state row and may not exceed the book value; deleting the change
    // gives the threads back exactly.
    void priceChanges()
    {
        const int asset =
            fAssSaveEstablishment(fAsset(QStringLiteral("کمد"), QStringLiteral("800000"))).asset;
        const QString before = fAssThreads(asset);
        QVariantMap change{{QStringLiteral("RecNo"), 0},
                           {QStringLiteral("DocumentDate"), "1403/07/05"},
                           {QStringLiteral("OperativeDate"), "1403/07/01"},
                           {QStringLiteral("IndexStatus"), 1},
                           {QStringLiteral("Price"), "300000"},
                           {QStringLiteral("NewValue"), 5},
                           {QStringLiteral("RNAsset"), asset}};
        QVariantMap wrongDay = change;
        wrongDay[QStringLiteral("OperativeDate")] = QStringLiteral("1403/07/02");
        QVERIFY(fAssRefusal([&] { fAssSavePriceChange(wrongDay); }).contains(QStringLiteral("اول ماه")));
        const AssSavedDocument renewal = fAssSavePriceChange(change);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(Ranking || ':' || IndexImport || ':' || IndexDeActive || ':' "
                            "|| StartDate || ':' || EndDate, ' ' ORDER BY Ranking) FROM Tbl_Ass_CalcThread "
                            "WHERE RefAsset = ?"),
                        {asset}),
                 QStringLiteral("1:1:2:1403/01/01:1403/06/31 2:6:0:1403/07/01:1408/06/31"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT max(Ranking) || ' ' || max(Value) FROM Tbl_Ass_AssetModify WHERE "
                                  "RefRecNo = ? AND RefModify = ?"),
                   {asset, renewal.recNo}),
            QStringLiteral("2 5"));
        QVariantMap decrease = change;
        decrease[QStringLiteral("IndexStatus")] = 5;
        decrease[QStringLiteral("OperativeDate")] = QStringLiteral("1403/08/01");
        decrease[QStringLiteral("Price")] = QStringLiteral("300001");
        QVERIFY(
            fAssRefusal([&] { fAssSavePriceChange(decrease); }).contains(QStringLiteral("بیشتر از ارزش")));
        pAssDeletePriceChange(renewal.recNo);
        QCOMPARE(fAssThreads(asset), before);
        decrease[QStringLiteral("Price")] = QStringLiteral("800000");
        const AssSavedDocument loss = fAssSavePriceChange(decrease);
        QCOMPARE(fAssThreads(asset), before);
        pAssDeletePriceChange(loss.recNo);
        QCOMPARE(
            fValue(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Ass_HeadModify) + (SELECT count(*) FROM "
                                  "Tbl_Ass_DetailModify) + (SELECT count(*) FROM Tbl_Ass_AssetModify WHERE "
                                  "RefModify IS NOT NULL)")),
            QStringLiteral("0"));
    }

    // The purchase of a renewal: saved with its seller and worked-out cost price; refused for a
    // revaluation, a negative amount, an unknown seller, a posted or depreciated change and a user without
    // the amounts' right.
    void priceChangeAmounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("amounts");
        QTest::addColumn<QString>("refusal");
        const QVariantMap bought{{QStringLiteral("RialDiscount"), "10000"},
                                 {QStringLiteral("CentDiscount"), "10"},
                                 {QStringLiteral("PriceFix"), "5000"},
                                 {QStringLiteral("FactorNo"), "F-1"},
                                 {QStringLiteral("RNPersona"), 71}};
        QTest::newRow("renewal with its seller") << 1 << bought << QString();
        QTest::newRow("revaluation") << 3 << bought << QStringLiteral("مبلغ خرید ندارند");
        QVariantMap negative = bought;
        negative[QStringLiteral("PriceOther")] = QStringLiteral("-1");
        QTest::newRow("negative cost") << 2 << negative << QStringLiteral("منفی");
        QVariantMap stranger = bought;
        stranger[QStringLiteral("RNPersona")] = 74;
        QTest::newRow("unknown seller") << 1 << stranger << QStringLiteral("فروشنده وجود ندارد");
        QTest::newRow("posted") << 1 << bought << QStringLiteral("حسابداری صادر شده");
        QTest::newRow("depreciated") << 1 << bought << QStringLiteral("استهلاک محاسبه شده");
        QTest::newRow("no amounts right") << 1 << bought << QStringLiteral("-");
        QTest::newRow("another company's change") << 1 << bought << QStringLiteral("سند وجود ندارد");
    }
    void priceChangeAmounts()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, amounts);
        QFETCH(QString, refusal);
        const QByteArray tag = QTest::currentDataTag();
        const int asset =
            fAssSaveEstablishment(fAsset(QStringLiteral("دستگاه"), QStringLiteral("800000"))).asset;
        const AssSavedDocument doc = fAssSavePriceChange({{QStringLiteral("RecNo"), 0},
                                                          {QStringLiteral("DocumentDate"), "1403/07/05"},
                                                          {QStringLiteral("OperativeDate"), "1403/07/01"},
                                                          {QStringLiteral("IndexStatus"), kind},
                                                          {QStringLiteral("Price"), "300000"},
                                                          {QStringLiteral("NewValue"), 5},
                                                          {QStringLiteral("RNAsset"), asset}});
        if (tag == "posted")
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Ass_HeadModify SET AdvertNo = 1 WHERE RecNo = ?"),
                         {doc.recNo}));
        if (tag == "depreciated")
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Ass_CalcAsset (Company, RecNo, RNThread, Ranking, Date, "
                                    "DepStock) SELECT 1, 9000, max(RecNo), 2, '1403/07/30', 100 FROM "
                                    "Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                     {asset}));
        QString error;
        if (tag == "no amounts right") {
            // The account button's right without the amounts' edit right.
            error = fRefusedAs(86, QStringLiteral("buyer"), {3577, 3623},
                               QStringLiteral("SELECT dbo.SP_Ass_SavePriceChangeAmounts(?, ?::jsonb)"),
                               {doc.recNo, fAssJson(amounts)});
        } else if (tag == "another company's change") {
            // The key of a change of company 2, from a session of company 1.
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Ass_HeadModify (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
                "DocumentDate, OperativeDate, IndexStatus, Price) VALUES (2, 9100, '1403/01/01', 3543, 1, "
                "'1403/07/05', '1403/07/01', 1, 5)")));
            error = fAssRefusal([&] { pAssSavePriceChangeAmounts(9100, amounts, 0); });
            QCOMPARE(
                fValue(QStringLiteral("SELECT RialDiscount::bigint FROM Tbl_Ass_HeadModify WHERE Company = 2 "
                                      "AND RecNo = 9100")),
                QStringLiteral("0"));
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Ass_HeadModify WHERE Company = 2")));
        } else {
            error = fAssRefusal([&] {
                pAssSavePriceChangeAmounts(
                    doc.recNo, amounts,
                    fRecordVersion(QStringLiteral("ass.modify"), {QString::number(doc.recNo)}));
            });
        }
        const QString saved = fValue(
            QStringLiteral(
                "SELECT Price::bigint || ' ' || RialCentDiscount::bigint || ' ' || Total::bigint || ' ' || "
                "coalesce(RNPersona, 0) || ' ' || coalesce(FactorNo, '-') FROM Tbl_Ass_HeadModify "
                "WHERE RecNo = ?"),
            {doc.recNo});
        if (refusal.isEmpty()) {
            QCOMPARE(error, QString());
            // 300,000 less 10,000 and 10% (30,000), plus 5,000 of installation.
            QCOMPARE(saved, QStringLiteral("300000 30000 265000 71 F-1"));
        } else {
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(saved, QStringLiteral("300000 0 300000 0 -"));
        }
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Ass_CalcAsset WHERE RecNo = 9000")));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Ass_HeadModify SET AdvertNo = 0 WHERE RecNo = ?"), {doc.recNo}));
        pAssDeletePriceChange(doc.recNo);
        pAssDeleteEstablishment(asset);
    }

    // The account window of a renewal holds its purchase beside the counter account: a price typed there
    // is the change's new amount, and the change's threads follow it; a revaluation shows no purchase.
    void priceChangeAccountWindow()
    {
        const int asset =
            fAssSaveEstablishment(fAsset(QStringLiteral("پرس"), QStringLiteral("800000"))).asset;
        QVariantMap change{{QStringLiteral("RecNo"), 0},
                           {QStringLiteral("DocumentDate"), "1403/07/05"},
                           {QStringLiteral("OperativeDate"), "1403/07/01"},
                           {QStringLiteral("IndexStatus"), 1},
                           {QStringLiteral("Price"), "300000"},
                           {QStringLiteral("NewValue"), 5},
                           {QStringLiteral("RNAsset"), asset}};
        const AssSavedDocument renewal = fAssSavePriceChange(change);
        {
            TForm_Ass_AssetAccount account;
            account.pManagerForm(3543);
            account.pSetDocument(renewal.recNo);
            QVERIFY(!account.GroupBox_Amounts->isHidden() && account.GroupBox_Amounts->isEnabled());
            QCOMPARE(account.MyEdit_Price->text(), QStringLiteral("300,000"));
            account.AclEdit->trigger();
            QVERIFY(account.AclOk->isEnabled());
            account.MyEdit_Price->setText(QStringLiteral("350000"));
            account.MyEdit_RialDiscount->setText(QStringLiteral("10000"));
            account.MyEdit_FactorNo->setText(QStringLiteral("F-2"));
            account.pCalculate();
            QCOMPARE(account.MyEdit_Total->text(), QStringLiteral("340,000"));
            account.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            QVERIFY(account.vSaved);
        }
        QCOMPARE(fValue(QStringLiteral("SELECT Price::bigint || ' ' || Total::bigint || ' ' || FactorNo FROM "
                                       "Tbl_Ass_HeadModify WHERE RecNo = ?"),
                        {renewal.recNo}),
                 QStringLiteral("350000 340000 F-2"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Total::bigint || ':' || IndexDeActive, ' ' ORDER BY "
                                  "Ranking) FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                   {asset}),
            QStringLiteral("800000:2 350000:0"));
        pAssDeletePriceChange(renewal.recNo);
        change[QStringLiteral("IndexStatus")] = 3;
        const AssSavedDocument revaluation = fAssSavePriceChange(change);
        {
            TForm_Ass_AssetAccount account;
            account.pManagerForm(3543);
            account.pSetDocument(revaluation.recNo);
            QVERIFY(account.GroupBox_Amounts->isHidden());
            account.AclEdit->trigger();
            account.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
        }
        pAssDeletePriceChange(revaluation.recNo);
        pAssDeleteEstablishment(asset);
    }

    // The exit window prints the document shown, its header on each asset's row with the deletion's
    // amounts and their sums; the price-change window prints its list.
    void documentListPrints()
    {
        const int asset =
            fAssSaveEstablishment(fAsset(QStringLiteral("کابینت"), QStringLiteral("400000"))).asset;
        const int other =
            fAssSaveEstablishment(fAsset(QStringLiteral("چاپگر"), QStringLiteral("600000"))).asset;
        QVariantMap scrap = fExit(3522, QStringLiteral("1403/04/01"), {asset});
        scrap[QStringLiteral("FullDes")] = QStringLiteral("اسقاط انبار");
        scrap[QStringLiteral("Rows")] = QVariantList{QVariantMap{{QStringLiteral("RNAsset"), asset},
                                                                 {QStringLiteral("Total"), "1000000"},
                                                                 {QStringLiteral("CostSell"), "250000"}}};
        const AssSavedDocument deletion = fAssSaveExport(scrap);
        const AssSavedDocument change = fAssSavePriceChange({{QStringLiteral("RecNo"), 0},
                                                             {QStringLiteral("DocumentDate"), "1403/07/05"},
                                                             {QStringLiteral("OperativeDate"), "1403/07/01"},
                                                             {QStringLiteral("IndexStatus"), 2},
                                                             {QStringLiteral("Price"), "123456"},
                                                             {QStringLiteral("RNAsset"), other}});
        {
            TForm_Ass_AssetExport exits;
            exits.pManagerForm(3522);
            QVERIFY(exits.ADO_Export->locate({QStringLiteral("RecNo")}, {deletion.recNo}));
            QCOMPARE(exits.fReportTemplate(), QStringLiteral("Rep_Ass_ReportAssetExport"));
            QCOMPARE(exits.ADO_Report->recordCount(), 1);
            QCOMPARE(exits.ADO_Report->asString(QStringLiteral("ttl")), exits.windowTitle());
            QCOMPARE(fAssMoney(exits.ADO_Report->value(QStringLiteral("Difference"))).toString(),
                     QStringLiteral("750000"));
            const QString text = fPrinted(QStringLiteral("Rep_Ass_ReportAssetExport"), exits.ADO_Report);
            for (const QString &shown :
                 {QStringLiteral("کابینت"), QStringLiteral("اسقاط انبار"), QStringLiteral("1,000,000"),
                  QStringLiteral("250,000"), QStringLiteral("750,000"), QStringLiteral("1403/04/01")})
                QVERIFY2(text.contains(fDigits(fFoldedText(shown))), qPrintable(shown + u'\n' + text));
        }
        {
            TForm_Ass_ModifyPrice changes;
            QCOMPARE(changes.ADO_Modify->recordCount(), 1);
            const QString text = fPrinted(QStringLiteral("Rep_Ass_DefineEdict"), changes.ADO_Modify);
            for (const QString &shown :
                 {QStringLiteral("چاپگر"), QStringLiteral("123,456"), QStringLiteral("تعويض و نو سازي")})
                QVERIFY2(text.contains(fDigits(fFoldedText(shown))), qPrintable(shown + u'\n' + text));
            QVERIFY(changes.findChild<QAction *>(QStringLiteral("AclPrintPreview")));
            // A renewal with the old life takes no rate; its asset's method is shown; a saved change keeps
            // its kind.
            QVERIFY(!changes.MyEdit_Value->isVisibleTo(&changes));
            QVERIFY(changes.Edit_InitialMethod->text().contains(QStringLiteral(" سال")));
            changes.AclEdit->trigger();
            QVERIFY(changes.MyEdit_FullDes->isEnabled() && !changes.MyEdit_FullDes->isReadOnly());
            QVERIFY(!changes.ComboBox_Status->isEnabled());
            changes.AclUndo->trigger();
        }
        pAssDeletePriceChange(change.recNo);
        pAssDeleteExport(deletion.recNo);
        pAssDeleteEstablishment(asset);
        pAssDeleteEstablishment(other);
    }

    // The card of an established and renewed asset: both threads, the establishment and the renewal on the
    // cost price page, the first state alone on the transfer, rate and plaque pages (a price change is none
    // of those); the merged view disables the sort, which comes back as chosen; the transfers page prints
    // over its own template. The review offers the card at the plaque level only.
    void assetCard()
    {
        const int asset = fAssSaveEstablishment(fAsset(QStringLiteral("میز کارت"), QStringLiteral("900000"),
                                                       QStringLiteral("90000")))
                              .asset;
        const AssSavedDocument renewal = fAssSavePriceChange({{QStringLiteral("RecNo"), 0},
                                                              {QStringLiteral("DocumentDate"), "1403/07/05"},
                                                              {QStringLiteral("OperativeDate"), "1403/07/01"},
                                                              {QStringLiteral("IndexStatus"), 1},
                                                              {QStringLiteral("Price"), "300000"},
                                                              {QStringLiteral("NewValue"), 5},
                                                              {QStringLiteral("RNAsset"), asset}});
        TForm_Ass_CardAsset card;
        card.pManagerForm(asset);
        QCOMPARE(card.Edit_NameAsset->text(), QStringLiteral("میز کارت"));
        QVERIFY(card.Edit_Method->text().startsWith(QStringLiteral("مستقیم ")));
        QVERIFY(!card.CheckBox_NotExploit->isChecked());
        QCOMPARE(card.ADO_Thread->recordCount(), 2);
        QCOMPARE(card.ADO_Thread->valueAt(1, QStringLiteral("NameImport")).toString(),
                 QStringLiteral("تعویض و نوسازی(با عمر جدید)"));
        QCOMPARE(card.ADO_Price->recordCount(), 2);
        QStringList prices;
        for (int row = 0; row < 2; ++row)
            prices << card.ADO_Price->valueAt(row, QStringLiteral("NameDocument")).toString() + u' ' +
                          QString::number(card.ADO_Price->valueAt(row, QStringLiteral("Total")).toDouble(),
                                          'f', 0);
        prices.sort();
        QCOMPARE(prices, QStringList({QStringLiteral("استقرار دارايي 900000"),
                                      QStringLiteral("تعويض و نو سازي(با عمر جديد) 300000")}));
        for (DataSet *list : {card.ADO_Place, card.ADO_Method, card.ADO_Plaque})
            QCOMPARE(list->recordCount(), 1);
        QVERIFY(card.ADO_Method->valueAt(0, QStringLiteral("NameGroup"))
                    .toString()
                    .startsWith(QStringLiteral("مستقیم ")));
        QCOMPARE(card.ADO_Calc->recordCount(), 1);
        card.RadioButton_ByThread->click();
        card.RadioButton_Merged->click();
        QVERIFY(!card.RadioButton_ByDate->isEnabled());
        QCOMPARE(card.ADO_Calc->value(QStringLiteral("Des")).toString(), QStringLiteral("محاسبه استهلاك"));
        card.RadioButton_Split->click();
        QVERIFY(card.RadioButton_ByThread->isEnabled() && card.RadioButton_ByThread->isChecked());
        QCOMPARE(card.fTemplate(), QStringLiteral("Rep_Ass_CardAsset"));
        card.PageControl->setCurrentIndex(1);
        QCOMPARE(card.fTemplate(), QStringLiteral("Rep_Ass_CardAsset_Place"));
        // Each template prints the rows of the list it stands for, and the print's fixed memos are kept.
        for (const auto &[name, rows, field] :
             {std::tuple{QStringLiteral("Rep_Ass_CardAsset"), card.ADO_Calc, QStringLiteral("Date")},
              std::tuple{QStringLiteral("Rep_Ass_CardAsset_Place"), card.ADO_Place,
                         QStringLiteral("NamePlace")}}) {
            ReportEngine report;
            QString error;
            QVERIFY2(report.loadTemplate(name + QStringLiteral(".fr3"), &error), qPrintable(error));
            report.setDataSet(ReportDataSetFirst, card.ADO_Thread);
            report.setDataSet(ReportDataSetSecond, rows);
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
            QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
            const QString shown = rows->valueAt(0, field).toString();
            QVERIFY(!shown.isEmpty());
            QVERIFY2(fDigits(fPdfText(pdf)).contains(fDigits(fFoldedText(shown))),
                     qPrintable(name + u' ' + shown));
        }
        QCOMPARE(card.property("AssPrintMemos").toMap().value(QStringLiteral("Memo_NameAsset")).toString(),
                 QStringLiteral("میز کارت"));

        TForm_Ass_AssetPerusal review;
        QVERIFY(!review.AclCardAsset->isEnabled());
        review.AclLevels.at(7)->trigger();
        QVERIFY(review.AclCardAsset->isEnabled());
        // From the kind straight into the place: the path names the kind, the columns the place; back
        // stands on the kind drilled from, and the place can be drilled into again.
        review.AclLevels.at(0)->trigger();
        QVERIFY(!review.AclDrills.at(0)->isEnabled() && !review.AclCardAsset->isEnabled());
        QVERIFY(review.ADO_Perusal->recordCount() > 0);
        review.ADO_Perusal->last();
        const QVariant kindRow = review.ADO_Perusal->value(QStringLiteral("RecNo"));
        review.AclDrills.at(2)->trigger();
        QVERIFY(review.Label_Path->text().startsWith(QStringLiteral("نوع دارایی:")));
        QVERIFY(!review.AclDrills.at(2)->isEnabled());
        QCOMPARE(review.MyDBGrid_Perusal->Columns()[0]->Title().Caption(), QStringLiteral("کد محل استقرار"));
        review.AclBackLevel->trigger();
        QVERIFY(review.AclDrills.at(2)->isEnabled());
        QCOMPARE(review.ADO_Perusal->value(QStringLiteral("RecNo")), kindRow);
        QCOMPARE(review.MyDBGrid_Perusal->Columns()[0]->Title().Caption(), QStringLiteral("کد نوع دارایی"));
        pAssDeletePriceChange(renewal.recNo);
        pAssDeleteEstablishment(asset);
    }

    // The plaque list of review rows: one row a plaque with the review's own amounts for it (their sum is
    // the row's), and its latest exit; two rows list the plaques of both. The status filter keeps the
    // assets with a chosen event in the period: sold keeps the sold one alone. The window's status box
    // checks and clears its options, and a changed period warns until the review is fetched again.
    void plaqueListAndStatus()
    {
        const int kind =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_SpeciesAsset WHERE Code = '07'")).toInt();
        const int own =
            fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'فهرست', 1, NULL)"), {kind})
                .toInt();
        const int own2 =
            fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'فهرست ۲', 1, NULL)"), {kind})
                .toInt();
        const int kept =
            fAssSaveEstablishment(fAsset(QStringLiteral("ماند"), QStringLiteral("400000"), "0", own)).asset;
        const int sold =
            fAssSaveEstablishment(fAsset(QStringLiteral("رفت"), QStringLiteral("600000"), "60000", own))
                .asset;
        const int other =
            fAssSaveEstablishment(fAsset(QStringLiteral("دیگر"), QStringLiteral("700000"), "0", own2)).asset;
        const AssSavedDocument sale = fAssSaveExport(fExit(3521, QStringLiteral("1403/09/01"), {sold}));
        const QString none =
            QStringLiteral("ARRAY[NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL]::integer[]");
        const auto circuit = [&](const QString &rows, const QString &columns) {
            return fValue(
                QStringLiteral("SELECT %1 FROM dbo.Fun_Ass_AssetCircuit('Group', %2, %3, '1403/01/01', "
                               "'1403/12/30', NULL, 1)")
                    .arg(columns, none, rows));
        };
        const QString amounts =
            QStringLiteral("sum(StartTotal) || ' ' || sum(SumTotal) || ' ' || sum(SellTotal) || "
                           "' ' || sum(EndTotal) || ' ' || sum(SellDep) || ' ' || sum(EndDep) "
                           "|| ' ' || sum(Paper)");
        QCOMPARE(circuit(QStringLiteral("ARRAY[%1]").arg(own), amounts),
                 fValue(QStringLiteral("SELECT %1 FROM dbo.Fun_Ass_AssetPerusal('Group', %2, '1403/01/01', "
                                       "'1403/12/30', 1) WHERE RecNo = ?")
                            .arg(amounts, none),
                        {own}));
        QCOMPARE(
            circuit(QStringLiteral("ARRAY[%1]").arg(own),
                    QStringLiteral("string_agg(NameAsset || ':' || coalesce(ExportDate, '-'), ' ' ORDER BY "
                                   "NameAsset)")),
            QStringLiteral("رفت:1403/09/01 ماند:-"));
        // Both plaque-list templates print the listed plaques.
        DataSet plaques(nullptr, TestDatabase::Installation);
        plaques.setSql(QStringLiteral("SELECT * FROM dbo.Fun_Ass_AssetCircuit('Group', %1, ARRAY[%2], "
                                      "'1403/01/01', '1403/12/30', NULL, 1) ORDER BY NameAsset")
                           .arg(none)
                           .arg(own));
        try {
            plaques.open();
        } catch (const SqlError &e) {
            QFAIL(qPrintable(e.text));
        }
        QCOMPARE(plaques.recordCount(), 2);
        for (const QString &name :
             {QStringLiteral("Rep_Ass_PlaqueList"), QStringLiteral("Rep_Ass_PlaqueListGrantee")}) {
            ReportEngine report;
            QString error;
            QVERIFY2(report.loadTemplate(name + QStringLiteral(".fr3"), &error), qPrintable(error));
            report.setDataSet(ReportDataSetFirst, &plaques);
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("plaques.pdf"));
            QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
            const QString text = fPdfText(pdf);
            for (const char *asset : {"رفت", "ماند"})
                QVERIFY2(text.contains(fFoldedText(QString::fromUtf8(asset))), qPrintable(name));
        }
        QCOMPARE(circuit(QStringLiteral("ARRAY[%1, %2]").arg(own).arg(own2),
                         QStringLiteral("string_agg(RefRecNo || ':' || RefAsset, ' ' ORDER BY RefAsset)")),
                 QStringLiteral("%1:%2 %1:%3 %4:%5").arg(own).arg(kept).arg(sold).arg(own2).arg(other));
        const auto status = [&](const QString &flags) {
            return fValue(
                QStringLiteral("SELECT string_agg(RecNo::text, ' ' ORDER BY RecNo) FROM "
                               "dbo.Fun_Ass_AssetPerusal('Plaque', ARRAY[NULL, ?, NULL, NULL, NULL, NULL, "
                               "NULL, NULL]::integer[], '1403/01/01', '1403/12/30', 1, %1::boolean[])")
                    .arg(flags),
                {own});
        };
        QCOMPARE(status(QStringLiteral("ARRAY[false, true, false, false, false]")), QString::number(sold));
        QCOMPARE(status(QStringLiteral("ARRAY[false, false, true, true, true]")), QString());
        QCOMPARE(status(QStringLiteral("ARRAY[true, false, false, false, false]")),
                 QStringLiteral("%1 %2").arg(kept).arg(sold));

        TForm_Ass_AssetPerusal review;
        QVERIFY(!review.CheckBox_Options.first()->isEnabled());
        review.CheckBox_Status->setChecked(true);
        for (QCheckBox *option : std::as_const(review.CheckBox_Options))
            QVERIFY(option->isEnabled() && option->isChecked());
        review.AclFilter->trigger();
        QVERIFY(review.Label_Changed->isHidden());
        QTest::keyClick(review.MyEdit_EndDate, Qt::Key_Backspace);
        QVERIFY(!review.Label_Changed->isHidden());
        review.CheckBox_Status->setChecked(false);
        QVERIFY(!review.CheckBox_Options.last()->isEnabled() && !review.CheckBox_Options.last()->isChecked());
        // The period's pickers: both fiscal years the current one; a start month sets the start date to its
        // first day and warns until the review is fetched again.
        review.AclFilter->trigger();
        QCOMPARE(review.Period->ComboBox_StartFiscal->currentText(),
                 review.Period->ComboBox_EndFiscal->currentText());
        QCOMPARE(review.MyEdit_StartDate->text(), QStringLiteral("1403/01/01"));
        review.Period->ComboBox_StartMonth->setCurrentIndex(2);
        Q_EMIT review.Period->ComboBox_StartMonth->activated(2);
        QCOMPARE(review.MyEdit_StartDate->text(), QStringLiteral("1403/03/01"));
        QVERIFY(!review.Label_Changed->isHidden());

        pAssDeleteExport(sale.recNo);
        for (int asset : {kept, sold, other})
            pAssDeleteEstablishment(asset);
    }

    // The review's balances at each of its eight levels equal a sum over the threads worked out here from
    // their rows: the cost at the start and the end, the depreciation at the end, the book value.
    void reviewBalances_data()
    {
        QTest::addColumn<QString>("level");
        for (const char *level :
             {"Kind", "Group", "Place", "CostCenter", "Responsible", "Grantee", "Project", "Plaque"})
            QTest::newRow(level) << QString::fromLatin1(level);
    }
    void reviewBalances()
    {
        QFETCH(QString, level);
        static bool made = false;
        if (!made) {
            made = true;
            const int a1 = fAssSaveEstablishment(fAsset(QStringLiteral("الف"), "1000000", "100000")).asset;
            QVariantMap declining = fAsset(QStringLiteral("ب"), "2000000", "0", group2, place2);
            declining[QStringLiteral("MaxPricePaper")] = QStringLiteral("1000");
            fAssSaveEstablishment(declining);
            QVariantMap bought = fAsset(QStringLiteral("ج"), "3000000", "0", group, place2);
            bought[QStringLiteral("ReceiptDate")] = QStringLiteral("1402/12/01");
            bought[QStringLiteral("ExploitDate")] = QStringLiteral("1402/12/01");
            bought[QStringLiteral("CalculationDate")] = QStringLiteral("1403/02/01");
            const int a3 = fAssSaveEstablishment(bought).asset;
            fAssSaveExport(fExit(3521, QStringLiteral("1403/04/01"), {a1}));
            fAssSavePriceChange({{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("DocumentDate"), "1403/05/01"},
                                 {QStringLiteral("OperativeDate"), "1403/05/01"},
                                 {QStringLiteral("IndexStatus"), 4},
                                 {QStringLiteral("Price"), "400000"},
                                 {QStringLiteral("NewValue"), 5},
                                 {QStringLiteral("RNAsset"), a3}});
            // A month's depreciation of the third asset, as the depreciation run writes it.
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Ass_CalcAsset (Company, RecNo, RNThread, Ranking, Date, "
                                    "DepStock) SELECT 1, 9000, RecNo, 2, '1403/02/31', 25000 FROM "
                                    "Tbl_Ass_CalcThread WHERE RefAsset = ? AND Ranking = 1"),
                     {a3}));
        }
        const QString start = QStringLiteral("1403/02/01"), end = QStringLiteral("1403/06/31");
        // The independent sums: each thread's rows read as they stand, placed by its asset's state at the
        // end.
        QMap<int, Money> startTotal, endTotal, endDep;
        QSqlQuery t =
            fOpenQuery(QStringLiteral("SELECT t.RecNo, t.Total, t.DepStock, coalesce(nullif(t.StartDate, "
                                      "''), h.DocumentDate), t.IndexDeActive, "
                                      "t.EndDate, m.RNGroup, m.RNPlace, m.RNCostCenter, m.RNResponsible, "
                                      "coalesce(m.RNGranteePersona, "
                                      "m.RNGranteeCompany), m.RNProject, t.RefAsset, g.Child, (SELECT "
                                      "coalesce(sum(c.DepStock), 0) FROM "
                                      "Tbl_Ass_CalcAsset c WHERE c.RNThread = t.RecNo AND c.Ranking > 1 AND "
                                      "c.Date <= ?) FROM Tbl_Ass_CalcThread t "
                                      "JOIN Tbl_Ass_DetailAsset d ON d.DRecNo = t.RefAsset JOIN "
                                      "Tbl_Ass_HeadAsset h ON h.RecNo = d.RefRecNo "
                                      "JOIN Tbl_Ass_AssetModify m ON m.RefRecNo = t.RefAsset AND m.Ranking = "
                                      "(SELECT max(m2.Ranking) FROM "
                                      "Tbl_Ass_AssetModify m2 WHERE m2.RefRecNo = t.RefAsset AND "
                                      "m2.ActiveDate <= ?) JOIN Tbl_Ass_SpeciesAsset g "
                                      "ON g.RecNo = m.RNGroup"),
                       {end, end});
        const QStringList levels{"Group",   "Place",   "CostCenter", "Responsible",
                                 "Grantee", "Project", "Plaque",     "Kind"};
        while (t.next()) {
            const int at = levels.indexOf(level);
            const int item = at == 7   ? t.value(13).toInt()
                             : at == 6 ? t.value(12).toInt()
                                       : t.value(6 + at).toInt();
            const Money total = *Money::fromText(t.value(1).toString());
            const QString began = t.value(3).toString();
            const bool ended = t.value(4).toInt() == 1 || t.value(4).toInt() == 2;
            const QString last = t.value(5).toString();
            if (began < start && (!ended || last >= start)) startTotal[item] += total;
            if (began <= end && (!ended || last > end)) {
                endTotal[item] += total;
                endDep[item] +=
                    *Money::fromText(t.value(2).toString()) + *Money::fromText(t.value(14).toString());
            }
        }
        QSqlQuery r =
            fOpenQuery(QStringLiteral("SELECT RecNo, StartTotal, EndTotal, EndDep, Paper FROM "
                                      "dbo.Fun_Ass_AssetPerusal(?, ARRAY[NULL, NULL, NULL, NULL, NULL, NULL, "
                                      "NULL, NULL]::integer[], ?, ?)"),
                       {level, start, end});
        int rows = 0;
        while (r.next()) {
            ++rows;
            const int item = r.value(0).toInt();
            QCOMPARE(*Money::fromText(r.value(1).toString()), startTotal.value(item));
            QCOMPARE(*Money::fromText(r.value(2).toString()), endTotal.value(item));
            QCOMPARE(*Money::fromText(r.value(3).toString()), endDep.value(item));
            QCOMPARE(*Money::fromText(r.value(4).toString()), endTotal.value(item) - endDep.value(item));
        }
        QVERIFY(rows > 0);
        QSet<int> items;
        for (auto i = endTotal.cbegin(); i != endTotal.cend(); ++i)
            items << i.key();
        for (auto i = startTotal.cbegin(); i != startTotal.cend(); ++i)
            items << i.key();
        QCOMPARE(rows, int(items.size()));
    }

    // A workbook of establishments: each row saved by itself through the establishment's save; a refused row
    // is reported with its sheet row and reason, the others stay saved; reading stops at the first row
    // whose cells A to E are not all there.
    void importWorkbook()
    {
        QTemporaryDir dir;
        XlsxWorkbook book;
        XlsxSheet sheet;
        const QStringList titles = fAssImportTitles();
        for (int c = 0; c < titles.size(); ++c)
            sheet.setValue(2, c, titles[c]);
        const QString groupCode =
            fValue(QStringLiteral("SELECT Code FROM Tbl_Ass_SpeciesAsset WHERE RecNo = ?"), {group});
        const QString placeCode =
            fValue(QStringLiteral("SELECT Code FROM Tbl_Ass_PlaceAsset WHERE RecNo = ?"), {place});
        const auto row = [&](int r, const QString &g, const QString &name, const QString &plaque,
                             const QString &exploit) {
            const QVariantList cells{g,
                                     placeCode,
                                     "74",
                                     "72",
                                     "72",
                                     1,
                                     1,
                                     "75",
                                     name,
                                     plaque,
                                     "",
                                     "BC",
                                     "12",
                                     "71",
                                     "021",
                                     "تهران",
                                     "1400/01/01",
                                     exploit,
                                     "1400/01/01",
                                     "1400/01/01",
                                     1500000,
                                     0,
                                     1};
            for (int c = 0; c < cells.size(); ++c)
                sheet.setValue(r, c, cells[c]);
        };
        row(3, groupCode, QStringLiteral("وارده ۱"), QString(), QString());
        row(4, QStringLiteral("99"), QStringLiteral("بی گروه"), QString(), QStringLiteral("1"));
        row(5, groupCode, QStringLiteral("وارده ۲"), QStringLiteral("77777"), QStringLiteral("0"));
        row(6, groupCode, QStringLiteral("تکراری"), QStringLiteral("77777"), QStringLiteral("1"));
        row(8, groupCode, QStringLiteral("پس از سطر خالی"), QString(), QStringLiteral("1"));
        book.sheets << sheet;
        QString error;
        const QString path = dir.filePath(QStringLiteral("assets.xlsx"));
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        const int before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_DetailAsset")).toInt();
        int saved = 0;
        QStringList report;
        QVERIFY2(fAssImportEstablishments(path, saved, report, error), qPrintable(error));
        QCOMPARE(saved, 2);
        QCOMPARE(report.size(), 2);
        QVERIFY2(report[0].startsWith(QStringLiteral("دارایی ردیف  5 بدلیل خطا ثبت نشد:")) &&
                     report[0].contains(QStringLiteral("گروه دارایی")),
                 qPrintable(report[0]));
        QVERIFY2(report[1].startsWith(QStringLiteral("دارایی ردیف  7 ")) &&
                     report[1].contains(QStringLiteral("تکراری")),
                 qPrintable(report[1]));
        QVERIFY2(!report.join(u' ').contains(QLatin1String("CONTEXT")), qPrintable(report.join(u' ')));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_DetailAsset")).toInt(), before + 2);
        QCOMPARE(fValue(QStringLiteral("SELECT IsExploit || ' ' || coalesce(CalculationDate, '') FROM "
                                       "Tbl_Ass_DetailAsset WHERE NameAsset = 'وارده ۲'")),
                 QStringLiteral("0 "));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT h.Qty || ' ' || h.Tel || ' ' || d.IsExploit FROM Tbl_Ass_DetailAsset d "
                     "JOIN Tbl_Ass_HeadAsset h ON h.RecNo = d.RefRecNo WHERE d.NameAsset = 'وارده ۱'")),
                 QStringLiteral("12 021 1"));

        // The same workbook again: its imported rows are not saved twice, the refused ones are refused
        // again; nothing is written. Then with its refused rows gone: every row was imported before.
        const QString states =
            QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT RefRecNo) FROM Tbl_Ass_AssetModify");
        const QString statesBefore = fValue(states);
        QVERIFY2(fAssImportEstablishments(path, saved, report, error), qPrintable(error));
        QCOMPARE(saved, 0);
        QCOMPARE(report.size(), 4);
        QCOMPARE(report[0], QStringLiteral("دارایی ردیف  4 پیش از این وارد شده است و دوباره ثبت نشد"));
        QCOMPARE(report[2], QStringLiteral("دارایی ردیف  6 پیش از این وارد شده است و دوباره ثبت نشد"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_DetailAsset")).toInt(), before + 2);
        QCOMPARE(fValue(states), statesBefore);
        for (int c = 0; c < titles.size(); ++c) {
            sheet.setValue(4, c, sheet.value(5, c));
            sheet.setValue(5, c, QString());
            sheet.setValue(6, c, QString());
        }
        book.sheets = {sheet};
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        QVERIFY(!fAssImportEstablishments(path, saved, report, error));
        QCOMPARE(error, QStringLiteral("همه ردیف‌های این فایل پیش از این وارد شده‌اند و چیزی ثبت "
                                       "نشد."));
        QCOMPARE(saved, 0);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_DetailAsset")).toInt(), before + 2);
    }

    // Two sessions of a user importing one workbook row at once: the second waits for the first and is
    // refused, so the row makes one asset with one first state row. Two like rows of one sheet (their
    // keys differ by their place among like rows) are two assets.
    void importRowTwoSessionsAtOnce()
    {
        pAddUser(97, QStringLiteral("importer"), Password, {3524});
        const auto save = [this](const QString &key) {
            QVariantMap a = fAsset(QStringLiteral("همزمان"), QStringLiteral("700000"));
            a[QStringLiteral("ImportKey")] = key;
            a[QStringLiteral("FiscalYear")] = Session.FiscalYearStart;
            return QStringLiteral("SELECT dbo.SP_Ass_SaveEstablishment(%1::jsonb)").arg(fQuoted(fAssJson(a)));
        };
        const QString key(64, u'a');
        const QString second = fSecondOfTwoSessions(save(key), save(key), 97, 97, Password);
        QVERIFY2(second.contains(QStringLiteral("این ردیف پیش از این وارد شده است.")), qPrintable(second));
        QCOMPARE(fSecondOfTwoSessions(save(QString(64, u'b')), save(QString(64, u'c')), 97, 97, Password),
                 QStringLiteral("saved"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(d.ImportKey || ':' || (SELECT count(*) FROM Tbl_Ass_AssetModify m "
                     "WHERE m.RefRecNo = d.DRecNo AND m.Ranking = 1), ' ' ORDER BY d.ImportKey) "
                     "FROM Tbl_Ass_DetailAsset d WHERE d.NameAsset = 'همزمان'")),
                 QString(64, u'a') + QStringLiteral(":1 ") + QString(64, u'b') + QStringLiteral(":1 ") +
                     QString(64, u'c') + QStringLiteral(":1"));
        // No writer gives an asset a second state row of a rank.
        const QString twice =
            fValue(QStringLiteral("INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking) "
                                  "SELECT Company, RecNo + 100000, RefRecNo, 1 FROM Tbl_Ass_AssetModify "
                                  "WHERE Ranking = 1 LIMIT 1"));
        QVERIFY2(twice.contains(QLatin1String("uq_tbl_ass_assetmodify_ranking")), qPrintable(twice));
    }

    // The establishment window: a row shows its group's method; a new cost starts the book value again
    // without depreciation brought in, which may not reach the cost; F7 in the group's field opens its
    // picker.
    void establishmentWindow()
    {
        const int a = fAssSaveEstablishment(fAsset(QStringLiteral("دریل"), QStringLiteral("500000"))).asset;
        TForm_Ass_AssetStab window;
        QVERIFY(window.ADO_Asset->locate({QStringLiteral("DRecNo")}, {a}));
        QCOMPARE(window.Edit_Method->text(), QStringLiteral("مستقیم 10 سال"));
        window.AclNew->trigger();
        QVERIFY(window.fEditing());
        window.MyEdit_Total->setFocus();
        QTest::keyClicks(window.MyEdit_Total, QStringLiteral("900"));
        QCOMPARE(window.MyEdit_PricePaper->text(), window.MyEdit_Total->text());
        window.MyEdit_DepStock->setText(QStringLiteral("900"));
        ScriptedResponder::clear();
        Q_EMIT window.MyEdit_DepStock->editingFinished();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("استهلاک انباشته نباید از قیمت تمام شده بیشتر باشد")});
        window.MyEdit_DepStock->setText(QStringLiteral("300"));
        Q_EMIT window.MyEdit_DepStock->editingFinished();
        QCOMPARE(window.MyEdit_PricePaper->text(), QStringLiteral("600"));
        QTest::keyClicks(window.MyEdit_Total, QStringLiteral("0"));
        QVERIFY(window.MyEdit_DepStock->text().isEmpty());
        QVERIFY(fInModal<TForm_Main_TreeView>([&] { QTest::keyClick(window.Edit_NameGroup, Qt::Key_F7); },
                                              [](TForm_Main_TreeView *picker) { picker->reject(); }));
        window.AclUndo->trigger();
        pAssDeleteEstablishment(a);
    }

    // A user's own role: no direct write of the documents or the threads, no document without the kind's
    // right, nothing of another company.
    void userRoleRules()
    {
        const int asset =
            fValue(QStringLiteral("SELECT min(DRecNo) FROM Tbl_Ass_DetailAsset WHERE NameAsset = 'وارده ۱'"))
                .toInt();
        pAddUser(83, QStringLiteral("viewer"), Password, {3630});
        QCOMPARE(fConnectAs(1, 83, Password), QString());
        const auto refused = [](const QString &sql, const QVariantList &values = {}) {
            return !fExecSQL(sql, values);
        };
        QVERIFY(refused(
            QStringLiteral("INSERT INTO Tbl_Ass_HeadExport (Company, RecNo, IndexDocument, DocumentNo, "
                           "DocumentDate) VALUES (1, 900, 3521, 1, '1403/01/01')")));
        QVERIFY(refused(QStringLiteral("UPDATE Tbl_Ass_CalcThread SET IndexDeActive = 1 WHERE RefAsset = ?"),
                        {asset}));
        QVERIFY(
            refused(QStringLiteral("INSERT INTO Tbl_Ass_ProtectCellar (Company, RecNo, RefAsset, RefExport, "
                                   "StartDate) VALUES (1, 900, ?, 1, '1403/01/01')"),
                    {asset}));
        QVERIFY(refused(QStringLiteral("DELETE FROM Tbl_Ass_HeadModify")));
        QVERIFY(refused(QStringLiteral("SELECT * FROM dbo.SP_Ass_SaveExport(?::jsonb)"),
                        {fAssJson(fExit(3521, QStringLiteral("1403/09/01"), {asset}))}));
        QVERIFY(refused(QStringLiteral("SELECT * FROM dbo.SP_Ass_SaveEstablishment('{}'::jsonb)")));
        QVERIFY(refused(QStringLiteral("SELECT dbo.SP_Ass_DeleteEstablishment(?)"), {asset}));
        QVERIFY(refused(QStringLiteral("SELECT dbo.SP_Ass_UndoExport(1, 1)")));
        // The review reads its own company only.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, NameAsset) VALUES (2, 990, 'دیگری')")));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_DetailAsset WHERE Company = 2")),
                 QStringLiteral("0"));
        QVERIFY(fExecSQL(
            QStringLiteral("SELECT * FROM dbo.Fun_Ass_AssetPerusal('Plaque', ARRAY[NULL, NULL, NULL, NULL, "
                           "NULL, NULL, NULL, 990]::integer[], '1403/01/01', '1403/12/30')")));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT IndexDeActive FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                        {asset}),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_AssetDocuments)
#include "tst_assetdocuments.moc"
