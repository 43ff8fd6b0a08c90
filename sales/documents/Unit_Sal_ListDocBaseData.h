#pragma once

// The data layer of the list of documents with a basis (TForm_Sale_ListDocBase): a customer's warehouse
// rows whose attributes measure services (Sal.Fun_AttributeServiceRows, read as the user) and the ticked
// cells taken into the session's row buffer (Sal.SP_AttributeServiceIntoBuffer). Every call throws SqlError
// (a refusal SaleDocumentRefused) unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace SaleListDocBase {
// One ticked cell: the warehouse row (DRecNo) and the service (RecNo).
using Cell = std::pair<int, int>;
// Takes the cells, in order, into the buffer after its last row; returns the rows added (a cell with
// nothing open adds none).
int fTakeCells(int process, int form, const QString &fiscalYear, const QString &customer,
               const QList<Cell> &cells);

// The attributes the customer's rows have (in name order) and the services they measure (RecNo, name in
// code order).
struct Columns
{
    QStringList attributes;
    IdNames services;
};
std::optional<Columns> fColumns(const QString &fiscalYear, const QString &customer);
// The customer's rows: the warehouse columns, the marker Fix_Special_Count, an attribute's value each
// (A1...), the marker Sal_Special_Count and a tick each service (S<RecNo>: 0 where the row measures it).
SqlStatement fRows(const QString &fiscalYear, const QString &customer, const Columns &columns);
} // namespace SaleListDocBase
