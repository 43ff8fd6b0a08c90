#pragma once

// The score tables of an owner (the payroll's company): a definition names up to four grouping sources
// and the detail sources whose rows and columns make the table's grid, each a data-dictionary table (with
// the column shown) or a coding type. Written straight to Main.Tbl_DefineTables: the server asks the score
// tables' right (657) and keeps a table with values from deletion and its title from change
// (Main.Trg_Fee_DefineTables_Rules); the window tells first.

#include "forms/FormBase.h"

#include <array>

class DataSet;
class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_DefineTables : public TFormBase
{
    Q_OBJECT

public:
    // ctSystem: the owner; 0 is the current company.
    explicit TForm_Main_DefineTables(QWidget *parent = nullptr, int ctSystem = 0);
    ~TForm_Main_DefineTables() override;

    static void ShowForm(int ctSystem);

    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List;
    TMyEdit *MyEdit_Title;
    QComboBox *ComboBox_GroupType;
    // Grouping sources 1-4, then detail sources 1-4, and the column shown of each.
    std::array<QComboBox *, 8> DBLookup_Source{};
    std::array<QComboBox *, 8> DBLookup_Column{};

    int mySystem;
    int vId = 0;

    QAction *AclShowForm;

    // A source's column list: a data-dictionary table's columns, none for a coding type.
    void pSourceColumns(int slot);
    // "نمايش فرم": the values of the current table.
    void AclShowFormExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    void AclNewExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    bool fHasValues() const;
    bool vLockBox = false;
};
