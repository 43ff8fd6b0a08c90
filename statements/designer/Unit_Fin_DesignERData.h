#pragma once

// The data layer of the page designer's own reads, which the designer and its small dialogs (a box's
// fiscal years, the account search) call: the page and its booklet, the booklet's years, the refusal of a
// box's fiscal-year view and the search of the boxes that read an account. Reads throw SqlError. The
// page's elements are loaded and saved by Unit_Fin_Elements and Unit_Fin_DesignHistory.

#include "data/Unit_Sql.h"

#include <QPair>
#include <QStringList>
#include <optional>

// Whether the company has Moeins whose kind of exchange is not given (the designer asks to complete them).
bool fFinMoeinsWithoutExchangeKind();

// A page with its booklet's columns, blanks as '' and 0.
struct FinDesignPage
{
    bool found = false;
    int booklet = 0;
    QString orientation, pageTitle, bookletTitle, pageNo, fontName;
    int fontSize = 0, fontColor = 0;
    QString fontStyle;
    int base = 0;
    QString bookletName;
};
FinDesignPage fFinDesignPage(int page);
// The booklet's current and previous fiscal year names ('' for none); nullopt for no booklet.
std::optional<QPair<QString, QString>> fFinBookletYearNames(int booklet);
QString fFinBookletName(int booklet);

// Why a box's fiscal years may not be changed, empty when they may: a note reference, a base another page
// reads (its name given), account lines, sum items.
QString fFinFiscalYearRefusal(qint64 element);

// A box's years: the year it is computed for and the other one, each name, start and end.
struct FinBoxYears
{
    QStringList own{QString(), QString(), QString()}, other{QString(), QString(), QString()};
};
FinBoxYears fFinBoxYears(int element);

// The value boxes of the booklet reading the Moein (and detail account, when given), in page order; bound
// values: booklet, moein, formal, formal.
QString fFinAccountSearchSql();
// The kinds of detail accounts a Moein takes, as stored.
QString fFinMoeinFormalKinds(const QString &moein);
