#pragma once

// Item formulas: the list of items with their formulas of a type (composition or decomposition), the
// editor of one formula and its components, and the tree of all formulas of a type. The server holds the
// rights and the rules (Clr.SP_SaveFormula, Clr.SP_DeleteFormula): the checks, one main formula per item
// and type, no circle, a formula that an automatic document names kept.

#include <QDialog>
#include <QVariant>

class DataSet;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TMyDBGrid;

class TForm_Clr_FormulaObjectList : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_FormulaObjectList(QWidget *parent = nullptr);

    QComboBox *ComboBox_Type;   // 0 composition (IndexType 1), 1 decomposition (2)
    QComboBox *ComboBox_Filter; // 0 all items, 1 items that have formulas of the type
    DataSet *ADO_DefineObject;
    DataSet *ADO_DefineFormula;
    TMyDBGrid *MyDBGrid_Object;
    TMyDBGrid *MyDBGrid_Formula;
    QAction *AclNew;
    QAction *AclEdit;
    QAction *AclDelete;
    QAction *AclView;
    QAction *AclTreeView;
    QAction *AclPrintPreview; // the current formula's components (right 31)
    QAction *AclExit;

    int fType() const;
    void pReadItems();
    void pReadFormulas(int recNo = 0);
    // The editor on a new (1), the current (0) or the current read-only (2) formula.
    void pOpenEditor(int mode);
    void AclDeleteExecute();
    void AclTreeViewExecute();
    void AclPrintPreviewExecute();

private:
    void pEnableActions();
};

class TForm_Clr_FormulaObject : public QDialog
{
    Q_OBJECT

public:
    // mode: 1 new, 0 edit, 2 view; the item and, unless new, the formula come from the list's current rows.
    TForm_Clr_FormulaObject(TForm_Clr_FormulaObjectList *list, int mode);

    QLabel *Label_Object;
    QLineEdit *Edit_NameFormula;
    QComboBox *ComboBox_Scruple;
    QLineEdit *Edit_Value;
    QLineEdit *MaskEdit_StartDate;
    QLineEdit *MaskEdit_EndDate;
    QCheckBox *CheckBox_Active;
    QCheckBox *CheckBox_Base;
    QTableWidget *Grid_Rows;
    QAction *AclOk;
    QAction *AclInsert;
    QAction *AclDel;
    QAction *AclShowList;

    enum Column
    {
        colCode,
        colName,
        colScruple,
        colCent,
        colValue,
        colBase,
        colCount
    };
    // Puts the active item of the code into a row (its name and units); false when there is none.
    bool fSetRowItem(int row, const QString &code);
    int fAddRow();
    void AclOkExecute();
    void AclShowListExecute();
    int vSavedRecNo = 0;

private:
    TForm_Clr_FormulaObjectList *vList;
    int vMode;
    int vRecNo = 0;
    QVariant vVersion; // the stored formula's, as the list read it
    int vObject = 0;
    int vType = 1;
    bool vLocked = false; // named by an automatic document
};

void pRegisterFormulaObjectForms();
