#pragma once

// Increases and decreases of an asset's value ("افزايش و کاهش قيمت دارايي", kind 3543): the changes of
// the fiscal year and the current one's fields. Saves and deletes go through documents/Unit_Ass_DocumentSave,
// whose server functions write the state row and threads and take them back exactly. The list prints over
// "Rep_Ass_DefineEdict".

#include "data/DataSet.h"
#include "documents/Unit_Ass_DocumentForm.h"

class QFormLayout;
class QComboBox;
class QLineEdit;
class TMyDBGrid;
class TMyEdit;

class TForm_Ass_ModifyPrice : public TForm_Ass_DocumentForm
{
    Q_OBJECT

public:
    explicit TForm_Ass_ModifyPrice(QWidget *parent = nullptr);
    ~TForm_Ass_ModifyPrice() override;

    QVariantMap fChange() const;
    // Chooses the asset, as the plaque picker does.
    void pSetAsset(int asset);

    DataSet *ADO_Modify;
    TMyDBGrid *MyDBGrid_Modify;
    QLineEdit *Edit_DocumentNo, *Edit_NoPlaque, *Edit_NameAsset, *Edit_InitialMethod;
    TMyEdit *MyEdit_DocumentDate, *MyEdit_OperativeDate, *MyEdit_Price, *MyEdit_Value, *MyEdit_FullDes;
    QComboBox *ComboBox_Status;
    QAction *AclSelectPlaque, *AclAccount, *AclExportTo;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void pSave() override;

private:
    // The rate fields only for the kinds that take a new rate (1, 3 and 4).
    void pShowRate();
    QFormLayout *vFields;
    int vAsset = 0;
};

void pRegisterAssModifyPriceForms();
