#pragma once

// The detail-account picker every module uses:
//   TForm_Acc_SelectFormal picker(owner);
//   SelectFormalFilter filter;
//   filter.kinds = {2, 3};
//   picker.pManageForm("View_Acc_ListFormal", "لیست اشخاص و شرکت ها", filter, false);
//   fShowFormModal(picker);
//   if (!picker.vCodeFormal.isEmpty()) ... read the result fields ...
// The list is the company's detail accounts with their groups, read on demand (first screen at once, the
// rest as the user scrolls); searching and the group filter run on the server with bound values. A caller
// narrows the list only through the filter's values, never with SQL text.

#include <QDialog>
#include <QList>
#include <QString>
#include <array>

class DataSet;
class QLabel;
class QTreeView;
class QToolButton;
class TMyDBGrid;
class TMyEdit;
class TreeModel;

struct SelectFormalFilter
{
    QList<int> kinds;         // StateFormal of the kinds offered; empty: every kind
    QString codeFrom, codeTo; // a range of codes; an empty end is open
    QList<int> excluded;      // accounts (RecNo) not offered
    bool activeOnly = true;   // inactive accounts are not offered
};

class TForm_Acc_SelectFormal : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Acc_SelectFormal(QWidget *owner = nullptr);
    ~TForm_Acc_SelectFormal() override;

    // Before showing: the table whose definition form the add button opens (no button when empty), the
    // title, the accounts offered and whether several rows may be chosen.
    void pManageForm(const QString &TableName, const QString &Caption, const SelectFormalFilter &filter,
                     bool vMultiSelect);

    // The chosen row; vCodeFormal empty means nothing was chosen.
    QString vCodeFormal;
    QString vNameFormal;
    QString vRNFormal;
    int vStateFormal = 0;
    QString vRNValuta;
    QString vRNGroupFormal;
    QString vNameRouter;

    DataSet *ADO_ListFormals;
    TMyDBGrid *MyDBGrid_ListFormal;
    TreeModel *Model;
    QTreeView *TreeView;
    // Search boxes over the grid's columns: group, code, name, title.
    std::array<TMyEdit *, 4> MyEdit_Search{};
    TMyEdit *MyEdit_FindGroup;
    // The group filtered by, or where accounts are made while the list is empty.
    QLabel *Label_Status;
    // Opens the caller's definition window; shown only to a user who may add there.
    QToolButton *ToolButton_Add;

    // Opens the list and the tree (on first showing); a failure is shown.
    void pOpen();
    // Filters the list by the search boxes and the chosen group, on the server.
    void pSearch();
    // Lists the members of the group and of every group below it.
    void pFilterGroup(int group);
    void pCancelFilter();
    // Selects the first group whose name holds the text.
    void pFindGroup(const QString &text);
    void AclOkExecute();
    void AclCloseExecute();
    // Every way of closing without choosing (Esc, the close button) leaves the result empty.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void pTakeRow();
    void pClearResult();
    void pAddExecute();
    void pReread();
    void pShowListStatus();

    QString vTableName;
    SelectFormalFilter vFilter;
    int vGroup = 0; // the group filter, 0 for none
    bool vShown = false;
    QLabel *StaticText_Title;
    QToolButton *ToolButton_CancelFilter;
};

// A cost centre (kind 4) or an activity (kind 5) picked from its list by the user; an empty code when none
// was picked.
struct PickedFormal
{
    int recNo = 0;
    QString code;
    QString name;
    int group = 0;
};
PickedFormal fPickStation(QWidget *owner, int kind);
