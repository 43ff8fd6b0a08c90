#include "bank/Unit_Exr_Invoice.h"

#include "bank/Unit_Exr_BankWindow.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The kinds of the books' open items.
struct InvoiceKindSetup
{
    const char *objectName;
    QString caption;
    int rightNew;
};

InvoiceKindSetup fInvoiceSetup(ExrInvoiceKind kind)
{
    switch (kind) {
    case ExrInvoiceKind::Book:
        return {"Form_Exr_PitchBook", QStringLiteral("استقرار اقلام باز دفاتر"), 334};
    case ExrInvoiceKind::Opening:
        return {"Form_Exr_PitchBank", QStringLiteral("استقرار صورتحسابهاي بانکي"), 338};
    default:
        return {"Form_Exr_Invoice", QStringLiteral("ثبت صورتحساب بانک"), 342};
    }
}

Money fLineAmount(const QVariant &value)
{
    return Money::fromText(value.toString().trimmed()).value_or(Money());
}

} // namespace

TForm_Exr_Invoice::TForm_Exr_Invoice(ExrInvoiceKind kind, QWidget *parent)
    : TDocumentFormBase(parent), vKind(kind)
{
    const InvoiceKindSetup setup = fInvoiceSetup(kind);
    const bool statement = kind == ExrInvoiceKind::Statement;
    setObjectName(QLatin1String(setup.objectName));
    setWindowTitle(setup.caption);
    pSetRight(Verb::New, setup.rightNew);
    pSetRight(Verb::Edit, setup.rightNew + 1);
    pSetRight(Verb::Delete, setup.rightNew + 2);
    vInUseBlocksEdit = true;

    PageControl = new QTabWidget(this);
    auto *entry = new QWidget(PageControl);
    auto *list = new QWidget(PageControl);
    PageControl->addTab(entry, QStringLiteral("صدور سند"));
    PageControl->addTab(list, QStringLiteral("ليست اسناد"));

    MyEdit_DocumentNo = fExrBankEdit("MyEdit_DocumentNo", entry, true);
    MyEdit_DocumentDate = fExrBankEdit("MyEdit_DocumentDate", entry, false);
    MyEdit_DocumentDate->SetEditMode(edShamsiDate);
    MyEdit_CodeAccount = fExrBankEdit("MyEdit_CodeAccount", entry, true);
    MyEdit_NameAccount = fExrBankEdit("MyEdit_NameAccount", entry, true);
    MyEdit_NameValuta = fExrBankEdit("MyEdit_NameValuta", entry, true);
    MyEdit_Invoice = fExrBankEdit("MyEdit_Invoice", entry, true);
    MyEdit_Des = fExrBankEdit("MyEdit_Des", entry, false);
    MyEdit_Des->setMaxLength(200);
    MyEdit_OpenDebris = fExrBankEdit("MyEdit_OpenDebris", entry, false);
    MyEdit_OpenDebris->SetEditMode(edReal);
    StaticText_Issuant = new QLabel(entry);
    BitBtn_SelectAccount = fPickerButton("BitBtn_SelectAccount", entry);
    MyEdit_Start = fExrBankEdit("MyEdit_Start", entry, true);
    MyEdit_Debtor = fExrBankEdit("MyEdit_Debtor", entry, true);
    MyEdit_Creditor = fExrBankEdit("MyEdit_Creditor", entry, true);
    MyEdit_Debris = fExrBankEdit("MyEdit_Debris", entry, true);

    auto *head = new QGridLayout;
    const auto place = [&](int r, int c, const QString &caption, QWidget *w, int span = 1) {
        head->addWidget(new QLabel(caption, entry), r, c);
        head->addWidget(w, r, c + 1, 1, span);
    };
    if (statement) {
        place(0, 0, QStringLiteral("شماره صورتحساب :"), MyEdit_DocumentNo);
        place(0, 2, QStringLiteral("تاريخ صورتحساب :"), MyEdit_DocumentDate);
    } else {
        place(0, 0, QStringLiteral("تـاريـخ اسـتـقرار :"), MyEdit_DocumentDate);
        place(0, 2, QStringLiteral("شــــــــــــــــرح :"), MyEdit_Des);
    }
    place(0, 4, QStringLiteral("صادر کننده :"), StaticText_Issuant);
    place(1, 0, QStringLiteral("حسـاب بــانـکـي :"), MyEdit_CodeAccount);
    head->addWidget(MyEdit_NameAccount, 1, 2, 1, 2);
    head->addWidget(BitBtn_SelectAccount, 1, 4);
    head->addWidget(MyEdit_NameValuta, 1, 5);
    if (statement) place(2, 0, QStringLiteral("بانک :"), MyEdit_Invoice);
    if (kind == ExrInvoiceKind::Opening) place(2, 0, QStringLiteral("موجودي استقراري :"), MyEdit_OpenDebris);
    for (QWidget *w : {static_cast<QWidget *>(MyEdit_Invoice), static_cast<QWidget *>(MyEdit_OpenDebris),
                       static_cast<QWidget *>(MyEdit_Des), static_cast<QWidget *>(MyEdit_DocumentNo)})
        if (!w->parentWidget() || head->indexOf(w) < 0) w->hide();

    MyDBGrid_Exportation = new TMyDBGrid(entry);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    if (kind == ExrInvoiceKind::Book) {
        pExrBankColumns(MyDBGrid_Exportation, {{"Row", QStringLiteral("رديف")},
                                               {"NameKind", QStringLiteral("نوع عمليات")},
                                               {"DocumentNo", QStringLiteral("شماره سند")},
                                               {"DocumentDate", QStringLiteral("تاريخ سند")},
                                               {"Debtor", QStringLiteral("بدهکار")},
                                               {"Creditor", QStringLiteral("بستانکار")},
                                               {"Des", QStringLiteral("شرح")}});
        MyDBGrid_Exportation->Columns().Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    } else {
        pExrBankColumns(MyDBGrid_Exportation, {{"Row", QStringLiteral("رديف")},
                                               {"DocumentNo", QStringLiteral("شماره سند")},
                                               {"DocumentDate", QStringLiteral("تاريخ سند")},
                                               {"Debtor", QStringLiteral("برداشت از حساب(بدهکار)")},
                                               {"Creditor", QStringLiteral("واريز به حساب(بستانکار)")},
                                               {"Des", QStringLiteral("شرح")}});
    }

    auto *totals = new QGridLayout;
    int column = 0;
    const auto total = [&](const QString &caption, TMyEdit *edit) {
        totals->addWidget(new QLabel(caption, entry), 0, column++);
        totals->addWidget(edit, 0, column++);
    };
    if (statement) total(QStringLiteral("مانده از قبل:"), MyEdit_Start);
    total(QStringLiteral("جمع بدهکار :"), MyEdit_Debtor);
    total(QStringLiteral("جمع بستانکار :"), MyEdit_Creditor);
    if (statement) total(QStringLiteral("مانده :"), MyEdit_Debris);
    if (!statement) {
        MyEdit_Start->hide();
        MyEdit_Debris->hide();
    }
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(head);
    entryLayout->addWidget(MyDBGrid_Exportation, 1);
    entryLayout->addLayout(totals);

    MyDBGrid_HeadInvoice = new TMyDBGrid(list);
    MyDBGrid_HeadInvoice->setObjectName(QStringLiteral("MyDBGrid_HeadInvoice"));
    if (statement) pExrBankColumns(MyDBGrid_HeadInvoice, {{"DocumentNo", QStringLiteral("شماره رسيد")}});
    pExrBankColumns(MyDBGrid_HeadInvoice, {{"DocumentDate", QStringLiteral("تاريخ استقرار")},
                                           {"NameAccount", QStringLiteral("حساب بانکي")},
                                           {"Debtor", QStringLiteral("بدهکار")},
                                           {"Creditor", QStringLiteral("بستانکار")}});
    MyDBGrid_HeadInvoice->SetDataSource(&ADO_HeadInvoice);
    MyDBGrid_HeadInvoice->SetReadOnly(true);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->addWidget(MyDBGrid_HeadInvoice);
    connect(MyDBGrid_HeadInvoice, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });

    AclInsert = fAddAction("AclInsert", QStringLiteral("درج سطر"), [this] { pAppendRow(); });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف سطر"), [this] { pDeleteRow(); });
    AclCopyRow = fAddAction(
        "AclCopyRow", QStringLiteral("کپی سطر"), [this] { pCopy(true); }, Qt::Key_F5);
    AclCopyColumn = fAddAction(
        "AclCopyColumn", QStringLiteral("کپی ستون"), [this] { pCopy(false); }, Qt::Key_F4);
    AclChangeColumn = fAddAction(
        "AclChangeColumn", QStringLiteral("تغییر ستون"), [this] { pChangeColumn(); }, Qt::Key_F6);
    AclSelectAccount =
        fAddAction("AclSelectAccount", QStringLiteral("حساب بانکی"), [this] { pSelectAccount(); });
    AclExcel = fAddAction("AclExcel", QStringLiteral("اکسل بانک"), [this] {
        if (vRNAccountBank == 0) {
            pMsgError(QStringLiteral("حساب بانکی را مشخص کنید."));
            fSetFocus(BitBtn_SelectAccount);
            return;
        }
        pMsgInfo(
            QStringLiteral("مشخصات ستون های فایل ورودی باید به شرح زیر باشد :\n"
                           "ستون اول (A): شماره سند بانکی (فقط اعداد)\nستون دوم (B): تاریخ (yyyy/mm/dd)\n"
                           "ستون سوم (C): مبلغ بدهکار (فقط اعداد) - در صورتیکه خالی باشد باید صفر درج شود\n"
                           "ستون چهارم (D): مبلغ بستانکار (فقط اعداد) - در صورتیکه خالی باشد صفر درج شود\n"
                           "ستون پنجم (E): شرح\nفرمت فایل بصورت xlsx باشد\nسطر عنوان ستون ها \"1\"\nسطر شروع "
                           "داده ها \"2\""));
        const QString path = fOpenFileDialog(this, QStringLiteral("اکسل بانک"), FileFilter::fWorkbook());
        if (!path.isEmpty()) pImportLines(fExrReadStatementWorkbook(path));
    });
    AclDisk = fAddAction("AclDisk", QStringLiteral("ديسکت بانک"), [this] {
        if (vRNAccountBank == 0) {
            pMsgError(QStringLiteral("حساب بانکی را مشخص کنید."));
            fSetFocus(BitBtn_SelectAccount);
            return;
        }
        const int format = MyEdit_Invoice->property("BankFormat").toInt();
        if (fExrBankFormatName(format).isEmpty()) {
            pMsgError(QStringLiteral("قالب فایل این بانک تعریف نشده است"));
            return;
        }
        const QString path = fOpenFileDialog(this, QStringLiteral("ديسکت بانک"), FileFilter::fAllFiles());
        if (!path.isEmpty()) pImportLines(fExrReadBankFile(format, path));
    });
    connect(BitBtn_SelectAccount, &QToolButton::clicked, AclSelectAccount, &QAction::trigger);
    vPrintTemplate = kind == ExrInvoiceKind::Book      ? QStringLiteral("Rep_Exr_PitchBook")
                     : kind == ExrInvoiceKind::Opening ? QStringLiteral("Rep_Exr_PitchBank")
                                                       : QStringLiteral("Rep_Exr_Invoice");
    const QString print = vPrintTemplate;
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"),
        [this, print] { pReportQuery(2, print, windowTitle(), ADO_Exportation); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"),
                               [this, print] { pReportQuery(3, print, windowTitle(), ADO_Exportation); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclInsert, AclDel});
    if (statement) toolBar->addActions({AclExcel, AclDisk});
    toolBar->addActions(
        {AclPrinting, AclPrintPreview, AclPrintSetup, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);

    ADO_Exportation.setSql(fExrInvoiceLinesSql());
    vLineFields = {QStringLiteral("DRecNo"),   QStringLiteral("DocumentNo"), QStringLiteral("DocumentDate"),
                   QStringLiteral("Debtor"),   QStringLiteral("Creditor"),   QStringLiteral("Des"),
                   QStringLiteral("IndexKind")};
    connect(&ADO_Exportation, &DataSet::currentChanged, this, [this] { pApplyEditable(); });
    connect(MyDBGrid_Exportation->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        pApplyEditable();
        pTotals();
    });
    connect(MyDBGrid_Exportation, &TMyDBGrid::OnEditButtonClick, this, [this] { pSelectKind(); });
    // The kind of a books' item is chosen from its list (F7), never typed.
    if (kind == ExrInvoiceKind::Book)
        fAddAction(
            "AclShowList", QStringLiteral("لیست"), [this] { pSelectKind(); }, Qt::Key_F7);
    connect(MyEdit_DocumentDate, &TMyEdit::editingFinished, this, [this] { pTotals(); });
    MyDBGrid_Exportation->installEventFilter(this);
    addEditControls({MyEdit_DocumentDate, MyEdit_Des, MyEdit_OpenDebris, BitBtn_SelectAccount});
    addBrowseControls({MyDBGrid_HeadInvoice});
    setDocument(&ADO_HeadInvoice, &ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("RecNo"), {});
    resize(1100, 650);
}

void TForm_Exr_Invoice::showEvent(QShowEvent *event)
{
    if (!ADO_HeadInvoice.isOpen()) pReadList(0);
    TDocumentFormBase::showEvent(event);
}

void TForm_Exr_Invoice::pReadList(int recNo)
{
    pExrReadBankList(ADO_HeadInvoice, fExrInvoiceListSql(),
                     {Session.CompanyCode, Session.FiscalYearStart, int(vKind)}, recNo);
    AclSearchExecute();
}

void TForm_Exr_Invoice::AclSearchExecute()
{
    TDocumentFormBase::AclSearchExecute();
    pManageActions();
}

void TForm_Exr_Invoice::pManageActions()
{
    const bool editing = fEditing();
    for (QAction *a :
         {AclInsert, AclDel, AclCopyRow, AclCopyColumn, AclChangeColumn, AclSelectAccount, AclDisk, AclExcel})
        a->setEnabled(editing);
    PageControl->setTabEnabled(1, !editing);
    AclPrintPreview->setEnabled(!editing);
    AclPrintSetup->setEnabled(!editing);
    pApplyEditable();
    pTotals();
}

void TForm_Exr_Invoice::AclFetchExecute()
{
    const DataSet &h = ADO_HeadInvoice;
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    MyEdit_DocumentNo->setText(h.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(h.asString(QStringLiteral("DocumentDate")));
    MyEdit_Des->setText(h.asString(QStringLiteral("FullDes")));
    MyEdit_OpenDebris->setText(fLineAmount(h.value(QStringLiteral("Debris"))).toString());
    StaticText_Issuant->setText(h.asString(QStringLiteral("Issuant")));
    fSetAccount(h.value(QStringLiteral("RNAccountBank")).toInt());
}

void TForm_Exr_Invoice::AclClearExecute()
{
    vRecNo = 0;
    vRNAccountBank = 0;
    for (TMyEdit *e :
         {MyEdit_DocumentNo, MyEdit_CodeAccount, MyEdit_NameAccount, MyEdit_NameValuta, MyEdit_Invoice,
          MyEdit_Des, MyEdit_OpenDebris, MyEdit_Start, MyEdit_Debtor, MyEdit_Creditor, MyEdit_Debris})
        e->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    StaticText_Issuant->setText(Session.UserLoginName);
}

void TForm_Exr_Invoice::AclNewExecute()
{
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclClearExecute();
    // A new statement and the books' open items start with an empty line; the bank's opening with none.
    if (vKind != ExrInvoiceKind::Opening) pAppendRow();
    pManageActions();
    PageControl->setCurrentIndex(0);
    fSetFocus(MyEdit_DocumentDate);
}

void TForm_Exr_Invoice::AclEditExecute()
{
    if (vRecNo == 0) return;
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) return;
    pManageActions();
    PageControl->setCurrentIndex(0);
}

bool TForm_Exr_Invoice::fSetAccount(int recNo)
{
    vRNAccountBank = 0;
    MyEdit_NameValuta->clear();
    MyEdit_Invoice->clear();
    MyEdit_Invoice->setProperty("BankFormat", 0);
    QString valuta;
    int format = 0;
    if (!fExrShowBankAccount(recNo, MyEdit_CodeAccount, MyEdit_NameAccount, &valuta, &format)) return false;
    vRNAccountBank = recNo;
    MyEdit_NameValuta->setText(valuta);
    MyEdit_Invoice->setProperty("BankFormat", format);
    MyEdit_Invoice->setText(fExrBankFormatName(format));
    // The date is fixed before the account.
    MyEdit_DocumentDate->setReadOnly(true);
    return true;
}

void TForm_Exr_Invoice::pSelectAccount()
{
    if (!fEditing()) return;
    if (!fValidSolarDate(MyEdit_DocumentDate->text())) {
        pMsgInvalid(QStringLiteral("تاریخ"));
        fSetFocus(MyEdit_DocumentDate);
        return;
    }
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {7};
    // One opening record of a kind per account: the accounts that have one are not offered.
    if (vKind != ExrInvoiceKind::Statement) {
        filter.excluded << fExrAccountsWithInvoice(int(vKind), vNew ? 0 : vRecNo);
    }
    picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست حسابهای بانکی"), filter,
                       false);
    fShowFormModal(picker);
    if (!picker.vCodeFormal.isEmpty()) fSetAccount(picker.vRNFormal.toInt());
    pTotals();
}

void TForm_Exr_Invoice::pSelectKind()
{
    if (!fEditing() || vKind != ExrInvoiceKind::Book || ADO_Exportation.isEmpty()) return;
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("NameKind"), QStringLiteral("عنوان"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.FormInit(fExrInvoiceBookKindsSql(), QStringLiteral("نوع قلم"), {}, false, 0, 0, false, true);
    list.ConfigForm(300);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("IndexKind"), list.ADO_MultiList->value(QStringLiteral("RecNo")));
    ADO_Exportation.setValue(QStringLiteral("NameKind"),
                             list.ADO_MultiList->value(QStringLiteral("NameKind")));
    ADO_Exportation.post();
}

int TForm_Exr_Invoice::fAmountColumn(const QString &field) const
{
    for (int i = 0; i < MyDBGrid_Exportation->Columns().Count(); ++i)
        if (MyDBGrid_Exportation->Columns().Items(i)->FieldName() == field) return i;
    return -1;
}

void TForm_Exr_Invoice::pApplyEditable()
{
    // A line is a withdrawal or a deposit: the other amount is closed while one is given.
    const bool editing = fEditing() && !ADO_Exportation.isEmpty();
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const QString field = columns.Items(i)->FieldName();
        bool editable = editing && field != QLatin1String("Row") && field != QLatin1String("NameKind");
        if (editable && field == QLatin1String("Debtor"))
            editable = fLineAmount(ADO_Exportation.value(QStringLiteral("Creditor"))).isZero();
        if (editable && field == QLatin1String("Creditor"))
            editable = fLineAmount(ADO_Exportation.value(QStringLiteral("Debtor"))).isZero();
        columns.Items(i)->SetReadOnly(!editable);
    }
}

void TForm_Exr_Invoice::pTotals()
{
    if (!ADO_Exportation.isOpen()) return;
    ADO_Exportation.checkBrowseMode();
    Money debit, credit;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        debit += fLineAmount(ADO_Exportation.valueAt(row, QStringLiteral("Debtor")));
        credit += fLineAmount(ADO_Exportation.valueAt(row, QStringLiteral("Creditor")));
    }
    MyEdit_Debtor->setText(debit.isZero() && vKind != ExrInvoiceKind::Statement ? QString()
                                                                                : fFormatThousands(debit));
    MyEdit_Creditor->setText(
        credit.isZero() && vKind != ExrInvoiceKind::Statement ? QString() : fFormatThousands(credit));
    if (vKind != ExrInvoiceKind::Statement) return;
    Money start;
    if (vRNAccountBank != 0 && fValidSolarDate(MyEdit_DocumentDate->text())) {
        try {
            start = fLineAmount(fExrBroughtForward(vRNAccountBank, MyEdit_DocumentDate->text()));
        } catch (const SqlError &) {
        }
    }
    MyEdit_Start->setText(fFormatThousands(start));
    MyEdit_Debris->setText(fFormatThousands(start + credit - debit));
}

void TForm_Exr_Invoice::pAppendRow()
{
    if (!fEditing()) return;
    ADO_Exportation.checkBrowseMode();
    int next = 1;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
        next = std::max(next, ADO_Exportation.valueAt(row, QStringLiteral("Row")).toInt() + 1);
    ADO_Exportation.append();
    ADO_Exportation.setValue(QStringLiteral("Row"), next);
    ADO_Exportation.setValue(QStringLiteral("Debtor"), QStringLiteral("0"));
    ADO_Exportation.setValue(QStringLiteral("Creditor"), QStringLiteral("0"));
    ADO_Exportation.post();
    pApplyEditable();
}

void TForm_Exr_Invoice::pJumpNextColumn()
{
    if (ADO_Exportation.isEmpty()) return;
    ADO_Exportation.checkBrowseMode();
    pTotals();
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    const int column = MyDBGrid_Exportation->SelectedIndex();
    const QString field = column >= 0 ? columns.Items(column)->FieldName() : QString();
    if ((field == QLatin1String("DocumentNo") &&
         ADO_Exportation.value(QStringLiteral("DocumentNo")).toString().trimmed().isEmpty()) ||
        (field == QLatin1String("DocumentDate") &&
         !fValidSolarDate(ADO_Exportation.value(QStringLiteral("DocumentDate")).toString())) ||
        (field == QLatin1String("NameKind") && ADO_Exportation.value(QStringLiteral("IndexKind")).isNull()))
        return;
    for (int next = column + 1; next < columns.Count(); ++next)
        if (!columns.Items(next)->ReadOnly()) return MyDBGrid_Exportation->SetSelectedIndex(next);
    if (ADO_Exportation.recNo() < ADO_Exportation.recordCount())
        ADO_Exportation.next();
    else
        pAppendRow();
    MyDBGrid_Exportation->SetSelectedIndex(1);
}

bool TForm_Exr_Invoice::eventFilter(QObject *watched, QEvent *event)
{
    // The lines are entered once the bank account is chosen.
    if (watched == MyDBGrid_Exportation && event->type() == QEvent::FocusIn && fEditing() &&
        vRNAccountBank == 0 &&
        fExrRefuseEntry(event, BitBtn_SelectAccount, QStringLiteral("ابتدا حساب بانکی را مشخص کنید.")))
        return true;
    if (watched == MyDBGrid_Exportation && event->type() == QEvent::KeyPress && fEditing()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pJumpNextColumn();
            return true;
        }
    }
    return TDocumentFormBase::eventFilter(watched, event);
}

void TForm_Exr_Invoice::pDeleteRow()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    ADO_Exportation.deleteRecord();
    if (ADO_Exportation.isEmpty() && vKind == ExrInvoiceKind::Book) pAppendRow();
    pTotals();
}

void TForm_Exr_Invoice::pCopy(bool wholeRow)
{
    if (!fEditing() || ADO_Exportation.recNo() < 2) return;
    const int above = ADO_Exportation.recNo() - 2;
    QStringList fields;
    if (wholeRow)
        fields = {QStringLiteral("IndexKind"),    QStringLiteral("NameKind"), QStringLiteral("DocumentNo"),
                  QStringLiteral("DocumentDate"), QStringLiteral("Debtor"),   QStringLiteral("Creditor"),
                  QStringLiteral("Des")};
    else {
        const QString field =
            MyDBGrid_Exportation->Columns().Items(MyDBGrid_Exportation->SelectedIndex())->FieldName();
        if (field == QLatin1String("Row")) return;
        fields = {field};
        if (field == QLatin1String("NameKind")) fields << QStringLiteral("IndexKind");
    }
    ADO_Exportation.edit();
    for (const QString &field : fields)
        ADO_Exportation.setValue(field, ADO_Exportation.valueAt(above, field));
    // Copying one amount empties the other.
    if (!wholeRow && fields.first() == QLatin1String("Debtor"))
        ADO_Exportation.setValue(QStringLiteral("Creditor"), QStringLiteral("0"));
    if (!wholeRow && fields.first() == QLatin1String("Creditor"))
        ADO_Exportation.setValue(QStringLiteral("Debtor"), QStringLiteral("0"));
    ADO_Exportation.post();
    pApplyEditable();
    pTotals();
}

void TForm_Exr_Invoice::pChangeColumn()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    const QString field =
        MyDBGrid_Exportation->Columns().Items(MyDBGrid_Exportation->SelectedIndex())->FieldName();
    if (field != QLatin1String("Debtor") && field != QLatin1String("Creditor")) return;
    const QString other =
        field == QLatin1String("Debtor") ? QStringLiteral("Creditor") : QStringLiteral("Debtor");
    ADO_Exportation.edit();
    ADO_Exportation.setValue(other, ADO_Exportation.value(field));
    ADO_Exportation.setValue(field, QStringLiteral("0"));
    ADO_Exportation.post();
    pApplyEditable();
    MyDBGrid_Exportation->SetSelectedIndex(fAmountColumn(other));
    pTotals();
}

void TForm_Exr_Invoice::pImportLines(const ExrStatementFile &file)
{
    if (!fEditing()) {
        pMsgError(QStringLiteral("ابتدا صورتحساب را در حالت ویرایش قرار دهید"));
        return;
    }
    if (!file.errors.isEmpty()) {
        // A file is taken whole or not at all.
        Form_MyMsgDialog()->MyDialog(file.read ? QString() : file.errors.join(u'\n'),
                                     QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     file.read ? file.errors.join(u'\n') : QString(),
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgError,
                                     file.read ? TypeBtn::BtnOk | TypeBtn::BtnMore : TypeBtn::BtnOk, false);
        return;
    }
    ADO_Exportation.checkBrowseMode();
    QList<QVariantMap> present;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        QVariantMap line;
        for (const char *field : {"DocumentNo", "DocumentDate", "Debtor", "Creditor"})
            line.insert(QLatin1String(field), ADO_Exportation.valueAt(row, QLatin1String(field)));
        present << line;
    }
    QList<ExrStatementLine> lines;
    try {
        lines = fExrNewStatementLines(vRNAccountBank, file.lines, present);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    for (const ExrStatementLine &line : lines) {
        // The empty line a new statement starts with takes the first record.
        const bool blank =
            ADO_Exportation.recordCount() == 1 &&
            ADO_Exportation.valueAt(0, QStringLiteral("DocumentNo")).toString().trimmed().isEmpty();
        if (blank)
            ADO_Exportation.first();
        else
            pAppendRow();
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("DocumentNo"), line.DocumentNo);
        ADO_Exportation.setValue(QStringLiteral("DocumentDate"), line.DocumentDate);
        ADO_Exportation.setValue(QStringLiteral("Debtor"), line.Debtor);
        ADO_Exportation.setValue(QStringLiteral("Creditor"), line.Creditor);
        ADO_Exportation.setValue(QStringLiteral("Des"), line.Des);
        ADO_Exportation.post();
    }
    pTotals();
    const int known = int(file.lines.size() - lines.size());
    Form_MyMsgDialog()->MyDialog(
        QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), QString(),
        known > 0 ? QStringLiteral("%1 سطر قبلا وارد شده بود و دوباره وارد نشد").arg(known) : QString(),
        QString::number(Session.UserCode), QString::number(Session.CompanyCode), TypeAlarm::msgInformation,
        known > 0 ? TypeBtn::BtnOk | TypeBtn::BtnMore : TypeBtn::BtnOk, false);
}

bool TForm_Exr_Invoice::fErrorInsert()
{
    if (fExrBankDateRefused(MyEdit_DocumentDate)) return true;
    if (vRNAccountBank != 0) return false;
    pMsgInvalid(QStringLiteral("حسـاب بــانـکـي"));
    fSetFocus(BitBtn_SelectAccount);
    return true;
}

bool TForm_Exr_Invoice::fInUse()
{
    if (vRecNo == 0) return false;
    const bool used = fExrInvoiceInVariance(vRecNo, vKind == ExrInvoiceKind::Book);
    if (used) pMsgError(QStringLiteral("صورتحساب در عملیات مغایرت بانکی استفاده شده است."));
    return used;
}

QVariantMap TForm_Exr_Invoice::fHeaderValues()
{
    QVariantMap h{{QStringLiteral("RecNo"), vNew ? 0 : vRecNo},
                  {QStringLiteral("IndexState"), int(vKind)},
                  {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                  {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
                  {QStringLiteral("RNAccountBank"), vRNAccountBank},
                  {QStringLiteral("FullDes"), MyEdit_Des->text().trimmed()},
                  // The stamp it was read with: another user's save since then is not overwritten.
                  {QStringLiteral("ModifyDate"),
                   vNew ? QVariant() : ADO_HeadInvoice.value(QStringLiteral("ModifyDate"))}};
    if (vKind == ExrInvoiceKind::Opening) {
        const QString debris = MyEdit_OpenDebris->text().remove(u',').trimmed();
        h.insert(QStringLiteral("Debris"), debris.isEmpty() ? QStringLiteral("0") : debris);
    }
    return h;
}

void TForm_Exr_Invoice::pSave()
{
    ADO_Exportation.checkBrowseMode();
    QList<QVariantMap> lines;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        QVariantMap line;
        for (const QString &field : vLineFields)
            line.insert(field, ADO_Exportation.valueAt(row, field));
        lines << line;
    }
    try {
        vRecNo = fExrSaveInvoice(fHeaderValues(), lines);
    } catch (const ExrLineRefused &refused) {
        throw LineRefused{refused.Line, refused.text};
    }
    pSetSavedKey(vRecNo);
}

QVariantMap TForm_Exr_Invoice::fPrintValues() const
{
    return {{QStringLiteral("MyEdit_DocumentNo"), MyEdit_DocumentNo->text()},
            {QStringLiteral("MyEdit_DocumentDate"), MyEdit_DocumentDate->text()},
            {QStringLiteral("MyEdit_PitchDate"), MyEdit_DocumentDate->text()},
            {QStringLiteral("MyEdit_NameAccount"), MyEdit_NameAccount->text()},
            {QStringLiteral("MyEdit_Des"), MyEdit_Des->text()},
            {QStringLiteral("StaticText_Issuant"), StaticText_Issuant->text()},
            {QStringLiteral("MyEdit_Debtor"), MyEdit_Debtor->text()},
            {QStringLiteral("MyEdit_Creditor"), MyEdit_Creditor->text()},
            {QStringLiteral("MyEdit_Debris"),
             vKind == ExrInvoiceKind::Opening
                 ? fFormatThousands(fLineAmount(MyEdit_OpenDebris->text().remove(u',')))
                 : MyEdit_Debris->text()}};
}

void TForm_Exr_Invoice::AclPrintingExecute()
{
    pReportQuery(1, vPrintTemplate, windowTitle(), ADO_Exportation);
}

void TForm_Exr_Invoice::pDelete()
{
    pExrDeleteInvoice(vRecNo);
}

void pRegisterBankStatements()
{
    for (const auto &[name, kind] : {std::pair{"TForm_Exr_Invoice", ExrInvoiceKind::Statement},
                                     std::pair{"TForm_Exr_PitchBook", ExrInvoiceKind::Book},
                                     std::pair{"TForm_Exr_PitchBank", ExrInvoiceKind::Opening}})
        Registry::pRegisterForm(QLatin1String(name), [kind](QWidget *owner) {
            auto *form = new TForm_Exr_Invoice(kind, owner);
            return RegisteredForm{form, form->windowTitle()};
        });
}
