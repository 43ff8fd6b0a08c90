#include "payslip/Unit_Fee_PersonelMonthFee.h"

#include "payslip/Unit_Fee_PersonelMonthFeeData.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "month/Unit_Fee_ListBehoofCodeMonthfee.h"
#include "payslip/Unit_Fee_CalculateFee.h"
#include "reports/Unit_Fee_Main.h"
#include "reserves/Unit_Fee_FeePayType.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QAction *fAction(QObject *owner, const char *name, const QString &text, const QString &hint = {})
{
    auto *action = new QAction(text, owner);
    action->setObjectName(QLatin1String(name));
    if (!hint.isEmpty()) action->setToolTip(hint);
    return action;
}

// The font the payslips' message prints in, once chosen: kept for the run, as the program's own font choice.
std::optional<QFont> &fMessageFont()
{
    static std::optional<QFont> font;
    return font;
}
} // namespace

TForm_Fee_PersonelMonthFee::TForm_Fee_PersonelMonthFee(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_PersonelMonthFee"));
    setWindowTitle(QStringLiteral("محاسبه و صدور فيش حقوقي"));
    setLayoutDirection(Qt::RightToLeft);

    ComboBox_MonthName = new QComboBox(this);
    ComboBox_MonthName->setObjectName(QStringLiteral("ComboBox_MonthName"));
    ComboBox_MonthNo = new QComboBox(this);
    ComboBox_MonthNo->setObjectName(QStringLiteral("ComboBox_MonthNo"));
    ComboBox_MonthNo->hide();
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookup_Insurance = new QComboBox(this);
    DBLookup_Insurance->setObjectName(QStringLiteral("DBLookup_Insurance"));
    cbAllInsurances = new QCheckBox(QStringLiteral("همه بیمه ها"), this);
    cbAllInsurances->setObjectName(QStringLiteral("cbAllInsurances"));
    cbAllInsurances->setToolTip(QStringLiteral("انتخاب همه بيمه ها"));
    MyEdit_Date = new QLineEdit(this);
    MyEdit_Date->setObjectName(QStringLiteral("MyEdit_Date"));
    MyEdit_Date->setInputMask(QStringLiteral("9999/99/99;_"));
    MyEdit_Date->setLayoutDirection(Qt::LeftToRight);
    MyEdit_Date->setMaximumWidth(110);
    MyEdit_Message = new QLineEdit(this);
    MyEdit_Message->setObjectName(QStringLiteral("MyEdit_Message"));
    MyEdit_Message->setToolTip(QStringLiteral("پیغام نمایشی در فیش"));
    auto *saveMessage = new QPushButton(QStringLiteral("ذخیره پیغام"), this);
    saveMessage->setObjectName(QStringLiteral("BitBtn_SaveMessage"));
    connect(saveMessage, &QPushButton::clicked, this, &TForm_Fee_PersonelMonthFee::AclSaveMessageExecute);
    BitBtn_ShowInWeb = new QPushButton(QStringLiteral("نمايش در وب"), this);
    BitBtn_ShowInWeb->setObjectName(QStringLiteral("BitBtn_ShowInWeb"));
    connect(BitBtn_ShowInWeb, &QPushButton::clicked, this, &TForm_Fee_PersonelMonthFee::AclShowInWebExecute);

    pFiscalMonths(ComboBox_MonthName, ComboBox_MonthNo);
    try {
        for (const KeyName &type : fFeeEmployeeTypes())
            DBLookupComboBox1->addItem(type.name, type.key);
        for (const KeyName &insurance : fFeeInsurances())
            DBLookup_Insurance->addItem(insurance.name, insurance.key);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    if (PayrollPeriod().EmployeeType > 0) {
        const int at = DBLookupComboBox1->findData(PayrollPeriod().EmployeeType);
        if (at >= 0) DBLookupComboBox1->setCurrentIndex(at);
    }
    if (!PayrollPeriod().YearMonth.isEmpty()) {
        const int at = ComboBox_MonthNo->findText(PayrollPeriod().YearMonth);
        if (at >= 0) ComboBox_MonthName->setCurrentIndex(at);
    }

    ADO_PersonelList = new DataSet(this);
    ADO_PersonelMonthFee = new DataSet(this);
    ADO_Print = new DataSet(this);
    MyDBGrid_BFPersonel = fListGrid(ADO_PersonelList,
                                    {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي")},
                                     {QStringLiteral("FirstName"), QStringLiteral("نام")},
                                     {QStringLiteral("LastName"), QStringLiteral("نام خانوادگي")},
                                     {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز هزينه")}},
                                    this);
    MyDBGrid_BFPersonel->setObjectName(QStringLiteral("MyDBGrid_BFPersonel"));
    MyDBGrid_AFPersonel = fListGrid(ADO_PersonelMonthFee,
                                    {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي")},
                                     {QStringLiteral("FirstName"), QStringLiteral("نام")},
                                     {QStringLiteral("LastName"), QStringLiteral("نام خانوادگي")},
                                     {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز هزينه")},
                                     {QStringLiteral("SumAdd"), QStringLiteral("جمع مزايا")},
                                     {QStringLiteral("SumUnder"), QStringLiteral("جمع کسورات")},
                                     {QStringLiteral("Pay"), QStringLiteral("خالص پرداختي")},
                                     {QStringLiteral("State"), QStringLiteral("وضعیت")}},
                                    this);
    MyDBGrid_AFPersonel->setObjectName(QStringLiteral("MyDBGrid_AFPersonel"));
    MyDBGrid_AFPersonel->SetOptions(MyDBGrid_AFPersonel->Options() | dgRowSelect | dgMultiSelect);

    AclSelectAll = fAction(this, "AclSelectAll", QStringLiteral("همه <<"),
                           QStringLiteral("افزودن تمام افراد به ليست حقوق"));
    AclSelectOne = fAction(this, "AclSelectOne", QStringLiteral("افزودن <"),
                           QStringLiteral("افزودن يک نفر به ليست حقوق"));
    AclDeSelectOne =
        fAction(this, "AclDeSelectOne", QStringLiteral("> حذف"), QStringLiteral("حذف يک نفر از ليست حقوق"));
    AclDeSelectAll = fAction(this, "AclDeSelectAll", QStringLiteral(">> حذف همه"),
                             QStringLiteral("حذف تمامي افراد از ليست حقوق"));
    AclCalculateFee =
        fAction(this, "AclCalculateFee", QStringLiteral("محاسبه"), QStringLiteral("محاسبه حقوق "));
    // Taking the calculation back is taking everyone off the list, under the same refusals.
    AclClearCalculateFee =
        fAction(this, "AclClearCalculateFee", QStringLiteral("بازگردانی"), QStringLiteral("حذف محاسبه"));
    AclIssue = fAction(this, "AclIssue", QStringLiteral("صدور فیش"),
                       QStringLiteral("صدور فیش های محاسبه شده با تاریخ پرداخت"));
    AclCtrlA = fAction(this, "AclCtrlA", QStringLiteral("جزئیات فیش"));
    AclPayType = fAction(this, "AclPayType", QStringLiteral("گزارش نحوه پرداخت"));
    AclExit = fAction(this, "AclExit", QStringLiteral("خروج"));
    AclExit->setShortcut(Qt::Key_Escape);
    AclExportTo = fAction(this, "AclExportTo", QStringLiteral("خروجي به"), QStringLiteral("ارسال به اکسل"));
    AclLeftSelectAll = fAction(this, "AclLeftSelectAll", QStringLiteral("انتخاب همه"));
    AclLeftSelectAll->setShortcut(Qt::CTRL | Qt::Key_A);
    AclFont = fAction(this, "AclFont", QStringLiteral("انتخاب فونت"), QStringLiteral("انتخاب فونت"));
    connect(AclExportTo, &QAction::triggered, this, [this] {
        pExportList(this, ADO_PersonelMonthFee, MyDBGrid_AFPersonel, windowTitle(),
                    QStringLiteral("محاسبه حقوق ") + ComboBox_MonthName->currentText());
    });
    connect(AclLeftSelectAll, &QAction::triggered, this, [this] {
        if (!ADO_PersonelMonthFee->isOpen()) return;
        ADO_PersonelMonthFee->fetchAll();
        MyDBGrid_AFPersonel->selectAll();
    });
    connect(AclFont, &QAction::triggered, this, [this] {
        if (const std::optional<QFont> chosen = fChooseFont(this, fMessageFont().value_or(font())))
            fMessageFont() = chosen;
    });
    connect(AclPayType, &QAction::triggered, this, &TForm_Fee_PersonelMonthFee::AclPayTypeExecute);
    connect(AclSelectAll, &QAction::triggered, this, &TForm_Fee_PersonelMonthFee::AclSelectAllExecute);
    connect(AclSelectOne, &QAction::triggered, this, &TForm_Fee_PersonelMonthFee::AclSelectOneExecute);
    connect(AclDeSelectOne, &QAction::triggered, this, &TForm_Fee_PersonelMonthFee::AclDeSelectOneExecute);
    connect(AclDeSelectAll, &QAction::triggered, this, &TForm_Fee_PersonelMonthFee::AclDeSelectAllExecute);
    connect(AclCalculateFee, &QAction::triggered, this, [this] { AclCalculateFeeExecute(); });
    connect(AclClearCalculateFee, &QAction::triggered, this,
            &TForm_Fee_PersonelMonthFee::AclDeSelectAllExecute);
    connect(AclIssue, &QAction::triggered, this, &TForm_Fee_PersonelMonthFee::AclIssueExecute);
    connect(AclCtrlA, &QAction::triggered, this, &TForm_Fee_PersonelMonthFee::AclCtrlAExecute);
    connect(AclExit, &QAction::triggered, this, &QDialog::close);

    // Print, preview and design each ask the paper first.
    const auto printAction = [this](const char *name, const QString &text, ListPrint kind) {
        QAction *action = fAction(this, name, text);
        auto *papers = new QMenu(this);
        papers->addAction(QStringLiteral("فیش در A5 چاپ شود"), this,
                          [this, kind] { P_ConfigPrint(kind, QStringLiteral("A5")); });
        papers->addAction(QStringLiteral("فیش در A4 چاپ شود"), this,
                          [this, kind] { P_ConfigPrint(kind, QStringLiteral("A4")); });
        action->setMenu(papers);
        connect(action, &QAction::triggered, this, [papers] { papers->popup(QCursor::pos()); });
        return action;
    };
    AclPrinting = printAction("AclPrinting", QStringLiteral("چاپ"), ListPrint::Print);
    AclPrintPreview = printAction("AclPrintPreview", QStringLiteral("نمايش"), ListPrint::Preview);
    AclPrintSetup = printAction("AclPrintSetup", QStringLiteral("طراحي"), ListPrint::Design);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions({AclCalculateFee, AclClearCalculateFee, AclIssue, AclCtrlA, AclPayType});
    bar->addSeparator();
    bar->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclFont, AclExportTo, AclLeftSelectAll});
    bar->addSeparator();
    bar->addAction(AclExit);
    for (QAction *action : {AclPrinting, AclPrintPreview, AclPrintSetup})
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
            button->setPopupMode(QToolButton::InstantPopup);

    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("ماه :"), this));
    choices->addWidget(ComboBox_MonthName);
    choices->addWidget(new QLabel(QStringLiteral("نوع استخدامي :"), this));
    choices->addWidget(DBLookupComboBox1);
    choices->addWidget(new QLabel(QStringLiteral("نوع بيمه :"), this));
    choices->addWidget(DBLookup_Insurance);
    choices->addWidget(cbAllInsurances);
    choices->addWidget(new QLabel(QStringLiteral("تاریخ پرداخت :"), this));
    choices->addWidget(MyEdit_Date);
    choices->addStretch(1);
    auto *message = new QHBoxLayout;
    message->addWidget(new QLabel(QStringLiteral("پیغام فیش :"), this));
    message->addWidget(MyEdit_Message, 1);
    message->addWidget(saveMessage);
    message->addWidget(BitBtn_ShowInWeb);

    const auto band = [this](const QString &title, QWidget *grid) {
        auto *box = new QGroupBox(title, this);
        (new QVBoxLayout(box))->addWidget(grid);
        return box;
    };
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QAction *action : {AclSelectAll, AclSelectOne, AclDeSelectOne, AclDeSelectAll}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setObjectName(QStringLiteral("Button_") + action->objectName());
        button->setMinimumWidth(90);
        moves->addWidget(button);
    }
    moves->addStretch(1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(band(QStringLiteral("ليست افراد جهت انتخاب "), MyDBGrid_BFPersonel), 2);
    lists->addLayout(moves);
    lists->addWidget(band(QStringLiteral("ليست کارکنان انتخاب شده"), MyDBGrid_AFPersonel), 3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(choices);
    layout->addLayout(lists, 1);
    layout->addLayout(message);
    resize(1280, 640);

    const auto changed = [this] { DataDataChange(); };
    connect(ComboBox_MonthName, &QComboBox::currentIndexChanged, this, changed);
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, changed);
    connect(DBLookup_Insurance, &QComboBox::currentIndexChanged, this, changed);
    connect(cbAllInsurances, &QCheckBox::toggled, this, changed);
    connect(ADO_PersonelMonthFee, &DataSet::currentChanged, this, [this] { pLoadMessage(); });
}

void TForm_Fee_PersonelMonthFee::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    DataDataChange();
    MyDBGrid_BFPersonel->setFocus();
}

int TForm_Fee_PersonelMonthFee::fYear() const
{
    return ComboBox_MonthNo->itemText(ComboBox_MonthName->currentIndex()).left(4).toInt();
}

int TForm_Fee_PersonelMonthFee::fMonth() const
{
    return ComboBox_MonthNo->itemText(ComboBox_MonthName->currentIndex()).mid(5, 2).toInt();
}

int TForm_Fee_PersonelMonthFee::fEmployee() const
{
    return DBLookupComboBox1->currentData().toInt();
}

int TForm_Fee_PersonelMonthFee::fInsurance() const
{
    return cbAllInsurances->isChecked() ? 0 : DBLookup_Insurance->currentData().toInt();
}

FeePayslipMonth TForm_Fee_PersonelMonthFee::fPeriod() const
{
    return {.year = fYear(), .month = fMonth(), .employeeType = fEmployee(), .insurance = fInsurance()};
}

void TForm_Fee_PersonelMonthFee::DataDataChange()
{
    const QString yearMonth = ComboBox_MonthNo->itemText(ComboBox_MonthName->currentIndex());
    if (yearMonth.isEmpty() || fEmployee() <= 0 || (!cbAllInsurances->isChecked() && fInsurance() <= 0)) {
        ADO_PersonelList->close();
        ADO_PersonelMonthFee->close();
        return;
    }
    // The windows opened from here work on the same period.
    pSetPayrollMonth(yearMonth, ComboBox_MonthName->currentText());
    pSetPayrollEmployeeType(fEmployee(), DBLookupComboBox1->currentText());
    const QString current = ADO_PersonelMonthFee->isOpen() && !ADO_PersonelMonthFee->isEmpty()
                                ? ADO_PersonelMonthFee->value(QStringLiteral("PersonelCode")).toString()
                                : QString();
    m_filling = true;
    const auto filled = qScopeGuard([this] { m_filling = false; });
    try {
        pOpenPayslipList(*ADO_PersonelList, fPeriod(), false);
        pOpenPayslipList(*ADO_PersonelMonthFee, fPeriod(), true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (!current.isEmpty()) ADO_PersonelMonthFee->locate({QStringLiteral("PersonelCode")}, {current});
    pWebState();
    // A refresh after a step keeps what the user typed; a new month brings its last day and messages.
    if (yearMonth == m_yearMonth) return;
    m_yearMonth = yearMonth;
    MyEdit_Date->setText(QStringLiteral("%1/%2/%3")
                             .arg(fYear())
                             .arg(fMonth(), 2, 10, QLatin1Char('0'))
                             .arg(fMonthDays(fYear(), fMonth()), 2, 10, QLatin1Char('0')));
    m_filling = false;
    pLoadMessage();
}

void TForm_Fee_PersonelMonthFee::pLoadMessage()
{
    if (m_filling || !ADO_PersonelMonthFee->isOpen() || ADO_PersonelMonthFee->isEmpty()) return;
    try {
        MyEdit_Message->setText(fPayslipMessage(
            fPeriod(), ADO_PersonelMonthFee->value(QStringLiteral("PersonelCode")).toString()));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

QStringList TForm_Fee_PersonelMonthFee::fPersonnelListToPrint() const
{
    if (!ADO_PersonelMonthFee->isOpen()) return {};
    return MyDBGrid_AFPersonel->fChosenValues(QStringLiteral("PersonelCode"));
}

void TForm_Fee_PersonelMonthFee::pAdd(const QStringList &persons)
{
    try {
        const QString refused = fAddPayslipPersons(fPeriod(), persons);
        DataDataChange();
        if (!refused.isEmpty()) pMsgError(refused);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        DataDataChange();
    }
}

void TForm_Fee_PersonelMonthFee::AclSelectAllExecute()
{
    if (!ADO_PersonelList->isOpen() || ADO_PersonelList->isEmpty()) return;
    // Persons with a work record of the month before and no payslip of it: the user decides.
    if (fMonth() > 1) {
        const QString missing = fPersonsUnpaidMonthBefore(fPeriod());
        if (!missing.isEmpty() &&
            fMsgConfirm(QStringLiteral("برای این پرسنل %1 در ماه های قبل کارکرد بدون فیش وجود دارد آیا ادامه "
                                       "میدهید؟")
                            .arg(missing)) != mrYes)
            return;
    }
    pAdd({});
}

void TForm_Fee_PersonelMonthFee::AclSelectOneExecute()
{
    if (!ADO_PersonelList->isOpen() || ADO_PersonelList->isEmpty()) return;
    const QString person = ADO_PersonelList->value(QStringLiteral("PersonelCode")).toString();
    if (fMonth() > 1 && !fPersonsUnpaidMonthBefore(fPeriod(), person).isEmpty()) {
        pMsgError(QStringLiteral("این پرسنل در ماه های قبل کارکرد بدون فیش دارد"));
        return;
    }
    const int row = ADO_PersonelList->recNo();
    pAdd({person});
    if (!ADO_PersonelList->isEmpty()) ADO_PersonelList->setRecNo(qMin(row, ADO_PersonelList->recordCount()));
}

void TForm_Fee_PersonelMonthFee::AclDeSelectOneExecute()
{
    if (fAccessDenied(QStringLiteral("حذف"), RightPayslipRemove)) return;
    if (!ADO_PersonelMonthFee->isOpen() || ADO_PersonelMonthFee->isEmpty()) return;
    const QString person = ADO_PersonelMonthFee->value(QStringLiteral("PersonelCode")).toString();
    try {
        pRemovePayslipPersons(fPeriod(), {person});
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    DataDataChange();
}

void TForm_Fee_PersonelMonthFee::AclDeSelectAllExecute()
{
    if (fAccessDenied(QStringLiteral("حذف"), RightPayslipRemove)) return;
    if (!ADO_PersonelMonthFee->isOpen() || ADO_PersonelMonthFee->isEmpty()) return;
    QStringList persons;
    for (int row = 0; row < ADO_PersonelMonthFee->recordCount(); ++row)
        persons << ADO_PersonelMonthFee->valueAt(row, QStringLiteral("PersonelCode")).toString();
    try {
        pRemovePayslipPersons(fPeriod(), persons);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    DataDataChange();
}

QList<FeePayslip::RunPerson> TForm_Fee_PersonelMonthFee::fRunPersons() const
{
    // An issued or posted payslip stays as it is.
    QList<FeePayslip::RunPerson> persons;
    if (!ADO_PersonelMonthFee->isOpen()) return persons;
    for (int row = 0; row < ADO_PersonelMonthFee->recordCount(); ++row)
        if (ADO_PersonelMonthFee->valueAt(row, QStringLiteral("Issued")).toInt() == 0)
            persons.append({ADO_PersonelMonthFee->valueAt(row, QStringLiteral("PersonelCode")).toString(),
                            ADO_PersonelMonthFee->valueAt(row, QStringLiteral("FiatCode")).toInt()});
    return persons;
}

bool TForm_Fee_PersonelMonthFee::AclCalculateFeeExecute()
{
    if (fAccessDenied(QStringLiteral("محاسبه"), RightPayslipCalculate)) return false;
    const QList<FeePayslip::RunPerson> persons = fRunPersons();
    if (persons.isEmpty()) {
        pMsgError(QStringLiteral("فیش محاسبه نشده ای در لیست حقوق وجود ندارد ."));
        return false;
    }
    TForm_Fee_CalculateFee run(fYear(), fMonth(), persons, this);
    fShowFormModal(run);
    DataDataChange();
    return true;
}

void TForm_Fee_PersonelMonthFee::AclIssueExecute()
{
    if (fAccessDenied(QStringLiteral("صدور"), RightPayslipCalculate)) return;
    try {
        const QString issued = fIssuePayslips(fPeriod(), MyEdit_Date->text());
        DataDataChange();
        if (!issued.isEmpty()) pMsgInfo(QStringLiteral("تعداد %1 فیش حقوقی صادر شد.").arg(issued));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Fee_PersonelMonthFee::pWebState()
{
    // The web publishes one insurance's month: with every insurance shown there is nothing to switch.
    bool published = false;
    const bool one = !cbAllInsurances->isChecked() && fInsurance() > 0 && fEmployee() > 0;
    if (one) try {
            published = fPayslipsPublished(fPeriod());
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    BitBtn_ShowInWeb->setEnabled(one);
    BitBtn_ShowInWeb->setProperty("Tag", published ? 1 : 0);
    BitBtn_ShowInWeb->setText(published ? QStringLiteral("عدم نمايش در وب") : QStringLiteral("نمايش در وب"));
}

void TForm_Fee_PersonelMonthFee::AclShowInWebExecute()
{
    if (fAccessDenied(QStringLiteral("نمايش در وب"), RightPayslipWeb)) return;
    const bool publish = BitBtn_ShowInWeb->property("Tag").toInt() != 1;
    try {
        pPublishPayslips(fPeriod(), publish);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    pWebState();
    pMsgInfo((publish ? QStringLiteral("فیش حقوقی ماه %1 سال %2 جهت نمایش در وب فعال گردید")
                      : QStringLiteral("فیش حقوقی ماه %1 سال %2 در وب غیرفعال گردید"))
                 .arg(ComboBox_MonthName->currentText())
                 .arg(fYear()));
}

void TForm_Fee_PersonelMonthFee::AclSaveMessageExecute()
{
    const QStringList persons = fPersonnelListToPrint();
    if (persons.isEmpty()) return;
    try {
        pSavePayslipMessage(fPeriod(), persons, MyEdit_Message->text());
        pMsgInfo(QStringLiteral("ذخیره شد"));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Fee_PersonelMonthFee::AclCtrlAExecute()
{
    if (!ADO_PersonelMonthFee->isOpen() || ADO_PersonelMonthFee->isEmpty()) return;
    TForm_Fee_ListBehoofCodeMonthfee viewer(this);
    viewer.Execute(ADO_PersonelMonthFee->value(QStringLiteral("PersonelCode")).toString(),
                   ADO_PersonelMonthFee->value(QStringLiteral("CodeInsurance")).toString(),
                   QString::number(fEmployee()), QString::number(fYear()), QString::number(fMonth()));
    viewer.ShowModal();
}

void TForm_Fee_PersonelMonthFee::P_ConfigPrint(ListPrint kind, const QString &paper)
{
    const QStringList persons = fPersonnelListToPrint();
    // The calculated payslips of the persons chosen, one row an item, with the message as the box has it.
    try {
        pOpenPayslipPrint(*ADO_Print, fPeriod(), persons, MyEdit_Message->text(),
                          ComboBox_MonthName->currentText());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (kind != ListPrint::Design && ADO_Print->isEmpty()) {
        pMsgError(QStringLiteral("فیش محاسبه شده ای برای چاپ وجود ندارد ."));
        return;
    }
    QVariantMap context;
    if (fMessageFont())
        context.insert(QStringLiteral("MemoFonts"),
                       QVariantMap{{QStringLiteral("Memo_Massage"), QVariant::fromValue(*fMessageFont())}});
    const FeePrintRequest request(context);
    pPrintList(this, kind, QStringLiteral("Rep_Fee_ExportFish") + paper, *ADO_Print);
}

void TForm_Fee_PersonelMonthFee::AclPayTypeExecute()
{
    // The month's payslips ("Tag" 0) get their payment method there.
    TForm_Fee_FeePayType form(this);
    form.setProperty("Tag", 0);
    form.move(x() + 1, y() + 30);
    fShowFormModal(form);
}
