#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "core/Unit_Exr_Usance.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportEngine.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

namespace {
// A follow-up window of issued cheques: the cheques of the company's issue documents qualify.
class ChequeWindow : public TExrUsanceSource
{
public:
    SqlStatement fUsanceQuery(int kind) const override
    {
        // Received cheques come from the step's typed list.
        if (kind == 5)
            return {QStringLiteral("Exr.Fun_HandOverCheques(?, ?::varchar, ?, ?::integer)"),
                    {Session.CompanyCode, QVariant(), 0, QVariant()}};
        return {
            QStringLiteral(
                "FROM Tbl_Exr_DetailDocument T1 JOIN Tbl_Exr_HeadDocument T2"
                "  ON T2.Company = T1.Company AND T2.RecNo = T1.RefRecNo"
                " LEFT JOIN View_Acc_ListFormal T3 ON T3.Company = T1.Company AND T3.RecNo = T1.DRNPersona"
                " LEFT JOIN View_Acc_ListFormal LF ON LF.Company = T1.Company AND LF.RecNo = T1.DRNCompany"
                " LEFT JOIN View_Acc_ListFormal T4 ON T4.Company = T2.Company AND T4.RecNo = T2.RNAccountBank"
                " WHERE T1.Company = ? AND T2.IndexDocument = 203 ORDER BY T1.Serial"),
            {Session.CompanyCode}};
    }
    bool fUsanceSaveEnabled() const override { return saveEnabled; }
    bool fUsanceReceiverSet() const override { return receiverSet; }
    QString fUsanceAccountName() const override { return account; }
    void pUsanceSetAccountName(const QString &name) override { account = name; }
    bool fUsanceHasLine(const QVariant &serial, const QVariant &) const override
    {
        return lines.contains(serial.toString());
    }
    void pUsanceAddLine(const QVariantMap &instrument) override
    {
        lines << instrument.value(QStringLiteral("serial")).toString();
    }

    bool saveEnabled = true;
    bool receiverSet = true;
    QString account;
    QStringList lines;
};
} // namespace

// The instrument list of the follow-up windows: each kind's caption, columns and print, the instruments the
// calling window lets through, and the picker that hands chosen cheques to the window once each, of one
// bank account.
class tst_ExrUsance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        ScriptedResponder::start();
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount) VALUES"
            " (1, 11, 'B01', '111-1'), (1, 12, 'B02', '222-2');"
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "AdvertNo,"
            " DayNo, DocumentDate, RNAccountBank) VALUES (1, 1, '1403/01/01', 203, 1, 1, 1, '1403/02/01', "
            "11),"
            " (1, 2, '1403/01/01', 203, 2, 2, 2, '1403/02/01', 12);"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial, Date, Num) "
            "VALUES"
            " (1, 1, 1, 1, 'A', 1001, '1403/06/01', 5000), (1, 2, 1, 2, 'A', 1002, '', 7000),"
            " (1, 3, 2, 1, 'A', 2001, '1403/07/01', 9000)")));
    }

    void cleanupTestCase() { ScriptedResponder::stop(); }

    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("firstColumn");
        QTest::addColumn<bool>("prints");
        QTest::addColumn<bool>("picks");
        QTest::newRow("due date of issued cheques") << 1 << "سررسید چکهای پرداختی"
                                                    << "حساب بانکی" << true << true;
        QTest::newRow("hand-over of received cheques") << 5 << "سررسید چکهای دریافتی"
                                                       << "پرداخت کننده" << true << true;
        QTest::newRow("collection of handed-over cheques") << 7 << "وصول و برگشت چک"
                                                           << "نوع واگذاری" << true << true;
        QTest::newRow("given letters returned") << 10 << "لیست ضمانت ناهه ها"
                                                << "دریافت کننده" << true << false;
        QTest::newRow("given letters extended") << 11 << "لیست ضمانت ناهه ها"
                                                << "دریافت کننده" << true << false;
        QTest::newRow("issued notes print nothing") << 21 << "سررسید سفته ها پرداختی"
                                                    << "حساب بانکی" << false << false;
    }

    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, firstColumn);
        QFETCH(bool, prints);
        QFETCH(bool, picks);
        ChequeWindow source;
        TForm_Exr_Usance form(&source);
        form.pManagerForm(kind);
        form.pManagerForm(99); // not a kind: nothing changes
        QCOMPARE(form.vKind, kind);
        QCOMPARE(form.windowTitle(), caption);
        QCOMPARE(form.MyDBGrid_Usance->Columns().Items(0)->Title().Caption(), firstColumn);
        QCOMPARE(form.AclPrinting->isEnabled(), prints);
        if (kind == 1 || kind == 5) {
            ScriptedResponder::clear();
            form.show();
            QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
            QCOMPARE(form.ToolBar_Ok->isVisible(), picks);
            QCOMPARE(form.AclOk->isEnabled(), picks);
        }
    }

    // Every template the core's lists print with is shipped: the instrument list's and the operation
    // accounts'.
    void templates()
    {
        for (const char *name : {"Rep_Exr_UsancePC", "Rep_Exr_UsanceRC1", "Rep_Exr_UsanceRC2",
                                 "Rep_Exr_UsancePW", "Rep_Exr_UsanceRW", "Rep_Exr_DefineOperation"}) {
            ReportEngine report;
            QString error;
            QVERIFY2(report.loadTemplate(QLatin1String(name), &error), qPrintable(error));
        }
    }

    // The cheques of the first one's bank account go to the window once each, with their due dates.
    void pickIssuedCheques()
    {
        ChequeWindow source;
        source.lines = {QStringLiteral("1002")};
        TForm_Exr_Usance form(&source);
        form.pManagerForm(1);
        form.show();
        QCOMPARE(form.ADO_Usance->recordCount(), 3);
        QCOMPARE(form.ADO_Usance->valueAt(0, QStringLiteral("Date1")).toString(),
                 QStringLiteral("1403/06/01"));
        QCOMPARE(form.ADO_Usance->valueAt(1, QStringLiteral("Date1")).toString(),
                 QStringLiteral("    /  /  "));
        QCOMPARE(form.ADO_Usance->valueAt(2, QStringLiteral("NameAccount")).toString(),
                 QStringLiteral("222-2"));
        form.MyDBGrid_Usance->selectAll();
        form.AclOk->trigger();
        QCOMPARE(source.account, QStringLiteral("111-1"));
        QCOMPARE(source.lines, (QStringList{QStringLiteral("1002"), QStringLiteral("1001")}));
        QVERIFY(!form.isVisible());
    }

    // A hand-over needs its receiver first; a window that may not save takes nothing.
    void pickerRefusals()
    {
        ChequeWindow source;
        source.receiverSet = false;
        TForm_Exr_Usance form(&source);
        form.pManagerForm(5);
        form.show();
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("دریافت کننده را مشخص کنید.")});
        QVERIFY(source.lines.isEmpty());

        source.saveEnabled = false;
        TForm_Exr_Usance closed(&source);
        closed.pManagerForm(1);
        closed.show();
        QVERIFY(!closed.AclOk->isEnabled());
    }
};

QTEST_MAIN(tst_ExrUsance)
#include "tst_exrusance.moc"
