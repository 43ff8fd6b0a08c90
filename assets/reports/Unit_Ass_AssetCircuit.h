#pragma once

// The plaque list ("ليست پلاکها") of the asset review: the assets behind the chosen review rows (every
// selected row when two or more are, else the current one), each with its amounts for the review's period
// and what it is, where it stands and where it last went (dbo.Fun_Ass_AssetCircuit). Prints over
// "Rep_Ass_PlaqueList" or "Rep_Ass_PlaqueListGrantee"; exports to Excel.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class DataSet;
class QLabel;
class TMyDBGrid;

class TForm_Ass_AssetCircuit : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_AssetCircuit(QWidget *parent = nullptr);

    // The review's level, filters (0 for none), period and status flags (empty for none), the keys of its
    // chosen rows and the title line.
    void pManagerForm(const QString &level, const QList<int> &filters, const QList<int> &rows,
                      const QString &start, const QString &end, const QList<bool> &status,
                      const QString &title);

    DataSet *ADO_Circuit;
    TMyDBGrid *MyDBGrid_Circuit;
    QLabel *Label_Title;
    QString vTemplate;
};
