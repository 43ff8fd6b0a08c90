#pragma once

// The internal transit permit window: the fiscal year's permits on the list page; on the issue page one
// permit's operation order (carrier, cargo owner, customs and CRM numbers, the four kinds) and its tally
// rows. Saving, deleting and the state changes are each one call of a server function, which checks the
// weighing tickets' rights, the state and the rows.

#include "weighbridge/Unit_Clr_WeighbridgeDocument.h"

#include <QVariant>

class QComboBox;
class QLabel;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_InternalTransitPermit : public TForm_Clr_WeighbridgeDocument
{
    Q_OBJECT

public:
    explicit TForm_Clr_InternalTransitPermit(QWidget *parent = nullptr);

    enum Column
    {
        ColRow,
        ColPlaque,
        ColCertificateNo,
        ColCodeObject,
        ColNameObject,
        ColPriValue,
        ColNameScruple,
        ColCostCarry,
        ColNameValuta,
        ColLoadWeight,
        ColNameCellar,
        ColNamePhysical,
        ColManifestNo,
        ColManifestDate,
        ColNocontainer,
        ColNameEmployee,
        ColNationalityEmployee
    };

    qint64 vRecNo = 0;
    QVariant vVersion; // the shown permit's, as read with it
    int vState = 0;
    int vOwnerKind = 0;
    int vOwnerId = 0;

    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_NameCompany;
    QLabel *StaticText_Issuant;
    QLabel *StaticText_Seconder;
    QLabel *StaticText_Status;
    TMyEdit *MyEdit_CodeOwner;
    TMyEdit *MyEdit_NameOwner;
    QToolButton *BitBtn_SelectFormal;
    TMyEdit *MyEdit_NoCustoms;
    TMyEdit *MyEdit_NoCRM;
    TMyEdit *MyEdit_NoEvacuation;
    QComboBox *ComboBox_GroupingType;
    QComboBox *ComboBox_LoadingUnloadingType;
    QComboBox *ComboBox_InventoryType;
    QComboBox *ComboBox_OutputProcedure;
    TMyDBGrid *MyDBGrid_Exportation;
    DataSet ADO_HeadDocument;
    DataSet ADO_Exportation;

    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    // Prints (1), previews (2) or designs (3) the chosen permits with their tally rows.
    void pPrint(int mode);
    // Reads the list again (the search's permits only, when one is set), on the permit of recNo.
    void pReadList(qint64 recNo);
    // The advanced search's items of the permits: their headers, rows and rows' items.
    void pAddSearchItems(TForm_Main_Filter &filter) const override;

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void pSave() override;
    void pDelete() override;
    QVariantMap fHeaderValues() override;
    void showEvent(QShowEvent *event) override;
    qint64 fShownKey() const override { return vRecNo; }
    int fShownState() const override { return vState; }
    bool fMoveState(qint64 key, int action) override;
    void pReadDocuments(qint64 key) override { pReadList(key); }
    QString fSearchSql() const override;
    void pManageLock() override;
    // The item, currency, warehouse or place of the current row from its pick list.
    void pShowList() override;

private:
    void pApplyEditable();
    void pSelectFormal();
    bool fFillItem(const QString &field, const QString &text);
    void pCellEdited(int column);
    int fCarrierKey() const;

    QString vKiloName;
};

void pRegisterInternalTransitPermitForm();
