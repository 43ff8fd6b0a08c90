#pragma once

// The item stock card: every movement of one item over a period, in one warehouse or all, with the running
// balance after each row, computed by the server (the quantity view from the document rows,
// Clr.Fun_CardexValue; the money view from the priced stock card, Clr.Fun_CardexPrice) and read a page at a
// time. The money view shows a row per card row or per document row, in rials or currencies, and a FIFO
// item's layers under each issue. The totals panel (Clr.Fun_CardexTotals) sets the year's opening document
// apart from the period's receipts and issues. The money view
// carries the rounding correction (Clr.SP_CardexRound), which shows each corrected issue with its amount
// before and after. The card may be narrowed to one of the item's serials (Clr.Fun_CardexSerials), and lists
// what sale documents hold in reserve of the item (Clr.Fun_CardexReserved) against its remaining stock.

#include "forms/FormBase.h"

#include <QHash>

class QLabel;
class QMenu;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class TFiscalPeriod;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_CardexPrice : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_CardexPrice(QWidget *parent = nullptr);
    ~TForm_Clr_CardexPrice() override;

    void pSetObject(int recNo);
    void pSetCellar(int recNo);
    // The physical place the quantity view is narrowed to (0: none).
    void pSetPhysical(int recNo);
    // Opened from a figure of another window: item and warehouse stay as given, no run of the user's own.
    void pLock();
    // The pickers: the user's warehouses, the items moved this fiscal year (in the shown warehouse and
    // place), the places of the shown warehouse that hold items.
    void pSelectCellar();
    void pSelectObject();
    void pSelectPhysical();
    // The statements behind the three pickers, with their values.
    QString fCellarListSql(QVariantList &values) const;
    QString fObjectListSql(QVariantList &values) const;
    QString fPhysicalListSql(QVariantList &values) const;
    // The print menu's template for the view and unit index (0 main, 1 secondary, 2 both).
    QString fPrintTemplate(int unit) const;
    // Preview (mode 2) or design (3) of a template over the card's rows.
    void pPrint(int unit, int mode);
    // Switches the view (false: quantities, true: money) and runs the card.
    void pSetMoneyView(bool money);
    // Runs the card for the shown item; false (the user told) when an input is wrong.
    bool pRun();
    // The rounding correction of the money view; the corrected lines, "number: before -> after".
    QStringList fRound();
    QString fSql(QVariantList &values) const;
    // The totals panel of the card's item, warehouse, period and serial, summed by the server.
    QString fTotalsSql(QVariantList &values) const;
    // The proof of the current row's amount: the rows before it with the proof's figures on each, for its
    // print; empty when the row has none (not an issue of a moving-average item).
    QString fProofSql(QVariantList &values) const;
    void pProof(int mode);
    // The serial the card is narrowed to: the typed one while the serial box is ticked, else empty.
    QString fSerial() const;
    // Whether the typed serial is one of the shown item's (any item's when none is shown); a serial not
    // found is shown in red.
    bool fSearchSerial();
    void pSelectSerial();
    // The reserved stock of the shown item over the card's period and warehouse: the list's rows, and
    // "stock/reserved/saleable" in the main unit.
    QString fReservedSql(QVariantList &values) const;
    QString fReservedTotals();
    void pShowReserved();

    bool vMoney = false;
    int vRNObject = 0;
    int vRNCellar = 0;
    int vStylePrice = 0;
    int vRNPhysical = 0;
    TMyEdit *MyEdit_CodeObject;
    QLabel *Label_NameObject;
    TMyEdit *MyEdit_CodeCellar;
    QLabel *Label_NameCellar;
    QLabel *Label_NameKind;
    QLabel *Label_ObjectKind;
    // The physical place, shown where places are in use.
    QWidget *Panel_Physical;
    TMyEdit *MyEdit_CodePhysical;
    QLabel *Label_NamePhysical;
    QCheckBox *CheckBox_Des;
    QAction *AclSelectCellar;
    QAction *AclSelectObject;
    QAction *AclSelectPhysical;
    QAction *AclPrintSetup;
    QMenu *PopupMenu_Print;
    TFiscalPeriod *Period;
    QWidget *Panel_Filter;
    QAction *AclPlus;
    QAction *AclMinus;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QCheckBox *CheckBox_Start;
    QCheckBox *CheckBox_Close;
    QRadioButton *RadioButton_Primary;
    QRadioButton *RadioButton_Foreign;
    // The money view's report: per card row or document row, in currency, with the FIFO layers.
    QGroupBox *GroupBox_ReportType;
    QRadioButton *RadioButton_Analysis;
    QRadioButton *RadioButton_Simple;
    QCheckBox *CheckBox_Valuta;
    QCheckBox *CheckBox_SubCardex;
    QCheckBox *CheckBox_Serial;
    QGroupBox *GroupBox_Serial;
    TMyEdit *MyEdit_SerialObject;
    QAction *AclSelectSerial;
    QLabel *Label_Totals;
    TMyDBGrid *MyDBGrid_Report;
    DataSet *ADO_Report;
    QAction *ToolButton_Value;
    QAction *ToolButton_Price;
    QAction *AclApplicatorFilter;
    QAction *AclShowDocument;
    QAction *AclExportTo;
    QAction *AclPrintPreview;
    QAction *AclRound;
    QAction *AclProof;
    QAction *AclRealExtant;
    // The remaining main-unit quantity of the last run's panel, as the server gave it.
    QString vDebrisValue = QStringLiteral("0");
    // The last run's panel, by the server's lower-case column names.
    QHash<QString, QString> vTotals;

private:
    void pFindObject();
    void pFindCellar();
    void pFindPhysical();
    void pColumns();
    void pTotals();
    void pShowTotals();
};
