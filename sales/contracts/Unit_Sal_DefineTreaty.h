#pragma once

// Sale contracts: the list of the company's contracts, each with its activity, counterparty (a person or a
// company that is a customer) and representative, and the fields of the current one. Users write the
// contract directly under rights 3170 (new), 3171 (edit) and 3172 (delete); the server holds the rules
// (Sal.Trg_DefineTreaty_Rules): once a contract has lines its number, identifier, activity and counterparty
// stay and it is not deleted. "جزئيات قرارداد" (right 3190) opens its lines (TForm_Sal_DetailTreaty).

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_DefineTreaty : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineTreaty(QWidget *parent = nullptr);
    ~TForm_Sal_DefineTreaty() override;

    DataSet *ADO_DefineTreaty;
    TMyDBGrid *MyDBGrid_DefineTreaty;
    TMyEdit *MyEdit_FormalCode;
    TMyEdit *MyEdit_FormalName;
    TMyEdit *MyEdit_EmployeeName;
    TMyEdit *MyEdit_TreatyNo;
    TMyEdit *MyEdit_ProjectCode;
    TMyEdit *MyEdit_ProjectName;
    TMyEdit *MyEdit_GroupProject;
    TMyEdit *MyEdit_TaxNo;
    TMyEdit *MyEdit_Subject;
    QCheckBox *CheckBox_Active;
    QAction *AclSelectFormal;
    QAction *AclSelectEmployee;
    QAction *AclSelectProject;
    QAction *AclDetailTreaty;
    QAction *AclExportTo;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    // The counterparty: a person (kind 2) or a company (kind 3) of the detail accounts; a person has no
    // representative.
    void pTakeFormal(int recNo, int kind, const QString &code, const QString &name);
    void pTakeEmployee(int recNo, const QString &name);
    // The active activity of the company with that code, or none (the name box emptied).
    bool fTakeProject(const QString &code);
    void AclDetailTreatyExecute();
    void AclPrintExecute(int mode);
    bool fHasLines() const;

    int vRecNo = 0;
    int vRNPersona = 0;
    int vRNCompany = 0;
    int vRefEmployee = 0;
    int vRefProject = 0;

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override { return {vSavedRecNo}; }
    void pReadList() override;

private:
    void pLockParties(bool locked);
    int vSavedRecNo = 0;
};

void pRegisterSalContractForms();
