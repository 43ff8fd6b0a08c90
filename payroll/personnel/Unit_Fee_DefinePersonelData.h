#pragma once

// The data layer of the personnel file (TForm_Fee_DefinePersonel): the list of persons, the lists its boxes
// and sub-record pages offer, a person's pictures, sub-records and use, and the save and delete. A person is
// saved and deleted only by the server (dbo.SP_Fee_SavePersonel with its sub-records in one call,
// dbo.SP_Fee_DeletePersonel), which asks the rights below and holds every rule: users read their company's
// rows and write only through those two functions; a person has at most two accounts with one default (a
// single account is the default) and one father; a bank and account number belong to one account in the
// whole database (dbo.Trg_Fee_PersonelAccount_Rules). The web password's hash is in a table no user role
// reads (dbo.Fun_Fee_WebPassword gives it to holders of 689 only). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class DataSet;

// New, change and delete of a person; creating a person (a detail account) from the persons' list; setting
// a person's web password.
static constexpr int RightPersonnelNew = 664, RightPersonnelEdit = 665, RightPersonnelDelete = 666;
static constexpr int RightPersonaAdd = 416;
static constexpr int RightPersonnelWebPassword = 689;

// The list's filter, by the window's box.
enum class PersonnelFilter
{
    All = 0,
    Active = 1,  /**< ActivePersonel 0 */
    Inactive = 2 /**< ActivePersonel 1 */
};
// The company's persons with their detail account, birth place and default bank account, in code order.
void pSetFeePersonnelList(DataSet &list, PersonnelFilter filter);

// Each place with the one above it («تهران - تهران»), so that two places of one name are told apart.
KeyNames fFeePersonnelPlaces();
KeyNames fFeePersonnelCountries();
// Each place's telephone prefix (its code), by its key.
KeyNames fFeePersonnelCityPrefixes();
// The company's persons (detail accounts) by name.
KeyNames fFeePersonnelPersonas();
KeyNames fFeePersonnelBanks();
KeyNames fFeePersonnelAccountTypes();
// A bank's branches (code, name).
KeyNames fFeePersonnelBankBranches(const QVariant &bank);

// True when the session's user may set web passwords.
bool fFeeWebPasswordRight();
// True when the person's opening service years were paid at the end of an activity (they stay as paid).
bool fFeeOpeningYearsPaid(const QString &person);

struct FeePersonnelPictures
{
    QByteArray picture, sign;
};
FeePersonnelPictures fFeePersonnelPictures(const QString &person);
// Whether a web password is set, never the password.
bool fFeeWebPasswordSet(const QString &person);

// A person's sub-record pages.
enum class PersonnelSubRecord
{
    Address,
    Family,
    WorkHistory,
    StudyLevel,
    Account
};
// The person's rows of the page in their order, by column name.
QList<QSqlRecord> fFeePersonnelSubRecords(PersonnelSubRecord page, const QString &person);

// One more than the company's highest code, padded to the code length.
QString fFeeNextPersonnelCode(int codeLength);
// The first use of the person (a decree, a loan-fund membership), empty for none (dbo.Fun_Fee_PersonelUses).
QString fFeePersonnelUse(const QString &person);
// True when another person than this one has the detail account.
bool fFeePersonaTaken(const QVariant &persona, const QString &person);
// The condition of the persons' picker over View_Acc_ListFormal: the persons of no personnel row, and the one
// of the key bound to it (the row's own).
QString fFeeFreePersonasCondition();
// The detail account's group.
QVariant fFeePersonaGroup(const QVariant &persona);

// The record family of a person with its sub-records (Main.Tbl_RecordFamily): the list reads each person's
// version, a change sends the one its edit started on as the person's "recordversion".
inline const QString FeePersonnelFamily = QStringLiteral("fee.personnel");

// A person as the save takes it: its columns and each page's rows as JSON (the record version among the
// columns of a change), the pictures (empty for none) and the web password's hash (null to keep the stored
// one).
struct FeePersonnelSave
{
    QString code; // empty for a new person
    QString personJson;
    QByteArray picture, sign;
    QVariant webHash;
    QString address, family, workHistory, studyLevel, account;
};
// Saves the person; gives back its code.
QString fFeeSavePersonnel(const FeePersonnelSave &person);
void pFeeDeletePersonnel(const QString &person);
