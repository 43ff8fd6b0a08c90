#pragma once

// The station cost allocation: a giving station's chosen cost accounts of a standard period spread over
// the receiving stations and activities of the ticked kinds by one costing driver's values, as the
// standard run (right 7097) or the actual run (7104) of the station's one allocation of the period. All
// figures are the server's (dbo.SP_Cos_SaveCostSharingStation); the actual run is posted as a voucher of
// code 115 and taken back by dbo.SP_Cos_PostCostSharingStation and dbo.SP_Cos_DeleteCostSharingStation.
// The menu's "تسهيم دوایر خدماتی" (7097) opens the standard run, "تسهيم واقعي مراکز هزينه" (7104) the actual
// one, through pManageForm. The window picks the period, the giving station and the costing driver, ticks the
// receiving kinds (0 production, 1 service, 2 administrative) and the giver's accounts (listed with the run's
// cost), and shows the saved run's lines; the actual run posts ("صدور سند", with its description and without
// a branch) and takes back ("حذف سند"). "حذف ردیف" takes a receiving line out of the run and "بروزرسانی
// اطلاعات" brings every line back, each spreading the saved run again
// (dbo.SP_Cos_DeleteCostSharingStationLine; the lines taken out are kept per run, so a later save leaves them
// out too). The report tab shows per receiving station what each giver gave it and its wages, overheads and
// total (dbo.Fun_Cos_ReceivedByKind). Its vouchers are recorded as document kind 3 (kind 2 is the automatic
// allocation's).

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QTreeWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Cos_CostSharingStation : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Cos_CostSharingStation(QWidget *parent = nullptr);
    ~TForm_Cos_CostSharingStation() override;

    // The run the window works on: the actual one (true) or the standard one.
    void pManageForm(bool actual);
    // What the pickers set.
    void pSetPeriod(int recNo, const QString &name);
    void pSetStation(int recNo, const QString &code, const QString &name);
    void pSetPortion(int id, const QString &name);
    // The accounts ticked in the factors list.
    QList<int> fChosenMoeins() const;
    // Posts the current allocation's actual run, or takes its voucher back.
    void pPost();
    void pTakeBack();
    // Takes the current line out of the run, or brings every line back, and spreads the run again.
    void pDeleteLine();
    void pRestoreLines();
    // The period report: per receiving station, what each giving station gave it, then its wages,
    // overheads and total.
    void pReport();
    void pShowKindTotals();

    QLabel *Label_Period;
    TMyEdit *MyEdit_CodeStation;
    QLabel *Label_NameStation;
    QLabel *Label_Portion;
    QCheckBox *CheckBox_Production;
    QCheckBox *CheckBox_Service;
    QCheckBox *CheckBox_Office;
    QLabel *Label_Total;
    QLabel *Label_Wages;
    QLabel *Label_Overheads;
    QComboBox *DBLookup_Arm;
    TMyEdit *MyEdit_Des;
    QTreeWidget *TreeWidget_Factors;
    QTreeWidget *TreeWidget_Report;
    TMyDBGrid *MyDBGrid_Lines;
    TMyDBGrid *MyDBGrid_List;
    QTabWidget *PageControl;
    QAction *AclAccountancy;
    QAction *AclDelAccounting;
    QAction *AclDeleteLine;
    QAction *AclRestoreLines;

    DataSet ADO_Head;
    DataSet ADO_Lines;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;

private:
    void pFillFactors(bool saved);
    void pOpenLines(int id);
    void pRespread(const QVariant &line);
    QList<int> fKinds() const;

    bool vActual = false;
    int vRNPeriod = 0;
    int vRNStation = 0;
    int vPortion = 0;
    int vSavedId = 0;
};
