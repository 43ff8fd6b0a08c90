#pragma once

// The serial analysis report: every serial that moved through warehouse documents in a period (in one
// warehouse when one is chosen), summed per item and serial (received, issued, left), and the documents
// that moved a chosen item, serial or both with the balance after each. The server's
// Main.SP_QueryReportSerial gathers the session user's rows; the pages read them a screen at a time.
// The item-attribute report (TFrmSpecial_ReportPivot) is the same window over attribute sets.

#include "forms/FormBase.h"

class DataSet;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class TFiscalPeriod;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;

// What the serial and the attribute report show apart: names, the key's captions, the templates.
struct AttributeReportKind
{
    const char *objectName;
    const char *caption;
    const char *keyCaption; // the key's column (the serial, the attributes)
    const char *itemAndKey; // the documents menu's three items
    const char *item;
    const char *key;
    const char *summaryTemplate;
    const char *documentsTemplate;
    const char *exportLog;
};

class TFrmSerial_ReportPivot : public TFormBase
{
    Q_OBJECT

public:
    explicit TFrmSerial_ReportPivot(QWidget *parent = nullptr);

    // Gathers the period's rows and shows the summary.
    void AclApplicatorFilterExecute();
    // The movements of the current summary row's item and serial (both), its item or its serial.
    enum class Circuit
    {
        ItemAndSerial,
        Item,
        Serial
    };
    void pCircuit(Circuit circuit);
    // The summary's balance filter: 0 all rows, 1 a balance above 0, 2 none left.
    void pBalanceFilter(int which);
    // The chosen warehouse (0: all), by its key.
    void pSetCellar(int recNo);

    // The period by fiscal years and months, or by dates; each follows the other.
    TFiscalPeriod *Period;
    TMyEdit *MyEdit_CodeCellar;
    QLabel *Label_NameCellar;
    QTabWidget *PageControl;
    DataSet *ADO_Summary;
    DataSet *ADO_Circuit;
    TMyDBGrid *MyDBGrid_Summary;
    TMyDBGrid *MyDBGrid_Circuit;
    QLabel *Label_SummarySums;
    QLabel *Label_CircuitSums;
    QRadioButton *RadioButton_Balance[3];
    QPushButton *Button_Circuit;
    QAction *AclApplicatorFilter;
    QAction *AclSelectCellar;
    QAction *AclExportTo;

protected:
    TFrmSerial_ReportPivot(const AttributeReportKind &kind, QWidget *parent);
    // Gathers the rows the pages read; false (the user told) when it failed.
    virtual bool fGather();
    // The rows' statement and its values: the summary, or the documents of the current summary row's item,
    // key or both.
    virtual QString fRowsSql() const;
    virtual QVariantList fRowsValues(bool circuit, bool item, bool key) const;
    QHBoxLayout *Layout_Filter;
    int vRNCellar = 0;

private:
    void AclSelectCellarExecute();
    void AclExportToExecute();
    void pPrint(int kind);
    void pOpen(DataSet *rows, QLabel *sums, const QString &where, const QVariantList &values);
    bool fSummaryPage() const;
    const AttributeReportKind vKind;
    int vBalance = 0;
    // The user's rows were gathered.
    bool vApplied = false;
};
