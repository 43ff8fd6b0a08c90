#pragma once

// The data layer of the insurance branches window (TForm_Fee_DefineArmInsurance) and of the branch windows'
// shared frame (TFee_DefineArmForm): the cities, a kind's branches with their contract rows, and the save
// that replaces a branch and its contract rows whole in the save's one transaction. Every call throws
// SqlError.
//
// What the server holds (dbo.Trg_Fee_ArmInsurance_Rules, dbo.Trg_Fee_PromiseNO_Rules): rights 630-632, unique
// by kind, name and city, city and company detail account (kind 3) of the company (a link to a person's
// account made before stays until the account is chosen again), digits in code and telephone, a branch named
// by decrees or lists not deleted, its contract rows going with it; contract rows are text compared as values
// (1');DROP TABLE x;-- is a contract row like any other), written under the branch's rights. The tax offices
// window (tax/Unit_Fee_DefineArmTax) shares the frame's cities and delete.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

// A city of the company's geography: its key (Parent), name and telephone prefix (Code).
struct FeeCity
{
    QVariant key;
    QString name;
    QVariant prefix;
};
QList<FeeCity> fFeeCities();
// Deletes the branch of the table (a branch table written by the program: insurance's or tax's).
void pDeleteArm(const QString &table, int code);

// The kind's branches with their city, prefix and company account names (opened by the caller).
void pSetInsuranceArms(DataSet &arms, int insurance);
// The branch's contract rows, in order.
QStringList fArmPromises(int arm);
// Whether another branch of the kind (not arm; 0 for none) has the name in the city.
bool fInsuranceArmTaken(int insurance, const QString &name, const QVariant &city, int arm);
struct InsuranceArmFields
{
    QString name, number;
    QVariant city;
    QString phone, address;
    QVariant account;
};
// Saves a branch (a new one of the kind when arm is 0) with its contract rows; its code.
int fSaveInsuranceArm(int insurance, int arm, const InsuranceArmFields &fields, const QStringList &promises);
