#pragma once

// The values of one score table, typed into a grid laid out from its definition: a list per grouping
// source along the top, the rows of detail source 1 down the side and those of detail source 2 across
// (a single «مقدار» where a detail source is not chosen). A grouping choice shows its stored cells; a
// save stores every cell of the grid (an empty one as 0) in one statement, a delete removes them. The
// table is written directly: the server asks the score tables' right (657) and keeps each value with
// its company's table.

#include "forms/FormBase.h"

#include <QHash>
#include <array>

class DataSet;
class QComboBox;
class QTableWidget;

class TForm_Main_AutoForms : public TFormBase
{
    Q_OBJECT

public:
    TForm_Main_AutoForms(QWidget *parent, int tableId, const QString &tableName);
    ~TForm_Main_AutoForms() override;

    static void ShowForm(int tableId, const QString &tableName);

    // The grouping lists of sources 1-4; null where the table has no such source.
    std::array<QComboBox *, 4> DBLookupComboForm{};
    QTableWidget *sgForm;
    // The stored cells of the current grouping choice.
    DataSet *ADO_Tables;

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void pReadList() override;

private:
    struct Source
    {
        int table = -1;
        int column = -1;
    };
    // The keys and titles of a detail source's rows; one row without a key where none is chosen.
    struct Axis
    {
        QStringList keys;
        QStringList titles;
    };

    Axis fAxis(const Source &source) const;
    void pFillGrouping(int slot);
    // The chosen key of each grouping, "0" where the table has none; empty where one is not chosen.
    QStringList fGroupingKeys() const;
    bool fGroupingsChosen() const;
    void pShowCells();
    void pAllowTyping(bool allow);

    int myTable;
    int mySystem;
    std::array<Source, 4> vHeads;
    Axis vRows;
    Axis vColumns;
};
