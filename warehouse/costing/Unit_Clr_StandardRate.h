#pragma once

// Standard and actual rates of the standard items, one standard period at a time: per main and second
// unit, typed in the grid (the second-unit rate worked out from the units' conversion) and saved row by row
// by the server, which refuses rates the stock card already uses; items taken out of a period while their
// rates are zero; the rates of a period, or of every period of the year, imported from a workbook.

#include "costing/Unit_Clr_StandardRateData.h"
#include "forms/FormBase.h"

#include <QVariantMap>
#include <utility>

class DataSet;

namespace ClrRates {
// The typed main-unit and second-unit rates of a rate list's current row (Value, ValueTotal against
// OldValue, OldValueTotal, with the units' Each and Equal), the changed one converting the other.
std::pair<QString, QString> fTypedRates(const DataSet *rates);
} // namespace ClrRates

class QComboBox;
class QHBoxLayout;
class QListWidget;
class TForm_Main_ExportTo;
class QLabel;
class QModelIndex;
class QRadioButton;
class QVBoxLayout;
class TMyDBGrid;

// What every rate window of a standard period shares: the period list with its dates, the rate list whose
// typed rates the server saves as a cell is left (the window's own save), editing, confirming and undoing
// it under the window's right, the import and taking an item out of the period.
class TForm_Clr_RateForm : public TFormBase
{
    Q_OBJECT

public:
    QComboBox *ComboBox_Rate;
    QLabel *Label_Start;
    QLabel *Label_End;
    DataSet *ADO_Exportation;
    TMyDBGrid *MyDBGrid_Exportation = nullptr;
    QAction *AclImportFromExcel;
    QAction *AclRemoveItem;
    QAction *AclPrinting;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

    // The chosen period's key, 0 for none.
    int fRNPeriod() const;
    void N1Click();
    virtual void AclImportFromExcelExecute() = 0;

protected:
    // right: the right to change the rates; periodCaption: the period list's label; report: the print's
    // template over the rate list.
    TForm_Clr_RateForm(int right, const QString &periodCaption, const QString &report, QWidget *parent);
    // Hooks the window's rate grid (made by the window, placed in vLayout by it) to the saves, the
    // toolbar and the item menu.
    void pAttachGrid(TMyDBGrid *grid, const QList<QWidget *> &browseControls);
    // Opens the rate list again on the same row.
    void pReopen();
    void pShowPeriodDates();
    // The guide of a rate workbook (the titles in titleRow, the data below them, the first two columns
    // texts and the others numbers), written as fileName and opened; its path.
    static QString fRateGuide(int titleRow, const QStringList &titles, const QString &fileName);

    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    // The export of the rate list (by default the list as the grid shows it).
    virtual void pExport();
    virtual void pReadRates() = 0;
    virtual void pSetEditing(bool editing) = 0;
    virtual void pSaveRates(const QVariant &key, const QString &value, const QString &total) = 0;
    virtual void pRemoveItem(const QVariant &object) = 0;
    // A change in a cell that holds no rate (a mark): true when the window took it.
    virtual bool fOtherChange(const QModelIndex &) { return false; }

    QVBoxLayout *vLayout;
    QHBoxLayout *vTop;
    bool vSavingCell = false;
    const int vRight;
    const QString vReport;
    // The export's title and sheet name.
    QString vExportTitle = QStringLiteral("نرخ استاندارد و واقعی");

private:
    void pSaveTypedRate();
};

class TForm_Clr_StandardRate : public TForm_Clr_RateForm
{
    Q_OBJECT

public:
    explicit TForm_Clr_StandardRate(QWidget *parent = nullptr);

    QRadioButton *RadioButton_Standard;
    QRadioButton *RadioButton_Actual;

    // The kind edited: 1 standard, 2 actual.
    int fKind() const;

    void ComboBox_RateChange();
    void AclImportFromExcelExecute() override;
    // The cost-type breakdown of the current rate row (kept while the list is empty).
    void CADO_Exportation_Detail();
    // The export window set up over the cross-tab; false (the user told) when it could not be read.
    bool fConfExport(TForm_Main_ExportTo &window);
    // The guide of the workbook the import reads, written and opened; its path.
    QString ShowHelpExcellFile();

    // Every item with a rate in a period of the year, four columns a period under the period's name (the
    // periods of the list as the window opened), and its hidden grid.
    DataSet *ADO_Excel;
    TMyDBGrid *MyDBGrid_Excel;
    // The breakdown of the current rate by cost type, and the cost types that accounts name.
    DataSet *ADO_Detail;
    TMyDBGrid *MyDBGrid1;
    QListWidget *CostTypeCheckList;
    int RefRecNo = 0;
    // The current row's rate cells typed while editing: not a rate the stock card uses, the second unit's
    // only with a conversion.
    void pSetCellEditing();
    bool vEditingRates = false;

protected:
    void pExport() override;
    void pReadRates() override;
    void pSetEditing(bool editing) override;
    void pSaveRates(const QVariant &key, const QString &value, const QString &total) override;
    void pRemoveItem(const QVariant &object) override;
};
