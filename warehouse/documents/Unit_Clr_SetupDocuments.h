#pragma once

// The settings of the warehouse document kinds (Tbl_Clr_SetupDocuments), edited in place in one grid: a
// change is written as the grid posts its row, under right 1240 on the server. The list-valued settings
// (inventory kinds, counterpart kinds, voucher species) are chosen in a check list. A head office sends
// the settings to its branch and a branch receives them (exchange kind "SetupDocuments").

#include "forms/FormBase.h"

class DataSet;
class QListWidget;
class QToolBar;
class TMyDBGrid;

// The check list of one list-valued setting of the current settings row.
class TForm_Clr_SetupCheckBox : public TFormBase
{
    Q_OBJECT

public:
    enum Mode
    {
        CellarKinds = 1,   // KindCellar: inventory kind codes
        FormalKinds = 2,   // StateFormal: inventory kinds with Cellar, else detail-account group kinds
        VoucherSpecies = 5 // DocumentSpecies: one voucher species
    };
    TForm_Clr_SetupCheckBox(Mode mode, DataSet *settings, QWidget *parent = nullptr);

    QListWidget *CheckListBox;
    // Writes the checked keys into the settings row and posts it.
    void AclOkExecute() override;

private:
    Mode vMode;
    DataSet *vSettings;
    QString fField() const;
};

class TForm_Clr_SetupDocuments : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_SetupDocuments(QWidget *parent = nullptr);
    ~TForm_Clr_SetupDocuments() override;

    DataSet *ADO_SetupDocuments;
    TMyDBGrid *MyDBGrid_SetupDocuments;
    QAction *AclDefaultValue;
    QAction *AclShowList;
    QAction *AclExportTo;
    QAction *AclExportData;
    QAction *AclImportData;

    // Reads the company's settings again, staying on the kind shown.
    void CADO_SetupDocument();
    void AclDefaultValueExecute();
    // The check list of the current cell's list column.
    void MyDBGrid_SetupDocumentsEditButtonClick();

protected:
    // What was typed into the grid is written before the window goes (it was dropped without a word); a
    // refused row keeps the window open on it.
    void closeEvent(QCloseEvent *event) override;

private:
    bool vMayEdit = false;
};

void pRegisterSetupDocuments();
