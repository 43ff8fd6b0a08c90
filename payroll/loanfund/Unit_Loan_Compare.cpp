#include "loanfund/Unit_Loan_Compare.h"

#include "loanfund/Unit_Loan_CompareData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {
const QStringList Kinds{
    QStringLiteral("مقایسه صورت حساب تسهیلات پرداخت شده توسط بانک و اطلاعات سیستم"),
    QStringLiteral("مقایسه اطلاعات سیستم و صورت حساب  پرداخت اقساط ماهیانه منابع انسانی "),
    QStringLiteral("مقایسه اطلاعات سیستم و صورت حساب  پرداخت اقساط ماهیانه بانک"),
    QStringLiteral("مقایسه صورت حساب  اقساط ماهیانه  بانک و صورت حساب اقساط ماهیانه منابع انسانی"),
    QStringLiteral("مقایسه صورت حساب  پرداخت اقساط ماهیانه منابع انسانی و اطلاعات سیستم"),
    QStringLiteral("مقایسه صورت حساب  پرداخت اقساط ماهیانه بانک و اطلاعات سیستم"),
    QStringLiteral("مقایسه صورت حساب اقساط ماهیانه منابع انسانی و صورت حساب  اقساط ماهیانه  بانک"),
    QStringLiteral("گزارش کلی وام ها با وضعیت اقساط و پرداختهای اقساط")};
const QStringList Breakdowns{QStringLiteral("تاریخ"),        QStringLiteral("ماه"),    QStringLiteral("سال"),
                             QStringLiteral("تسهیلات"),      QStringLiteral("استان"),  QStringLiteral("شهر"),
                             QStringLiteral("مرکز مسئولیت"), QStringLiteral("هیچکدام")};
// The sides each comparison puts first and second (kind 0 the bank's statement and the loan made).
const QStringList FirstSide{QStringLiteral("صورت حساب بانک"),
                            QStringLiteral("سیستم"),
                            QStringLiteral("سیستم"),
                            QStringLiteral("صورت حساب بانک"),
                            QStringLiteral("صورت حساب منابع انسانی"),
                            QStringLiteral("صورت حساب بانک"),
                            QStringLiteral("صورت حساب منابع انسانی")};
const QStringList SecondSide{QStringLiteral("سیستم"),          QStringLiteral("صورت حساب منابع انسانی"),
                             QStringLiteral("صورت حساب بانک"), QStringLiteral("صورت حساب منابع انسانی"),
                             QStringLiteral("سیستم"),          QStringLiteral("سیستم"),
                             QStringLiteral("صورت حساب بانک")};
const QList<QPair<QString, QString>> Columns{
    {QStringLiteral("GroupKey"), QStringLiteral("تفکیک")},
    {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
    {QStringLiteral("PnName"), QStringLiteral("نام پرسنل")},
    {QStringLiteral("Code"), QStringLiteral("کد تسهیلات")},
    {QStringLiteral("Name"), QStringLiteral("عنوان تسهیلات")},
    {QStringLiteral("RequestNo"), QStringLiteral("شماره درخواست")},
    {QStringLiteral("DueDate"), QStringLiteral("تاریخ")},
    {QStringLiteral("FirstAmount"), QString()},
    {QStringLiteral("SecondAmount"), QString()},
    {QStringLiteral("Difference"), QStringLiteral("مغایرت")},
    {QStringLiteral("SettledAmount"), QStringLiteral("مبلغ تسویه شده قسط")},
    {QStringLiteral("RowCount"), QStringLiteral("تعداد")},
    {QStringLiteral("ConfirmedAmount"), QStringLiteral("مبلغ تسهیلات")},
    {QStringLiteral("PaymentNumber"), QStringLiteral("تعداد اقساط")},
    {QStringLiteral("SettledNumber"), QStringLiteral("اقساط تسویه شده")},
    {QStringLiteral("TotalAmount"), QStringLiteral("جمع اقساط")},
    {QStringLiteral("PayAmount"), QStringLiteral("جمع پرداخت اقساط")},
    {QStringLiteral("DebrisAmount"), QStringLiteral("مانده اقساط")},
    {QStringLiteral("StatusTitle"), QStringLiteral("وضعیت")}};
const QStringList Numeric{
    QStringLiteral("RequestNo"),       QStringLiteral("FirstAmount"),   QStringLiteral("SecondAmount"),
    QStringLiteral("Difference"),      QStringLiteral("SettledAmount"), QStringLiteral("RowCount"),
    QStringLiteral("ConfirmedAmount"), QStringLiteral("PaymentNumber"), QStringLiteral("SettledNumber"),
    QStringLiteral("TotalAmount"),     QStringLiteral("PayAmount"),     QStringLiteral("DebrisAmount")};

QButtonGroup *fRadioGroup(QGroupBox *box, const QStringList &captions, int checked, int columns)
{
    auto *group = new QButtonGroup(box);
    auto *layout = new QGridLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], box);
        group->addButton(button, i);
        layout->addWidget(button, i / columns, i % columns);
    }
    group->button(checked)->setChecked(true);
    return group;
}

} // namespace

TForm_Loan_Compare::TForm_Loan_Compare(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Loan_Compare"));
    setWindowTitle(QStringLiteral("گزارش مقایسه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    auto *kindBox = new QGroupBox(QStringLiteral("نوع گزارش"), this);
    RadioGroup_IndexState = fRadioGroup(kindBox, Kinds, 0, 1);
    GroupBox_Breakdown = new QGroupBox(QStringLiteral("تفیک اطلاعات"), this);
    RadioGroup_1 = fRadioGroup(GroupBox_Breakdown, Breakdowns, 7, 2);
    connect(RadioGroup_IndexState, &QButtonGroup::idClicked, this,
            [this](int kind) { GroupBox_Breakdown->setEnabled(kind != 7); });
    auto *whole = new QGroupBox(QStringLiteral("محدوده کلی"), this);
    DatePicker_From = fDateEdit(whole, "DatePicker_From", Session.FiscalYearStart);
    DatePicker_To = fDateEdit(whole, "DatePicker_To", Session.FiscalYearEnd);
    auto *wholeLayout = new QHBoxLayout(whole);
    wholeLayout->addWidget(new QLabel(QStringLiteral("از تاریخ:")));
    wholeLayout->addWidget(DatePicker_From);
    wholeLayout->addWidget(new QLabel(QStringLiteral("تا تاریخ:")));
    wholeLayout->addWidget(DatePicker_To);
    auto *monthly = new QGroupBox(QStringLiteral("محدوده ماهانه"), this);
    DatePicker_MonthFrom = fDateEdit(monthly, "DatePicker_MonthFrom", QString());
    DatePicker_MonthTo = fDateEdit(monthly, "DatePicker_MonthTo", QString());
    auto *monthlyLayout = new QHBoxLayout(monthly);
    monthlyLayout->addWidget(new QLabel(QStringLiteral("از تاریخ:")));
    monthlyLayout->addWidget(DatePicker_MonthFrom);
    monthlyLayout->addWidget(new QLabel(QStringLiteral("تا تاریخ:")));
    monthlyLayout->addWidget(DatePicker_MonthTo);
    auto *show = new QPushButton(QStringLiteral("مشاهده گزارش"), this);
    show->setObjectName(QStringLiteral("AdvGlowButton_Show"));
    connect(show, &QPushButton::clicked, this, [this] { fShowReport(); });

    ADO_Report = new DataSet(this);
    MyDBGrid_Report = fListGrid(ADO_Report, Columns, this);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    for (int i = 0; i < MyDBGrid_Report->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_Report->Columns().Items(i);
        column->SetWidth(100);
        column->SetAlignment(Qt::AlignCenter);
        column->Title().SetAlignment(Qt::AlignCenter);
    }
    Label_Footer = new QLabel(this);
    Label_Footer->setObjectName(QStringLiteral("Label_Footer"));
    Label_Footer->setWordWrap(true);
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجي اکسل"), ReportRight::Excel)) return;
        pExportList(this, ADO_Report, MyDBGrid_Report, QStringLiteral("ليست ") + windowTitle(),
                    QStringLiteral("ليست ") + windowTitle());
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Loan_Compare"); }, ADO_Report, AclPrinting));
    toolBar->addAction(AclExportTo);
    toolBar->addAction(AclExit);

    auto *ranges = new QVBoxLayout;
    ranges->addWidget(whole);
    ranges->addWidget(monthly);
    ranges->addWidget(show);
    auto *top = new QHBoxLayout;
    top->addWidget(kindBox, 3);
    top->addWidget(GroupBox_Breakdown, 2);
    top->addLayout(ranges, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(MyDBGrid_Report, 1);
    layout->addWidget(Label_Footer);
    resize(1300, 700);
    pColumns();
}

int TForm_Loan_Compare::fKind() const
{
    return qMax(0, RadioGroup_IndexState->checkedId());
}

int TForm_Loan_Compare::fBreakdown() const
{
    return fKind() == LoanComparePaidOut ? LoanCompareRowsBreakdown : qMax(0, RadioGroup_1->checkedId());
}

bool TForm_Loan_Compare::fShowReport()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ADO_Report->close();
    ADO_Report->clearFilter();
    const SqlStatement report = fLoanCompare({.kind = fKind(),
                                              .from = DatePicker_From->text(),
                                              .to = DatePicker_To->text(),
                                              .monthFrom = DatePicker_MonthFrom->text().trimmed(),
                                              .monthTo = DatePicker_MonthTo->text().trimmed(),
                                              .breakdown = fBreakdown()});
    ADO_Report->setSql(report.sql, report.values);
    try {
        ADO_Report->open();
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pColumns();
        pMsgSqlError(e);
        return false;
    }
    pColumns();
    QApplication::restoreOverrideCursor();
    return true;
}

// The columns the result fills, titled for the comparison; the count and the numeric sums beneath.
void TForm_Loan_Compare::pColumns()
{
    const int kind = fKind();
    QStringList footer;
    bool first = true;
    for (int i = 0; i < MyDBGrid_Report->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_Report->Columns().Items(i);
        const QString field = column->FieldName();
        if (kind < 7 && field == QLatin1String("FirstAmount"))
            column->Title().SetCaption(QStringLiteral("مبلغ ") + FirstSide[kind]);
        if (kind < 7 && field == QLatin1String("SecondAmount"))
            column->Title().SetCaption(QStringLiteral("مبلغ ") + SecondSide[kind]);
        bool filled = false;
        Money sum;
        const int rows = ADO_Report->isOpen() ? ADO_Report->recordCount() : 0;
        for (int r = 0; r < rows; ++r) {
            const QVariant value = ADO_Report->valueAt(r, field);
            filled = filled || !value.isNull();
            sum += Money::fromText(value.toString()).value_or(Money());
        }
        column->SetVisible(filled);
        if (!filled) continue;
        if (first)
            footer << QStringLiteral("تعداد: ") + QString::number(rows);
        else if (Numeric.contains(field) && field != QLatin1String("RequestNo"))
            footer << column->Title().Caption() + QStringLiteral(": ") + fFormatThousands(sum);
        first = false;
    }
    Label_Footer->setText(footer.join(QStringLiteral("    ")));
}
