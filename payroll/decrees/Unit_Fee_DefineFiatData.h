#pragma once

// The data layer of one decree or draft (TForm_Fee_DefineFiat): its lists, its stored columns, amounts and
// exemption months, the information items' values at the execution date (dbo.Fun_Fee_DecreeInformation),
// the file's last status, the decree items of the type and insurance, the year coefficient and the save
// (dbo.SP_Fee_SaveFiat, one unit of work, which asks new 668 and edit 669 and holds every check of the
// window for every writer). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The columns a decree keeps that the window does not edit, taken from the loaded or pasted decree.
struct FeeFiatKept
{
    QVariant costCenter; // RNCostCenter, null when none
    int childNumber = 0;
    int armInsurance = 0;
    QString promiseNo = QStringLiteral("0");
    QString insuranceNumber;
    QString jobCode;
    int indexCategory = 0;
};

// FiatType of Tbl_Fee_FiatMaster.
enum class FiatType
{
    Employment = 0,
    Retirement = 1 /**< حکم بازنشستگی: a person who has left */
};

// The company's employment types and insurances; its chart's units or posts in the chart's order.
KeyNames fFeeEmploymentTypeChoices();
KeyNames fFeeInsuranceChoices();
KeyNames fFeeChartChoices(bool posts);

// Why the decree is frozen (an issued draft, or a decree a work record or payslip uses), empty when it is not
// (dbo.Fun_Fee_FiatUse).
QString fFeeFiatUse(bool draft, const QVariant &person, const QVariant &fiat);
inline bool fFeeFiatFrozen(bool draft, const QString &person, int fiat)
{
    return !fFeeFiatUse(draft, person, fiat).isEmpty();
}
// The person's name («name family») from its detail account.
QString fFeeFiatPersonName(const QString &person);

// A decree's stored columns, read from its own table (draft or decree).
struct FeeFiatMaster
{
    bool found = false;
    QString exportDate, executeDate, expDate;
    QVariant employee, insurance;
    bool noInsurance = false;
    QVariant unit, post;
    QString fiatName, description;
    FiatType fiatType = FiatType::Employment;
    double poorPercent = 0;
    FeeFiatKept kept;
};
FeeFiatMaster fFeeFiatMaster(bool draft, const QString &person, int fiat);
// The decree's stored item amounts (item name P<code>, amount).
QList<QPair<QString, QString>> fFeeFiatAmounts(bool draft, const QString &person, int fiat);
// The decree's housing-loan exemption months (year/month, price) in month order.
QList<QPair<QString, QString>> fFeeFiatExemptions(bool draft, const QString &person, int fiat);
// The day the person left, when the file says it has.
std::optional<QString> fFeePersonLeftOn(const QString &person);

// An information item of the type and insurance with its value in the person's file at the date.
struct FeeDecreeInformation
{
    QVariant behoof;
    QString latin, farsi, fiatValue, shownValue;
};
QList<FeeDecreeInformation> fFeeDecreeInformation(const QString &person, const QString &date,
                                                  const QVariant &type, const QVariant &insurance);
// The cost centre as «name (code)».
QString fFeeFiatCostCenterTitle(const QVariant &costCenter);
// The cost centre the person's file gives at the date, as the save takes it for a decree naming none; null
// when none.
QVariant fFeeFileCostCenter(const QString &person, const QString &date);

// The settings (Main.Tbl_SystemManager) that name the information item a decree column is taken from.
enum class DecreeSetting
{
    CostCenter,   /**< FeeCostCenter: RNCostCenter */
    TaxCategory,  /**< FeeTaxCategory: IndexCategory */
    InsuranceJob, /**< FeeInsuranceJob: JobCode */
    Promise       /**< FeePromise: PromiseNO */
};
// The salary item the setting names, 0 for none.
int fFeeDecreeSettingItem(DecreeSetting setting);

// The personnel file's employment type, insurance and insurance branch at the date (dbo.Fun_Fee_LastStatus);
// a value the file does not give is null.
struct FeeFiatLastStatus
{
    bool found = false;
    QVariant employee, insurance, arm;
};
FeeFiatLastStatus fFeeFiatLastStatus(const QString &person, const QString &date);

// A decree item switched on for the type and insurance (not an information item), in display order: its
// name P<code>, title, formula and ceiling as stored, and whether the year coefficient affects it.
struct FeeFiatItemSetting
{
    QVariant name;
    QString title;
    QVariant formula, ceiling;
    bool hasCoef = false;
};
QList<FeeFiatItemSetting> fFeeDecreeItems(const QVariant &type, const QVariant &insurance);
// True when the type's decrees are issued automatically (their scores are shown).
bool fFeeDecreesAutomatic(const QVariant &type);
// The insurance table's year coefficient, empty when the year has none.
QString fFeeFiatYearCoef(const QVariant &insurance, int year);
// True when an information item of the decrees is switched on for the type and insurance.
bool fFeeHasDecreeInformationItems(const QVariant &type, const QVariant &insurance);

// Saves the decree or draft (fiat 0 for a new one) from its columns, information values, amounts and
// months, each a JSON text; gives back its number.
// The record family of a decree (or draft) with its values, amounts and exemption months, keyed by person and
// number (Main.Tbl_RecordFamily).
inline QString fFeeFiatFamily(bool draft)
{
    return draft ? QStringLiteral("fee.draft") : QStringLiteral("fee.decree");
}
int fFeeSaveFiat(bool draft, const QString &person, int fiat, const QString &master, const QString &details,
                 const QString &items, const QString &months);
