#pragma once

// The receipts reports: receipts and settlements per customer (and goods group) for the ticked sale
// processes (Sal.SP_RecieveAndRefindPerusal), a customer's receipts turnover behind a row
// (Sal.SP_RecieveAndRefindCircuit) and the state of the cheques received (Sal.SP_RecieveAndExchequer).

#include "data/Unit_Sql.h"
#include "forms/FormBase.h"

#include <functional>

class QCheckBox;
class QLabel;
class QTableWidget;
class TFiscalPeriod;
class TMyDBGrid;

class TForm_Sal_RecieveAndRefindPerusal : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_RecieveAndRefindPerusal(QWidget *parent = nullptr);
    ~TForm_Sal_RecieveAndRefindPerusal() override;

    void AclApplicatorFilterExecute();
    void AclCircuitExecute();
    QList<int> fTickedProcesses() const;
    QString fSql(QVariantList &values) const;
    // The rows a print takes: the chosen ones when two or more are, else the current row.
    QString fPrintSql(QVariantList &values) const;

    TFiscalPeriod *Period;
    QCheckBox *CheckBox_Start;
    QTableWidget *ListProcess;
    TMyDBGrid *MyDBGrid_ListAccountPerusal;
    DataSet *ADO_TempAccountPerusal;
    QLabel *Label_Sum;

private:
    std::function<QAction *(const char *, const QString &, const std::function<void()> &,
                            const QKeySequence &)>
    fMaker();
    void pSumBottom();
    SqlStatement fPerusal() const;

    // What the shown rows were produced with, so the turnover and the print follow them.
    QString vStart;
    QString vEnd;
    QList<int> vProcesses;
    bool vByGroup = false;
};

class TForm_Sal_RecieveAndRefindCircuit : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_RecieveAndRefindCircuit(QWidget *parent = nullptr);
    ~TForm_Sal_RecieveAndRefindCircuit() override;

    // Reads the lines of a customer (and goods group, 0 all goods) over the period.
    void pRun(int customer, const QString &start, const QString &end, const QList<int> &processes, int group);
    QString fSql(QVariantList &values) const;

    QString vNameCustomer;
    TMyDBGrid *MyDBGrid_Circuit;
    DataSet *ADO_Circuit;
    QLabel *Label_Remain;

private:
    std::function<QAction *(const char *, const QString &, const std::function<void()> &,
                            const QKeySequence &)>
    fMaker();
    int vCustomer = 0;
    int vGroup = 0;
    QString vStart;
    QString vEnd;
    QList<int> vProcesses;
};

class TForm_Sal_RecieveAndExchequer : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_RecieveAndExchequer(QWidget *parent = nullptr);
    ~TForm_Sal_RecieveAndExchequer() override;

    void AclApplicatorFilterExecute();
    QString fSql(QVariantList &values) const;

    TFiscalPeriod *Period;
    TMyDBGrid *MyDBGrid_Report3;
    DataSet *ADO_Report3;

private:
    std::function<QAction *(const char *, const QString &, const std::function<void()> &,
                            const QKeySequence &)>
    fMaker();
    QString vStart;
    QString vEnd;
};

void pRegisterSalReceiptReportForms();
