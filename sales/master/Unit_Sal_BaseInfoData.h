#pragma once

// The data layer of the supplementary rows (TForm_Sal_BaseInfo: a customer's, seller's or sale centre's
// addresses and identity data; TForm_Sal_CustomerAddress, a customer's addresses) and of a sale document's
// one-off buyer (TForm_Sal_OtherAddress). An owner's table and column ("Sal.Tbl_InfoCustomer",
// "RefCustomer", ...) come from the owner kind, never from a caller's text. The rows are written directly under
// their rights (unique indexes keep one main address and distinct branch codes); a customer's copy from its
// detail account is Sal.SP_SaveInfoCustomer, the one-off buyer Sal.SP_SaveOtherAddress (record version
// sal.otheraddress). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The owner's rows with their province's and city's names, in key order.
SqlStatement fSalInfoRows(const QString &table, const QString &ownerColumn, int owner);
// A person's e-mail, telephone and mobile (Tbl_Acc_DefinePersona); false when there is no such person.
struct SalPersonContact
{
    QString email, tel, mobile;
};
bool fSalPersonContact(int person, SalPersonContact *contact);
// A province's name, empty when none or unread.
QString fSalPlaceName(int place);
// True when another row of the owner (RecNo other than recNo) meets term (SQL written by the program, with
// its own values); and when the check could not be made.
bool fSalOtherInfoRow(const QString &table, const QString &ownerColumn, int owner, int recNo, const QString &term,
                      const QVariantList &values = {});
// Writes a new row (key recNo) or an existing one of the owner: the columns (names written by the program) with
// their values, and the identity number (null: a new row has none, an edit keeps the stored one).
void pSalInsertInfoRow(const QString &table, const QString &ownerColumn, int owner, int recNo,
                       const QStringList &columns, const QVariantList &values, const QVariant &id);
void pSalUpdateInfoRow(const QString &table, const QString &ownerColumn, int owner, int recNo,
                       const QStringList &columns, const QVariantList &values, const QVariant &id);
void pSalDeleteInfoRow(const QString &table, const QString &ownerColumn, int owner, int recNo);
// Copies the customer's data from its detail account (state: 2 a person, 3 a company); the rows added.
int fSalCopyCustomerInfo(int customer, int state);

// A customer's key, detail account, code, name and detail-account kind; false when there is no such customer.
struct SalCustomerHead
{
    int recNo = 0, formal = 0, state = 0;
    QString code, name;
};
bool fSalCustomerHead(int customer, SalCustomerHead *head);

// A document's one-off buyer and the version (sal.otheraddress) read before it; false when the document has none.
struct SalOtherAddress
{
    QString name;
    QVariant city; // null when none
    QString cityName, nationalCode, economicCode, tel, fax, email, address, postalCode;
};
QVariant fSalOtherAddressVersion(int document);
bool fSalOtherAddress(int document, SalOtherAddress *address);
void pSalSaveOtherAddress(int document, const SalOtherAddress &address, const QVariant &version);
// What the document's one-off buyer needs after its save (Sal.SP_OtherAddressAfterSave): 2 its data still to be
// entered.
int fSalOtherAddressNeed(int document);
