#include "GroupLedgerFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FieldChoice.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "vouchers/Unit_Acc_TransferDocument.h"
#include "vouchers/Unit_Arm_AuxilarySystem.h"
#include "vouchers/Unit_Arm_ExportDocuments.h"
#include "vouchers/Unit_Arm_ShowDocument.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

// Vouchers of auxiliary systems for the group ledger: staged in the accounting ledger's staging area for the
// group, issued into the group ledger through its own save, taken back, and each ledger's function and
// window kept to its own received vouchers; tried as users' own roles (rights, forged user, another company,
// direct writes). The group's voucher viewer shows the session company's voucher only.
namespace {
using GroupLedgerFixture::pAs;
using GroupLedgerFixture::Password;
const QString Year = QStringLiteral("1403/01/01");
constexpr int Issuer = 3;   // company 1: stages, issues, takes back
constexpr int Stager = 4;   // company 1: stages only
constexpr int Outsider = 5; // company 2, every right

const QString Fixture =
    QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master)"
                   " VALUES (1, 'مادر', 0, 1), (2, 'دیگر', 0, 0), (3, 'سه', 0, 0), "
                   "(4, 'چهار', 0, 0);") +
    GroupLedgerFixture::Books;

// Stages one voucher of two lines in the given ledger as the session's user: empty, or the refusal.
QString fStage(int ledger, const QString &debit = QStringLiteral("300"),
               const QString &credit = QStringLiteral("300"), const QString &moein = QStringLiteral("1102"),
               bool asNotes = false, int company = 1)
{
    const QString lines =
        QStringLiteral(
            R"([{"Voucher": "1", "DocumentDate": "1403/02/01", "CodeMoein": "1101", "Debtor": "%1",)"
            R"( "Creditor": "0", "Des": "از سیستم جانبی"}, {"Voucher": "1", "DocumentDate": "1403/02/01",)"
            R"( "CodeMoein": "%3", "Debtor": "0", "Creditor": "%2", "Des": "از سیستم جانبی"}])")
            .arg(debit, credit, moein);
    return fUserMessage(
        QStringLiteral("SELECT dbo.SP_Acc_ImportAuxiliaryExcel(?, ?, ?, ?::jsonb, ?, NULL, ?)"),
        {company, Session.UserCode, Year, lines, asNotes, ledger});
}

// An accounting voucher of company written by the installation's role: two lines of 500 on Moeins 10, 11.
bool fAccVoucher(int company, int recNo, int number, const QString &date, int species)
{
    return fRun(QStringLiteral(
                    "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
                    "AdvertNo, DocumentDate, DaysNo, DocumentStateNo, CodeDocumentSpecies, IssuantID) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 1)"),
                {company, recNo, Year, number, number, date, number, species}) &&
           fRun(QStringLiteral(
                    "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, "
                    "Debtor, Creditor) VALUES (?, ?, ?, 1, 10, 500, 0), (?, ?, ?, 2, 11, 0, 500)"),
                {company, recNo * 10, recNo, company, recNo * 10 + 1, recNo});
}

QString fLastStaged()
{
    return fValue(QStringLiteral("SELECT max(RecNo) FROM Tbl_Acc_Temp_HeadDocumentAccounting"));
}

// The group function's action as the session's user on the given keys: empty, or the refusal.
QString fAct(const QString &action, const QString &keys, int user = -1, int company = 1,
             const QString &function = QStringLiteral("dbo.SP_Arm_SaveDocumentFromAxilarySystem"))
{
    return fUserMessage(QStringLiteral("SELECT count(*) FROM %1(?, ?, ?, ?, ?::int[])").arg(function),
                        {company, user < 0 ? Session.UserCode : user, Year, action, keys});
}

// Staged vouchers as "ledger:state" in key order, then the group ledger's vouchers as "state:origin:lines",
// then the number of accounting vouchers.
QString fState()
{
    return fValue(QStringLiteral(
        "SELECT coalesce((SELECT string_agg(Ledger || ':' || CASE WHEN AdvertNo > 0 THEN 'issued' ELSE "
        "AdvertNo::text END, ' ' ORDER BY RecNo) FROM Tbl_Acc_Temp_HeadDocumentAccounting), '-') || ' / ' || "
        "coalesce((SELECT string_agg(h.DocumentStateNo || ':' || h.BuildID || ':' || (SELECT string_agg("
        "d.CodeMoein || '=' || d.Debtor::int || '/' || d.Creditor::int, ',' ORDER BY d.Row) FROM "
        "Tbl_Arm_DetailDocumentAccounting d WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo), ' ' ORDER "
        "BY "
        "h.RecNo) FROM Tbl_Arm_HeadDocumentAccounting h), '-') || ' / ' || (SELECT count(*) FROM "
        "Tbl_Acc_HeadDocumentAccounting)"));
}
} // namespace

class tst_GroupAuxiliary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(Fixture));
        pAddUser(Issuer, QStringLiteral("حسابدار"), Password, {455, 456, 457, 571, 572, 574});
        pAddUser(Stager, QStringLiteral("واردکننده"), Password, {571, 574});
        pAddUser(Outsider, QStringLiteral("بیرونی"), Password, {455, 456, 457, 571, 572, 574}, 2);
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE DocumentStateNo = 4;"
            "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE DocumentStateNo = 3;"
            "DELETE FROM Tbl_Arm_DetailDocumentAccounting; DELETE FROM Tbl_Arm_HeadDocumentAccounting;"
            "DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp; DELETE FROM "
            "Tbl_Acc_Temp_HeadDocumentAccounting;")));
    }

    // A staged group voucher becomes a temporary group voucher of origin 9 in the chart as it stands, the
    // staged one marked issued; a voucher the user is typing keeps its lines; the accounting ledger's
    // function and list leave group vouchers alone, and the group's the accounting ledger's.
    void issuedIntoTheGroupLedgerOnly()
    {
        pAs(Issuer);
        QCOMPARE(fStage(GroupLedger), QString());
        const QString group = fLastStaged();
        QCOMPARE(fStage(AccountingLedger), QString());
        const QString accounting = fLastStaged();
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Tbl_Arm_AccountingDocumentIssueTemp (Company, UserID, "
                                        "Row, Des) VALUES (1, ?, 1, 'در دست')"),
                         {Issuer}),
            QString());
        QCOMPARE(fAct(QStringLiteral("Save"), QStringLiteral("{%1,%2}").arg(group, accounting)), QString());
        QCOMPARE(fAct(QStringLiteral("Save"), QStringLiteral("{%1}").arg(group), -1, 1,
                      QStringLiteral("dbo.SP_Acc_SaveDocumentFromAxilarySystem")),
                 QString());
        QCOMPARE(fState(), QStringLiteral("1:issued 0:-1 / 2:9:1101=300/0,1102=0/300 / 0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Des, ',') FROM Tbl_Arm_AccountingDocumentIssueTemp")),
            QStringLiteral("در دست"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT t.AdvertNo = h.AdvertNo FROM Tbl_Acc_Temp_HeadDocumentAccounting t "
                                  "JOIN Tbl_Arm_HeadDocumentAccounting h ON h.Company = t.Company AND "
                                  "h.RecNo = t.RefAccounting")),
            QStringLiteral("true"));

        // Each ledger's window lists its own received vouchers.
        TForm_Arm_AuxilarySystem window;
        window.pSetMode(2);
        QCOMPARE(window.CADO_HeadDocument.recordCount(), 1);
        window.pSetMode(3);
        QCOMPARE(window.CADO_HeadDocument.recordCount(), 0);
        TForm_Acc_AuxilarySystem own;
        QCOMPARE(own.CADO_HeadDocument.recordCount(), 1);
    }

    // The window's transfer carries the group voucher a chosen staged voucher was issued as, and a waiting
    // one carries nothing.
    void transferCarriesTheIssuedVoucher()
    {
        pAs(Issuer);
        QCOMPARE(fStage(GroupLedger), QString());
        QCOMPARE(fAct(QStringLiteral("Save"), QStringLiteral("{%1}").arg(fLastStaged())), QString());
        QCOMPARE(fStage(GroupLedger), QString());
        const QString issued = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Arm_HeadDocumentAccounting"));
        TForm_Arm_AuxilarySystem window;
        pSetRightsLookup([](int, int, int right) { return right == 509; });
        for (const auto &[mode, expected] : {std::pair{2, issued}, std::pair{3, QString()}}) {
            window.pSetMode(mode);
            QTemporaryDir folder;
            QTimer::singleShot(0, &window, [&folder] {
                auto *form = qobject_cast<TForm_Acc_TransferDocument *>(QApplication::activeModalWidget());
                QVERIFY(form);
                form->AclExportExecute(folder.path());
                form->close();
            });
            window.AclTransferExecute();
            TransferFiles files;
            QCOMPARE(fReadTransferFiles(folder.path(), files, TransferLedger::Group), QString());
            QStringList keys;
            for (const QVariantList &row : files.Head.rows)
                keys << row.value(files.Head.fieldIndex(QStringLiteral("RecNo"))).toString();
            QCOMPARE(keys.join(u','), expected);
        }
        pSetRightsLookup({});
    }

    // Every refusal leaves the staged voucher waiting and the group ledger as it was.
    void refusalsChangeNothing_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString act =
            QStringLiteral("SELECT count(*) FROM dbo.SP_Arm_SaveDocumentFromAxilarySystem(%1, %2, "
                           "'1403/01/01', '%3', ARRAY[%4])");
        QTest::newRow("no issuing right") << Stager << 1 << act.arg(1).arg(Stager).arg("Issue", "%1")
                                          << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        QTest::newRow("forged user") << Stager << 1 << act.arg(1).arg(Issuer).arg("Save", "%1")
                                     << QStringLiteral("کاربر نامعتبر است");
        QTest::newRow("another company as this one")
            << Outsider << 2 << act.arg(1).arg(Outsider).arg("Save", "%1")
            << QStringLiteral("کاربر نامعتبر است");
        QTest::newRow("another company's key")
            << Outsider << 2 << act.arg(2).arg(Outsider).arg("Save", "%1") << QString();
        QTest::newRow("an unknown action") << Issuer << 1 << act.arg(1).arg(Issuer).arg("Drop", "%1")
                                           << QStringLiteral("عملیات نامعتبر است");
        QTest::newRow("two in one issue") << Issuer << 1 << act.arg(1).arg(Issuer).arg("Issue", "%1, %1")
                                          << QStringLiteral("فقط یک سند انتخاب شود");
        QTest::newRow("take back what was not issued")
            << Issuer << 1 << act.arg(1).arg(Issuer).arg("Delete", "%1")
            << QStringLiteral("برای این مورد سند حسابداری صادر نشده است");
        QTest::newRow("moved to the other ledger")
            << Issuer << 1
            << QStringLiteral("UPDATE Tbl_Acc_Temp_HeadDocumentAccounting SET Ledger = 0 WHERE RecNo = %1")
            << QStringLiteral("permission denied for table tbl_acc_temp_headdocumentaccounting");
        QTest::newRow("marked issued by hand")
            << Issuer << 1
            << QStringLiteral("UPDATE Tbl_Acc_Temp_HeadDocumentAccounting SET AdvertNo = 5 WHERE RecNo = %1")
            << QStringLiteral("permission denied for table tbl_acc_temp_headdocumentaccounting");
        QTest::newRow("group voucher written by hand")
            << Issuer << 1
            << QStringLiteral(
                   "INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, DocumentNo, "
                   "AdvertNo, DaysNo, DocumentDate, DocumentStateNo, BuildID) VALUES (%1, 1, "
                   "'1403/01/01', 9, 9, 1, '1403/02/01', 1, 9)")
            << QStringLiteral("permission denied for table tbl_arm_headdocumentaccounting");
    }
    void refusalsChangeNothing()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        pAs(Issuer);
        QCOMPARE(fStage(GroupLedger), QString());
        const QString before = fState();
        pAs(user, company);
        QCOMPARE(fUserMessage(sql.arg(fLastStaged())), refusal);
        QCOMPARE(fState(), before);
    }

    // What the group ledger's own save refuses is not issued: unbalanced lines, a code the chart lacks
    // (staged as notes), a staging into a ledger that does not exist.
    void invalidVouchersStayWaiting_data()
    {
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("moein");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("unbalanced") << QStringLiteral("200") << QStringLiteral("1102")
                                    << QStringLiteral("سند براي موقت شدن تراز نمي باشد.(ریالی)");
        QTest::newRow("unknown code")
            << QStringLiteral("300") << QStringLiteral("9999") << QStringLiteral("کد حساب نامعتبر است");
    }
    void invalidVouchersStayWaiting()
    {
        QFETCH(QString, credit);
        QFETCH(QString, moein);
        QFETCH(QString, refusal);
        pAs(Issuer);
        QCOMPARE(fStage(GroupLedger, QStringLiteral("300"), credit, moein, true), QString());
        QVERIFY(fAct(QStringLiteral("Issue"), QStringLiteral("{%1}").arg(fLastStaged())).contains(refusal));
        QCOMPARE(fState(), QStringLiteral("1:-1 / - / 0"));
        QCOMPARE(fStage(2), QStringLiteral("دفتر نامعتبر است"));
    }

    // The interface table stages the session company's rows for the group ledger; another company's user
    // writes no row of this company, and this company's import never reads the other's.
    void interfaceTableStagesTheCompanysRows()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DetailDocument_Interface")));
        const QString line = QStringLiteral("INSERT INTO Tbl_Acc_DetailDocument_Interface (Company, "
                                            "DocumentNo, DocumentDate, Row, CodeMoein, "
                                            "Debtor, Creditor, Des) VALUES (%1, 1, '1403/02/01', 1, '1101', "
                                            "90, 0, 'x'), (%1, 1, '1403/02/01', "
                                            "2, '1102', 0, 90, 'y')");
        pAs(Outsider, 2);
        QVERIFY(!fUserMessage(line.arg(1)).isEmpty());
        QCOMPARE(fUserMessage(line.arg(2)), QString());
        pAs(Issuer);
        QCOMPARE(fUserMessage(line.arg(1)), QString());
        QString count;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Acc_ImportAuxiliaryTable(1, ?, ?, NULL, 1)"),
                              {Issuer, Year}, &count),
                 QString());
        QCOMPARE(count, QStringLiteral("1"));
        QCOMPARE(fAct(QStringLiteral("Save"), QStringLiteral("{%1}").arg(fLastStaged())), QString());
        QCOMPARE(fState(), QStringLiteral("1:issued / 2:9:1101=90/0,1102=0/90 / 0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DetailDocument_Interface")),
                 QStringLiteral("4"));
    }

    // An issued voucher is taken back while temporary (the staged one waits again), never once checked.
    void takenBackOnlyWhileTemporary()
    {
        pAs(Issuer);
        QCOMPARE(fStage(GroupLedger), QString());
        const QString key = QStringLiteral("{%1}").arg(fLastStaged());
        QCOMPARE(fAct(QStringLiteral("Issue"), key), QString());
        QCOMPARE(fAct(QStringLiteral("Delete"), key), QString());
        QCOMPARE(fState(), QStringLiteral("1:-1 / - / 0"));
        QCOMPARE(fAct(QStringLiteral("Issue"), key), QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3")));
        QCOMPARE(fAct(QStringLiteral("Delete"), key),
                 QStringLiteral("سند در وضعیت بررسی و یا قطعی می باشد، امکان حذف اطلاعات  وجود ندارد"));
        QCOMPARE(fState(), QStringLiteral("1:issued / 3:9:1101=300/0,1102=0/300 / 0"));
    }

    // The workbook's rows: the company's accounting voucher lines of the dates, of the numbers within them,
    // of the chosen species; the nine columns of an exchange workbook shown at first.
    void exportReadsTheCompanysLines_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("startNo");
        QTest::addColumn<int>("species");
        QTest::addColumn<QString>("rows");
        QTest::newRow("the year") << QStringLiteral("1403/12/30") << 0 << 0
                                  << QStringLiteral("1:1 1:2 2:1 2:2 3:1 3:2");
        QTest::newRow("dates") << QStringLiteral("1403/02/31") << 0 << 0 << QStringLiteral("1:1 1:2 2:1 2:2");
        QTest::newRow("numbers within the dates")
            << QStringLiteral("1403/02/31") << 2 << 0 << QStringLiteral("2:1 2:2");
        QTest::newRow("species") << QStringLiteral("1403/12/30") << 0 << 200 << QStringLiteral("3:1 3:2");
    }
    void exportReadsTheCompanysLines()
    {
        QFETCH(QString, end);
        QFETCH(int, startNo);
        QFETCH(int, species);
        QFETCH(QString, rows);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DetailDocumentAccounting; DELETE FROM "
                                    "Tbl_Acc_HeadDocumentAccounting")));
        QVERIFY(fAccVoucher(1, 11, 1, QStringLiteral("1403/02/01"), 100));
        QVERIFY(fAccVoucher(1, 12, 2, QStringLiteral("1403/02/20"), 100));
        QVERIFY(fAccVoucher(1, 13, 3, QStringLiteral("1403/05/01"), 200));
        QVERIFY(fAccVoucher(2, 21, 1, QStringLiteral("1403/02/01"), 100));
        pAs(Issuer);
        TForm_Arm_ExportDocumentsToExcel window;
        window.Period->MyEdit_StartDate->setText(Year);
        window.Period->MyEdit_EndDate->setText(end);
        if (startNo) {
            window.RadioButton_Number->setChecked(true);
            window.MyEdit_StartNo->setText(QString::number(startNo));
            window.MyEdit_EndNo->setText(QStringLiteral("9"));
        }
        if (species) {
            window.CheckBox_Species->setChecked(true);
            window.DBLookup_Species->setCurrentIndex(window.DBLookup_Species->findData(species));
        }
        window.AclApplicatorFilter->trigger();
        QStringList got;
        for (int i = 0; i < window.ADO_MyDocuments.recordCount(); ++i)
            got << window.ADO_MyDocuments.valueAt(i, QStringLiteral("DocumentNo")).toString() + u':' +
                       window.ADO_MyDocuments.valueAt(i, QStringLiteral("Row")).toString();
        QCOMPARE(got.join(u' '), rows);
        QStringList shown;
        for (int i = 0; i < window.MyDBGrid_Documents->Columns().Count(); ++i)
            if (window.MyDBGrid_Documents->Columns().Items(i)->Visible())
                shown << window.MyDBGrid_Documents->Columns().Items(i)->FieldName();
        QCOMPARE(shown.join(u','),
                 QStringLiteral("CodeTotal,NameTotal,CodeMoein,NameMoein,CodeFormal,NameFormal,"
                                "Debtor,Creditor,DocumentDate"));
    }

    // The display settings: nothing before lines are read; the default mode keeps the fields shown at
    // opening; otherwise exactly the ticked fields are shown once confirmed, also by the export.
    void displaySettingsChooseTheFields()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DetailDocumentAccounting; DELETE FROM "
                                    "Tbl_Acc_HeadDocumentAccounting")));
        QVERIFY(fAccVoucher(1, 11, 1, QStringLiteral("1403/02/01"), 100));
        pAs(Issuer);
        TForm_Arm_ExportDocumentsToExcel window;
        window.AclDisplay->trigger();
        QVERIFY(window.Panel_Fields->isHidden());
        window.Period->MyEdit_StartDate->setText(Year);
        window.Period->MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
        window.AclApplicatorFilter->trigger();
        window.AclDisplay->trigger();
        QVERIFY(!window.Panel_Fields->isHidden());
        QVERIFY(window.CheckBox_Default->isChecked());
        QVERIFY(!window.ListBox_Fields->isEnabled());
        auto shown = [&window] {
            QStringList fields;
            for (int i = 0; i < window.MyDBGrid_Documents->Columns().Count(); ++i)
                if (window.MyDBGrid_Documents->Columns().Items(i)->Visible())
                    fields << window.MyDBGrid_Documents->Columns().Items(i)->FieldName();
            return fields.join(u',');
        };
        auto tick = [&window](const QString &title, bool on) {
            const auto items = window.ListBox_Fields->findItems(title, Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            items.first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        };
        window.CheckBox_Default->setChecked(false);
        QVERIFY(window.ListBox_Fields->isEnabled());
        tick(QStringLiteral("شرح"), true);
        tick(QStringLiteral("بستانکار"), false);
        window.AclConfirmFields->trigger();
        QVERIFY(window.Panel_Fields->isHidden());
        QCOMPARE(shown(),
                 QStringLiteral("CodeTotal,NameTotal,CodeMoein,NameMoein,CodeFormal,NameFormal,Debtor,"
                                "Des,DocumentDate"));
        window.AclDisplay->trigger();
        window.CheckBox_Default->setChecked(true);
        window.AclConfirmFields->trigger();
        QCOMPARE(shown(),
                 QStringLiteral("CodeTotal,NameTotal,CodeMoein,NameMoein,CodeFormal,NameFormal,Debtor,"
                                "Creditor,DocumentDate"));
    }

    // The viewer shows the session company's voucher of that reference number and year, never another
    // company's with the same number; a second voucher replaces the first one's lines.
    void viewerShowsTheCompanysVoucher()
    {
        QVERIFY(GroupLedgerFixture::fStored(1, 100, 7, QStringLiteral("1403/02/01")));
        QVERIFY(GroupLedgerFixture::fStored(2, 200, 8, QStringLiteral("1403/02/01")));
        pAs(Issuer);
        TForm_Arm_ShowDocument view;
        view.pManagerForm(7, Year);
        QCOMPARE(view.DBEdit_DocumentNo->text(), QStringLiteral("7"));
        QCOMPARE(view.CADO_ShowDocument.recordCount(), 2);
        QCOMPARE(view.vFooter.value(QStringLiteral("NameMoein"))->text(), QStringLiteral("معین 10 شرکت 1"));
        view.pManagerForm(8, Year);
        QCOMPARE(view.DBEdit_DocumentNo->text(), QString());
        QCOMPARE(view.CADO_ShowDocument.recordCount(), 0);
        view.pManagerForm(7, QStringLiteral("1402/01/01"));
        QCOMPARE(view.CADO_ShowDocument.recordCount(), 0);
    }
};

QTEST_MAIN(tst_GroupAuxiliary)
#include "tst_groupauxiliary.moc"
