#pragma once

// The choices the monthly windows share: the company's insurances and employment types, the fiscal year's
// month names with their hidden "yyyy/mm" list.

class QComboBox;
class QWidget;

// Makes the four lists (named as the windows' own) and fills the insurances and employment types.
void pMakeMonthChoices(QWidget *owner, QComboBox *&insurance, QComboBox *&employee, QComboBox *&monthName,
                       QComboBox *&monthNo);
// Fills the fiscal year's months and selects the month this user chose last (remembered under
// "Fee_MonthSelectedIndex"), the first insurance and the first employment type.
void pSelectMonthChoices(QComboBox *insurance, QComboBox *employee, QComboBox *monthName, QComboBox *monthNo);
