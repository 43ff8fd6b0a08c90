#pragma once

// The components of master products (an item whose making yields several products at once) with the
// share of each, which product costing splits the master product's cost by. The server holds the right
// and the rules (dbo.SP_Clr_SaveDefineMasterSemi): shares total 100, an item a component of one master
// product at most.

#include <QDialog>
#include <QVariant>

class DataSet;
class QLabel;
class QLineEdit;
class QTableWidget;
class TMyDBGrid;

class TForm_Clr_DefineMasterSemi : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_DefineMasterSemi(QWidget *parent = nullptr);

    QLineEdit *MyEdit_CodeObject; // the master product's code
    QLabel *Label_NameObject;
    DataSet *ADO_Master; // the master products defined
    TMyDBGrid *MyDBGrid_Master;
    QTableWidget *MyDBGrid_Components;

    enum Column
    {
        colCode,
        colName,
        colRatio,
        colOverheadtime, // hidden, kept with the row
        colTimewage,     // hidden, kept with the row
        colCount
    };
    // Makes the item of the code the master product and loads its components; false when there is none.
    bool fSetMaster(const QString &code);
    // Puts the item of the code into a component row; false when there is none.
    bool fSetComponent(int row, const QString &code);
    int fAddRow();
    bool AclOkExecute();
    // The master products with their components over "Rep_Clr_DefineMasterSemi" (right 31): printed (1),
    // previewed (2) or the template designed (3).
    void pPrint(int mode);
    // The components as shown, to a workbook (right 30).
    void AclExportToExecute();

private:
    void pReadMasters();
    // The components grid's rows: RNObject, CodeObject, NameObject, Ratio, Overheadtime, Timewage.
    QList<QVariantMap> fRows() const;
    int vMaster = 0;
    QVariant vVersion; // the master product's components', read with them
};

void pRegisterMasterSemiForm();
