#pragma once

// The header pickers of the sale document window. What they offer comes from the server as the user
// (Sal.Fun_HeaderPicks): only values the save takes, nothing for an inactive process or without the
// process right to enter or change documents of the form.

#include <QString>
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
    DeliverySite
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
} // namespace SaleHeaderPicks
