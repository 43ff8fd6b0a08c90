#pragma once

// The yes/no properties of one salary item for an employment type and insurance: which may change follows
// from the item's group, kind and input type. Saving needs right 655 (the server asks it too); it edits the
// row in force today. The voucher, time-sheet, non-cash and fund properties open once set and while no paid
// month's time sheet uses the item (fFeeBehoofTimeSheetUse), or by «تغيير خصوصيات سند و تايم شيت» (Ctrl+B).

#include "items/Unit_Fee_BehoofSettingsData.h"

#include <QDialog>
#include <QHash>
#include <QVariant>

class QAction;
class QCheckBox;

class TForm_Fee_DefineProperties : public QDialog
{
    Q_OBJECT

public:
    TForm_Fee_DefineProperties(QWidget *parent, int behoofCode, const QString &behoofName,
                               const BehoofPair &pair);

    // For the item of the current row of the data module's settings list (ADO_BehoofDetail).
    static void ShowForm(QWidget *parent, const BehoofPair &pair);
    // The flag columns of the window's boxes, in their order.
    static QStringList fColumns();

    // The check box of each property column, in the order of saving.
    QHash<QString, QCheckBox *> vBoxes;
    QAction *AclOk;
    QAction *AclUndo;
    QAction *AclExit;
    QAction *AclEnableFixProject;

    void AclFetchExecute();
    // Applies the enabling rules.
    void pLock();
    // Saves and closes; false when refused or failed (the window then stays open or closes as the rules say).
    bool AclOkExecute();

private:
    int vCode;
    BehoofPair vPair;
    FeeBehoof::AgentTypeIndex vAgent = FeeBehoof::AgentTypeIndex::Benefit;
    FeeBehoof::BehoofTypeIndex vKind = FeeBehoof::BehoofTypeIndex::Decree;
    FeeBehoof::INTypeIndex vInType = FeeBehoof::INTypeIndex::None;
    bool vHasRow = false;
    QString vFromDate;
    QVariant vVersion; // of the item's settings as read, the save sends it
    bool vTimeSheetUse = false;
};
