#pragma once

// Sale centres: revenue cost centres of the chart with a sale-centre code, and, in multi-server mode, the
// server that owns each and the warehouses it sells from. A centre's warehouses go with it.

#include "master/Unit_Sal_MasterList.h"

class QComboBox;
class QGroupBox;

class TForm_Sal_DefineSaleCenter : public TForm_Sal_MasterList
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineSaleCenter(QWidget *parent = nullptr);
    ~TForm_Sal_DefineSaleCenter() override;

    TMyEdit *MyEdit_FormalCode;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_NameEN;
    QComboBox *ComboBox_Server;
    QAction *AclSelectFormal;
    QAction *AclBaseInfo;
    // The centre's warehouses (multi-server mode).
    QGroupBox *GroupBox_Cellar;
    DataSet *ADO_Cellar;
    TMyDBGrid *MyDBGrid_Cellar;
    QAction *AclAddCellar;
    QAction *AclEditCellar;
    QAction *AclDeleteCellar;
    // The cost centre on screen.
    int vRefFormal = 0;

    void AclSelectFormalExecute();
    // Adds a warehouse chosen among the company's active ones that no centre holds.
    void AclAddCellarExecute();
    // Moves the row to another such warehouse; a centre in use keeps its warehouses.
    void AclEditCellarExecute();
    void AclDeleteCellarExecute();
    void AclBaseInfoExecute();

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void pLockNames();
    bool fErrorInsert() override;
    void pPostFields(DataSet &row) override;
    void pReadCellars();
    // A warehouse chosen in the pick list; invalid when none.
    QVariant fPickCellar();
};

void pRegisterSalCentreForms();
