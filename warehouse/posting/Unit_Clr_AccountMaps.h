#pragma once

// The windows of the warehouse account maps: the fixed accounts (seventeen roles, right 1277) and the
// accounts by inventory kind and item group (fourteen roles per group and cost-centre type, and an account
// per cost centre or project of a group; right 1279). Each change writes one account on the server, which
// holds the rights and the rules; nothing else of the map is rewritten.

#include "posting/Unit_Clr_MapExchange.h"

#include <QDialog>
#include <QVariantList>
#include <functional>
#include <optional>

class DataSet;
class QCheckBox;
class QComboBox;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

struct ChosenMoein
{
    int RecNo = 0; // 0: the user left the list without a choice (the role is cleared)
    QString Code;
    QString Name;
};

// The print buttons of a map window: each mode (1 printer, 2 preview, 3 design) prints the rows sql reads
// with the template; rightForDesign asks right 31 also of the design, checkRight none at all. The bar ends
// with the window's «خروج».
struct MapPrint
{
    QString templateName;
    QString sql;
    QVariantList values;
    bool checkRight = true;
    bool rightForDesign = true;
};
void pAddMapPrint(QHBoxLayout *bar, QWidget *window, const QList<QPair<int, QString>> &modes,
                  const std::function<MapPrint()> &print);
// The send and receive buttons of a map, shown as the company's transfer settings make this server the
// head office or a branch; received() after a file was taken.
void pAddMapTransfer(QHBoxLayout *bar, MapKind kind, QWidget *window, const std::function<void()> &received);
// The print codes of the maps.
void pRegisterPostingPrints();

// The company's active accounts with their group and Kol; empty when the user cancels.
std::optional<ChosenMoein> fPickMoein(QWidget *parent,
                                      const QString &title = QStringLiteral("ليست حسابهاي معین"));
// A map's list of cost centres (or, with project, activities) with their accounts («ليست مراکز مسئوليت»,
// «ليست فعالیت»: code, name, account) and its «اضافه» and «حذف» beside it, added to into.
struct MapElementList
{
    DataSet *data = nullptr;
    TMyDBGrid *grid = nullptr;
};
MapElementList fAddMapElementList(QWidget *window, QBoxLayout *into, bool project, int stretch,
                                  const std::function<void()> &add, const std::function<void()> &remove);
// An active cost centre (or, with project, activity) of the company picked from its list; 0 when none.
int fPickMapElement(QWidget *parent, bool project);

class TForm_Clr_DefineFixMoein : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_DefineFixMoein(QWidget *parent = nullptr);

    void pLoadList();
    // The chosen account (or none) into the current role, under right 1277.
    void AclSelectMoeinExecute();
    void AclDefaultValueExecute();

    DataSet *ADO_List = nullptr;
    TMyDBGrid *MyDBGrid_ListCellarKind = nullptr;
    QPushButton *BitBtn_SelectMoein = nullptr;
    QPushButton *BitBtn_DefaultValue = nullptr;
};

class TForm_Clr_CellarKindMoein : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_CellarKindMoein(QWidget *parent = nullptr);

    void pLoadGroups();
    void pLoadGroup();
    // The chosen account into the current role of the group (apply: 0 the group, 1 all its leaves, 2 the
    // leaves without one).
    void AclSelectMoeinExecute();
    // A cost centre's or project's account of the group, or its row removed.
    void AclCostCenterAddExecute(bool project);
    void AclCostCenterDelExecute(bool project);
    // The first group whose name holds the search text becomes the current one.
    void AclFindExecute();

    DataSet *ADO_Groups = nullptr;
    DataSet *ADO_Roles = nullptr;
    DataSet *ADO_Level2 = nullptr;
    DataSet *ADO_Level3 = nullptr;
    TMyDBGrid *TreeView = nullptr;
    TMyDBGrid *MyDBGrid_Roles = nullptr;
    TMyDBGrid *MyDBGrid_Level2 = nullptr;
    TMyDBGrid *MyDBGrid_Level3 = nullptr;
    QComboBox *ComboBox_TypeCostCenter = nullptr;
    QRadioButton *RadioButton_ApplyAll = nullptr;
    QRadioButton *RadioButton_ApplyEmpty = nullptr;
    QCheckBox *CheckBox_IsCostAss = nullptr;
    TMyEdit *MyEdit_SearchPhysical = nullptr;
    // Shown while the company has no item groups.
    QLabel *Label_NoGroups = nullptr;

private:
    int fGroup() const;
    int fType() const;
};

void pRegisterAccountMapForms();
