#pragma once

// The consumption accounts: per consumption type, the account of each inventory kind, narrowed to a cost
// centre and an activity, and the rules of item groups and items under the current kind. Every change
// (an account set or cleared, a rule added or removed, an account copied down) is saved at once through
// Clr.SP_SaveWasterMoein with the accounts as the user saw them, so only the rules the user changed are
// written and a rule another user changed meanwhile is refused, not overwritten.

#include <QDialog>
#include <QJsonArray>

class DataSet;
class QComboBox;
class QLabel;
class TMyDBGrid;

class TForm_Clr_WasterMoein : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_WasterMoein(QWidget *parent = nullptr);

    // 0 to 4, the entries of the type box.
    int fTypeWaster() const;
    void pLoadKinds();
    void pLoadLevels();
    void pLoadProjects();
    // The account of the current row of a list (0 kinds, 1 cost centres, 2 activities, 3 groups and items).
    void AclSelectMoeinExecute(int list);
    // New rules under the current kind (and cost centre): 1 cost centres, 2 activities, 3 groups (the kind's
    // leaves), 4 items (the kind's); of the current group or item rule: 5 at cost centres, 6 at activities
    // of its cost centre.
    void AclAddExecute(int level);
    void AclDeleteExecute(int list);
    // The current kind's account into its cost-centre rules (and, with activities, their activity rules).
    void AclCopyExecute(bool activities);

    QComboBox *ComboBox_TypeWaster = nullptr;
    DataSet *ADO_Kinds = nullptr;
    DataSet *ADO_CostCenters = nullptr;
    DataSet *ADO_Projects = nullptr;
    DataSet *ADO_Objects = nullptr;
    TMyDBGrid *MyDBGrid_Kinds = nullptr;
    TMyDBGrid *MyDBGrid_CostCenters = nullptr;
    TMyDBGrid *MyDBGrid_Projects = nullptr;
    TMyDBGrid *MyDBGrid_Objects = nullptr;
    QLabel *Label_NameMoein = nullptr;

    // Saves the changes (Clr.SP_SaveWasterMoein); false (the user told) when the server refused them.
    bool fSave(const QJsonArray &changes);

private:
    DataSet *fList(int list) const;
};

void pRegisterWasterMoeinForm();
