#include "month/Unit_Fee_MonthChoices.h"

#include "Unit_DM_SalaryFee.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "items/Unit_Fee_Items.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "text/Unit_SolarCalendar.h"

#include <QComboBox>

void pMakeMonthChoices(QWidget *owner, QComboBox *&insurance, QComboBox *&employee, QComboBox *&monthName,
                       QComboBox *&monthNo)
{
    DM_SalaryFee().CADO_DefineInsurance();
    DM_SalaryFee().CADO_DefineEmployeeType();
    insurance = fCombo(owner, "DBLookup_Insurance");
    pFillCombo(insurance, DM_SalaryFee().ADO_DefineInsurance, QStringLiteral("CodeInsurance"),
               QStringLiteral("NameInsurance"));
    employee = fCombo(owner, "DBLookupComboBox1");
    pFillCombo(employee, DM_SalaryFee().ADO_DefineEmployeeType, QStringLiteral("EmployeeCode"),
               QStringLiteral("EmployeeName"));
    // A new company's empty lists say where they are made, rather than leaving the window blank.
    insurance->setPlaceholderText(
        QStringLiteral("نوع بیمه ای تعریف نشده است («اطلاعات پايه» > «تعريف انواع بيمه»)"));
    employee->setPlaceholderText(
        QStringLiteral("نوع استخدامی تعریف نشده است («اطلاعات پايه» > «انواع استخدامي و   جداول مالياتي»)"));
    monthName = fCombo(owner, "ComboBox_MonthName");
    monthName->setMaxVisibleItems(12);
    monthNo = fCombo(owner, "ComboBox_MonthNo");
    monthNo->hide();
}

void pSelectMonthChoices(QComboBox *insurance, QComboBox *employee, QComboBox *monthName, QComboBox *monthNo)
{
    PayrollPeriod().WorkRecordYear = Session.FiscalYearStart.left(4).toInt();
    pFiscalMonths(monthName, monthNo);
    bool read = false;
    const int index = UserDefaultsSettings().value(QStringLiteral("Fee_MonthSelectedIndex")).toInt(&read);
    if (!read) UserDefaultsSettings().setValue(QStringLiteral("Fee_MonthSelectedIndex"), 0);
    if (read && index >= 0 && index < monthName->count()) monthName->setCurrentIndex(index);
    if (insurance->count() > 0) insurance->setCurrentIndex(0);
    if (employee->count() > 0) employee->setCurrentIndex(0);
}
