#pragma once

// The product tree editor: a product's making methods and, for the chosen one, its components with their
// consumption and normal waste; the whole breakdown as a tree; the copy of a breakdown to another product or
// method; the export of the breakdowns of the products chosen. Every change goes through the server's tree
// functions (Unit_Por_ProductTreeData), which keep the breakdown in step in every tree that uses it and
// refuse a product in its own tree.

#include "data/DataSet.h"
#include "trees/Unit_Por_ProductTreeData.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class TMyDBGrid;

class TForm_Por_ProductTree : public QDialog
{
    Q_OBJECT

public:
    static constexpr int RightNew = 1360;
    static constexpr int RightEdit = 1361;
    static constexpr int RightDelete = 1362;
    static constexpr int RightCopy = 1383;

    explicit TForm_Por_ProductTree(QWidget *parent = nullptr);

    QComboBox *Combo_Filter;    // every item, those with a breakdown, those without (1 to 3)
    QButtonGroup *Group_Kind;   // every kind 0, goods 1, services 2
    QLineEdit *Edit_SearchItem; // the item searched for in the products (filter 4)
    DataSet ADO_Object;         // the product list of the filter and kind
    TMyDBGrid *MyDBGrid_Products;
    QComboBox *Combo_Product;    // the product (RecNo and kind in its data)
    QSpinBox *Spin_Method;       // its making method
    QLineEdit *Edit_MethodTitle; // the method's title
    QCheckBox *Check_Active;     // «فعال»: the method may be used
    // The standard times of one unit, hours, minutes and seconds: labour, then machine.
    QSpinBox *Spin_TimewageH, *Spin_TimewageM, *Spin_TimewageS;
    QSpinBox *Spin_TimeMachineH, *Spin_TimeMachineM, *Spin_TimeMachineS;
    QComboBox *Combo_Component;
    QLineEdit *Edit_ConSumption;
    QSpinBox *Spin_Overhead;
    QLineEdit *Edit_WasteValue;       // «مقدار ضایعات:», read only
    QLineEdit *Edit_TotalConSumption; // «مقدار مصرف استاندارد:», read only
    QSpinBox *Spin_ComponentMethod;
    QLabel *Label_Project;     // the activity chosen for the component (vRNProject)
    QSpinBox *Spin_CopyMethod; // «روش ساخت کپي :»
    QTreeWidget *Tree_Product;
    TMyDBGrid *MyDBGrid_Components;
    DataSet ADO_Base; // the direct components of the breakdown shown

    // The actions of the window, also for tests.
    bool fNewMethod();
    bool fAddComponent();
    bool fChangeComponent();
    bool fRemoveComponent();
    bool fRemoveBreakdown();
    // A new component under filter 2: when the product has other methods and this one has no components yet,
    // asks whether a new method is meant.
    bool fCheckProduct();
    // The method's title, state and times (the edit of a component saves them too).
    bool fUpdateProductBase();
    // The copy of the breakdown shown, with its times, as method Spin_CopyMethod of the same product
    // («کپي با روش ساخت جديد») or of a product chosen in the component list («کپي براي توليد محصول جديد»).
    bool fCopyNewMethod();
    bool fCopyNewProduct();
    bool fCopyTo(int target, int targetKind);
    // The breakdowns of the products to a workbook, under title («لیست تمام محصولات» for a group); a
    // product's alone is titled « اجزای اصلی درخت محصول » with its name and code.
    bool fExport(const QString &path, const QList<QPair<int, int>> &products, const QString &title = {});
    void pOpenBreakdown();
    // Reloads the product list for the filter and kind chosen (filter 4: the item searched for).
    void pOpenProducts();
    // The item searched for in the products; shows the breakdowns it stands in.
    void pSearchItem(int item, int kind, const QString &name);
    // The component chosen: its own method by its roots (none 0, one that one, several the one given).
    bool fChooseComponent(int item, int kind, int method = 0);
    // The pick lists of the component, of the searched item and of the activity.
    bool fPickComponent();
    bool fPickSearchItem();
    bool fPickProject();
    // The breakdowns of the products selected in the list (the current one when fewer than two).
    bool fExportSelected(const QString &path);
    int vRNProject = 0;
    QVariant vMethodVersion; // the shown method's root's, read with it
    QVariant vTreeVersion;   // the shown product's trees', read before its breakdown
    int vRNObject = 0; // the item searched for, and its kind
    int vKindOfService = 0;

private:
    int fProduct() const;
    int fProductKind() const;
    int fComponent() const;
    int fComponentKind() const;
    PorMethodKey fMethodKey() const;
    PorMethodTimes fTimes() const;
    bool fUpdate(NodeChange change);
    void pShowWaste();
    // The component pick list; returns the item, kind and own method chosen (item 0 when none).
    bool fPickItem(int *item, int *kind, int *method);
    void pProductChosen();
};
