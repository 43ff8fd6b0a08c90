#pragma once

// The tax reports menu (" گزارشات ماليات"): «خلاصه ليست 12 ماهه» (RightTwelveMonthReport) opens the
// twelve-month list; «گزارش ماهانه» (RightMonthTaxReport) shows the report kind, year and effective month,
// and «ادامه عمليات» sets the payroll period and opens the month's tax summary ("جدول ماده 131") or the
// month's percentage-tax list
// ("درصدي").

#include <QDialog>

static constexpr int RightTwelveMonthReport = 741, RightMonthTaxReport = 742;

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

class TForm_Fee_TaxReports : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_TaxReports(QWidget *parent = nullptr);

    QPushButton *Button_MonthTaxFee;
    QPushButton *Button_ShortReportTaxFee;
    QWidget *Panel_Month;
    QRadioButton *RadioButton_Table;
    QRadioButton *RadioButton_Percent;
    QComboBox *ComboBox_Year;
    QLabel *Label_Year;
    QComboBox *ComboBox_MonthName;
    QComboBox *ComboBox_MonthNo;

    void AclMonthTaxFeeExecute();
    void AclShortReportTaxFeeExecute();
    void AclContinueExecute();

protected:
    void showEvent(QShowEvent *event) override;
};
