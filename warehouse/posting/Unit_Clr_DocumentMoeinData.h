#pragma once

// The data layer of a warehouse document's rows' accounts (TForm_Clr_DocumentMoein) and of their automatic
// assignment: the server assigns and saves them (Clr.SP_AssignDocumentMoein, Clr.SP_SaveDocumentMoein with
// the record version) and keeps the accounts of a document with a voucher. Every call throws SqlError
// unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Assigns a document's accounts; true when it did.
bool fClrAssignDocumentMoein(int document);
// Of the documents: whether one has its voucher, and whether none has an automatic assignment; false,
// false when none was read.
struct ClrMoeinAssignable
{
    bool read = false, posted = false, noRule = false;
};
ClrMoeinAssignable fClrMoeinAssignable(const QList<int> &documents);
// The document's header as its window shows it (number, date, warehouse, counterparty, cost centre,
// project, issuer, confirmer, pricer, state), its state and its kind's account right.
struct ClrMoeinHeader
{
    bool found = false;
    QStringList texts;
    int state = 0, accountRight = 0;
};
ClrMoeinHeader fClrMoeinHeader(int document);
// The document's rows with their item, value, rate, detail account, Moein, cost centre and project.
SqlStatement fClrMoeinRows(int document);
// The group's and general account's titles of a Moein code's parts.
QStringList fClrMoeinParents(const QString &groupCode, const QString &totalCode);
// The document's state; 0 when none. Does not throw.
int fClrDocumentState(int document);
// A Moein by its code (the first by key); false when none.
struct ClrMoein
{
    int recNo = 0;
    QString code, name;
};
bool fClrMoeinByCode(const QString &code, ClrMoein *found);
// Saves the rows' accounts (DRecNo, RNMoein, AccDes) of the document read at version.
void pClrSaveDocumentMoein(int document, const QJsonArray &rows, const QVariant &version);
