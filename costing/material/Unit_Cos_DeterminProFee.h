#pragma once

// The material cost of a station's products of a period (TForm_Cos_DeterminProFee, "تعيين قيمت مواد
// محصول", rights 7460 window, 7461 save, 7462 delete): the station's product lines with their forecast,
// material cost of one unit and total (dbo.Fun_Cos_MaterialCostLines), the ones ticked kept by
// dbo.SP_Cos_SaveDeterminProFee, one determination per station and period; a line's double click shows its
// breakdown over the first level of its product tree (dbo.Fun_Cos_MaterialCostBreakdown).

#include "allocation/Unit_Cos_ProductSharing.h"
#include "data/Unit_Sql.h"

class TForm_Cos_DeterminProFee : public TForm_Cos_ProductSharing
{
    Q_OBJECT

public:
    explicit TForm_Cos_DeterminProFee(QWidget *parent = nullptr);
    ~TForm_Cos_DeterminProFee() override;

    // Ticks or clears a shown product line (by its row, from 0).
    void pSetTicked(int line, bool ticked);
    // The breakdown of a shown line as rows of cells: code, name, consumption, forecast, unit rate, total.
    QList<QStringList> fBreakdown(int line) const;
    // Shows the breakdown of a shown line in the list "لیست کالاها".
    void pShowBreakdown(int line);

protected:
    SqlStatement fLines() const override;
    SqlStatement fSavedLines(const QVariant &recNo) const override;
    void pLineShown(QTreeWidgetItem *item) override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
};
