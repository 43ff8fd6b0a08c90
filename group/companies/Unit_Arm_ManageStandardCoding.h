#pragma once

// The standard-coding links of a member company ("مدیریت کدینگ استاندارد"): for a level of the chart (or the
// fiscal years, in the consolidated periods mode), the member's own rows without a link, the head
// company's standard rows and the linked pairs; link the chosen own rows to the current standard row, or
// take links back. A Moein of another detail structure is linked once the user agrees to align it.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class QLabel;
class TMyDBGrid;

class TForm_Arm_ManageStandardCoding : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Arm_ManageStandardCoding(QWidget *parent = nullptr);
    ~TForm_Arm_ManageStandardCoding() override;

    // The consolidated fiscal periods mode: the fiscal-year level, fixed.
    void pFiscalPeriods();
    void pLoadLevel();
    void pLink();
    void pUnlink();
    // Links from a workbook's rows (the file asked for when none is given), every row not linked listed.
    void AclImportExecute(const QString &given = {});
    void AclFormExecute();

    QComboBox *ComboBox_Level;
    QLabel *Label_Master;
    // Shown in the head company itself, whose own list is empty: the members link from their own log-in.
    QLabel *Label_Head;
    // The lists' captions name the level and whose rows they are.
    QLabel *Label_Own;
    QLabel *Label_Standard;
    QLabel *Label_Linked;
    TMyDBGrid *MyDBGrid_Own;
    TMyDBGrid *MyDBGrid_Standard;
    TMyDBGrid *MyDBGrid_Linked;
    DataSet ADO_Own;
    DataSet ADO_Standard;
    DataSet ADO_Linked;
    QAction *AclForm;
    QAction *AclLink;
    QAction *AclUnlink;
    QAction *AclImport;
    QAction *AclExportOwn;
    QAction *AclExportStandard;
    QAction *AclExportLinked;

private:
    // Gives each pair's own Moeins the standard Moein's structure and links them.
    void pAlign(const QList<QPair<QList<int>, int>> &pairs);
    void pSetCaptions(int level);
    QString vMasterCompanyName;
    // The level the lists show: a reload of it keeps their rows, another level starts them at the first.
    int vLoadedLevel = -1;
};
