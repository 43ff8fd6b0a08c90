#pragma once

// The data layer of the shop's settings window (TfmCustomerFind): the settings row and
// Sal.SP_Store_SaveSetting (record version sal.shopsetting), the shop marks of processes and warehouses
// (Sal.SP_Store_SetMark), the users' defaults (Sal.SP_Store_SaveDefaultUserInfo,
// Sal.SP_Store_DeleteDefaultUserInfo; record version sal.shopuserdefaults) and the defaults' drop-downs.
// Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// The tax and toll factors offered (active, of IndexSpecial 2 and 3).
KeyNames fStoreTaxBelongs();
KeyNames fStoreTollBelongs();
// The settings' version (0 for none stored) and the company's settings row with its factors' names (none
// when the company has no row).
QVariant fStoreSettingVersion();
std::optional<QSqlRecord> fStoreSettingRow();
// The choices of a custom item of kind (1 to 5), each "code - name".
KeyNames fStoreCustomItemChoices(int kind);
// values: the settings' columns as a JSON object; version as read.
void pStoreSaveSetting(const QString &values, const QVariant &version);

// The company's processes with their shop mark's title; the shop's warehouses.
SqlStatement fStoreProcessMarks();
SqlStatement fStoreCellarMarks();
// Marks (on) or unmarks a process (kind 1) or warehouse (kind 2).
void pStoreSetMark(int kind, int recNo, bool on);
// True when the company has no warehouse, and when every one is the shop's already (true also when the
// check could not be made); the others, as the warehouses' picker lists them.
bool fStoreNoCellars();
bool fStoreNoOtherCellars();
SqlStatement fStoreOtherCellars();

// Each user's defaults with the version their save sends back.
SqlStatement fStoreUserDefaultsRows();
// True when the shop has no mark of any kind (true also when the check could not be made).
bool fStoreHasNoMarks();
// The defaults' drop-downs: the company's active warehouses, sellers, sale centres, sale methods, delivery
// sites and treasury boxes, its shop processes, and the shop boxes of the user, each "code - name".
KeyNames fStoreCellarChoices();
KeyNames fStoreSellerChoices();
KeyNames fStoreSaleCenterChoices();
KeyNames fStoreSaleMethodChoices();
KeyNames fStoreDeliverySiteChoices();
KeyNames fStoreProcessChoices();
KeyNames fStoreAccCashChoices();
KeyNames fStoreUserBoxChoices(int user);
// The customer's code (empty when the read failed).
QString fStoreCustomerCode(int customer);
// The shop users' picker's condition that leaves out the users with defaults.
QString fStoreUsersWithoutDefaults();
struct StoreUserDefaults
{
    int id = 0; // 0 for a new row
    int user = 0, process = 0, cellar = 0, customer = 0, seller = 0, storeCash = 0, saleCenter = 0,
        saleMethod = 0, deliverySite = 0, accCash = 0, receiptMethod = 0;
    QVariant version;
};
// The saved row's Id (0 when the server gave none).
int fStoreSaveUserDefaults(const StoreUserDefaults &row);
void pStoreDeleteUserDefaults(const QVariant &id, const QVariant &version);
