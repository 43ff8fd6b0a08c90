#pragma once

// The quantity factors of one older shop sale, "ريز عوامل مقداري فروش فروشگاهي": the list of the gift
// factors the sale holds, the gifts of the factor on screen with the sold row each was given for, and the
// factor box to add an optional one. The server values and stores the gifts (StoreFactorsData::fSaveGifts):
// opening the window stores the mandatory ones; the window chooses the factor to add or take off, changes a
// stored factor's gift by hand (F3: its warehouse, and for a factor that is not definite its item, F7's list
// of what it may give, unit and quantity; StoreFactorsData::fChangeGift), and asks the price of a gift that
// no declaration prices ("لطفا قیمت <item> را وارد کنید:").

#include <QDialog>

class DataSet;
class SqlError;
class QComboBox;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_StoreDetailQtyBelong : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_StoreDetailQtyBelong(QWidget *parent = nullptr);
    ~TForm_Sal_StoreDetailQtyBelong() override;

    // The sale the window works on: its mandatory gifts are valued and stored.
    void pManagerForm(int refRecNo);
    // Creates the window for sale refRecNo, shows it modally and releases it: whether a factor was stored or
    // deleted.
    static bool ShowForm(int refRecNo);
    // Stores sale recNo's gifts (StoreFactorsData::fSaveGifts, belong added or with drop taken off) after
    // asking owner's user the price of each gift without one: false, with the refusal shown, when they were
    // not stored. With onlyUnpriced nothing is stored unless a gift waits for its price (the row writes
    // value the rest themselves).
    static bool fStoreGifts(QWidget *owner, int recNo, int belong = 0, bool drop = false,
                            bool onlyUnpriced = false);
    // A factor window's step refused, told; one refused because another cashier changed sale recNo since
    // offers to read it again, holding the version as stored now: true when the user took that.
    static bool fRefused(const SqlError &error, int recNo);

    TMyEdit *MyEdit_BelongCode;
    TMyEdit *MyEdit_BelongName;
    QToolButton *BitBtn_SelectBelong;
    DataSet *ADO_DefineBelong; // the gift factors the sale holds
    DataSet *ADO_Exportation;  // the gifts of the factor on screen
    TMyDBGrid *MyDBGrid_ListBelong;
    TMyDBGrid *MyDBGrid_Exportation;
    // The gift row being changed by hand: warehouse code, item code (F7 its list), unit and quantity.
    TMyEdit *MyEdit_CellarCode;
    TMyEdit *MyEdit_ObjectCode;
    TMyEdit *MyEdit_ObjectName;
    QComboBox *Combo_Scruple;
    TMyEdit *MyEdit_Qty;
    QAction *AclNew;
    QAction *AclEdit;
    QAction *AclGiftList;
    QAction *AclDelete;
    QAction *AclOk;
    QAction *AclUndo;
    QAction *AclSelectBelong;
    QAction *AclExit;

    bool vChangeBelong = false;
    int fRefBelong() const { return vRefBelong; }
    bool fEditing() const { return vEditing; }

    void CADO_DefineBelong();
    void AclSearchExecute();
    void AclNewExecute();
    void AclEditExecute();
    void AclGiftListExecute();
    void AclDeleteExecute();
    void AclOkExecute();
    void AclUndoExecute();
    void AclSelectBelongExecute();
    // Puts factor belong into the factor box as the one being added (what the pick list's choice does).
    void pChooseBelong(int belong);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pLock(bool editing);
    bool fSaveGifts(int belong, bool drop) { return fStoreGifts(this, vRefRecNo, belong, drop); }
    void pLoadFactor(int belong);
    // The gift row on screen into the change boxes, and the boxes' units for item object.
    void pShowGift();
    void pFillUnits(int object, int kind, int scruple);
    // Stores the hand change of the gift row on screen, asking a new item's price where none is declared.
    bool fChangeGift();
    // The warehouse of the code typed in the change box (0 for none).
    int fCellar() const;

    int vRefRecNo = 0;
    int vRefBelong = 0;
    int vIndexDocumentUse = 0;
    int vIndexAmountType = 0;
    int vGiftObject = 0;
    bool vEditing = false;
    bool vEditGift = false; // editing a stored factor's gift, not adding a factor
    bool vLoading = false;
};
