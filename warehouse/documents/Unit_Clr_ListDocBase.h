#pragma once

// The list of base documents: the documents of the warehouse kinds the open document may be based on that
// still have rows to take, in the open document's warehouse and, unless all are asked for, of its
// counterpart; the rows left of the current one; on confirmation the base document's warehouse and
// counterpart and all its open rows go into the open document, while it has no rows.

#include "data/DataSet.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class TForm_Clr_CellarDocuments;
class TMyDBGrid;

class TForm_Clr_ListDocBase : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_ListDocBase(TForm_Clr_CellarDocuments *owner);

    // The owner's base kinds that are warehouse kinds (1001-1160), one button each; true when there is
    // none (the owner then hides the action).
    bool fErrorRadioGroup();
    // Before showing: OK only while the owner is being edited and has no rows.
    void pManagerForm();
    void CADO_HeadDocument();
    void CADO_DetailDocument();
    void AclOkExecute();

    QGroupBox *RadioGroup_Base;
    QButtonGroup *vBaseButtons;
    QCheckBox *CheckBox_AllRecord;
    DataSet ADO_HeadDocument;
    DataSet ADO_DetailDocument;
    TMyDBGrid *MyDBGrid_HeadDocument;
    // Why no document is listed, when none is.
    QLabel *Label_EmptyReason;
    TMyDBGrid *MyDBGrid_DetailDocument;
    QAction *AclOk;
    QAction *AclExit;

private:
    // The listed base kind.
    int fBaseKind() const;

    TForm_Clr_CellarDocuments *vOwner;
};
