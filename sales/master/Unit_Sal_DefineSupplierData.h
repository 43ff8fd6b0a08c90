#pragma once

// The data layer of the suppliers (TForm_Sal_DefineSupplier), written directly: Sal.Trg_Sal_DefineSupplier_Rules
// keeps each a person or company of its company, once, and one that a sale document names. Every call throws
// SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QStringList>

// The suppliers with their detail account's code and name, in code order.
SqlStatement fSalSupplierRows();
// The picker's source: the persons and companies of the company that are not suppliers yet.
QString fSalSupplierCandidates();
// Adds the detail accounts (RecNo, StateFormal: 2 a person, 3 a company) in one transaction, each row under a
// savepoint of its own so that every refusal is known: all of them, or none when the server refuses any. The
// refused ones, each "code name: the server's reason"; empty when all were added.
QStringList fSalAddSuppliers(const QList<QPair<int, int>> &accounts);
void pSalDeleteSupplier(const QVariant &recNo);
