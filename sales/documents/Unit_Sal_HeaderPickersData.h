#pragma once

// The reads of the sale document window's header pickers (Unit_Sal_HeaderPickers): what a picker offers,
// from the server as the user (Sal.Fun_HeaderPicks: only values the save takes, nothing for an inactive
// process or without the process right to enter or change documents of the form), a row by its code, a
// supplier's keys and the form's warehouse kinds. Each throws SqlError.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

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
// The same rows as the shared pick list's source (a table expression over fValues' placeholders).
QString fPickSource();

struct Pick
{
    int recNo = 0;
    QString code;
    QString name;
};

// The row of a picker with the code typed, none when the picker does not offer it.
std::optional<Pick> fFind(Kind kind, int process, int form, const QString &code);

// The person and the company (one of them) of a supplier a picker offered.
struct SupplierKeys
{
    QVariant persona;
    QVariant company;
};
SupplierKeys fSupplierKeys(int supplier);

// Whether any warehouse kind is chosen for the form (Sal.Tbl_DetailForm).
bool fFormHasCellarKinds(int form);
} // namespace SaleHeaderPicks
