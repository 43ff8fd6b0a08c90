#pragma once

// The accounts per service group («ارتباط معين ها براساس گروه خدمات»): for the company's service groups, by
// cost-centre type, the account of each role of service purchases' posting (kind 2 of the warehouse's
// account maps), for a group, its leaf groups or the services marked in it (role 1), saved by
// dbo.SP_Buy_SaveServiceKindMoein (rights 1279 to make a group's row, 2122 to change one). Leaving the
// account list without a choice changes nothing; «حذف معين» takes the role's account away after the
// question. Printed and designed with the warehouse map's template. Opened by the purchase menu's «معين
// براساس گروه خدمات».

#include <QDialog>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Buy_ServiceKindMoein : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Buy_ServiceKindMoein(QWidget *parent = nullptr);

    void pLoadGroup();
    // The cost centres' and activities' accounts of the group (or of the first marked service) and type.
    void pLoadElements();
    // Writes (moein 0: takes away) the account of a cost centre or an activity; false (told) when refused.
    bool pSaveElement(bool project, int element, int moein);
    // The chosen account into the current role; nothing when the list is left without a choice.
    void AclSelectMoeinExecute();
    // The current role's account taken away, after the question.
    void AclDeleteExecute();
    // The account (0: none) into the current role: of the services marked in the group, else of the group
    // (a group with sub-groups by the chosen option). False (told) when the server refused.
    bool pApplyMoein(int moein);
    // A cost centre's (or, with project, an activity's) purchase account: picked and written, or taken away
    // after the question; for the group, or for each marked service.
    void AclElementAddExecute(bool project);
    void AclElementDelExecute(bool project);
    // The first group whose name holds the search text becomes the current one.
    void AclFindExecute();

    // The role numbers the window offers, in their order.
    static const QList<int> Roles;

    DataSet *ADO_Groups = nullptr;
    DataSet *ADO_Services = nullptr;
    DataSet *ADO_Roles = nullptr;
    DataSet *ADO_CostCenter = nullptr;
    DataSet *ADO_Project = nullptr;
    TMyDBGrid *MyDBGrid_CostCenter = nullptr;
    TMyDBGrid *MyDBGrid_Project = nullptr;
    TMyDBGrid *TreeView = nullptr;
    TMyDBGrid *MyDBGrid_Services = nullptr;
    TMyDBGrid *MyDBGrid_Roles = nullptr;
    QComboBox *ComboBox_TypeCostCenter = nullptr;
    QCheckBox *CheckBox_IsCostAss = nullptr;
    QRadioButton *RadioButton_ApplyAll = nullptr;
    QRadioButton *RadioButton_ApplyEmpty = nullptr;
    TMyEdit *MyEdit_Search = nullptr;
    QLabel *Label_Group = nullptr;
    // Shown while the company has no service groups.
    QLabel *Label_NoGroups = nullptr;

private:
    int fGroup() const;
    int fType() const;
    QList<int> fMarkedServices() const;
    // The service whose cost-centre and activity accounts are shown: the first marked one, else none (0).
    int fShownService() const;

    QVariant vVersion; // the shown group's accounts', read before them
};

void pRegisterBuyServiceKindMoeinForm();
