#pragma once

// The budget's links: budget codes to the accounting codes they stand for, level by level (the lines the
// budget-versus-actual reports count, dbo.Fun_Bud_LinkedLedgerLines), and items and services to budget
// activities. The server holds one link per accounting code of a level and per product.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "links/Unit_Bud_LinksData.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class TMyDBGrid;

class TForm_Bud_SetBudAndAcc : public TFormBase
{
    Q_OBJECT
public:
    explicit TForm_Bud_SetBudAndAcc(QWidget *parent = nullptr);
    ~TForm_Bud_SetBudAndAcc() override;
    DataSet *ADO_Bud, *ADO_Acc, *ADO_CostCenter, *ADO_Links;
    TMyDBGrid *MyDBGrid_Bud, *MyDBGrid_Acc, *MyDBGrid_CostCenter, *MyDBGrid_Links;
    QButtonGroup *RadioGroup_Level;
    QCheckBox *CheckBox_CostCenter; // "انتخاب مرکز مسئولیت", the Moein level only
    QProgressBar *ProgressBar;
    QAction *AclLinkChosen, *AclLinkAll, *AclRemoveLink, *AclRemoveAll, *AclExport;
    QAction *AclSelectFormal; // the budget code of a detail level found through the picker
    // The detail kind of a link level, 0 for the chart's levels.
    static int fLevelKind(LinkLevel level);

    LinkLevel vLevel = LinkLevel::Group;
    void pChooseLevel(LinkLevel level);
    void AclLinkExecute(bool all);
    void AclRemoveExecute(bool all);

private:
    void pReadAccounting();
    // The chosen budget code's key; 0 after the message asking for one.
    int fBudRecNo() const;
};

// mode 1: items of an inventory kind; 2: services (LinkProducts). Each link takes the group of the activity
// row chosen; removing asks first.
class TForm_Bud_ProjectRelatedObjects : public TFormBase
{
    Q_OBJECT
public:
    explicit TForm_Bud_ProjectRelatedObjects(QWidget *parent = nullptr);
    ~TForm_Bud_ProjectRelatedObjects() override;
    void pManageForm(int mode);
    DataSet *ADO_Products, *ADO_Projects, *ADO_Links;
    TMyDBGrid *MyDBGrid_Products, *MyDBGrid_Projects, *MyDBGrid_Links;
    QComboBox *ComboBox_Kind;
    QLabel *Label_Kind, *Label_ProjectRouter, *Label_LinkRouter;
    QAction *AclLink, *AclUnlink, *AclExport;
    int vKingTag = 0;
    void AclLinkExecute();
    void AclUnlinkExecute();

private:
    LinkProducts fProducts() const;
    void pReadProducts();
};
