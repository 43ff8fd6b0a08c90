#pragma once

// Commission calculations: the list of the fiscal year's periods with their calculations, the calculation
// of one sub-period (or range of days) for the agents chosen, and the hits of one agent with the sale rows
// behind them. The server computes and stores a calculation in one function (Sal.SP_CalCommission) and
// deletes it whole (Sal.SP_DeleteCommission); an inactive period holds its calculations there too.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QList>

class QComboBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

namespace SalCommission {
struct SubPeriod
{
    int number = 0;
    QString start, end, caption;
};
// The sub-periods of a period's range clipped to the fiscal year, for time bases 2 (monthly) to 6 (yearly);
// none for a daily period.
QList<SubPeriod> fSubPeriods(const QString &start, const QString &end, int indexPeriod,
                             const QString &fiscalStart, const QString &fiscalEnd);
QStringList fPeriodCaptions();
QStringList fOperationCaptions();
QStringList fCalculationCaptions();

// One column of an export: the field, its heading, whether it is totalled, and the merged heading above
// it (empty for none) with its group number.
struct ExportField
{
    const char *field;
    QString caption;
    bool sum = false;
    QString merge = {};
    int mergeIndex = 0;
};
// The rows of sql (values bound) in the shared export window with these columns, after right 30 (told when
// it is missing, logged when it is there); a query that fails is told.
void pExportRows(QWidget *form, const QString &title, const QString &name, const QString &sql,
                 const QVariantList &values, const QList<ExportField> &fields);
} // namespace SalCommission

class TForm_Sal_CommissionList;

class TForm_Sal_SubCommission : public TFormBase
{
    Q_OBJECT

public:
    // The hits of one stored agent row of a calculation, under the period's bases.
    TForm_Sal_SubCommission(int detailRecNo, const QString &sellerCode, const QString &sellerName,
                            int operation, int calculation, bool daily, QWidget *parent = nullptr);

    DataSet *ADO_Hits;
    DataSet *ADO_Documents;
    TMyDBGrid *MyDBGrid_Hits;
    TMyDBGrid *MyDBGrid_Documents;
    QLabel *Label_Totals;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

    void AclPrintExecute(int mode);
    // The agent's hits with their sale rows, to a workbook.
    void AclExportToExecute();

private:
    int vDetailRecNo;
    int vCalculation;
    int vOperation;
    bool vDaily;
    QString vSellerCode;
    QString vSellerName;
};

class TForm_Sal_CalCommission : public TFormBase
{
    Q_OBJECT

public:
    // Mode 1 new, 0 edit, 2 view, over the list window's current period and calculation.
    TForm_Sal_CalCommission(TForm_Sal_CommissionList *list, int mode, QWidget *parent = nullptr);

    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_Des;
    QComboBox *ComboBox_Period;
    DataSet *ADO_Sellers;
    DataSet *ADO_Chosen;
    TMyDBGrid *MyDBGrid_Sellers;
    TMyDBGrid *MyDBGrid_Chosen;
    QAction *AclCalculation;
    QAction *AclSelectOne;
    QAction *AclSelectAll;
    QAction *AclDeSelectOne;
    QAction *AclDeSelectAll;
    QAction *AclSubCommission;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

    // Computes and stores the calculation; false (the user told) when it did not go through.
    bool AclCalculationExecute();
    void AclSubCommissionExecute();
    void AclPrintExecute(int mode);
    int fRecNo() const { return vRecNo; }

protected:
    void reject() override;

private:
    void pReadLists();
    void pChoose(const QList<int> &sellers, bool add);

    TForm_Sal_CommissionList *vList;
    int vMode;
    int vRecNo = 0;
    int vPeriod = 0;
    int vIndexPeriod = 0;
    int vOperation = 0;
    int vCalculation = 0;
    QString vTitle;
    QList<int> vChosen;
    QList<SalCommission::SubPeriod> vSubPeriods;
    bool vChanged = false;
};

class TForm_Sal_CommissionList : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_CommissionList(QWidget *parent = nullptr);

    DataSet *ADO_CommissionList;
    DataSet *ADO_Commission;
    TMyDBGrid *MyDBGrid_CommissionList;
    TMyDBGrid *MyDBGrid_Commission;
    QAction *AclView;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

    void AclViewExecute();
    void AclPrintExecute(int mode);
    // The calculations of the periods selected (or the current one), with their totals, to a workbook.
    void AclExportToExecute();
    // The keys of the periods selected in the list, or the current one when fewer than two are.
    QList<int> fChosenPeriods() const;
    // Reopens the calculations of the current period, on that calculation when given.
    void pReadCalculations(int recNo = 0);

protected:
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclPrintingExecute() override { AclPrintExecute(1); }

private:
    // Refuses (told) a change to a calculation of an inactive period.
    bool fInactive() const;
    void pShowCalculation(int mode);
    void pActions();
};

void pRegisterSalCommissionForms();
