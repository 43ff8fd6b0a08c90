#include "vouchers/Unit_Bud_Document.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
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

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

namespace {
SpeciesBook fBudgetBook(DataSet *list)
{
    SpeciesBook book;
    book.Table = QStringLiteral("Tbl_Bud_DefineDocumentSpecies");
    book.VoucherTable = QStringLiteral("Tbl_Bud_HeadDocumentAccounting");
    book.NextFunction = QStringLiteral("dbo.Fun_Bud_NextDocumentSpecies");
    book.List = list;
    // The kinds as the voucher-form mode shows them: "0" all but 200, "1" only 200, "2" all.
    book.ReadList = [list] {
        list->close();
        list->setSql(
            QStringLiteral("SELECT RecNo, NameDocumentSpecies, NameDocumentSpeciesLatin, NoDelete FROM "
                           "Tbl_Bud_DefineDocumentSpecies WHERE Company = ? AND (CASE ? WHEN '0' THEN "
                           "RecNo <> 200 WHEN '1' THEN RecNo = 200 ELSE true END) ORDER BY RecNo"),
            {Session.CompanyCode, Session.VoucherFormMode});
        list->open();
    };
    return book;
}

// The budget chart the lines' codes are looked up in; its detail accounts have no Latin name or group.
VoucherChart fBudgetChart()
{
    VoucherChart chart;
    chart.Moein = QStringLiteral("Tbl_Bud_DefineMoein");
    chart.Total = QStringLiteral("Tbl_Bud_DefineTotal");
    chart.Group = QStringLiteral("Tbl_Bud_DefineGroup");
    chart.Formals =
        QStringLiteral("(SELECT lf.*, NULL::varchar AS NameFormalEN, NULL::integer AS RNGroupFormal "
                       "FROM View_Bud_ListFormal lf WHERE lf.StateFormal NOT IN (4, 5, 8))");
    chart.CostCenter = QStringLiteral("Tbl_Bud_DefineCostCenter");
    chart.Project = QStringLiteral("Tbl_Bud_DefineProject");
    chart.Valuta = QStringLiteral("Tbl_Bud_DefineValuta");
    chart.ArmCostCenters.clear();
    chart.GroupPaths = false;
    return chart;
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
                                  {"NameArm", "شعبه", 90}};

TMyEdit *fEdit(QWidget *parent, const char *name, bool readOnly)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    return edit;
}
} // namespace

TForm_Bud_DefineDocumentSpecies::TForm_Bud_DefineDocumentSpecies(QWidget *parent)
    : TForm_Acc_DefineDocumentSpecies(parent, fBudgetBook(new DataSet))
{
    setObjectName(QStringLiteral("Form_Bud_DefineDocumentSpecies"));
    dataSet()->setParent(this);
}

TForm_Bud_Document::TForm_Bud_Document(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_Document"));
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
    AclCopyDocument->setVisible(!fAccessDenied(QString(), 458));
    const VoucherLineTools tools =
        fAddLineTools([this](const char *name, const QString &caption, const std::function<void()> &execute,
                             const QKeySequence &key) { return fAddAction(name, caption, execute, key); },
                      AclOk, ADO_Exportation, MyDBGrid_Exportation, vHeldRows, [this] { return fEditing(); });
    AclInsert = tools.Insert;
    AclDel = tools.Delete;
    AcShowList = fAddAction(
        "AcShowList", QStringLiteral("نمايش فرم انتخاب"),
        [this] {
            if (fEditing()) fPickLineCell(this, *ADO_Exportation, *MyDBGrid_Exportation, QString());
        },
        Qt::Key_F7);
    AclPrintDocument = fAddAction(
        "AclPrint", QStringLiteral("چاپ"), [this] { AclPrintDocumentExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclExportTo = fAddAction(
        "AclExportTo", QStringLiteral("خروجي به"), [this] { AclExportToExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    AclExportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    AclAttach = fAddAction("AclAttach", QStringLiteral("ضمايم"), [this] { AclAttachExecute(); });
    AclAttach->setToolTip(QStringLiteral("نمايش ضمايم"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclInterim, AclMemo, AclUndo, AclDelete, AclCopyDocument, AclInsert,
                         AclDel, AcShowList, AclPrintDocument, AclExportTo, AclAttach, AclFilter, AclFirst,
                         AclBack, AclNext, AclLast, AclExit});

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
    auto *header = new QGridLayout;
    int cell = 0;
    auto add = [&](const QString &caption, QWidget *control) {
        auto *label = new QLabel(caption, voucherPage);
        header->addWidget(label, cell / 4, (cell % 4) * 2);
        header->addWidget(control, cell / 4, (cell % 4) * 2 + 1);
        ++cell;
        return label;
    };
    add(QStringLiteral("شماره سـند :"), MyEdit_DocumentNo);
    add(QStringLiteral("شماره عطف :"), MyEdit_AdvertNo);
    add(QStringLiteral("شماره روزانه :"), MyEdit_DaysNo);
    add(QStringLiteral("وضـــــــعيت :"), MyEdit_DocumentState);
    add(QStringLiteral("تاریخ سند شناور "), MyEdit_DocumentDate);
    Label_Arm = add(QStringLiteral("شــعـــبــــــه:"), DBLookup_Arm);
    add(QStringLiteral("نــــــوع سند :"), DBLookup_DocumentSpecies);
    add(QStringLiteral("دوره اســـــتاندارد:"), DBLookup_Period);
    add(QStringLiteral("تعداد ضمائم :"), MyEdit_Attach);
    add(QStringLiteral("نوع اطلاعات"), kinds);
    StaticText_Build = new QLabel(voucherPage);
    StaticText_Issuant = new QLabel(voucherPage);
    add(QStringLiteral("تهيه شده در :"), StaticText_Build);
    add(QStringLiteral("صادر کننده :"), StaticText_Issuant);
    header->addWidget(new QLabel(QStringLiteral("شرح سند :"), voucherPage), 3, 0);
    header->addWidget(MyEdit_DocumentDes, 3, 1, 1, 7);

    ADO_Exportation = new TAcc_DocumentLines(this);
    ADO_Exportation->vStaging = QStringLiteral("Tbl_Bud_TempExportation");
    ADO_Exportation->vChart = fBudgetChart();
    MyDBGrid_Exportation = new TMyDBGrid(voucherPage);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    MyDBGrid_Exportation->SetDataSource(ADO_Exportation);
    MyDBGrid_Exportation->SetOptions(MyDBGrid_Exportation->Options() | dgMultiSelect);
    vBranches = fActiveArm();
    for (const LineColumn &c : LineColumns) {
        if (!vBranches && QLatin1String(c.field) == QLatin1String("NameArm")) continue;
        TColumn *column = MyDBGrid_Exportation->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
        column->SetWidth(c.width);
        if (QLatin1String(c.field) == QLatin1String("Debtor") ||
            QLatin1String(c.field) == QLatin1String("Creditor"))
            column->SetUseSaparator(true);
    }
    connect(ADO_Exportation, &TAcc_DocumentLines::linesChanged, this, [this] {
        pManageGrid();
        pSumRecord();
    });
    connect(ADO_Exportation, &DataSet::currentChanged, this, [this] { pManageGrid(); });
    connect(MyDBGrid_Exportation, &TMyDBGrid::OnEditButtonClick, AcShowList, &QAction::trigger);
    // The caption is the accounting voucher's; the page says which ledger it writes.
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
    Label_Sums = new QLabel(voucherPage);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    Panel_Footer = new VoucherLineFooter(voucherPage);
    auto *voucherLayout = new QVBoxLayout(voucherPage);
    voucherLayout->addWidget(Label_Ledger);
    voucherLayout->addLayout(header);
    voucherLayout->addWidget(Label_Range);
    voucherLayout->addWidget(MyDBGrid_Exportation, 1);
    voucherLayout->addWidget(Label_Sums);
    voucherLayout->addWidget(Panel_Footer);
    PageControl->addTab(voucherPage, QStringLiteral("صدور سند"));

    ADO_HeadDocument.setUniqueTable(QStringLiteral("Tbl_Bud_HeadDocumentAccounting"));
    MyDBGrid_HeadDocument = fListGrid(&ADO_HeadDocument,
                                      {{QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                       {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                       {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف")},
                                       {QStringLiteral("DaysNo"), QStringLiteral("شماره روزانه")},
                                       {QStringLiteral("NameBudget"), QStringLiteral("دوره بودجه")},
                                       {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")},
                                       {QStringLiteral("NameArm"), QStringLiteral("عنوان شعب")},
                                       {QStringLiteral("DocumentState"), QStringLiteral("وضعيت")},
                                       {QStringLiteral("Attach"), QStringLiteral("تعداد ضمايم")},
                                       {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")},
                                       {QStringLiteral("Seconder"), QStringLiteral("تاييد کننده")},
                                       {QStringLiteral("Tot"), QStringLiteral("جمع")},
                                       {QStringLiteral("DocumentDes"), QStringLiteral("شرح سند")}},
                                      PageControl);
    MyDBGrid_HeadDocument->setObjectName(QStringLiteral("MyDBGrid_HeadDocument"));
    for (int i = 0; i < MyDBGrid_HeadDocument->Columns().Count(); ++i)
        if (MyDBGrid_HeadDocument->Columns()[i]->FieldName() == QLatin1String("NameArm"))
            MyDBGrid_HeadDocument->Columns()[i]->SetVisible(vBranches);
    // Several vouchers are chosen for a print.
    MyDBGrid_HeadDocument->SetOptions(MyDBGrid_HeadDocument->Options() | dgRowSelect | dgMultiSelect);
    connect(MyDBGrid_HeadDocument, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });
    PageControl->addTab(MyDBGrid_HeadDocument, QStringLiteral("ليست اسناد"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);
    addEditControls({MyEdit_DocumentDate, MyEdit_DocumentDes, MyEdit_Attach, DBLookup_DocumentSpecies,
                     DBLookup_Arm, DBLookup_Period, RadioButton_Approved, RadioButton_Amendment});
    addBrowseControls({MyDBGrid_HeadDocument});
    resize(1180, 640);
    pManageForm();
}

TForm_Bud_Document::~TForm_Bud_Document()
{
    setDataSet(nullptr);
}

void TForm_Bud_Document::pManageForm()
{
    Label_Arm->setVisible(vBranches);
    DBLookup_Arm->setVisible(vBranches);
    DBLookup_Arm->addItem(QString(), 0);
    if (vBranches) {
        QSqlQuery arms =
            fOpenQuery(QStringLiteral("SELECT a.RecNo, a.NameArm FROM Tbl_Main_DefineArm a JOIN "
                                      "Tbl_Main_ArmUsers u ON u.Company = a.Company AND u.RNArm = "
                                      "a.RecNo AND u.UserID = ? AND u.AccessView = 1 WHERE "
                                      "a.Company = ? ORDER BY a.RecNo"),
                       {Session.UserCode, Session.CompanyCode});
        while (arms.next())
            DBLookup_Arm->addItem(arms.value(1).toString(), arms.value(0));
    }
    QSqlQuery species =
        fOpenQuery(QStringLiteral("SELECT RecNo, NameDocumentSpecies FROM "
                                  "Tbl_Bud_DefineDocumentSpecies WHERE Company = ? ORDER BY RecNo"),
                   {Session.CompanyCode});
    while (species.next())
        DBLookup_DocumentSpecies->addItem(species.value(1).toString(), species.value(0));
    QSqlQuery periods =
        fOpenQuery(QStringLiteral("SELECT RecNo, Name FROM Tbl_Clr_StandardPeriod WHERE Company = ? "
                                  "AND FiscalYear = ? ORDER BY RecNo"),
                   {Session.CompanyCode, Session.FiscalYearStart});
    while (periods.next())
        DBLookup_Period->addItem(periods.value(1).toString(), periods.value(0));
    // Without a numbering range of the year no new voucher can be saved: the window says so at once.
    if (fSqlIsEmpty(QStringLiteral(
                        "SELECT 1 FROM Tbl_Main_FiscalYearNumber n JOIN Tbl_Main_DocumentNumber k ON "
                        "k.Company = n.Company AND k.RecNo = n.RecNo WHERE n.Company = ? AND "
                        "n.StartFiscalYear = ? AND k.IndexDocument = 100 AND coalesce(n.EndNumber, 0) > 0"),
                    {Session.CompanyCode, Session.FiscalYearStart}))
        Label_Range->setVisible(true);
    CADO_HeadDocument();
    setDataSet(&ADO_HeadDocument);
    ADO_Exportation->pRefresh();
    PageControl->setCurrentIndex(0);
}

void TForm_Bud_Document::CADO_HeadDocument()
{
    QVariantList values{Session.CompanyCode, Session.FiscalYearStart};
    const QString filter = fVoucherFilterSql(vFilter, QStringLiteral("View_Bud_AllDocument"), values);
    ADO_HeadDocument.setSql(
        QStringLiteral("SELECT h.* FROM View_Bud_HeadDocumentAccounting h WHERE h.Company = ? "
                       "AND h.FiscalYear = ?") +
            filter + QStringLiteral(" ORDER BY h.DocumentDate, h.DocumentNo"),
        values);
    ADO_HeadDocument.close();
    ADO_HeadDocument.open();
}

int TForm_Bud_Document::fSpecies() const
{
    return DBLookup_DocumentSpecies->currentData().toInt();
}

int TForm_Bud_Document::fBudgetKind() const
{
    return RadioButton_Amendment->isChecked() ? 1 : 0;
}

QString TForm_Bud_Document::fReportEndDate() const
{
    return Session.TodaySolar > Session.FiscalYearEnd && !Session.FiscalYearEnd.isEmpty()
               ? Session.FiscalYearEnd
               : Session.TodaySolar;
}

void TForm_Bud_Document::AclFetchExecute()
{
    vRecNo = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    MyEdit_DocumentNo->setText(ADO_HeadDocument.asString(QStringLiteral("DocumentNo")));
    MyEdit_AdvertNo->setText(ADO_HeadDocument.asString(QStringLiteral("AdvertNo")));
    MyEdit_DaysNo->setText(ADO_HeadDocument.asString(QStringLiteral("DaysNo")));
    MyEdit_DocumentDate->setText(ADO_HeadDocument.asString(QStringLiteral("DocumentDate")));
    MyEdit_DocumentDes->setText(ADO_HeadDocument.asString(QStringLiteral("DocumentDes")));
    MyEdit_Attach->setText(ADO_HeadDocument.asString(QStringLiteral("Attach")));
    MyEdit_DocumentState->setText(ADO_HeadDocument.asString(QStringLiteral("DocumentState")));
    StaticText_Build->setText(ADO_HeadDocument.asString(QStringLiteral("Build")));
    StaticText_Issuant->setText(ADO_HeadDocument.asString(QStringLiteral("Issuant")));
    DBLookup_DocumentSpecies->setCurrentIndex(DBLookup_DocumentSpecies->findData(
        ADO_HeadDocument.value(QStringLiteral("CodeDocumentSpecies")).toInt()));
    DBLookup_Arm->setCurrentIndex(
        std::max(0, DBLookup_Arm->findData(ADO_HeadDocument.value(QStringLiteral("RNArm")).toInt())));
    DBLookup_Period->setCurrentIndex(
        DBLookup_Period->findData(ADO_HeadDocument.value(QStringLiteral("RNPeriod"))));
    (ADO_HeadDocument.value(QStringLiteral("BudgetKind")).toInt() == 1 ? RadioButton_Amendment
                                                                       : RadioButton_Approved)
        ->setChecked(true);
    pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_FetchDocument(?, ?)"), {Session.CompanyCode, vRecNo});
    ADO_Exportation->pRefresh();
}

void TForm_Bud_Document::AclClearExecute()
{
    vRecNo = 0;
    MyEdit_DocumentDate->setText(Session.ReportLanguage == 2 ? Session.TodayGregorian : Session.TodaySolar);
    for (TMyEdit *e : {MyEdit_DocumentNo, MyEdit_AdvertNo, MyEdit_DaysNo, MyEdit_DocumentDes, MyEdit_Attach,
                       MyEdit_DocumentState})
        e->clear();
    StaticText_Build->setText(QStringLiteral("حسابداري"));
    StaticText_Issuant->clear();
    DBLookup_DocumentSpecies->setCurrentIndex(DBLookup_DocumentSpecies->findData(100));
    DBLookup_Arm->setCurrentIndex(vBranches && DBLookup_Arm->count() > 1 ? 1 : 0);
    RadioButton_Approved->setChecked(true);
    pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_FetchDocument(?, 0)"), {Session.CompanyCode});
    ADO_Exportation->pRefresh();
}

void TForm_Bud_Document::pLockVoucher(bool browse)
{
    pLock(browse);
    const bool stored = vRecNo != 0 && !ADO_HeadDocument.isEmpty();
    const int state = stored ? ADO_HeadDocument.value(QStringLiteral("DocumentStateNo")).toInt() : 0;
    const int build = stored ? ADO_HeadDocument.value(QStringLiteral("BuildID")).toInt() : 0;
    const bool changeable = browse && stored && state < 3 && (build == 2 || build == 9);
    AclEdit->setEnabled(changeable);
    AclDelete->setEnabled(changeable);
    AclCopyDocument->setEnabled(browse && stored);
    AclAttach->setEnabled(browse && stored);
    AclMemo->setEnabled(!browse);
    AclInsert->setEnabled(!browse);
    AclDel->setEnabled(!browse);
    AclPrintDocument->setEnabled(browse);
    AclExportTo->setEnabled(browse);
    AclFilter->setEnabled(browse);
    PageControl->setTabEnabled(1, browse);
    MyDBGrid_Exportation->SetReadOnly(browse);
    pManageGrid();
}

void TForm_Bud_Document::pManageGrid()
{
    ADO_Exportation->vSpecies = fSpecies();
    ADO_Exportation->vBranches = vBranches;
    ADO_Exportation->vArm = DBLookup_Arm->currentData().toInt();
    pShowLineState(MyDBGrid_Exportation, Panel_Footer, *ADO_Exportation, fEditing());
}

void TForm_Bud_Document::pSumRecord()
{
    const VoucherTotals t = ADO_Exportation->fTotals();
    Label_Sums->setText(
        QStringLiteral("جمع بدهکار : %1     جمع بستانکار : %2     مانده : %3")
            .arg(fFormatNumber(t.Debtor), fFormatNumber(t.Creditor), fFormatNumber(t.Debtor - t.Creditor)));
}

void TForm_Bud_Document::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pLockVoucher(true);
}

void TForm_Bud_Document::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), 7099)) return;
    vNewTag = 1;
    AclClearExecute();
    pLockVoucher(false);
    ADO_Exportation->pAppendLine();
    PageControl->setCurrentIndex(0);
    fSetFocus(MyEdit_DocumentDate);
}

void TForm_Bud_Document::AclEditExecute()
{
    if (vRecNo == 0 || fAccessDenied(QStringLiteral("ويرايش"), 7114, vRecNo, true,
                                     QStringLiteral("[dbo].[Tbl_Bud_HeadDocumentAccounting]")))
        return;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Bud_TakeDocument(?, ?, true)"),
                             {Session.CompanyCode, vRecNo});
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

void TForm_Bud_Document::pFreeMarks()
{
    MyBusy = false;
    // A mark left behind (the connection gone) holds nothing once its session has ended.
    try {
        pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_TakeDocument(?, NULL, false)"), {Session.CompanyCode});
    } catch (const SqlError &) {
    }
}

void TForm_Bud_Document::AclUndoExecute()
{
    if (fMsgYesNo(QStringLiteral("آیا تغییرات لغو شود؟")) != mrYes) return;
    if (MyBusy) pFreeMarks();
    vNewTag = 0;
    AclSearchExecute();
}

bool TForm_Bud_Document::fErrorValue(bool temporary)
{
    if (!fValidSolarDate(MyEdit_DocumentDate->text())) {
        pMsgError(QStringLiteral("تاریخ سند نا معتبر می باشد."));
        fSetFocus(MyEdit_DocumentDate);
        return true;
    }
    const VoucherTotals t = ADO_Exportation->fTotals();
    if (temporary && Exact(t.Debtor).convert(0) != Exact(t.Creditor).convert(0)) {
        pMsgError(QStringLiteral("سند براي موقت شدن تراز نمي باشد.(ریالی)"));
        return true;
    }
    if (temporary && t.Debtor.isZero() && t.Creditor.isZero()) {
        pMsgError(QStringLiteral("مبلغ سند را وارد کنيد."));
        return true;
    }
    if (DBLookup_Period->currentData().toInt() == 0) {
        pMsgError(QStringLiteral("دوره اسناندارد وارد نشده"));
        fSetFocus(DBLookup_Period);
        return true;
    }
    return false;
}

// The first line that lacks what a temporary voucher needs names the column.
bool TForm_Bud_Document::fErrorRows()
{
    return fErrorRow(*ADO_Exportation, MyDBGrid_Exportation, fSpecies(), vBranches, false);
}

bool TForm_Bud_Document::pSaveDocument(int state)
{
    if (!fEditing()) return false;
    if (fErrorValue(state == 2) || (state == 2 ? fErrorRows() : fErrorRowMemo(*ADO_Exportation)))
        return false;
    const int recNo = vNewTag == 1 ? 0 : vRecNo;
    try {
        TransactionScope transaction;
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RecNo FROM dbo.SP_Bud_SaveDocument(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {Session.CompanyCode, recNo, state, Session.FiscalYearStart, MyEdit_DocumentDate->text(),
             fSpecies(), MyEdit_DocumentDes->text(), MyEdit_Attach->text().toInt(),
             vBranches ? DBLookup_Arm->currentData().toInt() : 0, DBLookup_Period->currentData().toInt(),
             fBudgetKind()});
        if (q.next()) vRecNo = q.value(0).toInt();
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    MyBusy = false;
    vNewTag = 0;
    pLock(true);
    const int saved = vRecNo;
    CADO_HeadDocument();
    ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {saved});
    AclSearchExecute();
    if (isVisible()) pBalloonStatus(1);
    return true;
}

void TForm_Bud_Document::AclOkExecute()
{
    pSaveDocument(2);
}

void TForm_Bud_Document::AclDeleteExecute()
{
    if (vRecNo == 0 || fAccessDenied(QStringLiteral("حذف"), 7115, vRecNo, true,
                                     QStringLiteral("[dbo].[Tbl_Bud_HeadDocumentAccounting]")))
        return;
    vNewTag = 2;
    if (fMsgYesNo(QStringLiteral("آيا اطلاعات حذف شود؟")) != mrYes) return;
    try {
        TransactionScope transaction;
        pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(?, ?)"), {Session.CompanyCode, vRecNo});
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    const int pos = ADO_HeadDocument.recNo();
    CADO_HeadDocument();
    if (!ADO_HeadDocument.isEmpty()) ADO_HeadDocument.setRecNo(std::min(pos, ADO_HeadDocument.recordCount()));
    AclSearchExecute();
    if (isVisible()) pBalloonStatus(8);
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

void TForm_Bud_Document::AclPrintDocumentExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    const QList<int> adverts = fPrintAdverts();
    if (adverts.isEmpty()) return;
    TForm_Acc_DocumentForPrint form(this);
    form.pManagerBudget(Session.FiscalYearStart, adverts);
    fShowFormModal(form);
}

// A new note of the shown voucher's kind, branch, period, budget kind and lines, through the voucher save.
void TForm_Bud_Document::AclAttachExecute()
{
    if (vRecNo == 0) return;
    TForm_Main_AttachFile form(this);
    form.pManagerForm(QStringLiteral("dbo"), QStringLiteral("Tbl_Bud_AttachFileDocument"),
                      QStringLiteral("RefDocument"), vRecNo);
    fShowFormModal(form);
    // The server keeps the voucher's count of attachments: the list shows it again.
    const int shown = vRecNo;
    CADO_HeadDocument();
    ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {shown});
    AclSearchExecute();
}

void TForm_Bud_Document::AclCopyDocumentExecute()
{
    if (vRecNo == 0 || fAccessDenied(QStringLiteral("تغییر"), 458, vRecNo, true,
                                     QStringLiteral("[dbo].[Tbl_Bud_HeadDocumentAccounting]")))
        return;
    QString number;
    try {
        TransactionScope transaction;
        pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_FetchDocument(?, ?)"), {Session.CompanyCode, vRecNo});
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Bud_TempExportation SET DRecNo = 0, SaveRecord = 1 WHERE Company = ? AND "
                     "UserID = ?"),
                 {Session.CompanyCode, Session.UserCode});
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT RecNo, DocumentNo FROM dbo.SP_Bud_SaveDocument(?, 0, 1, ?, ?, ?, NULL, 0, ?, ?, ?)"),
            {Session.CompanyCode, Session.FiscalYearStart, fReportEndDate(), fSpecies(),
             ADO_HeadDocument.value(QStringLiteral("RNArm")).toInt(),
             ADO_HeadDocument.value(QStringLiteral("RNPeriod")), fBudgetKind()});
        if (q.next()) {
            vRecNo = q.value(0).toInt();
            number = q.value(1).toString();
        }
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        AclSearchExecute();
        return;
    }
    const int copy = vRecNo;
    CADO_HeadDocument();
    ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {copy});
    AclSearchExecute();
    pMsgInfo(QStringLiteral("سند یادداشت به شماره \"") + number + QStringLiteral("\" صادر شد."));
}

void TForm_Bud_Document::reject()
{
    if (fEditing()) {
        switch (fMsgSave()) {
        case mrYes:
            if (!pSaveDocument(2)) {
                if (!pSaveDocument(1)) return;
                pMsgError(QStringLiteral("سند با وضعیت یادداشت ذخیره شد."));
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

void TForm_Bud_Document::closeEvent(QCloseEvent *event)
{
    pFreeMarks();
    TFormBase::closeEvent(event);
}

void TForm_Bud_Document::AclFilterExecute()
{
    ColumnFilter filter = vFilter;
    if (!fVoucherFilterDialog(this, filter, vBranches)) return;
    vFilter = filter;
    vRecNo = 0;
    CADO_HeadDocument();
    MyDBGrid_HeadDocument->reset();
    AclSearchExecute();
}

void TForm_Bud_Document::AclExportToExecute()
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
