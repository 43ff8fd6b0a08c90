#pragma once

// The pricing run and its progress window. The run prices, takes back or rounds the chosen items of their
// warehouses one by one on a connection of its own, in a worker thread: each item in a transaction of its
// own, so that a failure or a stop leaves every item either fully done or as it was. The window lists the
// items as they are done, stops the run after the current item when asked, refuses to close while the run
// lives, and ends with one result that never says "done" after a failure or a stop.

#include "costing/Unit_Clr_PricingData.h"

#include <QDialog>
#include <QThread>
#include <atomic>

class DataSet;
class QLabel;
class QProgressBar;
class QToolButton;
class TMyDBGrid;

struct PricingTask
{
    int RNCellar = 0;
    int RNObject = 0;
    QString CodeObject;
    QString NameObject;
};

class Trd_Clr_CalculationPrice : public QThread
{
    Q_OBJECT

public:
    Trd_Clr_CalculationPrice(const QList<PricingTask> &tasks, PricingMode mode, const QString &date,
                             bool actual, bool returnFirst, QObject *parent = nullptr);
    // After the run: the messages of the items, and why it stopped (empty when it ran to the end or the
    // user stopped it).
    QString vMessage;
    QString vDes;
    bool vStopped = false;
    // The production station the run is narrowed to (Clr.SP_SetPricingStation), 0 for none.
    int vStation = 0;

Q_SIGNALS:
    void itemStarted(int index);
    void itemFinished(int index, bool withMessages);

protected:
    void run() override;

private:
    // Pricing: the tasks in batches of one warehouse (PricingData::fPriceBatch), progress and stop per batch.
    void pPriceInBatches(const QSqlDatabase &db);

    const QList<PricingTask> vTasks;
    const PricingMode vMode;
    const QString vDateConf;
    const bool vActual;
    const bool vReturnFirst;
};

class TForm_Clr_CalculationPrice : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_CalculationPrice(QWidget *parent = nullptr);

    // The run's caption, date, kind of price (actual or standard), mode and the items; it starts when the
    // window is shown.
    void pManagerForm(const QString &vCaption, const QString &vParamDate, bool vParamActual, PricingMode mode,
                      const QList<PricingTask> &tasks, bool returnFirst = false);
    bool fRunning() const { return vThread != nullptr; }
    void AclStopExecute();
    // The figures of the last run, for its caller.
    QString vMessage;
    bool vFailed = false;
    // The product receipts' station the run is narrowed to, 0 for none (set before the window is shown).
    int vStation = 0;

    // The items as the run reaches them: code, name and state (Code, Name, PriNameScruple), in memory.
    DataSet *ADO_Calculation = nullptr;
    TMyDBGrid *MyDBGrid_Calculation = nullptr;
    QProgressBar *Gauge_Process = nullptr;
    QLabel *Label_Process = nullptr;
    QToolButton *ToolButton_Stop = nullptr;
    QToolButton *ToolButton_Exit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void AclRunExecute();
    void pLock(bool vLock);
    void pRunEnded();

    Trd_Clr_CalculationPrice *vThread = nullptr;
    QList<PricingTask> vTasks;
    PricingMode vMode = PricingMode::Price;
    QString vDate;
    bool vActual = true;
    bool vReturnFirst = false;
    bool vStarted = false;
};
