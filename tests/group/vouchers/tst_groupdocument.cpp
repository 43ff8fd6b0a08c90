#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_Numbering.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "vouchers/Unit_Acc_DocumentLines.h"
#include "vouchers/Unit_Arm_Document.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Accountant = 3;

// Types a line on the current row as the grid does, cell by cell.
void type(TAcc_DocumentLines &lines, const QString &moein, const QString &debtor, const QString &creditor)
{
    auto cell = [&](const char *field, const QString &text) {
        if (text.isEmpty()) return;
        QVERIFY(lines.setData(lines.index(lines.recNo() - 1, lines.fieldIndex(QLatin1String(field))), text));
    };
    cell("CodeMoein", moein);
    cell("Des", QStringLiteral("شرح"));
    cell("Debtor", debtor);
    cell("Creditor", creditor);
}

// The numbers of the group's vouchers, "company:number" in number order.
QString fNumbers()
{
    return fValue(
        QStringLiteral("SELECT string_agg(Company || ':' || DocumentNo || '/' || DocumentStateNo, ' ' ORDER "
                       "BY DocumentNo) FROM Tbl_Arm_HeadDocumentAccounting"));
}
} // namespace

// A group accountant's day in the group ledger's window, as the session user's own role: vouchers typed
// and saved as temporary and as a note, a member's voucher shown in the head company's chart and copied,
// a voucher deleted, the year renumbered, another session's edit mark respected.
class tst_GroupDocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm_Arm_Document> form;

    int enter(const QList<std::tuple<QString, QString, QString>> &lines, int state)
    {
        form->AclNew->trigger();
        form->MyEdit_DocumentDes->setText(QStringLiteral("سند"));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) form->ADO_Exportation->pAppendLine();
            const auto &[moein, debtor, creditor] = lines[i];
            type(*form->ADO_Exportation, moein, debtor, creditor);
        }
        return form->pSaveDocument(state) ? form->MyEdit_DocumentNo->text().toInt() : 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES"
            " (1, 'مادر', 0, 1), (2, 'عضو دو', 1, 0), (3, 'عضو سه', 1, 0);"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " SELECT 9000 + c, c, '1403', '1403/01/01', '1403/12/30' FROM generate_series(1, 3) c;"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) SELECT c, 9000 + c, '1403/01/01', 1, 1, 50 FROM generate_series(1, 3) c;"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument)"
            " SELECT c, 9000 + c, 400 FROM generate_series(1, 3) c;"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein)"
            " SELECT c, 1, 2, 4 FROM generate_series(1, 3) c"
            " ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 1, AccLenTotal = 2, AccLenMoein = 4;"
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) SELECT c, 1, '1', "
            "'دارایی'"
            " FROM generate_series(1, 3) c;"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
            " SELECT c, 1, 1, '11', 'جاری' FROM generate_series(1, 3) c;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) VALUES"
            " (1, 10, 1, '1101', 'صندوق مادر', ''), (1, 11, 1, '1102', 'بانک مادر', ''),"
            " (2, 20, 1, '1101', 'صندوق عضو', ''), (2, 21, 1, '1102', 'بانک عضو', '');"
            "UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = RecNo - 10 WHERE Company = "
            "2;"
            // A member's voucher, written by its own company.
            "INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, DocumentNo, AdvertNo, "
            "DaysNo, "
            "DocumentDate, DocumentStateNo) VALUES (1, 2, '1403/01/01', 5, 5, 1, '1403/01/20', 1);"
            "INSERT INTO Tbl_Arm_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, Des, "
            "Debtor, "
            "Creditor) VALUES (2, 1, 1, 1, 20, 'عضو', 70, 0), (2, 2, 1, 2, 21, 'عضو', 0, 70)")));
        pAddUser(Accountant, QStringLiteral("حسابدار گروه"), Password, {455, 456, 457, 458, 459});
        QCOMPARE(fConnectAs(1, Accountant, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Accountant;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/02/01");
        Session.VoucherFormMode = QStringLiteral("0");
        form = std::make_unique<TForm_Arm_Document>();
        form->pManageForm(QStringLiteral("1"));
    }

    void cleanupTestCase()
    {
        form.reset();
        pRestoreInstallation();
        pDropRoles();
        pSetRightsLookup({});
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }
    void cleanup()
    {
        for (const ShownDialog &d : ScriptedResponder::shown())
            if (!d.detail.isEmpty()) qWarning("%s", qPrintable(d.detail));
    }

    void enterCopyDeleteRenumber()
    {
        QCOMPARE(form->ADO_HeadDocument.recordCount(), 1);
        // A temporary voucher must balance; a note need not.
        QCOMPARE(enter({{"1101", "500", ""}, {"1102", "", "400"}}, 2), 0);
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("سند براي موقت شدن تراز نمي باشد.(ریالی)"));
        QVERIFY(form->pSaveDocument(1));
        QCOMPARE(form->MyEdit_DocumentNo->text(), QStringLiteral("6"));
        QCOMPARE(enter({{"1101", "900", ""}, {"1102", "", "900"}}, 2), 7);
        QCOMPARE(fNumbers(), QStringLiteral("2:5/1 1:6/1 1:7/2"));

        // The member's voucher in the head company's chart, copied into a note of the head company.
        QVERIFY(form->ADO_HeadDocument.locate({QStringLiteral("Company"), QStringLiteral("RecNo")}, {2, 1}));
        QCOMPARE(form->ADO_Exportation->value(QStringLiteral("NameMoein")).toString(),
                 QStringLiteral("صندوق مادر"));
        ScriptedResponder::clear();
        form->AclCopyDocument->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("سند یادداشت به شماره \"8\" صادر شد."));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(d.RNMoein::text, ',' ORDER BY d.Row) FROM "
                     "Tbl_Arm_DetailDocumentAccounting d JOIN Tbl_Arm_HeadDocumentAccounting h ON "
                     "h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE h.DocumentNo = 8")),
                 QStringLiteral("10,11"));
        // A member's voucher is not edited from the head company's window.
        QVERIFY(form->ADO_HeadDocument.locate({QStringLiteral("Company"), QStringLiteral("RecNo")}, {2, 1}));
        ScriptedResponder::clear();
        form->AclEdit->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("سند شرکت عضو فقط در همان شرکت قابل ویرایش است"));
        QVERIFY(!form->AclOk->isEnabled());

        // The note numbered 6 goes; renumbering closes the gap in date order.
        QVERIFY(form->ADO_HeadDocument.locate({QStringLiteral("DocumentNo")}, {6}));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclDelete->trigger();
        QCOMPARE(fNumbers(), QStringLiteral("2:5/1 1:7/2 1:8/1"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(TForm_Arm_Document::SortDocument());
        QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("مرتب سازي انجام شد."));
        QCOMPARE(fNumbers(), QStringLiteral("2:1/1 1:2/2 1:3/1"));
    }

    // A voucher another session has open is not edited here; the mark names its holder.
    void editMarkOfAnotherSession()
    {
        form->pManageForm(QStringLiteral("1"));
        QVERIFY(form->ADO_HeadDocument.locate({QStringLiteral("DocumentNo")}, {2}));
        const int recNo = form->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
        QCOMPARE(fConnectAs(1, Accountant, Password, QStringLiteral("Other")), QString());
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("Other")));
            QVERIFY(q.exec(QStringLiteral("SELECT dbo.SP_Arm_TakeDocument(1, 1, %1, true)").arg(recNo)));
        }
        form->AclEdit->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("این سند در حال ویرایش توسط کاربر حسابدار گروه می باشد"));
        QVERIFY(!form->AclOk->isEnabled());
        QSqlDatabase::database(QStringLiteral("Other")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("Other"));
    }

    // The header shows each listed voucher's fields as the list holds them, the branch and species lists
    // their entries, and a new voucher starts empty on today's date and the ordinary species.
    void headerFollowsTheList()
    {
        TForm_Arm_Document window;
        window.pManageForm(QStringLiteral("1"));
        const DataSet &heads = window.ADO_HeadDocument;
        QVERIFY(heads.recordCount() >= 2);
        for (int row = 0; row < heads.recordCount(); ++row) {
            const QVariantList key{heads.valueAt(row, QStringLiteral("Company")),
                                   heads.valueAt(row, QStringLiteral("RecNo"))};
            QVERIFY(
                window.ADO_HeadDocument.locate({QStringLiteral("Company"), QStringLiteral("RecNo")}, key));
            for (const auto &[edit, column] :
                 {std::pair{window.MyEdit_DocumentNo, "DocumentNo"},
                  std::pair{window.MyEdit_AdvertNo, "AdvertNo"}, std::pair{window.MyEdit_DaysNo, "DaysNo"},
                  std::pair{window.MyEdit_DocumentDate, "DocumentDate"},
                  std::pair{window.MyEdit_DocumentDes, "DocumentDes"},
                  std::pair{window.MyEdit_Attach, "Attach"},
                  std::pair{window.MyEdit_DocumentState, "DocumentState"}})
                QCOMPARE(edit->text(), heads.asString(QLatin1String(column)));
            QCOMPARE(window.DBLookup_DocumentSpecies->currentIndex(),
                     window.DBLookup_DocumentSpecies->findData(
                         heads.value(QStringLiteral("CodeDocumentSpecies")).toInt()));
        }
        window.AclNew->trigger();
        QVERIFY(window.fEditing());
        for (TMyEdit *edit : {window.MyEdit_DocumentNo, window.MyEdit_AdvertNo, window.MyEdit_DaysNo,
                              window.MyEdit_DocumentDes, window.MyEdit_Attach, window.MyEdit_DocumentState})
            QCOMPARE(edit->text(), QString());
        QCOMPARE(window.MyEdit_DocumentDate->text(), Session.TodaySolar);
        QVERIFY(window.DBLookup_DocumentSpecies->findData(100) >= 0);
        QCOMPARE(window.DBLookup_DocumentSpecies->currentIndex(),
                 window.DBLookup_DocumentSpecies->findData(100));
    }

    // The lines are typed as in the accounting voucher: currency columns once a Moein asks for one, codes
    // refused unless digits, Enter from cell to cell, F5 copying the line above whole, Ctrl+A; the copy
    // and transfer actions need their rights; one voucher shown for a caller hides the rest.
    void lineEntryAsTheAccountingVoucher()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, "
                                    "NameMoein, Formal) VALUES (1, 12, 1, '1103', 'ارزی', '{8}')")));
        TForm_Arm_Document window;
        window.pManageForm(QStringLiteral("1"));
        TMyDBGrid *grid = window.MyDBGrid_Exportation;
        auto column = [grid](const QString &field) {
            for (int i = 0; i < grid->Columns().Count(); ++i)
                if (grid->Columns()[i]->FieldName() == field) return grid->Columns()[i];
            return static_cast<TColumn *>(nullptr);
        };
        QVERIFY(column(QStringLiteral("CodeValuta"))->Visible());
        QVERIFY(!column(QStringLiteral("NoDetection"))->Visible());
        QVERIFY(!column(QStringLiteral("NameArm"))->Visible());
        QVERIFY(window.AclCopyDocument->isVisible());
        QVERIFY(window.AclTransfer->isVisible());

        window.AclNew->trigger();
        QCOMPARE(window.StaticText_Build->text(), QStringLiteral("حسابداري"));
        TAcc_DocumentLines &lines = *window.ADO_Exportation;
        const auto cell = [&lines](const char *field) {
            return lines.index(lines.recNo() - 1, lines.fieldIndex(QLatin1String(field)));
        };
        QVERIFY(!lines.setData(cell("CodeMoein"), QStringLiteral("12a")));
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("کد معین را بصورت عددی وارد نمایید"));
        QVERIFY(lines.value(QStringLiteral("CodeMoein")).toString().isEmpty());
        ScriptedResponder::clear();
        QVERIFY(!lines.setData(cell("CodeProject"), QStringLiteral("x1")));
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("کد مرکز فعالیت را بصورت عددی وارد نمایید"));

        // Enter: from the Moein to the description, from it to the debit.
        window.show();
        QVERIFY(lines.setData(cell("CodeMoein"), QStringLiteral("1101")));
        grid->SetSelectedIndex(grid->Columns().IndexOf(column(QStringLiteral("CodeMoein"))));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->SelectedField(), QStringLiteral("Des"));
        QVERIFY(lines.setData(cell("Des"), QStringLiteral("شرح")));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->SelectedField(), QStringLiteral("Debtor"));
        QVERIFY(lines.setData(cell("Debtor"), QStringLiteral("40")));

        // F5 on a new line copies the line above whole.
        lines.pAppendLine();
        window.findChild<QAction *>(QStringLiteral("AclCopyRow"))->trigger();
        QCOMPARE(lines.value(QStringLiteral("CodeMoein")).toString(), QStringLiteral("1101"));
        QCOMPARE(lines.value(QStringLiteral("Des")).toString(), QStringLiteral("شرح"));
        QCOMPARE(lines.value(QStringLiteral("Debtor")).toString().toDouble(), 40.0);
        window.PageControl->setCurrentIndex(0);
        window.AclSelectAll->trigger();
        QCOMPARE(grid->SelectedRows().size(), 2);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window.AclUndo->trigger();

        window.pShowOneVoucher();
        for (QAction *a : {window.AclNew, window.AclFirst, window.AclLast, window.AclFilter,
                           window.AclTransfer, window.AclCalc})
            QVERIFY(!a->isVisible());
        window.close();

        // Without rights 458 and 509 there is no copy and no transfer.
        pSetRightsLookup([](int, int, int right) { return right != 458 && right != 509; });
        {
            TForm_Arm_Document denied;
            QVERIFY(!denied.AclCopyDocument->isVisible());
            QVERIFY(!denied.AclTransfer->isVisible());
        }
        pSetRightsLookup([](int, int, int) { return true; });
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 12")));
    }

    // The footer's route boxes follow the current line (its activity's and Moein's groups spelt out); a
    // temporary voucher with a currency line lacking its currency, rate or currency amount is refused
    // before anything is written, and one whose currency amounts do not balance only after a yes.
    void footerRoutesAndCurrencyChecks()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroupMoein (Company, RecNo, Parent, Name, CodeGroup, RNTotal) VALUES"
            " (1, 1, 0, 'جاری', '11', 1), (1, 2, 1, 'نقد', '1', 1), (1, 3, 2, 'صندوقها', '0', 1);"
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Router) VALUES"
            " (1, -2, 'فعالیتها', '{-2}'), (1, 4, 'تولید', '{-2}{4}');"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, RNGroupFormal)"
            " VALUES (1, 6, '7', 'خط یک', 4);"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal)"
            " VALUES (1, 8, 'دلار', 2, '2');"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal, "
            "RNGroupMoein) VALUES (1, 13, 1, '1104', 'ارز نقد', '{5}{8}', 3)")));
        TForm_Arm_Document window;
        window.pManageForm(QStringLiteral("1"));
        window.AclNew->trigger();
        window.MyEdit_DocumentDes->setText(QStringLiteral("ارزی"));
        TAcc_DocumentLines &lines = *window.ADO_Exportation;
        const auto cell = [&lines](const char *field) {
            return lines.index(lines.recNo() - 1, lines.fieldIndex(QLatin1String(field)));
        };
        type(lines, QStringLiteral("1104"), QStringLiteral("500"), QString());
        QVERIFY(lines.setData(cell("CodeProject"), QStringLiteral("7")));
        const QList<QLineEdit *> &routes = window.Panel_Footer->Edit_Routes;
        QCOMPARE(window.Panel_Footer->Label_Routes.at(2)->text(), QStringLiteral("گروه پروژه:"));
        QCOMPARE(routes.at(2)->text(), QStringLiteral("فعالیتها / تولید"));
        QCOMPARE(routes.at(2)->toolTip(), routes.at(2)->text());
        QCOMPARE(routes.at(3)->text(), QStringLiteral("جاری / نقد / صندوقها"));
        QCOMPARE(routes.at(0)->text(), QString());
        QVERIFY(window.Panel_Footer->Label_Names->text().contains(QStringLiteral("فعالیت: خط یک")));
        lines.pAppendLine();
        type(lines, QStringLiteral("1101"), QString(), QStringLiteral("500"));
        QCOMPARE(routes.at(3)->text(), QString());
        lines.setRecNo(1);
        QCOMPARE(routes.at(3)->text(), QStringLiteral("جاری / نقد / صندوقها"));

        const QString before = fNumbers();
        const auto refused = [&](const QString &message) {
            ScriptedResponder::clear();
            // A question is answered no.
            if (message.endsWith(QStringLiteral("؟"))) ScriptedResponder::queueAnswer(QStringLiteral("No"));
            QVERIFY(!window.pSaveDocument(2));
            QCOMPARE(ScriptedResponder::shownTexts().value(0), message);
            QCOMPARE(fNumbers(), before);
        };
        refused(QStringLiteral("لطفا کد ارز ردیف 1 را وارد کنيد."));
        lines.setRecNo(1);
        QVERIFY(lines.setData(cell("CodeValuta"), QStringLiteral("2")));
        QCOMPARE(lines.value(QStringLiteral("NameValuta")).toString(), QStringLiteral("دلار"));
        refused(QStringLiteral("لطفا نرخ برابری ارز ردیف 1 را وارد کنيد."));
        lines.setRecNo(1);
        QVERIFY(lines.setData(cell("CurEqualRate"), QStringLiteral("50")));
        QCOMPARE(lines.value(QStringLiteral("VDebtor")).toDouble(), 10.0);
        // The currency side does not balance: no keeps the voucher in hand, yes saves it.
        refused(QStringLiteral("مبلغ ارزی تراز نمی باشد.\n    آیا اطلاعات ذخیره شود؟"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(window.pSaveDocument(2));
        QCOMPARE(fValue(QStringLiteral("SELECT RNValuta || '/' || CurEqualRate::numeric(18, 0) || '/' || "
                                       "VDebtor::numeric(18, 0) FROM Tbl_Arm_DetailDocumentAccounting "
                                       "WHERE RNMoein = 13")),
                 QStringLiteral("8/50/10"));
    }

    // Leaving an unbalanced voucher and answering yes keeps it as a note.
    void leavingSavesANote()
    {
        TForm_Arm_Document window;
        window.pManageForm(QStringLiteral("1"));
        window.AclNew->trigger();
        type(*window.ADO_Exportation, QStringLiteral("1101"), QStringLiteral("10"), QString());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window.AclExit->trigger();
        QVERIFY(ScriptedResponder::shownTexts().contains(QStringLiteral("سند با وضعیت یادداشت ذخیره شد.")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Arm_HeadDocumentAccounting WHERE DocumentStateNo = 1 AND "
                     "Tot = 0")),
                 QStringLiteral("2"));
    }

    // A refusal the server words (a temporary voucher dated before a definitive one) reaches the user as
    // its own text, not as the general database error, and the voucher stays in hand.
    void serverRefusalShownAsItsText()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, DocumentNo, AdvertNo, "
            "DaysNo, DocumentDate, DocumentStateNo) VALUES (90, 1, '1403/01/01', 40, 40, 1, '1403/09/01', 1);"
            "INSERT INTO Tbl_Arm_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, Des, "
            "Debtor, "
            "Creditor) VALUES (1, 901, 90, 1, 10, 'قطعی', 5, 0), (1, 902, 90, 2, 11, 'قطعی', 0, 5);"
            "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE RecNo = 90;"
            "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE RecNo = 90;"
            "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 4 WHERE RecNo = 90")));
        TForm_Arm_Document window;
        window.pManageForm(QStringLiteral("1"));
        window.AclNew->trigger();
        window.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
        window.MyEdit_DocumentDes->setText(QStringLiteral("دیرهنگام"));
        type(*window.ADO_Exportation, QStringLiteral("1101"), QStringLiteral("10"), QString());
        window.ADO_Exportation->pAppendLine();
        type(*window.ADO_Exportation, QStringLiteral("1102"), QString(), QStringLiteral("10"));
        QVERIFY(!window.pSaveDocument(2));
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست."));
        QVERIFY(window.fEditing());
        QCOMPARE(window.ADO_Exportation->recordCount(), 2);
    }

    // A year without the accounting base of numbers says where the base is set, on opening.
    void unnumberedYearNamesItsBase()
    {
        Session.FiscalYearStart = QStringLiteral("1404/01/01");
        {
            TForm_Arm_Document window;
            window.pManageForm(QStringLiteral("1"));
        }
        Session.FiscalYearStart = Year;
        QVERIFY2(ScriptedResponder::shownSummaries().contains(QStringLiteral("MessageDlg: ") + fNumberingUnsetText()),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'|')));
    }
};

QTEST_MAIN(tst_GroupDocument)
#include "tst_groupdocument.moc"
