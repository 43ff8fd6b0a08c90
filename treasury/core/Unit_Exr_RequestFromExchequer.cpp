#include "core/Unit_Exr_RequestFromExchequer.h"
#include "core/Unit_Exr_ExchequerCircuit.h"
#include "core/Unit_Exr_PurchasePurposes.h"
#include "core/Unit_Exr_RequestFromExchequerData.h"
#include "core/Unit_Exr_RequestFromExchequerList.h"
#include "core/Unit_Exr_SelectForPayment.h"
#include "data/Registry.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_AttachFile.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
enum RequestColumn
{
    ColRow,
    ColRequestAmount,
    ColValuta,
    ColDes,
    ColNeedDate,
    ColRecipient,
    ColStatus,
    ColConfirmedAmount,
    ColKind,
    ColAdvertNo,
    ColPaidAmount,
    ColRemainAmount
};
const QString RequestPaid = QStringLiteral("بر مبنای درخواست سند خزانه داری صادر شده!");
const QString RequestApproved = QStringLiteral("یک یا تعدادی از درخواست ها تایید شده است!");

bool fRequestHasDigits(const QString &text)
{
    return text.contains(QRegularExpression(QStringLiteral("[0-9]")));
}
} // namespace

TForm_Exr_RequestFromExchequer::TForm_Exr_RequestFromExchequer(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_RequestFromExchequer"));
    setWindowTitle(QStringLiteral("درخواست پرداخت"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};
    for (Verb verb : {Verb::New, Verb::Edit, Verb::Delete, Verb::Save})
        pSetRight(verb, 120);

    ADO_Head = new DataSet(this);
    ADO_Details = new DataSet(this);
    ADO_Details->setUniqueTable(QStringLiteral("Tbl_Exr_RequestFromExchequerDetails"));
    ADO_Seconders = new DataSet(this);

    auto edit = [this](int maxLength = 0) {
        auto *box = new TMyEdit(this);
        if (maxLength) box->setMaxLength(maxLength);
        return box;
    };
    MyEdit_RequestDate = edit();
    MyEdit_RequestDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_RequestNo = edit();
    MyEdit_RequestNo->setReadOnly(true);
    MyEdit_NameFormal = edit();
    MyEdit_StepsTitle = edit();
    MyEdit_NameCostCenter = edit();
    MyEdit_NameGroupCost = edit();
    MyEdit_NameProject = edit();
    MyEdit_NameGroupProject = edit();
    for (TMyEdit *shown : {MyEdit_NameFormal, MyEdit_StepsTitle, MyEdit_NameCostCenter, MyEdit_NameGroupCost,
                           MyEdit_NameProject, MyEdit_NameGroupProject})
        shown->setReadOnly(true);
    MyEdit_Des = edit(1000);

    AclFormals = fAddAction("AclFormals", QStringLiteral("لیست اشخاص"), [this] {
        TForm_MultiList list(this);
        list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست اشخاص"),
                      QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                      QStringLiteral("عنوان"), fExrRequestersCondition(),
                      false);
        fShowFormModal(list);
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return;
        list.ADO_MultiList->setRecNo(chosen.first());
        pSetRequester(list.ADO_MultiList->value(QStringLiteral("RecNo")),
                      list.ADO_MultiList->asString(QStringLiteral("NameFormal")));
    });
    AclSelectSteps = fAddAction("AclSelectSteps", QStringLiteral("فرایند های تایید"), [this] {
        TForm_MultiList list(this);
        list.FormInit(QStringLiteral("Tbl_Exr_RequestSeconderStepsHead"), QStringLiteral("فرایند های تایید"),
                      QStringLiteral("Id"), QStringLiteral("کد"), QStringLiteral("Title"),
                      QStringLiteral("عنوان"), fExrActiveProcessesCondition(), false);
        fShowFormModal(list);
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return;
        list.ADO_MultiList->setRecNo(chosen.first());
        pSetSteps(list.ADO_MultiList->value(QStringLiteral("Id")),
                  list.ADO_MultiList->asString(QStringLiteral("Title")));
    });
    // The cost centre and the project: the detail-account picker of their kind.
    auto pickDetail = [this](int kind, const QString &title) {
        TForm_Acc_SelectFormal picker(this);
        SelectFormalFilter filter;
        filter.kinds = {kind};
        picker.pManageForm(kind == 4 ? QStringLiteral("Tbl_Acc_DefineCostCenter")
                                     : QStringLiteral("Tbl_Acc_DefineProject"),
                           title, filter, false);
        fShowFormModal(picker);
        if (picker.vCodeFormal.isEmpty()) return;
        if (kind == 4)
            pSetCostCenter(picker.vRNFormal, picker.vNameFormal, picker.vRNGroupFormal);
        else
            pSetProject(picker.vRNFormal, picker.vNameFormal, picker.vRNGroupFormal);
    };
    AclSelectCostCenter = fAddAction("AclSelectCostCenter", QStringLiteral("لیست مراکز مسئولیت"),
                                     [pickDetail] { pickDetail(4, QStringLiteral("لیست مراکز مسئولیت")); });
    AclSelectProject = fAddAction("AclSelectProject", QStringLiteral("لیست فعالیتها"),
                                  [pickDetail] { pickDetail(5, QStringLiteral("لیست فعالیتها")); });
    AclNewRow = fAddAction("AclNewRow", QStringLiteral("ردیف جدید"), [this] { pNewRow(); });
    AclDelRow = fAddAction("AclDelRow", QStringLiteral("حذف ردیف"), [this] { pDelRow(); });
    AclSelectItem = fAddAction(
        "AclSelectItem", QStringLiteral("انتخاب"), [this] { pPickColumn(); }, Qt::Key_F7);
    // The request list picks a request to show, or decides on this one's lines.
    auto listed = [this](int type) {
        TForm_Exr_RequestFromExchequerList list(this);
        list.pManageForm(type, type == 2 ? vId.toInt() : 0);
        fShowFormModal(list);
        if (list.vIdToShow != 0) vId = QString::number(list.vIdToShow);
        if (!vId.isEmpty()) pShowRequest();
    };
    AclList = fAddAction(
        "AclList", QStringLiteral("لیست"), [listed] { listed(1); }, QKeySequence(Qt::CTRL | Qt::Key_D));
    AclConfirm = fAddAction(
        "AclConfirm", QStringLiteral("تایید درخواست"),
        [this, listed] {
            if (!vId.isEmpty()) listed(2);
        },
        QKeySequence(Qt::CTRL | Qt::Key_F));
    AclSelectForPayment =
        fAddAction("AclSelectForPayment", QStringLiteral("نمایش بابتها"), [this] { pSelectForPayment(); });
    AclSelectForPayment->setVisible(fExrPurchasePurposes() != nullptr);
    AclExport = fAddAction("AclExport", QStringLiteral("ارسال به اکسل"), [this] {
        const QString title = QStringLiteral("لیست ") + windowTitle();
        pExrExportGrid(this, ADO_Details, MyDBGrid_Details, title, title, title);
    });
    AclAttachFile = fAddAction("AclAttachFile", QStringLiteral("الحاق فایل"), [this] {
        const QString path = fOpenFileDialog(this, QStringLiteral("الحاق فایل"), FileFilter::fAllFiles());
        if (!path.isEmpty()) pAttachFile(path);
    });
    AclOpenFile = fAddAction("AclOpenFile", QStringLiteral("مشاهده فایل"), [this] {
        if (const QString path = fOpenFile(); !path.isEmpty()) Attachment::fOpenFile(path);
    });
    AclRemoveFile = fAddAction("AclRemoveFile", QStringLiteral("حذف فایل"), [this] { pRemoveFile(); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پیش نمایش چاپ"), [this] { pPrint(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحی چاپ"), [this] { pPrint(3); });
    for (QAction *print : {AclPrintPreview, AclPrintSetup})
        connect(AclPrinting, &QAction::enabledChanged, print, &QAction::setEnabled);
    AclNew->setText(QStringLiteral("ایجاد"));
    AclEdit->setText(QStringLiteral("ویرایش"));
    AclOk->setText(QStringLiteral("تایید"));
    AclUndo->setText(QStringLiteral("لغو"));
    AclDelete->setText(QStringLiteral("حذف"));
    AclExit->setText(QStringLiteral("خروج"));

    MyDBGrid_Details = new TMyDBGrid(this);
    MyDBGrid_Details->setObjectName(QStringLiteral("MyDBGrid_Details"));
    MyDBGrid_Details->SetDataSource(ADO_Details);
    const struct
    {
        const char *field;
        const char *title;
        int width;
    } columns[] = {{"Row", "ردیف", 40},
                   {"RequestAmount", "مبلغ درخواستی", 110},
                   {"NameValuta", "ارز", 70},
                   {"Des", "بابت", 200},
                   {"NeedDate", "تاریخ نیاز", 80},
                   {"Recipient", "دریافت کننده", 160},
                   {"Status", "وضعیت", 80},
                   {"ConfirmedAmount", "مبلغ تایید شده", 110},
                   {"Kind", "نوع درخواست", 110},
                   {"AdvertNo", "عطف حزانه", 70},
                   {"PaidAmount", "مبلغ پرداخت شده", 110},
                   {"RemainAmount", "مانده پرداخت نشده", 110}};
    for (const auto &c : columns) {
        TColumn *column = MyDBGrid_Details->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
        column->SetWidth(c.width);
    }
    for (int amount : {ColRequestAmount, ColConfirmedAmount, ColPaidAmount, ColRemainAmount})
        MyDBGrid_Details->Columns().Items(amount)->SetUseSaparator(true);
    for (int picked : {ColValuta, ColDes, ColRecipient})
        if (picked != ColDes || fExrPurchasePurposes())
            MyDBGrid_Details->Columns().Items(picked)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    for (int shown : {ColRow, ColValuta, ColRecipient, ColStatus, ColConfirmedAmount, ColKind, ColAdvertNo,
                      ColPaidAmount, ColRemainAmount})
        MyDBGrid_Details->Columns().Items(shown)->SetReadOnly(true);
    MyDBGrid_Details->SetShowFilterBar(true);
    connect(MyDBGrid_Details, &TMyDBGrid::OnEditButtonClick, this, [this] { AclSelectItem->trigger(); });
    // A column left writes the line's changes at once.
    connect(MyDBGrid_Details, &TMyDBGrid::OnColExit, this, [this] {
        try {
            ADO_Details->checkBrowseMode();
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    });
    connect(ADO_Details, &DataSet::currentChanged, this, [this] {
        pReadSeconders();
        pManageButtons();
    });

    MyDBGrid_Seconders = new TMyDBGrid(this);
    MyDBGrid_Seconders->setObjectName(QStringLiteral("MyDBGrid_Seconders"));
    MyDBGrid_Seconders->SetDataSource(ADO_Seconders);
    for (const auto &[field, title] :
         {std::pair{"PriorityNo", "اولویت"}, std::pair{"Sencender", "تایید کننده"},
          std::pair{"Status", "وضعیت"}, std::pair{"ConfirmeDate", "تاریخ تایید"},
          std::pair{"ConfirmedAmount", "مبلغ تایید شده"}}) {
        TColumn *column = MyDBGrid_Seconders->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(title));
    }
    MyDBGrid_Seconders->Columns().Items(4)->SetUseSaparator(true);
    MyDBGrid_Seconders->SetReadOnly(true);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar_Main"));
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclList, AclConfirm, AclPrinting,
                         AclPrintPreview, AclPrintSetup, AclExport, AclExit});
    // The "..." beside a box runs its pick action and follows its state.
    auto picked = [this](TMyEdit *box, QAction *pick) {
        auto *row = new QHBoxLayout;
        row->addWidget(box, 1);
        QToolButton *button =
            fPickerButton(pick->objectName().toLatin1().replace("Acl", "Btn").constData(), this);
        button->setToolTip(pick->text());
        button->setEnabled(pick->isEnabled());
        connect(button, &QToolButton::clicked, pick, &QAction::trigger);
        connect(pick, &QAction::enabledChanged, button, &QWidget::setEnabled);
        row->addWidget(button);
        return row;
    };
    auto *left = new QFormLayout;
    left->addRow(QStringLiteral("تاریخ درخواست:"), MyEdit_RequestDate);
    left->addRow(QStringLiteral("شماره درخواست:"), MyEdit_RequestNo);
    left->addRow(QStringLiteral("درخواست کننده:"), picked(MyEdit_NameFormal, AclFormals));
    left->addRow(QStringLiteral("فرایند تایید:"), picked(MyEdit_StepsTitle, AclSelectSteps));
    auto *right = new QFormLayout;
    auto *cost = picked(MyEdit_NameCostCenter, AclSelectCostCenter);
    cost->addWidget(MyEdit_NameGroupCost, 1);
    right->addRow(QStringLiteral("مرکز مسئوليت :"), cost);
    auto *project = picked(MyEdit_NameProject, AclSelectProject);
    project->addWidget(MyEdit_NameGroupProject, 1);
    right->addRow(QStringLiteral("مرکز فعالیت :"), project);
    right->addRow(QStringLiteral("توضیحات:"), MyEdit_Des);
    auto *attached = new QGroupBox(QStringLiteral("فایل ضمیمه"), this);
    auto *attachedBar = new QToolBar(attached);
    attachedBar->setOrientation(Qt::Vertical);
    attachedBar->addActions({AclAttachFile, AclOpenFile, AclRemoveFile});
    (new QVBoxLayout(attached))->addWidget(attachedBar);
    auto *header = new QHBoxLayout;
    header->addLayout(left, 1);
    header->addLayout(right, 2);
    header->addWidget(attached);

    auto *linesBar = new QToolBar(this);
    linesBar->setOrientation(Qt::Vertical);
    linesBar->addActions({AclNewRow, AclDelRow, AclSelectForPayment});
    auto *lines = new QHBoxLayout;
    lines->addWidget(linesBar);
    lines->addWidget(MyDBGrid_Details, 1);
    auto *seconders = new QGroupBox(QStringLiteral("تایید کنندگان"), this);
    auto *secondersLayout = new QVBoxLayout(seconders);
    secondersLayout->addWidget(MyDBGrid_Seconders);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(header);
    layout->addLayout(lines, 3);
    layout->addWidget(seconders, 2);

    vFields.bindText(MyEdit_RequestDate, QStringLiteral("RequestDate"));
    vFields.bindText(MyEdit_RequestNo, QStringLiteral("RequestNo"));
    vFields.bindText(MyEdit_NameFormal, QStringLiteral("NameFormal"));
    vFields.bindText(MyEdit_StepsTitle, QStringLiteral("StepsTitle"));
    vFields.bindText(MyEdit_NameCostCenter, QStringLiteral("NameCostCenter"));
    vFields.bindText(MyEdit_NameGroupCost, QStringLiteral("NameGroupCostFormal"));
    vFields.bindText(MyEdit_NameProject, QStringLiteral("NameProject"));
    vFields.bindText(MyEdit_NameGroupProject, QStringLiteral("NameGroupProjectFormal"));
    vFields.bindText(MyEdit_Des, QStringLiteral("Des"));
    addEditControls({MyEdit_RequestDate, MyEdit_Des});
    // Ok is on exactly while editing.
    connect(AclOk, &QAction::enabledChanged, this, [this] { pManageButtons(); });
    pReadList();
    setDataSet(ADO_Head);
    resize(1000, 620);
}

TForm_Exr_RequestFromExchequer::~TForm_Exr_RequestFromExchequer()
{
    setDataSet(nullptr);
}

void TForm_Exr_RequestFromExchequer::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!vId.isEmpty() && (ADO_Head->isEmpty() || ADO_Head->asString(QStringLiteral("Id")) != vId))
        pShowRequest();
}

void TForm_Exr_RequestFromExchequer::pShowRequest()
{
    pReadList();
    AclSearchExecute();
}

void TForm_Exr_RequestFromExchequer::pReadList()
{
    // Closing clears the window, vId with it.
    const int id = vId.toInt();
    ADO_Head->close();
    const SqlStatement head = fExrRequestHead(id);
    ADO_Head->setSql(head.sql, head.values);
    vId = id ? QString::number(id) : QString();
    ADO_Head->open();
    pReadDetails();
    if (ExrPurchasePurposes *purposes = fExrPurchasePurposes(); purposes && id) purposes->pRead(id);
}

void TForm_Exr_RequestFromExchequer::pReadDetails(const QVariant &keepLine)
{
    ADO_Details->close();
    const SqlStatement lines = fExrRequestLines(vId.isEmpty() ? 0 : vId.toInt());
    ADO_Details->setSql(lines.sql, lines.values);
    ADO_Details->open();
    if (keepLine.isValid()) ADO_Details->locate({QStringLiteral("Id")}, {keepLine});
    pReadSeconders();
    pManageButtons();
}

void TForm_Exr_RequestFromExchequer::pReadSeconders()
{
    ADO_Seconders->close();
    const SqlStatement approvers =
        fExrRequestApprovers(ADO_Details->isEmpty() ? 0 : ADO_Details->value(QStringLiteral("Id")).toInt());
    ADO_Seconders->setSql(approvers.sql, approvers.values);
    ADO_Seconders->open();
}

QVariant TForm_Exr_RequestFromExchequer::fLineId() const
{
    return ADO_Details->isEmpty() ? QVariant() : ADO_Details->value(QStringLiteral("Id"));
}

void TForm_Exr_RequestFromExchequer::pManageButtons()
{
    const bool editing = fEditing();
    const bool shown = !vId.isEmpty();
    AclNewRow->setEnabled(editing && shown);
    AclDelRow->setEnabled(shown && !ADO_Details->isEmpty());
    for (QAction *pick : {AclFormals, AclSelectCostCenter, AclSelectProject})
        pick->setEnabled(editing);
    AclSelectSteps->setEnabled(editing && ADO_Seconders->isEmpty());
    AclSelectItem->setEnabled(editing && !ADO_Details->isEmpty());
    AclList->setEnabled(!editing);
    AclConfirm->setEnabled(!editing && shown);
    AclSelectForPayment->setEnabled(shown && !ADO_Details->isEmpty());
    for (QAction *file : {AclAttachFile, AclOpenFile, AclRemoveFile})
        file->setEnabled(shown && !editing);
    // RequestApproved and cancelled lines stay as they were decided.
    MyDBGrid_Details->SetReadOnly(!editing || ADO_Details->isEmpty() ||
                                  ADO_Details->value(QStringLiteral("DIndexStatus")).toInt() > 1);
}

void TForm_Exr_RequestFromExchequer::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vId = ADO_Head->asString(QStringLiteral("Id"));
    vRNPersona = ADO_Head->value(QStringLiteral("RNPersona"));
    vRefIdSteps = ADO_Head->value(QStringLiteral("RefIdSteps"));
    vRNCostcenter = ADO_Head->value(QStringLiteral("RNCostcenter"));
    vRNProject = ADO_Head->value(QStringLiteral("RNProject"));
    vRNGroupCostFormal = ADO_Head->value(QStringLiteral("RNGroupCostFormal"));
    vRNGroupProjectFormal = ADO_Head->value(QStringLiteral("RNGroupProjectFormal"));
    if (MyEdit_RequestDate->text().isEmpty()) MyEdit_RequestDate->setText(Session.TodaySolar);
    QTimer::singleShot(0, this, [this] { pManageButtons(); });
}

void TForm_Exr_RequestFromExchequer::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vId.clear();
    for (QVariant *value : {&vRNPersona, &vRefIdSteps, &vRNCostcenter, &vRNProject, &vRNGroupCostFormal,
                            &vRNGroupProjectFormal})
        *value = QVariant();
    MyEdit_RequestDate->setText(Session.TodaySolar);
    QTimer::singleShot(0, this, [this] { pManageButtons(); });
}

// The request exists from here on, numbered by the server; Undo removes it again.
void TForm_Exr_RequestFromExchequer::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    QVariant id;
    if (!fInTransaction([&] {
            id = fExrNewRequest(Session.TodaySolar);
        }))
        return;
    vId = id.toString();
    vCreated = true;
    pShowRequest();
    vNew = true;
    pLock(false);
    pManageButtons();
    fSetFocus(MyEdit_RequestDate);
}

void TForm_Exr_RequestFromExchequer::AclUndoExecute()
{
    ADO_Details->cancel();
    if (vCreated) {
        vCreated = false;
        if (!fInTransaction([this] { pExrDeleteRequest(vId.toInt()); }))
            return;
        vId.clear();
    }
    pReadList();
    TFormBase::AclUndoExecute();
    pManageButtons();
}

bool TForm_Exr_RequestFromExchequer::fErrorInsert()
{
    QString missing;
    if (vRNPersona.isNull())
        missing = QStringLiteral("درخواست کننده");
    else if (vRefIdSteps.isNull())
        missing = QStringLiteral("نوع درخواست");
    else if (!fRequestHasDigits(MyEdit_RequestDate->text()))
        missing = QStringLiteral("تاریخ درخواست");
    else if (ADO_Details->isEmpty())
        missing = QStringLiteral("ردیف های اطلاعات درخواست");
    if (!missing.isEmpty()) {
        pMsgEnter(missing);
        return true;
    }
    ADO_Details->checkBrowseMode();
    for (int row = 1; row <= ADO_Details->recordCount(); ++row) {
        ADO_Details->setRecNo(row);
        auto value = [&](const char *field) { return ADO_Details->value(QLatin1String(field)); };
        if (Money::fromText(value("RequestAmount").toString()).value_or(Money()).isZero())
            missing = QStringLiteral("مبلغ درخواستی");
        else if (value("RNPersona").isNull() && value("RNCompany").isNull() &&
                 value("RNAccountBank").isNull() && value("RNCash").isNull())
            missing = QStringLiteral("دریافت کننده");
        else if (value("RNValuta").isNull())
            missing = QStringLiteral("ارز");
        else if (!fRequestHasDigits(value("NeedDate").toString()))
            missing = QStringLiteral("تاریخ نیاز");
        if (!missing.isEmpty()) {
            pMsgEnter(missing);
            return true;
        }
    }
    return false;
}

void TForm_Exr_RequestFromExchequer::pSave()
{
    ADO_Details->checkBrowseMode();
    pExrSaveRequestHeader(vId.toInt(), {vRNPersona, vRNCostcenter, vRNProject, vRNGroupCostFormal,
                                        vRNGroupProjectFormal, vRefIdSteps, MyEdit_RequestDate->text(),
                                        MyEdit_Des->text()});
    if (ExrPurchasePurposes *purposes = fExrPurchasePurposes()) purposes->pSave(vId.toInt());
}

ExrPurchasePurposes *fExrPurchasePurposes()
{
    if (ExrPurchasePurposes *registered = Registry::fService<ExrPurchasePurposes>()) return registered;
    return Registry::fHasHook(QStringLiteral("Buy.PurchasePurposes")) ? fExrSelectForPayment() : nullptr;
}

void TForm_Exr_RequestFromExchequer::pSelectForPayment()
{
    ExrPurchasePurposes *purposes = fExrPurchasePurposes();
    if (!purposes || vId.isEmpty() || ADO_Details->isEmpty()) return;
    const bool editable = fEditing();
    const int line = ADO_Details->value(QStringLiteral("Id")).toInt();
    const ExrPurchasePurposes::Totals totals = purposes->fShow(this, line, editable);
    if (!editable || totals.groups == 0) return;
    if (totals.groups > 1) {
        pMsgError(QStringLiteral("ردیف های انتخابی نمی تواند  ارز یا دریافت کننده متفاوت داشته باشد."));
        purposes->pDrop(line);
        return;
    }
    try {
        pExrSetLineFromPurposes(line, totals.valuta,
                                (totals.valuta.isNull() ? totals.sumTot : totals.sumTotValuta).toString(),
                                totals.stateFormal, totals.refFormal);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pReadDetails();
    ADO_Details->locate({QStringLiteral("Id")}, {line});
}

void TForm_Exr_RequestFromExchequer::pDone(Verb verb)
{
    if (verb == Verb::Delete) vId.clear();
    vCreated = false;
}

QVariantList TForm_Exr_RequestFromExchequer::fSavedKey() const
{
    return {vId.toInt()};
}

// A paid or approved line keeps the request, before the question.
bool TForm_Exr_RequestFromExchequer::fInUse()
{
    for (int row = 1; row <= ADO_Details->recordCount(); ++row) {
        ADO_Details->setRecNo(row);
        if (!ADO_Details->value(QStringLiteral("ExchequerAdvertRecNo")).isNull()) {
            pMsgError(RequestPaid);
            return true;
        }
        if (ADO_Details->value(QStringLiteral("DIndexStatus")).toInt() == 2) {
            pMsgError(RequestApproved);
            return true;
        }
    }
    return false;
}

void TForm_Exr_RequestFromExchequer::pDelete()
{
    pExrDeleteRequest(vId.toInt());
}

void TForm_Exr_RequestFromExchequer::pNewRow()
{
    if (vId.isEmpty()) return;
    QVariant line;
    if (!fInTransaction([&] {
            ADO_Details->checkBrowseMode();
            line = fExrNewRequestLine(vId.toInt(), vRefIdSteps, MyEdit_RequestDate->text());
        }))
        return;
    pReadDetails(line);
}

void TForm_Exr_RequestFromExchequer::pDelRow()
{
    if (ADO_Details->isEmpty()) return;
    if (ADO_Details->recordCount() == 1 && !fEditing()) {
        AclDelete->trigger();
        return;
    }
    if (!ADO_Details->value(QStringLiteral("ExchequerAdvertRecNo")).isNull()) {
        pMsgError(RequestPaid);
        return;
    }
    if (fMsgDelete() != mrYes) return;
    const QVariant line = fLineId();
    if (!fInTransaction([&] {
            ADO_Details->cancel();
            pExrDeleteRequestLine(line);
        }))
        return;
    pReadDetails();
}

void TForm_Exr_RequestFromExchequer::pSetRequester(const QVariant &recNo, const QString &name)
{
    vRNPersona = recNo;
    MyEdit_NameFormal->setText(name);
}

// The process's approvers go with each new line: the first line is added at once.
void TForm_Exr_RequestFromExchequer::pSetSteps(const QVariant &id, const QString &title)
{
    vRefIdSteps = id;
    MyEdit_StepsTitle->setText(title);
    pNewRow();
}

void TForm_Exr_RequestFromExchequer::pSetCostCenter(const QVariant &recNo, const QString &name,
                                                    const QVariant &group)
{
    vRNCostcenter = recNo;
    vRNGroupCostFormal = group;
    MyEdit_NameCostCenter->setText(name);
    MyEdit_NameGroupCost->setText(fExrGroupFormalName(group));
}

void TForm_Exr_RequestFromExchequer::pSetProject(const QVariant &recNo, const QString &name,
                                                 const QVariant &group)
{
    vRNProject = recNo;
    vRNGroupProjectFormal = group;
    MyEdit_NameProject->setText(name);
    MyEdit_NameGroupProject->setText(fExrGroupFormalName(group));
}

void TForm_Exr_RequestFromExchequer::pSetRecipient(int stateFormal, const QVariant &recNo)
{
    const QVariant line = fLineId();
    if (!line.isValid()) return;
    if (!fInTransaction([&] {
            ADO_Details->checkBrowseMode();
            pExrSetLineRecipient(line, stateFormal, recNo);
        }))
        return;
    pReadDetails(line);
}

void TForm_Exr_RequestFromExchequer::pSetValuta(const QVariant &recNo)
{
    const QVariant line = fLineId();
    if (!line.isValid()) return;
    if (!fInTransaction([&] {
            ADO_Details->checkBrowseMode();
            pExrSetLineValuta(line, recNo);
        }))
        return;
    pReadDetails(line);
}

// The pick button of the current column: currency, recipient.
void TForm_Exr_RequestFromExchequer::pPickColumn()
{
    if (!fEditing() || ADO_Details->isEmpty() || MyDBGrid_Details->ReadOnly()) return;
    const int column = MyDBGrid_Details->SelectedIndex();
    if (column == ColDes) {
        pSelectForPayment();
        return;
    }
    TForm_MultiList list(this);
    if (column == ColValuta) {
        list.pPopupForm(QStringLiteral("Acc_DefineValuta"));
        list.FormInit(QStringLiteral("Tbl_Acc_DefineValuta"), QStringLiteral("لیست ارزها"),
                      QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameValuta"),
                      QStringLiteral("عنوان"), fExrActiveValutasCondition(), false);
    } else if (column == ColRecipient) {
        list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفصیلی ها"),
                      QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                      QStringLiteral("عنوان"),
                      fExrRecipientsCondition(), false);
    } else {
        return;
    }
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    DataSet &picked = *list.ADO_MultiList;
    picked.setRecNo(chosen.first());
    if (column == ColValuta)
        pSetValuta(picked.value(QStringLiteral("RecNo")));
    else
        pSetRecipient(picked.value(QStringLiteral("StateFormal")).toInt(),
                      picked.value(QStringLiteral("RecNo")));
}

// The current line with its request, paying document and amounts in words, and its approvers.
void TForm_Exr_RequestFromExchequer::pPrint(int mode)
{
    DataSet line;
    pExrRequestPrintRows(line, vId.toInt(), fLineId().toInt());
    const QString form = QStringLiteral("Rep_Exr_RequestFromExchequer");
    if (mode == 1)
        pReportPrintQueries(form, line, *ADO_Seconders);
    else if (mode == 2)
        pReportPreviewQueries(form, line, *ADO_Seconders);
    else
        pReportDesignQueries(form, windowTitle(), line, *ADO_Seconders);
}

void TForm_Exr_RequestFromExchequer::pAttachFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists()) {
        pMsgError(
            QStringLiteral("امکان الحاق فایل انتخابی وجود ندارد\rلطفا دقت نمایید که پوشه های حاوی فایل  "
                           "دارای کاراکترهای فارسی نباشد"));
        return;
    }
    // The stored name must be one the file can be written back under.
    const QString name = file.completeBaseName();
    const QString suffix = file.suffix();
    if (!Attachment::fValidName(name, suffix) || file.size() > Attachment::MaxFileSize) {
        pMsgError(QStringLiteral("امکان الحاق فایل انتخابی وجود ندارد"));
        return;
    }
    QFile content(path);
    if (!content.open(QIODevice::ReadOnly)) {
        pMsgError(content.errorString());
        return;
    }
    try {
        pExrAttachRequestFile(vId.toInt(), {name, suffix, content.readAll()});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

QString TForm_Exr_RequestFromExchequer::fOpenFile()
{
    const std::optional<ExrRequestFile> stored = fExrRequestFile(vId.toInt());
    if (!stored) return {};
    const QString path = Attachment::fTempFilePath(stored->name, stored->suffix);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(stored->content) < 0) {
        pMsgError(QStringLiteral("امکان الحاق فایل انتخابی وجود ندارد"));
        return {};
    }
    return path;
}

void TForm_Exr_RequestFromExchequer::pRemoveFile()
{
    if (fMsgDelete() != mrYes) return;
    try {
        pExrRemoveRequestFile(vId.toInt());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
