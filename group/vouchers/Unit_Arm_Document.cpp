#include "vouchers/Unit_Arm_Document.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_Numbering.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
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
#include "vouchers/Unit_Acc_TransferDocument.h"
#include "vouchers/Unit_Arm_DocumentData.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
VoucherLedger fGroupLedger()
{
    VoucherLedger ledger = fModuleLedger(QStringLiteral("Arm"));
    ledger.ListLines = QStringLiteral("Tbl_Arm_DetailDocumentAccounting");
    ledger.Staging = QStringLiteral("Tbl_Arm_AccountingDocumentIssueTemp");
    ledger.NumericCodes = true;
    ledger.ListColumns =
        fVoucherListColumns({QStringLiteral("NameCompany"), QStringLiteral("شرکت")},
                            {{QStringLiteral("Build"), QStringLiteral("تهيه شده در")},
                             {QStringLiteral("NameArmAccounting"), QStringLiteral("عنوان شعب")}});
    ledger.Perusal = QStringLiteral("TForm_Arm_AccountPerusal.ShowLine");
    return ledger;
}
} // namespace

TForm_Arm_Document::TForm_Arm_Document(QWidget *parent) : TForm_Acc_VoucherWindow(parent, fGroupLedger())
{
    pVoucherHints();
    pAddRowTools();
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { AclSelectAllExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_A));
    AclTransfer =
        fAddAction("AclTransfer", QStringLiteral("انتقال اطلاعات"), [this] { AclTransferExecute(); });
    AclTransfer->setVisible(!fAccessDenied(QString(), RightTransferVouchers));
    AclPrintDocument = fAddAction(
        "AclPrintDocument", QStringLiteral("چاپ"), [this] { AclPrintExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclExportAll = fAddAction("ToolButton_ExportAllDocument", QStringLiteral("ارسال تمام اسناد به اکسل"),
                              [this] { AclExportAllExecute(); });
    AclCalc = fAddCalculator();
    AclDefaultInformation =
        fAddAction("ToolButton_confirmAllDocuments1", QStringLiteral("اطلاعات پیش فرض"), [this] {
            fShowFormModal(QStringLiteral("TForm_Acc_DefineFormalAssumption"), this);
            const int recNo = vRecNo;
            pReadHeads();
            if (recNo) fLocate(recNo);
        });
    AclDefaultInformation->setVisible(Registry::fHasForm(QStringLiteral("TForm_Acc_DefineFormalAssumption")));
    aclView = fAddAction(
        "aclView", QStringLiteral("نمایش انتقال اطلاعات"),
        [this] {
            AclTransfer->setVisible(!AclTransfer->isVisible() &&
                                    !fAccessDenied(QString(), RightTransferVouchers));
        },
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclInterim, AclMemo, AclUndo, AclDelete, AclCopyDocument, AclInsert,
                         AclDel, AclTransfer, AclPrintDocument, AclExportTo, AclAttach, AclDefaultInformation,
                         AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *linesBar = new QToolBar(this);
    linesBar->addActions({AcShowList, AclAccountPerusal, AclCalc});
    auto *listBar = new QToolBar(this);
    listBar->addActions({AclFilter, AclExportAll});

    auto *voucherPage = new QWidget(PageControl);
    pMaskHeader();
    auto *header = new VoucherHeaderGrid;
    header->add(QStringLiteral("شماره سند :"), MyEdit_DocumentNo);
    header->add(QStringLiteral("شماره عطف :"), MyEdit_AdvertNo);
    header->add(QStringLiteral("شماره روزانه :"), MyEdit_DaysNo);
    header->add(Session.VoucherFormMode == QLatin1String("1") ? QStringLiteral("تاریخ سند شناور ")
                                                              : QStringLiteral("تاريخ سند :"),
                MyEdit_DocumentDate);
    header->add(QStringLiteral("نوع سند :"), DBLookup_DocumentSpecies);
    Label_Arm = header->add(QStringLiteral("شــعـــبــــــه:"), DBLookup_Arm);
    header->add(QStringLiteral("وضـــــــعيت :"), MyEdit_DocumentState);
    header->add(QStringLiteral("تعداد ضمائم :"), MyEdit_Attach);
    header->addWidget(new QLabel(QStringLiteral("شرح سند :"), voucherPage), 2, 0);
    header->addWidget(MyEdit_DocumentDes, 2, 1, 1, 7);
    StaticText_Seconder = new QLabel(voucherPage);
    header->cell = 12;
    header->add(QStringLiteral("تهيه شده در :"), StaticText_Build);
    header->add(QStringLiteral("صادر کننده :"), StaticText_Issuant);
    header->add(QStringLiteral("تاييد کننده :"), StaticText_Seconder);

    pAddLineColumns(MyDBGrid_Exportation);
    pJumpThroughHeader();
    Panel_Footer->Label_Routes[2]->setText(QStringLiteral("گروه پروژه:"));
    pAddVoucherPage(voucherPage, header, {}, {linesBar});

    // The branch column follows the window's company (pManageForm).
    TMyDBGrid *list = fLedgerList(ADO_HeadDocument, QString());
    auto *listPage = new QWidget(PageControl);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(listBar);
    listLayout->addWidget(list, 1);
    PageControl->addTab(listPage, QStringLiteral("ليست اسناد"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);
    addEditControls(
        {MyEdit_DocumentDate, MyEdit_DocumentDes, MyEdit_Attach, DBLookup_DocumentSpecies, DBLookup_Arm});
    addBrowseControls({list});
    resize(1180, 640);
}

TForm_Arm_Document::~TForm_Arm_Document()
{
    // Nothing is read or written for a window going away.
    vCompany.clear();
    setDataSet(nullptr);
}

void TForm_Arm_Document::pManageForm(const QString &company)
{
    vCompany = company;
    if (Session.VoucherFormMode == QLatin1String("1"))
        setWindowTitle(QStringLiteral("صدور سند اصلاحات طبقه بندی صورتهای مالی"));
    const ArmVoucherChart chart = fArmVoucherChart(vCompany);
    pSetBranches(chart.branches);
    // The line machinery as the accounting voucher's, for the window's company.
    ADO_Exportation->vCurrency = chart.currency;
    pShowLineColumns(MyDBGrid_Exportation, chart.currency, chart.detection, vBranches);
    for (int i = 0; i < MyDBGrid_HeadDocument->Columns().Count(); ++i)
        if (MyDBGrid_HeadDocument->Columns()[i]->FieldName() == QLatin1String("NameArmAccounting"))
            MyDBGrid_HeadDocument->Columns()[i]->SetVisible(vBranches);
    pFillArms(fArmBranches(vCompany.toInt()), true);
    pFillSpecies(fArmSpecies(vCompany, Session.VoucherFormMode));
    if (const auto range = fArmNumberRange(vCompany, Session.FiscalYearStart)) {
        vStartNumber = range->start;
        vEndNumber = range->end;
    } else {
        pMsgInfo(fNumberingUnsetText());
        vStartNumber = vEndNumber = 0;
    }
    vHeldRows.clear();
    pReadHeads();
    setDataSet(&ADO_HeadDocument);
    ADO_Exportation->pRefresh();
    PageControl->setCurrentIndex(0);
}

void TForm_Arm_Document::pReadHeads()
{
    pOpenArmVoucherList(ADO_HeadDocument, vCompany, Session.VoucherFormMode, vFilter, vLedger.ListLines);
}

// The list holds the vouchers of every company of the group: a voucher is its company's RecNo.
bool TForm_Arm_Document::fLocate(int recNo)
{
    return ADO_HeadDocument.locate({QStringLiteral("Company"), QStringLiteral("RecNo")},
                                   {vCompany.toInt(), recNo});
}

void TForm_Arm_Document::pFetchHeader(const DataSet &head)
{
    vCompanyArm = head.value(QStringLiteral("Company")).toInt();
    vSystemDocument = head.value(QStringLiteral("SystemDocument")).toInt();
}

void TForm_Arm_Document::pClearHeader()
{
    vCompanyArm = vSystemDocument = 0;
    MyEdit_DocumentDate->setText(Session.TodaySolar);
}

int TForm_Arm_Document::fNewSpecies() const
{
    return int(Session.VoucherFormMode == QLatin1String("0") ? ArmSpecies::Ordinary
                                                             : ArmSpecies::Corrections);
}

void TForm_Arm_Document::pManageActions()
{
    TForm_Acc_VoucherWindow::pManageActions();
    const bool browse = !fEditing();
    const bool stored = vRecNo != 0 && !ADO_HeadDocument.isEmpty();
    const bool open = browse && stored && fShownValue("DocumentStateNo") <= 2;
    const int build = fShownValue("BuildID");
    AclEdit->setEnabled(open && (build == 2 || build == 9));
    AclDelete->setEnabled(open);
}

bool TForm_Arm_Document::fTakeForEdit()
{
    if (vCompanyArm != vCompany.toInt()) {
        pMsgError(QStringLiteral("سند شرکت عضو فقط در همان شرکت قابل ویرایش است"));
        return false;
    }
    return TForm_Acc_VoucherWindow::fTakeForEdit();
}

// The group ledger's functions take the window's company and the voucher's own.
QVariantList TForm_Arm_Document::fLedgerKey() const
{
    if (vCompany.isEmpty()) return {};
    return {vCompany.toInt(), vCompanyArm};
}

// The chosen vouchers of the list, or the one shown, printed in the head company's standard chart.
void TForm_Arm_Document::pPrint(const QList<int> &adverts)
{
    TForm_Acc_DocumentForPrint form(this);
    form.pManagerGroup(Session.FiscalYearStart, adverts);
    fShowFormModal(form);
}

// The transfer files of the chosen vouchers of the window's own company, or a set received into it.
void TForm_Arm_Document::AclTransferExecute()
{
    if (fAccessDenied(QStringLiteral("انتقال اطلاعات"), RightTransferVouchers)) return;
    QList<int> chosen;
    for (int row : MyDBGrid_HeadDocument->SelectedRows())
        if (ADO_HeadDocument.valueAt(row, QStringLiteral("Company")).toInt() == Session.CompanyCode)
            chosen << ADO_HeadDocument.valueAt(row, QStringLiteral("RecNo")).toInt();
    // Without a selection the voucher in hand is the one carried.
    if (chosen.isEmpty() && !ADO_HeadDocument.isEmpty() &&
        ADO_HeadDocument.value(QStringLiteral("Company")).toInt() == Session.CompanyCode)
        chosen << ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    AclTransfer->setEnabled(false);
    TForm_Acc_TransferDocument form(this, chosen, TransferLedger::Group);
    form.exec();
    AclTransfer->setEnabled(true);
    if (form.fReceived()) pReadHeads();
}

int TForm_Arm_Document::fCopyVoucher(QString &number)
{
    const ArmCopied copy = fArmCopyVoucher(vCompany.toInt(), vCompanyArm, vRecNo, fReportEndDate());
    number = copy.number;
    return copy.recNo;
}

void TForm_Arm_Document::AclExitExecute()
{
    reject();
}

bool TForm_Arm_Document::SortDocument()
{
    if (fAccessDenied(QStringLiteral("شماره گذاری"), RightSortVouchers)) return false;
    if (fMsgYesNo(QStringLiteral("در هنگام مرتب سازي نبايد سندي صادر شود!   آيا اسناد صادر شده مرتب شود؟")) !=
        mrYes)
        return false;
    try {
        pArmSortVouchers();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    pMsgInfo(QStringLiteral("مرتب سازي انجام شد."));
    return true;
}

void TForm_Arm_Document::AclExportAllExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    DataSet rows;
    try {
        pOpenArmAllDocumentRows(rows);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    static const QList<QPair<const char *, const char *>> columns{{"DocumentNo", "شماره سند"},
                                                                  {"DocumentDate", "تاریخ صدور سند"},
                                                                  {"AdvertNo", "شماره عطف"},
                                                                  {"DaysNo", "شماره روزانه"},
                                                                  {"NameDocumentSpecies", "نوع سند"},
                                                                  {"Attach", "تعداد ضمائم"},
                                                                  {"DocumentStateName", "وضعیت سند"},
                                                                  {"IssuantUN", "صادر کننده"},
                                                                  {"SeconderUN", "تایید کننده"},
                                                                  {"Build", "تهیه شده در"},
                                                                  {"CodeGroup", "کد گروه"},
                                                                  {"NameGroup", "عنوان گروه"},
                                                                  {"CodeTotal", "کد کل"},
                                                                  {"NameTotal", "عنوان کل"},
                                                                  {"NameArm", "نام شعبه"},
                                                                  {"LineRow", "ردیف"},
                                                                  {"CodeMoein", "کد معین"},
                                                                  {"NameMoein", "عنوان معین"},
                                                                  {"CodeFormal", "کد تفصیلی"},
                                                                  {"NameFormal", "عنوان تفصیلی"},
                                                                  {"CodeCostCenter", "کد مرکز هزینه"},
                                                                  {"NameCostCenter", "عنوان مرکز هزینه"},
                                                                  {"CodeProject", "کد فعالیت"},
                                                                  {"NameProject", "عنوان فعالیت"},
                                                                  {"Des", "شرح سند"},
                                                                  {"Debtor", "بدهکار"},
                                                                  {"Creditor", "بستانکار"},
                                                                  {"NameValuta", "عنوان ارز"},
                                                                  {"VDebtor", "بدهکار ارزی"},
                                                                  {"VCreditor", "بستانکار ارزی"}};
    TMyDBGrid grid(this);
    grid.hide();
    for (const auto &[field, title] : columns) {
        const bool amount = QLatin1String(field).endsWith(QLatin1String("Debtor")) ||
                            QLatin1String(field).endsWith(QLatin1String("Creditor"));
        TForm_Main_ExportTo::pAddColumn(&grid, QLatin1String(field), QString::fromUtf8(title), amount,
                                        QString(), 0);
    }
    grid.SetDataSource(&rows);
    const QString title = QStringLiteral("لیست تمام سند های حسابداری");
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(
        &rows, &grid, title + u' ' + QString::number(rows.recordCount()) + QStringLiteral(" ردیف در مجموع "),
        title);
    fShowFormModal(form);
}

void TForm_Arm_Document::AclSelectAllExecute()
{
    if (PageControl->currentIndex() == 0) {
        MyDBGrid_Exportation->selectAll();
        return;
    }
    if (!fEditing()) MyDBGrid_HeadDocument->selectAll();
}

void TForm_Arm_Document::pShowOneVoucher()
{
    for (QAction *a : {AclFirst, AclBack, AclNext, AclLast, AclNew, AclFilter, AclTransfer, aclView,
                       AclAccountPerusal, AclCalc})
        a->setVisible(false);
}
