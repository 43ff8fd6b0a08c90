#pragma once

// The breakdown of a stock review's groups: a cross table whose rows are the review's groups and whose
// columns are the inventory kinds, warehouses, items, counterparties or document kinds of the documents, or
// the days or months of the period, each cell the receipts and issues or their balance in quantity or rials.
// The server sums each group and key (Clr.Fun_Severance); the dialog lays the keys out as columns and sends
// the table to a workbook through the shared export.

#include "forms/FormBase.h"
#include "reports/Unit_Clr_Reports.h"

#include <QStandardItemModel>
#include <map>
#include <memory>

class QRadioButton;
class TForm_Main_Filter;

class TForm_Clr_Severance : public TFormBase
{
    Q_OBJECT

public:
    // The review's level, path, period and source; levels taken are offered no column.
    ~TForm_Clr_Severance() override;
    TForm_Clr_Severance(const QString &level, const ReviewPath &path, const QStringList &taken,
                        const QString &start, const QString &end, int source, QWidget *parent = nullptr);

    // Reads the sums and lays out the table; false (the user told) on a refusal.
    bool fBuild();
    void AclExportToExecute();
    QString fColumn() const;
    // The filter dialog of a column kind (none for days and months), made on first use; its chosen rows
    // narrow the columns to those keys.
    TForm_Main_Filter *fFilter(const QString &column);
    void AclFilterExecute();
    // The keys the column kind's filter chose; empty for every key.
    QStringList fChosenKeys(const QString &column) const;

    QList<QRadioButton *> RadioButton_Columns;
    QRadioButton *RadioButton_Value;
    QRadioButton *RadioButton_Price;
    QRadioButton *RadioButton_Circuit;
    QRadioButton *RadioButton_Debris;
    QStandardItemModel vTable;
    QAction *AclFilter;

private:
    QString vLevel;
    ReviewPath vPath;
    QString vStart;
    QString vEnd;
    int vSource;
    std::map<QString, std::unique_ptr<TForm_Main_Filter>> vFilters;
};
