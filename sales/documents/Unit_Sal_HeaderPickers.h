#pragma once

// The header pickers of the sale document window. What they offer comes from the server as the user
// (Sal.Fun_HeaderPicks): only values the save takes, nothing for an inactive process or without the
// process right to enter or change documents of the form.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

class QWidget;

namespace SaleHeaderPicks {
enum class Kind
{
    Customer,
    CostCenter,
    GroupCustomer,
    Seller,
    Cellar,
    SaleCenter,
    SaleMethod,
    DeliverySite,
    Project,
    Supplier
};

// The server's name of a picker.
QString fKindName(Kind kind);
// The rows a picker offers, as RecNo, Code, Name in code order, with the values of its placeholders.
QString fSql();
QVariantList fValues(Kind kind, int process, int form, int customer = 0);

struct Pick
{
    int recNo = 0;
    QString code;
    QString name;
};

// The shared pick list over a picker's rows with the caption; the chosen row, none when the user chose
// nothing. A database error is shown.
std::optional<Pick> fPick(QWidget *owner, Kind kind, int process, int form, int customer,
                          const QString &caption);
// Why the warehouse picker of the form offers none: no warehouse, none the user may issue in, no warehouse
// kind chosen for the form, or no warehouse of its kinds.
QString fFormCellarsEmptyReason(int form);
// The row of a picker with the code typed, none when the picker does not offer it.
std::optional<Pick> fFind(Kind kind, int process, int form, const QString &code);

// The person and the company (one of them) of a supplier a picker offered.
struct SupplierKeys
{
    QVariant persona;
    QVariant company;
};
SupplierKeys fSupplierKeys(int supplier);
} // namespace SaleHeaderPicks
