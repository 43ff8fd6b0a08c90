#pragma once

// The overhead forecast of a station and period: per overhead account (one whose behaviour at the station
// names an overhead type) a monthly amount, or a period total whose months are its shares, edited in the
// window's working lines (form code 5) and saved by the server (rights 402 new, 403 change, 404 delete).

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QHash>

class QLabel;
class TMyDBGrid;

class TForm_Cos_EstimatCostOverhead : public TFormBase
{
    Q_OBJECT

public:
    static constexpr int Window = 5;

    explicit TForm_Cos_EstimatCostOverhead(QWidget *parent = nullptr);
    ~TForm_Cos_EstimatCostOverhead() override;

    void pSetPeriod(int period, const QString &name);
    void pSetStation(int station, const QString &name);
    bool fReload();
    void pAddAccounts(const QList<int> &accounts);
    // After a line is written: a typed monthly amount gives the total, a typed total the monthly amount.
    void pFollowAmounts();

    int vRNPeriod = 0;
    int vRNStation = 0;
    int vMonths = 0;
    QLabel *Label_Period;
    QLabel *Label_Caption;
    QLabel *Label_Station;
    QLabel *Label_Total;
    TMyDBGrid *MyDBGrid_Lines;
    DataSet ADO_TempOperation;

protected:
    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;

private:
    void pRemember();
    void pShowTotal();
    // The monthly amount and total of each line as last shown, to tell which one the user typed.
    QHash<int, QPair<QString, QString>> vShown;
    bool vFollowing = false;
    bool vOpened = false;
};
