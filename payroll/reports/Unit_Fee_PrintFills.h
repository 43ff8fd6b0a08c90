#pragma once

// The payroll fills that read the server themselves: each takes what the printing window handed over
// (fFeePrintContext) and reads the rest with bound queries under the user's own rights, so a preview and
// a direct print show the same values.

// Fills that read the server (Unit_Fee_PrintFills): each takes its keys from the print request and reads the
// rest with bound queries under the user's own rights, so a direct print shows what the preview does. The tax
// list summary (611, pShortTaxFill, keys Year, Month, CodeArm): the company's and the tax office's facts, the
// saved summary's twelve amounts A to L in whole rials (half away from zero) as 13 digit cells each
// ("Memo_A1" to "Memo_L13", right-aligned by pFillCell, a longer amount its last 13 digits), the paid amount
// in words and the way of payment marked (a cheque "Shape_Check", a cash or treasury deposit "Shape_Naghd", a
// card or bank transfer "Shape1"). The retirement list (634, pRetiredFill): the insurance list's heads and
// "Memo_Count", the month's regular payslips of the insurance kind whose person's decree in force on the
// month's last day (latest executed, then highest number) is of the list's workshop or contract row. The
// decree and the contract (601 and 635, pFiatFill, keys PersonelCode, FiatCode, Draft): the person's file
// (names, certificate, birth date and place, marital state with "Shape_Single" or "Shape_Couple" blue,
// military service), the decree's facts from dbo.Fun_Fee_PrintFiatRows and its print's form values (children,
// job, address); an exempt decree's insurance reads "*معاف از بیمه*". dbo.Fun_Fee_PrintFiatMemos counts, as
// the file stood at the execution date, the study level and branch (items 49 and 400 by their coding's
// title), the work place (form 100045 items 204, 94, 205 and 206 in the form's order) and, for the decree,
// the years of service ("Memo_YearsY", "Memo_YearsM", "Memo_YearsD": the carried-in years, months and days
// plus the fiscal year's work records, a month whose P100 and P104 make the work calendar's days counting
// whole, 30 days a month). The shift-work days of both prints, "Memo_Sat" to "Memo_Thu", come from the
// decree's employment type, the plainest source the data holds for a person's working week (no form or work
// record says which weekdays a person works in shifts): each weekday on which the type's software calendar
// (Tbl_Main_Calender) has a working day in the execution date's month shows the daily working time of the
// type's work calendar of that year ("08:00"); the others, and a type without a calendar, show nothing. The
// contract adds the employer's registration, the amounts of P101, P105, P102 and P106 and the rest of the
// decree's items shown on decrees ("Memo_Other") and their total ("Memo_Sum"), each item in whole rials, the
// year's working time and the first active account. The loan request (630, pRequestLoanFill, keys
// PersonelCode, RequestNO): the saved request's facts, kind, guarantee and sponsor, its amounts in whole
// rials, and what its instalments repaid (taken by the work record or settled by hand) and leave due.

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
