#pragma once

// The product tree editor: a product's making methods and, for the chosen one, its components with their
// consumption and normal waste; the whole breakdown as a tree; the copy of a breakdown to another product or
// method; the export of the breakdowns of the products chosen. Every change goes through the server's tree
// functions, which keep the breakdown in step in every tree that uses it and refuse a product in its own
// tree.

#include "data/DataSet.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class TMyDBGrid;

class TForm_Por_ProductTree : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Por_ProductTree(QWidget *parent = nullptr);

    QComboBox *Combo_Product;    // the product (RecNo and kind in its data)
    QSpinBox *Spin_Method;       // its making method
    QLineEdit *Edit_MethodTitle; // the method's title for a new one
    QComboBox *Combo_Component;
    QLineEdit *Edit_ConSumption;
    QSpinBox *Spin_Overhead;
    QSpinBox *Spin_ComponentMethod;
    QComboBox *Combo_CopyTarget;
    QSpinBox *Spin_CopyMethod;
    QTreeWidget *Tree_Product;
    TMyDBGrid *MyDBGrid_Components;
    DataSet ADO_Base; // the direct components of the breakdown shown

    // The actions of the window, also for tests.
    bool fNewMethod();
    bool fAddComponent();
    bool fChangeComponent();
    bool fRemoveComponent();
    bool fRemoveBreakdown();
    bool fCopyTo();
    bool fExport(const QString &path, const QList<QPair<int, int>> &products);
    void pOpenBreakdown();

private:
    int fProduct() const;
    int fProductKind() const;
    int fComponent() const;
    int fComponentKind() const;
    bool fUpdate(int type);
};
