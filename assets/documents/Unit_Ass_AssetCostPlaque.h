#pragma once

// Current costs of plaques ("ثبت هزینه های جاری دارایی"): a document names an asset by its plaque and the
// lines of confirmed goods-consumption (1135), purchase-invoice (1169, groups marked for asset costs) and
// contractor-cost (1017) documents whose cost belongs to it. The lines are edited in memory and saved with
// the header by dbo.SP_Ass_SaveCostPlaque (3652 new, 3653 edit; the next number of the fiscal year under its
// lock; every line checked again to be free, and a line stays in one document for every writer); deleted by
// dbo.SP_Ass_DeleteCostPlaque (3654).

#include "data/DataSet.h"
#include "documents/Unit_Ass_AssetCostPlaqueData.h"
#include "forms/FormBase.h"

#include <QList>

class QTabWidget;
class QTableWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Ass_AssetCostPlaque : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_AssetCostPlaque(QWidget *parent = nullptr);
    ~TForm_Ass_AssetCostPlaque() override;

    using Line = AssCostLine;

    QTabWidget *PageControl;
    DataSet ADO_List;
    TMyDBGrid *MyDBGrid_List;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_NoPlaque;
    TMyEdit *MyEdit_NameAsset;
    TMyEdit *MyEdit_FullDes;
    QTableWidget *Grid_Lines;
    QAction *AclSelectAsset;
    QAction *AclInsertLine;
    QAction *AclDelLine;

    const QList<Line> &fLines() const { return vLines; }
    int fAsset() const { return vAsset; }
    void pSetAsset(int asset);
    // Adds the offered lines of these keys ("Clr:12", "Buy:7"), as the picker's choice does.
    void pAddLines(const QStringList &keys);
    void AclSelectAssetExecute();
    void AclInsertLineExecute();
    void AclDelLineExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    int fDocument() const;
    void pShowLines();
    QStringList fKeys() const;

    int vAsset = 0;
    int vSaved = 0;
    int vDocument = 0;
    QList<Line> vLines;
};
