#include "../vouchers/VoucherTestSupport.h"
#include "ListAnswer.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "ledger/Unit_Acc_AccountCircuit.h"
#include "ledger/Unit_Acc_AccountPerusal.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The review windows over the engine: drilling down and back through the levels, the totals, the budget and
// the detail-group variants.
namespace {
using namespace VoucherTest;

int nextVoucher = 1;

struct Line
{
    int moein;
    int person;
    const char *debtor;
    const char *creditor;
    const char *extra; // further columns of the line as "Column = value, ..."; empty for none
};

bool voucher(const QString &date, const QList<Line> &lines)
{
    const int recNo = nextVoucher++;
    bool ok =
        run(QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                           "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, "
                           "CodeDocumentSpecies, SystemDocument, IssuantID) VALUES (1, ?, ?, ?, ?, ?, ?, "
                           "1, 1, 0, 1)"),
            {recNo, Year, recNo, recNo, recNo, date});
    int row = 0;
    for (const Line &l : lines) {
        const int dRecNo = recNo * 100 + ++row;
        ok = ok &&
             run(QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, "
                                "Row, RNMoein, RNPersona, Debtor, Creditor) VALUES (1, ?, ?, ?, ?, "
                                "NULLIF(?, 0), ?::numeric, ?::numeric)"),
                 {dRecNo, recNo, row, l.moein, l.person, QLatin1String(l.debtor), QLatin1String(l.creditor)});
        if (ok && qstrlen(l.extra))
            ok = run(QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET %1 WHERE DRecNo = ?")
                         .arg(QLatin1String(l.extra)),
                     {dRecNo});
    }
    // Lines go into a note; a balanced voucher then becomes temporary.
    return ok && run(QStringLiteral(
                         "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE RecNo = ?"),
                     {recNo});
}

// The codes of the rows shown, in order.
QStringList codes(const TForm_Acc_AccountPerusal &form)
{
    QStringList list;
    for (int row = 0; row < form.ADO_TempAccountPerusal->recordCount(); ++row)
        list << form.ADO_TempAccountPerusal->valueAt(row, QStringLiteral("Code")).toString();
    return list;
}

// A row's six amounts as "start debit/start credit/period debit/period credit/end debit/end credit".
QString amounts(const TForm_Acc_AccountPerusal &form, const QString &code)
{
    DataSet &rows = *form.ADO_TempAccountPerusal;
    for (int row = 0; row < rows.recordCount(); ++row)
        if (rows.valueAt(row, QStringLiteral("Code")).toString() == code) {
            QStringList parts;
            for (const char *field : {"StartDebtor", "StartCreditor", "PerusalDebtor", "PerusalCreditor",
                                      "DebrisDebtor", "DebrisCreditor"})
                parts
                    << Money::fromText(rows.valueAt(row, QLatin1String(field)).toString()).value().toString();
            return parts.join(u'/');
        }
    return QStringLiteral("none");
}

void select(TForm_Acc_AccountPerusal &form, const QStringList &wanted)
{
    auto *selection = form.MyDBGrid_ListAccountPerusal->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < form.ADO_TempAccountPerusal->recordCount(); ++row)
        if (wanted.contains(form.ADO_TempAccountPerusal->valueAt(row, QStringLiteral("Code")).toString())) {
            form.ADO_TempAccountPerusal->setRecNo(row + 1);
            selection->select(form.ADO_TempAccountPerusal->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
}

// The period of the tests (the first voucher before it, the second in it) at a level.
void pRun(TForm_Acc_AccountPerusal &form, const QString &level)
{
    form.MyEdit_StartDate->setText(QStringLiteral("1403/02/01"));
    form.MyEdit_EndDate->setText(QStringLiteral("1403/06/31"));
    form.pSwitchLevel(level);
}

// The turnover's rows summed as amounts() gives a review row: the opening row, the period's debits and
// credits, and the balance after the last row.
QString turnoverAmounts(TForm_Acc_AccountCircuit &turnover)
{
    DataSet &rows = *turnover.ADO_TempAccountCircuit;
    rows.fetchAll();
    Money start[2], period[2], end[2];
    for (int row = 0; row < rows.rowCount(); ++row) {
        const bool opening = rows.valueAt(row, QStringLiteral("DocumentNo")).isNull();
        for (int side = 0; side < 2; ++side) {
            const Money amount =
                Money::fromText(rows.valueAt(row, QLatin1String(side ? "Creditor" : "Debtor")).toString())
                    .value();
            (opening ? start : period)[side] = (opening ? start : period)[side] + amount;
            end[side] =
                Money::fromText(
                    rows.valueAt(row, QLatin1String(side ? "DebrisCreditor" : "DebrisDebtor")).toString())
                    .value();
        }
    }
    return QStringList{start[0].toString(),  start[1].toString(), period[0].toString(),
                       period[1].toString(), end[0].toString(),   end[1].toString()}
        .join(u'/');
}

// The turnover request the review last sent through the turnover window's hook.
QVariantMap recordedTurnover;

// The turnover window's hook replaced by one that records the request.
void pRecordTurnovers()
{
    recordedTurnover.clear();
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_AccountCircuit.ShowTurnover"),
                            [](const QVariantList &arguments) {
                                recordedTurnover = arguments.value(0).toMap();
                                return QVariant();
                            });
}

QStringList selectedCodes(const TForm_Acc_AccountPerusal &form)
{
    QStringList list;
    for (int row : form.MyDBGrid_ListAccountPerusal->SelectedRows())
        list << form.ADO_TempAccountPerusal->valueAt(row, QStringLiteral("Code")).toString();
    return list;
}
} // namespace

class TestAccountPerusalForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(fSetUpYear());
        const PgResult chart = fExecText(
            mainDb(),
            QStringLiteral(
                "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
                "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) "
                "VALUES (1, 1, 2, 4);"
                "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) "
                "VALUES (1, 1, '1', 'دارایی', 0), (1, 2, '2', 'درآمد', 1);"
                "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) "
                "VALUES (1, 11, 1, '11', 'نقد'), (1, 21, 2, '21', 'فروش');"
                "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, "
                "Formal, "
                "BudgetReporting) VALUES (1, 111, 11, '1101', 'صندوق', '{2}', 1), (1, 112, 11, "
                "'1102', 'بانک', "
                "'{2}', 1), (1, 211, 21, '2101', 'فروش کالا', '', 0);"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                "VALUES (1, 501, '501', 'علی'), (1, 502, '502', 'رضا');"
                "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Router) "
                "VALUES (1, 71, 'مشتریان', '{71}'), (1, 72, 'عمده', '{71}{72}')"));
        QVERIFY2(chart.ok(), qPrintable(chart.error()));
        // Before the period: a person owing 100 on one Moein and 30 on another; a sale.
        QVERIFY(voucher("1403/01/10", {{111, 501, "100", "0", "RNGroupFormal = 72"},
                                       {112, 501, "0", "30", "RNGroupFormal = 72"},
                                       {211, 0, "0", "70", ""}}));
        // In the period: 50.125 from the bank to the cash box, one line cleared from budget reports.
        QVERIFY(voucher("1403/03/01",
                        {{111, 502, "50.125", "0", ""}, {112, 502, "0", "50.125", "BudgetReporting = 0"}}));
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    // Kol to Moein to person and back twice: restrictions, the path line and the selection come back.
    void drillDownAndBack()
    {
        TForm_Acc_AccountPerusal form;
        pRun(form, QStringLiteral("Total"));
        QCOMPARE(codes(form), (QStringList{"11", "21"}));
        QCOMPARE(form.fStatus(), QStringLiteral("تراز کل"));

        select(form, {"11"});
        form.AclDBClick();
        QCOMPARE(form.vEStatus, QStringLiteral("Moein"));
        QCOMPARE(codes(form), (QStringList{"1101", "1102"}));
        QCOMPARE(form.Label_Des->text(), QStringLiteral("کل:11 - نقد/"));

        select(form, {"1101", "1102"});
        form.pDrillDown(QStringLiteral("Formal"));
        QCOMPARE(form.fLevels(), (QStringList{"Total", "Moein", "Formal"}));
        QCOMPARE(form.Label_Des->text(), QStringLiteral("کل:11 - نقد/معين:1101,1102/"));
        // One person over two Moeins nets: 100 debit and 30 credit show as 70 debit.
        QCOMPARE(amounts(form, "501"), QStringLiteral("70/0/0/0/70/0"));
        QCOMPARE(amounts(form, "502"), QStringLiteral("0/0/50.125/50.125/0/0"));
        QVERIFY(!form.fDetailEnabled(QStringLiteral("Formal")));

        form.AclBackDetailExecute();
        QCOMPARE(form.vEStatus, QStringLiteral("Moein"));
        QCOMPARE(codes(form), (QStringList{"1101", "1102"}));
        QCOMPARE(selectedCodes(form), (QStringList{"1101", "1102"}));
        QCOMPARE(form.Label_Des->text(), QStringLiteral("کل:11 - نقد/"));
        form.AclBackDetailExecute();
        QCOMPARE(codes(form), (QStringList{"11", "21"}));
        QCOMPARE(selectedCodes(form), QStringList{"11"});
        QVERIFY(!form.AclBackDetail->isEnabled());
    }

    // The special filter's codes narrow the list within what a drill-down restricted; a code outside it, or
    // one that names nothing, lists nothing. Its lines' filter reaches the turnover as well.
    void specialFilter()
    {
        TForm_Acc_AccountPerusal form;
        pRun(form, QStringLiteral("Formal"));
        select(form, {"501"});
        form.pDrillDown(QStringLiteral("Moein"));
        QCOMPARE(codes(form), (QStringList{"1101", "1102"}));
        form.vSpecialFilter.codes.insert(QStringLiteral("Moein"), {"1102", "2101"});
        form.pSPPerusal();
        QCOMPARE(codes(form), QStringList{"1102"});
        form.vSpecialFilter.codes.insert(QStringLiteral("Formal"), {"502"});
        form.pSPPerusal();
        QCOMPARE(codes(form), QStringList());
        form.vSpecialFilter.codes.clear();
        form.vSpecialFilter.codes.insert(QStringLiteral("Moein"), {"no such code"});
        form.pSPPerusal();
        QCOMPARE(codes(form), QStringList());

        form.vSpecialFilter = {};
        form.vSpecialFilter.documentDate = QStringLiteral("1403/03/01");
        pRun(form, QStringLiteral("Moein"));
        QCOMPARE(codes(form), (QStringList{"1101", "1102"}));
        QCOMPARE(amounts(form, "1101"), QStringLiteral("0/0/50.125/0/50.125/0"));
        pRecordTurnovers();
        select(form, {"1101"});
        form.AclCircuitExecute();
        QCOMPARE(recordedTurnover.value(QStringLiteral("p_document_date")).toString(),
                 QStringLiteral("1403/03/01"));

        // Issuers and species narrow the vouchers as well: one that issued nothing lists nothing.
        const struct
        {
            QList<int> issuers, species;
            QStringList codes;
        } narrowed[] = {{{1}, {}, {"1101", "1102", "2101"}},
                        {{999}, {}, {}},
                        {{}, {1}, {"1101", "1102", "2101"}},
                        {{1}, {2}, {}}};
        for (const auto &n : narrowed) {
            form.vSpecialFilter = {};
            form.vSpecialFilter.issuers = n.issuers;
            form.vSpecialFilter.species = n.species;
            QVERIFY(!form.vSpecialFilter.isEmpty());
            pRun(form, QStringLiteral("Moein"));
            QCOMPARE(codes(form), n.codes);
        }

        ScriptedResponder::clear();
        form.AclFilter->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: فيلتر خاص")});
    }

    // The filter's lists are pick lists: the accounts of a level (the company's own) picked, several at
    // once, after the codes typed; a code picked twice stands once; nothing picked leaves the box alone.
    void filterCodesPicked()
    {
        TMyEdit box;
        box.setText(QStringLiteral("1101"));
        QStringList offered;
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered = fListColumn(list, QStringLiteral("CodeMoein"));
            list.AclSelectAll->trigger();
            return true;
        });
        QVERIFY(fPickFilterCodes(nullptr, &box, QStringLiteral("Moein")));
        QCOMPARE(offered, (QStringList{"1101", "1102", "2101"}));
        QCOMPARE(box.text(), QStringLiteral("1101,1102,2101"));
        pAnswerNextList([](TForm_MultiList &) { return false; });
        QVERIFY(!fPickFilterCodes(nullptr, &box, QStringLiteral("Moein")));
        QCOMPARE(box.text(), QStringLiteral("1101,1102,2101"));
        // The issuers' list shows their names and codes only.
        box.clear();
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered = list.ADO_MultiList->fieldNames();
            return false;
        });
        QVERIFY(!fPickFilterCodes(nullptr, &box, QStringLiteral("Issuer")));
        QVERIFY2(!offered.contains(QStringLiteral("password"), Qt::CaseInsensitive),
                 qPrintable(offered.join(u',')));
        QVERIFY(!fPickFilterCodes(nullptr, &box, QStringLiteral("no such list")));
    }

    // Every level lists its accounts; the totals keep the decimals.
    void levels_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("endDebit");
        QTest::newRow("group") << "Group" << QStringList{"1", "2"} << "70";
        QTest::newRow("Kol") << "Total" << QStringList{"11", "21"} << "70";
        QTest::newRow("Moein") << "Moein" << QStringList{"1101", "1102", "2101"} << "150.125";
        QTest::newRow("person") << "Formal" << QStringList{"501", "502"} << "70";
    }
    void levels()
    {
        QFETCH(QString, level);
        QFETCH(QStringList, expected);
        QFETCH(QString, endDebit);
        TForm_Acc_AccountPerusal form;
        pRun(form, level);
        QCOMPARE(codes(form), expected);
        QCOMPARE(fFormatNumber(form.fTotal(QStringLiteral("DebrisDebtor"))), endDebit);
    }

    // Budget review: the Moein without the mark and the cleared line count nowhere.
    void budgetReview()
    {
        TForm_Acc_AccountPerusal form(nullptr, TForm_Acc_AccountPerusal::Variant::Budget);
        form.show();
        pRun(form, QStringLiteral("Moein"));
        QCOMPARE(codes(form), (QStringList{"1101", "1102"}));
        QCOMPARE(amounts(form, "1102"), QStringLiteral("0/30/0/0/0/30"));
        form.pSwitchLevel(QStringLiteral("Formal"));
        QCOMPARE(amounts(form, "501"), QStringLiteral("70/0/0/0/70/0"));
        QCOMPARE(amounts(form, "502"), QStringLiteral("0/0/50.125/0/50.125/0"));
    }

    // Detail-account groups: the group's record number as its code and its path as its name.
    void groupLevels()
    {
        TForm_Acc_AccountPerusal form(nullptr, TForm_Acc_AccountPerusal::Variant::Groups);
        form.show();
        pRun(form, QStringLiteral("GroupFormal"));
        QCOMPARE(codes(form), QStringList{"72"});
        QCOMPARE(form.ADO_TempAccountPerusal->value(QStringLiteral("Name")).toString(),
                 QStringLiteral("مشتریان / عمده"));
        QCOMPARE(amounts(form, "72"), QStringLiteral("70/0/0/0/70/0"));
        form.AclDBClick();
        QCOMPARE(form.vEStatus, QStringLiteral("Total"));
        QCOMPARE(codes(form), QStringList{"11"});
        // The cost centres' groups are a level of their own, named as the responsibility centres' groups.
        auto *costGroups = form.findChild<QAction *>(QStringLiteral("AclGcformalPerusal"));
        QVERIFY(costGroups);
        QCOMPARE(costGroups->text(), QStringLiteral("مرور گروه مرکز مسئولیت"));
        costGroups->trigger();
        QCOMPARE(form.vEStatus, QStringLiteral("GroupCostFormal"));
        QCOMPARE(form.MyDBGrid_ListAccountPerusal->Columns()[0]->Title().Caption(),
                 QStringLiteral("کد گروه مرکز مسئولیت"));
    }

    // Payroll mode shows the hours and minutes columns (no line carries them: 0) over payroll's vouchers
    // only; the accounting menu's review has neither column.
    void payrollHoursAndMinutes()
    {
        // The period's voucher posted by payroll (a posted voucher stays its system's; no later case minds).
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET BuildID = 3 WHERE DocumentDate = "
                               "'1403/03/01'")));
        TForm_Acc_AccountPerusal form(nullptr, TForm_Acc_AccountPerusal::Variant::Groups);
        form.SalaryFeeMode = true;
        form.show();
        pRun(form, QStringLiteral("Moein"));
        QStringList fields;
        for (int i = 0; i < form.MyDBGrid_ListAccountPerusal->Columns().Count(); ++i)
            fields << form.MyDBGrid_ListAccountPerusal->Columns()[i]->FieldName();
        QVERIFY2(fields.mid(fields.size() - 2) == QStringList({"Hour", "M"}), qPrintable(fields.join(u',')));
        QCOMPARE(codes(form), (QStringList{"1101", "1102"}));
        QCOMPARE(form.ADO_TempAccountPerusal->value(QStringLiteral("Hour")).toInt(), 0);
        QCOMPARE(form.ADO_TempAccountPerusal->value(QStringLiteral("M")).toInt(), 0);
        TForm_Acc_AccountPerusal review(nullptr, TForm_Acc_AccountPerusal::Variant::Groups);
        review.show();
        bool hours = false;
        for (int i = 0; i < review.MyDBGrid_ListAccountPerusal->Columns().Count(); ++i)
            hours = hours ||
                    review.MyDBGrid_ListAccountPerusal->Columns()[i]->FieldName() == QLatin1String("Hour");
        QVERIFY(!hours);
    }

    // The turnover of the chosen rows: every variant asks the one turnover window through its hook with
    // its own arguments, and the turnover of each chosen account adds up to that account's review row.
    void turnoverMatchesReviewRow_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("budget");
        QTest::newRow("review, Moein")
            << int(TForm_Acc_AccountPerusal::Variant::Review) << "Moein" << QStringList{"1101"} << "false";
        QTest::newRow("review, two persons") << int(TForm_Acc_AccountPerusal::Variant::Review) << "Formal"
                                             << QStringList{"501", "502"} << "false";
        QTest::newRow("budget, Moein with a cleared line")
            << int(TForm_Acc_AccountPerusal::Variant::Budget) << "Moein" << QStringList{"1102"} << "true";
        QTest::newRow("budget, person")
            << int(TForm_Acc_AccountPerusal::Variant::Budget) << "Formal" << QStringList{"502"} << "true";
        QTest::newRow("groups, detail-account group") << int(TForm_Acc_AccountPerusal::Variant::Groups)
                                                      << "GroupFormal" << QStringList{"72"} << "false";
    }
    void turnoverMatchesReviewRow()
    {
        QFETCH(int, variant);
        QFETCH(QString, level);
        QFETCH(QStringList, chosen);
        QFETCH(QString, budget);
        pRecordTurnovers();
        TForm_Acc_AccountPerusal form(nullptr, TForm_Acc_AccountPerusal::Variant(variant));
        form.show();
        pRun(form, level);
        select(form, chosen);
        form.AclCircuit->trigger();
        QCOMPARE(recordedTurnover.value(QStringLiteral("p_level")).toString(), level);
        QCOMPARE(recordedTurnover.value(QStringLiteral("p_start_date")).toString(),
                 QStringLiteral("1403/02/01"));
        QCOMPARE(recordedTurnover.value(QStringLiteral("p_budget")).toBool(),
                 budget == QLatin1String("true"));
        const QVariantList accounts = recordedTurnover.value(QStringLiteral("Accounts")).toList();
        QCOMPARE(accounts.size(), chosen.size());

        TForm_Acc_AccountCircuit turnover;
        QVERIFY(turnover.pShowTurnover(recordedTurnover));
        for (int i = 0; i < accounts.size(); ++i) {
            const QString code = accounts[i].toMap().value(QStringLiteral("Code")).toString();
            QVERIFY(chosen.contains(code));
            QVERIFY(turnover.pCircuit(i));
            QCOMPARE(turnoverAmounts(turnover), amounts(form, code));
        }
    }

    // The legal-book option: the review lists the Kols of the legal journal with their year's turnover; a
    // Kol's turnover starts with its journal rows of the first and the last summary voucher.
    void legalBookTurnover()
    {
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DocumentTotal (RecNo, Company, FiscalYear, DocumentNo, "
                           "DocumentDate, StartNo, EndNo, CountDocument) VALUES (1, 1, ?, 1, '1403/01/31', "
                           "1, 1, 1), (2, 1, ?, 2, '1403/03/31', 2, 2, 1)"),
            {Year, Year}));
        TForm_Acc_AccountPerusal form;
        form.CheckBox_BookTotal->setChecked(true);
        pRun(form, QStringLiteral("Moein"));
        QCOMPARE(codes(form), (QStringList{"11", "21"}));
        auto amount = [](const DataSet &rows, int row, const char *field) {
            return Money::fromText(rows.valueAt(row, QLatin1String(field)).toString())
                .value_or(Money())
                .toString();
        };
        QStringList kols;
        for (int row = 0; row < form.ADO_TempAccountPerusal->recordCount(); ++row)
            kols << amount(*form.ADO_TempAccountPerusal, row, "PerusalDebtor") + u'/' +
                        amount(*form.ADO_TempAccountPerusal, row, "PerusalCreditor");
        QCOMPARE(kols, (QStringList{"150.125/80.125", "0/70"}));

        select(form, {"11"});
        pRecordTurnovers();
        form.CheckBox_Start->setChecked(true);
        form.AclDBClick();
        QVERIFY(!form.CheckBox_Start->isChecked());
        QCOMPARE(recordedTurnover.value(QStringLiteral("p_level")).toString(), QStringLiteral("Total"));
        QCOMPARE(recordedTurnover.value(QStringLiteral("p_start_year")).toString(), Year);
        TForm_Acc_AccountCircuit circuit;
        QVERIFY(circuit.pShowTurnover(recordedTurnover));
        DataSet &rows = *circuit.ADO_TempAccountCircuit;
        rows.fetchAll();
        QStringList shown;
        for (int row = 0; row < rows.rowCount(); ++row)
            shown << rows.valueAt(row, QStringLiteral("Des")).toString() + u':' +
                         amount(rows, row, "Debtor") + u':' + amount(rows, row, "Creditor") + u':' +
                         amount(rows, row, "DebrisDebtor");
        QCOMPARE(shown, (QStringList{"سند افتتاحیه:100:0:100", "سند افتتاحیه:0:30:70",
                                     "سند اختتامیه:50.125:0:120.125", "سند اختتامیه:0:50.125:70",
                                     ":50.125:0:120.125", ":0:50.125:70"}));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DocumentTotal WHERE Company = 1")));
    }

    // The turnover of budget-linked accounts: a user with the marks' right sees the lines left out too,
    // ticks one back in the list and stores it on its voucher line.
    void budgetMarksStored()
    {
        pSetRightsLookup([](int, int, int) { return true; });
        TForm_Acc_AccountPerusal form(nullptr, TForm_Acc_AccountPerusal::Variant::Budget);
        form.show();
        pRun(form, QStringLiteral("Moein"));
        select(form, {"1102"});
        TForm_Acc_AccountCircuit turnover;
        QVERIFY(turnover.pShowTurnover(form.fTurnoverRequest()));
        QCOMPARE(turnover.Label_Des->text(), QStringLiteral("معين:1102 - بانک")); // the path, not the title
        QVERIFY(!turnover.BitBtn_Save->isHidden());
        QCOMPARE(turnover.ADO_TempAccountCircuit->recordCount(), 1);
        turnover.CheckBox_showIgnored->setChecked(true);
        DataSet &rows = *turnover.ADO_TempAccountCircuit;
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.valueAt(1, QStringLiteral("BudgetReporting")).toInt(), 0);

        TMyDBGrid *grid = turnover.MyDBGrid_ListAccountCircuit;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns().Items(i)->FieldName() == QLatin1String("BudgetReporting"))
                grid->setCurrentIndex(rows.index(1, grid->Columns().Items(i)->Field()));
        grid->ToggleCheckCell();
        ScriptedResponder::clear();
        QVERIFY(turnover.BitBtn_SaveClick());
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("اطلاعات ثبت شد")});
        QCOMPARE(value(QStringLiteral(
                     "SELECT BudgetReporting FROM Tbl_Acc_DetailDocumentAccounting WHERE DRecNo = "
                     "202")),
                 QStringLiteral("1"));
        pSetRightsLookup({});
        QVERIFY(run(
            QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET BudgetReporting = 0 WHERE DRecNo = "
                           "202")));
    }
};

QTEST_MAIN(TestAccountPerusalForm)
#include "tst_accountperusalform.moc"
