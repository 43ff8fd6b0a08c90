#pragma once

// The data layer of the payslip issue window (TForm_Fee_PersonelMonthFee): the lists of a month, employment
// type and insurance, the steps on them and the print's rows. Every call throws SqlError. The server holds
// every rule: who may go on the list (dbo.SP_Fee_AddPayslipPersons, refused with a later month's payslip),
// who may go off it (dbo.SP_Fee_RemovePayslipPersons, right 700, dbo.Fun_Fee_PayslipRemovalRefusal: an
// issued or posted payslip stays), issuing only calculated payslips (dbo.SP_Fee_IssuePayslips), the web flag
// (dbo.SP_Fee_PublishPayslips, right 13973, refused while a payslip of the list is uncalculated) and the
// message (dbo.SP_Fee_SavePayslipMessage, right 699).

#include "month/Unit_Fee_MonthChoicesData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

// The month's list the window works on; insurance 0 is every insurance.
struct FeePayslipMonth
{
    int year = 0, month = 0, employeeType = 0, insurance = 0;
    // The insurance as the server functions take it: NULL for every insurance.
    QVariant insuranceValue() const;
};

// The persons the month can take (onList false) or its payslip list (true), with totals and «وضعیت».
void pOpenPayslipList(DataSet &list, const FeePayslipMonth &month, bool onList);
// The message stored on a person's regular payslip of the month.
QString fPayslipMessage(const FeePayslipMonth &month, const QString &person);
// The persons (codes, comma separated) with a work record of the month before and no payslip of it; with a
// person given, that person's code or nothing.
QString fPersonsUnpaidMonthBefore(const FeePayslipMonth &month, const QString &person = {});
// Puts the persons (every one the month can take when none are given) on the list; the refusals, one a line.
QString fAddPayslipPersons(const FeePayslipMonth &month, const QStringList &persons);
void pRemovePayslipPersons(const FeePayslipMonth &month, const QStringList &persons);
// Issues the calculated payslips with the pay date; how many were issued (empty for none).
QString fIssuePayslips(const FeePayslipMonth &month, const QString &payDate);
// Whether the month's payslips of the insurance and type are published to the web.
bool fPayslipsPublished(const FeePayslipMonth &month);
void pPublishPayslips(const FeePayslipMonth &month, bool publish);
void pSavePayslipMessage(const FeePayslipMonth &month, const QStringList &persons, const QString &message);
// The calculated payslips of the persons, one row an item, amounts in whole rials with "," groups, the
// message typed (when any) over the stored one.
void pOpenPayslipPrint(DataSet &rows, const FeePayslipMonth &month, const QStringList &persons,
                       const QString &message, const QString &monthName);
