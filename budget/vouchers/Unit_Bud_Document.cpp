#include "vouchers/Unit_Bud_Document.h"

#include "vouchers/Unit_Bud_DocumentData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"
#include "vouchers/Unit_Acc_Document.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"
#include "vouchers/Unit_Acc_DocumentLines.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace {
SpeciesBook fBudgetBook(DataSet *list)
{
    SpeciesBook book;
    book.Table = QStringLiteral("Tbl_Bud_DefineDocumentSpecies");
    book.VoucherTable = QStringLiteral("Tbl_Bud_HeadDocumentAccounting");
    book.NextFunction = QStringLiteral("dbo.Fun_Bud_NextDocumentSpecies");
    book.List = list;
    book.ReadList = [list] { pOpenBudSpeciesList(*list, Session.VoucherFormMode); };
    return book;
}

struct LineColumn
{
    const char *field;
    const char *title;
    int width;
};
const LineColumn LineColumns[] = {{"Row", "رديف", 40},
                                  {"CodeMoein", "معين", 80},
                                  {"NameMoein", "عنوان معين", 140},
                                  {"CodeFormal", "تفضيلي", 80},
                                  {"CodeCostCenter", "مرکز مسئوليت", 80},
                                  {"CodeProject", "فعالیت", 70},
                                  {"Des", "توضيحات", 220},
                                  {"Debtor", "بدهکار", 110},
                                  {"Creditor", "بستانکار", 110},
                                  {"CodeValuta", "ارز", 60},
                                  {"VDebtor", "بدهکار(ارزي)", 100},
                                  {"VCreditor", "بستانکار(ارزي)", 100},
                                  {"DateDetection", "تاريخ پيگيري", 80},
                                  {"NoDetection", "شماره پيگيري", 80},
                                  {"NameArm", "شعبه", 90}};

VoucherLedger fBudgetLedger()
{
    // The caption is the accounting voucher's; the page says which ledger it writes.
    VoucherLedger ledger = fModuleLedger(QStringLiteral("Bud"));
    ledger.HeadTable = QStringLiteral("[dbo].[Tbl_Bud_HeadDocumentAccounting]");
    ledger.ListLines = QStringLiteral("View_Bud_AllDocument");
    ledger.Staging = QStringLiteral("Tbl_Bud_TempExportation");
    ledger.Chart = fBudgetChart();
    ledger.MoeinPopup.clear();
    ledger.Rights.New = RightBudDocumentNew;
    ledger.Rights.Edit = RightBudDocumentEdit;
    ledger.Rights.Delete = RightBudDocumentDelete;
    ledger.Build = QStringLiteral("بودجه");
    ledger.AttachSchema = QStringLiteral("dbo");
    ledger.ListColumns = fVoucherListColumns({QStringLiteral("NameBudget"), QStringLiteral("دوره بودجه")},
                                             {{QStringLiteral("NameArm"), QStringLiteral("عنوان شعب")}});
    ledger.WordedRefusals = false;
    ledger.Selection = false;
    ledger.WholeRials = true;
    ledger.DatesInYear = false;
    ledger.CurrencyAsked = false;
    ledger.FilterExtras = {QStringLiteral("NameBudget")};
    return ledger;
}
} // namespace

void pAddBudNamed(QComboBox *list, const KeyNames &rows)
{
    for (const KeyName &row : rows)
        list->addItem(row.name, row.key);
}

void pAddStandardPeriods(QComboBox *list)
{
    pAddBudNamed(list, fBudStandardPeriods());
}

TForm_Bud_DefineDocumentSpecies::TForm_Bud_DefineDocumentSpecies(QWidget *parent)
    : TForm_Acc_DefineDocumentSpecies(parent, fBudgetBook(new DataSet))
{
    setObjectName(QStringLiteral("Form_Bud_DefineDocumentSpecies"));
    dataSet()->setParent(this);
}

TForm_Bud_Document::TForm_Bud_Document(QWidget *parent) : TForm_Acc_VoucherWindow(parent, fBudgetLedger())
{
    pVoucherHints();
    pAddRowTools();
    AclPrintDocument = fAddAction(
        "AclPrint", QStringLiteral("چاپ"), [this] { AclPrintExecute(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclInterim, AclMemo, AclUndo, AclDelete, AclCopyDocument, AclInsert,
                         AclDel, AcShowList, AclPrintDocument, AclExportTo, AclAttach, AclFilter, AclFirst,
                         AclBack, AclNext, AclLast, AclExit});

    auto *voucherPage = new QWidget(PageControl);
    pMaskHeader();
    DBLookup_Period = new QComboBox(voucherPage);
    DBLookup_Period->setObjectName(QStringLiteral("DBLookup_Period"));
    // The budget kind of the voucher's lines, which the reports set apart.
    auto *kinds = new QWidget(voucherPage);
    auto *kindsLayout = new QHBoxLayout(kinds);
    kindsLayout->setContentsMargins(0, 0, 0, 0);
    RadioButton_Approved = new QRadioButton(QStringLiteral("مصوب"), kinds);
    RadioButton_Approved->setObjectName(QStringLiteral("RadioButton_Approved"));
    RadioButton_Approved->setChecked(true);
    RadioButton_Amendment = new QRadioButton(QStringLiteral("اصلاحی"), kinds);
    RadioButton_Amendment->setObjectName(QStringLiteral("RadioButton_Amendment"));
    kindsLayout->addWidget(RadioButton_Approved);
    kindsLayout->addWidget(RadioButton_Amendment);
    auto *header = new VoucherHeaderGrid;
    header->add(QStringLiteral("شماره سـند :"), MyEdit_DocumentNo);
    header->add(QStringLiteral("شماره عطف :"), MyEdit_AdvertNo);
    header->add(QStringLiteral("شماره روزانه :"), MyEdit_DaysNo);
    header->add(QStringLiteral("وضـــــــعيت :"), MyEdit_DocumentState);
    header->add(QStringLiteral("تاریخ سند شناور "), MyEdit_DocumentDate);
    Label_Arm = header->add(QStringLiteral("شــعـــبــــــه:"), DBLookup_Arm);
    header->add(QStringLiteral("نــــــوع سند :"), DBLookup_DocumentSpecies);
    header->add(QStringLiteral("دوره اســـــتاندارد:"), DBLookup_Period);
    header->add(QStringLiteral("تعداد ضمائم :"), MyEdit_Attach);
    header->add(QStringLiteral("نوع اطلاعات"), kinds);
    header->add(QStringLiteral("تهيه شده در :"), StaticText_Build);
    header->add(QStringLiteral("صادر کننده :"), StaticText_Issuant);
    header->addWidget(new QLabel(QStringLiteral("شرح سند :"), voucherPage), 3, 0);
    header->addWidget(MyEdit_DocumentDes, 3, 1, 1, 7);

    pSetBranches(fActiveArm());
    for (const LineColumn &c : LineColumns) {
        if (!vBranches && QLatin1String(c.field) == QLatin1String("NameArm")) continue;
        TColumn *column = MyDBGrid_Exportation->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
        column->SetWidth(c.width);
        if (QLatin1String(c.field) == QLatin1String("Debtor") ||
            QLatin1String(c.field) == QLatin1String("Creditor"))
            column->SetUseSaparator(true);
        if (QLatin1String(c.field).startsWith(QLatin1Char('V'))) {
            column->SetUseSaparator(true);
            column->SetLenDeci(2);
        }
    }
    ADO_Exportation->vCurrency = fBudActiveValuta();
    pShowLineColumns(MyDBGrid_Exportation, ADO_Exportation->vCurrency, fBudActiveDetection(), vBranches);
    Label_Ledger = new QLabel(QStringLiteral("دفتر بودجه: این سند در حسابهای بودجه ثبت می شود و در دفاتر "
                                             "حسابداری اثری ندارد."),
                              voucherPage);
    Label_Ledger->setObjectName(QStringLiteral("Label_Ledger"));
    Label_Ledger->setStyleSheet(
        QStringLiteral("QLabel { background: #fff4d6; color: #7a4b00; font-weight: bold; padding: 3px; }"));
    Label_Range =
        new QLabel(QStringLiteral("نوع شماره گذاری سند مشخص نشده است.") +
                       QStringLiteral(" (مبناي شماره گذاري عطف اسناد: سیستم «بودجه»، نوع «سند بودجه»)"),
                   voucherPage);
    Label_Range->setObjectName(QStringLiteral("Label_Range"));
    Label_Range->setStyleSheet(QStringLiteral("color: red"));
    Label_Range->setVisible(false);
    Label_Period =
        new QLabel(QStringLiteral("دوره بودجه ای تعریف نشده است: دوره ها در «تعريف دوره های بودجه» "
                                  "(اطلاعات پايه) تعریف می شوند."),
                   voucherPage);
    Label_Period->setObjectName(QStringLiteral("Label_Period"));
    Label_Period->setStyleSheet(QStringLiteral("color: red"));
    Label_Period->setVisible(false);
    pAddVoucherPage(voucherPage, header, {Label_Ledger}, {Label_Range, Label_Period});

    TMyDBGrid *list = fLedgerList(ADO_HeadDocument, QStringLiteral("NameArm"));
    connect(list, &QAbstractItemView::doubleClicked, this, [this] { PageControl->setCurrentIndex(0); });
    PageControl->addTab(list, QStringLiteral("ليست اسناد"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);
    addEditControls({MyEdit_DocumentDate, MyEdit_DocumentDes, MyEdit_Attach, DBLookup_DocumentSpecies,
                     DBLookup_Arm, DBLookup_Period, RadioButton_Approved, RadioButton_Amendment});
    addBrowseControls({list});
    resize(1180, 640);
    pManageForm();
}

TForm_Bud_Document::~TForm_Bud_Document()
{
    setDataSet(nullptr);
}

void TForm_Bud_Document::pManageForm()
{
    DBLookup_Arm->clear();
    DBLookup_Arm->addItem(QString(), 0);
    if (vBranches) pAddBudNamed(DBLookup_Arm, fBudViewedArms());
    DBLookup_DocumentSpecies->clear();
    pAddBudNamed(DBLookup_DocumentSpecies, fBudDocumentSpecies());
    pReadPeriods();
    // Without a numbering range of the year no new voucher can be saved: the window says so at once.
    Label_Range->setVisible(!fBudNumberingRange());
    pReadHeads();
    setDataSet(&ADO_HeadDocument);
    ADO_Exportation->pRefresh();
    PageControl->setCurrentIndex(0);
}

void TForm_Bud_Document::pReadHeads()
{
    pOpenBudDocumentHeads(ADO_HeadDocument, vFilter, vLedger.ListLines);
}

BudgetKind TForm_Bud_Document::fBudgetKind() const
{
    return RadioButton_Amendment->isChecked() ? BudgetKind::Amendment : BudgetKind::Approved;
}

// The voucher's standard period and budget kind.
QVariantList TForm_Bud_Document::fSaveValues() const
{
    return {DBLookup_Period->currentData().toInt(), int(fBudgetKind())};
}

void TForm_Bud_Document::pFetchHeader(const DataSet &head)
{
    DBLookup_Period->setCurrentIndex(DBLookup_Period->findData(head.value(QStringLiteral("RNPeriod"))));
    (BudgetKind(head.value(QStringLiteral("BudgetKind")).toInt()) == BudgetKind::Amendment
         ? RadioButton_Amendment
         : RadioButton_Approved)
        ->setChecked(true);
}

void TForm_Bud_Document::pClearHeader()
{
    RadioButton_Approved->setChecked(true);
}

void TForm_Bud_Document::pManageActions()
{
    TForm_Acc_VoucherWindow::pManageActions();
    const bool browse = !fEditing();
    const bool stored = vRecNo != 0 && !ADO_HeadDocument.isEmpty();
    const BudBuild build = BudBuild(fShownValue("BuildID"));
    const bool changeable = browse && stored &&
                            fShownValue("DocumentStateNo") < int(BudDocumentState::Reviewed) &&
                            (build == BudBuild::Budget || build == BudBuild::Auxiliary);
    AclEdit->setEnabled(changeable);
    AclDelete->setEnabled(changeable);
    AclAttach->setEnabled(browse && stored);
    for (QAction *a : {AclPrintDocument, AclExportTo, AclFilter})
        a->setEnabled(browse);
}

void TForm_Bud_Document::pReadPeriods()
{
    const QVariant chosen = DBLookup_Period->currentData();
    DBLookup_Period->clear();
    pAddStandardPeriods(DBLookup_Period);
    if (const int at = DBLookup_Period->findData(chosen); at >= 0) DBLookup_Period->setCurrentIndex(at);
    Label_Period->setVisible(DBLookup_Period->count() == 0);
}

// A fresh company has no budget period yet: the window opens the period window itself, so the lines
// typed so far stay, and the user saves again with the period chosen.
void TForm_Bud_Document::pOfferPeriodDefinition()
{
    constexpr int PeriodWindowRight = 7036;
    if (fMsgConfirm(QStringLiteral("دوره بودجه ای تعریف نشده است. «تعريف دوره های بودجه» باز شود؟")) != mrYes)
        return;
    if (fAccessDenied(QStringLiteral("تعريف دوره های بودجه"), PeriodWindowRight)) return;
    const std::unique_ptr<QWidget> form(
        Registry::fCreateForm(QStringLiteral("TForm_Clr_StandardPeriod"), this).form);
    auto *dialog = qobject_cast<QDialog *>(form.get());
    if (!dialog) return;
    dialog->setProperty("vTypeForm", 2);
    fShowFormModal(*dialog);
    pReadPeriods();
}

bool TForm_Bud_Document::fErrorHeader()
{
    if (DBLookup_Period->currentData().toInt() != 0) return false;
    pMsgError(QStringLiteral("دوره اسناندارد وارد نشده"));
    if (DBLookup_Period->count() == 0) pOfferPeriodDefinition();
    fSetFocus(DBLookup_Period);
    return true;
}

QList<int> TForm_Bud_Document::fPrintAdverts() const
{
    QList<int> rows = MyDBGrid_HeadDocument->SelectedRows();
    std::sort(rows.begin(), rows.end());
    QList<int> adverts;
    if (rows.size() > 1)
        for (int row : rows)
            adverts << ADO_HeadDocument.valueAt(row, QStringLiteral("AdvertNo")).toInt();
    else if (!ADO_HeadDocument.isEmpty())
        adverts << ADO_HeadDocument.value(QStringLiteral("AdvertNo")).toInt();
    return adverts;
}

void TForm_Bud_Document::pPrint(const QList<int> &adverts)
{
    TForm_Acc_DocumentForPrint form(this);
    form.pManagerBudget(Session.FiscalYearStart, adverts);
    fShowFormModal(form);
}

void TForm_Bud_Document::pAttached(const TForm_Main_AttachFile &)
{
    // The server keeps the voucher's count of attachments: the list shows it again.
    pShowVoucher(vRecNo);
}

// A new note of the shown voucher's kind, branch, period, budget kind and lines, through the voucher save.
int TForm_Bud_Document::fCopyVoucher(QString &number)
{
    fFetchLines(vRecNo);
    const BudSavedVoucher copy = fBudSaveScratchAsNote(
        fReportEndDate(), fSpecies(), ADO_HeadDocument.value(QStringLiteral("RNArm")).toInt(),
        ADO_HeadDocument.value(QStringLiteral("RNPeriod")), fBudgetKind());
    if (copy.recNo == 0) return vRecNo;
    number = copy.number;
    return copy.recNo;
}
