#pragma once

// The car sales pivot: the rows of the car invoices (goods and services) with their invoice, customer,
// reception, car, car group and contractor, and the spare-part sales, summed by the server (pivot report
// 50, Car.Fun_PivotSales); layouts saved per user in the database. "تنظیمات گزارش" (right 7516) sets the
// company's item group whose subgroups are the car groups and the sale method of spare-part sales
// (Car.Tbl_PivotSetting).

#include "forms/Unit_Main_Pivot.h"

class QComboBox;

class TForm_Car_ReportPivot : public TForm_Main_Pivot
{
    Q_OBJECT

public:
    explicit TForm_Car_ReportPivot(QWidget *parent = nullptr);

    QAction *AclSetting;
    // F1: where the saved layouts' files are.
    QAction *AclAclHelp;
    // The settings dialog's two choices (built when it opens), and their save; false, told, when refused.
    QComboBox *ComboBox_CarGroup = nullptr;
    QComboBox *ComboBox_SpareMethod = nullptr;
    bool fSaveSetting();

    // The period is refused unless both dates are given, the start before the end.
    void pApply() override;
    // A name is asked in the report's own words; saved, the layout's file is written too and "ذخیره شد" told.
    void pSaveLayout(const QString &name) override;
    // Asked first; the layout's file (the folder's copy of a saved layout) on a second Yes; the pivot then
    // stands empty.
    void pDeleteLayout(const QString &name) override;
    // A saved layout's file in the working folder: the layout as the database keeps it.
    static QString fLayoutFile(const QString &name);

protected:
    bool fLayoutSaved(const QString &name) override;

private:
    void pSetting();
};
