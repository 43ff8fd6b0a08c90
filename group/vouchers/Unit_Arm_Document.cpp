#include "vouchers/Unit_Arm_Document.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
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
#include "vouchers/Unit_Acc_TransferDocument.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QProcess>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString Staging = QStringLiteral("Tbl_Arm_AccountingDocumentIssueTemp");

TMyEdit *fEdit(QWidget *parent, const char *name, bool readOnly)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    return edit;
}
} // namespace

TForm_Arm_Document::TForm_Arm_Document(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Arm_Document"));
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    AclNew->setToolTip(QStringLiteral("سند جديد"));
    AclEdit->setToolTip(QStringLiteral("ويرايش سند"));
    AclUndo->setToolTip(QStringLiteral("لغو سند"));
    AclDelete->setToolTip(QStringLiteral("حذف سند"));
    AclOk->setText(QStringLiteral("سند موقت"));
    AclInterim = AclOk;
    AclMemo = fAddAction(
        "AclMemo", QStringLiteral("سند ياداشت"), [this] { pSaveDocument(1); }, Qt::Key_F8);
    AclCopyDocument =
        fAddAction("AclCopyDocument", QStringLiteral("کپي سند"), [this] { AclCopyDocumentExecute(); });
    const VoucherLineTools tools =
        fAddLineTools([this](const char *name, const QString &caption, const std::function<void()> &execute,
                             const QKeySequence &key) { return fAddAction(name, caption, execute, key); },
                      AclOk, ADO_Exportation, MyDBGrid_Exportation, vHeldRows, [this] { return fEditing(); });
    AclInsert = tools.Insert;
    AclDel = tools.Delete;
    AcShowList = fAddAction(
        "AcShowList", QStringLiteral("نمايش فرم انتخاب"), [this] { vLineEntry->pPick(); }, Qt::Key_F7);
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { AclSelectAllExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_A));

    AclCopyDocument->setVisible(!fAccessDenied(QString(), 458));
    AclTransfer =
        fAddAction("AclTransfer", QStringLiteral("انتقال اطلاعات"), [this] { AclTransferExecute(); });
    AclTransfer->setVisible(!fAccessDenied(QString(), 509));
    AclPrintDocument = fAddAction(
        "AclPrintDocument", QStringLiteral("چاپ"), [this] { AclPrintDocumentExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclExportTo = fAddAction(
        "AclExportTo", QStringLiteral("خروجي به"), [this] { AclExportToExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    AclExportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    AclExportAll = fAddAction("ToolButton_ExportAllDocument", QStringLiteral("ارسال تمام اسناد به اکسل"),
                              [this] { AclExportAllExecute(); });
    AclAttach = fAddAction("AclAttach", QStringLiteral("ضمايم"), [this] { AclAttachExecute(); });
    AclAttach->setToolTip(QStringLiteral("نمايش ضمايم"));
    AclAccountPerusal = fAddAction("AclAccountPerusal", QStringLiteral("مرور حسابها"),
                                   [this] { AclAccountPerusalExecute(); });
    AclAccountPerusal->setVisible(Registry::fHasHook(QStringLiteral("TForm_Arm_AccountPerusal.ShowLine")));
    const QString calculator = TForm_Acc_Document::fCalculator();
    AclCalc = fAddAction("AclCalc", QStringLiteral("ماشين حساب"),
                         [calculator] { QProcess::startDetached(calculator, {}); });
    AclCalc->setVisible(!calculator.isEmpty());
    AclDefaultInformation =
        fAddAction("ToolButton_confirmAllDocuments1", QStringLiteral("اطلاعات پیش فرض"), [this] {
            fShowFormModal(QStringLiteral("TForm_Acc_DefineFormalAssumption"), this);
            const int recNo = vRecNo;
            CADO_HeadDocument();
            if (recNo) ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo});
        });
    AclDefaultInformation->setVisible(Registry::fHasForm(QStringLiteral("TForm_Acc_DefineFormalAssumption")));
    aclView = fAddAction(
        "aclView", QStringLiteral("نمایش انتقال اطلاعات"),
        [this] { AclTransfer->setVisible(!AclTransfer->isVisible() && !fAccessDenied(QString(), 509)); },
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclInterim, AclMemo, AclUndo, AclDelete, AclCopyDocument, AclInsert,
                         AclDel, AclTransfer, AclPrintDocument, AclExportTo, AclAttach, AclDefaultInformation,
                         AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *linesBar = new QToolBar(this);
    linesBar->addActions({AcShowList, AclAccountPerusal, AclCalc});
    auto *listBar = new QToolBar(this);
    listBar->addActions({AclFilter, AclExportAll});

    PageControl = new QTabWidget(this);
    auto *voucherPage = new QWidget(PageControl);
    MyEdit_DocumentNo = fEdit(voucherPage, "MyEdit_DocumentNo", true);
    MyEdit_AdvertNo = fEdit(voucherPage, "MyEdit_AdvertNo", true);
    MyEdit_DaysNo = fEdit(voucherPage, "MyEdit_DaysNo", true);
    MyEdit_DocumentDate = fEdit(voucherPage, "MyEdit_DocumentDate", false);
    MyEdit_DocumentDate->setInputMask(QStringLiteral("9999/99/99;_"));
    MyEdit_DocumentDes = fEdit(voucherPage, "MyEdit_DocumentDes", false);
    MyEdit_DocumentDes->setMaxLength(500);
    MyEdit_Attach = fEdit(voucherPage, "MyEdit_Attach", false);
    MyEdit_Attach->setMaxLength(4);
    MyEdit_Attach->setValidator(new QIntValidator(0, 9999, MyEdit_Attach));
    MyEdit_DocumentState = fEdit(voucherPage, "MyEdit_DocumentState", true);
    DBLookup_DocumentSpecies = new QComboBox(voucherPage);
    DBLookup_DocumentSpecies->setObjectName(QStringLiteral("DBLookup_DocumentSpecies"));
    DBLookup_Arm = new QComboBox(voucherPage);
    DBLookup_Arm->setObjectName(QStringLiteral("DBLookup_Arm"));
    auto *header = new QGridLayout;
    int cell = 0;
    auto add = [&](const QString &caption, QWidget *control) {
        auto *label = new QLabel(caption, voucherPage);
        header->addWidget(label, cell / 4, (cell % 4) * 2);
        header->addWidget(control, cell / 4, (cell % 4) * 2 + 1);
        ++cell;
        return label;
    };
    add(QStringLiteral("شماره سند :"), MyEdit_DocumentNo);
    add(QStringLiteral("شماره عطف :"), MyEdit_AdvertNo);
    add(QStringLiteral("شماره روزانه :"), MyEdit_DaysNo);
    add(Session.VoucherFormMode == QLatin1String("1") ? QStringLiteral("تاریخ سند شناور ")
                                                      : QStringLiteral("تاريخ سند :"),
        MyEdit_DocumentDate);
    add(QStringLiteral("نوع سند :"), DBLookup_DocumentSpecies);
    Label_Arm = add(QStringLiteral("شــعـــبــــــه:"), DBLookup_Arm);
    add(QStringLiteral("وضـــــــعيت :"), MyEdit_DocumentState);
    add(QStringLiteral("تعداد ضمائم :"), MyEdit_Attach);
    header->addWidget(new QLabel(QStringLiteral("شرح سند :"), voucherPage), 2, 0);
    header->addWidget(MyEdit_DocumentDes, 2, 1, 1, 7);
    StaticText_Build = new QLabel(voucherPage);
    StaticText_Issuant = new QLabel(voucherPage);
    StaticText_Seconder = new QLabel(voucherPage);
    cell = 12;
    add(QStringLiteral("تهيه شده در :"), StaticText_Build);
    add(QStringLiteral("صادر کننده :"), StaticText_Issuant);
    add(QStringLiteral("تاييد کننده :"), StaticText_Seconder);

    ADO_Exportation = new TAcc_DocumentLines(this);
    ADO_Exportation->vStaging = Staging;
    MyDBGrid_Exportation = new TMyDBGrid(voucherPage);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    MyDBGrid_Exportation->SetDataSource(ADO_Exportation);
    MyDBGrid_Exportation->SetOptions(MyDBGrid_Exportation->Options() | dgMultiSelect);
    pAddLineColumns(MyDBGrid_Exportation);
    ADO_Exportation->vNumericCodes = true;
    vLineEntry = new VoucherLineEntry(
        this, ADO_Exportation, MyDBGrid_Exportation, [this] { return fEditing(); },
        QStringLiteral("Acc_DefineMoein"));
    vLineEntry->pJumpOnEnter(MyEdit_DocumentDate, {DBLookup_Arm, DBLookup_DocumentSpecies});
    vLineEntry->pJumpOnEnter(DBLookup_Arm, {DBLookup_DocumentSpecies});
    vLineEntry->pJumpOnEnter(DBLookup_DocumentSpecies, {MyEdit_Attach});
    vLineEntry->pJumpOnEnter(MyEdit_Attach, {MyDBGrid_Exportation});
    vLineEntry->pJumpOnEnter(MyEdit_DocumentDes, {MyDBGrid_Exportation});
    connect(MyDBGrid_Exportation, &TMyDBGrid::OnColEnter, this, [this] { pManageGrid(); });
    connect(DBLookup_Arm, &QComboBox::currentIndexChanged, this,
            [this] { ADO_Exportation->vArm = DBLookup_Arm->currentData().toInt(); });
    connect(ADO_Exportation, &TAcc_DocumentLines::linesChanged, this, [this] {
        pManageGrid();
        pSumRecord();
    });
    connect(ADO_Exportation, &DataSet::currentChanged, this, [this] { pManageGrid(); });
    Label_Sums = new QLabel(voucherPage);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    Panel_Footer = new VoucherLineFooter(voucherPage);
    Panel_Footer->Label_Routes[2]->setText(QStringLiteral("گروه پروژه:"));
    auto *voucherLayout = new QVBoxLayout(voucherPage);
    voucherLayout->addLayout(header);
    voucherLayout->addWidget(linesBar);
    voucherLayout->addWidget(MyDBGrid_Exportation, 1);
    voucherLayout->addWidget(Label_Sums);
    voucherLayout->addWidget(Panel_Footer);
    PageControl->addTab(voucherPage, QStringLiteral("صدور سند"));

    ADO_HeadDocument.setUniqueTable(QStringLiteral("Tbl_Arm_HeadDocumentAccounting"));
    MyDBGrid_HeadDocument = fListGrid(&ADO_HeadDocument,
                                      {{QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                       {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                       {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف")},
                                       {QStringLiteral("DaysNo"), QStringLiteral("شماره روزانه")},
                                       {QStringLiteral("NameCompany"), QStringLiteral("شرکت")},
                                       {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")},
                                       {QStringLiteral("Build"), QStringLiteral("تهيه شده در")},
                                       {QStringLiteral("NameArmAccounting"), QStringLiteral("عنوان شعب")},
                                       {QStringLiteral("DocumentState"), QStringLiteral("وضعيت")},
                                       {QStringLiteral("Attach"), QStringLiteral("تعداد ضمايم")},
                                       {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")},
                                       {QStringLiteral("Seconder"), QStringLiteral("تاييد کننده")},
                                       {QStringLiteral("Tot"), QStringLiteral("جمع")},
                                       {QStringLiteral("DocumentDes"), QStringLiteral("شرح سند")}},
                                      PageControl);
    MyDBGrid_HeadDocument->setObjectName(QStringLiteral("MyDBGrid_HeadDocument"));
    // Several vouchers are chosen for a print or a transfer file.
    MyDBGrid_HeadDocument->SetOptions(MyDBGrid_HeadDocument->Options() | dgRowSelect | dgMultiSelect);
    auto *listPage = new QWidget(PageControl);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(listBar);
    listLayout->addWidget(MyDBGrid_HeadDocument, 1);
    PageControl->addTab(listPage, QStringLiteral("ليست اسناد"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);
    addEditControls(
        {MyEdit_DocumentDate, MyEdit_DocumentDes, MyEdit_Attach, DBLookup_DocumentSpecies, DBLookup_Arm});
    addBrowseControls({MyDBGrid_HeadDocument});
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
    vBranches =
        !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineArm WHERE Company = ?"), {vCompany});
    Label_Arm->setVisible(vBranches);
    DBLookup_Arm->setVisible(vBranches);
    // The line machinery as the accounting voucher's, for the window's company.
    const bool currency = !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND Active = 1 AND Formal LIKE '%{8}%'"),
        {vCompany});
    const bool detection = !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND Active = 1 AND IsDetection = 1"),
        {vCompany});
    ADO_Exportation->vBranches = vBranches;
    ADO_Exportation->vCurrency = currency;
    pShowLineColumns(MyDBGrid_Exportation, currency, detection, vBranches);
    for (int i = 0; i < MyDBGrid_HeadDocument->Columns().Count(); ++i)
        if (MyDBGrid_HeadDocument->Columns()[i]->FieldName() == QLatin1String("NameArmAccounting"))
            MyDBGrid_HeadDocument->Columns()[i]->SetVisible(vBranches);
    DBLookup_Arm->clear();
    DBLookup_Arm->addItem(QString(), 0);
    if (vBranches) {
        QSqlQuery arms =
            fOpenQuery(QStringLiteral("SELECT RecNo, NameArm FROM Tbl_Main_DefineArm WHERE Company = ? "
                                      "ORDER BY RecNo"),
                       {vCompany});
        while (arms.next())
            DBLookup_Arm->addItem(arms.value(1).toString(), arms.value(0));
    }
    DBLookup_DocumentSpecies->clear();
    QSqlQuery species = fOpenQuery(
        QStringLiteral(
            "SELECT RecNo, NameDocumentSpecies FROM Tbl_Acc_DefineDocumentSpecies WHERE Company = ? AND "
            "(CASE WHEN ? = '0' THEN RecNo <> 200 WHEN ? = '1' THEN RecNo = 200 ELSE true END) "
            "ORDER BY RecNo"),
        {vCompany, Session.VoucherFormMode, Session.VoucherFormMode});
    while (species.next())
        DBLookup_DocumentSpecies->addItem(species.value(1).toString(), species.value(0));
    QSqlQuery range =
        fOpenQuery(QStringLiteral("SELECT StartNumber, EndNumber FROM dbo.Fun_Acc_VoucherRange(?, ?)"),
                   {vCompany, Session.FiscalYearStart});
    if (range.next() && !range.value(1).isNull()) {
        vStartNumber = range.value(0).toInt();
        vEndNumber = range.value(1).toInt();
    } else {
        pMsgInfo(QStringLiteral("نوع شماره گذاری سند مشخص نشده است."));
        vStartNumber = vEndNumber = 0;
    }
    vHeldRows.clear();
    CADO_HeadDocument();
    setDataSet(&ADO_HeadDocument);
    ADO_Exportation->pRefresh();
    PageControl->setCurrentIndex(0);
}

void TForm_Arm_Document::CADO_HeadDocument()
{
    QVariantList values{vCompany.toInt(), Session.FiscalYearStart, Session.VoucherFormMode};
    const QString filter =
        fVoucherFilterSql(vFilter, QStringLiteral("Tbl_Arm_DetailDocumentAccounting"), values);
    ADO_HeadDocument.setSql(
        QStringLiteral("SELECT h.* FROM View_Arm_HeadDocumentAccounting h WHERE h.Company = ANY "
                       "(dbo.Fun_Arm_GroupCompanies(?)) AND h.FiscalYear = ? AND (CASE WHEN ? = '0' THEN "
                       "h.CodeDocumentSpecies <> 200 ELSE h.CodeDocumentSpecies = 200 END)") +
            filter + QStringLiteral(" ORDER BY h.DocumentDate, h.DocumentNo"),
        values);
    ADO_HeadDocument.close();
    ADO_HeadDocument.open();
}

int TForm_Arm_Document::fSpecies() const
{
    return DBLookup_DocumentSpecies->currentData().toInt();
}

QString TForm_Arm_Document::fReportEndDate() const
{
    return Session.TodaySolar > Session.FiscalYearEnd && !Session.FiscalYearEnd.isEmpty()
               ? Session.FiscalYearEnd
               : Session.TodaySolar;
}

void TForm_Arm_Document::AclFetchExecute()
{
    vRecNo = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    vCompanyArm = ADO_HeadDocument.value(QStringLiteral("Company")).toInt();
    vSystemDocument = ADO_HeadDocument.value(QStringLiteral("SystemDocument")).toInt();
    MyEdit_DocumentNo->setText(ADO_HeadDocument.asString(QStringLiteral("DocumentNo")));
    MyEdit_AdvertNo->setText(ADO_HeadDocument.asString(QStringLiteral("AdvertNo")));
    MyEdit_DaysNo->setText(ADO_HeadDocument.asString(QStringLiteral("DaysNo")));
    MyEdit_DocumentDate->setText(ADO_HeadDocument.asString(QStringLiteral("DocumentDate")));
    MyEdit_DocumentDes->setText(ADO_HeadDocument.asString(QStringLiteral("DocumentDes")));
    MyEdit_Attach->setText(ADO_HeadDocument.asString(QStringLiteral("Attach")));
    MyEdit_DocumentState->setText(ADO_HeadDocument.asString(QStringLiteral("DocumentState")));
    DBLookup_DocumentSpecies->setCurrentIndex(DBLookup_DocumentSpecies->findData(
        ADO_HeadDocument.value(QStringLiteral("CodeDocumentSpecies")).toInt()));
    DBLookup_Arm->setCurrentIndex(
        std::max(0, DBLookup_Arm->findData(ADO_HeadDocument.value(QStringLiteral("RNArm")).toInt())));
    StaticText_Build->setText(ADO_HeadDocument.asString(QStringLiteral("Build")));
    StaticText_Issuant->setText(ADO_HeadDocument.asString(QStringLiteral("Issuant")));
    StaticText_Seconder->setText(ADO_HeadDocument.asString(QStringLiteral("Seconder")));
    if (vCompany.isEmpty()) return;
    pExecSQL(QStringLiteral("SELECT dbo.SP_Arm_FetchDocument(?, ?, ?)"),
             {vCompany.toInt(), vCompanyArm, vRecNo});
    ADO_Exportation->pRefresh();
}

void TForm_Arm_Document::AclClearExecute()
{
    vRecNo = vCompanyArm = vSystemDocument = 0;
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    for (TMyEdit *e : {MyEdit_DocumentNo, MyEdit_AdvertNo, MyEdit_DaysNo, MyEdit_DocumentDes, MyEdit_Attach,
                       MyEdit_DocumentState})
        e->clear();
    DBLookup_DocumentSpecies->setCurrentIndex(
        DBLookup_DocumentSpecies->findData(Session.VoucherFormMode == QLatin1String("0") ? 100 : 200));
    DBLookup_Arm->setCurrentIndex(vBranches && DBLookup_Arm->count() > 1 ? 1 : 0);
    StaticText_Build->setText(QStringLiteral("حسابداري"));
    StaticText_Issuant->clear();
    StaticText_Seconder->clear();
    if (vCompany.isEmpty()) return;
    pExecSQL(QStringLiteral("SELECT dbo.SP_Arm_FetchDocument(?, 0, 0)"), {vCompany.toInt()});
    ADO_Exportation->pRefresh();
}

void TForm_Arm_Document::pLockVoucher(bool browse)
{
    pLock(browse);
    const bool stored = vRecNo != 0 && !ADO_HeadDocument.isEmpty();
    const int state = stored ? ADO_HeadDocument.value(QStringLiteral("DocumentStateNo")).toInt() : 0;
    const int build = stored ? ADO_HeadDocument.value(QStringLiteral("BuildID")).toInt() : 0;
    AclEdit->setEnabled(browse && stored && state <= 2 && (build == 2 || build == 9));
    AclDelete->setEnabled(browse && stored && state <= 2);
    AclCopyDocument->setEnabled(browse && stored);
    AclMemo->setEnabled(!browse);
    AclInsert->setEnabled(!browse);
    AclDel->setEnabled(!browse);
    PageControl->setTabEnabled(1, browse);
    MyDBGrid_Exportation->SetReadOnly(browse);
    pManageGrid();
}

void TForm_Arm_Document::pManageGrid()
{
    ADO_Exportation->vSpecies = fSpecies();
    pShowLineState(MyDBGrid_Exportation, Panel_Footer, *ADO_Exportation, fEditing());
}

void TForm_Arm_Document::pSumRecord()
{
    const VoucherTotals t = ADO_Exportation->fTotals();
    Label_Sums->setText(
        QStringLiteral("جمع بدهکار : %1     جمع بستانکار : %2     مانده : %3")
            .arg(fFormatNumber(t.Debtor), fFormatNumber(t.Creditor), fFormatNumber(t.Debtor - t.Creditor)));
}

void TForm_Arm_Document::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pLockVoucher(true);
}

void TForm_Arm_Document::pShowCurrent()
{
    AclSearchExecute();
}

void TForm_Arm_Document::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), 455)) return;
    vNewTag = 1;
    AclClearExecute();
    pLockVoucher(false);
    ADO_Exportation->pAppendLine();
    PageControl->setCurrentIndex(0);
    fSetFocus(MyEdit_DocumentDate);
}

void TForm_Arm_Document::AclEditExecute()
{
    if (vRecNo == 0 || fAccessDenied(QStringLiteral("ويرايش"), 456, vRecNo)) return;
    if (vCompanyArm != vCompany.toInt()) {
        pMsgError(QStringLiteral("سند شرکت عضو فقط در همان شرکت قابل ویرایش است"));
        return;
    }
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_TakeDocument(?, ?, ?, true)"),
                             {vCompany.toInt(), vCompanyArm, vRecNo});
    const QString refusal = q.next() ? q.value(0).toString() : QString();
    if (!refusal.isEmpty()) {
        pMsgError(refusal);
        return;
    }
    MyBusy = true;
    vNewTag = 2;
    pLockVoucher(false);
    PageControl->setCurrentIndex(0);
    fSetFocus(MyEdit_DocumentDate);
}

void TForm_Arm_Document::pFreeMarks()
{
    if (vCompany.isEmpty()) return;
    fExecSQL(QStringLiteral("SELECT dbo.SP_Arm_TakeDocument(?, 0, 0, false)"), {vCompany.toInt()});
    MyBusy = false;
}

void TForm_Arm_Document::AclUndoExecute()
{
    if (fMsgYesNo(QStringLiteral("آیا تغییرات لغو شود؟")) != mrYes) return;
    if (MyBusy) pFreeMarks();
    pShowCurrent();
}

bool TForm_Arm_Document::fErrorValue(bool temporary)
{
    const QString date = MyEdit_DocumentDate->text();
    if (!fValidSolarDate(date)) {
        pMsgError(QStringLiteral("تاریخ سند نا معتبر می باشد."));
        fSetFocus(MyEdit_DocumentDate);
        return true;
    }
    const VoucherTotals t = ADO_Exportation->fTotals();
    if (temporary && t.Debtor != t.Creditor) {
        pMsgError(QStringLiteral("سند براي موقت شدن تراز نمي باشد.(ریالی)"));
        return true;
    }
    if (Session.VoucherFormMode == QLatin1String("0") &&
        (date < Session.FiscalYearStart ||
         (!Session.FiscalYearEnd.isEmpty() && date > Session.FiscalYearEnd))) {
        pMsgError(QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد."));
        fSetFocus(MyEdit_DocumentDate);
        return true;
    }
    if (temporary && t.Debtor.isZero() && t.Creditor.isZero()) {
        pMsgError(QStringLiteral("مبلغ سند را وارد کنيد."));
        return true;
    }
    if (temporary && t.VDebtor != t.VCreditor &&
        fMsgYesNo(QStringLiteral("مبلغ ارزی تراز نمی باشد.\n    آیا اطلاعات ذخیره شود؟")) != mrYes)
        return true;
    return false;
}

bool TForm_Arm_Document::pSaveDocument(int state)
{
    if (!fEditing()) return false;
    // The lines as the accounting voucher's save checks them, currency included.
    if (fErrorValue(state == 2) || (state == 2 ? fErrorRow(*ADO_Exportation, MyDBGrid_Exportation, fSpecies(),
                                                           vBranches, ADO_Exportation->vCurrency)
                                               : fErrorRowMemo(*ADO_Exportation)))
        return false;
    int documentNo = 0;
    const int recNo = vNewTag == 1 ? 0 : vRecNo;
    try {
        TransactionScope transaction;
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT RecNo, DocumentNo FROM dbo.SP_Arm_SaveDocument(?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?)"),
                       {vCompany.toInt(), recNo, state, Session.FiscalYearStart, MyEdit_DocumentDate->text(),
                        fSpecies(), MyEdit_DocumentDes->text(), MyEdit_Attach->text().toInt(),
                        vBranches ? DBLookup_Arm->currentData().toInt() : 0});
        if (q.next()) {
            vRecNo = q.value(0).toInt();
            documentNo = q.value(1).toInt();
        }
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    MyBusy = false;
    vNewTag = 0;
    pLock(true);
    const int saved = vRecNo;
    CADO_HeadDocument();
    ADO_HeadDocument.locate({QStringLiteral("Company"), QStringLiteral("RecNo")}, {vCompany.toInt(), saved});
    pShowCurrent();
    Q_UNUSED(documentNo);
    if (isVisible()) pBalloonStatus(1);
    return true;
}

void TForm_Arm_Document::AclOkExecute()
{
    pSaveDocument(2);
}

void TForm_Arm_Document::AclDeleteExecute()
{
    if (vRecNo == 0 || fAccessDenied(QStringLiteral("حذف"), 457, vRecNo)) return;
    vNewTag = 2;
    vQuestion = fMsgYesNo(QStringLiteral("آيا اطلاعات حذف شود؟"));
    if (vQuestion != mrYes) return;
    try {
        TransactionScope transaction;
        pExecSQL(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocument(?, ?, ?)"),
                 {vCompany.toInt(), vCompanyArm, vRecNo});
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    const int pos = ADO_HeadDocument.recNo();
    CADO_HeadDocument();
    if (!ADO_HeadDocument.isEmpty()) ADO_HeadDocument.setRecNo(std::min(pos, ADO_HeadDocument.recordCount()));
    pShowCurrent();
    if (isVisible()) pBalloonStatus(8);
}

// The chosen vouchers of the list, or the one shown, printed in the head company's standard chart.
void TForm_Arm_Document::AclPrintDocumentExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    QList<int> adverts;
    for (int row : MyDBGrid_HeadDocument->SelectedRows())
        adverts << ADO_HeadDocument.valueAt(row, QStringLiteral("AdvertNo")).toInt();
    if (adverts.isEmpty() && !ADO_HeadDocument.isEmpty())
        adverts << ADO_HeadDocument.value(QStringLiteral("AdvertNo")).toInt();
    if (adverts.isEmpty()) return;
    TForm_Acc_DocumentForPrint form(this);
    form.pManagerGroup(Session.FiscalYearStart, adverts);
    fShowFormModal(form);
}

// The transfer files of the chosen vouchers of the window's own company, or a set received into it.
void TForm_Arm_Document::AclTransferExecute()
{
    if (fAccessDenied(QStringLiteral("انتقال اطلاعات"), 509)) return;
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
    if (form.fReceived()) CADO_HeadDocument();
}

void TForm_Arm_Document::AclCopyDocumentExecute()
{
    if (vRecNo == 0 || fAccessDenied(QStringLiteral("تغییر"), 458, vRecNo)) return;
    QString number;
    int copy = 0;
    try {
        TransactionScope transaction;
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT RecNo, DocumentNo FROM dbo.SP_Arm_CopyDocument(?, ?, ?, ?, ?)"),
                       {vCompany.toInt(), vCompanyArm, vRecNo, Session.FiscalYearStart, fReportEndDate()});
        if (q.next()) {
            copy = q.value(0).toInt();
            number = q.value(1).toString();
        }
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        pShowCurrent();
        return;
    }
    CADO_HeadDocument();
    ADO_HeadDocument.locate({QStringLiteral("Company"), QStringLiteral("RecNo")}, {vCompany.toInt(), copy});
    pShowCurrent();
    pMsgInfo(QStringLiteral("سند یادداشت به شماره \"") + number + QStringLiteral("\" صادر شد."));
}

void TForm_Arm_Document::AclExitExecute()
{
    reject();
}

void TForm_Arm_Document::reject()
{
    if (fEditing()) {
        switch (fMsgSave()) {
        case mrYes:
            if (!pSaveDocument(2)) {
                if (!pSaveDocument(1)) return;
                pMsgInfo(QStringLiteral("سند با وضعیت یادداشت ذخیره شد."));
            }
            break;
        case mrNo:
            pLock(true);
            break;
        default:
            return;
        }
    }
    pFreeMarks();
    TFormBase::reject();
}

void TForm_Arm_Document::closeEvent(QCloseEvent *event)
{
    pFreeMarks();
    TFormBase::closeEvent(event);
}

bool TForm_Arm_Document::SortDocument()
{
    if (fAccessDenied(QStringLiteral("شماره گذاری"), 459)) return false;
    if (fMsgYesNo(QStringLiteral("در هنگام مرتب سازي نبايد سندي صادر شود!   آيا اسناد صادر شده مرتب شود؟")) !=
        mrYes)
        return false;
    try {
        TransactionScope transaction;
        pExecSQL(QStringLiteral("SELECT dbo.SP_Arm_SortDocument(?, '', ?)"),
                 {Session.FiscalYearStart, Session.CompanyCode});
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    pMsgInfo(QStringLiteral("مرتب سازي انجام شد."));
    return true;
}

void TForm_Arm_Document::AclFilterExecute()
{
    ColumnFilter filter = vFilter;
    if (!fVoucherFilterDialog(this, filter, vBranches)) return;
    vFilter = filter;
    vRecNo = 0;
    CADO_HeadDocument();
    MyDBGrid_HeadDocument->reset();
    AclSearchExecute();
}

void TForm_Arm_Document::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    TForm_Main_ExportTo form(this);
    if (PageControl->currentIndex() == 1)
        form.AddFieldToLisBox(&ADO_HeadDocument, MyDBGrid_HeadDocument, QStringLiteral("سند حسابداری"),
                              QStringLiteral("لیست اسناد"));
    else
        form.AddFieldToLisBox(ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("سند حسابداری"),
                              QStringLiteral("ريز اسناد"));
    fShowFormModal(form);
}

void TForm_Arm_Document::pOpenAllDocumentRows(DataSet &rows)
{
    rows.close();
    rows.setSql(QStringLiteral("SELECT * FROM dbo.Fun_Arm_AllDocumentRows(?, ?)"),
                {Session.CompanyCode, Session.FiscalYearStart});
    rows.open();
}

void TForm_Arm_Document::AclExportAllExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    DataSet rows;
    try {
        pOpenAllDocumentRows(rows);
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

void TForm_Arm_Document::AclAttachExecute()
{
    if (vRecNo == 0) return;
    // The group's own attachments, told apart by the voucher's company.
    TForm_Main_AttachFile form(this);
    form.pManagerForm(QStringLiteral("Acc"), QStringLiteral("Tbl_Arm_AttachFileDocument"),
                      QStringLiteral("RefDocument"), vRecNo, vCompanyArm);
    fShowFormModal(form);
}

void TForm_Arm_Document::AclAccountPerusalExecute()
{
    const QVariantList steps = fLineReviewSteps(*ADO_Exportation);
    if (steps.isEmpty()) return;
    Registry::fCallHook(QStringLiteral("TForm_Arm_AccountPerusal.ShowLine"), {QVariant(steps)});
}
