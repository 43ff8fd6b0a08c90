#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "ArticleFixture.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_Accounting.h"
#include "core/Unit_Exr_DefineOperation.h"
#include "core/Unit_Exr_Documents.h"
#include "core/Unit_Exr_Functions.h"
#include "core/Unit_Exr_ShowDocument.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "operations/Unit_Exr_CashOperation.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Cashier = 2;

QString articles(int recNo)
{
    return fValue(QStringLiteral("SELECT string_agg(CASE WHEN Debtor > 0 THEN 'D' ELSE 'C' END || ' ' || "
                                 "RNMoein || ' ' || (Debtor + Creditor)::numeric(19,0), ', ' ORDER BY Row) "
                                 "FROM Tbl_Exr_DetailAccounting WHERE RefRecNo = ?"),
                  {recNo});
}

QString state(int recNo)
{
    return fValue(QStringLiteral("SELECT IndexState FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"), {recNo});
}

// A temporary cash receipt of 40000 rials from person 601 with its automatic articles.
int fReceipt(const QString &date = QStringLiteral("1403/02/01"))
{
    TransactionScope transaction;
    const int recNo = fExrSaveDocument({{QStringLiteral("FiscalYear"), VoucherTest::Year},
                                        {QStringLiteral("IndexDocument"), 201},
                                        {QStringLiteral("DocumentDate"), date},
                                        {QStringLiteral("CodeCash"), QStringLiteral("C01")}},
                                       {{{QStringLiteral("Num"), 40000},
                                         {QStringLiteral("DRNPersona"), 601},
                                         {QStringLiteral("Des"), QStringLiteral("بابت")}}})
                          .RecNo;
    transaction.commit();
    return recNo;
}

// The editor of the document, shown and editing.
void openEditor(TForm_Exr_Accounting &form, DataSet &head, int recNo)
{
    head.setSql(QStringLiteral("SELECT RecNo, IndexDocument, IndexState FROM Tbl_Exr_HeadDocument"
                               " WHERE Company = ?"),
                {1});
    head.open();
    QVERIFY(head.locate({QStringLiteral("RecNo")}, {recNo}));
    form.pManageForm(&head);
    form.show();
    form.AclEdit->trigger();
}

// Runs steps on the modal window the next action opens, once it is shown: chooses the row of a pick list
// whose field holds the text and confirms; records what the list offered.
void pPick(const QString &field, const QString &text, QStringList *offered = nullptr)
{
    QTimer::singleShot(0, qApp, [=] {
        auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
        QVERIFY(list);
        for (int row = 0; offered && row < list->ADO_MultiList->recordCount(); ++row)
            *offered << list->ADO_MultiList->valueAt(row, field).toString();
        QVERIFY(list->ADO_MultiList->locate({field}, {text}));
        list->AclOk->trigger();
    });
}

// A new row after the current one, filled as the user types it.
void addRow(TForm_Exr_Accounting &form, const QVariantMap &values)
{
    form.AclNewRow->trigger();
    form.ADO_Accounting->edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        form.ADO_Accounting->setValue(it.key(), it.value());
    form.ADO_Accounting->post();
}
} // namespace

// The article editor of a treasury document: typed codes become accounts, the entries are saved as a note
// or as temporary, and the document is posted to a voucher and taken back from it.
class tst_ExrAccounting : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = VoucherTest::Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(VoucherTest::fSetUpYear());
        QVERIFY(VoucherTest::fSetUpKolChart());
        QVERIFY(fSetUpArticleChart());
        pAddUser(Cashier, QStringLiteral("صندوقدار"), Password, {215, 216, 217, 323, 324, 325});
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID = 2;"
                           "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, "
                           "RateValuta, Stock, Active) VALUES (1, 1, 1, 801, 1000000, 1, 1000000, 1);"
                           // The cashier's vouchers are in his branch, where he may issue and delete them.
                           "UPDATE Tbl_Main_ArmUsers SET AccessEdit = 1, AccessDelete = 1 WHERE UserID = 2;"
                           // A company sharing the customer's code; a standard description.
                           "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany)"
                           " VALUES (1, 901, '601', 'شرکت الف');"
                           "INSERT INTO Tbl_Main_StandardDes (Company, RecNo, SystemCode, DesName, "
                           "Description) VALUES (1, 1, 1, 'کارمزد', 'کارمزد بانکی'),"
                           " (1, 2, 2, 'حسابداری', 'شرح حسابداری')")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocuments, Exr.Tbl_KeptBalance, "
                                "Tbl_Acc_HeadDocumentAccounting, Acc.Tbl_PostedDocuments, "
                                "Tbl_Exr_TempDetailAccounting CASCADE")));
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        Session.UserCode = Cashier;
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // A voucher's lines copied into the articles being edited, after the last row, as manual articles;
    // nothing happens while the editor is not editing.
    void voucherLinesCopied()
    {
        const int posted = fReceipt();
        {
            TransactionScope transaction;
            QVERIFY(fExrPostDocuments({posted}, {}) > 0);
            transaction.commit();
        }
        const int recNo = fReceipt();
        DataSet head;
        head.setSql(QStringLiteral("SELECT RecNo, IndexDocument, IndexState FROM Tbl_Exr_HeadDocument"
                                   " WHERE Company = ?"),
                    {1});
        head.open();
        QVERIFY(head.locate({QStringLiteral("RecNo")}, {recNo}));
        TForm_Exr_Accounting form;
        form.pManageForm(&head);
        form.show();
        TForm_Exr_ShowDocument picker(&form);
        picker.pRefresh();
        QCOMPARE(picker.ADO_Documents->recordCount(), 1);
        QCOMPARE(picker.ADO_Lines->recordCount(), 2);
        // Chosen from its list, the voucher's header and lines on their page; the account review under the
        // accounting's right, which the cashier does not hold.
        QCOMPARE(picker.PageControl->currentIndex(), 0);
        picker.pChooseVoucher();
        QCOMPARE(picker.PageControl->currentIndex(), 1);
        QVERIFY2(picker.Label_Header->text().contains(
                     QStringLiteral("شماره عطف : ") + picker.ADO_Documents->value(QStringLiteral("AdvertNo")).toString()),
                 qPrintable(picker.Label_Header->text()));
        QVERIFY(picker.Label_LineNames->text().contains(picker.ADO_Lines->value(QStringLiteral("NameMoein")).toString()));
        picker.AclDLast->trigger();
        QCOMPARE(picker.ADO_Lines->recNo(), 2);
        picker.AclDFirst->trigger();
        QCOMPARE(picker.ADO_Lines->recNo(), 1);
        // One move each: the vouchers' four and the lines' four, none named as another.
        QStringList moves;
        for (const QAction *move : {picker.AclFirst, picker.AclBack, picker.AclNext, picker.AclLast, picker.AclDFirst,
                                    picker.AclDBack, picker.AclDNext, picker.AclDLast})
            moves << move->text();
        QCOMPARE(moves.join(u'|'), QStringLiteral("اولين سند|سند قبل|سند بعد|سند آخر|سطر اول|سطر قبل|سطر بعد|سطر آخر"));
        picker.AclAccountPerusal->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        ScriptedResponder::clear();
        // The operation codes beside the editor under their menu's right, one window however often asked.
        form.AclOperations->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        ScriptedResponder::clear();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)"
                                    " VALUES (1, 2, 201)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        Registry::pRegisterFormClass<TForm_Exr_DefineOperation>("TForm_Exr_DefineOperation");
        form.AclOperations->trigger();
        form.AclOperations->trigger();
        int windows = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            windows += window->objectName() == QLatin1String("Form_Exr_DefineOperation") ? 1 : 0;
        QCOMPARE(windows, 1);
        delete form.findChild<TForm_Exr_DefineOperation *>();
        picker.AclCopyDocument->trigger();
        QCOMPARE(form.ADO_Accounting->recordCount(), 2);
        QCOMPARE(fShownMessages(), QStringList());

        form.AclEdit->trigger();
        picker.AclCopyDocument->trigger();
        picker.AclCopyDocument->trigger();
        QCOMPARE(fShownMessages(),
                 (QStringList{QStringLiteral("سند کپی شد!"), QStringLiteral("سند کپی شد!")}));
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT string_agg(Row || ':' || DRecNo || ':' || CodeMoein || ':' || "
                                     "coalesce(NameFormal, '-'), ', ' ORDER BY Row) FROM "
                                     "Tbl_Exr_TempDetailAccounting")),
            QStringLiteral("1:%1, 2:%2, 3:0:1101:صندوقدار, 4:0:1201:مشتری, 5:0:1101:صندوقدار, 6:0:1201:مشتری")
                .arg(fSqlValue(
                         QStringLiteral("SELECT DRecNo || ':1101:صندوقدار' FROM Tbl_Exr_DetailAccounting "
                                        "WHERE RefRecNo = ? AND Row = 1"),
                         {recNo}),
                     fSqlValue(QStringLiteral("SELECT DRecNo || ':1201:مشتری' FROM Tbl_Exr_DetailAccounting "
                                              "WHERE RefRecNo = ? AND Row = 2"),
                               {recNo})));
        form.AclOk->trigger();
        QCOMPARE(articles(recNo),
                 QStringLiteral("D 10 40000, C 11 40000, D 10 40000, C 11 40000, D 10 40000, C 11 40000"));
    }

    // Each line of a voucher pasted from the voucher window fills a manual row of its own after the
    // document's automatic ones, with the line's account, party and amount.
    void voucherLinesPasted()
    {
        const int posted = fReceipt();
        {
            TransactionScope transaction;
            QVERIFY(fExrPostDocuments({posted}, {}) > 0);
            transaction.commit();
        }
        const int recNo = fReceipt();
        TForm_Exr_Accounting form;
        DataSet head;
        openEditor(form, head, recNo);
        TForm_Exr_ShowDocument picker(&form);
        picker.pRefresh();
        picker.pChooseVoucher();
        QCOMPARE(picker.ADO_Lines->recordCount(), 2);
        for (int line : {2, 1}) {
            picker.ADO_Lines->setRecNo(line);
            QTest::keySequence(form.MyDBGrid_ListDetail, QKeySequence::Paste);
        }
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fSqlValue(QStringLiteral(
                "SELECT string_agg(Row || ':' || (coalesce(RefDRecNo, 0) > 0) || ':' || CodeMoein || ':' ||"
                " coalesce(NameFormal, '-') || ':' || (Debtor - Creditor)::numeric(19,0), ', ' ORDER BY Row)"
                " FROM Tbl_Exr_TempDetailAccounting")),
            QStringLiteral("1:true:1101:صندوقدار:40000, 2:true:1201:مشتری:-40000, 3:false:1201:مشتری:-40000,"
                           " 4:false:1101:صندوقدار:40000"));
        form.AclOk->trigger();
        QCOMPARE(articles(recNo), QStringLiteral("D 10 40000, C 11 40000, C 11 40000, D 10 40000"));
    }

    // The batch issue: the chosen documents' articles shown together, a voucher date before the latest
    // chosen document refused, one voucher for the chosen ones, and all of them temporary again when it
    // is taken back.
    void batchIssuedAndTakenBack()
    {
        const QList<int> documents{fReceipt(QStringLiteral("1403/02/01")),
                                   fReceipt(QStringLiteral("1403/02/03")),
                                   fReceipt(QStringLiteral("1403/02/05"))};
        TForm_Exr_Documents form;
        form.show();
        QCOMPARE(form.ADO_Ready->recordCount(), 3);
        for (int row : {0, 1})
            form.MyDBGrid_Ready->selectionModel()->select(form.MyDBGrid_Ready->model()->index(row, 0),
                                                          QItemSelectionModel::Select |
                                                              QItemSelectionModel::Rows);
        form.AclLView->trigger();
        QCOMPARE(form.ADO_Details->recordCount(), 4);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(Row::text, ',' ORDER BY Row) FROM "
                                          "Tbl_Exr_TempDetailAccounting")),
                 QStringLiteral("1,2,3,4"));

        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/02"));
        form.AclIssue->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("تاریخ سند نمی تواند کوچکتر از 1403/02/03 باشد.")});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocuments")), QStringLiteral("0"));

        ScriptedResponder::clear();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/04"));
        form.AclIssue->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexState::text, ',' ORDER BY RecNo) FROM "
                                       "Tbl_Exr_HeadDocument")),
                 QStringLiteral("4,4,3"));
        // The new voucher is shown with its two documents chosen and their articles and lines loaded.
        QCOMPARE(form.fShownVoucher(), form.ADO_Vouchers->value(QStringLiteral("RecNo")).toInt());
        QCOMPARE(form.ADO_Ready->recordCount(), 2);
        QCOMPARE(form.ADO_Details->recordCount(), 4);
        QCOMPARE(form.ADO_Lines->recordCount(), 2);
        QVERIFY(!form.AclIssue->isEnabled());
        form.Radio_NotIssued->click();
        QCOMPARE(form.ADO_Ready->recordCount(), 1);
        QCOMPARE(form.ADO_Vouchers->recordCount(), 1);
        QCOMPARE(form.ADO_Vouchers->value(QStringLiteral("MyDocuments")).toString(), QStringLiteral("1، 2"));
        const int advertNo = form.ADO_Vouchers->value(QStringLiteral("AdvertNo")).toInt();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral(" سند حسابداری با شماره عطف حسابداری  \" %1 \"  صادر شد ").arg(advertNo)});
        // The voucher is the branch's the box shows, the one branch the user may view.
        QCOMPARE(form.DBLookup_Arm->currentText(), QStringLiteral("مرکزی"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNArm::text, ',') FROM Tbl_Acc_HeadDocumentAccounting")),
            QStringLiteral("1"));

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclTakeBack->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexState::text, ',' ORDER BY RecNo) FROM "
                                       "Tbl_Exr_HeadDocument")),
                 QStringLiteral("3,3,3"));
        QCOMPARE(form.ADO_Ready->recordCount(), 3);
        QCOMPARE(form.ADO_Vouchers->recordCount(), 0);
        Q_UNUSED(documents)
    }

    // The document list by mode: not yet issued (issue allowed), issued (with their voucher's reference), or
    // one voucher's documents with their articles loaded (F3); a new header lists the unissued ones again.
    void batchModes()
    {
        for (const QString &date :
             {QStringLiteral("1403/02/01"), QStringLiteral("1403/02/03"), QStringLiteral("1403/02/05")})
            fReceipt(date);
        TForm_Exr_Documents form;
        form.show();
        form.MyDBGrid_Ready->selectAll();
        form.AclIssue->trigger();
        const int advertNo = form.ADO_Vouchers->value(QStringLiteral("AdvertNo")).toInt();
        QVERIFY(advertNo > 0);
        QCOMPARE(form.ADO_Ready->recordCount(), 3);
        form.Radio_NotIssued->click();
        QCOMPARE(form.ADO_Ready->recordCount(), 0);

        form.Radio_Issued->click();
        QCOMPARE(form.ADO_Ready->recordCount(), 3);
        QCOMPARE(form.ADO_Ready->value(QStringLiteral("AdvertNo")).toInt(), advertNo);
        QVERIFY(!form.AclIssue->isEnabled());

        QVERIFY(!form.AclAccouting->isEnabled());
        QCOMPARE(form.Label_DocumentNo->text(), QString());
        form.AclEdit->trigger();
        QCOMPARE(form.fShownVoucher(), form.ADO_Vouchers->value(QStringLiteral("RecNo")).toInt());
        QVERIFY(!form.Radio_Issued->isChecked() && !form.Radio_NotIssued->isChecked());
        QCOMPARE(form.ADO_Ready->recordCount(), 3);
        QCOMPARE(form.ADO_Details->recordCount(), 6);
        // Its lines numbered over the three documents, and its header as the voucher list has it.
        QCOMPARE(form.ADO_Lines->recordCount(), 3);
        QStringList lines;
        for (int row = 0; row < 3; ++row)
            lines << form.ADO_Lines->valueAt(row, QStringLiteral("LineNo")).toString() + u':' +
                         form.ADO_Lines->valueAt(row, QStringLiteral("Rial")).toString().section(u'.', 0, 0);
        QCOMPARE(lines.join(u' '), QStringLiteral("1:40000 2:40000 3:40000"));
        // Each line's rial amount in words beside it.
        const int words = form.ADO_Lines->fieldIndex(QStringLiteral("RialWords"));
        QVERIFY(words >= 0);
        QCOMPARE(form.ADO_Lines->data(form.ADO_Lines->index(0, words)).toString(),
                 QStringLiteral("چهل هزار ريال"));
        QCOMPARE(form.Label_AdvertNo->text(), QString::number(advertNo));
        QCOMPARE(form.Label_DocumentNo->text(),
                 fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Acc_HeadDocumentAccounting")));
        QCOMPARE(form.Label_State->text(), QStringLiteral("موقت"));
        QCOMPARE(form.Label_Issuant->text(), fValue(QStringLiteral("SELECT UserName FROM Tbl_Main_DefineUser"
                                                                   " WHERE UserID = 2")));
        // The voucher in its viewer; a listed document in its own window, only shown.
        QVERIFY(form.AclAccouting->isEnabled());
        ScriptedResponder::clear();
        form.AclAccouting->trigger();
        pRegisterCashOperation();
        form.AclRView->trigger();
        QStringList forms;
        for (const ShownDialog &shown : ScriptedResponder::shown())
            if (shown.kind == QLatin1String("Form")) forms << shown.caption;
        QCOMPARE(forms.size(), 2);
        QVERIFY2(forms.last().contains(QStringLiteral("دريافت")) || forms.last().contains(QStringLiteral("دریافت")),
                 qPrintable(forms.join(u'|')));

        form.AclNew->trigger();
        QVERIFY(form.Radio_NotIssued->isChecked());
        QCOMPARE(form.ADO_Ready->recordCount(), 0);
        QCOMPARE(form.ADO_Details->recordCount(), 0);
        QVERIFY(form.AclIssue->isEnabled());
    }

    // A listed document posted meanwhile from its editor: the batch issue is refused as a whole, saying
    // why, and nothing is issued.
    void batchIssueRefusedSaysWhy()
    {
        const int first = fReceipt(QStringLiteral("1403/02/01"));
        fReceipt(QStringLiteral("1403/02/03"));
        TForm_Exr_Documents form;
        form.show();
        QCOMPARE(form.ADO_Ready->recordCount(), 2);
        {
            TransactionScope transaction;
            QVERIFY(fExrPostDocuments({first}, {}) > 0);
            transaction.commit();
        }
        ScriptedResponder::clear();
        form.MyDBGrid_Ready->selectAll();
        form.AclIssue->trigger();
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QStringLiteral("اسناد انتخابی قابلیت صدور را ندارند."));
        QVERIFY(!shown.first().detail.isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocuments")), QStringLiteral("1"));
    }

    // A workbook's rows from the fourth until column A is empty become manual articles; a refused row is
    // reported with its reason and the others are kept.
    void workbookImported()
    {
        const int recNo = fReceipt();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("articles.xlsx"));
        XlsxWorkbook book;
        book.sheets.append(XlsxSheet());
        XlsxSheet &sheet = book.sheets.first();
        sheet.setValue(0, 0, QStringLiteral("کد معين"));
        const QList<QVariantList> rows{{QStringLiteral("1103"), QString(), QString(), QString(), 250.0},
                                       {QStringLiteral("9999")},
                                       {QStringLiteral("1201"), 601.0, QString(), QString(), QString(), 250.0,
                                        QString(), QString(), QString(), QString(), QStringLiteral("کارمزد")},
                                       {},
                                       {QStringLiteral("1103"), QString(), QString(), QString(), 1.0}};
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                sheet.setValue(3 + r, c, rows[r][c]);
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));

        DataSet head;
        head.setSql(QStringLiteral("SELECT RecNo, IndexDocument, IndexState FROM Tbl_Exr_HeadDocument"
                                   " WHERE Company = ?"),
                    {1});
        head.open();
        QVERIFY(head.locate({QStringLiteral("RecNo")}, {recNo}));
        TForm_Exr_Accounting form;
        form.pManageForm(&head);
        form.show();
        form.AclEdit->trigger();
        for (const QString &answer : {QStringLiteral("No"), path, QStringLiteral("Ok")})
            ScriptedResponder::queueAnswer(answer);
        form.AclImport->trigger();
        QCOMPARE(form.ADO_Accounting->recordCount(), 4);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(Row || ':' || CodeMoein || ':' || "
                                          "(Debtor + Creditor)::numeric(19,0), ', ' ORDER BY Row) FROM "
                                          "Tbl_Exr_TempDetailAccounting WHERE DRecNo = 0")),
                 QStringLiteral("3:1103:250, 4:1201:250"));
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().detail, QStringLiteral("در سطر 5کد معین \"9999\" نامعتبر می باشد!\n"));
    }

    // A new row takes the row above when pasted without a mark; swapping moves its amount to the other
    // side, and leaves an automatic article as it is.
    void rowsPastedAndSwapped()
    {
        const int recNo = fReceipt();
        DataSet head;
        head.setSql(QStringLiteral("SELECT RecNo, IndexDocument, IndexState FROM Tbl_Exr_HeadDocument"
                                   " WHERE Company = ?"),
                    {1});
        head.open();
        QVERIFY(head.locate({QStringLiteral("RecNo")}, {recNo}));
        TForm_Exr_Accounting form;
        form.pManageForm(&head);
        form.show();
        form.AclEdit->trigger();
        form.AclNewRow->trigger();
        form.AclPaste->trigger();
        form.AclAChangeColumn->trigger();
        QVERIFY(form.ADO_Accounting->locate({QStringLiteral("Row")}, {1}));
        form.AclAChangeColumn->trigger();
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT string_agg(Row || ':' || coalesce(CodeMoein, '-') || ':' || "
                     "Debtor::numeric(19,0) || ':' || Creditor::numeric(19,0), ', ' ORDER BY Row)"
                     " FROM Tbl_Exr_TempDetailAccounting")),
                 QStringLiteral("1:1101:40000:0, 2:1101:0:40000, 3:1201:0:40000"));
    }

    // What the user may edit follows the row: the cash side of a receipt keeps its account and amounts, its
    // counter article (operation 500) takes other amounts, a manual row has one side and a description once
    // it has an account; the grid's columns follow the current row.
    void editableColumns_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cash side") << 1 << QStringLiteral("5,14");
        QTest::newRow("manual debit") << 2 << QStringLiteral("1,5,6,14");
        QTest::newRow("counter article") << 3 << QStringLiteral("1,2,5,6,7,10,11,14");
    }

    void editableColumns()
    {
        QFETCH(int, row);
        QFETCH(QString, expected);
        DataSet head;
        TForm_Exr_Accounting form;
        openEditor(form, head, fReceipt());
        addRow(form,
               {{QStringLiteral("CodeMoein"), QStringLiteral("1103")}, {QStringLiteral("Debtor"), 500}});
        QTest::keyClick(form.MyDBGrid_ListDetail, Qt::Key_Return);
        QVERIFY(form.ADO_Accounting->locate({QStringLiteral("Row")}, {row}));
        QList<int> editable = form.fEditableColumns().values();
        std::sort(editable.begin(), editable.end());
        QStringList columns, writable;
        for (int c : editable)
            columns << QString::number(c);
        for (int c = 0; c < form.MyDBGrid_ListDetail->Columns().Count(); ++c)
            if (!form.MyDBGrid_ListDetail->Columns().Items(c)->ReadOnly()) writable << QString::number(c);
        QCOMPARE(columns.join(u','), expected);
        QCOMPARE(writable.join(u','), expected);
    }

    // Enter resolves the typed account and moves to the next cell the row may edit; after the last row's
    // last one a new row takes the chosen branch; F4 copies the current column's group from the row above;
    // the branch fills rows without one; Ctrl+V writes the picker's chosen voucher lines over the following
    // manual rows; the export needs its right.
    void keysOfTheGrid()
    {
        const int posted = fReceipt();
        {
            TransactionScope transaction;
            QVERIFY(fExrPostDocuments({posted}, {}) > 0);
            transaction.commit();
        }
        DataSet head;
        TForm_Exr_Accounting form;
        openEditor(form, head, fReceipt());
        QCOMPARE(form.DBLookup_Arm->count(), 1);
        QVERIFY(!form.DBLookup_Arm->isHidden());
        QCOMPARE(form.DBLookup_Arm->currentText(), QStringLiteral("مرکزی"));
        form.AclNewRow->trigger();
        QCOMPARE(form.MyDBGrid_ListDetail->SelectedIndex(), 1);
        form.ADO_Accounting->edit();
        form.ADO_Accounting->setValue(QStringLiteral("CodeMoein"), QStringLiteral("1103"));
        form.ADO_Accounting->post();
        QTest::keyClick(form.MyDBGrid_ListDetail, Qt::Key_Return);
        QCOMPARE(form.ADO_Accounting->asString(QStringLiteral("NameMoein")), QStringLiteral("کارمزد"));
        QCOMPARE(form.MyDBGrid_ListDetail->SelectedIndex(), 5);
        // From the row's last cell to the next row's first editable one, and from the last row's to a new
        // row.
        form.MyDBGrid_ListDetail->SetSelectedIndex(14);
        QTest::keyClick(form.MyDBGrid_ListDetail, Qt::Key_Return);
        QCOMPARE(form.ADO_Accounting->value(QStringLiteral("Row")).toInt(), 3);
        QCOMPARE(form.MyDBGrid_ListDetail->SelectedIndex(), 1);
        form.MyDBGrid_ListDetail->SetSelectedIndex(14);
        QTest::keyClick(form.MyDBGrid_ListDetail, Qt::Key_Return);
        QCOMPARE(form.ADO_Accounting->recordCount(), 4);
        QCOMPARE(form.ADO_Accounting->value(QStringLiteral("RNArm")).toInt(), 1);

        // The new row takes the account of the row above; the branch fills rows without one.
        form.AclACopyColume->trigger();
        QCOMPARE(form.ADO_Accounting->asString(QStringLiteral("CodeMoein")), QStringLiteral("1201"));
        form.AclFillArm->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(coalesce(RNArm, 0)::text, ',' ORDER BY Row) "
                                          "FROM Tbl_Exr_TempDetailAccounting")),
                 QStringLiteral("1,1,1,1"));

        auto *picker = new TForm_Exr_ShowDocument(&form);
        picker->pRefresh();
        QCOMPARE(picker->ADO_Lines->recordCount(), 2);
        picker->ADO_Lines->first();
        picker->AclSelectToEnd->trigger();
        QCOMPARE(picker->MyDBGrid_Lines->SelectedRows(), (QList<int>{0, 1}));
        QVERIFY(form.ADO_Accounting->locate({QStringLiteral("Row")}, {3}));
        QTest::keyClick(form.MyDBGrid_ListDetail, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(
            fSqlValue(QStringLiteral(
                "SELECT string_agg(Row || ':' || CodeMoein || ':' || coalesce(Debtor + Creditor, "
                "0)::numeric(19,0), ', ' ORDER BY Row) FROM Tbl_Exr_TempDetailAccounting WHERE Row > 2")),
            QStringLiteral("3:1201:40000, 4:1201:0, 5:1101:40000, 6:1201:40000"));
        // Down on the last row opens a new one.
        form.ADO_Accounting->last();
        QTest::keyClick(form.MyDBGrid_ListDetail, Qt::Key_Down);
        QCOMPARE(form.ADO_Accounting->recordCount(), 7);
        QCOMPARE(form.ADO_Accounting->value(QStringLiteral("Row")).toInt(), 7);

        ScriptedResponder::clear();
        form.AclExport->trigger();
        QCOMPARE(fShownMessages().size(), 1);
    }

    // A detail code that a person and a company share, in an account taking both, offers the choice
    // between them, and the row keeps the one chosen; the pickers of a cell (F7) write the choice into it.
    void pickersAndSharedCodes()
    {
        DataSet head;
        TForm_Exr_Accounting form;
        openEditor(form, head, fReceipt());
        // The pickers are shown and answered by pPick.
        ScriptedResponder::stop();
        form.AclNewRow->trigger();
        QStringList offered;
        pPick(QStringLiteral("CodeMoein"), QStringLiteral("1201"), &offered);
        form.AcShowList->trigger();
        QVERIFY(offered.contains(QStringLiteral("1103")));
        QCOMPARE(form.ADO_Accounting->value(QStringLiteral("RNMoein")).toInt(), 11);

        form.ADO_Accounting->edit();
        form.ADO_Accounting->setValue(QStringLiteral("CodeFormal"), QStringLiteral("601"));
        form.ADO_Accounting->post();
        form.MyDBGrid_ListDetail->SetSelectedIndex(2);
        offered.clear();
        pPick(QStringLiteral("NameFormal"), QStringLiteral("شرکت الف"), &offered);
        QTest::keyClick(form.MyDBGrid_ListDetail, Qt::Key_Return);
        QCOMPARE(offered, (QStringList{QStringLiteral("مشتری"), QStringLiteral("شرکت الف")}));
        auto detail = [&] {
            return fSqlValue(QStringLiteral("SELECT StateFormal || ':' || coalesce(RNPersona, 0) || ':' || "
                                            "coalesce(RNCompany, 0) || ':' || NameFormal FROM "
                                            "Tbl_Exr_TempDetailAccounting WHERE coalesce(RefDRecNo, 0) = 0"));
        };
        QCOMPARE(detail(), QStringLiteral("3:0:901:شرکت الف"));
        QCOMPARE(form.MyDBGrid_ListDetail->SelectedIndex(), 5);
        // Enter again keeps the company, asking nothing.
        form.MyDBGrid_ListDetail->SetSelectedIndex(2);
        QTest::keyClick(form.MyDBGrid_ListDetail, Qt::Key_Return);
        QCOMPARE(detail(), QStringLiteral("3:0:901:شرکت الف"));

        // The treasury's own standard descriptions only.
        form.MyDBGrid_ListDetail->SetSelectedIndex(5);
        offered.clear();
        pPick(QStringLiteral("Description"), QStringLiteral("کارمزد بانکی"), &offered);
        form.AcShowList->trigger();
        QCOMPARE(offered, QStringList{QStringLiteral("کارمزد بانکی")});
        QCOMPARE(form.ADO_Accounting->asString(QStringLiteral("Des")), QStringLiteral("کارمزد بانکی"));
    }

    // In a return of issued cheques a detail code typed on the article of the cheques' own account
    // (operation 5) names the bank account the cheque was drawn on.
    void returnedChequeNamesItsBank()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, IsDetection)"
            " VALUES (1, 16, '1106', 'اسناد پرداختنی', 1, '{7}', 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein,"
            " IsDefault) VALUES (1, 20, 5, 'چک روز', 16, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 9, 11, 2)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Exr_DefineCheque (Company, RecNo, RNAccountBank, Series, StartSerial, EndSerial,"
            " PageNum, DateCash) VALUES (1, 91, 11, '', 7001, 7001, 1, '1403/01/01') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Exr_DetailCheque (Company, DRecNo, RefRecNo, Serial) VALUES (1, 91, 91, 7001)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, IndexState, DocumentNo,"
            " AdvertNo, DayNo, DocumentDate, IndexKind, RNAccountBank, RNPersona, IssuantID) VALUES"
            " (1, 9201, '1403/01/01', 203, 1, 1, 1, 1, '1403/02/01', 0, 11, 601, 2),"
            " (1, 9202, '1403/01/01', 206, 1, 1, 1, 1, '1403/03/01', 0, NULL, 601, 2);"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial, Date, Num,"
            " RNMoein, Id_OperationConsts) VALUES (1, 9301, 9201, 1, '', 7001, '1403/05/01', 1000, 16, 6),"
            " (1, 9302, 9202, 1, '', 7001, '1403/05/01', 1000, 16, 6)")));
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        DataSet head;
        TForm_Exr_Accounting form;
        openEditor(form, head, 9202);
        addRow(form, {{QStringLiteral("CodeMoein"), QStringLiteral("1106")}});
        form.MyDBGrid_ListDetail->SetSelectedIndex(1);
        QTest::keyClick(form.MyDBGrid_ListDetail, Qt::Key_Return);
        form.ADO_Accounting->edit();
        form.ADO_Accounting->setValue(QStringLiteral("CodeFormal"), QStringLiteral("601"));
        form.ADO_Accounting->post();
        form.MyDBGrid_ListDetail->SetSelectedIndex(2);
        QTest::keyClick(form.MyDBGrid_ListDetail, Qt::Key_Return);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT StateFormal || ':' || coalesce(RNAccountBank, 0) FROM "
                                          "Tbl_Exr_TempDetailAccounting WHERE coalesce(RefDRecNo, 0) = 0"
                                          " AND RNMoein = 16")),
                 QStringLiteral("7:11"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_AccessAccountBank WHERE RecNo = 9")));
    }

    // A receipt saved while its operation had no account: its article lacks the account, and the editor
    // says where the operations' accounts are given.
    void missingAccountNamesItsWindow()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Exr_DefineOperation SET Active = 0 WHERE Id_OperationConsts = 0")));
        const int recNo = fReceipt();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Exr_DefineOperation SET Active = 1")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailAccounting WHERE RefRecNo = ? AND "
                                       "RNMoein IS NULL"),
                        {recNo}),
                 QStringLiteral("1"));
        TForm_Exr_Accounting form;
        DataSet head;
        openEditor(form, head, recNo);
        ScriptedResponder::clear();
        form.AclInterim->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral(
                     "لطفا کد معین را وارد کنيد؛ معین هر عملیات در «کدهاي عملياتي» معرفی می شود.")});
        QCOMPARE(state(recNo), QStringLiteral("1"));
    }

    void entriesPostedAndTakenBack()
    {
        const int recNo = fReceipt();
        DataSet head;
        head.setSql(QStringLiteral("SELECT RecNo, IndexDocument, IndexState FROM Tbl_Exr_HeadDocument"
                                   " WHERE Company = ?"),
                    {1});
        head.open();
        QVERIFY(head.locate({QStringLiteral("RecNo")}, {recNo}));

        TForm_Exr_Accounting form;
        form.pManageForm(&head);
        form.show();
        QCOMPARE(form.ADO_Accounting->recordCount(), 2);
        QVERIFY(!form.AclMemo->isEnabled());

        // A fee booked by hand between the two automatic articles, typed by codes.
        form.AclEdit->trigger();
        QVERIFY(form.AclMemo->isEnabled());
        addRow(form, {{QStringLiteral("CodeMoein"), QStringLiteral("1103")},
                      {QStringLiteral("Debtor"), 500},
                      {QStringLiteral("Des"), QStringLiteral("کارمزد")}});
        addRow(form, {{QStringLiteral("CodeMoein"), QStringLiteral("1201")},
                      {QStringLiteral("CodeFormal"), QStringLiteral("601")},
                      {QStringLiteral("Creditor"), 501},
                      {QStringLiteral("Des"), QStringLiteral("کارمزد")}});
        form.AclInterim->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("سند برای موقت شدن تراز نمی باشد.")});
        form.AclMemo->trigger();
        QCOMPARE(state(recNo), QStringLiteral("2"));
        QCOMPARE(articles(recNo), QStringLiteral("D 10 40000, D 13 500, C 11 501, C 11 40000"));

        form.AclEdit->trigger();
        QVERIFY(form.ADO_Accounting->locate({QStringLiteral("Row")}, {3}));
        form.ADO_Accounting->edit();
        form.ADO_Accounting->setValue(QStringLiteral("Creditor"), 500);
        form.ADO_Accounting->post();
        ScriptedResponder::clear();
        form.AclInterim->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(state(recNo), QStringLiteral("3"));
        QVERIFY(!form.Panel_Acc->isHidden());

        form.AclSendDocument->trigger();
        QCOMPARE(state(recNo), QStringLiteral("4"));
        const int advertNo = form.fVoucherAdvertNo();
        QVERIFY(advertNo > 0);
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("سند حسابداری با شماره عطف: %1 صادر شد").arg(advertNo)});
        QVERIFY(form.Panel_Acc->isHidden());
        QVERIFY(!form.AclEdit->isEnabled());
        QVERIFY(form.AclDelDocument->isEnabled());
        // The voucher is issued in the branch the box shows.
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNArm::text, ',') FROM Tbl_Acc_HeadDocumentAccounting")),
            form.DBLookup_Arm->currentData().toString());
        QVERIFY(!form.DBLookup_Arm->currentData().toString().isEmpty());

        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelDocument->trigger();
        QCOMPARE(state(recNo), QStringLiteral("3"));
        QCOMPARE(form.fVoucherAdvertNo(), 0);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
        QVERIFY(form.AclEdit->isEnabled());
    }
};

QTEST_MAIN(tst_ExrAccounting)
#include "tst_exraccounting.moc"
