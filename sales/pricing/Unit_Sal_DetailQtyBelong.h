#pragma once

// The quantity factors of a sale document ("ريز عوامل مقداري"): the goods or services a sold row earns
// free, each to become a gift row of the document. The user adds an optional quantity factor, removes one
// (a mandatory factor stays), and changes a gift's warehouse and price, and, for a factor that is not
// definitive, its item (typed, or F7's list of what it may give) and quantity (0 drops the gift); a gift
// without a known price is asked for when the factors are valued, else shows an empty price for the user to
// type, and the save refuses it until then; a mandatory definitive factor is not edited. Rights
// 3119 (new), 3120 (edit), 3121 (delete). The server values each change (Unit_Sal_DocumentFactors tells how
// the sale window opens it).

#include "pricing/Unit_Sal_DocumentFactors.h"

#include <QHash>

class TForm_Sal_DetailQtyBelong : public TForm_Sal_DocumentFactors
{
    Q_OBJECT

public:
    explicit TForm_Sal_DetailQtyBelong(QWidget *parent = nullptr);

    QLabel *Label_Price;
    // F7 on a gift's item code: the list of what the gift may give (fPickGiftItem).
    QAction *AclGiftList;
    void AclGiftListExecute();

    enum Column
    {
        ColRow,
        ColCode,
        ColName,
        ColQty,
        ColAmount,
        ColCellarCode,
        ColGiftCode,
        ColGiftName,
        ColScrupleName,
        ColGiftQty,
        ColRateGift,
        ColAmountBelong
    };

protected:
    void pFillLines(const QList<SaleFactorLine> &lines) override;
    bool fTypedChoices(int belong, QList<SaleFactorChoice> &choices) override;
    bool fMayChange(const SaleFactorLine &factor, bool edit) override;
    // Asks the price of each gift that has none (fAskGiftPrice) until the user cancels.
    bool fCompleteChoices(QList<SaleFactorChoice> &choices) override;
    // A sold row earning several gifts of the optional factor just added keeps those the user marks in
    // «لیست اشانتونهای » (none when the list is left); a definitive factor keeps them all.
    bool fChooseAdded(int belong, QList<SaleFactorChoice> &choices) override;

private:
    struct Named
    {
        QString code;
        QString name;
    };
    // The warehouse a gift row names as typed (its key, 0 for none).
    int fRowCellar(int row) const;
    static constexpr int KindRole = Qt::UserRole + 3;
    // Codes and names of the gifts' items, units and warehouses, read once per key.
    void pReadNames(const QList<SaleFactorLine> &lines);
    QHash<QString, Named> vNames;
};
