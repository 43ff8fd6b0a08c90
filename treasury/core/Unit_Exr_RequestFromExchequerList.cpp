#include "core/Unit_Exr_RequestFromExchequerList.h"
#include "core/Unit_Exr_RequestFromExchequerListData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "core/Unit_Exr_RequestFromExchequer.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

namespace {
bool fHasDate(const TMyEdit *box)
{
    return box->text().contains(QRegularExpression(QStringLiteral("[0-9]")));
}
} // namespace

TForm_Exr_RequestFromExchequerList::TForm_Exr_RequestFromExchequerList(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_RequestFromExchequerList"));
    setWindowTitle(QStringLiteral("لیست درخواست های پرداخت"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    ADO_List = new DataSet(this);
    MyDBGrid_List = new TMyDBGrid(this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    MyDBGrid_List->SetDataSource(ADO_List);
    MyDBGrid_List->SetOptions(MyDBGrid_List->Options() | dgRowSelect | dgMultiSelect);
    MyDBGrid_List->SetReadOnly(true);
    MyDBGrid_List->SetShowFilterBar(true);
    const struct
    {
        const char *field;
        const char *title;
    } columns[] = {{"Row", "ردیف"},
                   {"RequestDate", "تاریخ درخواست"},
                   {"RequestNo", "شماره درخواست"},
                   {"Recipient", "دریافت کننده"},
                   {"HDes", "شرح"},
                   {"Des", "بابت"},
                   {"Status", "وضعیت درخواست"},
                   {"RequestAmount", "مبلغ درخواست"},
                   {"ConfirmedAmount", "مبلغ تایید شده"},
                   {"NameFormal", "نام درخواست کننده"},
                   {"UserName", "صادر کننده"},
                   {"Title", "فرایند تایید"},
                   {"NameGroupCostCenter", "گروه مرکز مسئولیت"},
                   {"NameCostCenter", "مرکز مسئولیت"},
                   {"NameGroupProject", "گروه فعالیت"},
                   {"NameProject", "فعالیت"},
                   {"DocumentDate", "تاریخ صدور سند خزانه"},
                   {"DocumentNo", "شماره سند خزانه"},
                   {"Kind", "نوع پرداخت"},
                   {"NameValuta", "ارز"},
                   {"DPaidAmount", "مبلغ پرداخت شده"},
                   {"DRemainAmount", "مانده پرداخت نشده"}};
    for (const auto &c : columns) {
        TColumn *column = MyDBGrid_List->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
    }
    for (int amount : {7, 8, 20, 21})
        MyDBGrid_List->Columns().Items(amount)->SetUseSaparator(true);
    connect(ADO_List, &DataSet::currentChanged, this, [this] { pCurrentRow(); });

    auto date = [this] {
        auto *box = new TMyEdit(this);
        box->setInputMask(QStringLiteral("9999/99/99"));
        box->setText(Session.TodaySolar);
        return box;
    };
    RadioButton_Today = new QRadioButton(QStringLiteral("اسناد امروز"), this);
    RadioButton_All = new QRadioButton(QStringLiteral("همه اسناد"), this);
    MyEdit_FromDate = date();
    MyEdit_ToDate = date();
    CheckBox_Review = new QCheckBox(QStringLiteral("در دست بررسی"), this);
    CheckBox_Confirmed = new QCheckBox(QStringLiteral("تایید شده"), this);
    CheckBox_Cancelled = new QCheckBox(QStringLiteral("لغو شده"), this);
    RadioButton_Paid = new QRadioButton(QStringLiteral("پرداخت شده"), this);
    RadioButton_NotPaid = new QRadioButton(QStringLiteral("پرداخت نشده"), this);
    RadioButton_AllPaid = new QRadioButton(QStringLiteral("همه"), this);
    auto *dates = new QButtonGroup(this);
    dates->addButton(RadioButton_Today);
    dates->addButton(RadioButton_All);
    auto *payment = new QButtonGroup(this);
    for (QRadioButton *choice : {RadioButton_Paid, RadioButton_NotPaid, RadioButton_AllPaid})
        payment->addButton(choice);
    // Checked once in their groups: radio buttons of one parent are otherwise one group.
    RadioButton_Today->setChecked(true);
    RadioButton_AllPaid->setChecked(true);
    // Every change of a filter reads the list again.
    const QList<QAbstractButton *> filterButtons{RadioButton_Today,   RadioButton_All,    CheckBox_Review,
                                                 CheckBox_Confirmed,  CheckBox_Cancelled, RadioButton_Paid,
                                                 RadioButton_NotPaid, RadioButton_AllPaid};
    for (QAbstractButton *filter : filterButtons)
        connect(filter, &QAbstractButton::clicked, this, [this] { pReadList(); });
    for (TMyEdit *box : {MyEdit_FromDate, MyEdit_ToDate})
        connect(box, &QLineEdit::returnPressed, this, [this] { pReadList(); });

    MyEdit_ConfirmDate = date();
    MyEdit_Amount = new TMyEdit(this);
    MyEdit_Amount->setAlignment(Qt::AlignLeft);
    connect(MyEdit_ConfirmDate, &QLineEdit::returnPressed, this, [this] { pReadList(); });

    AclShowDocument =
        fAddAction("AclShowDocument", QStringLiteral("مشاهده درخواست"), [this] { pShowRequest(); });
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { pSelectAllRows(MyDBGrid_List, nullptr); },
        QKeySequence(Qt::CTRL | Qt::Key_A));
    AclPrinting->setText(QStringLiteral("چاپ"));
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پیش نمایش چاپ"), [this] { pPrint(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحی چاپ"), [this] { pPrint(3); });
    AclExportToExcell = fAddAction("AclExportToExcell", QStringLiteral("ارسال به اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        auto *form = new TForm_Main_ExportTo(this);
        form->setAttribute(Qt::WA_DeleteOnClose);
        const QString title = QStringLiteral("لیست ") + windowTitle();
        form->AddFieldToLisBox(ADO_List, MyDBGrid_List, title, title);
        form->show();
    });
    AclExit->setText(QStringLiteral("خروج"));
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, AclShowDocument, &QAction::trigger);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar_Main"));
    toolBar->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExportToExcell, AclShowDocument,
                         AclFirst, AclBack, AclNext, AclLast, AclExit});

    auto *dateBox = new QGroupBox(this);
    auto *dateLayout = new QHBoxLayout(dateBox);
    dateLayout->addWidget(RadioButton_Today);
    dateLayout->addWidget(RadioButton_All);
    dateLayout->addWidget(new QLabel(QStringLiteral("از تاریخ:"), this));
    dateLayout->addWidget(MyEdit_FromDate);
    dateLayout->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), this));
    dateLayout->addWidget(MyEdit_ToDate);
    auto *statusBox = new QGroupBox(QStringLiteral("وضعیت اسناد"), this);
    auto *statusLayout = new QHBoxLayout(statusBox);
    for (QCheckBox *box : {CheckBox_Review, CheckBox_Confirmed, CheckBox_Cancelled})
        statusLayout->addWidget(box);
    auto *paymentBox = new QGroupBox(QStringLiteral("وضعیت پرداخت"), this);
    auto *paymentLayout = new QHBoxLayout(paymentBox);
    for (QRadioButton *choice : {RadioButton_Paid, RadioButton_NotPaid, RadioButton_AllPaid})
        paymentLayout->addWidget(choice);
    auto *filters = new QHBoxLayout;
    filters->addWidget(dateBox);
    filters->addWidget(statusBox);
    filters->addWidget(paymentBox);
    filters->addStretch();

    GroupBox_DateAmount = new QGroupBox(QStringLiteral("تاریخ و مبلغ"), this);
    auto *dateAmount = new QFormLayout(GroupBox_DateAmount);
    dateAmount->addRow(QStringLiteral("تاریخ تایید:"), MyEdit_ConfirmDate);
    dateAmount->addRow(QStringLiteral("مبلغ مورد تایید:"), MyEdit_Amount);
    // The six decisions: caption, hint, status and whether it is the overall one.
    auto decision = [this](QGroupBox *group, const char *name, const QString &caption, int status,
                           bool final) {
        QAction *action = fAddAction(name, caption, [this, status, final] { pDecide(status, final); });
        if (status == 1) action->setToolTip(QStringLiteral("برگشت"));
        auto *button = new QToolButton(group);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        group->layout()->addWidget(button);
    };
    GroupBox_Approver = new QGroupBox(QStringLiteral("تایید کننده"), this);
    new QVBoxLayout(GroupBox_Approver);
    decision(GroupBox_Approver, "AclConfirm", QStringLiteral("تایید درخواست"), 2, false);
    decision(GroupBox_Approver, "AclCancel", QStringLiteral("لغو درخواست"), 3, false);
    decision(GroupBox_Approver, "AclBack", QStringLiteral("برگشت تایید"), 1, false);
    GroupBox_Final = new QGroupBox(QStringLiteral("تایید کننده نهایی"), this);
    new QVBoxLayout(GroupBox_Final);
    decision(GroupBox_Final, "AclFinalConfirm", QStringLiteral("تایید کلی درخواست"), 2, true);
    decision(GroupBox_Final, "AclFinalCancel", QStringLiteral("لغو کلی درخواست"), 3, true);
    decision(GroupBox_Final, "AclFinalBack", QStringLiteral("برگشت از تایید و لغو کلی"), 1, true);
    auto *approval = new QHBoxLayout;
    approval->addWidget(GroupBox_DateAmount);
    approval->addWidget(GroupBox_Approver);
    approval->addWidget(GroupBox_Final);
    approval->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(filters);
    layout->addWidget(MyDBGrid_List, 1);
    layout->addLayout(approval);
    pManageForm(1, 0);
    setDataSet(ADO_List);
    resize(1100, 640);
}

TForm_Exr_RequestFromExchequerList::~TForm_Exr_RequestFromExchequerList()
{
    setDataSet(nullptr);
}

void TForm_Exr_RequestFromExchequerList::pManageForm(int ListTypeIndex, int Id)
{
    vListTypeIndex = ListTypeIndex;
    vDId = Id;
    const bool approval = ListTypeIndex == 2;
    if (approval) RadioButton_All->setChecked(true);
    for (QGroupBox *group : {GroupBox_DateAmount, GroupBox_Approver, GroupBox_Final})
        group->setVisible(approval);
    CheckBox_Review->setChecked(approval);
}

void TForm_Exr_RequestFromExchequerList::showEvent(QShowEvent *event)
{
    vIdToShow = 0;
    TFormBase::showEvent(event);
    pReadList();
}

// The lines of the requests whose process counts the user among its active users or that the user
// issued; in approval mode only the lines the user approves or issued, in list mode only the requests of
// users whose documents the user may see.
void TForm_Exr_RequestFromExchequerList::pReadList()
{
    pScreenCursor(Qt::WaitCursor);
    ExrRequestListAsk ask;
    ask.listType = vListTypeIndex;
    for (const auto &[box, status] :
         {std::pair{CheckBox_Review, 1}, std::pair{CheckBox_Confirmed, 2}, std::pair{CheckBox_Cancelled, 3}})
        if (box->isChecked()) ask.statuses << status;
    ask.paid = RadioButton_Paid->isChecked() ? 1 : RadioButton_NotPaid->isChecked() ? 2 : 0;
    if (RadioButton_Today->isChecked()) {
        MyEdit_FromDate->setText(Session.TodaySolar);
        ask.today = true;
    } else if (fHasDate(MyEdit_FromDate) && fHasDate(MyEdit_ToDate)) {
        ask.from = MyEdit_FromDate->text();
        ask.to = MyEdit_ToDate->text();
    }
    ask.request = vDId;
    const SqlStatement list = fExrRequestListRows(ask);
    ADO_List->close();
    ADO_List->setSql(list.sql, list.values);
    try {
        ADO_List->open();
    } catch (const SqlError &e) {
        pScreenCursor(Qt::ArrowCursor);
        pMsgSqlError(e);
        return;
    }
    pScreenCursor(Qt::ArrowCursor);
    ADO_List->last();
    pCurrentRow();
}

void TForm_Exr_RequestFromExchequerList::pCurrentRow()
{
    const bool empty = !ADO_List->isOpen() || ADO_List->isEmpty();
    vId = empty ? 0 : ADO_List->value(QStringLiteral("Id")).toInt();
    vRecNo = empty ? 0 : ADO_List->value(QStringLiteral("ExchequerAdvertRecNo")).toInt();
    const Money amount =
        empty ? Money() : fStrToMoney(ADO_List->value(QStringLiteral("RequestAmount")).toString());
    MyEdit_Amount->setText(amount.isZero() ? QString() : fFormatThousands(amount));
    MyEdit_ConfirmDate->setText(Session.TodaySolar);
}

void TForm_Exr_RequestFromExchequerList::pShowRequest()
{
    if (ADO_List->isEmpty()) return;
    vIdToShow = vId;
    if (vListTypeIndex == 1) {
        accept();
        return;
    }
    TForm_Exr_RequestFromExchequer request(this);
    request.findChild<QToolBar *>(QStringLiteral("ToolBar_Main"))->hide();
    request.vId = QString::number(vId);
    fShowFormModal(request);
}

// The same decision, amount and date for every chosen line in the list's order; a refusal stops there.
void TForm_Exr_RequestFromExchequerList::pDecide(int status, bool final)
{
    if (!fHasDate(MyEdit_ConfirmDate)) {
        pMsgError(status == 2 ? QStringLiteral("تاریخ تایید را مشخص کنید!")
                              : QStringLiteral("تاریخ را مشخص کنید"));
        return;
    }
    if (ADO_List->isEmpty()) return;
    QList<int> rows;
    const QList<int> selected = MyDBGrid_List->SelectedRows();
    if (selected.size() >= 2)
        for (int row : selected)
            rows << row + 1;
    else
        rows << ADO_List->recNo();
    std::sort(rows.begin(), rows.end());
    const QString amount = fStrToMoney(MyEdit_Amount->text()).toString();
    // Moving through the rows resets the boxes to each row's values.
    const QString date = MyEdit_ConfirmDate->text();
    QStringList remarks;
    for (int row : rows) {
        ADO_List->setRecNo(row);
        const QVariant line = ADO_List->value(QStringLiteral("DId"));
        if (line.isNull()) continue;
        QString code;
        QString message;
        try {
            const QStringList outcome = fExrConfirmRequestLine(line, status, amount, date, final);
            message = outcome.value(0);
            code = outcome.value(1);
        } catch (const SqlError &e) {
            // A failed call leaves its line undecided; it is told with the others.
            remarks << e.text;
            continue;
        }
        if (code == QLatin1String("1")) {
            pMsgError(message);
            break;
        }
        if (!message.isEmpty()) remarks << message;
    }
    if (remarks.isEmpty())
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     QStringLiteral("\r") + remarks.join(QStringLiteral("\r")),
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgError, TypeBtn::BtnOk | TypeBtn::BtnMore, false);
    pReadList();
}

// Every line of the request, with four amounts in words.
void pExrRequestPrintRows(DataSet &rows, int request, int line)
{
    rows.close();
    const SqlStatement print = fExrRequestPrintRows(request, line);
    rows.setSql(print.sql, print.values);
    rows.open();
    for (int row = 1; row <= rows.recordCount(); ++row) {
        rows.setRecNo(row);
        for (const auto &[words, field] : {std::pair{"WordsRequestAmount", "RequestAmount"},
                                           std::pair{"WordsSumRequestAmount", "SumRequestAmount"},
                                           std::pair{"WordsConfirmedAmount", "ConfirmedAmount"},
                                           std::pair{"WordsSumConfirmedAmount", "SumConfirmedAmount"}}) {
            const Money amount = fStrToMoney(rows.value(QLatin1String(field)).toString());
            rows.setValue(
                QLatin1String(words),
                fNumToWords(Exact(amount).convert(0).toString(), QStringLiteral("Rial")).simplified());
        }
        rows.post();
    }
    rows.first();
}

void TForm_Exr_RequestFromExchequerList::pPrint(int mode)
{
    DataSet rows;
    pExrRequestPrintRows(rows, vId);
    pReportQuery(mode, QStringLiteral("Rep_Exr_RequestFromExchequerList"), windowTitle(), rows);
}
