#pragma once

// The company's tree of asset kinds (top level) and asset groups (under a kind or a group), each group
// with its depreciation rule, every node with its 33 subsidiary accounts (eleven roles on three pages of
// responsibility centres). The seven default kinds come the first time the window opens. Saves and deletes
// go through dbo.SP_Ass_SaveSpecies and dbo.SP_Ass_DeleteSpecies, which hold the tree's rules.

#include "register/Unit_Ass_TreeForm.h"

#include <array>

class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class TMyEdit;

class TForm_Ass_SpeciesAsset : public TAss_TreeForm
{
    Q_OBJECT

public:
    explicit TForm_Ass_SpeciesAsset(QWidget *parent = nullptr);

    QLabel *Label_Code;
    QLabel *Label_Name;
    QLineEdit *Edit_Code;
    TMyEdit *MyEdit_Name;
    QTabWidget *PageControl;
    QWidget *TabSheet_Moein;
    QWidget *TabSheet_Dep;
    QTabWidget *PageControl_Centres;
    std::array<TMyEdit *, 33> MyEdit_CodeMoein{};
    std::array<QLineEdit *, 33> Edit_NameMoein{};
    std::array<QToolButton *, 33> Button_Moein{};
    QLineEdit *Edit_CodeDep;
    QLineEdit *Edit_NameDep;
    QLineEdit *Edit_StyleDep;
    QToolButton *Button_SelectDep;
    QAction *AclNewSpecies;
    QAction *AclNewGroup;
    QAction *AclSelectDep;

    void AclNewSpeciesExecute();
    void AclNewGroupExecute();
    void AclSelectDepExecute();
    // The rule chosen for the node (0: none).
    int fRule() const { return vRule; }

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    void AclSearchExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;

private:
    void pShowRule(int rule);
    void pMoeinChanged(int slot);
    void pCaptions(int kind, bool newGroup);
    bool fUsedByAsset() const;

    int vRule = 0;
    int vParent = 0;
    std::array<int, 33> vMoein{};
};
