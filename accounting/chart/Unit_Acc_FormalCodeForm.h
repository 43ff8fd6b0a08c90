#pragma once

// The window of the detail codes of one kind of thing that is a detail account (warehouses, goods or
// customer groups): the things listed, each with its detail code, which an accountant changes (right 417)
// while no voucher carries it. A window of this kind gives its list, captions, the code's length, its checks
// before a save and the server function that writes the code; the code box takes digits only.

#include "forms/FormBase.h"

class DataSet;
class QFormLayout;
class QToolBar;
class TMyDBGrid;
class TMyEdit;

// A column of the list shown in a read-only box: its field, the box's caption and the grid's.
struct FormalCodeColumn
{
    QString field;
    QString box;
    QString grid;
};

struct FormalCodeSetup
{
    QString objectName;
    QString title;
    // The thing's own code and name.
    FormalCodeColumn code;
    FormalCodeColumn name;
    QString templateName;
    // Finds a voucher row carrying a code; binds the company and the code.
    QString inUseSql;
    // Exporting the list asks for the export right (30).
    bool exportRight = false;
};

class TForm_Acc_FormalCodeForm : public TFormBase
{
    Q_OBJECT

public:
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_CodeFormal;
    TMyDBGrid *MyDBGrid_List = nullptr;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    // The key of the row shown; 0 when the list is empty.
    int vRecNo = 0;

    void AclPrintPreviewExecute();
    void AclPrintSetupExecute();
    void AclExportToExecute();

protected:
    TForm_Acc_FormalCodeForm(FormalCodeSetup setup, QWidget *parent);
    // Lays the list under the boxes; called by the window once its list is open.
    void pShowList(DataSet &list);

    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fInUse() override;
    // For fErrorInsert: another detail account in View_Acc_ListFormal meeting `condition` (which binds
    // `values`) holds the code; says so and puts the focus in the code box.
    bool fCodeHeld(const QString &condition, const QVariantList &values);

    QToolBar *vToolBar;

private:
    const FormalCodeSetup vSetup;
    QFormLayout *vBoxes;
    DataSet *vList = nullptr;
};
