#pragma once

// The coded values of a check-box or radio-button column: code and title, each unique within the column.
// The grid edits rows in memory; the confirmation writes them in one transaction, and values removed from
// the grid are deleted.

#include "forms/FormBase.h"

class QStandardItemModel;
class QTableView;

class TForm_Rpt_CatalogColumnItems : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rpt_CatalogColumnItems(QWidget *parent = nullptr);
    int exec() override;

    QTableView *MyDBGrid_TempItems;
    QStandardItemModel *ADO_TempItems;
    QAction *AclInsert;
    QAction *AclDel;
    int vRefRecNo = 0;

    void pManagerForm(int vRecNo);
    // Adds an empty row after the last one.
    void AclInsertExecute();
    void AclDelExecute();
    bool fErrorValue();

protected:
    void AclSearchExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void pSave() override;
    void pDelete() override;

private:
    void pLockItems(bool browse);
    bool fRepeated(int column);
    QString fCell(int row, int column) const;
    bool vHasItems = false;
};
