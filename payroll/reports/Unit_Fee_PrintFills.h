#pragma once

// The payroll fills that read the server themselves: each takes what the printing window handed over
// (fFeePrintContext) and reads the rest with bound queries under the user's own rights, so a preview and
// a direct print show the same values.

#include <QVariantMap>

class ReportEngine;

// The tax list summary (611): the company's and the tax office's facts, the saved summary's twelve
// amounts in digit cells (whole rials), the paid amount in words and the way of payment marked.
// Context: Year, Month, CodeArm.
void pShortTaxFill(ReportEngine &report, const QVariantMap &context);
// An amount's digits right-aligned in the 13 one-character cells "<cell>1" to "<cell>13"; a longer
// text shows its last 13.
void pFillCell(ReportEngine &report, const QString &cell, const QString &digits);

// The retirement insurance list (634): the list's heads and the count of persons paid that month whose
// decree in force on the month's last day is of the list's workshop or contract row. Context: the
// insurance list's (WorkPlace, WorkPlaceNO, PromiseNO, CodeArm, CodeInsurance, Year, MonthNo, NameArm,
// No, Date, Des, Address).
void pRetiredFill(ReportEngine &report, const QVariantMap &context);

// The decree (601) and the employment contract (635) of one decree or draft: the person's file, the
// decree's facts and the values the decree print reads from the personnel forms (job, education, work
// place, address); the contract also the employer's registration, the main amounts, the other items' sum
// and the total in whole rials, the working time and the first active account. Context: PersonelCode,
// FiatCode, Draft.
void pFiatFill(ReportEngine &report, const QVariantMap &context, bool contract);

// The loan request (630): the saved request's facts, its kind, guarantee and sponsor, amounts in whole
// rials, and what its instalments have repaid and leave due. Context: PersonelCode, RequestNO.
void pRequestLoanFill(ReportEngine &report, const QVariantMap &context);
