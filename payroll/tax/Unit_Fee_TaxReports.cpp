#include "tax/Unit_Fee_TaxReports.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Application.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "tax/Unit_Fee_SelectBehoof.h"
#include "tax/Unit_Fee_ShortReportTaxFee.h"
#include "tax/Unit_Fee_TaxCommon.h"
#include "text/Unit_SolarCalendar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForm_Fee_TaxReports::TForm_Fee_TaxReports(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_TaxReports"));
    setWindowTitle(QStringLiteral(" گزارشات ماليات"));
    setLayoutDirection(Qt::RightToLeft);
    Button_MonthTaxFee = new QPushButton(QStringLiteral("خلاصه ليست 12 ماهه"), this);
    Button_MonthTaxFee->setObjectName(QStringLiteral("Button_MonthTaxFee"));
    Button_MonthTaxFee->setToolTip(QStringLiteral("گزارش 12 ماهه ماليات"));
    Button_ShortReportTaxFee = new QPushButton(QStringLiteral("گزارش ماهانه"), this);
    Button_ShortReportTaxFee->setObjectName(QStringLiteral("Button_ShortReportTaxFee"));
    Button_ShortReportTaxFee->setToolTip(QStringLiteral("خلاصه ليست ماليات بر حقوق"));
    connect(Button_MonthTaxFee, &QPushButton::clicked, this, [this] { AclMonthTaxFeeExecute(); });
    connect(Button_ShortReportTaxFee, &QPushButton::clicked, this, [this] { AclShortReportTaxFeeExecute(); });
    Panel_Month = new QWidget(this);
    RadioButton_Table = new QRadioButton(QStringLiteral("جدول ماده 131"), Panel_Month);
    RadioButton_Table->setObjectName(QStringLiteral("RadioButton_Table"));
    RadioButton_Table->setChecked(true);
    RadioButton_Percent = new QRadioButton(QStringLiteral("درصدي"), Panel_Month);
    RadioButton_Percent->setObjectName(QStringLiteral("RadioButton_Percent"));
    ComboBox_Year = new QComboBox(Panel_Month);
    ComboBox_Year->setObjectName(QStringLiteral("ComboBox_Year"));
    Label_Year = new QLabel(QStringLiteral("سال :"), Panel_Month);
    ComboBox_MonthName = new QComboBox(Panel_Month);
    ComboBox_MonthName->setObjectName(QStringLiteral("ComboBox_MonthName"));
    ComboBox_MonthName->setMaxVisibleItems(12);
    ComboBox_MonthNo = new QComboBox(Panel_Month);
    ComboBox_MonthNo->setVisible(false);
    auto *proceed = new QPushButton(QStringLiteral("ادامه عمليات"), Panel_Month);
    proceed->setObjectName(QStringLiteral("Button_Continue"));
    connect(proceed, &QPushButton::clicked, this, [this] { AclContinueExecute(); });
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(RadioButton_Table);
    kinds->addWidget(RadioButton_Percent);
    auto *panel = new QFormLayout(Panel_Month);
    panel->addRow(QStringLiteral("نوع گزارش :"), kinds);
    panel->addRow(Label_Year, ComboBox_Year);
    panel->addRow(QStringLiteral("ماه موثر :"), ComboBox_MonthName);
    panel->addRow(QString(), proceed);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button_MonthTaxFee);
    buttons->addWidget(Button_ShortReportTaxFee);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Panel_Month);
    resize(420, 240);
}

void TForm_Fee_TaxReports::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Panel_Month->hide();
    Button_MonthTaxFee->setVisible(!fAccessDenied(QString(), RightTwelveMonthReport));
    Button_ShortReportTaxFee->setVisible(!fAccessDenied(QString(), RightMonthTaxReport));
}

void TForm_Fee_TaxReports::AclMonthTaxFeeExecute()
{
    Panel_Month->hide();
    TForm_Fee_SelectBehoof form(this);
    form.FormDimention(this, 1, 20);
    fShowFormModal(form);
}

void TForm_Fee_TaxReports::AclShortReportTaxFeeExecute()
{
    Panel_Month->show();
    pFiscalMonths(ComboBox_MonthName, ComboBox_MonthNo);
    ComboBox_Year->clear();
    ComboBox_Year->addItem(Session.FiscalYearStart.left(4));
    if (Session.FiscalYearEnd.left(4) != Session.FiscalYearStart.left(4))
        ComboBox_Year->addItem(Session.FiscalYearEnd.left(4));
    ComboBox_Year->setCurrentIndex(0);
    ComboBox_Year->setVisible(ComboBox_Year->count() == 2);
    Label_Year->setVisible(ComboBox_Year->count() == 2);
}

void TForm_Fee_TaxReports::AclContinueExecute()
{
    ComboBox_MonthNo->setCurrentIndex(ComboBox_MonthName->currentIndex());
    const QString yearMonth = ComboBox_MonthNo->currentText();
    const int year = ComboBox_Year->currentText().toInt();
    const int month = yearMonth.mid(5, 2).toInt();
    if (year <= 0 || month < 1 || month > 12) return;
    pSetPayrollMonth(QStringLiteral("%1/%2").arg(year).arg(month, 2, 10, QLatin1Char('0')),
                     ComboBox_MonthName->currentText());
    const QString name = ComboBox_MonthName->currentText();
    if (RadioButton_Table->isChecked()) {
        TForm_Fee_ShortReportTaxFee form(year, month, this);
        form.setWindowTitle(form.windowTitle() + QStringLiteral(" ( ") + name + QStringLiteral(" ماه / ") +
                            QString::number(year) + QStringLiteral(" )"));
        fShowFormModal(form);
        return;
    }
    TForm_Fee_ShortReportTaxFee::pPrintPercentList(this, year, month, ListPrint::Preview);
}
