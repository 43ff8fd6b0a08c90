#include "services/Unit_Buy_OrderBuy.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "services/Unit_Buy_OrderBuyData.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using TradeWidgets::fEdit;
using TradeWidgets::fLabel;
using TradeWidgets::fNameBox;

constexpr int RequestKind = 1171;
// The print codes of the request and confirmation templates.
constexpr int RequestPrintCode = 2209;
constexpr int ConfirmPrintCode = 2219;
const char *const RequestTemplate = "Rep_Buy_RqstBuy";
const char *const ConfirmTemplate = "Rep_Buy_ConfRqstBuy";

// A header lookup as the user types: a failure is told and finds nothing.
RqstPickers::Found fLookup(const std::function<RqstPickers::Found()> &lookup)
{
    try {
        return lookup();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return {};
    }
}

// A typed quantity without its separators; nullopt when it is not a number.
std::optional<Money> fQuantity(const QVariant &value)
{
    return Money::fromText(value.toString().remove(u',').trimmed());
}
} // namespace

TForm_Buy_OrderBuy::TForm_Buy_OrderBuy(QWidget *parent) : TForm_Clr_RqstDocument(parent)
{
    setObjectName(QStringLiteral("Form_Buy_OrderBuy"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("درخواست خرید خدمات"));
    TabSheet_Detail = vEntryPage;
    TabSheet_Head = vListPage;
    MyDBGrid_ListDocument = MyDBGrid_ListHead;
    MyDBGrid_ListDocument->setObjectName(QStringLiteral("MyDBGrid_ListDocument"));
    QWidget *entry = TabSheet_Detail;

    MyEdit_DocumentNo = fEdit("MyEdit_DocumentNo", entry, edDigit);
    MyEdit_DocumentNo->setMaximumWidth(120);
    MyEdit_DocumentDate = fEdit("MyEdit_DocumentDate", entry, edShamsiDate);
    MyEdit_NeedDate = fEdit("MyEdit_NeedDate", entry, edShamsiDate);
    MyEdit_ConfDate = fEdit("MyEdit_ConfDate", entry, edShamsiDate);
    MyEdit_CodeApplicator = fNameBox("MyEdit_CodeApplicator", entry);
    MyEdit_CodeApplicator->setMaximumWidth(100);
    MyEdit_NameApplicator = fNameBox("MyEdit_NameApplicator", entry);
    BitBtn_SelectApplicator = fPickerButton("BitBtn_SelectApplicator", entry);
    MyEdit_CodeCostCenter = fEdit("MyEdit_CodeCostCenter", entry);
    MyEdit_CodeCostCenter->setMaximumWidth(100);
    MyEdit_NameCostCenter = fNameBox("MyEdit_NameCostCenter", entry);
    BitBtn_CostCenter = fPickerButton("BitBtn_CostCenter", entry);
    MyEdit_CodeProject = fEdit("MyEdit_CodeProject", entry);
    MyEdit_CodeProject->setMaximumWidth(100);
    MyEdit_NameProject = fNameBox("MyEdit_NameProject", entry);
    BitBtn_Project = fPickerButton("BitBtn_Project", entry);
    const auto shown = [entry](const char *name) {
        QLabel *label = fLabel(QString(), entry, name);
        label->setStyleSheet(QStringLiteral("color: blue"));
        return label;
    };
    StaticText_Issuant = shown("StaticText_Issuant");
    StaticText_Seconder = shown("StaticText_Seconder");
    StaticText_DocumentState = shown("StaticText_DocumentState");
    Label_DocumentNo = fLabel(QStringLiteral("شماره درخواست :"), entry);
    Label_DocumentDate = fLabel(QStringLiteral("تـاريخ درخواست :"), entry);
    Label_CostCenter = fLabel(QStringLiteral("مرکز مسئوليت :"), entry);
    Label_Project = fLabel(QStringLiteral("فعالیت:"), entry);

    // A typed code is looked up among the active ones; one not found leaves no key.
    connect(MyEdit_CodeCostCenter, &QLineEdit::textChanged, this, [this] {
        const RqstPickers::Found found =
            fLookup([this] { return RqstPickers::fCostCenter(MyEdit_CodeCostCenter->text()); });
        vRefCostCenter = found.recNo;
        if (fEditing() || found.recNo != 0) MyEdit_NameCostCenter->setText(found.name);
    });
    connect(MyEdit_CodeProject, &QLineEdit::textChanged, this, [this] {
        const RqstPickers::Found found =
            fLookup([this] { return RqstPickers::fProject(MyEdit_CodeProject->text()); });
        vRefProject = found.recNo;
        if (fEditing() || found.recNo != 0) MyEdit_NameProject->setText(found.name);
    });
    connect(BitBtn_CostCenter, &QToolButton::clicked, this, [this] {
        const QString code = RqstPickers::fPickCostCenter(this);
        if (!code.isEmpty()) MyEdit_CodeCostCenter->setText(code);
    });
    connect(BitBtn_Project, &QToolButton::clicked, this, [this] {
        const QString code = RqstPickers::fPickProject(this);
        if (!code.isEmpty()) MyEdit_CodeProject->setText(code);
    });
    connect(BitBtn_SelectApplicator, &QToolButton::clicked, this, [this] { pPickApplicator(); });

    const auto add = [this](QWidget *label, const QList<QWidget *> &editors) { vHeader.add(label, editors); };
    add(Label_DocumentNo, {MyEdit_DocumentNo});
    add(Label_DocumentDate, {MyEdit_DocumentDate});
    add(fLabel(QStringLiteral("تاريخ نياز :"), entry), {MyEdit_NeedDate});
    add(fLabel(QStringLiteral("درخواسـت کـننده :"), entry),
        {MyEdit_CodeApplicator, MyEdit_NameApplicator, BitBtn_SelectApplicator});
    add(Label_CostCenter, {MyEdit_CodeCostCenter, MyEdit_NameCostCenter, BitBtn_CostCenter});
    add(Label_Project, {MyEdit_CodeProject, MyEdit_NameProject, BitBtn_Project});
    add(fLabel(QStringLiteral("تاريخ بررسی :"), entry), {MyEdit_ConfDate});
    add(fLabel(QStringLiteral("صادر کننده :"), entry), {StaticText_Issuant});
    add(fLabel(QStringLiteral("تاييد کننده :"), entry), {StaticText_Seconder});
    add(fLabel(QStringLiteral("وضــعـيـت :"), entry), {StaticText_DocumentState});
    vHeader.pFlow();

    pCreateLinesGrid();
    pAddColumns(MyDBGrid_Exportation, {{"Row", QStringLiteral("رديف")},
                                       {"Status", QStringLiteral("وضعيت")},
                                       {"CodeObject", QStringLiteral("کد خدمت")},
                                       {"NameObject", QStringLiteral("نام خدمت")}});
    pAddOrderLineColumns();
    for (int c : {ocStatus, ocCodeObject, ocNameObject, ocCodeCostCenter, ocCodeProject})
        MyDBGrid_Exportation->Columns().Items(c)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // Under the rows: the current row's cost centre and activity.
    MyEdit_RowCostCenter = fNameBox("MyEdit_RowCostCenter", entry);
    MyEdit_RowProject = fNameBox("MyEdit_RowProject", entry);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(fLabel(QStringLiteral("مرکز مسئوليت :"), entry));
    bottom->addWidget(MyEdit_RowCostCenter, 1);
    bottom->addWidget(fLabel(QStringLiteral("فعالیت:"), entry));
    bottom->addWidget(MyEdit_RowProject, 1);

    auto *detail = new QVBoxLayout(entry);
    detail->addLayout(vHeader.layout());
    detail->addWidget(MyDBGrid_Exportation, 1);
    detail->addLayout(bottom);

    pAddOrderListColumns(false);
    // The request's own activity is listed by its code; its title is not.
    MyDBGrid_ListDocument->Columns().Items(9)->SetVisible(false);
    auto *listLayout = new QVBoxLayout(TabSheet_Head);
    listLayout->addLayout(fStateBoxes());
    listLayout->addWidget(MyDBGrid_ListDocument, 1);

    pAddLineActions(QStringLiteral("نمايش ليست"), QKeySequence(Qt::ALT | Qt::Key_Insert),
                    QKeySequence(Qt::ALT | Qt::Key_Delete));
    AclRelocation =
        fAddAction("AclRelocation", QStringLiteral("درج در سطر جاري"), [this] { AclRelocationExecute(); });
    AclConfAll = fAddAction("AclConfAll", QStringLiteral("تاييد مقادير"), [this] {
        if (!fAccessDenied(QStringLiteral("تایید"), BuyOrderBuyData::RightConfirm)) pSetStatus(2);
    });
    AclReturnAll = fAddAction("AclReturnAll", QStringLiteral("لفو تاييد"), [this] {
        if (!fAccessDenied(QStringLiteral("تایید"), BuyOrderBuyData::RightReturn)) pSetStatus(1);
    });
    AclCancelAll = fAddAction("AclCancelAll", QStringLiteral("ابطال درخواست"), [this] {
        if (!fAccessDenied(QStringLiteral("تایید"), BuyOrderBuyData::RightCancel)) pSetStatus(3);
    });
    AclBTerminatDetail = fAddAction("AclBTerminatDetail", QStringLiteral("برگشت از اختتام دیتیل"),
                                    [this] { AclBTerminatDetailExecute(); });
    pAddPrintActions(QStringLiteral("پيش نمايش"), QStringLiteral("طراحي"));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] { AclExportToExecute(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclFullDes = fAddAction("AclFullDes", QStringLiteral("توضيحات"), [this] { AclFullDesExecute(); });
    AclAttach = fAddAction("AclAttach", QStringLiteral("ضميمه"), [this] { AclAttachExecute(); });
    AclFirst->setText(QStringLiteral("اولین درخواست"));
    AclBack->setText(QStringLiteral("درخواست قبلی"));
    AclNext->setText(QStringLiteral("درخواست بعدی"));
    AclLast->setText(QStringLiteral("آخرین درخواست"));

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar_Main"));
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclFilter, AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExit});
    // The decisions and the rows' actions in a row of their own, so the window keeps to the screen's width.
    auto *rowsBar = new QToolBar(this);
    rowsBar->setObjectName(QStringLiteral("ToolBar_Rows"));
    rowsBar->addActions({AclConfAll, AclReturnAll, AclCancelAll, AclInsert, AclRelocation, AclDel,
                         AclShowList, AclBTerminatDetail, AclFullDes, AclAttach});
    pLayOut({toolBar, rowsBar});

    ADO_Exportation.setSql(BuyOrderBuyData::fRowsSql());
    connect(&ADO_Exportation, &QAbstractItemModel::modelReset, this, [this] { vLastKey = 0; });
    pMoveOnEnter();
    pBindDocument({MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_NeedDate, MyEdit_ConfDate,
                   MyEdit_CodeCostCenter, MyEdit_CodeProject, BitBtn_CostCenter, BitBtn_Project,
                   BitBtn_SelectApplicator},
                  {MyDBGrid_ListDocument, CheckBox_Temp, CheckBox_Conf, CheckBox_Cancel, CheckBox_Close});
    connect(MyDBGrid_ListDocument, &QAbstractItemView::doubleClicked, this, [this] {
        vChosen = true;
        AclSearchExecute();
        PageControl->setCurrentWidget(TabSheet_Detail);
    });
    // The list page only while browsing.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        if (fEditing() && PageControl->currentWidget() != TabSheet_Detail)
            PageControl->setCurrentWidget(TabSheet_Detail);
    });
    // Within a 1366x768 screen with the task bar.
    resize(1250, 660);
}

void TForm_Buy_OrderBuy::pManagerForm(bool vRqst, const QString &vIndex)
{
    // The window serves the service purchase requests only.
    vIndexDocument = QString::number(RequestKind);
    Q_UNUSED(vIndex)
    setWindowTitle(vRqst ? QStringLiteral("درخواست خرید خدمات") : QStringLiteral("تایید درخواست خرید خدمات"));
    pSetMode(vRqst, BuyOrderBuyData::RightNew, BuyOrderBuyData::RightEdit, BuyOrderBuyData::RightDelete,
             BuyOrderBuyData::RightEdit, QStringLiteral("ويرايش"));
    AclRelocation->setVisible(vRqst);
    for (QAction *action : {AclConfAll, AclReturnAll, AclCancelAll, AclBTerminatDetail})
        action->setVisible(!vRqst);
    // The numbering of the kind in the fiscal year: automatic unless set otherwise, and its range.
    try {
        const BuyOrderBuyData::Numbering numbering = BuyOrderBuyData::fNumbering(RequestKind);
        vAutoNumber = numbering.Automatic;
        vStartNumber = numbering.Start;
        vEndNumber = numbering.End;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    MyEdit_DocumentNo->setStyleSheet(vAutoNumber ? QStringLiteral("background: #e0e0e0") : QString());
    pTickOpeningStates();
    CADO_HeadDocument();
    AclSearchExecute();
}

void TForm_Buy_OrderBuy::CADO_HeadDocument()
{
    const QList<int> states = QList<int>{0} + fTickedStates();
    // The list stays usable without a filter that failed.
    if (!fOpenHeaders(
            // each request with the version its save sends back (fEditVersion)
            BuyOrderBuyData::fListSql(), {Session.FiscalYearStart, fSqlIntArray(states)},
            BuyOrderBuyData::fFilterSql(), QStringLiteral("l.DocumentNo")) &&
        !vFilterSql.isEmpty()) {
        vFilterSql.clear();
        vFilterValues.clear();
        CADO_HeadDocument();
    }
}

void TForm_Buy_OrderBuy::pReload(int recNo)
{
    CADO_HeadDocument();
    if (!ADO_HeadDocument.isOpen()) return;
    if (recNo == 0 || !ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo})) ADO_HeadDocument.last();
    AclSearchExecute();
}

QVariantMap TForm_Buy_OrderBuy::fHeaderValues()
{
    return {{QStringLiteral("RecNo"), vNew ? 0 : vRecNo},
            {QStringLiteral("DocumentNo"), vAutoNumber ? 0 : MyEdit_DocumentNo->text().toInt()},
            {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
            {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
            {QStringLiteral("NeedDate"), MyEdit_NeedDate->text()},
            {QStringLiteral("RefCostCenter"), vRefCostCenter},
            {QStringLiteral("RefProject"), vRefProject},
            {QStringLiteral("RefFormal"), vRefFormal},
            {QStringLiteral("FullDes"), vFullDes}};
}

void TForm_Buy_OrderBuy::AclSearchExecute()
{
    TDocumentFormBase::AclSearchExecute();
    pManageLock();
}

void TForm_Buy_OrderBuy::AclFetchExecute()
{
    // The entry page stays empty until a request is asked for.
    if (!vChosen || ADO_HeadDocument.isEmpty()) {
        AclClearExecute();
        return;
    }
    const DataSet &h = ADO_HeadDocument;
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    vState = vHeldState = h.value(QStringLiteral("IndexStatus")).toInt();
    vRefFormal = h.value(QStringLiteral("RefFormal")).toInt();
    const std::pair<TMyEdit *, const char *> fields[] = {
        {MyEdit_DocumentNo, "DocumentNo"},     {MyEdit_DocumentDate, "DocumentDate"},
        {MyEdit_NeedDate, "NeedDate"},         {MyEdit_ConfDate, "ConfDate"},
        {MyEdit_CodeApplicator, "CodeFormal"}, {MyEdit_NameApplicator, "NameFormal"}};
    for (const auto &[edit, field] : fields)
        edit->setText(h.asString(QLatin1String(field)));
    // The codes' lookups give the keys of active ones only; the names shown are the stored ones.
    MyEdit_CodeCostCenter->setText(h.asString(QStringLiteral("CodeCostCenter")));
    MyEdit_NameCostCenter->setText(h.asString(QStringLiteral("NameCostCenter")));
    MyEdit_CodeProject->setText(h.asString(QStringLiteral("CodeProject")));
    MyEdit_NameProject->setText(h.asString(QStringLiteral("NameProject")));
    StaticText_Issuant->setText(h.asString(QStringLiteral("Issuant")));
    StaticText_Seconder->setText(h.asString(QStringLiteral("Seconder")));
    StaticText_DocumentState->setText(h.asString(QStringLiteral("Status")));
    vFullDes = h.asString(QStringLiteral("FullDes"));
}

void TForm_Buy_OrderBuy::AclClearExecute()
{
    vRecNo = vRefFormal = 0;
    vState = vHeldState = 1;
    for (TMyEdit *edit : {MyEdit_DocumentNo, MyEdit_ConfDate, MyEdit_CodeApplicator, MyEdit_NameApplicator,
                          MyEdit_CodeCostCenter, MyEdit_NameCostCenter, MyEdit_CodeProject,
                          MyEdit_NameProject, MyEdit_RowCostCenter, MyEdit_RowProject})
        edit->clear();
    vRefCostCenter = vRefProject = 0;
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    MyEdit_NeedDate->setText(Session.TodaySolar);
    StaticText_Issuant->setText(Session.UserLoginName);
    StaticText_Seconder->clear();
    StaticText_DocumentState->setText(fDocumentStateName(1));
    vFullDes.clear();
}

void TForm_Buy_OrderBuy::pMoveChosen(const std::function<void()> &move)
{
    const bool shown = vChosen;
    vChosen = true;
    move();
    // The request the list stood on, now chosen, is shown too.
    if (!shown) AclSearchExecute();
}

void TForm_Buy_OrderBuy::AclFirstExecute()
{
    pMoveChosen([this] { TDocumentFormBase::AclFirstExecute(); });
}

void TForm_Buy_OrderBuy::AclBackExecute()
{
    pMoveChosen([this] { TDocumentFormBase::AclBackExecute(); });
}

void TForm_Buy_OrderBuy::AclNextExecute()
{
    pMoveChosen([this] { TDocumentFormBase::AclNextExecute(); });
}

void TForm_Buy_OrderBuy::AclLastExecute()
{
    pMoveChosen([this] { TDocumentFormBase::AclLastExecute(); });
}

void TForm_Buy_OrderBuy::AclNewExecute()
{
    if (!vRequest) return;
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclClearExecute();
    pAppendRow();
    PageControl->setCurrentWidget(TabSheet_Detail);
    (vAutoNumber ? MyEdit_DocumentDate : MyEdit_DocumentNo)->setFocus();
}

void TForm_Buy_OrderBuy::AclEditExecute()
{
    if (vRecNo == 0) return;
    if (vRequest && vState != 1) {
        if (!fVerbDenied(Verb::Edit)) pMsgError(QStringLiteral("درخواست در وضعیت تایید می باشد."));
        return;
    }
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) return;
    vAction.clear();
    vHeldState = vState;
    vLoadedRows.clear();
    for (int r = 0; r < ADO_Exportation.recordCount(); ++r)
        vLoadedRows.insert(
            ADO_Exportation.valueAt(r, QStringLiteral("DRecNo")).toInt(),
            {ADO_Exportation.valueAt(r, QStringLiteral("DIndexStatus")).toInt(),
             fQuantity(ADO_Exportation.valueAt(r, QStringLiteral("Qty"))).value_or(Money()).toString()});
    PageControl->setCurrentWidget(TabSheet_Detail);
    MyDBGrid_Exportation->SetSelectedIndex(ocRow);
    if (!vRequest) {
        MyEdit_ConfDate->setText(Session.TodaySolar);
        MyEdit_ConfDate->setFocus();
    } else {
        (vAutoNumber ? MyEdit_DocumentDate : MyEdit_DocumentNo)->setFocus();
    }
    pManageLock();
}

void TForm_Buy_OrderBuy::AclDeleteExecute()
{
    if (!vRequest || vRecNo == 0) return;
    // Only a temporary request goes; the server holds the same.
    if (vState != 1) {
        if (!fVerbDenied(Verb::Delete)) pMsgError(QStringLiteral("درخواست در وضعیت تایید می باشد."));
        return;
    }
    TDocumentFormBase::AclDeleteExecute();
}

bool TForm_Buy_OrderBuy::fErrorInsert()
{
    ADO_Exportation.checkBrowseMode();
    MyDBGrid_Exportation->SetSelectedIndex(ocRow);
    if (!vRequest) {
        if (!fValidSolarDate(MyEdit_ConfDate->text())) {
            pMsgInvalid(QStringLiteral("تاریخ تایید"));
            MyEdit_ConfDate->setFocus();
            return true;
        }
        if (MyEdit_DocumentDate->text() > MyEdit_ConfDate->text()) {
            pMsgError(QStringLiteral("تاریخ تایید نمی تواند کوچکتر از تاریخ درخواست باشد."));
            MyEdit_ConfDate->setFocus();
            return true;
        }
        return false;
    }
    MyEdit_ConfDate->clear();
    if (!vAutoNumber) {
        // A new request without a number takes the next; the server takes it under the series' lock.
        if (vNew && MyEdit_DocumentNo->text().trimmed().isEmpty()) {
            MyEdit_DocumentNo->setText(BuyOrderBuyData::fNextNumber(std::max(vStartNumber, 1)));
        }
        const int number = MyEdit_DocumentNo->text().toInt();
        if (number <= 0) {
            pMsgEnter(QStringLiteral("شماره سند"));
            MyEdit_DocumentNo->setFocus();
            return true;
        }
        if (BuyOrderBuyData::fNumberHeld(number, vNew ? 0 : vRecNo)) {
            pMsgDuplicate(QStringLiteral("شماره سند"));
            MyEdit_DocumentNo->setFocus();
            return true;
        }
        if (vEndNumber > 0 && (number < vStartNumber || number > vEndNumber)) {
            pMsgError(QStringLiteral("شماره سند در محدوده تعریف شده نمی باشد."));
            MyEdit_DocumentNo->setFocus();
            return true;
        }
    }
    if (!fValidSolarDate(MyEdit_DocumentDate->text())) {
        pMsgInvalid(QStringLiteral("تاریخ"));
        MyEdit_DocumentDate->setFocus();
        return true;
    }
    if (MyEdit_DocumentDate->text() < Session.FiscalYearStart ||
        MyEdit_DocumentDate->text() > Session.FiscalYearEnd) {
        pMsgError(QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد."));
        MyEdit_DocumentDate->setFocus();
        return true;
    }
    if (vRefCostCenter == 0) {
        pMsgEnter(QStringLiteral("مرکز مسئولیت"));
        MyEdit_CodeCostCenter->setFocus();
        return true;
    }
    if (vRefProject == 0) {
        pMsgEnter(QStringLiteral("قرارداد / فعالیت"));
        MyEdit_CodeProject->setFocus();
        return true;
    }
    return fErrorAllRow();
}

QList<QVariantMap> TForm_Buy_OrderBuy::fLines() const
{
    return fLineValues({QStringLiteral("DRecNo"), QStringLiteral("RecNoAdvert"), QStringLiteral("RNBarCode"),
                        QStringLiteral("RNObject"), QStringLiteral("RNScruple"), QStringLiteral("RqstQty"),
                        QStringLiteral("DRefCostCenter"), QStringLiteral("DRefProject"),
                        QStringLiteral("Des")});
}

QList<QVariantMap> TForm_Buy_OrderBuy::fDecisionRows() const
{
    // The rows whose state or confirmed quantity differs from what the request held before (or, after a
    // whole-request decision, from what the decision leaves).
    QList<QVariantMap> rows;
    for (int r = 0; r < ADO_Exportation.recordCount(); ++r) {
        const int drecNo = ADO_Exportation.valueAt(r, QStringLiteral("DRecNo")).toInt();
        const int state = ADO_Exportation.valueAt(r, QStringLiteral("DIndexStatus")).toInt();
        if (state != 2 && state != 3) continue;
        const QString qty =
            fQuantity(ADO_Exportation.valueAt(r, QStringLiteral("Qty"))).value_or(Money()).toString();
        std::pair<int, QString> before = vLoadedRows.value(drecNo);
        if (!vAction.isEmpty()) {
            const QString requested =
                fQuantity(ADO_Exportation.valueAt(r, QStringLiteral("RqstQty"))).value_or(Money()).toString();
            before = vAction == QLatin1String("confirm")  ? std::pair<int, QString>{2, requested}
                     : vAction == QLatin1String("cancel") ? std::pair<int, QString>{3, Money().toString()}
                                                          : std::pair<int, QString>{1, Money().toString()};
        }
        if (before.first == state && (state == 3 || before.second == qty)) continue;
        // An empty confirmed quantity is the requested one.
        const QString typed =
            ADO_Exportation.valueAt(r, QStringLiteral("Qty")).toString().remove(u',').trimmed();
        rows << QVariantMap{
            {QStringLiteral("DRecNo"), drecNo},
            {QStringLiteral("DIndexStatus"), state},
            {QStringLiteral("Qty"), state == 2 && !typed.isEmpty() ? QVariant(typed) : QVariant()}};
    }
    return rows;
}

void TForm_Buy_OrderBuy::pSave()
{
    ADO_Exportation.checkBrowseMode();
    pSaveThrough([this] {
        vRecNo =
            (vRequest ? BuyOrderBuyData::fSave(fHeaderValues(), fLines(), fEditVersion())
                      : BuyOrderBuyData::fDecide(vRecNo, MyEdit_ConfDate->text(), vAction, fDecisionRows()))
                .RecNo;
        vChosen = true;
    });
}

void TForm_Buy_OrderBuy::pDelete()
{
    BuyOrderBuyData::pDelete(vRecNo);
}

void TForm_Buy_OrderBuy::pManageLock()
{
    const bool editing = fEditing();
    const bool issuing = editing && vRequest;
    for (QWidget *w : std::initializer_list<QWidget *>{
             MyEdit_DocumentDate, MyEdit_NeedDate, MyEdit_CodeCostCenter, MyEdit_CodeProject,
             BitBtn_CostCenter, BitBtn_Project, BitBtn_SelectApplicator})
        w->setEnabled(issuing);
    MyEdit_DocumentNo->setEnabled(issuing && !vAutoNumber);
    MyEdit_ConfDate->setEnabled(editing && !vRequest);
    for (QAction *action : {AclConfAll, AclReturnAll, AclCancelAll})
        action->setEnabled(editing && !vRequest);
    AclBTerminatDetail->setEnabled(!editing && !vRequest && vRecNo != 0);
    for (QAction *action : {AclInsert, AclRelocation, AclDel})
        action->setEnabled(issuing);
    AclShowList->setEnabled(editing);
    AclFullDes->setEnabled(editing || vRecNo != 0);
    AclAttach->setEnabled(!editing && vRecNo != 0);
    for (QAction *action : {AclExportTo, AclPrintPreview, AclPrintSetup, AclFilter})
        action->setEnabled(!editing);
    if (!editing) {
        AclEdit->setEnabled(AclEdit->isEnabled() && vRecNo != 0);
        AclDelete->setEnabled(AclDelete->isEnabled() && vRecNo != 0 && vRequest);
    }
    pManageListBox();
}

void TForm_Buy_OrderBuy::pManageListBox()
{
    const auto [editing, open, named, noBase, confirmed] = fLineFacts();
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    for (int c = 0; c < columns.Count(); ++c) {
        bool editable = false;
        if (editing && vRequest)
            editable = ((c == ocCodeObject || c == ocNameObject) && noBase) || (c == ocRqstQty && named) ||
                       ((c == ocCodeCostCenter || c == ocCodeProject) && named && noBase) ||
                       (c == ocDes && named);
        else if (editing)
            editable = c == ocQty && confirmed;
        columns.Items(c)->SetReadOnly(!editable);
    }
}

void TForm_Buy_OrderBuy::pManageBottom()
{
    const bool open = ADO_Exportation.isOpen() && !ADO_Exportation.isEmpty();
    MyEdit_RowCostCenter->setText(open ? ADO_Exportation.asString(QStringLiteral("NameCostCenter"))
                                       : QString());
    MyEdit_RowProject->setText(open ? ADO_Exportation.asString(QStringLiteral("NameProject")) : QString());
}

void TForm_Buy_OrderBuy::pPutNewRow(int row)
{
    int key = 0;
    for (int r = 0; r < ADO_Exportation.recordCount(); ++r)
        key = std::max(key, ADO_Exportation.valueAt(r, QStringLiteral("AutoNumber")).toInt());
    ADO_Exportation.setValue(QStringLiteral("AutoNumber"), key + 1);
    ADO_Exportation.setValue(QStringLiteral("Row"), row);
    ADO_Exportation.setValue(QStringLiteral("DRecNo"), 0);
    ADO_Exportation.setValue(QStringLiteral("DIndexStatus"), 1);
    ADO_Exportation.setValue(QStringLiteral("Status"), fLineStateName(1));
    ADO_Exportation.post();
    vLastKey = key + 1;
}

bool TForm_Buy_OrderBuy::fBlankRow() const
{
    return ADO_Exportation.asString(QStringLiteral("CodeObject")).trimmed().isEmpty() &&
           ADO_Exportation.asString(QStringLiteral("NameObject")).trimmed().isEmpty() &&
           ADO_Exportation.asString(QStringLiteral("RqstQty")).trimmed().isEmpty();
}

void TForm_Buy_OrderBuy::pRowChanged()
{
    if (!vMoving) {
        const int key =
            ADO_Exportation.isEmpty() ? 0 : ADO_Exportation.value(QStringLiteral("AutoNumber")).toInt();
        if (fEditing() && vRequest && vLastKey != 0 && key != vLastKey) {
            const QScopedValueRollback<bool> moving(vMoving, true);
            if (ADO_Exportation.locate({QStringLiteral("AutoNumber")}, {vLastKey})) {
                // The row at fault stays current.
                if (!fBlankRow() && fErrorRow()) {
                    pManageListBox();
                    pManageBottom();
                    return;
                }
                ADO_Exportation.locate({QStringLiteral("AutoNumber")}, {key});
            }
        }
        vLastKey = key;
    }
    pManageListBox();
    pManageBottom();
}

int TForm_Buy_OrderBuy::fNextLineColumn() const
{
    return vRequest ? ocCodeObject : ocQty;
}

void TForm_Buy_OrderBuy::pAfterLastLine()
{
    if (vRequest && !fErrorRow()) pAppendRow();
}

void TForm_Buy_OrderBuy::pAppendRow()
{
    if (!fEditing() || !vRequest) return;
    ADO_Exportation.checkBrowseMode();
    const int next = RqstPickers::fNextRow(ADO_Exportation);
    const QScopedValueRollback<bool> moving(vMoving, true);
    ADO_Exportation.append();
    pPutNewRow(next);
    MyDBGrid_Exportation->SetSelectedIndex(ocCodeObject);
    pManageListBox();
}

void TForm_Buy_OrderBuy::AclInsertExecute()
{
    if (!fEditing() || !vRequest) return;
    // The row at fault is not left.
    ADO_Exportation.checkBrowseMode();
    if (!ADO_Exportation.isEmpty() && !fBlankRow() && fErrorRow()) return;
    MyDBGrid_Exportation->ClearFilter();
    pAppendRow();
}

void TForm_Buy_OrderBuy::pRenumber(int from, int step)
{
    const QScopedValueRollback<bool> moving(vMoving, true);
    const int current = ADO_Exportation.recNo();
    for (int r = 1; r <= ADO_Exportation.recordCount(); ++r) {
        const int row = ADO_Exportation.valueAt(r - 1, QStringLiteral("Row")).toInt();
        if (row < from) continue;
        ADO_Exportation.setRecNo(r);
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("Row"), row + step);
        ADO_Exportation.post();
    }
    if (current >= 1 && current <= ADO_Exportation.recordCount()) ADO_Exportation.setRecNo(current);
}

void TForm_Buy_OrderBuy::AclRelocationExecute()
{
    if (!fEditing() || !vRequest) return;
    ADO_Exportation.checkBrowseMode();
    if (ADO_Exportation.isEmpty()) return pAppendRow();
    if (fErrorRow()) return;
    MyDBGrid_Exportation->ClearFilter();
    const int row = ADO_Exportation.value(QStringLiteral("Row")).toInt();
    const int at = ADO_Exportation.recNo();
    pRenumber(row, 1);
    const QScopedValueRollback<bool> moving(vMoving, true);
    ADO_Exportation.setRecNo(at);
    ADO_Exportation.insert();
    pPutNewRow(row);
    MyDBGrid_Exportation->SetSelectedIndex(ocCodeObject);
    pManageListBox();
}

void TForm_Buy_OrderBuy::AclDelExecute()
{
    pDeleteRow();
}

bool TForm_Buy_OrderBuy::fFillService(const QString &text, bool byName)
{
    // An active service of the company by its code (an empty one as "0") or its name, with its unit.
    const QVariantList service = BuyOrderBuyData::fActiveService(
        byName, text.trimmed().isEmpty() && !byName ? QStringLiteral("0") : text.trimmed());
    const bool found = !service.isEmpty();
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RNObject"), found ? service.value(0) : QVariant());
    if (byName)
        ADO_Exportation.setValue(QStringLiteral("CodeObject"), found ? service.value(1) : QVariant());
    else
        ADO_Exportation.setValue(QStringLiteral("NameObject"), found ? service.value(2) : QVariant());
    if (found && byName) ADO_Exportation.setValue(QStringLiteral("NameObject"), service.value(2));
    ADO_Exportation.setValue(QStringLiteral("RNScruple"), found ? service.value(3) : QVariant());
    ADO_Exportation.setValue(QStringLiteral("NameScruple"), found ? service.value(4) : QVariant());
    // A service carries no barcode of a goods item.
    ADO_Exportation.setValue(QStringLiteral("RNBarCode"), QVariant());
    ADO_Exportation.setValue(QStringLiteral("BarCode"), QVariant());
    ADO_Exportation.post();
    return found;
}

void TForm_Buy_OrderBuy::pCellEdited(int column, bool enter)
{
    if (!fEditing() || !ADO_Exportation.isOpen() || ADO_Exportation.isEmpty()) return;
    const QScopedValueRollback<bool> moving(vMoving, true);
    try {
        if (column == ocCodeObject || column == ocNameObject) {
            const bool byName = column == ocNameObject;
            // A code or name that found nothing keeps the cursor; one found goes to the quantity.
            enter = false;
            if (fFillService(ADO_Exportation.asString(byName ? QStringLiteral("NameObject")
                                                             : QStringLiteral("CodeObject")),
                             byName))
                MyDBGrid_Exportation->SetSelectedIndex(ocRqstQty);
        } else if (column == ocCodeCostCenter || column == ocCodeProject) {
            pLineCentreEdited(column == ocCodeCostCenter);
        } else if (column == ocRqstQty || column == ocQty) {
            pFormatQuantity(column == ocRqstQty ? QStringLiteral("RqstQty") : QStringLiteral("Qty"), true);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        enter = false;
    }
    pManageListBox();
    pManageBottom();
    if (enter) pJumpNextColumn();
}

bool TForm_Buy_OrderBuy::fErrorRow()
{
    if (ADO_Exportation.isEmpty()) return false;
    const auto fail = [this](const QString &message, int column) {
        pMsgError(message);
        MyDBGrid_Exportation->SetSelectedIndex(column);
        return true;
    };
    if (ADO_Exportation.asString(QStringLiteral("NameObject")).trimmed().isEmpty())
        return fail(QStringLiteral("کد کالا را وارد کنید"), ocCodeObject);
    if (ADO_Exportation.value(QStringLiteral("RNScruple")).toInt() == 0)
        return fail(QStringLiteral("واحد سنجش را وارد کنید"), ocNameScruple);
    const std::optional<Money> qty = fQuantity(ADO_Exportation.value(QStringLiteral("RqstQty")));
    if (!qty || qty->isZero()) return fail(QStringLiteral("مقدار درخواست را وارد کنید."), ocRqstQty);
    // A row without its own cost centre or activity takes the header's.
    const bool noCentre = ADO_Exportation.asString(QStringLiteral("CodeCostCenter")).trimmed().isEmpty();
    const bool noProject = ADO_Exportation.asString(QStringLiteral("CodeProject")).trimmed().isEmpty();
    if (noCentre || noProject) {
        ADO_Exportation.edit();
        if (noCentre)
            pPutLineCentre(true, vRefCostCenter == 0 ? QVariant() : QVariant(vRefCostCenter),
                           MyEdit_CodeCostCenter->text(), MyEdit_NameCostCenter->text());
        if (noProject)
            pPutLineCentre(false, vRefProject == 0 ? QVariant() : QVariant(vRefProject),
                           MyEdit_CodeProject->text(), MyEdit_NameProject->text());
        ADO_Exportation.post();
    }
    return false;
}

bool TForm_Buy_OrderBuy::fErrorAllRow()
{
    const QScopedValueRollback<bool> moving(vMoving, true);
    ADO_Exportation.checkBrowseMode();
    const int current = ADO_Exportation.recNo();
    for (int r = 1; r <= ADO_Exportation.recordCount(); ++r) {
        ADO_Exportation.setRecNo(r);
        if (fErrorRow()) return true;
    }
    if (current >= 1 && current <= ADO_Exportation.recordCount()) ADO_Exportation.setRecNo(current);
    return false;
}

void TForm_Buy_OrderBuy::AclShowListExecute()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    const int column = MyDBGrid_Exportation->SelectedIndex();
    if (!vRequest) {
        if (column != ocStatus) return;
        // The row's state: confirmed or cancelled.
        if (const std::optional<int> state = fPickLineState(QStringLiteral("عنوان"))) pSetRowState(*state);
        return;
    }
    if (MyDBGrid_Exportation->Columns().Items(column)->ReadOnly()) return;
    if (column == ocCodeCostCenter || column == ocCodeProject) {
        if (fPickLineCentre(column == ocCodeCostCenter)) pCellEdited(column);
        return;
    }
    if (column != ocCodeObject && column != ocNameObject) return;
    // Every service of the company is listed; an inactive one chosen is emptied again by its lookup.
    const SqlStatement services = BuyOrderBuyData::fServicePick();
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, services.sql, services.values, QStringLiteral("ليست خدمات"),
                                    {{QStringLiteral("ServiceCode"), QStringLiteral("کد")},
                                     {QStringLiteral("ServiceName"), QStringLiteral("عنوان")},
                                     {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")}},
                                    496);
    QStringList codes;
    for (const QVariantMap &row : chosen)
        codes << row.value(QStringLiteral("servicecode")).toString();
    pTakeServices(codes);
}

void TForm_Buy_OrderBuy::pTakeServices(const QStringList &codes)
{
    if (!fEditing() || !vRequest || codes.isEmpty()) return;
    const QScopedValueRollback<bool> moving(vMoving, true);
    const int first = ADO_Exportation.isEmpty() ? 1 : ADO_Exportation.recNo();
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0 || ADO_Exportation.isEmpty()) pAppendRow();
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("CodeObject"), codes[i]);
        ADO_Exportation.post();
        pCellEdited(ocCodeObject);
    }
    ADO_Exportation.setRecNo(first);
    vLastKey = ADO_Exportation.value(QStringLiteral("AutoNumber")).toInt();
    pManageListBox();
}

void TForm_Buy_OrderBuy::pSetRowState(int state)
{
    if (!fEditing() || vRequest || ADO_Exportation.isEmpty() || (state != 2 && state != 3)) return;
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("DIndexStatus"), state);
    ADO_Exportation.setValue(QStringLiteral("Status"), fLineStateName(state));
    if (state == 3) {
        ADO_Exportation.setValue(QStringLiteral("Qty"), QVariant());
        ADO_Exportation.setValue(QStringLiteral("PriQty"), 0);
        ADO_Exportation.setValue(QStringLiteral("ForQty"), 0);
    }
    ADO_Exportation.post();
    pManageListBox();
}

void TForm_Buy_OrderBuy::pSetStatus(int state)
{
    if (!fEditing() || vRequest) return;
    ADO_Exportation.checkBrowseMode();
    vHeldState = state;
    vAction = state == 2   ? QStringLiteral("confirm")
              : state == 3 ? QStringLiteral("cancel")
                           : QStringLiteral("return");
    const QScopedValueRollback<bool> moving(vMoving, true);
    pEveryLine([&] {
        ADO_Exportation.setValue(QStringLiteral("DIndexStatus"), state);
        ADO_Exportation.setValue(QStringLiteral("Status"), fLineStateName(state));
        ADO_Exportation.setValue(QStringLiteral("Qty"),
                                 state == 2 ? ADO_Exportation.value(QStringLiteral("RqstQty")) : QVariant());
        ADO_Exportation.setValue(QStringLiteral("PriQty"),
                                 state == 2 ? ADO_Exportation.value(QStringLiteral("PriRqstQty"))
                                            : QVariant(0));
        ADO_Exportation.setValue(QStringLiteral("ForQty"),
                                 state == 2 ? ADO_Exportation.value(QStringLiteral("ForRqstQty"))
                                            : QVariant(0));
    });
    pManageListBox();
}

void TForm_Buy_OrderBuy::AclBTerminatDetailExecute()
{
    if (fEditing() || vRequest || ADO_Exportation.isEmpty() ||
        fAccessDenied(QStringLiteral("تایید"), BuyOrderBuyData::RightReopenRow))
        return;
    const int state = ADO_Exportation.value(QStringLiteral("DIndexStatus")).toInt();
    if (state == 2) return;
    if (state != 4) {
        pMsgInfo(QStringLiteral("سند بایستی در وضعیت تایید باشد."));
        return;
    }
    if (fMsgYesNo(QStringLiteral("آیا می خواهید سند از وضعیت اختتام خارج شود.")) != mrYes) return;
    const int recNo = vRecNo;
    const int drecNo = ADO_Exportation.value(QStringLiteral("DRecNo")).toInt();
    if (fInTransaction([&] { BuyOrderBuyData::pReopenRow(drecNo); })) pReload(recNo);
}

void TForm_Buy_OrderBuy::pPickApplicator()
{
    const auto chosen = RqstPickers::fPickFormal(this, QStringLiteral("CodeFormal"), QStringLiteral("2,3"));
    if (!chosen) return;
    vRefFormal = chosen->recNo;
    MyEdit_CodeApplicator->setText(chosen->code);
    MyEdit_NameApplicator->setText(chosen->name);
}

void TForm_Buy_OrderBuy::pConfPrint(int mode)
{
    if (fEditing() || ADO_HeadDocument.isEmpty() || fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    const QList<int> keys =
        QList<int>{0} + fPrintKeys(ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt());
    try {
        DataSet rows;
        const SqlStatement print = BuyOrderBuyData::fPrintRows(keys);
        rows.setSql(print.sql, print.values);
        rows.open();
        pReportQuery(mode, QLatin1String(vRequest ? RequestTemplate : ConfirmTemplate), windowTitle(), rows);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

QString TForm_Buy_OrderBuy::fExportTitle() const
{
    QString title = Label_DocumentNo->text() + MyEdit_DocumentNo->text() + QStringLiteral(" / ") +
                    Label_DocumentDate->text() + MyEdit_DocumentDate->text() + QStringLiteral(" / ") +
                    Label_CostCenter->text() + MyEdit_NameCostCenter->text();
    if (!MyEdit_CodeProject->isHidden())
        title += QStringLiteral(" / ") + Label_Project->text() + MyEdit_NameProject->text();
    return title;
}

void TForm_Buy_OrderBuy::AclExportToExecute()
{
    if (fEditing()) return;
    pExportTo(fExportTitle());
}

void TForm_Buy_OrderBuy::AclFilterExecute()
{
    // The rows keep services: the item of the filter is the row's service.
    pOrderFilter(QStringLiteral("کد,کد,عنوان"), QStringLiteral("d.RNService"), QStringLiteral("خدمت"),
                 QStringLiteral("Sal.Tbl_DefineService"), QStringLiteral("RecNo,ServiceCode,ServiceName"));
}

void TForm_Buy_OrderBuy::AclFullDesExecute()
{
    // The confirmation writes nothing of the header but the decision: the text is typed while issuing.
    pFullDes(vFullDes, fEditing() && vRequest, QStringLiteral("توضیحات درخواست خرید کالا"));
}

void TForm_Buy_OrderBuy::AclAttachExecute()
{
    if (vRecNo == 0 || fEditing()) return;
    RqstPickers::pAttachFiles(this, vRecNo, RequestKind, BuyOrderBuyData::RightEdit);
}

void pRegisterBuyRequestForms()
{
    pRegisterOrderForm<TForm_Buy_OrderBuy>("TForm_Buy_OrderBuy");
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(RequestPrintCode, QLatin1String(RequestTemplate),
                           QStringLiteral("درخواست خرید خدمات"));
        pRegisterPrintForm(ConfirmPrintCode, QLatin1String(ConfirmTemplate),
                           QStringLiteral("تایید درخواست خرید خدمات"));
        return QVariant();
    });
}
