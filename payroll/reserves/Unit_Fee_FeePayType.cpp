#include "reserves/Unit_Fee_FeePayType.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "reports/Unit_Fee_Main.h"
#include "reserves/Unit_Fee_ReserveControls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int PayTypeCode = 0; // the code cell carries the row's calculation kind
} // namespace

TForm_Fee_FeePayType::TForm_Fee_FeePayType(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_FeePayType"));
    setWindowTitle(QStringLiteral("گزارش نحوه پرداخت حقوق"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_PayTypeReport = new DataSet(this);
    DBLookup_Employee = new QComboBox(this);
    DBLookup_Employee->setObjectName(QStringLiteral("DBLookup_Employee"));
    DBLookup_Insurance = new QComboBox(this);
    DBLookup_Insurance->setObjectName(QStringLiteral("DBLookup_Insurance"));
    pFillPayrollLookups(DBLookup_Employee, DBLookup_Insurance);
    if (PayrollPeriod().EmployeeType > 0) {
        const int at = DBLookup_Employee->findData(PayrollPeriod().EmployeeType);
        if (at >= 0) DBLookup_Employee->setCurrentIndex(at);
    }
    CheckBox_AllEmployee = new QCheckBox(QStringLiteral("همه انواع استخدامی"), this);
    CheckBox_AllEmployee->setObjectName(QStringLiteral("CheckBox_AllEmployee"));
    CheckBox_AllEmployee->setToolTip(QStringLiteral("همه استخدامیه ها"));
    MyEdit_Date = new QLineEdit(this);
    MyEdit_Date->setObjectName(QStringLiteral("MyEdit_Date"));
    MyEdit_Date->setInputMask(QStringLiteral("9999/99/99;_"));
    MyEdit_Date->setLayoutDirection(Qt::LeftToRight);
    MyEdit_Date->setMaximumWidth(110);
    MyEdit_Date->setText(Session.TodaySolar);

    MyDBGrid_PersonelList = fReserveGrid(this, "MyDBGrid_PersonelList",
                                         {QStringLiteral("کد پرسنلي"), QStringLiteral("نام"),
                                          QStringLiteral("نام خانوادگي"), QStringLiteral("خالص پرداختي")});
    MyDBGrid_FeePayType =
        fReserveGrid(this, "MyDBGrid_FeePayType",
                     {QStringLiteral("کد پرسنلي"), QStringLiteral("نام"), QStringLiteral("نام خانوادگي"),
                      QStringLiteral("نحوه پرداخت"), QStringLiteral("نام بانک"), QStringLiteral("نام شعبه"),
                      QStringLiteral("شماره حساب"), QStringLiteral("خالص پرداختي")});
    for (QTableWidget *grid : {MyDBGrid_PersonelList, MyDBGrid_FeePayType}) {
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid->setSortingEnabled(true);
    }

    AclSelectOne = fReserveAction(this, "AclSelectOne", QStringLiteral("افزودن <"),
                                  QStringLiteral("افزودن فرد انتخاب شده به ليست"));
    AclSelectAll = fReserveAction(this, "AclSelectAll", QStringLiteral("همه <<"),
                                  QStringLiteral("افزودن تمام افراد به ليست"));
    AclDeSelectAll = fReserveAction(this, "AclDeSelectAll", QStringLiteral(">> حذف همه"),
                                    QStringLiteral("حذف تمامي افراد از ليست"));
    AclDeSelectOne = fReserveAction(this, "AclDeSelectOne", QStringLiteral("> حذف"),
                                    QStringLiteral("حذف فرد انتخاب شده از ليست "));
    AclBankReport = fReserveAction(this, "AclBankReport", QStringLiteral("گزارش پرداخت از بانک"));
    AclCashReport = fReserveAction(this, "AclCashReport", QStringLiteral("گزارش پرداخت از صندوق"));
    AclFeeReport = fReserveAction(this, "AclFeeReport", QStringLiteral("گزارش حقوق پرداختني"));
    AclAllPay = fReserveAction(this, "AclAllPay", QStringLiteral("گزارش تمامي پرداخت ها"));
    AclExit = fReserveAction(this, "AclExit", QStringLiteral("خروج"));
    AclExit->setShortcut(Qt::Key_Escape);
    PopupMenu_PayType = new QMenu(this);
    PopupMenu_PayType->setObjectName(QStringLiteral("PopupMenu_PayType"));
    const QStringList methods{QStringLiteral("پرداخت از طريق بانک"), QStringLiteral("پرداخت از طريق صندوق"),
                              QStringLiteral("حقوق پرداختني")};
    for (int value = 1; value <= 3; ++value)
        connect(PopupMenu_PayType->addAction(methods[value - 1]), &QAction::triggered, this, [this, value] {
            if (m_addAll == 2)
                SelectAll(value);
            else
                SelectOne(value);
        });
    const auto popUp = [this](int which) {
        m_addAll = which;
        PopupMenu_PayType->popup(QCursor::pos());
    };
    connect(AclSelectOne, &QAction::triggered, this, [popUp] { popUp(1); });
    connect(AclSelectAll, &QAction::triggered, this, [popUp] { popUp(2); });
    connect(AclDeSelectOne, &QAction::triggered, this, &TForm_Fee_FeePayType::AclDeSelectOneExecute);
    connect(AclDeSelectAll, &QAction::triggered, this, &TForm_Fee_FeePayType::AclDeSelectAllExecute);
    connect(AclCashReport, &QAction::triggered, this, [this] { pReport(2); });
    connect(AclFeeReport, &QAction::triggered, this, [this] { pReport(3); });
    connect(AclAllPay, &QAction::triggered, this, [this] { pReport(4); });
    connect(AclBankReport, &QAction::triggered, this, [this] {
        TForm_Fee_FilterPayType filter(this);
        fShowFormModal(filter);
    });
    connect(AclExit, &QAction::triggered, this, &QDialog::close);
    connect(DBLookup_Employee, &QComboBox::activated, this, &TForm_Fee_FeePayType::AclFormShow);
    connect(DBLookup_Insurance, &QComboBox::activated, this, &TForm_Fee_FeePayType::AclFormShow);
    connect(CheckBox_AllEmployee, &QCheckBox::toggled, this, &TForm_Fee_FeePayType::AclFormShow);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions({AclBankReport, AclCashReport, AclFeeReport, AclAllPay});
    bar->addSeparator();
    bar->addAction(AclExit);
    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("نوع استخدامي :"), this));
    choices->addWidget(DBLookup_Employee);
    choices->addWidget(CheckBox_AllEmployee);
    choices->addWidget(new QLabel(QStringLiteral("نوع بيمه :"), this));
    choices->addWidget(DBLookup_Insurance);
    choices->addWidget(new QLabel(QStringLiteral("تاريخ پرداخت: *"), this));
    choices->addWidget(MyEdit_Date);
    choices->addStretch(1);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (QAction *action : {AclSelectOne, AclSelectAll, AclDeSelectAll, AclDeSelectOne}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setMinimumWidth(90);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    const auto titled = [this](const QString &title, QTableWidget *grid) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(title, this));
        box->addWidget(grid, 1);
        return box;
    };
    auto *lists = new QHBoxLayout;
    lists->addLayout(titled(QStringLiteral("ليست تمامي پرسنل"), MyDBGrid_PersonelList), 3);
    lists->addLayout(buttons);
    lists->addLayout(titled(QStringLiteral("ليست پرسنل انتخابي"), MyDBGrid_FeePayType), 5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(choices);
    layout->addLayout(lists, 1);
    resize(1150, 600);
}

void TForm_Fee_FeePayType::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) AclFormShow();
}

int TForm_Fee_FeePayType::fTag() const
{
    return qBound(0, property("Tag").toInt(), 4);
}

FeePayTypeScope TForm_Fee_FeePayType::fScope() const
{
    const TPayrollPeriod &period = PayrollPeriod();
    const bool all = CheckBox_AllEmployee->isChecked();
    return {.source = PayTypeSource(fTag()),
            .year = period.Year,
            .month = period.Month,
            .insurance = all ? 0 : DBLookup_Insurance->currentData().toInt(),
            .employee = all ? 0 : DBLookup_Employee->currentData().toInt(),
            .orderCode = property("OrderCode").toInt()};
}

void TForm_Fee_FeePayType::AclFormShow()
{
    const TPayrollPeriod &period = PayrollPeriod();
    const QString tail = QStringLiteral(") (استخدامی نوع ") + period.EmployeeTypeName + u')';
    const QString month = u'(' + period.MonthName + QStringLiteral(" ماه / ") + QString::number(period.Year);
    switch (PayTypeSource(fTag())) {
    case PayTypeSource::ExtendedPay:
        setWindowTitle(QStringLiteral("گزارش نحوه پرداخت های خارج از کارکرد (") +
                       property("PayDate").toString() + tail);
        break;
    case PayTypeSource::Tide:
        setWindowTitle(QStringLiteral("گزارش نحوه پرداخت عیدی ") + month + tail);
        break;
    case PayTypeSource::Years:
        setWindowTitle(QStringLiteral("گزارش نحوه پرداخت سنوات ") + month + tail);
        break;
    case PayTypeSource::Vacation:
        setWindowTitle(QStringLiteral("گزارش نحوه پرداخت مرخصی ") + month + tail);
        break;
    case PayTypeSource::Payslip:
        setWindowTitle(QStringLiteral("گزارش نحوه پرداخت حقوق ") + month + tail);
    }
    for (QTableWidget *grid : {MyDBGrid_PersonelList, MyDBGrid_FeePayType}) {
        grid->setSortingEnabled(false);
        grid->setRowCount(0);
    }
    try {
        for (const FeePayTypeRow &r : fFeePayTypeRows(fScope())) {
            const bool assigned = r.payType != int(PayTypeIndex::None);
            QTableWidget *grid = assigned ? MyDBGrid_FeePayType : MyDBGrid_PersonelList;
            const int row = grid->rowCount();
            grid->insertRow(row);
            const QStringList cells =
                assigned ? QStringList{r.code, r.firstName, r.lastName, r.payTypeName,
                                       r.bank, r.arm,       r.account,  fReserveAmount(r.pay)}
                         : QStringList{r.code, r.firstName, r.lastName, fReserveAmount(r.pay)};
            for (int c = 0; c < cells.size(); ++c)
                grid->setItem(row, c, fReserveCell(cells[c]));
            grid->item(row, PayTypeCode)->setData(Qt::UserRole, r.indexKind);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    for (QTableWidget *grid : {MyDBGrid_PersonelList, MyDBGrid_FeePayType})
        grid->setSortingEnabled(true);
    AclSelectOne->setEnabled(MyDBGrid_PersonelList->rowCount() > 0);
    AclSelectAll->setEnabled(MyDBGrid_PersonelList->rowCount() > 0);
    AclDeSelectOne->setEnabled(MyDBGrid_FeePayType->rowCount() > 0);
    AclDeSelectAll->setEnabled(MyDBGrid_FeePayType->rowCount() > 0);
}

QStringList TForm_Fee_FeePayType::fChosen(QTableWidget *grid) const
{
    QStringList codes;
    const QModelIndexList rows = grid->selectionModel()->selectedRows();
    if (rows.size() >= 2)
        for (const QModelIndex &index : rows)
            codes << grid->item(index.row(), PayTypeCode)->text();
    else if (grid->currentRow() >= 0)
        codes << grid->item(grid->currentRow(), PayTypeCode)->text();
    return codes;
}

bool TForm_Fee_FeePayType::pUpdateRecord(const QStringList &persons, int payType)
{
    const QString date = MyEdit_Date->text();
    if (date.contains(u'_') || date.size() != 10) {
        pMsgError(QStringLiteral("تاریخ پرداخت مشخص نشده !"));
        MyEdit_Date->setFocus();
        return false;
    }
    // The rows of one calculation kind are set together, as the server asks for the kind.
    QMap<int, QStringList> byKind;
    for (QTableWidget *grid : {MyDBGrid_PersonelList, MyDBGrid_FeePayType})
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QString code = grid->item(row, PayTypeCode)->text();
            if (persons.isEmpty() || persons.contains(code))
                byKind[grid->item(row, PayTypeCode)->data(Qt::UserRole).toInt()] << code;
        }
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
        try {
            pSetFeePayType(fScope(), it.key(), it.value(), payType, date);
        } catch (const SqlError &e) {
            pMsgError(fReserveRefusal(e.text));
            AclFormShow();
            return false;
        }
    }
    AclFormShow();
    return true;
}

void TForm_Fee_FeePayType::SelectOne(int value)
{
    const QStringList codes = fChosen(MyDBGrid_PersonelList);
    if (!codes.isEmpty()) pUpdateRecord(codes, value);
}

void TForm_Fee_FeePayType::SelectAll(int value)
{
    QStringList codes;
    for (int row = 0; row < MyDBGrid_PersonelList->rowCount(); ++row)
        codes << MyDBGrid_PersonelList->item(row, PayTypeCode)->text();
    if (!codes.isEmpty()) pUpdateRecord(codes, value);
}

void TForm_Fee_FeePayType::AclDeSelectOneExecute()
{
    const QStringList codes = fChosen(MyDBGrid_FeePayType);
    if (!codes.isEmpty()) pUpdateRecord(codes, 0);
}

void TForm_Fee_FeePayType::AclDeSelectAllExecute()
{
    QStringList codes;
    for (int row = 0; row < MyDBGrid_FeePayType->rowCount(); ++row)
        codes << MyDBGrid_FeePayType->item(row, PayTypeCode)->text();
    if (!codes.isEmpty()) pUpdateRecord(codes, 0);
}

void TForm_Fee_FeePayType::pOpenReport(int payType, int bank, const QString &arm, bool preferred)
{
    try {
        pOpenFeePayTypeReport(*ADO_PayTypeReport, fScope(), payType, bank, arm, preferred);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

QString TForm_Fee_FeePayType::fPaymentTitle(int tag, int payType, const QString &item, const QString &payDate,
                                            const QString &employeeType)
{
    const QString type = QStringLiteral(" (استخدامی ") + employeeType + u')';
    if (PayTypeSource(tag) == PayTypeSource::ExtendedPay) {
        const QString how = payType == int(PayTypeIndex::CashBox) ? QStringLiteral(" از طریق صندوق در تاریخ ")
                            : payType == int(PayTypeIndex::SalaryPayable)
                                ? QStringLiteral(" بصورت حقوق پرداختنی در تاریخ ")
                                : QStringLiteral("  در تاریخ ");
        return QStringLiteral("گزارش پرداخت ") + item + how + payDate + type;
    }
    if (PayTypeSource(tag) != PayTypeSource::Tide) return {};
    return payType == int(PayTypeIndex::CashBox) ? QStringLiteral("گزارش پرداخت عیدی از طریق صندوق") + type
           : payType == int(PayTypeIndex::SalaryPayable) ? QStringLiteral("پرداخت عیدی") + type
                                                         : QStringLiteral(" پرداخت عیدی") + type;
}

void TForm_Fee_FeePayType::pReport(int payType)
{
    pOpenReport(payType);
    const QString sheet = payType == int(PayTypeIndex::CashBox) ? QStringLiteral("گزارش صندوق")
                          : payType == int(PayTypeIndex::SalaryPayable)
                              ? QStringLiteral("گزارش حقوق پرداختنی")
                              : QStringLiteral("گزارش تمامی پرداختها");
    if (fMsgYesNo(QStringLiteral("آیا خروجی به صورت اکسل می خواهید؟")) == mrYes) {
        TForm_Main_ExportTo exporter(this);
        exporter.AddFieldToLisBox(ADO_PayTypeReport, windowTitle(), sheet);
        fShowFormModal(exporter);
        return;
    }
    // The list's title is the window's caption (none on the cash box's list); a payment outside the work
    // record or the bonus also names what is paid.
    QVariantMap memos;
    if (payType != int(PayTypeIndex::CashBox)) memos.insert(QStringLiteral("Memo_Title"), windowTitle());
    const QString item = PayTypeSource(fTag()) == PayTypeSource::ExtendedPay
                             ? fFeeExtendedPayItemName(property("OrderCode").toInt())
                             : QString();
    const QString titr = fPaymentTitle(fTag(), payType, item, property("PayDate").toString(),
                                       PayrollPeriod().EmployeeTypeName);
    if (!titr.isEmpty()) memos.insert(QStringLiteral("Memo_Titr"), titr);
    const FeePrintRequest request(fFeePrintMemos(memos));
    pPrintList(this, ListPrint::Preview,
               payType == int(PayTypeIndex::CashBox)         ? QStringLiteral("Rep_Fee_PayTypeCash")
               : payType == int(PayTypeIndex::SalaryPayable) ? QStringLiteral("Rep_Fee_PayTypeFee")
                                                             : QStringLiteral("Rep_Fee_PayType"),
               *ADO_PayTypeReport);
}

TForm_Fee_FilterPayType::TForm_Fee_FilterPayType(TForm_Fee_FeePayType *report)
    : QDialog(report), m_report(report)
{
    setObjectName(QStringLiteral("Form_Fee_FilterPayType"));
    setWindowTitle(QStringLiteral(" آماده سازي گزارش بانک"));
    setLayoutDirection(Qt::RightToLeft);
    ComboBox_Bank = new QComboBox(this);
    ComboBox_Bank->setObjectName(QStringLiteral("ComboBox_Bank"));
    ComboBox_Arm = new QComboBox(this);
    ComboBox_Arm->setObjectName(QStringLiteral("ComboBox_Arm"));
    CheckBox_Default = new QCheckBox(QStringLiteral("پيش فرض"), this);
    CheckBox_Default->setObjectName(QStringLiteral("CheckBox_Default"));
    CheckBox_Default->setChecked(true);
    ComboBox_Bank->addItem(QStringLiteral("تمام بانک ها"), 0);
    try {
        for (const KeyName &bank : fFeeBanks())
            ComboBox_Bank->addItem(bank.name, bank.key);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    const auto fillArms = [this] {
        ComboBox_Arm->clear();
        ComboBox_Arm->addItem(QStringLiteral("تمام شعبه ها"), QString());
        const int bank = ComboBox_Bank->currentData().toInt();
        if (bank <= 0) return;
        try {
            for (const KeyName &arm : fFeeBankArms(bank))
                ComboBox_Arm->addItem(arm.name, arm.key);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    };
    connect(ComboBox_Bank, &QComboBox::currentIndexChanged, this, fillArms);
    fillArms();

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QStringList captions{QStringLiteral("چاپ"), QStringLiteral("نمايش"), QStringLiteral("طراحي"),
                               QStringLiteral("ارسال به اکسل")};
    for (int kind = 1; kind <= 4; ++kind)
        connect(bar->addAction(captions[kind - 1]), &QAction::triggered, this,
                [this, kind] { pConfigPrint(kind); });
    bar->addSeparator();
    connect(bar->addAction(QStringLiteral("خروج")), &QAction::triggered, this, &QDialog::close);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("بانک :"), ComboBox_Bank);
    fields->addRow(QStringLiteral("شعبه :"), ComboBox_Arm);
    fields->addRow(CheckBox_Default);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(fields);
    resize(420, 170);
    move(report->x() + report->width() / 2 - width() / 2, report->y() + report->height() / 2 - height() / 2);
}

void TForm_Fee_FilterPayType::pConfigPrint(int kind)
{
    const int bank = ComboBox_Bank->currentData().toInt();
    const QString arm = bank > 0 ? ComboBox_Arm->currentData().toString() : QString();
    m_title.clear();
    if (bank > 0) m_title = QStringLiteral(" نام بانک : ") + ComboBox_Bank->currentText();
    if (!arm.isEmpty()) m_title += QStringLiteral(" نام شعبه : ") + ComboBox_Arm->currentText();
    m_report->pOpenReport(1, bank, arm, CheckBox_Default->isChecked());
    if (kind == 4) {
        TForm_Main_ExportTo exporter(this);
        exporter.AddFieldToLisBox(m_report->ADO_PayTypeReport, m_report->windowTitle(),
                                  QStringLiteral("گزارش بانک"));
        fShowFormModal(exporter);
        return;
    }
    const FeePrintRequest request(
        fFeePrintMemos({{QStringLiteral("Memo_KindReport"), m_report->windowTitle()},
                        {QStringLiteral("Memo_Title"), m_title}}));
    pPrintList(m_report,
               kind == 1   ? ListPrint::Print
               : kind == 2 ? ListPrint::Preview
                           : ListPrint::Design,
               QStringLiteral("Rep_Fee_PayTypeBank"), *m_report->ADO_PayTypeReport);
}
