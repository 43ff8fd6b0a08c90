#include "AdministratorSession.h"
#include "AssetTestRegister.h"
#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_AssetCostPlaque.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Ass_ReportAssetCostPlaque.h"

#include <QAction>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Strong1!pass");

// The offered lines of a document (0: a new one), "Source:row kind amount" in order.
QString fOffered(int document)
{
    return fSqlValue(
        QStringLiteral("SELECT string_agg(Source || ':' || DRecNo || ' ' || KindOfService || ' ' || "
                       "SumTot::bigint, ', ' ORDER BY Source, DRecNo) FROM "
                       "dbo.Fun_Ass_CostPlaqueLines(?, ?)"),
        {Session.CompanyCode, document});
}

QString fJson(int recNo, int number, int asset, const QString &lines)
{
    return QStringLiteral(
               "{\"RecNo\": %1, \"FiscalYear\": \"1403/01/01\", \"DocumentNo\": %2, \"DocumentDate\": "
               "\"1403/02/10\", \"RNAsset\": %3, \"Lines\": [%4]}")
        .arg(recNo)
        .arg(number)
        .arg(asset)
        .arg(lines);
}

// A report level over the whole year, "kind key amount" per row; after a drill-down kept to the pairs.
QString fLevel(const QString &level, const QString &filter = {},
               const QString &pairs = QStringLiteral("{},{}"))
{
    return fSqlValue(
        QStringLiteral("SELECT string_agg(KindOfService || ' ' || coalesce(Recno::text, '-') || ' ' || "
                       "Tot::bigint, ', ' ORDER BY KindOfService, Recno) FROM "
                       "dbo.SP_Ass_ReportAssetCostPlaque('1403/01/01', '1403/12/30', ?, ?, ?::integer[], "
                       "?::integer[])"),
        {level, filter, pairs.section(u',', 0, 0).replace(u';', u','),
         pairs.section(u',', 1, 1).replace(u';', u',')});
}

QString fAs(int user, const QString &sql)
{
    return fAssAs(1, user, sql);
}
} // namespace

// Running costs assigned to plaques: which confirmed lines are offered, the document saved and numbered
// through its window, a line held by one document refused to another for every writer, lines taken out
// freed, and the rights.
class tst_AssetCostPlaque : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    AssTestRegister reg;
    int asset = 0, second = 0;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(reg.fOpen(session));
        asset = reg.fEstablishment(QStringLiteral("لیفتراک"));
        second = reg.fEstablishment(QStringLiteral("جرثقیل"));
        // Goods consumption 1135 (a confirmed row with its stock card, an unconfirmed one), purchase
        // invoices 1169 (an item of a group marked for asset costs, one of an unmarked group), contractor
        // costs 1017 (a confirmed row with two price rows).
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar) VALUES (1, 61, '61', "
            "'انبار "
            "فنی');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, CodeGroup, NameGroup) VALUES (1, 1, '1', "
            "'قطعات'), (2, 1, '2', 'اداری');"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) SELECT 1, "
            "v.r, "
            "v.r::text, v.n, (SELECT min(RecNo) FROM Tbl_Clr_DefineScruple WHERE Company = 1) FROM (VALUES "
            "(81, "
            "'روغن'), (82, 'کاغذ')) v(r, n);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple) SELECT "
            "1, 1, "
            "'1', 'تعمیرات', min(RecNo) FROM Tbl_Clr_DefineScruple WHERE Company = 1;"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RecNo, RNObject, RNGroup) VALUES (1, 1, 81, 1), (1, "
            "2, 82, 2);"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, RNGroup, IsCostAss) VALUES (1, 1, 1, 1), "
            "(2, 1, 2, "
            "0);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, FiscalYear, IndexDocument, RecNo, DocumentNo, "
            "DocumentDate, "
            "IndexState) VALUES (1, '1403/01/01', 1135, 501, 1, '1403/02/01', 2), (1, '1403/01/01', 1169, "
            "502, 1, "
            "'1403/02/02', 2);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, KindOfService, "
            "DIndexState, "
            "DIndexDocument, DRNCellar, Value, Des) VALUES (1, 601, 501, 81, 1, 2, 1135, 61, 2, 'تعویض "
            "روغن'), "
            "(1, 602, 501, 81, 1, 1, 1135, 61, 1, 'تایید نشده'), (1, 603, 502, 81, 1, 2, 1169, 61, 3, "
            "'خرید'), "
            "(1, 604, 502, 82, 1, 2, 1169, 61, 3, 'اداری');"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, Date, Tot, PriValue, "
            "RNCellar) "
            "VALUES "
            "(1, 701, 601, 81, '1403/02/01', 500, 2, 61), (1, 702, 603, 81, '1403/02/02', 900, 3, 61), (1, "
            "703, 604, "
            "82, "
            "'1403/02/02', 40, 3, 61);"
            "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, "
            "RNFormal, IndexState, IssuantID) VALUES (801, 1, '1403/01/01', 1017, 1, '1403/02/03', 71, 2, 1);"
            "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, DIndexState, "
            "DIndexDocument, Value, Des) VALUES (601, 801, 1, 1, 1, 2, 1017, 1, 'تعمیر');"
            "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, SumTot, FactorDate) "
            "VALUES "
            "(901, 1, 601, 1, 300, 300, '1403/02/03'), (902, 1, 601, 1, 400, 400, '1403/02/04')")));
        // The administrator sees the warehouse's rows and prices; rows of warehouses a user may not see are
        // not offered to that user.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                           "ViewDocument, Show_Pricing) VALUES (1, 1, 61, ?, 1, 1), (2, 1, 61, 6, 1, 1)"),
            {Session.UserCode}));
        pAddUser(5, QStringLiteral("بی حق"), Password, {3651});
        pAddUser(6, QStringLiteral("کاربر"), Password, {3651, 3652, 3653});
    }

    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    // Only confirmed lines come, the purchase invoice's only for a group marked for asset costs; a
    // contractor row and a warehouse row of the same key are two lines.
    void offered()
    {
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM dbo.Fun_Ass_CostPlaqueLines(1, 0)")), QString());
        QCOMPARE(fOffered(0), QStringLiteral("Buy:601 2 400, Clr:601 1 500, Clr:603 1 900"));
    }

    // A document through the window: numbered 1, its lines stored and no longer offered to another
    // document, still offered to itself; a line taken out is free again.
    void documentInTheWindow()
    {
        TForm_Ass_AssetCostPlaque form;
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا پلاک دارایی را وارد کنيد.")});
        ScriptedResponder::clear();
        form.pSetAsset(asset);
        form.pAddLines({QStringLiteral("Clr:601"), QStringLiteral("Buy:601"), QStringLiteral("Clr:602")});
        QCOMPARE(form.fLines().size(), 2); // the unconfirmed row is not taken
        form.MyEdit_DocumentDate->setText(QStringLiteral("1402/12/01"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد.")});
        ScriptedResponder::clear();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/10"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form.AclOk->isEnabled());
        const int document =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_HeadCostPlaque WHERE DocumentNo = 1")).toInt();
        QVERIFY(document > 0);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(KindOfService || Source || coalesce(RefRecNoClr, 0) || '/' "
                            "|| coalesce(RefRecNoSer, 0), ' ' ORDER BY Source) FROM Tbl_Ass_DetailCostPlaque "
                            "WHERE RefRecNo = ?"),
                        {document}),
                 QStringLiteral("2Buy0/601 1Clr601/0"));
        QCOMPARE(fOffered(0), QStringLiteral("Clr:603 1 900"));
        QCOMPARE(fOffered(document), QStringLiteral("Buy:601 2 400, Clr:601 1 500, Clr:603 1 900"));
        QCOMPARE(
            form.MyEdit_NoPlaque->text(),
            fValue(QStringLiteral("SELECT NoPlaque FROM Tbl_Ass_AssetModify WHERE RefRecNo = ?"), {asset}));
        form.AclEdit->trigger();
        form.Grid_Lines->setCurrentCell(0, 0);
        form.AclDelLine->trigger();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form.fLines().size(), 1);
        QCOMPARE(fOffered(0).count(u','), 1);
    }

    // A line one document holds is refused to another, through the save and by a direct write; a save
    // without the right, a number another document has, and a delete without its right are refused.
    void heldForEveryWriter()
    {
        const int document =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_HeadCostPlaque WHERE DocumentNo = 1")).toInt();
        const QString held =
            fValue(QStringLiteral("SELECT Source || '\", \"DRecNo\": ' || coalesce(RefRecNoClr, "
                                  "RefRecNoSer) FROM Tbl_Ass_DetailCostPlaque WHERE RefRecNo = ?"),
                   {document});
        const QString line = QStringLiteral("{\"Source\": \"") + held + u'}';
        // A stored document with its version as read now.
        const QString save = QStringLiteral(
            "SELECT * FROM dbo.SP_Ass_SaveCostPlaque('%1'::jsonb, Main.Fun_RecordVersion('ass.costplaque', 1,"
            " ARRAY['%1'::jsonb ->> 'RecNo']))");
        QCOMPARE(fAs(5, save.arg(fJson(0, 0, second, {}))).contains(QStringLiteral("اجازه")), true);
        QCOMPARE(fAs(6, save.arg(fJson(0, 0, second, line))),
                 QStringLiteral("هزینه انتخابی به سند دیگری اختصاص یافته یا تایید نشده است."));
        QCOMPARE(fAs(6, save.arg(fJson(0, 0, second, {}))), QString());
        const int other =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_HeadCostPlaque WHERE DocumentNo = 2")).toInt();
        QVERIFY(other > 0);
        QCOMPARE(fAs(6, save.arg(fJson(other, 1, second, {}))), QStringLiteral("شماره رسید تکراری است."));
        QVERIFY(!fAs(6, QStringLiteral(
                            "INSERT INTO Tbl_Ass_DetailCostPlaque VALUES (1, 990, %1, 1, 'Clr', 603, NULL)")
                            .arg(other))
                     .isEmpty());
        // The installation itself cannot give one line to two documents.
        QVERIFY(!fValue(QStringLiteral(
                            "INSERT INTO Tbl_Ass_DetailCostPlaque SELECT Company, RecNo + 1000, ?, "
                            "KindOfService, Source, RefRecNoClr, RefRecNoSer FROM Tbl_Ass_DetailCostPlaque "
                            "WHERE RefRecNo = ? RETURNING 1"),
                        {other, document})
                     .startsWith(u'1'));
        QVERIFY(!fAs(6, QStringLiteral("SELECT dbo.SP_Ass_DeleteCostPlaque(%1)").arg(other)).isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Ass_DeleteCostPlaque(?)"), {other}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_HeadCostPlaque")), QStringLiteral("1"));
    }

    // A contractor-cost row a plaque took is used: its purchase document may not change or go, nor may the
    // row or its price, for a direct writer too, and the purchase window's buffer shows it locked.
    void contractorRowHeld()
    {
        const QString used = QStringLiteral("از سند فوق در عملیات های بعدی استفاده شده است.");
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_DetailCostPlaque WHERE Source = 'Buy' "
                                       "AND RefRecNoSer = 601")),
                 QStringLiteral("1"));
        QString refusal;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.Fun_Buy_ServiceChangeRefusal(801)"), {}, &refusal),
                 QString());
        QCOMPARE(refusal, used);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.Fun_Buy_PriceRefusal(601, 'ويرايش')"), {}, &refusal),
                 QString());
        QCOMPARE(refusal, used);
        // The installation's own statements, as users write these rows only through the save.
        QVERIFY(fValue(QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET Value = 2 WHERE DRecNo = 601"))
                    .contains(used));
        QVERIFY(fValue(QStringLiteral("DELETE FROM Tbl_Buy_DetailDocument WHERE DRecNo = 601")).contains(used));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_SQLDetailDocument(801, true, true, false)")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(UseRecNo::text, ',') FROM Tbl_Clr_TempExportation "
                                       "WHERE UserID = ?"),
                        {Session.UserCode}),
                 QStringLiteral("1"));
    }

    // The report: every line counts once at each level, so the levels add up to one total; a drill-down
    // from a goods group into plaques keeps that group's lines, those no document lists as "فاقد پلاک";
    // the plaque level alone lists the named assets; the turnover lists the group's documents.
    void report()
    {
        const QString total = QStringLiteral("2140");
        for (const AssCostLevel &level : fAssCostLevels()) {
            if (QByteArray(level.word) == "Plaque") continue;
            QCOMPARE(fSqlValue(QStringLiteral("SELECT sum(Tot)::bigint FROM dbo.SP_Ass_ReportAssetCostPlaque("
                                              "'1403/01/01', '1403/12/30', ?, '', '{}', '{}')"),
                               {QString::fromLatin1(level.word)}),
                     total);
        }
        QCOMPARE(fLevel(QStringLiteral("Group")), QStringLiteral("1 1 1400, 1 2 40, 2 - 700"));
        QCOMPARE(fLevel(QStringLiteral("Plaque"), QStringLiteral("Group"), QStringLiteral("{1},{1}")),
                 QStringLiteral("1 0 1400"));
        QCOMPARE(fLevel(QStringLiteral("Plaque")), QStringLiteral("2 %1 700").arg(asset));
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT string_agg(DocumentDate || ' ' || Tot::bigint, ', ' ORDER BY "
                                     "DocumentDate) FROM dbo.SP_Ass_ReportAssetCostCircuit('1403/01/01', "
                                     "'1403/12/30', 'Group', '{1}', '{1}')")),
            QStringLiteral("1403/02/01 500, 1403/02/02 900"));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.SP_Ass_ReportAssetCostPlaque('1403/01/01', "
                                        "'1403/12/30', 'x; DROP TABLE y', '', '{}', '{}')")),
            QStringLiteral("unknown level x; DROP TABLE y"));

        TForm_Ass_ReportAssetCostPlaque form;
        form.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
        form.AclFilter->trigger();
        QCOMPARE(form.ADO_Report.recordCount(), 0);
        form.pShowLevel(0);
        QCOMPARE(form.ADO_Report.recordCount(), 3);
        QVERIFY(form.ADO_Report.locate({QStringLiteral("Recno")}, {1}));
        form.pDrill(5);
        QCOMPARE(form.fFilterLevel(), QStringLiteral("Group"));
        QCOMPARE(form.ADO_Report.recordCount(), 1);
        QCOMPARE(form.ADO_Report.asString(QStringLiteral("CodeObject")), QStringLiteral("فاقد پلاک"));
        QVERIFY(!form.AclDrills.at(5)->isEnabled());
        // The report printed to PDF lists its rows and total.
        ReportEngine engine;
        QString error;
        QVERIFY2(engine.loadTemplate(QStringLiteral("Rep_Ass_ReportAssetCostPlaque.fr3"), &error),
                 qPrintable(error));
        form.pShowLevel(0);
        engine.setDataSet(ReportDataSetFirst, &form.ADO_Report);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("costs.pdf"));
        QVERIFY2(engine.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        for (const char *shown : {"قطعات", "اداری", "1,400", "2,140"})
            QVERIFY2(text.contains(fFoldedText(QString::fromUtf8(shown))), shown);
        TForm_Ass_CircuitAssetCostPlaque circuit;
        circuit.pManagerForm(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"),
                             QStringLiteral("Group"), {{1, 1}});
        QCOMPARE(circuit.ADO_Circuit.recordCount(), 2);
        ReportEngine turnover;
        QVERIFY2(turnover.loadTemplate(QStringLiteral("Rep_Ass_CircuitAssetCostPlaque.fr3"), &error),
                 qPrintable(error));
        turnover.setDataSet(ReportDataSetFirst, &circuit.ADO_Circuit);
        QVERIFY2(turnover.exportPdf(dir.filePath(QStringLiteral("turnover.pdf")), &error), qPrintable(error));
        QVERIFY(fPdfText(dir.filePath(QStringLiteral("turnover.pdf")))
                    .contains(fFoldedText(QStringLiteral("روغن"))));
        // A turnover of nothing says so when printed.
        TForm_Ass_CircuitAssetCostPlaque none;
        none.pManagerForm(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"), QStringLiteral("Group"),
                          {{1, 999999}});
        QCOMPARE(none.ADO_Circuit.recordCount(), 0);
        ScriptedResponder::clear();
        none.findChild<QAction *>(QStringLiteral("AclPrintPreview"))->trigger();
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("!!داده ای برای گزارش نیست")));
    }
};

QTEST_MAIN(tst_AssetCostPlaque)
#include "tst_assetcostplaque.moc"
