#pragma once

// The company tree of the session's group ("گروه بندی و معرفی شرکت ها"): the companies below the logged-in
// company as a tree, one company's particulars, a new company under the current one (or a new top company
// with "ایجاد شاخه جدید"), edit, delete and the company's settings. The server's group functions write.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TMyEdit;

// Editing the company tree.
static constexpr int RightDefineCompanies = 4;

class TForm_Arm_Main_DefineCompany : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Arm_Main_DefineCompany(QWidget *parent = nullptr);
    ~TForm_Arm_Main_DefineCompany() override;

    QTreeWidget *TreeView_Company;
    TMyEdit *MyEdit_NameCompany;
    QComboBox *ComboBox_KindOfCompany;
    QCheckBox *CheckBox_Master;
    QCheckBox *CheckBox_NewBranch;
    QComboBox *ComboBox_TypeSabte;
    // The province chosen decides the fiscal domains and general tax offices offered.
    QComboBox *ComboBox_Province;
    QComboBox *ComboBox_Domain;
    QComboBox *ComboBox_Office;
    DataSet ADO_Company;
    QAction *AclSettings;
    // The head company of the shown company's group, whose chart is its standard chart.
    QLabel *Label_Master;

protected:
    void AclNewExecute() override;
    void AclFetchExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    void pFillTree();
    void pProvinces();
    void pProvinceLists();
    // The economic code, kind of payer, registration, clause, nationality and second signatory: legal
    // persons only.
    void pShowLegalFields();
    QList<QPair<QFormLayout *, QWidget *>> vLegalRows;
    int vParent = 0;
    int vSavedId = 0;
    bool vNewMember = false; // a company was just made: its default user is still to be made
};

// Fills tree with the companies of the session's tree (dbo.Fun_Arm_CompanyList), each under its parent, the
// company number as its Qt::UserRole data; without the session's own company when withOwn is false.
// Returns the items by company number. Throws SqlError when the list cannot be read.
QHash<int, QTreeWidgetItem *> fFillCompanyTree(QTreeWidget *tree, bool withOwn = true);
