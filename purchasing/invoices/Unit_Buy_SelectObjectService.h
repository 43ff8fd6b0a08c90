#pragma once

// The goods-and-services picker ("لیست کالا و خدمات"): the company's active goods items and services, each
// listed under its group (an item of no group is not listed), with the tree of goods and service groups
// beside them. A group chosen in the tree lists the members of its whole subtree; the search boxes filter
// the list by what is typed in its columns; the last of the two decides. Callers narrow what is offered
// only through the filter's values:
//     TForm_Buy_SelectObjectService picker(owner);
//     picker.pManageForm(QStringLiteral("لیست کالا و خدمات"), {{1, 2}, {0, 1}}, true);
//     fShowFormModal(picker);
//     for (const QVariantMap &row : picker.fChosen()) ...
// The picker changes nothing in the database.

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>

class DataSet;
class QCheckBox;
class QLabel;
class QToolButton;
class QTreeView;
class TMyDBGrid;
class TMyEdit;
class TreeModel;

struct SelectObjectServiceFilter
{
    // The kinds offered: 1 goods, 2 services.
    QList<int> kinds{1, 2};
    // The kinds of service group whose members are offered (0 none, 1 received, 2 provided); empty: every
    // group. Goods groups are of kind 0.
    QList<int> groupKinds;
    // A purchase contract whose goods and services alone are offered when it names any (0: none).
    int treaty = 0;
};

class TForm_Buy_SelectObjectService : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Buy_SelectObjectService(QWidget *owner = nullptr);
    ~TForm_Buy_SelectObjectService() override;

    void pManageForm(const QString &Caption, const SelectObjectServiceFilter &filter, bool vMultiSelect);

    // The code of the list row under the cursor; empty means nothing was chosen.
    QString vCodeFormal;
    // The rows chosen (every selected row when several are, else the current one; none when nothing was
    // chosen): RecNo, KindOfService, CodeObject, NameObject, RNScruple, NameScruple, GroupFormal, Name...
    QList<QVariantMap> fChosen() const;

    DataSet *ADO_ListFormals;
    TMyDBGrid *MyDBGrid_ListFormal;
    TreeModel *Model;
    QTreeView *TreeView;
    // Search boxes over the grid's columns, in their order.
    std::array<TMyEdit *, 7> MyEdit_Search{};
    TMyEdit *MyEdit_SearchPhysical;
    // "نوار جستجو (F2)": the row of search boxes, else the grid's own filter strip; F2 flips it.
    QCheckBox *CheckBox_FilterBar;
    QLabel *Panel_Status;
    QToolButton *BitBtn_Status;

    // Opens the list and the tree (on first showing); a failure is shown.
    void pOpen();
    // The list filtered by the search boxes (the group filter goes).
    void pSearch();
    // The list filtered to the members of the tree node and of every group below it (the search boxes are
    // emptied).
    void pFilterGroup(const QModelIndex &node);
    void pCancelFilter();
    // The search boxes or the grid's filter strip, as the box says; either way the list's filter goes.
    void AclFilterBarExecute();
    void AclChangeFilterBarExecute();
    // Selects the first group whose name holds the text, and opens the whole tree.
    void pFindGroup(const QString &text);
    void AclOkExecute();
    void AclCloseExecute();
    // Every way of closing without choosing leaves the choice empty.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pTakeRow();

    SelectObjectServiceFilter vFilter;
    bool vShown = false;
    QLabel *Label_Caption;
};
