#pragma once

// Asset count variances ("مغايرت دارايي"): the place tree beside the place's assets, the plaques counted
// there brought in from a workbook (sheet 1 from row 4, column A the plaque and B the secondary plaque,
// each padded with zeros to the company's lengths), and the two comparisons with the books over each
// asset's current state: shortage (the place's assets not counted) and surplus (counted assets the books
// hold at another place), by dbo.Fun_Ass_AssetVariance under the window's right (3692). The count is not
// stored; the last import stays for the rest of the log-in. A place's name is changed (3515) or the place
// deleted (3516, after a question) through the places' own server functions.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TMyDBGrid;
class TMyEdit;
enum class AssVariance;

// The counted plaques of a workbook: sheet 1 from row 4 down to the first row without a plaque. False
// with the reason when the file cannot be read.
struct AssCountedPlaques
{
    QStringList plaques, secondary;
};
bool fAssReadCountedPlaques(const QString &path, AssCountedPlaques &counted, QString &error);

class TForm_Ass_AssetVariance : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_AssetVariance(QWidget *parent = nullptr);
    ~TForm_Ass_AssetVariance() override;

    QTreeWidget *Tree_Place;
    TMyEdit *MyEdit_Search;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    QLineEdit *Edit_Path;
    QLabel *Label_Variance;
    DataSet ADO_Asset;
    DataSet ADO_Imported;
    DataSet ADO_Variance;
    TMyDBGrid *MyDBGrid_Asset;
    TMyDBGrid *MyDBGrid_Imported;
    TMyDBGrid *MyDBGrid_Variance;
    QAction *AclImport;
    QAction *AclShortage;
    QAction *AclSurplus;
    QAction *AclSearchPlace;
    QAction *AclNextPlace;
    QAction *AclPriorPlace;
    QAction *AclExportAsset;
    QAction *AclExportVariance;

    // Brings in the counted plaques of a workbook (the import button asks for the file).
    bool fImport(const QString &path);
    void pShowVariance(AssVariance kind);
    // The shown place; 0 when none.
    int fPlace() const { return vRecNo; }
    void pSelectPlace(int recNo);
    QString fVarianceKind() const { return vTypeVariance; }

protected:
    void AclSearchExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    bool fErrorInsert() override;
    void pSave() override;

private:
    void pLoadTree();
    void pPlaceChosen(QTreeWidgetItem *item);
    bool fPlaceHeld();
    void pFindPlace(int step);
    void pOpenImported();

    int vRecNo = 0;
    int vParent = 0;
    // The shown place's version, read with the tree: its save sends it back.
    QVariant vVersion;
    QString vTypeVariance;
    QList<QTreeWidgetItem *> vMatches;
    int vMatch = -1;
};
