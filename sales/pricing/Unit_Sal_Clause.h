#pragma once

// The conditions of one sale factor: each valid for a range of solar dates, naming what the factor's
// relation names (goods or services, customers, delivery sites, sale centres, sale methods; nothing for an
// independent factor), each named thing with its stepwise tiers: ranges of quantity or amount with the value
// inside them and, for a quantity factor, the goods or service given free. The items and tiers are edited in
// the window's own rows and saved with their condition in one step (Sal.SP_SaveClause), which the server
// checks again: no overlapping conditions for the same things, no overlapping tiers of an amount factor, and
// nothing that documents dated inside a condition hold.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QHash>
#include <QJsonArray>

class QComboBox;
class QFormLayout;
class QLabel;
class QToolBar;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_Clause : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_Clause(QWidget *parent = nullptr);
    ~TForm_Sal_Clause() override;

    // The factor, its value kind (0 a quantity factor, 1 an amount, 2 a percentage, 3 a unit price), its
    // relation (1 to 7), its sale district as a position (0 goods, 1 services, 2 fixed assets, 3 goods and
    // services) and its title; then the factor's conditions are read.
    void pManagerForm(int refBelong, int valueKind, int relation, int districtPosition, const QString &title);

    DataSet *ADO_Clause;
    DataSet *ADO_Items;
    DataSet *ADO_Tiers;
    TMyDBGrid *MyDBGrid_Clause;
    TMyDBGrid *MyDBGrid_Right;
    TMyDBGrid *MyDBGrid_Left;
    TMyEdit *MyEdit_Title;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QComboBox *ComboBox_TypeBase;
    TMyEdit *MyEdit_CustomerCode;
    QLabel *Label_CustomerName;
    QComboBox *RadioGroup_KindOfService;
    // The gift's kind of a quantity factor: goods (with its warehouse) or a service.
    QComboBox *ComboBox_GiftKind;
    TMyEdit *MyEdit_BulkLow;
    TMyEdit *MyEdit_BulkHigh;
    TMyEdit *MyEdit_BulkAmount;
    TMyEdit *MyEdit_BulkEach;
    QAction *AclRAdd;
    QAction *AclRDel;
    QAction *AclLAdd;
    QAction *AclLDel;
    QAction *AclShowList;
    QAction *AclChangeGrid;
    QAction *AclSelectCustomer;
    QAction *AclSelectGroup;
    QAction *AclLow;
    QAction *AclHigh;
    QAction *AclAmount;
    QAction *AclEach;

    void AclRAddExecute();
    void AclRDelExecute();
    void AclLAddExecute();
    void AclLDelExecute();
    // The pick list of the current grid column (code, unit, warehouse).
    void AclShowListExecute();
    void AclChangeGridExecute();
    void AclSelectCustomerExecute();
    // Every member of a chosen group (goods, services or customers, with the group's subtree) becomes an
    // item, once.
    void AclSelectGroupExecute();
    void pAddGroupMembers(int group);
    void pGiveTier(int item);
    // Enter in a grid: the next column the user may type in, past the last the next row, past the last
    // row the grid's new row, which stays only once something is typed in it.
    void pEnterNext(TMyDBGrid *grid);
    // The bulk values: into every tier of every item.
    void AclLowExecute();
    void AclHighExecute();
    void AclAmountExecute();
    void AclEachExecute();

    // The words of the tiers' columns by the base kind.
    QString fLowTitle() const;
    QString fHighTitle() const;
    QString fValueTitle() const;
    // The items and tiers as the save function takes them.
    QJsonArray fItemsJson();
    // A typed code looked up by the relation, as leaving its cell does: the row takes the thing's key, name
    // and unit (a gift's warehouse, item and unit).
    void pLookupItem();
    void pLookupTier();

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pReadList() override;
    QVariantList fSavedKey() const override;

private:
    // Reads the saved condition's items and tiers into the window's rows (none for a new one).
    void pLoadCondition(int recNo);
    // The tiers on screen belong to the current item: kept aside when another becomes current.
    void pKeepTiers();
    void pShowTiers();
    void pItemChanged();
    // The pick lists: the chosen rows' key, code and name (several for the items' codes).
    void pPickItems();
    void pPickTierItem();
    void pPickCellar();
    void pPickUnit(DataSet *rows, int object, int kind);
    void pSetItemRow(const QVariant &ref, int kind, const QString &code, const QString &name);
    // The tier's range and value in the free item's main and secondary unit.
    void pConvertTier();
    // A new tier's proposals, where it has none: its low past the highest of the other tiers, "each" 1.
    void pProposeTier();
    void pApplyLayout();
    // The kind the lists offer: the district's, or the chosen one; 0 when the choice is still open.
    int fKind() const;
    int fCurrentAuto() const;
    // The current item row numbered (with its kind) when it is not yet, as a new row; true then.
    bool fNumberItem();
    bool fErrorTier();

    int vRefBelong = 0;
    int vIndex = 1;
    int vRelation = 1;
    int vIndexDistrictSale = 0;
    QString vBelongTitle;
    int vSavedRecNo = 0;
    int vNextAuto = 0;
    int vShownAuto = 0;
    bool vBusy = false;
    // The tiers of every item, by the item's AutoNumber, while another item is on screen.
    QHash<int, QList<QVariantMap>> vTiers;
    QToolBar *vToolBar;
    QFormLayout *vHeadLayout = nullptr;
};
