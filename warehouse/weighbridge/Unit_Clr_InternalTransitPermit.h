#pragma once

// The internal transit permit window: the fiscal year's permits on the list page; on the issue page one
// permit's operation order (carrier, cargo owner, customs and CRM numbers, the four kinds) and its tally
// rows. Saving, deleting and the state changes are each one call of a server function, which checks the
// weighing tickets' rights, the state and the rows.

#include "data/DataSet.h"
#include "forms/DocumentFormBase.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_InternalTransitPermit : public TDocumentFormBase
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
    int vState = 0;
    int vOwnerKind = 0;
    int vOwnerId = 0;

    QTabWidget *PageControl;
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
    TMyDBGrid *MyDBGrid_ListDocument;
    QAction *AclInsert;
    QAction *AclDel;
    QAction *AclShowList;
    QAction *AclConf;
    QAction *AclReConf;
    QAction *AclTerminate;
    QAction *AclReturn;
    QAction *AclFullDes;
    DataSet ADO_HeadDocument;
    DataSet ADO_Exportation;

    void pChangeState(int action);
    void pReadList(qint64 recNo);
    // The item, currency, warehouse or place of the current row from its pick list.
    void pShowList();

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

private:
    void pManageLock();
    void pApplyEditable();
    void pSelectFormal();
    void pAppendRow();
    void pDeleteRow();
    bool fFillItem(const QString &field, const QString &text);
    void pCellEdited(int column);
    void pFullDes();
    bool fHasItemRow() const;
    int fCarrierKey() const;

    QString vFullDes;
    QString vKiloName;
};

void pRegisterInternalTransitPermitForm();
