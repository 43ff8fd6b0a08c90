#pragma once

// The data layer of the year's renumbering (SortDocument): the note or temporary voucher that holds it up
// (dbo.Fun_Acc_SortOffender) and the server's renumbering (dbo.SP_Acc_SortDocument). A date empty means the
// whole year. Every call throws SqlError.

#include <QString>

#include <optional>

// The first note or temporary voucher on or before the last checked or final one.
struct AccSortOffender
{
    QString documentNo, advertNo, documentDate;
    // false: the voucher lies past the date given, so the date itself is refused
    bool onLimitDate = false;
};
std::optional<AccSortOffender> fAccSortOffender(const QString &date);
// The session's year renumbered in one transaction; false (nothing changed) when the server declined.
bool fAccSortDocuments(const QString &date);
