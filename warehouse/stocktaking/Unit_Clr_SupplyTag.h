#pragma once

// Preparing a period's count tags: per warehouse of the period's method (its root place) the items to
// count (the warehouse's candidates, Clr.Fun_TagCandidates, chosen by hand or by the method's first-count
// conditions), saved as the tag's rows, then numbered in item-code order or by place. The server holds every
// step (rights, a tag numbered or counted keeps its list, numbers under the tag's lock).

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QLabel;
class QListWidget;
class TMyDBGrid;

class TForm_Clr_SupplyTag : public TFormBase
{
    Q_OBJECT

public:
    TForm_Clr_SupplyTag(int period, QWidget *parent = nullptr);

    DataSet *CADO_Cellar;
    TMyDBGrid *MyDBGrid_Cellar;
    QListWidget *ListBox_Object;
    QLabel *Label_Date;
    // Items added one by one or all at once, none of the counting conditions applied.
    QCheckBox *CheckBox_Manual;
    QAction *AclAutoSelection;
    QAction *AclSelectAll;
    QAction *AclDeleteAll;
    QAction *AclSupplyTag;
    QAction *AclSupplyTagPlace;
    QAction *AclDeleteTag;
    QAction *AclPrinting;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    DataSet *ADO_Print;

    void AclSearchExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    // Numbers the current tag's rows: by item code, or by the place's items.
    void pSupplyTag(bool byPlace);
    void AclDeleteTagExecute();
    // Print (1), preview (2) or design (3) of the current tag's numbered rows, one line per place of the
    // item in the warehouse, on the template of the method's number of counts.
    void pPrint(int mode);

private:
    int vRefPeriod;
    // Whether the edit began with the manual choice, and a tick the window itself makes.
    bool vManual = false;
    bool vTicking = false;
    QVariant vVersion; // the shown tag's, read before its items
    int fHeader() const;
};
