#pragma once

// The data layer of the tax offices' window (TForm_Fee_DefineArmTax). Each call throws SqlError. The server
// keeps the code and the title per city unique, the file number 12 characters, the city and the account of
// the company, and an office that a person's record (item 285) or a summary names from deletion
// (dbo.Trg_Fee_DefineArmTax_Rules); the window's checks only say so sooner.

#include <QString>
#include <QVariant>

class DataSet;

static constexpr int RightArmTaxNew = 638, RightArmTaxEdit = 639, RightArmTaxDelete = 640;

// The company's offices with their city's name and prefix and the linked company account, by CodeArm.
void pOpenFeeArmTaxes(DataSet &offices);

// Whether another office of the company (not exceptCode, when given) holds the code, or the title in the
// city.
bool fFeeArmTaxCodeTaken(const QString &code, const QVariant &exceptCode);
bool fFeeArmTaxTitleTaken(const QString &title, const QVariant &city, const QVariant &exceptCode);

struct FeeArmTax
{
    int codeArm = 0;
    QString noArm, nameArm;
    QVariant city;
    QString telephone, fileNo, branchNo, address;
    QVariant companyAccount;
};
// Adds the office under its key (taken by the caller) or changes the office of that key.
void pSaveFeeArmTax(const FeeArmTax &office, bool isNew);
