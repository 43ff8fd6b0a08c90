#include "ledger/Unit_Acc_ReportAccounts.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "ledger/Unit_Acc_AccountCircuit.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {
const QString ReportAccountsTemplate = QStringLiteral("Rep_Acc_ReportAccounts");

// The filter dialog's items, in the order they are added.
enum Item
{
    ItemVouchers,
    ItemStates,
    ItemSpecies,
    ItemDate,
    ItemDes,
    ItemDebtor,
    ItemCreditor,
    ItemGroup,
    ItemTotal,
    ItemMoein,
    ItemFormal,
    ItemCostCenter,
    ItemProject
};

QList<int> fIntegers(const QStringList &texts)
{
    QList<int> list;
    for (const QString &text : texts) {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (ok) list << n;
    }
    return list;
}

} // namespace

TForm_Acc_ReportAccounts::TForm_Acc_ReportAccounts(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_ReportAccounts"));
    setWindowTitle(QStringLiteral("گزارشات جامع"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowState(Qt::WindowMaximized);

    const auto dateEdit = [this](const char *name, const QString &text) {
        auto *edit = new TMyEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->SetEditMode(edShamsiDate);
        edit->setText(text);
        return edit;
    };
    DatePicker_FromDate = dateEdit("DatePicker_FromDate", Session.FiscalYearStart);
    DatePicker_ToDate = dateEdit("DatePicker_ToDate", Session.FiscalYearEnd);

    AclDefaultReport =
        fAddAction("AclDefaultReport", QStringLiteral("نمایش گزارش پیش فرض"), [this] { pRunReport(); });
    AclDesignReport =
        fAddAction("AclDesignReport", QStringLiteral("طراحی گزارش"), [this] { AclDesignReportExecute(); });
    AclPrint = fAddAction("AclPrint", QStringLiteral("چاپ گزارش"), [this] { pPrint(1); });
    AclPrintDesign = fAddAction("AclPrintDesign", QStringLiteral("طراحی چاپ"), [this] { pPrint(2); });
    AclExportToPay = fAddAction("AclExportToPay", QStringLiteral("ارسال لیست به اکسل"),
                                [this] { AclExportToPayExecute(); });
    AclExit->setText(QStringLiteral("بستن"));

    AdvGBtn_Expand = new QToolButton(this);
    AdvGBtn_Expand->setObjectName(QStringLiteral("AdvGBtn_Expand"));
    AdvGBtn_Expand->setText(QStringLiteral("طراحی گزارش درخواستی"));
    AdvGBtn_Expand->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(AdvGBtn_Expand);
    menu->addActions({AclDefaultReport, AclDesignReport});
    AdvGBtn_Expand->setMenu(menu);

    ADO_ReportAccounts = new DataSet(this);
    ADO_ReportAccounts->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_ReportAccounts->setKeyFields({QStringLiteral("Seq")});
    DBGridEh_Account =
        fListGrid(ADO_ReportAccounts,
                  {{QStringLiteral("Row"), QStringLiteral("ردیف در سند")},
                   {QStringLiteral("NoDetection"), QStringLiteral("شماره سند")},
                   {QStringLiteral("DateDetection"), QStringLiteral("تاریخ سند")},
                   {QStringLiteral("NameGroup"), QStringLiteral("گروه حساب")},
                   {QStringLiteral("NameTotal"), QStringLiteral("حساب کل")},
                   {QStringLiteral("CodeMoein"), QStringLiteral("کد معین")},
                   {QStringLiteral("NameMoein"), QStringLiteral("معین")},
                   {QStringLiteral("NameGroupFormal"), QStringLiteral("گروه تفصیلی")},
                   {QStringLiteral("CodeFormal"), QStringLiteral("کد تفصیلی")},
                   {QStringLiteral("NameFormal"), QStringLiteral("تفصیلی")},
                   {QStringLiteral("NameGroupCostCenter"), QStringLiteral("گروه مرکز مسئولیت")},
                   {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئولیت")},
                   {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز مسئولیت")},
                   {QStringLiteral("NameGroupProject"), QStringLiteral("گروه فعالیت")},
                   {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                   {QStringLiteral("NameProject"), QStringLiteral("فعالیت")},
                   {QStringLiteral("Des"), QStringLiteral("شرح")},
                   {QStringLiteral("VDebtor"), QStringLiteral("بدهکار ابتدای دوره")},
                   {QStringLiteral("VCreditor"), QStringLiteral("بستانکار ابتدای دوره")},
                   {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                   {QStringLiteral("Creditor"), QStringLiteral("بستانکار")},
                   {QStringLiteral("DebrisDebtor"), QStringLiteral("مانده بدهکار")},
                   {QStringLiteral("DebrisCreditor"), QStringLiteral("مانده بستانکار")},
                   {QStringLiteral("NameArm"), QStringLiteral("شعبه")},
                   {QStringLiteral("CodeValuta"), QStringLiteral("کد ارز")},
                   {QStringLiteral("NameValuta"), QStringLiteral("ارز")}},
                  this);
    DBGridEh_Account->setObjectName(QStringLiteral("DBGridEh_Account"));
    DBGridEh_Account->setToolTip(QStringLiteral("Ctrl+F جستجو"));
    DBGridEh_Account->SetColumnMove(true);
    DBGridEh_Account->setAlternatingRowColors(true);
    DBGridEh_Account->verticalHeader()->setDefaultSectionSize(30);
    static const QStringList Hidden = {"NameGroupFormal",  "NameGroupCostCenter", "CodeCostCenter",
                                       "NameGroupProject", "CodeProject",         "NameArm",
                                       "CodeValuta",       "NameValuta"};
    static const QStringList Amounts = {"VDebtor",  "VCreditor",    "Debtor",
                                        "Creditor", "DebrisDebtor", "DebrisCreditor"};
    for (int i = 0; i < DBGridEh_Account->Columns().Count(); ++i) {
        TColumn *column = DBGridEh_Account->Columns().Items(i);
        if (Hidden.contains(column->FieldName())) column->SetVisible(false);
        if (Amounts.contains(column->FieldName())) column->SetUseSaparator(true);
    }

    Edit_Search = new TMyEdit(this);
    Edit_Search->setObjectName(QStringLiteral("Edit_Search"));
    Edit_Search->setMaxLength(100);
    vSearchTimer = new QTimer(this);
    vSearchTimer->setSingleShot(true);
    vSearchTimer->setInterval(TMyDBGrid::FilterDelay);
    connect(vSearchTimer, &QTimer::timeout, this, [this] { pApplySearch(); });
    connect(Edit_Search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Pasted text too is searched in the letter forms the database keeps.
        const QString normal = fNormalizePersian(text);
        if (normal != text) {
            Edit_Search->setText(normal);
            Edit_Search->end(false);
            return;
        }
        vSearchTimer->start();
    });
    auto *find = new QAction(this);
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    find->setShortcutContext(Qt::WindowShortcut);
    connect(find, &QAction::triggered, this, [this] { Edit_Search->setFocus(); });
    addAction(find);

    auto *toolBar = new QToolBar(this);
    toolBar->addWidget(new QLabel(QStringLiteral("از تاریخ:"), this));
    toolBar->addWidget(DatePicker_FromDate);
    toolBar->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), this));
    toolBar->addWidget(DatePicker_ToDate);
    toolBar->addSeparator();
    toolBar->addWidget(AdvGBtn_Expand);
    toolBar->addActions({AclPrint, AclPrintDesign, AclExportToPay});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو:"), this));
    search->addWidget(Edit_Search);
    search->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(search);
    layout->addWidget(DBGridEh_Account, 1);
    setDataSet(ADO_ReportAccounts);

    connect(DBGridEh_Account, &QAbstractItemView::doubleClicked, this,
            [this] { DBGridEh_AccountDblClick(); });
    resize(1200, 650);
}

TForm_Acc_ReportAccounts::~TForm_Acc_ReportAccounts() = default;

TForm_Main_Filter *TForm_Acc_ReportAccounts::fFilter()
{
    if (vFilter) return vFilter;
    try {
        // Left whole or not at all: a list that cannot be read drops the dialog.
        auto filter = std::make_unique<TForm_Main_Filter>(this);
        filter->resize(635, filter->height());
        const QString codeTitles = QStringLiteral("کد,عنوان");
        const QString codeWidths = QStringLiteral("80,240");
        filter->pAddItemDBGrid(QStringLiteral("Head.AdvertNo;AdvertNo"), QStringLiteral("لیست اسناد"),
                               QStringLiteral("Tbl_Acc_HeadDocumentAccounting"),
                               fAccReportYearVouchersCondition(),
                               QStringLiteral("AdvertNo,FiscalYear,DocumentNo,DocumentDate"),
                               QStringLiteral("شماره عطف,سال مالی,شماره سند,تاریخ سند"),
                               QStringLiteral("80,80,80,80"), {Session.FiscalYearStart});
        filter->pAddItemCheck(QStringLiteral("Head.DocumentStateNo"), QStringLiteral("وضعیت سند"),
                              QStringLiteral("موقت,بررسی شده,دائمی"), QStringLiteral("2,3,4"));
        filter->pAddItemDBGrid(QStringLiteral("Head.CodeDocumentSpecies"), QStringLiteral("نوع سند"),
                               QStringLiteral("Tbl_Acc_DefineDocumentSpecies"), {},
                               QStringLiteral("RecNo,NameDocumentSpecies"), codeTitles, codeWidths);
        filter->pAddItemDate(QStringLiteral("Head.DocumentDate"), QStringLiteral("تاریخ سند"));
        filter->pAddItemStr(QStringLiteral("Detail.Des"), QStringLiteral("شرح سند"));
        filter->pAddItemReal(QStringLiteral("Detail.Debtor"), QStringLiteral("مبلغ بدهکار"));
        filter->pAddItemReal(QStringLiteral("Detail.Creditor"), QStringLiteral("مبلغ بستانکار"));
        filter->pAddItemDBGrid(QStringLiteral("DG.CodeGroup"), QStringLiteral("گروه"),
                               QStringLiteral("Tbl_Acc_DefineGroup"), {},
                               QStringLiteral("CodeGroup,NameGroup"), codeTitles, codeWidths);
        filter->pAddItemDBGrid(QStringLiteral("DT.CodeTotal"), QStringLiteral("کل"),
                               QStringLiteral("Tbl_Acc_DefineTotal"), {},
                               QStringLiteral("CodeTotal,NameTotal"), codeTitles, codeWidths);
        filter->pAddItemDBGrid(QStringLiteral("DM.CodeMoein"), QStringLiteral("معین"),
                               QStringLiteral("Tbl_Acc_DefineMoein"), {},
                               QStringLiteral("CodeMoein,NameMoein,MoeinType"),
                               QStringLiteral("کد,عنوان,ارتباط با خرید خدمات"), QStringLiteral("60,200,100"));
        filter->pAddItemDBGrid(QStringLiteral("LF.CodeFormal"), QStringLiteral("تفضیلی"),
                               QStringLiteral("View_Acc_ListFormal"), {},
                               QStringLiteral("CodeFormal,NameFormal"), codeTitles, codeWidths);
        filter->pAddItemDBGrid(QStringLiteral("DCC.CodeCostCenter"), QStringLiteral("مرکز مسئولیت"),
                               QStringLiteral("Tbl_Acc_DefineCostCenter"), {},
                               QStringLiteral("CodeCostCenter,NameCostCenter"), codeTitles, codeWidths);
        filter->pAddItemDBGrid(QStringLiteral("DP.CodeProject"), QStringLiteral("فعالیت"),
                               QStringLiteral("Tbl_Acc_DefineProject"), {},
                               QStringLiteral("CodeProject,NameProject"), codeTitles, codeWidths);
        vFilter = filter.release();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    return vFilter;
}

TReportAccountsFilter TForm_Acc_ReportAccounts::fFilterChoices()
{
    TReportAccountsFilter filter;
    filter.beginDate = DatePicker_FromDate->text();
    filter.endDate = DatePicker_ToDate->text();
    if (!vFilter) return filter;
    const auto choice = [this](Item item) { return vFilter->fItemChoice(item); };
    filter.advertNos = fIntegers(choice(ItemVouchers).chosen);
    filter.states = choice(ItemStates).checked;
    filter.species = fIntegers(choice(ItemSpecies).chosen);
    const TForm_Main_Filter::FilterChoice date = choice(ItemDate);
    filter.documentFrom = date.low;
    filter.documentTo = date.high;
    filter.des = choice(ItemDes).text;
    const TForm_Main_Filter::FilterChoice debtor = choice(ItemDebtor);
    filter.debtorFrom = debtor.low;
    filter.debtorTo = debtor.high;
    const TForm_Main_Filter::FilterChoice creditor = choice(ItemCreditor);
    filter.creditorFrom = creditor.low;
    filter.creditorTo = creditor.high;
    filter.groups = choice(ItemGroup).chosen;
    filter.totals = choice(ItemTotal).chosen;
    filter.moeins = choice(ItemMoein).chosen;
    filter.formals = choice(ItemFormal).chosen;
    filter.costCentres = choice(ItemCostCenter).chosen;
    filter.projects = choice(ItemProject).chosen;
    return filter;
}

QString TForm_Acc_ReportAccounts::fSearched() const
{
    return fNormalizePersian(Edit_Search->text().trimmed());
}

bool TForm_Acc_ReportAccounts::pRunReport()
{
    QVariantList values;
    QString call;
    try {
        call = fReportAccountsCall(fFilterChoices(), &values);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    if (!fRunWithProgress(this, call, values)) {
        ADO_ReportAccounts->close();
        return false;
    }
    pApplySearch();
    return ADO_ReportAccounts->isOpen();
}

void TForm_Acc_ReportAccounts::pApplySearch()
{
    vSearchTimer->stop();
    const SqlStatement rows = fAccReportAccountsRows(fSearched());
    ADO_ReportAccounts->close();
    ADO_ReportAccounts->setSql(rows.sql, rows.values);
    try {
        ADO_ReportAccounts->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

bool TForm_Acc_ReportAccounts::fHasChoices() const
{
    if (!vFilter) return false;
    for (int item = ItemVouchers; item <= ItemProject; ++item)
        if (!vFilter->fItemChoice(item).isEmpty()) return true;
    return false;
}

void TForm_Acc_ReportAccounts::AclDesignReportExecute()
{
    TForm_Main_Filter *filter = fFilter();
    if (!filter) return;
    bool before = false;
    try {
        before = fHasChoices();
        filter->pRefreshADO(ItemVouchers, QStringLiteral("Tbl_Acc_HeadDocumentAccounting"),
                            fAccReportPeriodVouchersCondition(),
                            {DatePicker_FromDate->text(), DatePicker_ToDate->text()});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    filter->setWindowTitle(QStringLiteral("فيلتر خاص"));
    filter->exec();
    bool after = false;
    try {
        after = fHasChoices();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    // Nothing chosen before and nothing now: the rows shown still hold.
    if (before || after) pRunReport();
}

void TForm_Acc_ReportAccounts::pPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    pControlUsers(this, TOperationType::OpPrintReport, 0, QString(), QString(),
                  QStringLiteral("گزارش چاپ تحلیلی حساب ها"));
    DataSet rows;
    const SqlStatement statement = fAccReportAccountsRows(fSearched());
    rows.setSql(statement.sql, statement.values);
    try {
        rows.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (mode == 2)
        pReportDesignQuery(ReportAccountsTemplate, windowTitle(), rows);
    else
        pReportPreviewQuery(ReportAccountsTemplate, rows);
}

void TForm_Acc_ReportAccounts::AclExportToPayExecute()
{
    if (fAccessDenied(QStringLiteral("خروجي اکسل"), ReportRight::Excel)) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                  QStringLiteral("گزارش اکسل تحلیلی حساب ها"));
    const SqlStatement rows = fAccReportAccountsSource(fSearched());
    const QString title = QStringLiteral("ليست ") + windowTitle();
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    try {
        form->AddFieldToLisBox(rows.sql, DBGridEh_Account, title, title, rows.values);
    } catch (const SqlError &error) {
        delete form;
        pMsgSqlError(error);
        return;
    }
    form->show();
}

void TForm_Acc_ReportAccounts::DBGridEh_AccountDblClick()
{
    if (!ADO_ReportAccounts->isOpen() || ADO_ReportAccounts->isEmpty()) return;
    const QVariant documentNo = ADO_ReportAccounts->value(QStringLiteral("NoDetection"));
    if (documentNo.isNull() || !fVoucherFormClosed()) return;
    const QString hook = QStringLiteral("TForm_Acc_Document.ShowVoucher");
    if (!Registry::fHasHook(hook)) return;
    Registry::fCallHook(hook, {ADO_ReportAccounts->value(QStringLiteral("FiscalYear")).toString(),
                               documentNo.toInt(), ADO_ReportAccounts->value(QStringLiteral("Row")).toInt()});
}

void pRegisterReportAccounts()
{
    Registry::pRegisterFormClass<TForm_Acc_ReportAccounts>("TForm_Acc_ReportAccounts");
}
