#pragma once

// The company's tree of asset places under its root (the company itself), and the cost centres linked to
// the leaf places, whose custodians the custodians window keeps. Places are saved and deleted through
// dbo.SP_Ass_SavePlace and dbo.SP_Ass_DeletePlace; the root is made once by dbo.SP_Ass_PlaceRoot.

#include "register/Unit_Ass_TreeForm.h"

class QLineEdit;
class QToolButton;
class TForm_Ass_ResponsibleAsset;
class TMyDBGrid;
class TMyEdit;

class TForm_Ass_PlaceAsset : public TAss_TreeForm
{
    Q_OBJECT

public:
    explicit TForm_Ass_PlaceAsset(QWidget *parent = nullptr);

    QLineEdit *Edit_Code;
    TMyEdit *MyEdit_Name;
    DataSet *ADO_CostCenter;
    TMyDBGrid *MyDBGrid_CostCenter;
    QAction *AclAdd;
    QAction *AclDel;
    QAction *AclResponsible;
    TForm_Ass_ResponsibleAsset *Form_Responsible;

    void AclAddExecute();
    void AclDelExecute();
    void AclResponsibleExecute();
    // The key of the current cost-centre link, 0 when none.
    int fLink() const;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void showEvent(QShowEvent *event) override;

private:
    bool fHasChildren() const;
    bool fHasCostCenters() const;
    void pReadCostCenters();
    int vParent = 0;
};
