#include "requests/Unit_Clr_OrderBuy.h"

#include "Unit_Clr_ExcelImport.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_OrderBuyData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
enum OrderBuyColumn
{
    obRow,
    obKindOfName,
    obStatus,
    obAdvertNo,
    obBarCode,
    obCodeObject,
    obNameObject,
    obNameScruple,
    obRqstQty,
    obCodeCostCenter,
    obCodeProject,
    obQty,
    obDes
};

// The kind of purchase of a line, by KindOfService.
const QStringList KindNames{QString(), QStringLiteral("کالا"), QStringLiteral("خدمات")};

} // namespace

TForm_Clr_OrderBuy::TForm_Clr_OrderBuy(QWidget *parent) : TForm_Clr_RqstDocument(parent)
{
    setObjectName(QStringLiteral("Form_Clr_OrderBuy"));
    QWidget *entry = vEntryPage;

    MyEdit_DocumentNo = fRqstEdit("MyEdit_DocumentNo", entry);
    MyEdit_DocumentNo->SetEditMode(edDigit);
    MyEdit_DocumentNo->setMaximumWidth(120);
    MyEdit_DocumentDate = fRqstEdit("MyEdit_DocumentDate", entry);
    MyEdit_DocumentDate->SetEditMode(edShamsiDate);
    MyEdit_NeedDate = fRqstEdit("MyEdit_NeedDate", entry);
    MyEdit_NeedDate->SetEditMode(edShamsiDate);
    MyEdit_ConfDate = fRqstEdit("MyEdit_ConfDate", entry);
    MyEdit_ConfDate->SetEditMode(edShamsiDate);
    MyEdit_CodeCostCenter = fRqstEdit("MyEdit_CodeCostCenter", entry);
    MyEdit_NameCostCenter = fRqstEdit("MyEdit_NameCostCenter", entry, true);
    MyEdit_CodeProject = fRqstEdit("MyEdit_CodeProject", entry);
    MyEdit_NameProject = fRqstEdit("MyEdit_NameProject", entry, true);
    MyEdit_CodeFormal = fRqstEdit("MyEdit_CodeFormal", entry, true);
    MyEdit_NameFormal = fRqstEdit("MyEdit_NameFormal", entry, true);
    MyEdit_Title = fRqstEdit("MyEdit_Title", entry);
    BitBtn_CostCenter = fPickerButton("BitBtn_CostCenter", entry);
    BitBtn_Project = fPickerButton("BitBtn_Project", entry);
    BitBtn_Formal = fPickerButton("BitBtn_Formal", entry);
    Label_DocumentNo = new QLabel(entry);
    Label_DocumentDate = new QLabel(entry);
    StaticText_Issuant = new QLabel(entry);
    StaticText_Seconder = new QLabel(entry);
    StaticText_State = new QLabel(entry);
    StaticText_State->setObjectName(QStringLiteral("StaticText_State"));
    connect(MyEdit_CodeCostCenter, &QLineEdit::textEdited, this, [this] {
        const RqstPickers::Found found = RqstPickers::fCostCenter(MyEdit_CodeCostCenter->text());
        vRefCostCenter = found.recNo;
        MyEdit_NameCostCenter->setText(found.name);
    });
    connect(MyEdit_CodeProject, &QLineEdit::textEdited, this, [this] {
        const RqstPickers::Found found = RqstPickers::fProject(MyEdit_CodeProject->text());
        vRefProject = found.recNo;
        MyEdit_NameProject->setText(found.name);
    });
    connect(BitBtn_CostCenter, &QToolButton::clicked, this, [this] {
        const QString code = RqstPickers::fPickCostCenter(this);
        if (code.isEmpty()) return;
        MyEdit_CodeCostCenter->setText(code);
        Q_EMIT MyEdit_CodeCostCenter->textEdited(code);
    });
    connect(BitBtn_Project, &QToolButton::clicked, this, [this] {
        const QString code = RqstPickers::fPickProject(this);
        if (code.isEmpty()) return;
        MyEdit_CodeProject->setText(code);
        Q_EMIT MyEdit_CodeProject->textEdited(code);
    });
    connect(BitBtn_Formal, &QToolButton::clicked, this, [this] {
        const auto chosen =
            RqstPickers::fPickFormal(this, QStringLiteral("CodeFormal"), QStringLiteral("2,3"));
        if (!chosen) return;
        vRefFormal = chosen->recNo;
        MyEdit_CodeFormal->setText(chosen->code);
        MyEdit_NameFormal->setText(chosen->name);
    });

    auto *header = new QGridLayout;
    header->addWidget(Label_DocumentNo, 0, 0);
    header->addWidget(MyEdit_DocumentNo, 0, 1);
    header->addWidget(Label_DocumentDate, 0, 2);
    header->addWidget(MyEdit_DocumentDate, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("تاريخ نياز :"), entry), 0, 4);
    header->addWidget(MyEdit_NeedDate, 0, 5);
    header->addWidget(new QLabel(QStringLiteral("تاريخ بررسی :"), entry), 0, 6);
    header->addWidget(MyEdit_ConfDate, 0, 7);
    header->addWidget(new QLabel(QStringLiteral("مرکز مسئوليت :"), entry), 1, 0);
    header->addWidget(MyEdit_CodeCostCenter, 1, 1);
    header->addWidget(MyEdit_NameCostCenter, 1, 2, 1, 2);
    header->addWidget(BitBtn_CostCenter, 1, 4);
    header->addWidget(new QLabel(QStringLiteral("فعالیت:"), entry), 1, 5);
    header->addWidget(MyEdit_CodeProject, 1, 6);
    header->addWidget(MyEdit_NameProject, 1, 7);
    header->addWidget(BitBtn_Project, 1, 8);
    header->addWidget(new QLabel(QStringLiteral("درخواسـت کـننده :"), entry), 2, 0);
    header->addWidget(MyEdit_CodeFormal, 2, 1);
    header->addWidget(MyEdit_NameFormal, 2, 2, 1, 2);
    header->addWidget(BitBtn_Formal, 2, 4);
    header->addWidget(new QLabel(QStringLiteral("عنوان درخواست :"), entry), 2, 5);
    header->addWidget(MyEdit_Title, 2, 6, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("صادر کننده :"), entry), 3, 0);
    header->addWidget(StaticText_Issuant, 3, 1);
    header->addWidget(new QLabel(QStringLiteral("تاييد کننده :"), entry), 3, 2);
    header->addWidget(StaticText_Seconder, 3, 3);
    header->addWidget(new QLabel(QStringLiteral("وضــعـيـت :"), entry), 3, 5);
    header->addWidget(StaticText_State, 3, 6);

    pCreateLinesGrid();
    pAddColumns(MyDBGrid_Exportation, {{"Row", QStringLiteral("رديف")},
                                       {"KindOfName", QStringLiteral("نوع خرید")},
                                       {"Status", QStringLiteral("وضعيت")},
                                       {"AdvertNo", QString()},
                                       {"BarCode", QStringLiteral("بارکد")},
                                       {"CodeObject", QStringLiteral("کد کالا")},
                                       {"NameObject", QStringLiteral("نام کالا")}});
    pAddOrderLineColumns();

    // The stock situation: stock + confirmed requests + in transit - warehouse requests = shortage.
    Panel_Stock = new QWidget(entry);
    auto *panel = new QGridLayout(Panel_Stock);
    panel->setContentsMargins(0, 0, 0, 0);
    const auto figure = [&](const char *name) {
        auto *label = new QLabel(Panel_Stock);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    Label_StockQty = figure("Label_StockQty");
    Label_ConfQty = figure("Label_ConfQty");
    Label_OrderQty = figure("Label_OrderQty");
    Label_OrderQty->setToolTip(QStringLiteral("مانده سفارش خرید"));
    Label_FullRqstQty = figure("Label_FullRqstQty");
    Label_LowQty = figure("Label_LowQty");
    Label_PriScruple = figure("Label_PriScruple");
    Label_LineCostCenter = figure("Label_LineCostCenter");
    Label_LineProject = figure("Label_LineProject");
    const std::pair<QString, QLabel *> figures[] = {
        {QStringLiteral("مقدار موجودي"), Label_StockQty},
        {QStringLiteral("+ مقدار درخواست خرید  تاييدشده"), Label_ConfQty},
        {QStringLiteral("+ مقدار بين راهي"), Label_OrderQty},
        {QStringLiteral("- مقدار درخواست از انبار تایید شده"), Label_FullRqstQty},
        {QStringLiteral("= مقدار کسري"), Label_LowQty}};
    int column = 0;
    for (const auto &[caption, label] : figures) {
        panel->addWidget(new QLabel(caption, Panel_Stock), 0, column);
        panel->addWidget(label, 1, column++);
    }
    panel->addWidget(new QLabel(QStringLiteral("واحد سنجش اصلـي :"), Panel_Stock), 2, 0);
    panel->addWidget(Label_PriScruple, 2, 1);
    panel->addWidget(new QLabel(QStringLiteral("مرکز مسئوليت :"), Panel_Stock), 2, 2);
    panel->addWidget(Label_LineCostCenter, 2, 3);
    panel->addWidget(new QLabel(QStringLiteral("فعالیت:"), Panel_Stock), 2, 4);
    panel->addWidget(Label_LineProject, 2, 5);

    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addWidget(MyDBGrid_Exportation, 1);
    entryLayout->addWidget(Panel_Stock);

    pAddOrderListColumns(true);
    auto *listLayout = new QVBoxLayout(vListPage);
    listLayout->addWidget(MyDBGrid_ListHead, 1);
    listLayout->addLayout(fStateBoxes());

    pAddLineActions(QStringLiteral("نمايش فرم انتخاب"), QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence());
    AclConfirmAll = fAddAction("AclConfirmAll", QStringLiteral("تاييد مقادير"), [this] {
        if (!fAccessDenied(QStringLiteral("تایید"), vIndexDocument == 1165 ? 1375 : 1378)) pSetAllLines(2);
    });
    AclUndoConfirm = fAddAction("AclUndoConfirm", QStringLiteral("لفو تاييد"), [this] {
        if (!fAccessDenied(QStringLiteral("تایید"), vIndexDocument == 1165 ? 1375 : 1378)) pSetAllLines(1);
    });
    AclCancelRqst = fAddAction("AclCancelRqst", QStringLiteral("ابطال درخواست"), [this] {
        if (!fAccessDenied(QStringLiteral("ابطال"), vIndexDocument == 1165 ? 1376 : 1379)) pSetAllLines(3);
    });
    AclClose =
        fAddAction("AclClose", QStringLiteral("اختتام /برگشت از اختتام"), [this] { AclCloseExecute(); });
    AclCloseLine = fAddAction("AclCloseLine", QStringLiteral("اختتام سطر"), [this] { pCloseLine(false); });
    AclReopenLine =
        fAddAction("AclReopenLine", QStringLiteral("برگشت سطر از اختتام"), [this] { pCloseLine(true); });
    pAddPrintActions(QStringLiteral("پیش نمایش چاپ"), QStringLiteral("طراحی چاپ"));
    AclExportToExcell = fAddAction("AclExportToExcell", QStringLiteral("خروجی اکسل"), [this] { pExport(); });
    AclImportExcel =
        fAddAction("AclImportExcel", QStringLiteral("ورودي از اکسل"), [this] { AclImportExcelExecute(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclFullDes = fAddAction("AclFullDes", QStringLiteral("توضيحات"), [this] { AclFullDesExecute(); });
    AclAttach = fAddAction("AclAttach", QStringLiteral("ضميمه"), [this] { AclAttachExecute(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclInsert, AclDel, AclPrinting,
                         AclPrintPreview, AclPrintSetup, AclExportToExcell, AclFirst, AclBack, AclNext,
                         AclLast, AclExit});
    // The confirmation, closing, input and search actions in a row of their own, so the window keeps to
    // the screen's width.
    auto *actions = new QToolBar(this);
    actions->addActions({AclConfirmAll, AclUndoConfirm, AclCancelRqst, AclClose, AclCloseLine, AclReopenLine,
                         AclImportExcel, AclFilter, AclFullDes, AclAttach});
    pLayOut({toolBar, actions});

    ADO_Exportation.setSql(OrderBuyData::fRowsSql());
    pMoveOnEnter();
    pBindDocument({MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_NeedDate, MyEdit_ConfDate,
                   MyEdit_CodeCostCenter, MyEdit_CodeProject, MyEdit_Title, BitBtn_CostCenter, BitBtn_Project,
                   BitBtn_Formal},
                  {MyDBGrid_ListHead});
    connect(MyDBGrid_ListHead, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });
    resize(1200, 680);
}

void TForm_Clr_OrderBuy::pManagerForm(bool vRqst, const QString &vIndex)
{
    vIndexDocument = vIndex.toInt() == 1166 ? 1166 : 1165;
    const bool order = vIndexDocument == 1166;
    setWindowTitle(order
                       ? (vRqst ? QStringLiteral("ثبت سفارش  کالا") : QStringLiteral("تایید ثبت سفارش کالا"))
                       : (vRqst ? QStringLiteral("درخواست خرید") : QStringLiteral("تایید درخواست خرید")));
    Label_DocumentNo->setText(order ? QStringLiteral("شماره سفارش :") : QStringLiteral("شماره درخواست :"));
    Label_DocumentDate->setText(order ? QStringLiteral("تاریخ سفارش :") : QStringLiteral("تـاريخ درخواست :"));
    MyDBGrid_Exportation->Columns()
        .Items(obAdvertNo)
        ->Title()
        .SetCaption(order ? QStringLiteral("درخواست خرید کالا") : QStringLiteral("درخواست کالا از انبار"));
    pSetMode(vRqst, order ? 1350 : 1341, order ? 1351 : 1342, order ? 1352 : 1343, order ? 1377 : 1374,
             QStringLiteral("ويرايش"));
    for (QAction *action : {AclConfirmAll, AclUndoConfirm, AclCancelRqst})
        action->setVisible(!vRqst);
    for (QAction *action : {AclClose, AclCloseLine, AclReopenLine})
        action->setVisible(!vRqst && order);
    Panel_Stock->setVisible(!order);
    // Orders show no state, requester or cost-centre code in the list; requests no project name.
    TDBGridColumns &listColumns = MyDBGrid_ListHead->Columns();
    for (int i : {4, 5, 6, 7})
        listColumns.Items(i)->SetVisible(!order);
    listColumns.Items(10)->SetVisible(order);
    pTickOpeningStates();
    CheckBox_Close->setVisible(order);
    pReadHeaders();
    ADO_Head.last();
    AclSearchExecute();
}

void TForm_Clr_OrderBuy::pReadHeaders()
{
    QStringList states;
    for (int state : fTickedStates())
        states << QString::number(state);
    const SqlStatement heads = OrderBuyData::fHeadRows(vIndexDocument, states);
    fOpenHeaders(heads.sql, heads.values, OrderBuyData::fFilterSql(), QStringLiteral("h.DocumentNo"));
}

QVariantMap TForm_Clr_OrderBuy::fHeaderValues()
{
    return {{QStringLiteral("IndexDocument"), vIndexDocument},
            {QStringLiteral("Version"), vNew ? 0 : vVersion},
            {QStringLiteral("DocumentNo"), MyEdit_DocumentNo->text().toInt()},
            {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
            {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
            {QStringLiteral("NeedDate"), MyEdit_NeedDate->text()},
            {QStringLiteral("Title"), MyEdit_Title->text()},
            {QStringLiteral("RefCostCenter"), vRefCostCenter},
            {QStringLiteral("RefProject"), vRefProject},
            {QStringLiteral("RefFormal"), vRefFormal},
            {QStringLiteral("FullDes"), vFullDes}};
}

void TForm_Clr_OrderBuy::AclFetchExecute()
{
    const DataSet &h = ADO_Head;
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    vState = h.value(QStringLiteral("IndexStatus")).toInt();
    vVersion = h.value(QStringLiteral("Version")).toInt();
    vRefCostCenter = h.value(QStringLiteral("RefCostCenter")).toInt();
    vRefProject = h.value(QStringLiteral("RefProject")).toInt();
    vRefFormal = h.value(QStringLiteral("RefFormal")).toInt();
    const std::pair<TMyEdit *, const char *> fields[] = {{MyEdit_DocumentNo, "DocumentNo"},
                                                         {MyEdit_DocumentDate, "DocumentDate"},
                                                         {MyEdit_NeedDate, "NeedDate"},
                                                         {MyEdit_ConfDate, "ConfDate"},
                                                         {MyEdit_CodeCostCenter, "CodeCostCenter"},
                                                         {MyEdit_NameCostCenter, "NameCostCenter"},
                                                         {MyEdit_CodeProject, "CodeProject"},
                                                         {MyEdit_NameProject, "NameProject"},
                                                         {MyEdit_CodeFormal, "CodeFormal"},
                                                         {MyEdit_NameFormal, "NameFormal"},
                                                         {MyEdit_Title, "Title"}};
    for (const auto &[edit, field] : fields)
        edit->setText(h.asString(QLatin1String(field)));
    StaticText_Issuant->setText(h.asString(QStringLiteral("Issuant")));
    StaticText_Seconder->setText(h.asString(QStringLiteral("Seconder")));
    StaticText_State->setText(h.asString(QStringLiteral("Status")));
    vFullDes = h.asString(QStringLiteral("FullDes"));
}

void TForm_Clr_OrderBuy::AclClearExecute()
{
    vRecNo = vVersion = vRefCostCenter = vRefProject = vRefFormal = 0;
    vState = 1;
    for (TMyEdit *edit :
         {MyEdit_DocumentNo, MyEdit_ConfDate, MyEdit_CodeCostCenter, MyEdit_NameCostCenter,
          MyEdit_CodeProject, MyEdit_NameProject, MyEdit_CodeFormal, MyEdit_NameFormal, MyEdit_Title})
        edit->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    MyEdit_NeedDate->setText(Session.TodaySolar);
    StaticText_Issuant->setText(Session.UserLoginName);
    StaticText_Seconder->clear();
    StaticText_State->setText(QStringLiteral("موقت"));
    vFullDes.clear();
}

void TForm_Clr_OrderBuy::AclNewExecute()
{
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclClearExecute();
    pAppendRow();
    PageControl->setCurrentIndex(0);
    MyEdit_DocumentDate->setFocus();
}

void TForm_Clr_OrderBuy::AclEditExecute()
{
    if (vRecNo == 0) return;
    if (vRequest && vState != 1) {
        pMsgError(vIndexDocument == 1165 ? QStringLiteral("درخواست در وضعیت تایید می باشد.")
                                         : QStringLiteral("سفارش در وضعیت تایید می باشد."));
        return;
    }
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) return;
    PageControl->setCurrentIndex(0);
    if (!vRequest) {
        MyEdit_ConfDate->setText(Session.TodaySolar);
        MyEdit_ConfDate->setFocus();
    }
}

void TForm_Clr_OrderBuy::pSave()
{
    ADO_Exportation.checkBrowseMode();
    const QStringList fields =
        vRequest ? QStringList{QStringLiteral("DRecNo"),      QStringLiteral("RecNoAdvert"),
                               QStringLiteral("RNBarCode"),   QStringLiteral("KindOfService"),
                               QStringLiteral("RNObject"),    QStringLiteral("RNScruple"),
                               QStringLiteral("RqstQty"),     QStringLiteral("DRefCostCenter"),
                               QStringLiteral("DRefProject"), QStringLiteral("Des")}
                 : QStringList{QStringLiteral("DRecNo"), QStringLiteral("DIndexStatus"),
                               QStringLiteral("Qty"), QStringLiteral("Des")};
    const QList<QVariantMap> lines = fLineValues(fields);
    pSaveThrough([&] {
        if (vRequest) {
            QVariantMap header = fHeaderValues();
            header.insert(QStringLiteral("RecNo"), vNew ? 0 : vRecNo);
            vRecNo = OrderBuyData::fSave(header, lines);
        } else {
            OrderBuyData::pConfirm(vRecNo, vIndexDocument, vVersion, vState, MyEdit_ConfDate->text(), lines);
        }
    });
}

void TForm_Clr_OrderBuy::pDelete()
{
    OrderBuyData::pDelete(vRecNo, vIndexDocument, vVersion);
}

void TForm_Clr_OrderBuy::pManageLock()
{
    const bool editing = fEditing();
    const bool issuing = editing && vRequest;
    for (QWidget *w : std::initializer_list<QWidget *>{
             MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_NeedDate, MyEdit_CodeCostCenter,
             MyEdit_CodeProject, MyEdit_Title, BitBtn_CostCenter, BitBtn_Project, BitBtn_Formal})
        w->setEnabled(issuing);
    MyEdit_ConfDate->setEnabled(editing && !vRequest);
    for (QAction *action : {AclConfirmAll, AclUndoConfirm, AclCancelRqst})
        action->setEnabled(editing && !vRequest);
    for (QAction *action : {AclClose, AclCloseLine, AclReopenLine})
        action->setEnabled(!editing && !vRequest && vRecNo != 0);
    AclInsert->setEnabled(issuing);
    AclDel->setEnabled(issuing);
    AclFullDes->setEnabled(editing || vRecNo != 0);
    AclAttach->setEnabled(!editing && vRecNo != 0);
    AclImportExcel->setVisible(vRequest);
    AclImportExcel->setEnabled(!editing && vRequest &&
                               (!ADO_Exportation.isOpen() || ADO_Exportation.isEmpty()));
    if (!editing) {
        // A closed order is reopened first; issuing changes only temporary documents.
        AclEdit->setEnabled(AclEdit->isEnabled() && vRecNo != 0 && (vRequest ? vState == 1 : vState != 4));
        AclDelete->setEnabled(AclDelete->isEnabled() && vRecNo != 0 && vRequest && vState == 1);
    }
    pApplyEditable();
}

void TForm_Clr_OrderBuy::pApplyEditable()
{
    const auto [editing, open, hasItem, noSource, confirmed] = fLineFacts();
    const bool service = fServiceLine();
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        bool editable = false;
        if (editing && vRequest)
            // A service has no barcode and one unit.
            editable = ((i == obKindOfName || i == obCodeObject || i == obNameObject) && noSource) ||
                       (i == obBarCode && noSource && !service) ||
                       (i == obNameScruple && hasItem && !service) ||
                       ((i == obRqstQty || i == obDes) && hasItem) ||
                       ((i == obCodeCostCenter || i == obCodeProject) && hasItem && noSource);
        else if (editing)
            editable = (i == obQty && confirmed) || (i == obDes && hasItem);
        columns.Items(i)->SetReadOnly(!editable);
    }
}

void TForm_Clr_OrderBuy::AclFullDesExecute()
{
    pFullDes(vFullDes, fEditing() && vRequest);
}

void TForm_Clr_OrderBuy::AclAttachExecute()
{
    if (vRecNo == 0 || fEditing()) return;
    RqstPickers::pAttachFiles(this, vRecNo, vIndexDocument, vIndexDocument == 1166 ? 1351 : 1342);
}

void TForm_Clr_OrderBuy::pManageBottom()
{
    for (QLabel *label : {Label_StockQty, Label_ConfQty, Label_OrderQty, Label_FullRqstQty, Label_LowQty,
                          Label_PriScruple, Label_LineCostCenter, Label_LineProject})
        label->clear();
    if (vIndexDocument != 1165 || !ADO_Exportation.isOpen() || ADO_Exportation.isEmpty()) return;
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    Label_LineCostCenter->setText(ADO_Exportation.asString(QStringLiteral("NameCostCenter")));
    Label_LineProject->setText(ADO_Exportation.asString(QStringLiteral("NameProject")));
    // A service has no stock.
    if (item == 0 || fServiceLine()) return;
    try {
        Label_PriScruple->setText(OrderBuyData::fMainUnitName(item));
        const OrderBuyStock stock = OrderBuyData::fStock(item);
        Label_StockQty->setText(fFormatNumber(stock.Stock));
        Label_ConfQty->setText(fFormatNumber(stock.Confirmed));
        Label_OrderQty->setText(fFormatNumber(stock.InTransit));
        Label_FullRqstQty->setText(fFormatNumber(stock.Requested));
        Label_LowQty->setText(fFormatNumber(stock.Shortage));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_OrderBuy::pAppendRow()
{
    if (!fAppendLine()) return;
    ADO_Exportation.setValue(QStringLiteral("DRecNo"), 0);
    ADO_Exportation.setValue(QStringLiteral("DIndexStatus"), 1);
    ADO_Exportation.setValue(QStringLiteral("Status"), fLineStateName(1));
    ADO_Exportation.setValue(QStringLiteral("KindOfService"), 1);
    ADO_Exportation.setValue(QStringLiteral("KindOfName"), KindNames[1]);
    ADO_Exportation.post();
    MyDBGrid_Exportation->SetSelectedIndex(obCodeObject);
    pApplyEditable();
}

bool TForm_Clr_OrderBuy::fServiceLine() const
{
    return ADO_Exportation.isOpen() && !ADO_Exportation.isEmpty() &&
           ADO_Exportation.value(QStringLiteral("KindOfService")).toInt() == 2;
}

void TForm_Clr_OrderBuy::pSetKind(int kind)
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    const bool changed = ADO_Exportation.value(QStringLiteral("KindOfService")).toInt() != kind;
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("KindOfService"), kind);
    ADO_Exportation.setValue(QStringLiteral("KindOfName"), KindNames[kind]);
    // An item's key is no service's: the line is entered again.
    if (changed)
        for (const char *field : {"RNObject", "CodeObject", "NameObject", "RNScruple", "NameScruple",
                                  "PriScruple", "ForScruple", "Each", "Equal", "RNBarCode", "BarCode"})
            ADO_Exportation.setValue(QLatin1String(field), QVariant());
    ADO_Exportation.post();
    pApplyEditable();
    pManageBottom();
}

void TForm_Clr_OrderBuy::pLineChanged()
{
    pApplyEditable();
    pManageBottom();
}

void TForm_Clr_OrderBuy::pEnterOnGrid()
{
    pCellEdited(MyDBGrid_Exportation->SelectedIndex(), true);
}

int TForm_Clr_OrderBuy::fNextLineColumn() const
{
    return obAdvertNo;
}

void TForm_Clr_OrderBuy::pAfterLastLine()
{
    if (vRequest) pAppendRow();
}

void TForm_Clr_OrderBuy::pCellEdited(int column, bool enter)
{
    if (!fEditing() || !ADO_Exportation.isOpen() || ADO_Exportation.isEmpty()) return;
    // A barcode or code that found no item, a name without a code or a line without a unit keeps the cursor.
    const auto filled = [this](const char *field) {
        return !ADO_Exportation.asString(QLatin1String(field)).isEmpty();
    };
    if ((column == obNameObject && !filled("CodeObject")) ||
        (column == obNameScruple && !filled("NameScruple")))
        enter = false;
    if (column == obKindOfName) {
        const QString kind = ADO_Exportation.asString(QStringLiteral("KindOfName")).trimmed();
        pSetKind(kind == QStringLiteral("2") || kind == KindNames[2] ? 2 : 1);
    } else if (column == obCodeObject || column == obBarCode) {
        const QString code =
            ADO_Exportation
                .asString(column == obBarCode ? QStringLiteral("BarCode") : QStringLiteral("CodeObject"))
                .trimmed();
        const bool found =
            !code.isEmpty() && (column == obBarCode ? RqstPickers::fFillBarcode(ADO_Exportation, code)
                                : fServiceLine()    ? RqstPickers::fFillService(ADO_Exportation, code)
                                                    : RqstPickers::fFillItem(ADO_Exportation, code));
        if (!code.isEmpty()) enter = false;
        if (found) {
            if (vIndexDocument == 1165 && ADO_Exportation.value(QStringLiteral("DRefCostCenter")).isNull()) {
                ADO_Exportation.edit();
                pTakeHeaderCentre();
                ADO_Exportation.post();
            }
            MyDBGrid_Exportation->SetSelectedIndex(obRqstQty);
        }
    } else if (column == obCodeCostCenter || column == obCodeProject) {
        pLineCentreEdited(column == obCodeCostCenter);
    } else if (column == obRqstQty || column == obQty) {
        pFormatQuantity(column == obRqstQty ? QStringLiteral("RqstQty") : QStringLiteral("Qty"), false);
    }
    pApplyEditable();
    pManageBottom();
    if (enter) pJumpNextColumn();
}

void TForm_Clr_OrderBuy::pShowList()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    const int column = MyDBGrid_Exportation->SelectedIndex();
    if (!vRequest) {
        if (column == obStatus) pPickState();
        return;
    }
    if (column == obAdvertNo) return pPickSource();
    if (MyDBGrid_Exportation->Columns().Items(column)->ReadOnly()) return;
    if (column == obKindOfName) return pSetKind(fServiceLine() ? 1 : 2);
    if (column == obNameScruple) {
        fPickLineUnit();
        return;
    }
    if (column == obCodeCostCenter || column == obCodeProject) {
        if (fPickLineCentre(column == obCodeCostCenter)) pCellEdited(column);
        return;
    }
    if (column != obCodeObject && column != obNameObject && column != obBarCode) return;
    const bool barcode = column == obBarCode;
    const bool service = fServiceLine();
    const QStringList codes = barcode   ? RqstPickers::fPickBarcodes(this)
                              : service ? RqstPickers::fPickServices(this, column == obNameObject)
                                        : RqstPickers::fPickItems(this, column == obNameObject);
    const int first = ADO_Exportation.recNo();
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0) {
            pAppendRow();
            if (service) pSetKind(2);
        }
        ADO_Exportation.edit();
        ADO_Exportation.setValue(barcode ? QStringLiteral("BarCode") : QStringLiteral("CodeObject"),
                                 codes[i]);
        ADO_Exportation.post();
        pCellEdited(barcode ? obBarCode : obCodeObject);
    }
    if (!codes.isEmpty()) ADO_Exportation.setRecNo(first);
}

void TForm_Clr_OrderBuy::pPickSource()
{
    // The open goods request rows (requests) or confirmed purchase request lines (orders); the server
    // checks what is open again when the document is saved.
    const bool order = vIndexDocument == 1166;
    QList<std::pair<QString, QString>> columns{
        {QStringLiteral("DocumentNo"), QStringLiteral("شماره درخواست")},
        {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ درخواست")},
        {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
        {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
        {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی کالا")},
        {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
        {QStringLiteral("Debris"), QStringLiteral("مانده")}};
    if (order)
        columns.insert(2, {QStringLiteral("ConfDate"), QStringLiteral("تاریخ تایید")});
    else
        columns.insert(6, {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")});
    const QList<QVariantMap> chosen =
        RqstPickers::fPickOpenRows(this, order ? 1165 : 1163, vIndexDocument, MyEdit_DocumentDate->text(),
                                   QStringLiteral("لیست درخواست کالا"), columns, width() - 20);
    const int first = ADO_Exportation.recNo();
    for (int i = 0; i < chosen.size(); ++i) {
        if (i > 0) pAppendRow();
        const QVariantMap &b = chosen[i];
        ADO_Exportation.edit();
        for (const char *field :
             {"RNObject", "CodeObject", "NameObject", "RNScruple", "NameScruple", "RNBarCode"})
            ADO_Exportation.setValue(QLatin1String(field), b.value(QString::fromLatin1(field).toLower()));
        const int kind = b.value(QStringLiteral("kindofservice")).toInt() == 2 ? 2 : 1;
        ADO_Exportation.setValue(QStringLiteral("KindOfService"), kind);
        ADO_Exportation.setValue(QStringLiteral("KindOfName"), KindNames[kind]);
        ADO_Exportation.setValue(QStringLiteral("RecNoAdvert"), b.value(QStringLiteral("drecno")));
        ADO_Exportation.setValue(QStringLiteral("AdvertNo"), b.value(QStringLiteral("documentno")));
        ADO_Exportation.setValue(QStringLiteral("RqstQty"),
                                 fQuantityText(b.value(QStringLiteral("debris")), false));
        if (order) {
            ADO_Exportation.setValue(QStringLiteral("DRefCostCenter"),
                                     b.value(QStringLiteral("rncostcenter")));
            ADO_Exportation.setValue(QStringLiteral("DRefProject"), b.value(QStringLiteral("rnproject")));
            ADO_Exportation.setValue(QStringLiteral("NameProject"), b.value(QStringLiteral("nameproject")));
            ADO_Exportation.setValue(QStringLiteral("Des"), b.value(QStringLiteral("des")));
        } else {
            pTakeHeaderCentre();
        }
        ADO_Exportation.post();
    }
    if (!chosen.isEmpty()) ADO_Exportation.setRecNo(first);
    pApplyEditable();
    pManageBottom();
}

void TForm_Clr_OrderBuy::pTakeHeaderCentre()
{
    pPutLineCentre(true, vRefCostCenter, MyEdit_CodeCostCenter->text(), MyEdit_NameCostCenter->text());
    pPutLineCentre(false, vRefProject, MyEdit_CodeProject->text(), MyEdit_NameProject->text());
}

void TForm_Clr_OrderBuy::pPickState()
{
    const std::optional<int> chosen = fPickLineState(QStringLiteral("وضعیت درخواست خرید کالا"));
    if (!chosen) return;
    const int state = *chosen;
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("DIndexStatus"), state);
    ADO_Exportation.setValue(QStringLiteral("Status"), fLineStateName(state));
    if (state == 3) ADO_Exportation.setValue(QStringLiteral("Qty"), QVariant());
    ADO_Exportation.post();
    pApplyEditable();
}

void TForm_Clr_OrderBuy::pSetAllLines(int state)
{
    if (!fEditing() || vRequest) return;
    pEveryLine([&] {
        ADO_Exportation.setValue(QStringLiteral("DIndexStatus"), state);
        ADO_Exportation.setValue(QStringLiteral("Status"), fLineStateName(state));
        ADO_Exportation.setValue(QStringLiteral("Qty"),
                                 state == 2 ? ADO_Exportation.value(QStringLiteral("RqstQty")) : QVariant());
    });
    vState = state;
    StaticText_State->setText(fDocumentStateName(state));
    pApplyEditable();
}

void TForm_Clr_OrderBuy::AclCloseExecute()
{
    if (fEditing() || vRequest || vIndexDocument != 1166 || vRecNo == 0 || ADO_Exportation.isEmpty() ||
        fAccessDenied(QStringLiteral("اختتام یا برگشت از اختتام"), 1385))
        return;
    bool reopen = false;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        const int state = ADO_Exportation.valueAt(row, QStringLiteral("DIndexStatus")).toInt();
        if (state == 4) {
            if (fMsgYesNo(QStringLiteral("آیا می خواهید سند از وضعیت اختتام خارج شود.")) != mrYes) return;
            reopen = true;
            break;
        }
        if (state != 2) {
            pMsgError(QStringLiteral("سند بایستی در وضعیت تایید باشد."));
            return;
        }
    }
    const int recNo = vRecNo;
    fInTransaction([&] { OrderBuyData::fClose(recNo, vVersion, 0, reopen); });
    pReload(recNo);
}

void TForm_Clr_OrderBuy::pCloseLine(bool reopen)
{
    if (fEditing() || vRequest || vIndexDocument != 1166 || ADO_Exportation.isEmpty() ||
        ADO_Exportation.value(QStringLiteral("Row")).toInt() == 0 ||
        fAccessDenied(QStringLiteral("اختتام یا برگشت از اختتام"), 1385))
        return;
    const int state = ADO_Exportation.value(QStringLiteral("DIndexStatus")).toInt();
    if (state != 2 && state != 4) {
        pMsgError(QStringLiteral("سند بایستی در وضعیت تایید باشد."));
        return;
    }
    if (reopen &&
        (state != 4 || fMsgYesNo(QStringLiteral("آیا می خواهید سند از وضعیت اختتام خارج شود.")) != mrYes))
        return;
    const int recNo = vRecNo;
    const int line = ADO_Exportation.value(QStringLiteral("DRecNo")).toInt();
    fInTransaction([&] { OrderBuyData::fClose(recNo, vVersion, line, reopen); });
    pReload(recNo);
}

void TForm_Clr_OrderBuy::pPrint(int mode)
{
    if (fEditing() || ADO_Head.isEmpty() || fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    QStringList keys;
    for (int key : fPrintKeys(vRecNo))
        keys << QString::number(key);
    const bool order = vIndexDocument == 1166;
    const QString formName =
        vRequest ? (order ? QStringLiteral("Rep_Clr_OrderBuy") : QStringLiteral("Rep_Clr_RqstBuy"))
                 : (order ? QStringLiteral("Rep_Clr_ConfOrderBuy") : QStringLiteral("Rep_Clr_ConfRqstBuy"));
    try {
        DataSet rows;
        const SqlStatement printed = OrderBuyData::fPrintRows(keys);
        rows.setSql(printed.sql, printed.values);
        rows.open();
        pReportQuery(mode, formName, windowTitle(), rows);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_OrderBuy::pExport()
{
    // Number / date / cost centre / project, each with its caption as the window shows it.
    const QString title = Label_DocumentNo->text() + MyEdit_DocumentNo->text() + QStringLiteral(" / ") +
                          Label_DocumentDate->text() + MyEdit_DocumentDate->text() + QStringLiteral(" / ") +
                          QStringLiteral("مرکز مسئوليت :") + MyEdit_NameCostCenter->text() +
                          QStringLiteral(" / ") + QStringLiteral("فعالیت:") + MyEdit_NameProject->text();
    pExportTo(title);
}

void TForm_Clr_OrderBuy::AclImportExcelExecute()
{
    if (fEditing() || !vRequest ||
        fAccessDenied(QStringLiteral("ايجاد"), vIndexDocument == 1166 ? 1350 : 1341))
        return;
    if (ClrExcelImport::fRun(
            this, OrderBuyData::fImportColumns(), QStringLiteral("فرمت ورودی از اکسل رسید و حواله های انبار"),
            [this](const QList<QVariantMap> &rows) { return OrderBuyData::fImport(vIndexDocument, rows); }))
        pReload(vRecNo);
}

void TForm_Clr_OrderBuy::AclFilterExecute()
{
    pOrderFilter(QStringLiteral("ردیف,کد,عنوان"), QStringLiteral("d.RNObject"), QStringLiteral("کالا"),
                 QStringLiteral("Tbl_Clr_DefineObject"), QStringLiteral("RecNo,CodeObject,NameObject"));
}

void pRegisterOrderBuyForm()
{
    pRegisterOrderForm<TForm_Clr_OrderBuy>("TForm_Clr_OrderBuy");
}
