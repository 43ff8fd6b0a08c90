#include "loanfund/Unit_Loan_PriorityReportFee.h"

#include "loanfund/Unit_Loan_PriorityReportFeeData.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBar>

namespace {
const QString Title = QStringLiteral("ریز گزارشات وام و بیمه");
}

TForm_Loan_PriorityReportFee::TForm_Loan_PriorityReportFee(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Loan_PriorityReportFee"));
    setWindowTitle(QStringLiteral(" ريز گزارش تسهیلات و بیمه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    AclOk->setVisible(true);
    pNoQuestionOnLeaving();

    // The months of the fiscal year, the current one chosen; the years of its start and end.
    ComboBox_Month = new QComboBox(this);
    ComboBox_Month->setObjectName(QStringLiteral("ComboBox_Month"));
    for (const LoanMonth &month : fLoanFiscalMonths(Session.FiscalYearStart.mid(5, 2).toInt()))
        ComboBox_Month->addItem(month.name, month.number);
    ComboBox_Month->setCurrentIndex(qMax(0, ComboBox_Month->findData(Session.TodaySolar.mid(5, 2).toInt())));
    ComboBox_Year = new QComboBox(this);
    ComboBox_Year->setObjectName(QStringLiteral("ComboBox_Year"));
    const QString startYear = Session.FiscalYearStart.left(4);
    const QString endYear = Session.FiscalYearEnd.left(4);
    if (!startYear.isEmpty()) ComboBox_Year->addItem(startYear);
    if (!endYear.isEmpty() && endYear != startYear) ComboBox_Year->addItem(endYear);
    connect(ComboBox_Month, &QComboBox::activated, this, [this] { pWritePeriod(); });
    connect(ComboBox_Year, &QComboBox::activated, this, [this] { pWritePeriod(); });

    auto *typeBox = new QGroupBox(this);
    RadioButton_Loan = new QRadioButton(QStringLiteral("وام"), typeBox);
    RadioButton_Insurance = new QRadioButton(QStringLiteral("بیمه"), typeBox);
    RadioButton_Loan->setChecked(true);
    auto *types = new QHBoxLayout(typeBox);
    types->addWidget(RadioButton_Loan);
    types->addWidget(RadioButton_Insurance);
    connect(RadioButton_Insurance, &QRadioButton::toggled, this, [this] { pLoadType(); });

    ADO_LoanList = new DataSet(this);
    MyDBGrid_LoanList = fListGrid(ADO_LoanList,
                                  {{QStringLiteral("CodeLoan"), QStringLiteral("کد")},
                                   {QStringLiteral("FarsiLoan"), QStringLiteral("بیمه")},
                                   {QStringLiteral("AgentType"), QStringLiteral("گروه")},
                                   {QStringLiteral("OperatorType"), QStringLiteral("نوع")}},
                                  this);
    MyDBGrid_LoanList->setObjectName(QStringLiteral("MyDBGrid_LoanList"));
    connect(ADO_LoanList, &DataSet::currentChanged, this, [this] { pLockActions(); });
    ListBox_Chosen = new QListWidget(this);
    ListBox_Chosen->setObjectName(QStringLiteral("ListBox_Chosen"));
    connect(ListBox_Chosen, &QListWidget::currentRowChanged, this, [this] { pLockActions(); });
    ADO_ListPersonel = new DataSet(this);
    MyDBGrid_ListPersonel = fListGrid(ADO_ListPersonel,
                                      {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")},
                                       {QStringLiteral("NamePersonel"), QStringLiteral("نام پرسنل")},
                                       {QStringLiteral("FamilyPersonel"), QStringLiteral("نام خانوادگی")},
                                       {QStringLiteral("CodeLoan"), QStringLiteral("کد وام")},
                                       {QStringLiteral("FarsiLoan"), QStringLiteral("عنوان وام")},
                                       {QStringLiteral("PayPrice"), QStringLiteral("مبلغ وام")},
                                       {QStringLiteral("Sex"), QStringLiteral("جنسیت")},
                                       {QStringLiteral("Certificate"), QStringLiteral("شماره شناسنامه")},
                                       {QStringLiteral("NationalCode"), QStringLiteral("کد ملی")},
                                       {QStringLiteral("BirthDate"), QStringLiteral("تاریخ تولد")},
                                       {QStringLiteral("FatherName"), QStringLiteral("نام پدر")},
                                       {QStringLiteral("WorkStart"), QStringLiteral("تاریخ شروع فعالیت")},
                                       {QStringLiteral("WorkEnd"), QStringLiteral("تاریخ خاتمه فعالیت")}},
                                      this);
    MyDBGrid_ListPersonel->setObjectName(QStringLiteral("MyDBGrid_ListPersonel"));
    MyDBGrid_ListPersonel->SetOptions(MyDBGrid_ListPersonel->Options() | dgMultiSelect);

    AclAddItem1 =
        fAddAction("AclAddItem1", QStringLiteral("اضافه کردن يک عامل به ليست نمايش"), [this] { fAddItem(); });
    AclDelItem1 =
        fAddAction("AclDelItem1", QStringLiteral("حذف يک عامل از ليست نمايش"), [this] { pRemoveItem(); });
    AclOrderUp1 = fAddAction("AclOrderUp1", QStringLiteral("انتقال عامل به سطر بالا"), [this] { pMove(-1); });
    AclOrderDown1 =
        fAddAction("AclOrderDown1", QStringLiteral("انتقال عامل به سطر پايين"), [this] { pMove(1); });
    AclOk->setText(QStringLiteral("ذخيره اولويت نمايش"));
    AclOk->setShortcut(QKeySequence(Qt::Key_F2));
    AclPrintPreview =
        fAddAction("AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(int(ListPrint::Preview)); });
    AclPrintSetup =
        fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(int(ListPrint::Design)); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        pExportList(this, ADO_ListPersonel, MyDBGrid_ListPersonel, Title, Title);
    });
    auto *selectAll = new QAction(this);
    selectAll->setShortcut(QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, MyDBGrid_ListPersonel, &QAbstractItemView::selectAll);
    MyDBGrid_ListPersonel->addAction(selectAll);

    auto *toolBar = new QToolBar(this);
    toolBar->addWidget(new QLabel(QStringLiteral("ماه موثر :")));
    toolBar->addWidget(ComboBox_Month);
    toolBar->addWidget(new QLabel(QStringLiteral("سال :")));
    toolBar->addWidget(ComboBox_Year);
    toolBar->addActions({AclOk, AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExit});
    auto *moves = new QVBoxLayout;
    for (QAction *action : {AclAddItem1, AclDelItem1, AclOrderUp1, AclOrderDown1}) {
        auto *toolButton = new QToolBar(this);
        toolButton->addAction(action);
        moves->addWidget(toolButton);
    }
    moves->addStretch(1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(MyDBGrid_LoanList, 3);
    lists->addLayout(moves);
    lists->addWidget(ListBox_Chosen, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(typeBox);
    layout->addLayout(lists, 2);
    layout->addWidget(MyDBGrid_ListPersonel, 3);
    resize(1200, 700);
    pWritePeriod();
    pLoadType();
    MyDBGrid_ListPersonel->selectAll();
}

void TForm_Loan_PriorityReportFee::AclOkExecute()
{
    fSaveList();
}

void TForm_Loan_PriorityReportFee::AclPrintingExecute()
{
    pPrint(int(ListPrint::Print));
}

int TForm_Loan_PriorityReportFee::fType() const
{
    return int(RadioButton_Insurance->isChecked() ? ReportListType::Insurance : ReportListType::Loan);
}

void TForm_Loan_PriorityReportFee::pWritePeriod()
{
    const int month = ComboBox_Month->currentData().toInt();
    if (month <= 0 || ComboBox_Year->currentText().isEmpty()) return;
    pSetPayrollMonth(ComboBox_Year->currentText() + u'/' + QString::number(month).rightJustified(2, u'0'),
                     ComboBox_Month->currentText());
}

void TForm_Loan_PriorityReportFee::pLoadType()
{
    ADO_LoanList->close();
    const SqlStatement kinds = fLoanReportKinds(ReportListType(fType()));
    ADO_LoanList->setSql(kinds.sql, kinds.values);
    ADO_LoanList->open();
    AclSearchExecute();
}

void TForm_Loan_PriorityReportFee::AclSearchExecute()
{
    ListBox_Chosen->clear();
    vSavedCodes.clear();
    for (const LoanReportKind &kind : fLoanSavedReportList(ReportListType(fType()))) {
        auto *item = new QListWidgetItem(kind.name, ListBox_Chosen);
        item->setData(Qt::UserRole, kind.code);
        vSavedCodes << kind.code;
    }
    ADO_ListPersonel->close();
    const SqlStatement persons = fLoanRequestPersons(ReportListType(fType()), vSavedCodes);
    ADO_ListPersonel->setSql(persons.sql, persons.values);
    try {
        ADO_ListPersonel->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pLockActions();
}

QList<int> TForm_Loan_PriorityReportFee::fChosenCodes() const
{
    QList<int> codes;
    for (int i = 0; i < ListBox_Chosen->count(); ++i)
        codes << ListBox_Chosen->item(i)->data(Qt::UserRole).toInt();
    return codes;
}

bool TForm_Loan_PriorityReportFee::fAddItem()
{
    if (ADO_LoanList->isEmpty()) return false;
    const int code = ADO_LoanList->value(QStringLiteral("CodeLoan")).toInt();
    if (fChosenCodes().contains(code)) {
        pMsgError(QStringLiteral("وام یا بیمه انتخابی در لیست اضافه شده است"));
        return false;
    }
    auto *item = new QListWidgetItem(ADO_LoanList->asString(QStringLiteral("FarsiLoan")), ListBox_Chosen);
    item->setData(Qt::UserRole, code);
    ListBox_Chosen->setCurrentItem(item);
    ADO_LoanList->next();
    pLockActions();
    return true;
}

void TForm_Loan_PriorityReportFee::pRemoveItem()
{
    const int row = ListBox_Chosen->currentRow();
    if (row < 0) return;
    delete ListBox_Chosen->takeItem(row);
    ListBox_Chosen->setCurrentRow(ListBox_Chosen->count() - 1);
    pLockActions();
}

void TForm_Loan_PriorityReportFee::pMove(int step)
{
    const int row = ListBox_Chosen->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= ListBox_Chosen->count()) return;
    QListWidgetItem *item = ListBox_Chosen->takeItem(row);
    ListBox_Chosen->insertItem(to, item);
    ListBox_Chosen->setCurrentRow(to);
    pLockActions();
}

bool TForm_Loan_PriorityReportFee::fSaveList()
{
    if (ListBox_Chosen->count() == 0) return false;
    try {
        QList<LoanReportKind> kinds;
        for (int i = 0; i < ListBox_Chosen->count(); ++i)
            kinds.append(
                {ListBox_Chosen->item(i)->text(), ListBox_Chosen->item(i)->data(Qt::UserRole).toInt()});
        pSaveLoanReportList(ReportListType(fType()), kinds);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    pBalloonStatus(1);
    MyDBGrid_LoanList->setFocus();
    AclSearchExecute();
    return true;
}

void TForm_Loan_PriorityReportFee::pLockActions()
{
    const bool kinds = ADO_LoanList->isOpen() && !ADO_LoanList->isEmpty();
    const int count = ListBox_Chosen->count();
    const int row = ListBox_Chosen->currentRow();
    AclAddItem1->setEnabled(kinds);
    AclDelItem1->setEnabled(kinds && row >= 0);
    AclOrderUp1->setEnabled(row > 0);
    AclOrderDown1->setEnabled(row >= 0 && row < count - 1);
    AclPrintPreview->setEnabled(kinds && count > 0);
    AclPrintSetup->setEnabled(kinds && count > 0);
    AclOk->setEnabled(kinds && count > 0);
    AclPrinting->setEnabled(true);
}

// The persons list through its template, after the count of chosen kinds is checked.
void TForm_Loan_PriorityReportFee::pPrint(int kind)
{
    if (ListBox_Chosen->count() >= 97) {
        pMsgError(QStringLiteral("تعداد عوامل شما بیشتر از 88 مورد می باشد."));
        return;
    }
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    pPrintList(this, ListPrint(kind), QStringLiteral("Rep_Loan_PriorityReportFee"), *ADO_ListPersonel);
}
