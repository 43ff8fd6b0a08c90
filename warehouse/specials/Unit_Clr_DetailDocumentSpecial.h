#pragma once

// The special values of one document row, given in sets (the user's scratch sets of the item): a receipt
// types a set per unit or batch, an issue ticks one of the item's variants in stock in the warehouse (listed
// by the server from the kept stock per attribute text), and a stored row shows its stored set, changed when
// its document is being edited. Confirming attaches the ticked sets to the row (Clr.SP_PostDocumentSpecial),
// which then carries their attribute text; the document's save stores them. The one-row variant is a strip
// of boxes for receipts whose item group takes one set per row.

#include "formula/Formula.h"

#include <QDialog>
#include <optional>
#include <vector>

class DataSet;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TMyEdit;
class QPushButton;
class QScrollArea;
class TMyDBGrid;
class TForm_Clr_DefaultSpecialValue;

class TForm_Clr_DetailDocumentSpecial : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_DetailDocumentSpecial(QWidget *parent = nullptr, bool singleRow = false);

    // Prepares the window for a calling row (the order and meaning of the callers' arguments; this window
    // serves warehouse staging rows, TagSystem 1, count sheet rows, TagSystem 4, whose DRecNo comes as
    // RefDRecNo and AutoNumTmpExportation, and weighing ticket rows, TagSystem 3, whose stored row's
    // DRecNo (0 when new) comes as RefDRecNo and the ticket window's link of the row as
    // AutoNumTmpExportation, and a daily work report's product and consumption rows, TagSystem 5 and 6,
    // named alike by their stored key and the report window's link).
    void pManagerForm(int TagSystem, const QString &RnObject, const QString &IndexDoc,
                      const QString &RNFormal, const QString &RNCostCenter, const QString &RNProject,
                      const QString &RNCellar, const QString &NameObject, const QString &CodeObject,
                      bool EditMode, const QString &AFactorRecNo, int StateBaseForm, int RefDRecNo,
                      int RefDRecNoSale, int AutoNumTmpExportation, int SalAutoNumTmpExportation,
                      const QString &SerialObject, const QString &SaveRNObject,
                      const QString &SerialObjectSale, const QString &SaveRNObjectSal, int StateSalDocument,
                      int StateClrDocument);
    QString vRecNoAdvert;
    QString vAdvertClr;
    // A count sheet's row (TagSystem 4): its tag and count, set by the count sheet after pManagerForm.
    int vCountHeader = 0;
    int vCountNo = 0;
    // After the window: the sets were attached to the row, its attribute text, and the unit-of-measure
    // special's result ("" when the group has none).
    bool FNotSaveInTableSpecial = false;
    QString vSerialObject;
    QString vScrupleValue;

    QPushButton *BitBtn_OkAndPost;
    QAction *AclNew;
    QAction *AclOk;
    QAction *AclEdit;
    QAction *AclUndo;
    QAction *AclDelete;
    QAction *AclDeleteAll;
    QAction *AclExit;
    QAction *AclGroupInsert;
    TMyDBGrid *MyDBGrid_DetailSpecial;
    DataSet *ADO_DetailSpecial;
    QLabel *StatusBar;

    void AclNewExecute();
    void AclOkExecute();
    void AclEditExecute();
    void AclUndoExecute();
    void AclDeleteExecute();
    void AclDeleteAllExecute();
    void BitBtn_OkAndPostClick();
    // Opens the panel that gives the barcode special a range of values, one new set each.
    void AclGroupInsertExecute();
    void BitBtn_GroupInsertOkClick();
    void BitBtn_GroupInsertCancelClick();
    // Search mode: ticks, or unticks, every listed variant whose values are those typed in the boxes.
    void AclFilterExecute();
    // Ticks the grid's current set (in selection, the only one ticked) or unticks it.
    void pToggleSelected();
    // The entry box of the i-th per-row special (from 1).
    QWidget *fBox(int i) const;
    bool fSelectionMode() const { return vSelection; }
    bool fSearchMode() const { return vSearch; }

    // The group-insert panel.
    QGroupBox *Panel_GroupInsert;
    QGroupBox *GroupBox_Letters;
    TMyEdit *MyEdit_Letters;
    QRadioButton *RadioButton_First;
    QRadioButton *RadioButton_Last;
    QRadioButton *RadioButton_Only;
    TMyEdit *MyEdit_From;
    TMyEdit *MyEdit_To;
    TMyEdit *MyEdit_Count;
    QCheckBox *CheckBox_AllValues;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Special
    {
        int recNo = 0;
        int kind = 0;
        QString name;
        bool compulsory = false;
        bool controlStock = false;
        bool barcode = false;
        // Numbered by the server when a set is stored.
        bool autoInc = false;
        QWidget *box = nullptr;
        std::optional<formula::Formula> formula;
    };
    void pLoadStoredRowSet();
    // Stores the set being typed or changed; false (the user told) when it is refused.
    bool fStoreSet();
    void pBuildBoxes();
    void pOpenGrid();
    void pShowSet();
    void pClearBoxes();
    void pRecompute();
    void pLock(bool editing);
    void pCloseGroupInsert();
    // The special whose values identify a set (IsBarCode); null when the group has none.
    const Special *fBarcodeSpecial() const;
    QString fBoxValue(const Special &special) const;
    bool fSaleIssue() const;
    int fCurrentSet() const;

    bool vSingleRow = false;
    int vTagSystem = 1;
    int vRNObject = 0;
    int vRNGroup = 0;
    int vIndexDoc = 0;
    int vRNCellar = 0;
    bool vEditMode = false;
    int FStateCallerForm = 0;
    int FRefDRecNo = 0;
    int FInvAutoNumberTempExportation = 0;
    // The row's stored set was read into the user's sets by this window (and goes again unless confirmed).
    bool vLoadedStored = false;
    QString FSpecialValue_ClrRow;
    QString vNameObject;
    QString vCodeObject;
    // The status line's warehouse and item, before the current set's values.
    QString vStatusItem;
    bool vSelection = false;
    // Opened with TagSystem -3 or -6: the variants are ticked by the values typed in the boxes.
    bool vSearch = false;
    bool vEditing = false;
    // The set being changed (0 while a new one is typed).
    int vChanging = 0;
    std::vector<Special> vSpecials;
    QWidget *Panel_Boxes = nullptr;
    QScrollArea *ScrollBox_Fixed = nullptr;
    QWidget *Panel_Actions = nullptr;
    TForm_Clr_DefaultSpecialValue *vValueList = nullptr;
};

// The one-row strip of a receipt whose item group takes one set of values per row.
class TForm_Clr_DetailDocumentSpecial_SingleRow1 : public TForm_Clr_DetailDocumentSpecial
{
    Q_OBJECT

public:
    explicit TForm_Clr_DetailDocumentSpecial_SingleRow1(QWidget *parent = nullptr)
        : TForm_Clr_DetailDocumentSpecial(parent, true)
    {
    }
};
