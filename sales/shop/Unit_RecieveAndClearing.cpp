#include "Unit_RecieveAndClearing.h"

#include "Unit_Sal_PickTerms.h"
#include "Unit_Store_DocumentsData.h"
#include "Unit_Store_SendToSaleData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {
const QString Exported = QStringLiteral("!برای سند جاری سند خزانه داری صادر شده است");
const QStringList PayMethods{QStringLiteral("دریافت پول نقد"), QStringLiteral("کارت خوان"),
                             QStringLiteral("چک بانکی"), QStringLiteral("فیش بانکی"),
                             QStringLiteral("فاکتور برگشتی")};

// A typed amount without its separators, "0" when empty.
QString fNumberText(QString text)
{
    text = text.remove(u',').trimmed();
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString fAmount(const QVariant &value)
{
    return fFormatNumber(Money::fromText(value.toString()).value_or(Money()));
}

QButtonGroup *fRadios(QWidget *parent, QLayout *layout, const QStringList &texts, int checked)
{
    auto *group = new QButtonGroup(parent);
    for (int i = 0; i < texts.size(); ++i) {
        auto *radio = new QRadioButton(texts[i], parent);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    group->button(checked)->setChecked(true);
    return group;
}

// The grid's columns: field, title, the line methods it is written for (empty: every method, or none
// when readOnly), and its choice list when it has one.
struct LineColumn
{
    QString field;
    QString title;
    QList<int> methods;
    bool readOnly = false;
    bool choice = false;
};
const QList<LineColumn> &fLineColumns()
{
    static const QList<LineColumn> columns{
        {QStringLiteral("PayMethod_Title"), QStringLiteral("روش تسویه"), {}, true},
        {QStringLiteral("PayDate"), QStringLiteral("تاریخ تسویه"), {}},
        {QStringLiteral("Amount"), QStringLiteral("مبلغ"), {}},
        {QStringLiteral("Series"), QStringLiteral("سري"), {2}},
        {QStringLiteral("Serial"), QStringLiteral("سريال"), {1, 2, 3}},
        {QStringLiteral("POS_Serial"), QStringLiteral("شماره دستگاه POS"), {1}, false, true},
        {QStringLiteral("NameBank"), QStringLiteral("نام بانک"), {2}, false, true},
        {QStringLiteral("NameAccount"), QStringLiteral("حساب بانکی"), {3}, false, true},
        {QStringLiteral("ArmBnkName"), QStringLiteral("نام شعبه و شماره حساب"), {2}},
        {QStringLiteral("AccountNumber"), QStringLiteral("شماره حساب"), {2}},
        {QStringLiteral("StoreDocumentNo"), QStringLiteral("شماره فاکتور برگشتی"), {4}, false, true},
        {QStringLiteral("Status_Title"), QStringLiteral("وضعیت"), {}, false, true},
        {QStringLiteral("ExrDocumentNo"), QStringLiteral("شماره خزانه داری"), {}, true},
        {QStringLiteral("Des"), QStringLiteral("توضيحات"), {}}};
    return columns;
}
// What the grid writes of a line, by the columns above.
const QStringList WrittenFields{QStringLiteral("PayDate"),    QStringLiteral("Amount"),
                                QStringLiteral("Series"),     QStringLiteral("Serial"),
                                QStringLiteral("ArmBnkName"), QStringLiteral("AccountNumber"),
                                QStringLiteral("Des")};
} // namespace

TForm_RecieveAndClearing::TForm_RecieveAndClearing(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_RecieveAndClearing"));
    setWindowTitle(QStringLiteral("پرداخت و تسویه فاکتور"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    AclPrinting->setVisible(false);
    for (QAction *a : {AclFirst, AclBack, AclNext, AclLast})
        a->setVisible(false);
    AclExit->setText(QStringLiteral("بستن Esc"));

    ADO_Head = new DataSet(this);
    ADO_Details = new DataSet(this);
    ADO_Details->setCachedUpdates(true);
    MyDBGrid_Details = new TMyDBGrid(this);
    MyDBGrid_Details->SetDataSource(ADO_Details);
    for (const LineColumn &c : fLineColumns()) {
        TColumn *column = MyDBGrid_Details->Columns().Add();
        column->SetFieldName(c.field);
        column->Title().SetCaption(c.title);
        if (c.choice) column->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    connect(ADO_Details, &DataSet::currentChanged, this, [this] { pLineColumns(); });
    connect(ADO_Details, &DataSet::stateChanged, this, [this](DataSet::State state) {
        if (state == DataSet::State::Edit) {
            vEditedFrom.clear();
            for (const QString &f : WrittenFields)
                vEditedFrom.insert(f, ADO_Details->value(f));
        } else if (state == DataSet::State::Browse && !vEditedFrom.isEmpty()) {
            pPostLine();
        }
    });
    connect(MyDBGrid_Details, &TMyDBGrid::OnEditButtonClick, this, [this] {
        const int column = MyDBGrid_Details->SelectedIndex();
        if (column >= 0 && column < fLineColumns().size()) pChoose(fLineColumns()[column].field);
    });
    // The keyboard's ways to a choice cell's list (its ellipsis, Ctrl+Enter) and out of the grid (Ctrl+Tab).
    MyDBGrid_Details->installEventFilter(this);

    Label_Date = new QLabel(this);
    Label_Status = new QLabel(this);
    Label_NameFormal = new QLabel(this);
    Label_Demands = new QLabel(this);
    Label_PayAmount = new QLabel(this);
    Label_RemindAmount = new QLabel(this);
    auto *figures = new QFormLayout;
    figures->addRow(QStringLiteral("تاریخ ثبت:"), Label_Date);
    figures->addRow(QStringLiteral("وضعیت:"), Label_Status);
    figures->addRow(QStringLiteral("نام طرف حساب:"), Label_NameFormal);
    auto *amounts = new QFormLayout;
    amounts->addRow(QStringLiteral("مبلغ مطالبات:"), Label_Demands);
    amounts->addRow(QStringLiteral("مبلغ قابل پرداخت:"), Label_PayAmount);
    amounts->addRow(QStringLiteral("مبلغ مانده:"), Label_RemindAmount);

    GroupBox_Kind = new QGroupBox(QStringLiteral("نحوه تسویه"), this);
    auto *kind = new QHBoxLayout(GroupBox_Kind);
    Group_Kind = fRadios(this, kind, {QStringLiteral("نقدی"), QStringLiteral("اعتباری")}, 0);
    connect(Group_Kind, &QButtonGroup::idClicked, this, [this](int id) {
        if (vId == 0) return;
        try {
            ShopSettlementData::pSaveHead(
                vId, {{QStringLiteral("PayKindIndex"), id}, {QStringLiteral("RecordVersion"), vVersion}});
        } catch (const SqlError &e) {
            pMsgError(e.text);
        }
        pRefresh();
    });
    auto *methods = new QGroupBox(this);
    auto *methodLayout = new QHBoxLayout(methods);
    Group_Method =
        fRadios(this, methodLayout,
                {QStringLiteral("نقدی"), QStringLiteral("کارت خوان"), QStringLiteral("تسویه ترکیبی")}, 0);
    methods->setVisible(false);

    GroupBox_Instalments = new QGroupBox(this);
    MyEdit_Prepayment = new TMyEdit(this);
    MyEdit_Prepayment->SetUseSaparator(true);
    MyEdit_PayNumber = new TMyEdit(this);
    MyEdit_PayNumber->setMaxLength(3);
    MyEdit_PayInterval = new TMyEdit(this);
    MyEdit_PayInterval->setMaxLength(3);
    MyEdit_PayStartDate = new TMyEdit(this);
    MyEdit_PayStartDate->SetDateMode(dmYear4Digit);
    Radio_NoProfit = new QRadioButton(QStringLiteral("بدون بهره"), this);
    Radio_Profit = new QRadioButton(QStringLiteral("به همراه بهره با نرخ"), this);
    Radio_NoProfit->setChecked(true);
    MyEdit_ProfitRate = new TMyEdit(this);
    MyEdit_ProfitRate->setMaxLength(5);
    Combo_InstalmentMethod = new QComboBox(this);
    Combo_InstalmentMethod->addItems(PayMethods.mid(0, 4));
    Combo_InstalmentMethod->setCurrentIndex(2);
    Combo_PrepaymentMethod = new QComboBox(this);
    Combo_PrepaymentMethod->addItems(PayMethods.mid(0, 4));
    Combo_PrepaymentMethod->setCurrentIndex(1);
    AclInstalments = fAddAction("AclInstalments", QStringLiteral("محاسبه اقساط"), [this] {
        // The terms and the instalments built from them in one transaction: the terms' save holds the
        // settlement's version, so no other till changes the lines the instalments replace in between.
        try {
            TransactionScope transaction;
            ShopSettlementData::pSaveHead(
                vId, {{QStringLiteral("PayKindIndex"), Group_Kind->checkedId()},
                      {QStringLiteral("Prepayment"), fNumberText(MyEdit_Prepayment->text())},
                      {QStringLiteral("HasProfit"), Radio_Profit->isChecked() ? 1 : 0},
                      {QStringLiteral("ProfitRate"), fNumberText(MyEdit_ProfitRate->text())},
                      {QStringLiteral("PayInterval"), qMax(1, MyEdit_PayInterval->text().toInt())},
                      {QStringLiteral("PayNumber"), qMax(1, MyEdit_PayNumber->text().toInt())},
                      {QStringLiteral("PayStartDate"), MyEdit_PayStartDate->text()},
                      {QStringLiteral("RecordVersion"), vVersion}});
            ShopSettlementData::fRun(ShopSettlementData::Instalments, vDocument, 0,
                                     Combo_InstalmentMethod->currentIndex(),
                                     Combo_PrepaymentMethod->currentIndex());
            transaction.commit();
        } catch (const SqlError &e) {
            if (fRefusedReadAgain(e)) pRefresh();
            return;
        }
        pRefresh();
    });
    auto *instalments = new QFormLayout(GroupBox_Instalments);
    instalments->addRow(QStringLiteral("مبلغ پیش دریافت:"), MyEdit_Prepayment);
    instalments->addRow(QStringLiteral("تعداد اقساط:"), MyEdit_PayNumber);
    instalments->addRow(QStringLiteral("فاصله زمانی اقساط(ماه):"), MyEdit_PayInterval);
    instalments->addRow(QStringLiteral("تاریخ اولین قسط:"), MyEdit_PayStartDate);
    auto *profit = new QHBoxLayout;
    profit->addWidget(Radio_NoProfit);
    profit->addWidget(Radio_Profit);
    profit->addWidget(MyEdit_ProfitRate);
    profit->addWidget(new QLabel(QStringLiteral("درصد"), this));
    instalments->addRow(profit);
    instalments->addRow(QStringLiteral("روش تسویه اقساط"), Combo_InstalmentMethod);
    instalments->addRow(QStringLiteral("روش تسویه پیش دریافت"), Combo_PrepaymentMethod);
    auto *instalmentButton = new QPushButton(AclInstalments->text(), this);
    connect(instalmentButton, &QPushButton::clicked, AclInstalments, &QAction::trigger);
    instalments->addRow(instalmentButton);

    GroupBox_NewLine = new QGroupBox(QStringLiteral("روش تسویه"), this);
    auto *newLine = new QHBoxLayout(GroupBox_NewLine);
    Group_LineMethod = fRadios(this, newLine, PayMethods, 1);
    AclNewLine = fAddAction("AclNewLine", QStringLiteral("ردیف جدید"), [this] {
        if (Money::fromText(ADO_Head->value(QStringLiteral("RemindAmount")).toString()).value_or(Money()) ==
            Money()) {
            pMsgError(QStringLiteral("مبلغی برای تسویه وجود ندارد!"));
            return;
        }
        ADO_Details->checkBrowseMode();
        const int method = Group_LineMethod->checkedId();
        ShopSettlementData::fRun(ShopSettlementData::NewLine, vDocument, method);
        pRefresh();
        ADO_Details->last();
        if (method == 4) pChoose(QStringLiteral("StoreDocumentNo"));
    });
    AclDeleteLine = fAddAction("AclDeleteLine", QStringLiteral("حذف ردیف"), [this] {
        if (ADO_Details->isEmpty()) return;
        if (fExported()) {
            pMsgError(Exported);
            return;
        }
        try {
            ShopSettlementData::pDeleteLine(ADO_Details->value(QStringLiteral("Id")).toInt(), vVersion);
        } catch (const SqlError &e) {
            if (!fRefusedReadAgain(e)) return;
        }
        pRefresh();
    });
    for (QAction *a : {AclNewLine, AclDeleteLine}) {
        auto *button = new QPushButton(a->text(), this);
        connect(button, &QPushButton::clicked, a, &QAction::trigger);
        newLine->addWidget(button);
    }

    AclConfirm = fAddAction(
        "AclConfirm", QStringLiteral("(F12)تایید و تسویه"),
        [this] {
            ADO_Details->checkBrowseMode();
            ShopSettlementData::fRun(ShopSettlementData::Confirm, vDocument, vMethod);
            // With the automatic export on, the treasury's documents follow in a transaction of their own:
            // the confirmation stands whatever becomes of them.
            if (vAutoExport && !fAccessDenied(QStringLiteral("ارسال"), 3107)) fExportToTreasury();
            pSendAfterSettlement();
            accept();
        },
        QKeySequence(Qt::Key_F12));
    AclDeleteSettlement = fAddAction(
        "AclDeleteSettlement", QStringLiteral("(Ctrl+Del)حذف "),
        [this] {
            if (fAccessDenied(QStringLiteral("حذف"), 3099)) return;
            if (!ADO_Details->isEmpty() && fExported()) {
                pMsgError(Exported);
                return;
            }
            if (fMsgDelete() != mrYes) return;
            ShopSettlementData::fRun(ShopSettlementData::Delete, vDocument);
            vId = 0;
            accept();
        },
        QKeySequence(Qt::CTRL | Qt::Key_Delete));
    AclExport = fAddAction("AclExport", QStringLiteral("صدور اسناد خزانه داری"), [this] {
        if (fAccessDenied(QStringLiteral("ارسال"), 3107)) return;
        ADO_Details->checkBrowseMode();
        if (!fExportToTreasury()) return;
        pRefresh();
        ShopSettlementData::fRun(ShopSettlementData::Confirm, vDocument, vMethod);
        pSendAfterSettlement();
        accept();
    });
    AclShowTreasury = fAddAction("AclShowTreasury", QStringLiteral("مشاهده سند خزانه داری"), [this] {
        if (fAccessDenied(QStringLiteral("مشاهده"), 3108) || ADO_Details->isEmpty() || !fExported()) return;
        // The treasury stands above the shop: its document opens through the registry, on the document itself.
        const int recNo = ADO_Details->value(QStringLiteral("ExrRecNo")).toInt();
        const int kind = ADO_Details->value(QStringLiteral("ExrIndexDocument")).toInt();
        if (recNo <= 0 || !Registry::fCallHook(QStringLiteral("TForm_Exr_Main.pShowDocument"),
                                               {QVariant::fromValue<QObject *>(this), recNo, kind})
                               .toBool()) {
            pMsgError(QStringLiteral("سند خزانه داری یافت نشد"));
            return;
        }
        pRefresh();
    });

    AclChooseDocument =
        fAddAction("AclChooseDocument", QStringLiteral("انتخاب سند"), [this] { fChooseDocument(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclChooseDocument, AclConfirm, AclDeleteSettlement, AclExport, AclShowTreasury, AclExit});
    auto *top = new QHBoxLayout;
    top->addLayout(figures, 1);
    top->addLayout(amounts, 1);
    top->addWidget(GroupBox_Kind);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(methods);
    layout->addWidget(GroupBox_Instalments);
    layout->addWidget(GroupBox_NewLine);
    layout->addWidget(MyDBGrid_Details, 1);
    resize(1000, 600);
    pSetPanels();
}

bool TForm_RecieveAndClearing::pManageForm(int document, int customer, int method, bool autoExport,
                                           bool firstSettlement)
{
    if (fAccessDenied(QStringLiteral("تسویه حساب"), 3098)) return false;
    vDocument = document;
    vCustomer = customer;
    vMethod = qBound(0, method, 2);
    vAutoExport = autoExport;
    vFirst = firstSettlement;
    Group_Method->button(vMethod)->setChecked(true);
    AclExit->setEnabled(!vFirst);
    try {
        vId = ShopSettlementData::fRun(ShopSettlementData::Open, vDocument, vMethod);
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return false;
    }
    pRefresh();
    return true;
}

bool TForm_RecieveAndClearing::fChooseDocument()
{
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("DocumentNo"), QStringLiteral("شماره سند"), QStringLiteral("80"),
                   QStringLiteral("Integer"), QStringLiteral("edNumber"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("SumTot"), QStringLiteral("مبلغ سند"), QStringLiteral("120"),
                   QStringLiteral("Float"), QStringLiteral("edNone"), QStringLiteral("20"), {}, true);
    const SqlStatement term = ShopSettlementData::fSettleableTerm();
    list.FormInit(QStringLiteral("Sal.View_Store_Head"), QStringLiteral("اسناد فروشگاهی"), term.sql, term.values,
                  false, 0, 0, false);
    // Only the documents of the cashier's own boxes are offered: say so when there are none.
    list.pSetEmptyReason(
        !ShopSettlementData::fHasCashBoxes()
            ? QStringLiteral("شما به هیچ صندوق فروشگاهی متصل نیستید؛ کاربر را در «تعریف "
                             "صندوق فروشگاهی» به صندوق اضافه کنید.")
            : QStringLiteral("سند فروشگاهی تسویه نشده ای در صندوق های شما نیست."));
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return false;
    const QVariant method = list.ADO_MultiList->value(QStringLiteral("Id_RecieptMethod"));
    return pManageForm(list.ADO_MultiList->value(QStringLiteral("Id")).toInt(),
                       list.ADO_MultiList->value(QStringLiteral("RecNo_Customer")).toInt(),
                       method.isNull() ? 0 : method.toInt(), ShopSettlementData::fAutoExport(),
                       method.isNull());
}

void TForm_RecieveAndClearing::pRefresh()
{
    const int current = ADO_Details->isEmpty() ? 0 : ADO_Details->value(QStringLiteral("Id")).toInt();
    try {
        vVersion = fRecordVersion(QStringLiteral("sal.shopsettlement"), {QString::number(vId)});
        ADO_Head->close();
        const SqlStatement head = ShopSettlementData::fHead(vId);
        ADO_Head->setSql(head.sql, head.values);
        ADO_Head->open();
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    ADO_Details->close();
    const SqlStatement lines = ShopSettlementData::fLines(vId);
    ADO_Details->setSql(lines.sql, lines.values);
    ADO_Details->open();
    if (current) ADO_Details->locate({QStringLiteral("Id")}, {current});
    Label_Date->setText(ADO_Head->value(QStringLiteral("DocumentDate")).toString());
    Label_Status->setText(ADO_Head->value(QStringLiteral("Status")).toString());
    Label_NameFormal->setText(ADO_Head->value(QStringLiteral("NameFormal")).toString());
    Label_Demands->setText(fAmount(ADO_Head->value(QStringLiteral("Demands"))));
    Label_PayAmount->setText(fAmount(ADO_Head->value(QStringLiteral("PayAmount"))));
    Label_RemindAmount->setText(fAmount(ADO_Head->value(QStringLiteral("RemindAmount"))));
    Group_Kind->button(ADO_Head->value(QStringLiteral("PayKindIndex")).toInt() == 1 ? 1 : 0)
        ->setChecked(true);
    MyEdit_Prepayment->setText(fAmount(ADO_Head->value(QStringLiteral("Prepayment"))));
    Radio_Profit->setChecked(ADO_Head->value(QStringLiteral("HasProfit")).toInt() == 1);
    Radio_NoProfit->setChecked(ADO_Head->value(QStringLiteral("HasProfit")).toInt() != 1);
    MyEdit_ProfitRate->setText(fNumberText(ADO_Head->value(QStringLiteral("ProfitRate")).toString()));
    MyEdit_PayInterval->setText(ADO_Head->value(QStringLiteral("PayInterval")).toString());
    MyEdit_PayNumber->setText(ADO_Head->value(QStringLiteral("PayNumber")).toString());
    MyEdit_PayStartDate->setText(ADO_Head->value(QStringLiteral("PayStartDate")).toString());
    pSetPanels();
    pLineColumns();
}

void TForm_RecieveAndClearing::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    pSetPanels();
}

void TForm_RecieveAndClearing::pSetPanels()
{
    const bool credit = Group_Kind->checkedId() == 1;
    const bool open = vId != 0;
    for (QAction *a : {AclConfirm, AclDeleteSettlement, AclShowTreasury})
        a->setEnabled(open);
    // A settled document's lines stay as they settled it: only deleting the settlement goes back.
    for (QAction *a : {AclNewLine, AclDeleteLine, AclInstalments})
        a->setEnabled(open && !fSettled());
    AclChooseDocument->setVisible(vDocument == 0);
    GroupBox_Kind->setEnabled(ADO_Details->isEmpty());
    GroupBox_Instalments->setVisible(credit);
    GroupBox_NewLine->setVisible(!credit && vMethod == 2);
    AclExport->setEnabled(open && !vAutoExport);
}

bool TForm_RecieveAndClearing::fSettled() const
{
    return ADO_Head->isOpen() && !ADO_Head->isEmpty() &&
           ADO_Head->value(QStringLiteral("IndexStatus")).toInt() >= 2;
}

bool TForm_RecieveAndClearing::fExported() const
{
    return ADO_Details->value(QStringLiteral("ExrDocumentNo")).toInt() != 0 ||
           !ADO_Details->value(QStringLiteral("AdvertExrDRecNo")).isNull();
}

void TForm_RecieveAndClearing::pLineColumns()
{
    const bool empty = ADO_Details->isEmpty();
    const bool exported = !empty && (fExported() || fSettled());
    const int method = empty ? -1 : ADO_Details->value(QStringLiteral("PayMethod_Index")).toInt();
    const bool amounts = vMethod == 2 || Group_Kind->checkedId() == 1;
    for (int i = 0; i < fLineColumns().size(); ++i) {
        const LineColumn &c = fLineColumns()[i];
        bool writable =
            !empty && !exported && !c.readOnly && (c.methods.isEmpty() || c.methods.contains(method));
        if (c.field == QLatin1String("Amount")) writable = writable && amounts && method != 4;
        // The choices write through their own lists; the grid types only plain values.
        MyDBGrid_Details->Columns()[i]->SetReadOnly(!writable || c.choice);
        MyDBGrid_Details->Columns()[i]->SetButtonStyle(writable && c.choice ? TColumnButtonStyle::cbsEllipsis
                                                                            : TColumnButtonStyle::cbsNone);
    }
}

void TForm_RecieveAndClearing::pPostLine()
{
    QVariantMap line{{QStringLiteral("Id"), ADO_Details->value(QStringLiteral("Id"))}};
    for (auto it = vEditedFrom.cbegin(); it != vEditedFrom.cend(); ++it) {
        const QVariant now = ADO_Details->value(it.key());
        if (now != it.value())
            line.insert(it.key(),
                        it.key() == QLatin1String("Amount") ? QVariant(fNumberText(now.toString())) : now);
    }
    vEditedFrom.clear();
    if (line.size() == 1) return;
    pSaveLine(line);
}

bool TForm_RecieveAndClearing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MyDBGrid_Details && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab moves between the cells; Ctrl+Tab leaves the grid for the line's method and buttons.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            (key->modifiers() & Qt::ControlModifier)) {
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        const int column = MyDBGrid_Details->SelectedIndex();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ControlModifier) && column >= 0 && column < fLineColumns().size() &&
            fLineColumns()[column].choice) {
            // The line's typed changes are written first.
            ADO_Details->checkBrowseMode();
            pChoose(fLineColumns()[column].field);
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void TForm_RecieveAndClearing::pChoose(const QString &field)
{
    if (ADO_Details->isEmpty() || fExported() || fSettled()) return;
    QVariantMap line{{QStringLiteral("Id"), ADO_Details->value(QStringLiteral("Id"))}};
    if (field == QLatin1String("Status_Title")) {
        QMenu menu(this);
        QAction *settle = menu.addAction(QStringLiteral("تسویه"));
        QAction *cancel = menu.addAction(QStringLiteral("لغو تسویه"));
        QAction *chosen = menu.exec(QCursor::pos());
        if (!chosen) return;
        line.insert(QStringLiteral("Status_Index"), chosen == settle ? 1 : 0);
        Q_UNUSED(cancel)
    } else {
        TForm_MultiList list(this);
        list.ColumnClear();
        QString key;
        if (field == QLatin1String("POS_Serial")) {
            list.ColumnAdd(QStringLiteral("POS_Serial"), QStringLiteral("سریال POS"), QStringLiteral("120"),
                           QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
            list.ColumnAdd(QStringLiteral("NameAccount"), QStringLiteral("نام حساب بانکی"),
                           QStringLiteral("220"), QStringLiteral("Char"), QStringLiteral("edNone"),
                           QStringLiteral("200"));
            list.FormInit(QStringLiteral("Sal.View_Store_POS"), QStringLiteral("لیست دستگاه کارت خوان"),
                          QString(), false, 0, 0, false);
            key = QStringLiteral("POS_Id");
        } else if (field == QLatin1String("NameBank")) {
            list.pPopupForm(QStringLiteral("Acc_DefineBank"));
            list.ColumnAdd(QStringLiteral("NameBank"), QStringLiteral("عنوان بانک"), QStringLiteral("220"),
                           QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
            list.FormInit(QStringLiteral("Tbl_Acc_DefineBank"), QStringLiteral("لیست بانکها"), QString(),
                          false, 0, 0, false);
            key = QStringLiteral("RecNoBank");
        } else if (field == QLatin1String("NameAccount")) {
            list.pPopupForm(QStringLiteral("Acc_DefineAccountBank"));
            list.ColumnAdd(QStringLiteral("CodeAccount"), QStringLiteral("کد"), QStringLiteral("80"),
                           QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("15"));
            list.ColumnAdd(QStringLiteral("NumberAccount"), QStringLiteral("شماره حساب"),
                           QStringLiteral("150"), QStringLiteral("Char"), QStringLiteral("edNone"),
                           QStringLiteral("50"));
            list.FormInit(QStringLiteral("Tbl_Acc_DefineAccountBank"), QStringLiteral("لیست حسابهای بانکی"),
                          fSalActiveTerm(), false, 0, 0, false);
            key = QStringLiteral("RecNoAccountBank");
        } else if (field == QLatin1String("StoreDocumentNo")) {
            list.ColumnAdd(QStringLiteral("DocumentNo"), QStringLiteral("شماره سند"), QStringLiteral("80"),
                           QStringLiteral("Integer"), QStringLiteral("edNumber"), QStringLiteral("10"));
            list.ColumnAdd(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند"), QStringLiteral("90"),
                           QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
            list.ColumnAdd(QStringLiteral("SumTot"), QStringLiteral("مبلغ سند"), QStringLiteral("120"),
                           QStringLiteral("Float"), QStringLiteral("edNone"), QStringLiteral("20"), {}, true);
            list.ColumnAdd(QStringLiteral("Remind"), QStringLiteral("مبلغ مانده"), QStringLiteral("120"),
                           QStringLiteral("Float"), QStringLiteral("edNone"), QStringLiteral("20"), {}, true);
            const SqlStatement returns = ShopSettlementData::fCustomerReturnsTerm(vCustomer);
            list.FormInit(QStringLiteral("Sal.View_Store_ReturnDocuments"),
                          QStringLiteral("لیست فاکتورهای برگشتی"),
                          returns.sql, returns.values,
                          false, 0, 0, false);
            key = QStringLiteral("Id_StoreHead");
        } else {
            return;
        }
        if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
        line.insert(key, list.ADO_MultiList->value(key == QLatin1String("Id_StoreHead") ||
                                                           key == QLatin1String("POS_Id")
                                                       ? QStringLiteral("Id")
                                                       : QStringLiteral("RecNo")));
    }
    pSaveLine(line);
}

void TForm_RecieveAndClearing::pSaveLine(QVariantMap line)
{
    line.insert(QStringLiteral("RecordVersion"), vVersion);
    try {
        ShopSettlementData::pSaveLine(line);
    } catch (const SqlError &e) {
        // Changed by another till meanwhile: the edit stays on screen unless the user reads the settlement
        // again; any other refusal drops it.
        if (!fRefusedReadAgain(e) && fChangedElsewhere(e)) return;
    }
    pRefresh();
}

bool TForm_RecieveAndClearing::fExportToTreasury()
{
    bool accepted = false;
    for (;;) {
        TransactionScope transaction;
        const QString message = ShopSettlementData::fExport(vId, accepted);
        if (message.isEmpty()) {
            transaction.commit();
            break;
        }
        if (message.contains(QStringLiteral("{کد1}")) && !accepted) {
            if (fMsgYesNo(message + QStringLiteral(" آیا سند خزانه داری ثبت شود؟")) != mrYes) return false;
            accepted = true;
            continue;
        }
        pMsgError(message);
        return false;
    }
    pMsgInfo(QStringLiteral("اسناد خزانه داری صادر شد!"));
    return true;
}

// In a transaction of its own, after the settlement's: the settlement stands whatever becomes of the sending,
// and the window closes on it as on any confirmation.
void TForm_RecieveAndClearing::pSendAfterSettlement()
{
    std::optional<StoreStepOutcome> sent;
    try {
        sent = StoreSendData::fSendAfterSettlement(vDocument);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (!sent || sent->Message.isEmpty()) return;
    if (sent->Ok)
        pMsgInfo(sent->Message);
    else
        pMsgError(sent->Message);
}

void TForm_RecieveAndClearing::AclExitExecute()
{
    // A first settlement is left only by confirming or deleting it.
    if (vFirst && vId != 0) return;
    TFormBase::AclExitExecute();
}

void pRegisterSalShopDocumentForms()
{
    Registry::pRegisterFormClass<TForm_RecieveAndClearing>("TForm_RecieveAndClearing");
}
