#pragma once

// The group module's pick list ("ليست چند کاره"): the rows of a query the caller names (fixed text, its
// values bound) or a data unit opens, in a grid with a filter bar; Enter or a double click chooses the
// current row, Esc none.

#include "data/DataSet.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class TMyDBGrid;

class TForm_Arm_MultiList : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Arm_MultiList(QWidget *parent = nullptr);

    // columns: (field, caption) pairs; multiSelect lets several rows be chosen (Ctrl+A all of them);
    // exportToExcel offers the list's export under the title.
    void FormInit(const QString &title, const QString &sql, const QVariantList &values,
                  const QList<QPair<QString, QString>> &columns, bool multiSelect = false,
                  bool exportToExcel = false);
    // The same over a list a data unit opens.
    void FormInit(const QString &title, const std::function<void(DataSet &)> &open,
                  const QList<QPair<QString, QString>> &columns, bool multiSelect = false,
                  bool exportToExcel = false);
    // The definition windows a "new item" may open, by registered class name (up to five); only those the
    // registry offers count, so a module not built yet adds nothing.
    void pPopupForm(const QStringList &formClasses);
    // Opens the offered definition window (with several, the one chosen from a menu of their captions)
    // modally and reads the list again.
    void pNewItem();
    QStringList fNewItemForms() const { return vNewItemForms; }
    // True when the user confirmed a row of a list that is not empty.
    bool fChosen() const { return vChosen; }
    QList<int> fSelectedRows() const;

    DataSet ADO_List;
    TMyDBGrid *MyDBGrid_List = nullptr;
    QLabel *Label_Title;
    QAction *AclExportExcel;
    QAction *AclSelectAll;

protected:
    void changeEvent(QEvent *event) override;

private:
    void pConfirm();
    bool vChosen = false;
    // The column whose filter box the keyboard's search opens.
    int vSelectIndex = 0;
    QStringList vNewItemForms;
    QList<QDialog *> vNewItemWindows;
    QAction *AclNewItem;
};
