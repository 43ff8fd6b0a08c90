#pragma once

// The data layer of a sale document's export record (TForm_Sal_ExportInformations): the record of the
// document's chain, the document's figures and its buyer's representatives, the borders offered, the
// clearance agent's detail account, a representative's passport picture and the print's rows. Writes are
// the server's (Sal.SP_SaveExportInformation, Sal.SP_DeleteExportInformation, Sal.SP_ApproveExportInformation),
// which ask their rights. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>

// The sale document whose record the document's chain shares (Sal.Fun_ExportAdvert); 0 when the value
// could not be read.
int fSalExportAdvert(int document);
// The chain's record with its approvers' names and dates and the version its save sends back.
SqlStatement fSalExportRecord(int advert);
// The document's number, date, buyer, currency total and rows count (Sal.Fun_ExportDocument).
SqlStatement fSalExportDocument(int advert);
// The buyer's representatives (RecNo, FullName) by name.
SqlStatement fSalExportStaff(const QVariant &formal);
// The active borders (Id, Title, Province) by code, and an inactive one the chain's record names.
SqlStatement fSalExportBorders(int advert);
// A detail account's code and name.
SqlStatement fSalExportFormal(int formal);
// The representative's passport picture, empty without one.
QByteArray fSalEmployeePassport(const QVariant &employee);

struct SalExportEntry
{
    int id = 0; // 0 for a new record
    int advert = 0;
    QVariant employee, border;
    int delivery = 0, pay = 0;
    QString contractNumber;
    QVariant commission, expiration, personaClearance, companyClearance; // null for none
    QVariant version;
};
// The saved record's ID; 0 when the save failed (the server's text in fLastSqlError()).
int fSalSaveExport(const SalExportEntry &entry);
void pSalDeleteExport(const QVariant &id);
// Approves the record (kind 1 sales manager, 2 finance manager), or takes the approval back.
void pSalApproveExport(int id, int kind, bool approve);

// The print's rows of the chain's record, with its delivery and payment terms' titles (by their index).
SqlStatement fSalExportPrintRows(int advert, const QStringList &deliveryTerms, const QStringList &payTerms);
// The clearance picker's condition over View_Acc_ListFormal: the persons' and companies' accounts.
QString fSalExportClearanceTerm();
