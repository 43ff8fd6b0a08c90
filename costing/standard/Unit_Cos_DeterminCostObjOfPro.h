#pragma once

// The weights of the joint and by-products of a head product at a station in a standard period: the head's
// standard cost and weight and, per component (the head's components in the warehouse's master-semi
// definitions), its forecast weight, market sale price and sale value, edited in the window's working lines
// (form code 1). The server's save (right 7404) shares the head's cost over the components by their sale
// values and keeps each one's finished cost and direct-material rate; a determination is deleted under 7405.
// The warehouse's variant (vActivesystem 2) takes the head and its cost from a consumption issue and issues
// or deletes the components' warehouse documents (right 7406).
// A head is determined once per station and period. The components' documents: one of a kind that keeps
// object details, in the chosen warehouse and date, a row per chosen component without a standing document,
// its quantity the forecast weight in the item's main unit, written and deleted through the warehouse's own
// save and delete (dbo.Sp_CreateClrDocumentFromProductDetails).

#include "common/Unit_Cos_StationLines.h"

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class TMyEdit;

class TForm_Cos_DeterminCostObjOfPro : public TForm_Cos_StationLines
{
    Q_OBJECT
    Q_PROPERTY(int vActivesystem READ fActiveSystem WRITE pSetActiveSystem)

public:
    explicit TForm_Cos_DeterminCostObjOfPro(QWidget *parent = nullptr);

    // The head whose components become the lines (while entering): its components replace the lines.
    void pSetHead(int head, const QString &code, const QString &name);
    // Shows a saved determination: its station, period, head, cost and weight and its components.
    void pShowHeader(int recNo);
    // After a line or the weight changed: forecast weights and sale values follow (shown when reopen).
    void pFollowLines(bool reopen);
    // Reads the list of the year's determinations again.
    void pReadHeaders();
    int fActiveSystem() const { return vActivesystem; }
    // 2: the warehouse's variant, set by its menus before the window shows.
    void pSetActiveSystem(int system);
    // While entering: the head, its cost and the source from a consumption issue row.
    void pSetSource(int dRecNo);
    // Issues (or deletes) the warehouse documents of the chosen components of the shown determination.
    bool fIssueDocuments(bool insert);

    int vRecNo = 0;
    QVariant vVersion; // the determination's, as read
    int RNHead = 0;
    int vActivesystem = 0;
    int vClrDocumentRefDRecNo = 0;
    QLabel *Label_Source;
    QGroupBox *GroupBox_Source;
    QGroupBox *GroupBox_Document;
    QComboBox *ComboBox_Kind;
    QComboBox *ComboBox_Cellar;
    TMyEdit *MyEdit_Date;
    QAction *AclSelectSource;
    QAction *AclInsertDocument;
    QAction *AclDeleteDocument;
    QLabel *Label_Head;
    QDoubleSpinBox *Edit_Price;
    QDoubleSpinBox *Edit_Weight;
    QAction *AclSelectHead;
    DataSet ADO_DeterminCostObjOfPro;
    TMyDBGrid *MyDBGrid_List;

protected:
    void AclNewExecute() override;
    void AclDeleteExecute() override;
    void AclUndoExecute() override;
    void pSaveLines() override;
    void pBeforeSave() override;
    void pPrepareFetch(CosFetch &fetch) override;
    void pAfterReload() override;

private:
    void pClearHeader();
    void pReadCellars();
    QLabel *Label_HeadPrice;
    int vHeadStation = 0;
    int vHeadPeriod = 0;
};
