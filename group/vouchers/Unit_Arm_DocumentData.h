#pragma once

// The data layer of the group ledger's voucher window and of its auxiliary-systems window: the chart's
// settings and lists of the window's company, the year's numbering range, the group's voucher list, the
// copy, the renumbering, the export of every line and the staged vouchers' steps. Each function throws
// SqlError. Every write is one server function (dbo.SP_Arm_...) that holds the ledger's rules and rights for
// every writer; the group list reads the view whose row policy decides what a user sees.

#include "companies/Unit_Arm_CompanyData.h"
#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class DataSet;

// Document species the group ledger issues: ordinary vouchers, and in the statement-corrections mode
// (Session.VoucherFormMode "1") only the corrections species.
enum class ArmSpecies
{
    Ordinary = 100,   /**< the ordinary voucher a new one takes */
    Corrections = 200 /**< «صدور سند اصلاحات طبقه بندی صورتهای مالی» */
};

// What the chart of a company asks of a voucher's lines.
struct ArmVoucherChart
{
    bool branches = false;  // the company has branches
    bool currency = false;  // an active Moein asks for currency
    bool detection = false; // an active Moein asks for a detection
};
ArmVoucherChart fArmVoucherChart(const QString &company);

// The company's document species the mode offers (corrections only in mode "1", all but them in "0").
IdNames fArmSpecies(const QString &company, const QString &voucherFormMode);

// The year's numbering range of the company; none when its kind of numbering is not set.
struct ArmNumberRange
{
    int start = 0, end = 0;
};
std::optional<ArmNumberRange> fArmNumberRange(const QString &company, const QString &fiscalYear);

// The vouchers of every company of the company's group in the year and mode, under the list's filter
// (the accounting voucher list's conditions on lineTable's lines), by date and number.
void pOpenArmVoucherList(DataSet &heads, const QString &company, const QString &voucherFormMode,
                         const QList<QPair<QString, QVariant>> &filter, const QString &lineTable);

// A copy of a voucher as a new temporary one of the window's company; its key and number.
struct ArmCopied
{
    int recNo = 0;
    QString number;
};
ArmCopied fArmCopyVoucher(int company, int voucherCompany, int recNo, const QString &endDate);

// The year's vouchers of the session's company renumbered, as one unit of work.
void pArmSortVouchers();

// Every line of the year the user sees in the session company's chart (dbo.Fun_Arm_AllDocumentRows).
void pOpenArmAllDocumentRows(DataSet &rows);

// One step of the auxiliary systems' staged vouchers for the group ledger: issue, discard, restore or take
// back the keys (dbo.SP_Arm_SaveDocumentFromAxilarySystem; all or none).
void pArmStagedVoucherStep(const QString &action, const QList<int> &keys);
