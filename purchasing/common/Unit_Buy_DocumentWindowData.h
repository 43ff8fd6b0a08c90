#pragma once

// The data layer of the purchase documents' shared window (TBuy_DocumentWindow): whether a kind has
// automatic-document formulas, the supplier found by its code among the kinds the settings allow, and the
// active contracts' picker source. Every call throws SqlError.

#include <QList>
#include <QString>

#include <optional>

struct SqlStatement;

// Whether documents of that kind have automatic-document formulas.
bool fBuyKindHasFormulas(int kind);

// The first active detail account of that code among those kinds, and how many share the code (also the
// header's cost centre or project, kind 4 or 5, for Unit_Buy_HeaderAccounts).
struct BuyFormalFound
{
    int RecNo = 0;
    QString NameFormal;
    int RNGroupFormal = 0;
    int Count = 0;
};
std::optional<BuyFormalFound> fBuyFormalByCode(const QString &code, const QList<int> &kinds);

// The contracts a purchase may be made under.
SqlStatement fBuyActiveTreatiesSource();
