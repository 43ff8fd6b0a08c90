#include "TestDatabase.h"
#include "UserRoles.h"
#include "VoucherTestSupport.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "ledger/Unit_Acc_AccountPerusal.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "vouchers/Unit_Acc_Document.h"
#include "vouchers/Unit_Acc_DocumentLines.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <memory>

// The voucher entry window against the database: lines typed cell by cell, saves, the edit mark between
// two users, the list's filter and the reported failures.
namespace {
using namespace VoucherTest;

struct Line
{
    QString moein, formal, cost, des, debtor, creditor;
};

// Types the line on the current row as the grid does, cell by cell.
void type(TAcc_DocumentLines &lines, const Line &line)
{
    auto cell = [&](const char *field, const QString &text) {
        if (text.isEmpty()) return;
        const int column = lines.fieldIndex(QLatin1String(field));
        QVERIFY(lines.setData(lines.index(lines.recNo() - 1, column), text));
    };
    cell("CodeMoein", line.moein);
    cell("CodeFormal", line.formal);
    cell("CodeCostCenter", line.cost);
    cell("Des", line.des);
    cell("Debtor", line.debtor);
    cell("Creditor", line.creditor);
}

// A voucher typed in the window and saved in the state given; its RecNo.
int enter(TForm_Acc_Document &form, const QList<Line> &lines, int state,
          const QString &des = QStringLiteral("سند"))
{
    form.AclNew->trigger();
    form.MyEdit_DocumentDes->setText(des);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) form.ADO_Exportation->pAppendLine();
        type(*form.ADO_Exportation, lines[i]);
    }
    return form.pSaveDocument(state) ? form.vRecNo : 0;
}

// Keys as a fast typist's keyboard sends them (\n is Enter, \t is Tab): all queued at once, each reaching
// whatever holds the focus when its turn comes, before any work the earlier keys left for later.
void typeAtFullSpeed(const QString &keys)
{
    int left = int(keys.size());
    for (const QChar c : keys) {
        const int key = c == u'\n'    ? int(Qt::Key_Return)
                        : c == u'\t'  ? int(Qt::Key_Tab)
                        : c.isDigit() ? Qt::Key_0 + c.digitValue()
                                      : int(Qt::Key_X);
        const QString text = c == u'\n' ? QStringLiteral("\r") : QString(c);
        QMetaObject::invokeMethod(
            qApp,
            [key, text, &left] {
                if (QWidget *target = QApplication::focusWidget()) {
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
                    QApplication::sendEvent(target, &press);
                    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
                    QApplication::sendEvent(
                        QApplication::focusWidget() ? QApplication::focusWidget() : target, &release);
                }
                --left;
            },
            Qt::QueuedConnection);
    }
    QTRY_COMPARE(left, 0);
    // What the keys left for later runs too.
    QTest::qWait(20);
}

const QList<Line> Balanced = {{"1101", "", "", "بانک", "1000", ""},
                              {"1101", "", "", "اجاره دفتر", "", "1000"}};
} // namespace

class tst_Document : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm_Acc_Document> form;

    // The window shown and active, so keys reach the widget holding the focus.
    bool shownActive()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/02/01");
        Session.VoucherFormMode = QStringLiteral("0");
        QVERIFY(fSetUpYear());
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, "
            "Formal, EssenceAccount) VALUES "
            "(1, 10, '1101', 'صندوق', '', 0), (1, 11, '1102', 'اشخاص', '{2}{4}', 4), "
            "(1, 12, '1103', 'فعالیت', '{5}', 0), (1, 14, '1104', 'موجودی انبار', '{9}', 0)")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                               "VALUES (1, 7, '2001', 'علی')")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) "
                                   "VALUES (1, 8, '2001', 'ساير')")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, "
                                   "NameCostCenter) VALUES (1, 3, '301', 'اداری'), (1, 4, '302', 'فروش')")));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies, "
                           "NoDelete) VALUES (1, 100, 'عمومی', 1) ON CONFLICT DO NOTHING")));
        // A second user who edits vouchers.
        UserRoles::pAddUser(2, QStringLiteral("کاربر دوم"), QStringLiteral("pw-second-2"), {456});
        pRegisterDocumentForms();
        pRegisterAccountPerusal();
        form = std::make_unique<TForm_Acc_Document>();
    }

    void cleanupTestCase()
    {
        form.reset();
        UserRoles::pDropRoles();
        pSetRightsLookup({});
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        if (form->AclUndo->isEnabled()) {
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form->AclUndo->trigger();
        }
        QVERIFY(
            run(QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting")));
        form->CADO_HeadDocument();
        ScriptedResponder::clear();
    }

    void editableCells_data()
    {
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<bool>("moeinKnown");
        QTest::addColumn<QString>("debtor");
        QTest::addColumn<QString>("fields");
        QTest::newRow("no Moein yet") << "" << false << "0"
                                      << "CodeMoein,Debtor,Creditor";
        QTest::newRow("plain Moein") << "" << true << "0"
                                     << "CodeMoein,Des,Debtor,Creditor";
        QTest::newRow("person and cost centre") << "{2}{4}" << true << "0"
                                                << "CodeMoein,CodeFormal,CodeCostCenter,Des,Debtor,Creditor";
        QTest::newRow("project only") << "{5}" << true << "0"
                                      << "CodeMoein,CodeProject,Des,Debtor,Creditor";
        QTest::newRow("a debit closes the credit") << "" << true << "5"
                                                   << "CodeMoein,Des,Debtor";
        QTest::newRow("currency") << "{8}" << true << "0"
                                  << "CodeMoein,Des,CodeValuta,Debtor,Creditor";
    }
    // Which cells of a line may be typed follows its Moein's tokens and amounts.
    void editableCells()
    {
        QFETCH(QString, tokens);
        QFETCH(bool, moeinKnown);
        QFETCH(QString, debtor);
        QFETCH(QString, fields);
        VoucherLineState line;
        line.ListFormal = tokens;
        line.MoeinKnown = moeinKnown;
        line.DebtorZero = debtor == QLatin1String("0");
        QCOMPARE(fEditableLineFields(line, 100, false).join(u','), fields);
        QCOMPARE(fListFormal(QStringLiteral("{1}{4}{2}")), QStringLiteral("1,2"));
    }

    // On a currency line the rate turns a rial amount into the currency's to five decimals, and a
    // currency amount into rials to whole rials, and both are kept so.
    void currencyAmounts_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstValue");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("secondValue");
        QTest::addColumn<QString>("reckoned");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a debit at rate 3") << "Debtor" << "1000000" << "CurEqualRate" << "3" << "VDebtor"
                                           << "333333.33333";
        QTest::newRow("a currency debit at 41,250")
            << "CurEqualRate" << "41250" << "VDebtor" << "10" << "Debtor" << "412500";
    }
    void currencyAmounts()
    {
        QFETCH(QString, first);
        QFETCH(QString, firstValue);
        QFETCH(QString, second);
        QFETCH(QString, secondValue);
        QFETCH(QString, reckoned);
        QFETCH(QString, expected);
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, EssenceAccount) "
            "VALUES (1, 15, '1105', 'ارزی', '{8}', 0)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, "
                                   "Active) VALUES (1, 5, '91', 'دلار', 1)")));
        TAcc_DocumentLines::pDetailDocument(QStringLiteral("{DelTemp}"), 0);
        TAcc_DocumentLines lines;
        lines.vCurrency = true;
        lines.pRefresh();
        lines.pAppendLine();
        lines.pSetCell(QStringLiteral("CodeMoein"), QStringLiteral("1105"));
        lines.pSetCell(QStringLiteral("CodeValuta"), QStringLiteral("91"));
        lines.pSetCell(first, firstValue);
        lines.pSetCell(second, secondValue);
        QCOMPARE(fStrToMoney(lines.value(reckoned).toString()).toString(), fStrToMoney(expected).toString());
        QCOMPARE(value(QStringLiteral("SELECT trim_scale(%1)::text FROM Tbl_Acc_AccountingDocumentIssueTemp "
                                      "WHERE UserID = 1")
                           .arg(reckoned)),
                 expected);
        TAcc_DocumentLines::pDetailDocument(QStringLiteral("{DelTemp}"), 0);
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 15")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineValuta WHERE Company = 1 AND RecNo = 5")));
    }

    // A "{2}{4}" line: the typed codes are looked up from the row itself, the detail account among the
    // kinds the Moein takes, and the grid lets the detail and cost centre be typed but not the project.
    void typedCodesAreLookedUp()
    {
        form->AclNew->trigger();
        TAcc_DocumentLines &lines = *form->ADO_Exportation;
        type(lines, {"1102", "2001", "301", "شرح", "500", ""});
        QCOMPARE(
            value(QStringLiteral("SELECT concat_ws('|', RNMoein, ListFormal, RNPersona, RNOther, NameFormal, "
                                 "RNCostcenter, NameCostCenter, Debtor::text) FROM "
                                 "Tbl_Acc_AccountingDocumentIssueTemp")),
            QStringLiteral("11|{2}{4}|7|علی|3|اداری|500.0000"));
        auto readOnly = [&](const char *field) {
            for (int i = 0; i < form->MyDBGrid_Exportation->Columns().Count(); ++i)
                if (form->MyDBGrid_Exportation->Columns()[i]->FieldName() == QLatin1String(field))
                    return form->MyDBGrid_Exportation->Columns()[i]->ReadOnly();
            return true;
        };
        QVERIFY(!readOnly("CodeFormal"));
        QVERIFY(!readOnly("CodeCostCenter"));
        QVERIFY(readOnly("CodeProject"));
        QVERIFY(readOnly("Creditor"));

        // A Moein without the cost centre takes it away; a code with a quote in it finds nothing.
        lines.pSetCell(QStringLiteral("CodeMoein"), QStringLiteral("1103"));
        QCOMPARE(value(QStringLiteral(
                     "SELECT concat_ws('|', RNMoein, RNPersona, CodeCostCenter, RNCostcenter) FROM "
                     "Tbl_Acc_AccountingDocumentIssueTemp")),
                 QStringLiteral("12"));
        lines.pSetCell(QStringLiteral("CodeMoein"), QStringLiteral("1101' OR '1'='1"));
        QCOMPARE(value(QStringLiteral("SELECT concat_ws('|', CodeMoein, RNMoein, NameMoein) FROM "
                                      "Tbl_Acc_AccountingDocumentIssueTemp")),
                 QStringLiteral("1101' OR '1'='1"));
    }

    // A warehouse is the detail account of a voucher line by its detail code, whatever its digits (a code of
    // zeros too), never by its warehouse code; the line saves with the warehouse.
    void warehouseByItsDetailCode_data()
    {
        QTest::addColumn<QString>("formal");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("zeros") << QStringLiteral("000000") << QStringLiteral("000000") << true;
        QTest::newRow("first") << QStringLiteral("000001") << QStringLiteral("000001") << true;
        QTest::newRow("warehouse code") << QStringLiteral("000001") << QStringLiteral("701") << false;
    }
    void warehouseByItsDetailCode()
    {
        QFETCH(QString, formal);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 60")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, "
                               "CodeFormal) VALUES (60, 1, '701', 'انبار مرکزی', ?)"),
                {formal}));
        form->AclNew->trigger();
        form->MyEdit_DocumentDes->setText(QStringLiteral("سند"));
        TAcc_DocumentLines &lines = *form->ADO_Exportation;
        type(lines, {"1104", typed, "", "موجودی", "1000", ""});
        QCOMPARE(value(QStringLiteral("SELECT concat_ws('|', RNCellar, NameFormal) FROM "
                                      "Tbl_Acc_AccountingDocumentIssueTemp")),
                 found ? QStringLiteral("60|انبار مرکزی") : QString());
        if (!found) return;
        lines.pAppendLine();
        type(lines, {"1101", "", "", "صندوق", "", "1000"});
        ScriptedResponder::clear();
        QVERIFY2(form->pSaveDocument(2), qPrintable(ScriptedResponder::shownTexts().join(u'\n')));
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(concat_ws(':', CodeFormal, RNCellar), ',' ORDER BY "
                     "RNCellar) FROM Tbl_Acc_DetailDocumentAccounting WHERE RNCellar IS NOT NULL")),
                 formal + QStringLiteral(":60"));
    }

    // The branch of a cost centre is the one assigned to its key, whatever codes the branches have.
    void costCentreBranchByKey()
    {
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Main_DefineArm (Company, RecNo, CodeArm, NameArm, Active) VALUES "
                           "(1, 3, '4', 'تهران', 1), (1, 4, '3', 'تبریز', 0)")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_ArmCostCenters (Company, RNArm, RNCostCenter) VALUES (1, 4, 3)")));
        TAcc_DocumentLines lines;
        lines.vBranches = true;
        TAcc_DocumentLines::pDetailDocument(QStringLiteral("{DelTemp}"), 0);
        lines.pAppendLine();
        lines.pSetCell(QStringLiteral("CodeMoein"), QStringLiteral("1102"));
        lines.pSetCell(QStringLiteral("CodeCostCenter"), QStringLiteral("301"));
        const QString arm = value(QStringLiteral(
            "SELECT concat_ws('|', DRNArm, NameArm) FROM Tbl_Acc_AccountingDocumentIssueTemp"));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_ArmCostCenters")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineArm")));
        QCOMPARE(arm, QStringLiteral("4|تبریز"));
    }

    void enterMovesOn_data()
    {
        QTest::addColumn<QString>("formal");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("lines");
        QTest::newRow("Moein to detail") << "2001"
                                         << "CodeMoein"
                                         << "CodeFormal" << 1;
        QTest::newRow("an unknown code keeps the cell") << "9999"
                                                        << "CodeFormal"
                                                        << "CodeFormal" << 1;
        QTest::newRow("cost centre to description") << "2001"
                                                    << "CodeCostCenter"
                                                    << "Des" << 1;
        // Moein 1102 is a credit account.
        QTest::newRow("description to the Moein's side") << "2001"
                                                         << "Des"
                                                         << "Creditor" << 1;
        QTest::newRow("an empty debit to the credit") << "2001"
                                                      << "Debtor"
                                                      << "Creditor" << 1;
        QTest::newRow("last cell to a new line") << "2001"
                                                 << "Creditor"
                                                 << "CodeMoein" << 2;
    }
    // Enter in the grid walks the cells the line takes and opens the next line at its end.
    void enterMovesOn()
    {
        QFETCH(QString, formal);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, lines);
        form->AclNew->trigger();
        type(*form->ADO_Exportation, {"1102", formal, "301", "شرح", "", ""});
        TMyDBGrid &grid = *form->MyDBGrid_Exportation;
        auto columnOf = [&](const QString &field) {
            for (int i = 0; i < grid.Columns().Count(); ++i)
                if (grid.Columns()[i]->FieldName() == field) return i;
            return -1;
        };
        grid.SetSelectedIndex(columnOf(from));
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(grid.Columns()[grid.SelectedIndex()]->FieldName(), to);
        QCOMPARE(form->ADO_Exportation->recordCount(), lines);
        QCOMPARE(form->ADO_Exportation->recNo(), lines);
        // Staying on a code says why, where nothing did until the save.
        if (from == to) QCOMPARE(QToolTip::text(), UnknownCodeHint);
        QToolTip::hideText();
    }

    // A line typed with the keyboard alone: each code typed where the focus is, Enter after it.
    void keyboardOnlyLine()
    {
        QVERIFY(shownActive());
        form->AclNew->trigger();
        TMyDBGrid &grid = *form->MyDBGrid_Exportation;
        grid.setFocus();
        for (int i = 0; i < grid.Columns().Count(); ++i)
            if (grid.Columns()[i]->FieldName() == QLatin1String("CodeMoein")) grid.SetSelectedIndex(i);
        for (const char *code : {"1102", "2001", "301", "x", "1500"}) {
            // Each key goes where the focus is then: the first one opens the cell's editor.
            for (const char *c = code; *c; ++c) {
                QVERIFY(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), *c);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The move to the next cell comes after the editor has closed, and gives the grid the focus.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&grid));
        }
        // The amount's Enter, on the last cell, opened the next line.
        TAcc_DocumentLines &lines = *form->ADO_Exportation;
        QCOMPARE(lines.recordCount(), 2);
        lines.setRecNo(1);
        QCOMPARE(lines.value(QStringLiteral("CodeMoein")).toString(), QStringLiteral("1102"));
        QCOMPARE(lines.value(QStringLiteral("NameFormal")).toString(), QStringLiteral("علی"));
        QCOMPARE(lines.value(QStringLiteral("NameCostCenter")).toString(), QStringLiteral("اداری"));
        QCOMPARE(lines.value(QStringLiteral("Des")).toString(), QStringLiteral("x"));
        // Moein 1102 is a credit account: the description leads to its side, and every digit is kept.
        QCOMPARE(Money::fromText(lines.value(QStringLiteral("Creditor")).toString()),
                 Money::fromText(u"1500"));
        form->hide();
    }

    // A line typed at full speed, every key queued before the window has done with the one before: each
    // value lands in its own cell, Enter and Tab alike, and Enter walks every cell the line takes in order.
    void typingAtFullSpeed_data()
    {
        QTest::addColumn<QString>("keys"); // \n is Enter, \t is Tab
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("debtor");
        QTest::addColumn<QString>("creditor");
        // Moein 1101 takes no detail account: code, description, past the empty debit, credit.
        QTest::newRow("Enter") << "1101\nx\n\n1500\n"
                               << "1101||||x"
                               << "0"
                               << "1500";
        QTest::newRow("Tab") << "1101\nx\t\t1500\n"
                             << "1101||||x"
                             << "0"
                             << "1500";
        // Moein 1102 takes a person and a cost centre, and is a credit account.
        QTest::newRow("every cell by Enter") << "1102\n2001\n301\nx\n1500\n"
                                             << "1102|2001|علی|301|x"
                                             << "0"
                                             << "1500";
    }
    void typingAtFullSpeed()
    {
        QFETCH(QString, keys);
        QFETCH(QString, cells);
        QFETCH(QString, debtor);
        QFETCH(QString, creditor);
        QVERIFY(shownActive());
        form->AclNew->trigger();
        TMyDBGrid &grid = *form->MyDBGrid_Exportation;
        grid.setFocus();
        for (int i = 0; i < grid.Columns().Count(); ++i)
            if (grid.Columns()[i]->FieldName() == QLatin1String("CodeMoein")) grid.SetSelectedIndex(i);
        typeAtFullSpeed(keys);
        TAcc_DocumentLines &lines = *form->ADO_Exportation;
        QCOMPARE(lines.recordCount(), 2); // the last Enter opened the next line
        lines.setRecNo(1);
        QStringList typed;
        for (const char *field : {"CodeMoein", "CodeFormal", "NameFormal", "CodeCostCenter", "Des"})
            typed << lines.value(QLatin1String(field)).toString();
        QCOMPARE(typed.join(u'|'), cells);
        QCOMPARE(Money::fromText(lines.value(QStringLiteral("Debtor")).toString()), Money::fromText(debtor));
        QCOMPARE(Money::fromText(lines.value(QStringLiteral("Creditor")).toString()),
                 Money::fromText(creditor));
        form->hide();
    }

    // Escape in a cell being typed cancels the cell; the window stays open and asks nothing.
    void escapeCancelsTheCell()
    {
        QVERIFY(shownActive());
        form->AclNew->trigger();
        type(*form->ADO_Exportation, {"1101", "", "", "شرح", "", ""});
        TMyDBGrid &grid = *form->MyDBGrid_Exportation;
        grid.setFocus();
        for (int i = 0; i < grid.Columns().Count(); ++i)
            if (grid.Columns()[i]->FieldName() == QLatin1String("Des")) grid.SetSelectedIndex(i);
        QTest::keyClick(&grid, Qt::Key_X);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != &grid && grid.isAncestorOf(editor));
        ScriptedResponder::clear();
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QVERIFY(ScriptedResponder::shownTexts().isEmpty());
        QCOMPARE(form->ADO_Exportation->value(QStringLiteral("Des")).toString(), QStringLiteral("شرح"));
        form->hide();
    }

    // Escape in the list of saved vouchers leaves the window with no question about saving.
    void escapeInTheListAsksNothing()
    {
        QVERIFY(enter(*form, Balanced, 2));
        QVERIFY(shownActive());
        form->PageControl->setCurrentIndex(1);
        form->MyDBGrid_ListHead->setFocus();
        ScriptedResponder::clear();
        QTest::keyClick(form->MyDBGrid_ListHead, Qt::Key_Escape);
        QVERIFY(ScriptedResponder::shownTexts().isEmpty());
        QTRY_VERIFY(!form->isVisible());
        form->PageControl->setCurrentIndex(0);
    }

    // Tab walks the header fields the user types, in order, and then reaches the lines.
    void tabFollowsTheHeader()
    {
        QVERIFY(shownActive());
        form->AclNew->trigger();
        form->MyEdit_DocumentDate->setFocus();
        QStringList walked;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            walked << (focus == form->CheckBox_Selected ? QStringLiteral("CheckBox_Selected")
                                                        : focus->objectName());
        }
        // No branches here: the branch box is hidden and passed by.
        QCOMPARE(walked.join(u','),
                 QStringLiteral("DBLookup_DocumentSpecies,MyEdit_Attach,MyEdit_DocumentDes,"
                                "CheckBox_Selected,MyDBGrid_Exportation"));
        form->hide();
    }

    // The menus' voucher form frees itself when closed, so its menu item opens it again.
    void menuFormFreedOnClose()
    {
        QPointer<QWidget> menuForm =
            Registry::fCreateForm(QStringLiteral("TForm_Acc_Document"), nullptr).form;
        QVERIFY(menuForm);
        menuForm->show();
        menuForm->close();
        QTRY_VERIFY(!menuForm);
    }

    // Lines keep their numbers 1..n through inserts, deletes and moves.
    void lineActions()
    {
        form->AclNew->trigger();
        TAcc_DocumentLines &lines = *form->ADO_Exportation;
        for (int i = 1; i < 5; ++i)
            lines.pAppendLine();
        for (int i = 0; i < 5; ++i) {
            lines.setRecNo(i + 1);
            lines.pSetCell(QStringLiteral("Des"), QString::number(i + 1));
        }
        auto order = [] {
            return value(
                QStringLiteral("SELECT string_agg(Row || ':' || coalesce(Des, ''), ',' ORDER BY Row) FROM "
                               "Tbl_Acc_AccountingDocumentIssueTemp"));
        };
        lines.setRecNo(2);
        form->AclDel->trigger();
        QCOMPARE(order(), QStringLiteral("1:1,2:3,3:4,4:5"));
        lines.setRecNo(3);
        form->Up->trigger();
        QCOMPARE(order(), QStringLiteral("1:1,2:4,3:3,4:5"));
        QCOMPARE(lines.value(QStringLiteral("Des")).toString(), QStringLiteral("4"));
        form->AclInsert->trigger();
        QCOMPARE(order(), QStringLiteral("1:1,2:4,3:,4:3,5:5"));
    }

    // Lines copied from one voucher are pasted into another from its current line on: the lines there
    // overwritten, the rest appended, with their accounts, detail, cost centre and amounts; the pasted
    // voucher saves as any typed one.
    void copyAndPasteLines()
    {
        const QList<Line> three = {{"1102", "2001", "301", "یک", "700", ""},
                                   {"1101", "", "", "دو", "300", ""},
                                   {"1101", "", "", "سه", "", "1000"}};
        QVERIFY(enter(*form, three, 2));
        TAcc_DocumentLines &lines = *form->ADO_Exportation;
        QVERIFY(!form->AclPastRows->isEnabled());
        QAbstractItemModel *grid = form->MyDBGrid_Exportation->model();
        auto choose = [&](int a, int b) {
            QItemSelectionModel *chosen = form->MyDBGrid_Exportation->selectionModel();
            chosen->clearSelection();
            for (int row : {a, b})
                chosen->select(grid->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
        choose(0, 2);
        form->AclCopyRows->trigger(); // not editing: copying is allowed in any state
        QCOMPARE(form->fCopiedLines(), 2);

        form->AclNew->trigger();
        QVERIFY(form->AclPastRows->isEnabled());
        type(lines, {"1101", "", "", "نگه", "1000", ""});
        lines.pAppendLine();
        type(lines, {"1101", "", "", "رو", "", "5"});
        lines.setRecNo(2);
        form->AclPastRows->trigger();
        QCOMPARE(
            value(QStringLiteral(
                "SELECT string_agg(concat_ws('|', Row, CodeMoein, CodeFormal, RNPersona, CodeCostCenter, "
                "RNCostcenter, Des, Debtor::bigint, Creditor::bigint, SaveRecord), ',' ORDER BY Row) FROM "
                "Tbl_Acc_AccountingDocumentIssueTemp")),
            QStringLiteral("1|1101|نگه|1000|0|1,2|1102|2001|7|301|3|یک|700|0|1,3|1101|سه|0|1000|1"));
        QCOMPARE(lines.recNo(), 3);
        QCOMPARE(lines.fTotals().Debtor, Money::fromText(QStringLiteral("1700")).value());
        // Swapping the sides of several selected lines at once.
        choose(1, 2);
        form->AclChangeColumn->trigger();
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(Debtor::bigint || '/' || Creditor::bigint, ',' ORDER "
                                 "BY Row) FROM Tbl_Acc_AccountingDocumentIssueTemp")),
            QStringLiteral("1000/0,0/700,1000/0"));
        QVERIFY(form->pSaveDocument(1));
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(concat_ws('|', d.Row, d.RNMoein, d.RNPersona, "
                                 "d.RNCostcenter), ',' ORDER BY d.Row) FROM Tbl_Acc_DetailDocumentAccounting "
                                 "d WHERE d.RefRecNo = ?"),
                  {form->vRecNo}),
            QStringLiteral("1|10,2|11|7|3,3|10"));
    }

    // The account review of a line opens at its Moein and drills to its detail account and cost centre,
    // each located; the lines' own moves walk the lines.
    void lineReviewAndMoves()
    {
        // The review lists Moeins under their Kol.
        QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, "
                                   "AccLenMoein) VALUES (1, 1, 2, 4) ON CONFLICT (Company) DO UPDATE SET "
                                   "AccLenGroup = 1, AccLenTotal = 2, AccLenMoein = 4")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 1, '1', "
            "'دارایی') ON CONFLICT DO NOTHING")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, "
                                   "NameTotal) VALUES (1, 1, 1, "
                                   "'11', 'جاری') ON CONFLICT DO NOTHING")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET RefTotal = 1 WHERE RecNo IN (10, 11)")));
        QVERIFY(
            enter(*form, {{"1102", "2001", "301", "یک", "700", ""}, {"1101", "", "", "دو", "", "700"}}, 2));
        TAcc_DocumentLines &lines = *form->ADO_Exportation;
        form->AclDLast->trigger();
        QCOMPARE(lines.recNo(), 2);
        form->AclDBack->trigger();
        QCOMPARE(lines.recNo(), 1);
        QVERIFY(form->AclAccountPerusal->isVisible());
        const QVariant opened = Registry::fCallHook(
            QStringLiteral("TForm_Acc_AccountPerusal.ShowLine"),
            {QVariant(QVariantList{QVariantList{"Moein", "1102"}, QVariantList{"Formal", "2001"},
                                   QVariantList{"CostCenter", "301"}})});
        QPointer<TForm_Acc_AccountPerusal> review =
            qobject_cast<TForm_Acc_AccountPerusal *>(opened.value<QObject *>());
        QVERIFY(review);
        QCOMPARE(review->fLevels(), QStringList({"Moein", "Formal", "CostCenter"}));
        QCOMPARE(review->ADO_TempAccountPerusal->value(QStringLiteral("Code")).toString(),
                 QStringLiteral("301"));
        QCOMPARE(review->ADO_TempAccountPerusal->recordCount(), 1);
        review->close();
        QTRY_VERIFY(!review);
        // The window's action asks the same for the current line.
        form->AclAccountPerusal->trigger();
        TForm_Acc_AccountPerusal *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *r = qobject_cast<TForm_Acc_AccountPerusal *>(w); r && r->isVisible()) shown = r;
        QVERIFY(shown);
        QCOMPARE(shown->fLevels(), QStringList({"Moein", "Formal", "CostCenter"}));
        shown->close();
    }

    // A voucher typed and saved as temporary is stored with its lines, listed, and shown again as saved.
    void saveAndReload()
    {
        const int recNo = enter(*form, Balanced, 2);
        QVERIFY2(recNo, qPrintable(ScriptedResponder::shownTexts().join(u'\n')));
        QCOMPARE(
            value(QStringLiteral("SELECT concat_ws('|', DocumentStateNo, DocumentNo, CodeDocumentSpecies, "
                                 "DocumentDes, (SELECT count(*) FROM Tbl_Acc_DetailDocumentAccounting)) FROM "
                                 "Tbl_Acc_HeadDocumentAccounting")),
            QStringLiteral("2|1|100|سند|2"));
        QVERIFY(!form->AclOk->isEnabled());
        QCOMPARE(form->MyEdit_DocumentNo->text(), QStringLiteral("1"));
        QCOMPARE(form->ADO_Exportation->recordCount(), 2);
        QCOMPARE(form->ADO_HeadDocument->recordCount(), 1);
        QVERIFY(form->AclEdit->isEnabled());
        QVERIFY(form->AclCheck->isEnabled());

        // Edited: a line's amount changed on both sides, saved again under the same numbers.
        form->AclEdit->trigger();
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(value(QStringLiteral("SELECT isBusy FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1"));
        TAcc_DocumentLines &lines = *form->ADO_Exportation;
        lines.setRecNo(1);
        lines.pSetCell(QStringLiteral("Debtor"), QStringLiteral("2500"));
        lines.setRecNo(2);
        lines.pSetCell(QStringLiteral("Creditor"), QStringLiteral("2500"));
        QVERIFY(form->pSaveDocument(2));
        QCOMPARE(value(QStringLiteral("SELECT concat_ws('|', RecNo, DocumentNo, Tot::text, isBusy) FROM "
                                      "Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("%1|1|2500.0000|0").arg(recNo));
    }

    // An unbalanced voucher is refused as temporary with the server's message and stays in hand; as a note
    // it is saved.
    void refusedSaveKeepsTheVoucher()
    {
        QCOMPARE(enter(*form, {{"1101", "", "", "شرح", "1000", ""}}, 2), 0);
        QVERIFY2(ScriptedResponder::shownTexts().join(u'\n').contains(QStringLiteral("تراز نمی باشد")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
        QCOMPARE(form->ADO_Exportation->recordCount(), 1);
        QVERIFY(form->pSaveDocument(1));
        QCOMPARE(value(QStringLiteral("SELECT DocumentStateNo FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1"));
    }

    // A voucher saved or deleted in the open window shows in its list at once.
    void listFollowsSaveAndDelete()
    {
        const QHeaderView &rows = *form->MyDBGrid_ListHead->verticalHeader();
        QCOMPARE(rows.count(), 0);
        QVERIFY(enter(*form, Balanced, 2));
        QVERIFY(enter(*form, Balanced, 2));
        QCOMPARE(rows.count(), 2);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclDelete->trigger();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1"));
        QCOMPARE(rows.count(), 1);
    }

    // The empty line that Enter after the last amount opened is not part of the voucher: a temporary save
    // takes the typed lines and says only that it saved them.
    void emptyLineAtHandIsLeftOut()
    {
        form->AclNew->trigger();
        form->MyEdit_DocumentDes->setText(QStringLiteral("سند"));
        TAcc_DocumentLines &lines = *form->ADO_Exportation;
        for (int i = 0; i < Balanced.size(); ++i) {
            if (i > 0) lines.pAppendLine();
            type(lines, Balanced[i]);
        }
        lines.pAppendLine();
        ScriptedResponder::clear();
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("اطلاعات ثبت شد.")});
        QCOMPARE(
            value(QStringLiteral("SELECT DocumentStateNo || '|' || (SELECT count(*) FROM "
                                 "Tbl_Acc_DetailDocumentAccounting) FROM Tbl_Acc_HeadDocumentAccounting")),
            QStringLiteral("2|2"));
    }

    // Saving a temporary voucher names what is wrong before the server is asked; nothing is saved.
    void checksBeforeSave_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("lines"); // moein|des|debtor|creditor
        QTest::addColumn<QString>("message");
        QTest::newRow("unbalanced") << QString() << QStringList{"1101|شرح|1000|"}
                                    << "سند براي موقت شدن تراز نمي باشد.(ریالی)";
        QTest::newRow("no amount") << QString() << QStringList{"1101|الف||", "1101|ب||"}
                                   << "مبلغ سند را وارد کنيد.";
        QTest::newRow("no Moein") << QString() << QStringList{"|الف|1000|", "1101|ب||1000"}
                                  << "لطفا کد معین ردیف 1 را وارد کنيد.";
        QTest::newRow("no line description")
            << QString() << QStringList{"1101|الف|1000|", "1101||1000|", "1101|ب||2000"}
            << "لطفا شرح سند ردیف 2 را وارد کنيد.";
        QTest::newRow("outside the year") << "1404/01/05" << QStringList{"1101|الف|1000|", "1101|ب||1000"}
                                          << "تاريخ وارد شده در محدوده سال مالي نمي باشد.";
        QTest::newRow("no date") << "1403/13/40" << QStringList{"1101|الف|1000|", "1101|ب||1000"}
                                 << "تاریخ سند نا معتبر می باشد.";
    }
    void checksBeforeSave()
    {
        QFETCH(QString, date);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        form->AclNew->trigger();
        form->MyEdit_DocumentDes->setText(QStringLiteral("سند"));
        if (!date.isEmpty()) form->MyEdit_DocumentDate->setText(date);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) form->ADO_Exportation->pAppendLine();
            const QStringList f = lines[i].split(u'|');
            type(*form->ADO_Exportation, {f[0], "", "", f[1], f[2], f[3]});
        }
        ScriptedResponder::clear();
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
    }

    // A second user is refused while the first edits, and let in once the first one's client is gone.
    void editMarkBetweenUsers()
    {
        const int recNo = enter(*form, Balanced, 2);
        QVERIFY(recNo);
        const QString first = QStringLiteral("FirstClient");
        QCOMPARE(UserRoles::fConnectAs(1, 2, QStringLiteral("pw-second-2"), first), QString());
        const PgResult taken = fExecParams(QSqlDatabase::database(first, false),
                                           QStringLiteral("SELECT dbo.SP_Acc_TakeVoucher(1, ?, 2)"), {recNo});
        QVERIFY2(taken.ok() && taken.text(0, 0).isEmpty(), qPrintable(taken.error()));

        ScriptedResponder::clear();
        form->AclEdit->trigger();
        QVERIFY(!form->AclOk->isEnabled());
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("این سند در حال ویرایش توسط کاربر کاربر دوم می باشد")});

        // The first client dies without releasing anything: its connection drops, its server process ends.
        const QString role = UserRoles::fRoleName(1, 2);
        pRemoveConnection(first);
        QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = ?"), {role}),
                     QStringLiteral("0"));
        ScriptedResponder::clear();
        form->AclEdit->trigger();
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(value(QStringLiteral("SELECT isBusy FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1"));
    }

    // The window asks the server whether the year end lets the voucher change, and refuses when the
    // question fails: a closing voucher under the next year's opening voucher stays as it is.
    void yearEndDecidedByTheServer()
    {
        const int recNo = enter(*form, Balanced, 2);
        QVERIFY(recNo);
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET SystemDocument = 2, "
                                   "CodeDocumentSpecies = 102 WHERE RecNo = ?"),
                    {recNo}));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, "
                                   "StartFiscalYear, EndFiscalYear) "
                                   "VALUES (9004, 1, '1404', '1404/01/01', '1404/12/29')")));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                           "SystemDocument, CodeDocumentSpecies) VALUES (1, 9901, '1404/01/01', 3, 103)")));
        ScriptedResponder::clear();
        form->AclEdit->trigger();
        QVERIFY(!form->AclOk->isEnabled());
        QCOMPARE(
            ScriptedResponder::shownTexts(),
            QStringList{QStringLiteral(
                "امکان تغییر یا حذف سند اختتامیه بدلیل صدورسند افتتاحیه در سال  1404/01/01  وجود ندارد!")});

        // The question fails: the window refuses all the same.
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = 9901")));
        QVERIFY(
            run(QStringLiteral("ALTER FUNCTION dbo.Fun_Acc_YearEndRefusal RENAME TO Fun_Acc_YearEndAway")));
        ScriptedResponder::clear();
        form->AclEdit->trigger();
        QVERIFY(
            run(QStringLiteral("ALTER FUNCTION dbo.Fun_Acc_YearEndAway RENAME TO Fun_Acc_YearEndRefusal")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE RecNo = 9004")));
        QVERIFY(!form->AclOk->isEnabled());
        QCOMPARE(ScriptedResponder::shownTexts().size(), 1);
        QCOMPARE(value(QStringLiteral("SELECT isBusy FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = ?"),
                       {recNo}),
                 QStringLiteral("0"));
    }

    void listFilter_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("filter");
        QTest::addColumn<QString>("documents");
        QTest::newRow("none") << "" << QVariant() << "1,2";
        QTest::newRow("a line's description") << "Des" << QVariant(QStringLiteral("اجاره")) << "2";
        QTest::newRow("voucher number range") << "DocumentNo" << QVariant(QVariantList{1, 1}) << "1";
        QTest::newRow("a line's Moein") << "CodeMoein" << QVariant(QStringLiteral("1102")) << "1";
        QTest::newRow("selected vouchers") << "Selected" << QVariant(1) << "1,2";
        QTest::newRow("unselected vouchers") << "Selected" << QVariant(0) << "";
        QTest::newRow("a line's currency") << "CodeValuta" << QVariant(QStringLiteral("01")) << "";
        QTest::newRow("a quote is only text") << "Des" << QVariant(QStringLiteral("x' OR '1'='1")) << "";
        QTest::newRow("a typed percent is only text") << "Des" << QVariant(QStringLiteral("%")) << "";
        QTest::newRow("a typed underscore is only text") << "Des" << QVariant(QStringLiteral("ش_ح")) << "";
    }
    // The list's filter is column and value pairs; a voucher is listed when one of its lines meets them.
    void listFilter()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, filter);
        QFETCH(QString, documents);
        QVERIFY(
            enter(*form, {{"1102", "2001", "301", "شرح", "700", ""}, {"1101", "", "", "شرح", "", "700"}}, 2));
        QVERIFY(enter(*form, Balanced, 2));
        form->CADO_HeadDocument(column.isEmpty() ? ColumnFilter() : ColumnFilter{{column, filter}});
        QStringList listed;
        for (int row = 0; row < form->ADO_HeadDocument->recordCount(); ++row)
            listed << form->ADO_HeadDocument->valueAt(row, QStringLiteral("DocumentNo")).toString();
        QCOMPARE(listed.join(u','), documents);
    }

    // A long list is read page by page in the same date-then-number order, and a voucher not read yet
    // is still found.
    void listOnDemand()
    {
        QVERIFY(enter(*form, Balanced, 2));
        QVERIFY(enter(*form, Balanced, 2));
        QVERIFY(enter(*form, Balanced, 2));
        form->ADO_HeadDocument->setAutoThreshold(0);
        form->CADO_HeadDocument();
        QVERIFY(form->ADO_HeadDocument->isOnDemand());
        QStringList listed;
        for (int row = 0; row < form->ADO_HeadDocument->recordCount(); ++row)
            listed << form->ADO_HeadDocument->valueAt(row, QStringLiteral("DocumentNo")).toString();
        QCOMPARE(listed.join(u','), QStringLiteral("1,2,3"));
        QVERIFY(form->ADO_HeadDocument->locate({QStringLiteral("DocumentNo")}, {3}));
        form->ADO_HeadDocument->setAutoThreshold(5000);
    }

    // The export of all vouchers writes every line of the listed vouchers with its header, as an
    // independent reader reads the workbook back; Ctrl+Alt+V shows or hides the transfer button.
    void exportAllVouchers()
    {
        QVERIFY(enter(*form, Balanced, 2, QStringLiteral("اول")));
        QVERIFY(enter(*form, {{"1101", "", "", "دوم", "250", ""}, {"1101", "", "", "دوم", "", "250"}}, 1,
                      QStringLiteral("دوم")));
        form->CADO_HeadDocument();
        TForm_Acc_Document::AllVouchersExport rows = form->fAllVouchersExport();
        QCOMPARE(rows.data->recordCount(), 4);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vouchers.xlsx"));
        {
            TForm_Main_ExportTo exporter;
            exporter.vShowExcel = false;
            exporter.AddFieldToLisBox(rows.data.get(), rows.grid.get(), QStringLiteral("اسناد حسابداری"),
                                      QStringLiteral("اسناد حسابداری"));
            exporter.MyEdit_PathFileName->setText(path);
            QCOMPARE(exporter.AclExportToExcelExecute(), path);
        }
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QStringList texts;
        const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
        for (auto c = cells.begin(); c != cells.end(); ++c)
            texts << c.value().toObject().value(QStringLiteral("v")).toVariant().toString();
        for (const QString &wanted : {QStringLiteral("اول"), QStringLiteral("دوم"), QStringLiteral("یادداشت"),
                                      QStringLiteral("موقت"), QStringLiteral("1101"), QStringLiteral("250")})
            QVERIFY2(texts.contains(wanted), qPrintable(wanted + u':' + texts.join(u'|')));
        QCOMPARE(texts.count(QStringLiteral("1101")), 4);

        QCOMPARE(form->aclView->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
        const bool shown = form->AclTransfer->isVisible();
        form->aclView->trigger();
        QCOMPARE(form->AclTransfer->isVisible(), !shown && !fAccessDenied(QString(), 509));
        form->aclView->trigger();
        QCOMPARE(form->AclTransfer->isVisible(), !fAccessDenied(QString(), 509));
    }

    void exportAllVouchersToFile_data()
    {
        QTest::addColumn<bool>("folderSet");
        QTest::newRow("no storage folder") << false;
        QTest::newRow("the company's storage folder") << true;
    }
    // The export of all vouchers to a file writes, in the company's storage folder, every line of the
    // year's vouchers, the list's filter aside, as tab-separated Windows-1256 text under a line of
    // captions; without a folder it refuses and writes nothing.
    void exportAllVouchersToFile()
    {
        QFETCH(bool, folderSet);
        QTemporaryDir dir;
        QVERIFY(run(
            QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, Acc_Comon_Path) VALUES (1, ?) "
                           "ON CONFLICT (Company) DO UPDATE SET Acc_Comon_Path = EXCLUDED.Acc_Comon_Path"),
            {folderSet ? dir.path() : QStringLiteral(" ")}));
        QVERIFY(enter(*form, Balanced, 2, QStringLiteral("اول")));
        QVERIFY(enter(
            *form,
            {{"1101", "", "", QStringLiteral("کرایه\tپیک"), "250", ""}, {"1101", "", "", "دوم", "", "250"}},
            1, QStringLiteral("دوم")));
        form->CADO_HeadDocument(ColumnFilter{{QStringLiteral("DocumentNo"), QVariantList{1, 1}}});
        QCOMPARE(form->ADO_HeadDocument->recordCount(), 1);
        form->vShowExcel = false;
        ScriptedResponder::clear();
        form->AclExportAllToFile->trigger();
        QFile file(fAllVouchersFile(dir.path()));
        if (!folderSet) {
            QCOMPARE(ScriptedResponder::shownTexts(),
                     QStringList{QStringLiteral("لطفا مسیر ذخیره سازی را در تنضیمات سیستم مشخص نمایید.")});
            QVERIFY(QDir(dir.path()).isEmpty());
            return;
        }
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("1_Tarvanel_Acc_Data.xls"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("\xED")); // the yeh as the code page keeps it
        QStringDecoder cp1256("windows-1256");
        QVERIFY(cp1256.isValid());
        const QStringList lines =
            QString(cp1256.decode(bytes)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        const QStringList captions = lines.first().split(u'\t');
        QCOMPARE(captions.value(0), QStringLiteral("شماره سند"));
        const int des = int(captions.indexOf(QStringLiteral("توضيحات")));
        const int debtor = int(captions.indexOf(QStringLiteral("بدهکار")));
        const int state = int(captions.indexOf(QStringLiteral("وضعيت")));
        QVERIFY(des > 0 && debtor > 0 && state > 0);
        const auto arabicYeh = [](QString text) { return text.replace(QChar(0x06CC), QChar(0x064A)); };
        QStringList seen;
        for (const QString &line : lines.mid(1)) {
            const QStringList cells = line.split(u'\t');
            QCOMPARE(cells.size(), captions.size());
            seen << cells.at(0) + u' ' + cells.at(state) + u' ' + cells.at(des) + u' ' + cells.at(debtor);
        }
        QCOMPARE(seen, (QStringList{arabicYeh(QStringLiteral("1 موقت بانک 1000")),
                                    arabicYeh(QStringLiteral("1 موقت اجاره دفتر 0")),
                                    arabicYeh(QStringLiteral("2 یادداشت کرایه پیک 250")),
                                    arabicYeh(QStringLiteral("2 یادداشت دوم 0"))}));
    }

    // Select all takes every voucher of a list read page by page; not while a voucher is being edited.
    void selectAll()
    {
        QVERIFY(enter(*form, Balanced, 2));
        QVERIFY(enter(*form, Balanced, 2));
        QVERIFY(enter(*form, Balanced, 2));
        form->ADO_HeadDocument->setAutoThreshold(0);
        form->CADO_HeadDocument();
        form->AclSelectAll->trigger();
        QCOMPARE(form->MyDBGrid_ListHead->SelectedRows().size(), 3);
        form->ADO_HeadDocument->setAutoThreshold(5000);
    }

    // The attachment window opens on the voucher shown; afterwards the header counts its files.
    void attachmentsCounted()
    {
        QVERIFY(enter(*form, Balanced, 2));
        const int recNo = form->vRecNo;
        QVERIFY(
            run(QStringLiteral("INSERT INTO Acc.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix, "
                               "FileName, FileStock) VALUES (1, 1, ?, 'pdf', 'رسید', '\\x25')"),
                {recNo}));
        ScriptedResponder::clear();
        form->AclAttach->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QCOMPARE(value(QStringLiteral("SELECT Attach FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = ?"),
                       {recNo}),
                 QStringLiteral("1"));
        QCOMPARE(form->MyEdit_Attach->text(), QStringLiteral("1"));
        QVERIFY(run(QStringLiteral("DELETE FROM Acc.Tbl_AttachFileDocument")));
    }

    // Checking a voucher is done by the server; whatever it answers, the window says what happened.
    void checkIsReported()
    {
        QVERIFY(enter(*form, Balanced, 2));
        ScriptedResponder::clear();
        form->AclCheck->trigger();
        const QString state =
            value(QStringLiteral("SELECT DocumentStateNo FROM Tbl_Acc_HeadDocumentAccounting"));
        const QStringList shown = ScriptedResponder::shownTexts();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first() == QStringLiteral("سند انتخابی بررسی شد"), state == QLatin1String("3"));
    }

    // A branch of a transfer set-up is offered to make every note voucher of the year temporary at once,
    // after the question; the server does it.
    void notesMadeTemporaryOnABranch()
    {
        QVERIFY(!form->AclInterimAll->isVisible());
        QVERIFY(run(
            QStringLiteral("INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster) VALUES (1, 1, 0)")));
        TForm_Acc_Document branch;
        QVERIFY(run(QStringLiteral("DELETE FROM Clr.Tbl_TransferData")));
        QVERIFY(branch.AclInterimAll->isVisible());
        QVERIFY(enter(branch, Balanced, 1));
        QVERIFY(enter(branch, Balanced, 1));
        const auto states = [] {
            return value(QStringLiteral("SELECT string_agg(DocumentStateNo::text, ' ' ORDER BY DocumentNo) "
                                        "FROM Tbl_Acc_HeadDocumentAccounting"));
        };
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        branch.AclInterimAll->trigger();
        QCOMPARE(states(), QStringLiteral("1 1"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        branch.AclInterimAll->trigger();
        QCOMPARE(states(), QStringLiteral("2 2"));
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("عملیات با موفقیت انجام شد")));
    }

    // A copy is a new note voucher of the user, dated today, numbered next, with the same lines.
    void copyDocument()
    {
        QVERIFY(enter(*form, Balanced, 2));
        form->AclCopyDocument->trigger();
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(concat_ws('|', DocumentNo, DocumentStateNo, DocumentDate, "
                     "(SELECT count(*) FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.RefRecNo = "
                     "h.RecNo)), ',' ORDER BY DocumentNo) FROM Tbl_Acc_HeadDocumentAccounting h")),
                 QStringLiteral("1|2|1403/02/01|2,2|1|1403/02/01|2"));
        QCOMPARE(form->MyEdit_DocumentNo->text(), QStringLiteral("2"));
    }

    void reportOpensVoucher_data()
    {
        QTest::addColumn<int>("documentNo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a listed voucher") << 1 << QStringLiteral("Form: صدور سند حسابداري");
        QTest::newRow("no such voucher") << 9 << QString();
        // A statements' report shows lines of classification adjustments too.
        QTest::newRow("an adjustment")
            << 0 << QStringLiteral("Form: صدور سند اصلاحات طبقه بندی صورتهای مالی");
    }
    // A report opens the voucher of its line through the registry, an adjustment in its own mode; nothing
    // opens for a number not listed.
    void reportOpensVoucher()
    {
        QFETCH(int, documentNo);
        QFETCH(QString, shown);
        const int recNo = enter(*form, Balanced, 2);
        QVERIFY(recNo);
        if (!documentNo) {
            QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET CodeDocumentSpecies = 200 "
                                       "WHERE RecNo = ?"),
                        {recNo}));
            documentNo = value(QStringLiteral("SELECT DocumentNo FROM Tbl_Acc_HeadDocumentAccounting WHERE "
                                              "RecNo = ?"),
                               {recNo})
                             .toInt();
        }
        ScriptedResponder::clear();
        const QVariant changed =
            Registry::fCallHook(QStringLiteral("TForm_Acc_Document.ShowVoucher"), {Year, documentNo, 2});
        QCOMPARE(changed, QVariant(false));
        QCOMPARE(ScriptedResponder::shownSummaries(), shown.isEmpty() ? QStringList() : QStringList{shown});
        QCOMPARE(Session.VoucherFormMode, QStringLiteral("0"));
    }

    // Closing in the middle of an unbalanced voucher and answering Yes keeps it as a note, and says so.
    void closingSavesAsNote()
    {
        form->AclNew->trigger();
        type(*form->ADO_Exportation, {"1101", "", "", "شرح", "1000", ""});
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->close();
        QCOMPARE(value(QStringLiteral("SELECT DocumentStateNo FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1"));
        QStringList asked;
        for (const ShownDialog &d : ScriptedResponder::shown())
            if (d.kind != QLatin1String("Balloon")) asked << d.text;
        QCOMPARE(asked, QStringList({QStringLiteral("آيا اطلاعات ذخيره شود؟"),
                                     QStringLiteral("سند برای موقت شدن تراز نمی باشد"),
                                     QStringLiteral("سند با وضعیت یادداشت ذخیره شد.")}));
        QVERIFY(!form->AclOk->isEnabled());
    }

    // Deleting takes the voucher and its lines in one go.
    void deleteDocument()
    {
        QVERIFY(enter(*form, Balanced, 1));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclDelete->trigger();
        QCOMPARE(
            value(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting) + (SELECT "
                                 "count(*) FROM Tbl_Acc_DetailDocumentAccounting)")),
            QStringLiteral("0"));
        QCOMPARE(form->ADO_HeadDocument->recordCount(), 0);
    }
};

QTEST_MAIN(tst_Document)
#include "tst_document.moc"
