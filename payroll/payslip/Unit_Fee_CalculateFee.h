#pragma once

// The month's calculation run of the payslip issue window's list: each person calculated in a worker on a
// connection of its own (FeePayslip::fCalculatePersons), so the window keeps painting, shows the person
// reached and can stop the run between two persons; every payslip is then either old or new.
//
// TForm_Fee_CalculateFee ("نمايش پيشرفت محاسبات") runs the list in a worker on a connection of its own (a
// copy of the main one), shows the person reached and the count, lists the persons refused, and stops between
// two persons on «توقف محاسبه» (closing the window asks the same): a killed run or server session leaves
// every payslip old or new, each person being one transaction.

#include "payslip/Unit_Fee_PayslipRun.h"

#include <QDialog>
#include <atomic>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;

class TForm_Fee_CalculateFee : public QDialog
{
    Q_OBJECT

public:
    TForm_Fee_CalculateFee(int year, int month, QList<FeePayslip::RunPerson> persons,
                           QWidget *parent = nullptr);
    ~TForm_Fee_CalculateFee() override;

    // Starts the run (the window's show does it once); false when one is running.
    bool start();
    // Starts the run and waits for it while events go on.
    FeePayslip::RunOutcome fRun();
    // Asks the run to stop before the next person.
    void pStop();
    bool isRunning() const;
    const FeePayslip::RunOutcome &outcome() const { return m_outcome; }

    QLabel *Label1, *Label2, *Label_Person;
    QProgressBar *ProgressBar;
    QPlainTextEdit *Memo_Failures;
    QPushButton *BitBtn_Stop, *BitBtn1;

Q_SIGNALS:
    void finished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void pProgress(int done, int total, const QString &person);
    void pFinished();

    int m_company, m_year, m_month;
    QList<FeePayslip::RunPerson> m_persons;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop = false;
    bool m_started = false;
    FeePayslip::RunOutcome m_outcome;
};
