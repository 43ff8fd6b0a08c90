#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "Unit_Acc_Module.h"
#include "Unit_Ass_Module.h"
#include "Unit_Clr_Module.h"
#include "UserRoles.h"
#include "controls/NavBar.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Ass_AssetSave.h"
#include "forms/ScriptedResponder.h"
#include "register/Unit_Ass_Function.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QScreen>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Strong1!pass");

QString fJson(const QVariantMap &values)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(values).toJson(QJsonDocument::Compact));
}

// The error of a save, empty when it went through.
// The account window's save of an asset, with its document's version as read now.
QList<int> fSaveAccount(const QVariantMap &account)
{
    return fAssSaveAccount(account, fSqlValue(QStringLiteral("SELECT Main.Fun_RecordVersion('ass.document', 1,"
                                                             " ARRAY[RefRecNo::text]) FROM Tbl_Ass_DetailAsset"
                                                             " WHERE Company = 1 AND DRecNo = ?"),
                                              {account.value(QStringLiteral("DRecNo"))}));
}

template <typename Work> QString fRefusal(Work work)
{
    try {
        work();
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}
} // namespace

// Acquisitions of fixed assets as a new installation's first administrator makes them: the base data (a
// rule, a kind and group, a place with its cost centre and custodian) through the module's functions, a
// purchase of three assets with its plaques, state rows and threads, the account window's amounts shared
// to the rial, and the server's refusals for every writer: a posted document, another user's plaque, rights.
class tst_AssetAcquisition : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int group = 0;
    int place = 0;

    // A line received on the store's delivery day 1403/01/05, in use from then.
    static void fDelivered(QVariantMap &line)
    {
        for (const char *field : {"ReceiptDate", "ExploitDate", "CalculationDate"})
            line[QLatin1String(field)] = QStringLiteral("1403/01/05");
    }

    QVariantMap fLine(int qty, const QString &plaque = {}) const
    {
        return {{QStringLiteral("RecNo"), 0},
                {QStringLiteral("IndexDocument"), 3501},
                {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                {QStringLiteral("DocumentDate"), Session.FiscalYearStart},
                {QStringLiteral("Qty"), qty},
                {QStringLiteral("RNPersona"), 71},
                {QStringLiteral("NameAsset"), QStringLiteral("رایانه")},
                {QStringLiteral("ReceiptDate"), Session.FiscalYearStart},
                {QStringLiteral("IsExploit"), 1},
                {QStringLiteral("ExploitDate"), Session.FiscalYearStart},
                {QStringLiteral("CalculationDate"), Session.FiscalYearStart},
                {QStringLiteral("RNGroup"), group},
                {QStringLiteral("RNPlace"), place},
                {QStringLiteral("RNCostCenter"), 74},
                {QStringLiteral("RNProject"), 75},
                {QStringLiteral("RNResponsible"), 72},
                {QStringLiteral("RNGranteePersona"), 72},
                {QStringLiteral("NoPlaque"), plaque}};
    }

    static QVariantMap fAmounts(int asset, int scope, const QString &price, const QString &residual)
    {
        return {{QStringLiteral("DRecNo"), asset},
                {QStringLiteral("Scope"), scope},
                {QStringLiteral("Price"), price},
                {QStringLiteral("MaxPricePaper"), residual},
                {QStringLiteral("FactorNo"), QStringLiteral("x'); --")}};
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
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, "
            "StartFiscalYear, EndFiscalYear) VALUES (1, 1, '1403', '1403/01/01', '1403/12/30')")));
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active) VALUES"
            " (1, 71, '71', 'فروشنده', 1), (1, 72, '72', 'جمعدار', 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) "
            "VALUES"
            " (1, 74, '74', 'اداری', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
            " (1, 75, '75', 'عمومی', 1)")));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // A company without fixed-asset settings numbers plaques automatically (the style it used to get, 4,
    // numbered none); its settings reader gives the other defaults.
    void freshCompanyDefaults()
    {
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_SystemManager WHERE Company = 1 AND "
                                       "AssStylePlaque NOT IN (1, 2, 3)")),
                 QStringLiteral("0"));
        pAssDefaultValue();
        QCOMPARE(Session.AssStylePlaque, 2);
        QCOMPARE(Session.AssLenPlaque, 8);
        QCOMPARE(Session.AssLenSpecies, 2);
        QCOMPARE(fValue(QStringLiteral("SELECT StylePlaque FROM dbo.Fun_Ass_Settings(99)")),
                 QStringLiteral("2"));
    }

    // The base data through the module's own functions, as the windows save it.
    void baseData()
    {
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultEdict()"));
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultEdict()"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_DefineEdict")), QStringLiteral("6"));
        const QString edict =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_DefineEdict WHERE CodeEdict = '05'"));
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Ass_DefineDepreciation (Company, RecNo, CodeDep, NameDep, StyleDep, "
                     "Value, RNEdict) VALUES (1, 1, '0501', 'ابزار', 1, 4, ?)"),
                 {edict});
        // A rule's code begins with its group's.
        QVERIFY(!fExecSQL(
            QStringLiteral("INSERT INTO Tbl_Ass_DefineDepreciation (Company, RecNo, CodeDep, NameDep, "
                           "StyleDep, Value, RNEdict) VALUES (1, 2, '0601', 'x', 1, 4, ?)"),
            {edict}));
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultSpecies()"));
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultSpecies()"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_SpeciesAsset")), QStringLiteral("7"));
        const int kind =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_SpeciesAsset WHERE Code = '07'")).toInt();
        group =
            fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'ابزار دقیق', 1, NULL)"), {kind})
                .toInt();
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT Code || ' ' || Kind || ' ' || Router FROM Tbl_Ass_SpeciesAsset WHERE RecNo = ?"),
                {group}),
            QStringLiteral("0701 2 {%1}{%2}").arg(kind).arg(group));
        // A group with a rule takes no groups under it; a new group needs a rule.
        QVERIFY(!fExecSQL(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'زیر', 1, NULL)"), {group}));
        QVERIFY(
            !fExecSQL(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'بی قانون', NULL, NULL)"), {kind}));
        // Places opened twice make one root; its child's code begins with the root's.
        const int root = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_PlaceRoot()")).toInt();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_PlaceRoot()")).toInt(), root);
        place = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, 'اتاق ۱')"), {root}).toInt();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Code, ' ' ORDER BY Code) FROM Tbl_Ass_PlaceAsset")),
                 QStringLiteral("00000001 000000011"));
        // The first place under 000000011 and the root's eleventh would share 0000000111: the later one
        // passes over it, and no two places share a code.
        const int under =
            fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, 'قفسه')"), {place}).toInt();
        for (int i = 2; i <= 11; ++i)
            QVERIFY(fExecSQL(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, ?)"),
                             {root, QStringLiteral("اتاق %1").arg(i)}));
        QCOMPARE(fValue(QStringLiteral("SELECT Code FROM Tbl_Ass_PlaceAsset WHERE RecNo = ?"), {under}),
                 QStringLiteral("0000000111"));
        QCOMPARE(fValue(QStringLiteral("SELECT Code FROM Tbl_Ass_PlaceAsset WHERE Name = 'اتاق 11'")),
                 QStringLiteral("0000000112"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) - count(DISTINCT Code) FROM Tbl_Ass_PlaceAsset")),
                 QStringLiteral("0"));
        QVERIFY(fExecSQL(QStringLiteral("SELECT count(dbo.SP_Ass_DeletePlace(RecNo)) FROM Tbl_Ass_PlaceAsset "
                                        "WHERE RecNo NOT IN (?, ?)"),
                         {root, place}));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_PlaceAsset")), QStringLiteral("2"));
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Ass_PlaceCostCenter (Company, RecNo, RNPlcAss, RNCostCenter) "
                           "VALUES (1, 1, ?, 74)"),
            {place});
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Ass_ResponsibleAsset (Company, RecNo, RNPlaceCost, RNFormal, "
                           "StartDate) VALUES (1, 1, 1, 72, '1400/01/01')"));
        // The open appointment runs on: an overlapping one of the same person is refused.
        QVERIFY(!fExecSQL(QStringLiteral("INSERT INTO Tbl_Ass_ResponsibleAsset (Company, RecNo, RNPlaceCost, "
                                         "RNFormal, StartDate, EndDate) VALUES (1, 2, 1, 72, '1399/01/01', "
                                         "'1400/01/01')")));
    }

    // One purchase of three assets: three assets, state rows and threads, plaques one after another.
    void threeAssets()
    {
        const AssSavedLine line = fAssSaveAcquisition(fLine(3));
        QCOMPARE(line.documentNo, 1);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT Qty || ' ' || count(d.*) FROM Tbl_Ass_HeadAsset h JOIN "
                            "Tbl_Ass_DetailAsset d ON d.RefRecNo = h.RecNo WHERE h.RecNo = ? GROUP BY h.Qty"),
                        {line.recNo}),
                 QStringLiteral("3 3"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(m.NoPlaque || ':' || m.Ranking, ' ' ORDER BY m.NoPlaque) "
                            "FROM Tbl_Ass_AssetModify m JOIN Tbl_Ass_DetailAsset d ON d.DRecNo = m.RefRecNo "
                            "WHERE d.RefRecNo = ?"),
                        {line.recNo}),
                 QStringLiteral("00000001:1 00000002:1 00000003:1"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT count(*) || ' ' || min(IndexImport) || ' ' || max(IndexImport) FROM "
                            "Tbl_Ass_CalcThread t JOIN Tbl_Ass_DetailAsset d ON d.DRecNo = t.RefAsset "
                            "WHERE d.RefRecNo = ? AND t.Ranking = 1"),
                        {line.recNo}),
                 QStringLiteral("3 2 2"));
        QCOMPARE(fAssSaveAcquisition(fLine(1)).documentNo, 2);
    }

    // Sharing 1,000,001 among four assets leaves no rial out; the thread's life follows the rule; the
    // invoice number is stored as typed.
    void amountsShared()
    {
        const AssSavedLine line = fAssSaveAcquisition(fLine(4));
        QCOMPARE(fSaveAccount(fAmounts(line.firstAsset, int(AssScope::Share), QStringLiteral("1000001"),
                                          QStringLiteral("1000")))
                     .size(),
                 4);
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT sum(Total) || ' ' || string_agg(Total::bigint::text, ' ' ORDER BY DRecNo) "
                       "FROM Tbl_Ass_DetailAsset WHERE RefRecNo = ?"),
                   {line.recNo}),
            QStringLiteral("1000001.0000 250001 250000 250000 250000"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT DISTINCT FactorNo FROM Tbl_Ass_DetailAsset WHERE RefRecNo = ?"),
                   {line.recNo}),
            QStringLiteral("x'); --"));
        // The four-year rule's life runs from the calculation date to four years less a day.
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT t.Total::bigint || ' ' || t.PricePaper::bigint || ' ' || t.StartDate "
                            "FROM Tbl_Ass_CalcThread t WHERE t.RefAsset = ?"),
                        {line.firstAsset}),
                 QStringLiteral("250001 250001 ") + Session.FiscalYearStart);
        QSqlQuery life = fOpenQuery(
            QStringLiteral("SELECT CompleteDate, CompleteDay FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"),
            {line.firstAsset});
        QVERIFY(life.next());
        QCOMPARE(life.value(0).toString().left(4).toInt(), Session.FiscalYearStart.left(4).toInt() + 3);
        QCOMPARE(life.value(1).toInt(), fDayCount(Session.FiscalYearStart, life.value(0).toString()));
        // A residual value of 0 is a value below the method's least one: the refusal says that least,
        // not that the field is empty.
        const QString zero = fRefusal([&] {
            fSaveAccount(fAmounts(line.firstAsset, int(AssScope::Share), QStringLiteral("1000001"),
                                     QStringLiteral("0")));
        });
        QVERIFY2(zero.contains(fAssResidualFloorText()), qPrintable(zero));
        // A residual value not below the asset's share is refused, whoever saves.
        QVERIFY(!fRefusal([&] {
                     fSaveAccount(fAmounts(line.firstAsset, int(AssScope::Share), QStringLiteral("4000"),
                                              QStringLiteral("1000")));
                 }).isEmpty());
    }

    // A document whose voucher is issued stays as it is, with or without its window.
    void postedRefused()
    {
        const AssSavedLine line = fAssSaveAcquisition(fLine(1));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Ass_HeadAsset SET AdvertNo = 9 WHERE RecNo = ?"), {line.recNo}));
        QVERIFY(fRefusal([&] {
                    fSaveAccount(
                        fAmounts(line.firstAsset, 0, QStringLiteral("5000"), QStringLiteral("10")));
                }).contains(QStringLiteral("سند حسابداری صادر شده است")));
        QVariantMap edit = fLine(1);
        edit[QStringLiteral("RecNo")] = line.recNo;
        edit[QStringLiteral("DRecNo")] = line.firstAsset;
        edit[QStringLiteral("DocumentNo")] = line.documentNo;
        // As its window reads it, with the document's version.
        QVERIFY(fRefusal([&] {
                    fAssSaveAcquisition(edit, fRecordVersion(QStringLiteral("ass.document"),
                                                             {QString::number(line.recNo)}));
                }).contains(QStringLiteral("سند حسابداری صادر شده است")));
        QVERIFY(fRefusal([&] {
                    pAssDeleteAcquisitionAsset(line.firstAsset);
                }).contains(QStringLiteral("سند حسابداری")));
    }

    // Deleting an asset takes its state rows with it, so its plaque is free again.
    void deleteFreesPlaque()
    {
        const AssSavedLine line = fAssSaveAcquisition(fLine(2));
        const QString plaque = fValue(
            QStringLiteral("SELECT NoPlaque FROM Tbl_Ass_AssetModify WHERE RefRecNo = ?"), {line.firstAsset});
        pAssDeleteAcquisitionAsset(line.firstAsset);
        QCOMPARE(fValue(QStringLiteral("SELECT Qty FROM Tbl_Ass_HeadAsset WHERE RecNo = ?"), {line.recNo}),
                 QStringLiteral("1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_PlaqueClaim WHERE Plaque = ?"), {plaque}),
            QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Ass_AssetModify m WHERE NOT EXISTS (SELECT 1 FROM "
                     "Tbl_Ass_DetailAsset d WHERE d.DRecNo = m.RefRecNo)")),
                 QStringLiteral("0"));
    }

    // Plaques typed by hand: two users saving one plaque at once, the second waits and is refused by the
    // claim's key; a direct write of another asset's plaque is refused the same way.
    void onePlaqueTwoSessions()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, AssStylePlaque) VALUES (1, 1) "
                                "ON CONFLICT (Company) DO UPDATE SET AssStylePlaque = 1")));
        const QList<int> rights{3533, 3534, 3535, 3536, 3537};
        pAddUser(81, QStringLiteral("keeper1"), Password, rights);
        pAddUser(82, QStringLiteral("keeper2"), Password, rights);
        const QString save = QStringLiteral("SELECT * FROM dbo.SP_Ass_SaveAcquisition(%1::jsonb)")
                                 .arg(fQuoted(fJson(fLine(1, QStringLiteral("777")))));
        const QString second = fSecondOfTwoSessions(save, save, 81, 82, Password);
        QVERIFY2(second.contains(QStringLiteral("شماره پلاک تکراری")), qPrintable(second));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_AssetModify WHERE NoPlaque = '00000777'")),
            QStringLiteral("1"));
        const QString other = fValue(
            QStringLiteral("SELECT min(RefRecNo) FROM Tbl_Ass_AssetModify WHERE NoPlaque <> '00000777'"));
        QVERIFY(
            !fRun(QStringLiteral("UPDATE Tbl_Ass_AssetModify SET NoPlaque = '00000777' WHERE RefRecNo = ?"),
                  {other}));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET AssStylePlaque = 2 WHERE Company = 1")));
    }

    // Plaques are held at the end of each statement, however many state rows it writes: two assets that
    // swap plaques, or one that frees a plaque another takes, in one statement are accepted; two assets
    // taking one new plaque in one statement are refused; a plaque stays claimed while any state row of
    // its asset names it.
    void plaquesOneStatement()
    {
        const AssSavedLine line = fAssSaveAcquisition(fLine(2));
        const int a = line.firstAsset;
        const int b = fValue(QStringLiteral("SELECT max(DRecNo) FROM Tbl_Ass_DetailAsset WHERE RefRecNo = ?"),
                             {line.recNo})
                          .toInt();
        QVERIFY(a != b);
        const auto claims = [&] {
            return fValue(QStringLiteral("SELECT string_agg(Kind || ':' || Plaque || '>' || CASE RefAsset WHEN "
                                         "%1 THEN 'a' ELSE 'b' END, ' ' ORDER BY Kind, Plaque) FROM "
                                         "Tbl_Ass_PlaqueClaim WHERE RefAsset IN (%1, %2)")
                              .arg(a)
                              .arg(b));
        };
        const QString both = QStringLiteral("WHERE RefRecNo IN (%1, %2)").arg(a).arg(b);
        const QString pick = QStringLiteral("CASE RefRecNo WHEN %1 THEN '%2' ELSE '%3' END").arg(a);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Ass_AssetModify SET NoPlaque = %1 ").arg(pick.arg(QStringLiteral("T-1"), QStringLiteral("T-2")))
                     + both));
        QCOMPARE(claims(), QStringLiteral("1:T-1>a 1:T-2>b"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Ass_AssetModify SET NoPlaque = %1 ").arg(pick.arg(QStringLiteral("T-2"), QStringLiteral("T-1")))
                     + both));
        QCOMPARE(claims(), QStringLiteral("1:T-1>b 1:T-2>a"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Ass_AssetModify SET NoPlaque = %1 ").arg(pick.arg(QStringLiteral("T-1"), QStringLiteral("T-5")))
                     + both));
        QCOMPARE(claims(), QStringLiteral("1:T-1>a 1:T-5>b"));
        const QString rows = QStringLiteral(
            "INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking, NoPlaque, NoSecPlaque) "
            "SELECT 1, (SELECT max(RecNo) FROM Tbl_Ass_AssetModify) + n, CASE n WHEN 1 THEN %1 ELSE %2 END, "
            "1 + n, 'T-%3', 'S-%3' FROM generate_series(1, 2) n");
        const PgResult refused =
            fExecText(QSqlDatabase::database(TestDatabase::Installation, false), rows.arg(a).arg(b).arg(3));
        QVERIFY2(refused.error().contains(QStringLiteral("شماره پلاک تکراری می باشد.")), qPrintable(refused.error()));
        QCOMPARE(claims(), QStringLiteral("1:T-1>a 1:T-5>b"));
        QVERIFY(fRun(rows.arg(a).arg(a).arg(4)));
        QCOMPARE(claims(), QStringLiteral("1:T-1>a 1:T-4>a 1:T-5>b 2:S-4>a"));
        const QString added = QStringLiteral("SELECT %1(RecNo) FROM Tbl_Ass_AssetModify WHERE NoPlaque = 'T-4'");
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Ass_AssetModify WHERE RecNo = (%1)").arg(added.arg(QStringLiteral("min")))));
        QCOMPARE(claims(), QStringLiteral("1:T-1>a 1:T-4>a 1:T-5>b 2:S-4>a"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Ass_AssetModify WHERE NoPlaque = 'T-4'")));
        QCOMPARE(claims(), QStringLiteral("1:T-1>a 1:T-5>b"));
    }

    // Receipts from a store take units of a fixed-asset delivery row: a new line takes what is left of it
    // (counting lines of both store kinds, which an earlier count of one kind let take a row twice), the
    // item and store come from the row, a line of the fixed-asset store needs a row; deleting an asset
    // gives its unit back to the row.
    void storeRowCapped()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active) "
            "VALUES"
            " (600, 1, '600', 'انبار دارایی', '600', 1);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument) SELECT "
            "600, 1, "
            "600, UserID, 1 FROM Tbl_Main_DefineUser WHERE Company = 1 AND UserName = 'ادمين تاروانل';"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "StylePrice, "
            "Standard) SELECT 601, 1, '601', 'میز اداری', min(RecNo), 1, 0 FROM Tbl_Clr_DefineScruple "
            "WHERE Company = 1;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState) VALUES (1, 610, 17, '1403/01/01', '1403/01/05', 1, 1132, "
            "600, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, Value, "
            "DIndexDocument, DRNCellar, DIndexState, DDocumentDate) VALUES (1, 611, 610, 1, 601, 2, 1132, "
            "600, 1, '1403/01/05'), (1, 612, 610, 2, 601, 1, 1132, 600, 1, '1403/01/05')")));
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT string_agg(RecNo || ':' || Debris::integer, ' ' ORDER BY RecNo) "
                                     "FROM dbo.Fun_Ass_InventoryRows(600)")),
            QStringLiteral("611:2 612:1"));
        QVariantMap line = fLine(5);
        line[QStringLiteral("IndexDocument")] = 3502;
        line[QStringLiteral("RNInventory")] = 611;
        // Bought before the store delivered it: refused for every writer.
        QVERIFY(fRefusal([&] {
                    fAssSaveAcquisition(line);
                }).contains(QStringLiteral("تاریخ خرید نمی تواند از تاریخ تحویل کوچکترباشد")));
        fDelivered(line);
        const AssSavedLine saved = fAssSaveAcquisition(line);
        QCOMPARE(
            fValue(QStringLiteral("SELECT Qty || ' ' || RNObject || ' ' || RefCellar || ' ' || NoDeliver "
                                  "FROM Tbl_Ass_HeadAsset WHERE RecNo = ?"),
                   {saved.recNo}),
            QStringLiteral("2 601 600 17"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_DetailAsset WHERE RefRecNo = ?"),
                        {saved.recNo}),
                 QStringLiteral("2"));
        line[QStringLiteral("IndexDocument")] = 3503;
        line[QStringLiteral("Qty")] = 1;
        QVERIFY(fRefusal([&] { fAssSaveAcquisition(line); }).contains(QStringLiteral("مانده ردیف حواله")));
        line[QStringLiteral("IndexDocument")] = 3502;
        line.remove(QStringLiteral("RNInventory"));
        QVERIFY(fRefusal([&] { fAssSaveAcquisition(line); }).contains(QStringLiteral("کالا")));
        pAssDeleteAcquisitionAsset(saved.firstAsset);
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT Debris::integer FROM dbo.Fun_Ass_InventoryRows(600) WHERE RecNo = 611")),
                 QStringLiteral("1"));
    }

    // Two users taking the last unit of a delivery row at once, one by each store kind: the second waits
    // for the row and is refused; the row is taken once.
    void lastUnitTwoSessions()
    {
        const QList<int> rights{3541, 3542, 3549, 3550};
        pAddUser(84, QStringLiteral("store1"), Password, rights);
        pAddUser(85, QStringLiteral("store2"), Password, rights);
        QVariantMap first = fLine(1);
        first[QStringLiteral("IndexDocument")] = 3502;
        first[QStringLiteral("RNInventory")] = 612;
        fDelivered(first);
        QVariantMap second = first;
        second[QStringLiteral("IndexDocument")] = 3503;
        const auto save = [](const QVariantMap &line) {
            return QStringLiteral("SELECT * FROM dbo.SP_Ass_SaveAcquisition(%1::jsonb)")
                .arg(fQuoted(fJson(line)));
        };
        const QString outcome = fSecondOfTwoSessions(save(first), save(second), 84, 85, Password);
        QVERIFY2(outcome.contains(QStringLiteral("مانده ردیف حواله")), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT sum(Qty) FROM Tbl_Ass_HeadAsset WHERE RNInventory = 612")),
                 QStringLiteral("1"));
    }

    // The counter account takes the detail levels its subsidiary account names, for every writer: a detail
    // account of a kind it does not take, a missing cost centre it asks for, or a key of another kind.
    void accountsFollowMoein_data()
    {
        QTest::addColumn<QVariantMap>("accounts");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("person and cost centre")
            << QVariantMap{{QStringLiteral("AccRNPersona"), 71}, {QStringLiteral("AccRNCostCenter"), 74}}
            << QString();
        QTest::newRow("no cost centre")
            << QVariantMap{{QStringLiteral("AccRNPersona"), 71}} << QStringLiteral("مرکز مسئولیت");
        QTest::newRow("company not taken")
            << QVariantMap{{QStringLiteral("AccRNCompany"), 71}, {QStringLiteral("AccRNCostCenter"), 74}}
            << QStringLiteral("تفضیلی");
        QTest::newRow("activity not taken") << QVariantMap{{QStringLiteral("AccRNPersona"), 71},
                                                           {QStringLiteral("AccRNCostCenter"), 74},
                                                           {QStringLiteral("AccRNProject"), 75}}
                                            << QStringLiteral("فعالیت");
        QTest::newRow("person of another kind's key")
            << QVariantMap{{QStringLiteral("AccRNPersona"), 74}, {QStringLiteral("AccRNCostCenter"), 74}}
            << QStringLiteral("تفضیلی");
    }
    void accountsFollowMoein()
    {
        QFETCH(QVariantMap, accounts);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, "
                                    "Formal, Active) VALUES (1, 90, '2101', 'بستانکاران', '{2}{4}', 1) "
                                    "ON CONFLICT DO NOTHING")));
        const AssSavedLine line = fAssSaveAcquisition(fLine(1));
        QVariantMap account = fAmounts(line.firstAsset, 0, QStringLiteral("5000"), QStringLiteral("10"));
        account[QStringLiteral("OnlyAccounts")] = 1;
        account[QStringLiteral("AccRNMoein")] = 90;
        for (auto a = accounts.cbegin(); a != accounts.cend(); ++a)
            account[a.key()] = a.value();
        const QString error = fRefusal([&] { fSaveAccount(account); });
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
    }

    // The further information of an asset: stored by its document kind's edit right, refused without it.
    void furtherInfo()
    {
        const AssSavedLine line = fAssSaveAcquisition(fLine(1));
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_SaveFurtherInfo(?, ?, ?, Main.Fun_RecordVersion("
                                "'ass.document', 1, ARRAY[?::text]))"),
                 {line.firstAsset, QStringLiteral("BC-1"), QStringLiteral("۴ هسته"), line.recNo});
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT BarCode || ' ' || Technical FROM Tbl_Ass_DetailAsset WHERE DRecNo = ?"),
                        {line.firstAsset}),
                 QStringLiteral("BC-1 ۴ هسته"));
        pAddUser(86, QStringLiteral("reader"), Password, {3533});
        QCOMPARE(fConnectAs(1, 86, Password), QString());
        QVERIFY(
            !fExecSQL(QStringLiteral("SELECT dbo.SP_Ass_SaveFurtherInfo(?, 'x', 'y')"), {line.firstAsset}));
        QVERIFY(!fExecSQL(QStringLiteral("UPDATE Tbl_Ass_DetailAsset SET BarCode = 'x' WHERE DRecNo = ?"),
                          {line.firstAsset}));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT BarCode FROM Tbl_Ass_DetailAsset WHERE DRecNo = ?"),
                        {line.firstAsset}),
                 QStringLiteral("BC-1"));
    }

    // A user's own role: no direct write of the register, no base data without the right, no other company.
    void userRoleRules()
    {
        pAddUser(83, QStringLiteral("viewer"), Password, {3501, 3505});
        QCOMPARE(fConnectAs(1, 83, Password), QString());
        const auto refused = [](const QString &sql) { return !fExecSQL(sql); };
        QVERIFY(refused(QStringLiteral(
            "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, NameAsset) VALUES (1, 900, 'x')")));
        QVERIFY(refused(QStringLiteral("UPDATE Tbl_Ass_CalcThread SET Total = 1")));
        QVERIFY(
            refused(QStringLiteral("INSERT INTO Tbl_Ass_DefineEdict (Company, RecNo, CodeEdict, NameEdict) "
                                   "VALUES (1, 900, '09', 'x')")));
        QVERIFY(refused(
            QStringLiteral("SELECT * FROM dbo.SP_Ass_SaveAcquisition('{\"IndexDocument\": 3501}'::jsonb)")));
        QVERIFY(refused(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, 0, 'x', NULL, NULL)")));
        QVERIFY(refused(QStringLiteral("SELECT dbo.Fun_Ass_AssetHeld(2, 1)")));
        QVERIFY(refused(QStringLiteral("SELECT StylePlaque FROM dbo.Fun_Ass_Settings(2)")));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT LenPlaque FROM dbo.Fun_Ass_Settings(1)")),
                 QStringLiteral("8"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Ass_DefineEdict (Company, RecNo, CodeEdict, NameEdict) VALUES "
                           "(2, 901, '01', 'دیگری')")));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_DefineEdict WHERE Company = 2")),
                 QStringLiteral("0"));
        pRestoreInstallation();
    }

    // A custodian is a person made from the custodians' list: the assets tree's twin of the persons' «اضافه»
    // lets its holder make one, and a refusal says the right is given under the chart's «تفضيلي».
    void custodianPersonMade_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("made");
        QTest::newRow("assets tree's twin") << 91 << 21229 << true;
        QTest::newRow("assets base data only") << 92 << 3501 << false;
    }
    void custodianPersonMade()
    {
        QFETCH(int, user);
        QFETCH(int, right);
        QFETCH(bool, made);
        pAddUser(user, QStringLiteral("keeper%1").arg(user), Password, {right});
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const int recNo = 9000 + user;
        const QString refusal = fUserMessage(QStringLiteral("SELECT Acc.SP_SavePersona(1, ?, true, "
                                                            "jsonb_build_object('codepersona', ?::text, "
                                                            "'namepersona', 'جمعدار'))"),
                                             {recNo, QString::number(recNo)});
        QVERIFY2(refusal.isEmpty() == made, qPrintable(refusal));
        pRestoreInstallation();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefinePersona WHERE RecNo = ?"),
                           {recNo}),
                 made ? QStringLiteral("1") : QStringLiteral("0"));
        const QString place = fSqlValue(QStringLiteral("SELECT Main.Fun_RightPlace(416)"));
        QVERIFY2(place.contains(QStringLiteral("«تفضيلي» → «اضافه»")), qPrintable(place));
    }
};

QTEST_MAIN(tst_AssetAcquisition)
#include "tst_assetacquisition.moc"
