#pragma once

// The weighing ticket window: the fiscal year's tickets on the list page, one ticket with its carriage and
// rows on the issue page. Gross and tare are typed or read from a weighbridge (the reading window over
// the current cell); the net quantities follow the server's rule as they are typed, and the save, the
// state changes and the delete are each one call of the data layer, which the server checks.

#include "text/Money.h"
#include "weighbridge/Unit_Clr_WeighbridgeDocument.h"

class QComboBox;
class QLabel;
class QToolButton;
class TForm_Clr_SelectBascule;
class TForm_MultiList;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_CellarWeight : public TForm_Clr_WeighbridgeDocument
{
    Q_OBJECT

public:
    explicit TForm_Clr_CellarWeight(QWidget *parent = nullptr);

    enum Column
    {
        ColRow,
        ColAdvertNo,
        ColCodeObject,
        ColNameObject,
        ColFirstWeight,
        ColLastWeight,
        ColNameScruple,
        ColNetWeight,
        ColLessWeight,
        ColDes,
        ColSerialObject
    };

    int vRecNo = 0;
    QVariant vVersion; // the shown ticket's, as read with it
    int vState = 0;

    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    QLabel *StaticText_Issuant;
    QLabel *StaticText_Seconder;
    QLabel *StaticText_Status;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_NameFormal;
    QToolButton *BitBtn_SelectFormal;
    QComboBox *ComboBox_Base;
    QComboBox *ComboBox_Transport;
    TMyEdit *MyEdit_Plaque;
    QComboBox *ComboBox_Company;
    TMyEdit *MyEdit_NameCompany;
    QToolButton *BitBtn_SelectCompany;
    TMyEdit *MyEdit_NameEmployee;
    QToolButton *BitBtn_SelectEmployee;
    TMyEdit *MyEdit_CertificateNo;
    TMyEdit *MyEdit_ManifestNo;
    TMyEdit *MyEdit_ManifestDate;
    TMyEdit *MyEdit_CostCarry;
    TMyDBGrid *MyDBGrid_Exportation;
    // The base document of the current row, and the warehouse document rows made from it.
    QLabel *Label_BaseNo;
    QLabel *Label_BaseDate;
    QLabel *Label_BaseQty;
    QLabel *Label_BaseScruple;
    QLabel *Label_BaseInBascule;
    QLabel *Label_Weighed;
    QLabel *Label_NotWeighed;
    TMyDBGrid *MyDBGrid_CellarDocument;
    DataSet ADO_CellarDocument;
    TForm_Clr_SelectBascule *Form_SelectBascule;
    // The current row's special values (TagSystem 3), given while the ticket is edited, else seen; also
    // offered when an item with per-row specials is entered into a row. The ticket's save stores them.
    QAction *AclSpecial;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    DataSet ADO_ListDocument;
    DataSet ADO_Exportation;

    // The reading window's weight into the current row: gross when the gross column is current, else tare.
    void pTakeWeight(const Money &weight, int scrupleRecNo);
    // The advanced search's items of the tickets; the two prints of the chosen tickets (base: with the
    // warehouse documents made from their rows).
    void pAddSearchItems(TForm_Main_Filter &filter) const override;
    void pPrint(bool base, int mode);
    void AclSpecialExecute();
    // Reads the list again (with the search's tickets only, when one is set), on the ticket of recNo.
    void pReadList(int recNo);

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void pSave() override;
    void pDelete() override;
    QVariantMap fHeaderValues() override;
    void showEvent(QShowEvent *event) override;
    qint64 fShownKey() const override { return vRecNo; }
    int fShownState() const override { return vState; }
    bool fMoveState(qint64 key, int action) override;
    void pReadDocuments(qint64 key) override { pReadList(int(key)); }
    QString fSearchSql() const override;
    void pNewRowValues(DataSet &row) override;
    void pManageLock() override;
    void pShowList() override;

private:
    void pApplyEditable();
    void pBaseChanged();
    void pFindFormal();
    void pSelectFormal();
    void pFindCarrier();
    void pSelectCompany();
    void pSelectEmployee();
    void pSelectRequest();
    void pSelectSale();
    void pTakeBaseRows(TForm_MultiList &list, const QString &partyField, const QString &takenPartyField);
    void pManageBottom();
    void pButtonClicked();
    bool fFillRowFromItem(const QString &field, const QString &text);
    void pCellEdited(int column);
    void pRecomputeNet();
    void pDropRowSpecials();
    void pRowSpecials(bool entered);
    static bool fItemHasRowSpecials(int item);
    // The first check a row (counted from 0) fails, as the save's checks go: the message and the column to
    // go to; an empty message when the row may be left.
    std::pair<QString, int> fRowRefusal(int row) const;
    // The row left, when it fails its checks, becomes current again (the move is taken back).
    void pRowMoved();
    bool fRowLeavable() override;

    // Above 0 while the window itself moves among the rows (filling them, reading a ticket).
    int vRowCheckOff = 0;
    // The current row, by its special-sets link (unique among the rows of every ticket shown).
    QVariant vCurrentLink;

    int vRefFormal = 0;
    int vRNCompany = 0;
    int vRNEmployee = 0;
    int vBase = 0;
    int vNewLink = 0;
    QString vKiloName;
};

void pRegisterCellarWeightForm();
