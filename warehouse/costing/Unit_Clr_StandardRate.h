#pragma once

// Standard and actual rates of the standard items, one standard period at a time: per main and second
// unit, typed in the grid (the second-unit rate worked out from the units' conversion) and saved row by row
// by the server, which refuses rates the stock card already uses; items taken out of a period while their
// rates are zero; the rates of a period, or of every period of the year, imported from a workbook.

#include "forms/FormBase.h"

#include <QVariantMap>
#include <utility>

class DataSet;

namespace ClrRates {
// The typed main-unit and second-unit rates of a rate list's current row (Value, ValueTotal against
// OldValue, OldValueTotal, with the units' Each and Equal), the changed one converting the other.
std::pair<QString, QString> fTypedRates(const DataSet *rates);
// Runs a rate import (its statement with the values before the rows, the rows as one JSON text last) and
// gives its refused rows (RNDocument, NoDetection and DateDetection when it returns them, DesError).
QList<QVariantMap> fImport(const QString &sql, QVariantList values, const QList<QVariantMap> &rows);
} // namespace ClrRates

class QComboBox;
class QLabel;
class QRadioButton;
class TMyDBGrid;

class TForm_Clr_StandardRate : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_StandardRate(QWidget *parent = nullptr);

    QComboBox *ComboBox_Rate;
    QRadioButton *RadioButton_Standard;
    QRadioButton *RadioButton_Actual;
    QLabel *Label_Start;
    QLabel *Label_End;
    DataSet *ADO_Exportation;
    TMyDBGrid *MyDBGrid_Exportation;
    QAction *AclImportFromExcel;
    QAction *AclRemoveItem;

    // The chosen period's key, 0 for none; the kind edited: 1 standard, 2 actual.
    int fRNPeriod() const;
    int fKind() const;

    void ComboBox_RateChange();
    void AclImportFromExcelExecute();
    void N1Click();

protected:
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;

private:
    // Reads the chosen period's rates again, staying on the same row.
    void pReadRates();
    void pSaveTypedRate();
    void pSetEditing(bool editing);
    bool vSavingCell = false;
};
