#include "AdministratorSession.h"
#include "AssetTestRows.h"
#include "ModalAction.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Ass_Module.h"
#include "Unit_Clr_Module.h"
#include "UserRoles.h"
#include "changes/Unit_Ass_ModifyDocument.h"
#include "changes/Unit_Ass_ModifyDocumentData.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "report/ReportEngine.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Strong1!pass");
constexpr int Clerk = 83;

void pDepRun(const QString &first, int mode, const QList<int> &assets)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Ass_CalculationDepreciation(?, ?, ?, '', ?::integer[])"),
               {first, fMonthEdge(first, QStringLiteral("End")), mode, fSqlIntArray(assets)});
}

// A change document as the window sends it.
QString fChange(int kind, const QString &date, const QJsonObject &extra, const QJsonArray &rows,
                int recNo = 0)
{
    QJsonObject doc{{QStringLiteral("RecNo"), recNo},
                    {QStringLiteral("IndexDocument"), kind},
                    {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                    {QStringLiteral("DocumentDate"), date},
                    {QStringLiteral("OperativeDate"), date},
                    {QStringLiteral("Rows"), rows}};
    for (auto i = extra.begin(); i != extra.end(); ++i)
        doc.insert(i.key(), i.value());
    return QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact));
}

int fSave(int kind, const QString &date, const QJsonObject &extra, const QJsonArray &rows, int recNo = 0)
{
    // A stored document with its version as read now.
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM dbo.SP_Ass_SaveChange(?::jsonb,"
                                            " Main.Fun_RecordVersion('ass.modify', 1, ARRAY[?::text]))"),
                             {fChange(kind, date, extra, rows, recNo), recNo});
    return q.next() ? q.value(0).toInt() : 0;
}

QJsonArray fRows(const QList<int> &assets, const QString &field = {}, const QStringList &values = {})
{
    QJsonArray rows;
    for (qsizetype i = 0; i < assets.size(); ++i) {
        QJsonObject row{{QStringLiteral("RNAsset"), assets.at(i)}};
        if (!field.isEmpty()) row.insert(field, values.value(i));
        rows.append(row);
    }
    return rows;
}

// An asset's latest state: group, rate, place, cost centre, custodian, recipient, plaque, ranking.
QString fState(int asset)
{
    return fValue(
        QStringLiteral("SELECT concat_ws(' ', RNGroup, Value, RNPlace, RNCostCenter, RNResponsible, "
                       "RNGranteePersona, NoPlaque, Ranking) FROM Tbl_Ass_AssetModify WHERE RefRecNo = ? "
                       "ORDER BY Ranking DESC LIMIT 1"),
        {asset});
}
} // namespace

// The asset change documents through their server save: a rate and method change (12.5 % kept, the
// month's run following the new rule, a straight-line life moved and given back), an internal transfer
// (the destination's cost centre, custodian and recipient, two ranks up, the rate kept), plaque changes
// by hand and by the company's numbering, and what refuses them: later operations, depreciation from the
// date, a voucher, rights.
class tst_AssetChanges : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int straight = 0, straight5 = 0, declining = 0, place = 0, place2 = 0, bare = 0, counter = 0;

    int fAsset(int group, const QString &total = QStringLiteral("3650000"))
    {
        ++counter;
        return fAssTestAsset(group, place, QStringLiteral("دارایی %1").arg(counter), total,
                             group == declining ? QStringLiteral("1000") : QStringLiteral("1"));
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
        const AssTestBase base = fAssTestBase(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active) VALUES"
            " (1, 73, '73', 'جمعدار دوم', 1), (1, 77, '77', 'گیرنده', 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) "
            "VALUES (1, 76, '76', 'کارگاه', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
            " (1, 78, '78', 'تولید', 1)"));
        place = base.place;
        pAddUser(Clerk, QStringLiteral("اموال"), Password, {3570});
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Ass_DefineDepreciation (Company, RecNo, CodeDep, NameDep, "
                                "StyleDep, Value, RNEdict) VALUES (1, 1, '0501', 'ده ساله', 1, 10, ?), "
                                "(1, 2, '0502', 'نزولی', 2, 12.5, ?), (1, 3, '0503', 'پنج ساله', 1, 5, ?)"),
                 {base.edict, base.edict, base.edict}));
        const int kind = base.kind;
        const auto group = [kind](const QString &name, int rule) {
            return fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, ?, ?, NULL)"),
                             {kind, name, rule})
                .toInt();
        };
        straight = group(QStringLiteral("ده ساله"), 1);
        declining = group(QStringLiteral("نزولی"), 2);
        straight5 = group(QStringLiteral("پنج ساله"), 3);
        const int root = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_PlaceRoot()")).toInt();
        place2 = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, 'کارگاه')"), {root}).toInt();
        bare = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, 'انبار')"), {root}).toInt();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Ass_PlaceCostCenter (Company, RecNo, RNPlcAss, "
                                    "RNCostCenter) VALUES (1, 2, ?, 76)"),
                     {place2}));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Ass_ResponsibleAsset (Company, RecNo, RNPlaceCost, "
                                    "RNFormal, StartDate) VALUES (1, 2, 2, 73, '1400/01/01')")));
    }

    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    // A move to the declining group: the new state has its 12.5 %, the month's run takes the declining
    // amount, and deleting the change is refused until the month is taken back, then leaves the asset as
    // before. A move between straight-line rules moves the threads' life and gives it back.
    void rateAndMethod()
    {
        const int a = fAsset(straight);
        const QString before = fState(a), threads = fAssThreads(a);
        const int doc =
            fSave(3541, QStringLiteral("1403/01/01"), {{QStringLiteral("NRNGroup"), declining}}, fRows({a}));
        QVERIFY(doc > 0);
        QCOMPARE(fState(a).section(u' ', 0, 1), QStringLiteral("%1 12.5").arg(declining));
        QCOMPARE(fState(a).section(u' ', 2, 6), before.section(u' ', 2, 6));
        pDepRun(QStringLiteral("1403/01/01"), 1, {a});
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT c.DepStock::bigint FROM Tbl_Ass_CalcAsset c JOIN Tbl_Ass_CalcThread t "
                            "ON t.RecNo = c.RNThread WHERE t.RefAsset = ? AND c.IndexKind = 11"),
                        {a}),
                 QString::number((3650000LL * 125 * 31 * 2 + 365000) / (2 * 365000)));
        QVERIFY(fAssRefusal([&] {
                    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(%1)").arg(doc));
                }).contains(QStringLiteral("محاسبه استهلاک صورت گرفته است")));
        pDepRun(QStringLiteral("1403/01/01"), 2, {a});
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(%1)").arg(doc));
        QCOMPARE(fState(a), before);
        QCOMPARE(fAssThreads(a), threads);

        const int b = fAsset(straight);
        const QString lifeBefore = fAssThreads(b);
        const int life =
            fValue(QStringLiteral("SELECT CompleteDay FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"), {b})
                .toInt();
        const int doc2 =
            fSave(3541, QStringLiteral("1403/02/01"), {{QStringLiteral("NRNGroup"), straight5}}, fRows({b}));
        QVERIFY(life > 3000);
        // The new life counted as every life is: five solar years from the thread's start (1403 and the
        // leap day it has), its end and completion dates with it, so the run goes on to the new end.
        QCOMPARE(
            fValue(QStringLiteral("SELECT CompleteDay || ' ' || EndDate || ' ' || CompleteDate || ' ' || "
                                  "DaysRemain FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                   {b}),
            QStringLiteral("%1 1407/12/29 1407/12/29 %1")
                .arg(fDayCount(QStringLiteral("1403/01/01"), QStringLiteral("1407/12/29"))));
        // Its own group is refused, and so is a group the asset is in already.
        QVERIFY(!fAssRefusal([&] {
                     fSave(3541, QStringLiteral("1403/02/05"), {{QStringLiteral("NRNGroup"), straight5}},
                           fRows({b}));
                 }).isEmpty());
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(%1)").arg(doc2));
        QCOMPARE(fAssThreads(b), lifeBefore);
    }

    // A transfer takes the destination's first cost centre, its custodian and the row's recipient, ranks
    // two above, keeps the rate; refusals in the order the save checks them; a later operation holds it.
    void transfer_data()
    {
        QTest::addColumn<int>("toPlace");
        QTest::addColumn<int>("custodian");
        QTest::addColumn<int>("recipient");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("saved") << 1 << 73 << 77 << QString();
        QTest::newRow("no cost centre") << 2 << 73 << 77 << QStringLiteral("مرکز هزینه مقصد مشخص نیست");
        QTest::newRow("not its custodian") << 1 << 72 << 77 << QStringLiteral("جمعدار مقصد مشخص نیست");
        QTest::newRow("no recipient") << 1 << 73 << 0 << QStringLiteral("تحویل گیرنده را مشخص کنید.");
    }
    void transfer()
    {
        QFETCH(int, toPlace);
        QFETCH(int, custodian);
        QFETCH(int, recipient);
        QFETCH(QString, refusal);
        const int a = fAsset(declining);
        const QString before = fState(a);
        const QJsonObject header{{QStringLiteral("RNPlace"), place},
                                 {QStringLiteral("NRNPlace"), toPlace == 1 ? place2 : bare},
                                 {QStringLiteral("NRNProject"), 78},
                                 {QStringLiteral("NRNResponsible"), custodian}};
        int doc = 0;
        const QString error = fAssRefusal([&] {
            doc = fSave(3542, QStringLiteral("1403/03/01"), header,
                        fRows({a}, QStringLiteral("RNFormal"), {QString::number(recipient)}));
        });
        if (!refusal.isEmpty()) {
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(fState(a), before);
            return;
        }
        QCOMPARE(error, QString());
        QCOMPARE(fState(a), QStringLiteral("%1 12.5 %2 76 73 77 %3 %4")
                                .arg(declining)
                                .arg(place2)
                                .arg(before.section(u' ', 6, 6))
                                .arg(before.section(u' ', 7).toInt() + 2));
        QCOMPARE(
            fValue(QStringLiteral("SELECT RNProject FROM Tbl_Ass_AssetModify WHERE RefRecNo = ? ORDER BY "
                                  "Ranking DESC LIMIT 1"),
                   {a}),
            QStringLiteral("78"));
        // The transfer prints with its destination on the row of its asset.
        DataSet printed;
        pOpenAssTransferPrint(printed, doc, QStringLiteral("نقل و انتقال داخلي"));
        QCOMPARE(printed.recordCount(), 1);
        ReportEngine report;
        QString reason;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Ass_ModifyGroup"), &reason), qPrintable(reason));
        report.setDataSet(ReportDataSetFirst, &printed);
        QTemporaryDir dir;
        QVERIFY2(report.exportPdf(dir.filePath(QStringLiteral("transfer.pdf")), &reason), qPrintable(reason));
        const QString missing = fMissingTexts(
            fPdfText(dir.filePath(QStringLiteral("transfer.pdf"))),
            {QStringLiteral("نقل و انتقال داخلي"), QStringLiteral("کارگاه"),
             fValue(QStringLiteral("SELECT NameAsset FROM Tbl_Ass_DetailAsset WHERE DRecNo = ?"), {a})});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        // A second transfer on a later day holds the first, and one before it is refused.
        const int later = fSave(3542, QStringLiteral("1403/04/01"),
                                {{QStringLiteral("NRNPlace"), place}, {QStringLiteral("NRNResponsible"), 72}},
                                fRows({a}, QStringLiteral("RNFormal"), {QStringLiteral("72")}));
        QVERIFY(fAssRefusal([&] {
                    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(%1)").arg(doc));
                }).contains(QStringLiteral("در عملیات بعدی")));
        QVERIFY(fAssRefusal([&] {
                    fSave(3542, QStringLiteral("1403/03/15"), header,
                          fRows({a}, QStringLiteral("RNFormal"), {"77"}));
                }).contains(QStringLiteral("در عملیات بعدی")));
        // A posted transfer stays as it is.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Ass_HeadModify SET AdvertNo = 9 WHERE RecNo = ?"), {later}));
        QVERIFY(fAssRefusal([&] {
                    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(%1)").arg(later));
                }).contains(QStringLiteral("سند حسابداری صادر شده")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Ass_HeadModify SET AdvertNo = 0 WHERE RecNo = ?"), {later}));
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(%1)").arg(later));
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(%1)").arg(doc));
        QCOMPARE(fState(a), before);
    }

    // Plaques by the company's numbering: consecutive numbers above the highest; by hand: spaces allowed,
    // padded to the length, a letter refused, a plaque another asset holds refused; nothing else changes.
    void plaques()
    {
        const int a = fAsset(straight), b = fAsset(straight);
        const QString beforeA = fState(a);
        const int highest =
            fValue(QStringLiteral("SELECT max(NoPlaque::bigint) FROM Tbl_Ass_AssetModify")).toInt();
        const int doc = fSave(3540, QStringLiteral("1403/05/01"), {}, fRows({a, b}));
        QCOMPARE(fState(a).section(u' ', 6, 6),
                 QStringLiteral("%1").arg(highest + 1, 8, 10, QLatin1Char('0')));
        QCOMPARE(fState(b).section(u' ', 6, 6),
                 QStringLiteral("%1").arg(highest + 2, 8, 10, QLatin1Char('0')));
        QCOMPARE(fState(a).section(u' ', 0, 5), beforeA.section(u' ', 0, 5));
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(%1)").arg(doc));
        QCOMPARE(fState(a), beforeA);

        QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET AssStylePlaque = 1")));
        const QString taken = fState(b).section(u' ', 6, 6);
        const auto typed = [&](const QString &plaque) {
            return fAssRefusal([&] {
                       fSave(3540, QStringLiteral("1403/05/01"), {},
                             fRows({a}, QStringLiteral("NNoPlaque"), {plaque}));
                   })
                .section(u'\n', 0, 0)
                .remove(QStringLiteral("ERROR:  "));
        };
        QCOMPARE(typed(QStringLiteral("12a")), QStringLiteral("شماره پلاک نامعتبر انتخاب کردید"));
        QCOMPARE(typed(QString()), QStringLiteral("شماره پلاک جدید را وارد کنید."));
        QCOMPARE(typed(taken), QStringLiteral("شماره پلاک تکراری می باشد."));
        QCOMPARE(typed(QStringLiteral("9 1")), QString());
        QCOMPARE(fState(a).section(u' ', 6),
                 QStringLiteral("000009 1 %1").arg(beforeA.section(u' ', 7).toInt() + 1));
        QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET AssStylePlaque = 2")));
    }

    // The rate change window: a new document with the group and an asset saved, shown from the list with
    // the asset's former rate, and deleted (the question answered yes).
    void window()
    {
        const int a = fAsset(straight);
        const std::unique_ptr<QWidget> created(
            Registry::fCreateForm(QStringLiteral("TForm_Ass_ModifyGroup"), nullptr).form);
        auto *form = qobject_cast<TForm_Ass_ModifyDocument *>(created.get());
        QVERIFY(form);
        form->AclNewExecute();
        QVERIFY(form->vEditing);
        form->MyEdit_DocumentDate->setText(QStringLiteral("1403/07/01"));
        form->vNRNGroup = declining;
        form->pAddAssets({a});
        QCOMPARE(form->Grid_Rows->rowCount(), 1);
        QCOMPARE(form->Grid_Rows->item(0, 5)->text(), QStringLiteral("مستقیم 10 سال"));
        QVERIFY2(form->AclOkExecute(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QVERIFY(!form->vEditing && form->vRecNo > 0);
        QCOMPARE(form->ADO_List->recordCount(), 1);
        QCOMPARE(fState(a).section(u' ', 0, 1), QStringLiteral("%1 12.5").arg(declining));
        form->pShowDocument(form->vRecNo);
        QCOMPARE(form->Grid_Rows->item(0, 5)->text(), QStringLiteral("مستقیم 10 سال"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclDeleteExecute();
        QCOMPARE(form->ADO_List->recordCount(), 0);
        QCOMPARE(fState(a).section(u' ', 0, 0), QString::number(straight));
        // Only a transfer sends its rows to a workbook.
        QVERIFY(!form->BitBtn_ExportTo);
        const std::unique_ptr<QWidget> transfer(
            Registry::fCreateForm(QStringLiteral("TForm_Ass_ModifyPlace"), nullptr).form);
        auto *place = qobject_cast<TForm_Ass_ModifyDocument *>(transfer.get());
        QVERIFY(place && place->BitBtn_ExportTo);
        QVERIFY(fInModal<TForm_Main_ExportTo>([&] { place->BitBtn_ExportTo->click(); },
                                              [](TForm_Main_ExportTo *w) { w->reject(); }));
    }

    // As a user role: the transfer's own right only for a new transfer; no other kind, no edit, no delete,
    // and no change tables written by hand.
    void rights()
    {
        const int a = fAsset(straight);
        const QString doc =
            fChange(3542, QStringLiteral("1403/06/01"),
                    {{QStringLiteral("NRNPlace"), place2}, {QStringLiteral("NRNResponsible"), 73}},
                    fRows({a}, QStringLiteral("RNFormal"), {QStringLiteral("77")}));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString recNo;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT RecNo FROM dbo.SP_Ass_SaveChange(?::jsonb)"), {doc}, &recNo),
            QString());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT RecNo FROM dbo.SP_Ass_SaveChange(?::jsonb)"),
                              {QString(doc).replace(QStringLiteral("\"RecNo\":0"),
                                                    QStringLiteral("\"RecNo\":") + recNo)})
                     .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT RecNo FROM dbo.SP_Ass_SaveChange(?::jsonb)"),
                              {fChange(3541, QStringLiteral("1403/06/01"),
                                       {{QStringLiteral("NRNGroup"), declining}}, fRows({a}))})
                     .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT dbo.SP_Ass_DeleteChange(?)"), {recNo.toInt()}).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Ass_AssetModify SET Value = 1")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Ass_HeadModify")).isEmpty());
        // What a rate change found on each thread is the change's own to give back: no user writes it.
        for (const char *write :
             {"UPDATE Tbl_Ass_ModifyThread SET DaysRemain = 0", "DELETE FROM Tbl_Ass_ModifyThread",
              "INSERT INTO Tbl_Ass_ModifyThread (Company, RefModify, RNThread, CompleteDay, "
              "DaysRemain) VALUES (1, 1, 1, 0, 0)"})
            QVERIFY2(!fUserMessage(QLatin1String(write)).isEmpty(), write);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_HeadModify WHERE RecNo = ?"), {recNo}),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_AssetChanges)
#include "tst_assetchanges.moc"
