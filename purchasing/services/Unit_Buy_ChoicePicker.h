#pragma once

// What the order-cost picker and the contract deduction picker share: the list of what is chosen with its
// tool bar (add from the offered ones, delete, confirm), shown only with the tool bar hidden, the delete of
// the current row. Each picker keeps its own rows, fills the list and offers its own pick list.

#include "forms/FormBase.h"

class QTableWidget;
class QToolBar;

class TBuy_ChoicePicker : public TFormBase
{
    Q_OBJECT

public:
    TBuy_ChoicePicker(QWidget *parent, const char *name, const QString &title, const QStringList &columns,
                      int stretchColumn);

    // Only shows the chosen rows: no tool bar, nothing changed.
    virtual void pSetReadOnly(bool readOnly);
    // The offered rows in a pick list, several chosen.
    virtual void pAdvertRequest() = 0;

    int vRefRecNo = 0;
    int vAdvertRecNo = 0;
    QString vIndexDocument;
    QTableWidget *MyDBGrid_ExchequerPurpose;
    QToolBar *ToolBar_RNavigator;

protected:
    void AclNewExecute() override;
    void AclDeleteExecute() override;
    virtual qsizetype fChosenCount() const = 0;
    virtual void pRemoveChosen(int row) = 0;
    virtual void pFill() = 0;

    bool vReadOnly = false;
    bool vLoaded = false;
};
