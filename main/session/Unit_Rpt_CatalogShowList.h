#pragma once

// The show list of a pick-from-list column: which catalogued table is offered, the column whose value is
// stored, the columns shown and a fixed condition. The condition is kept as text for the pick lists; it is
// never run from here.

#include "forms/FormBase.h"

class QComboBox;
class QListWidget;
class TMyEdit;

class TForm_Rpt_CatalogShowList : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rpt_CatalogShowList(QWidget *parent = nullptr);
    int exec() override;

    QComboBox *ComboBox_TableNameFA;
    QComboBox *ComboBox_TableNameEN;
    QComboBox *ComboBox_ColumnNameFA;
    QComboBox *ComboBox_ColumnNameEN;
    QListWidget *CheckListBox_ShowColumnFA;
    QListWidget *CheckListBox_ShowColumnEN;
    TMyEdit *MyEdit_Condition;
    // The column (DRecNo) whose show list this is.
    int vDRecNo = 0;

    void pManagerForm(int vColumn);
    void pAddColumn();
    QString fFetchList() const;
    bool fErrorValue();

protected:
    void AclSearchExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void pSave() override;
    void pDelete() override;

private:
    void pLockList(bool browse);
    void pSyncShowList(QListWidget *from, QListWidget *to);
    QList<int> vTables;  // RecNo per position of the table lists
    QList<int> vColumns; // DRecNo per position of the column lists
    bool vHasList = false;
};
