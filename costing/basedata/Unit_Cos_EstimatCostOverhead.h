#pragma once

// The overhead forecast of a station and period: per overhead account (one whose behaviour at the station
// names an overhead type) a monthly amount, or a period total whose months are its shares, edited in the
// window's working lines (form code 5) and saved by the server (rights 402 new, 403 change, 404 delete).
// A typed period total is kept as typed (TotalAmount): 100,000 over 12 working months shows a monthly amount
// of 8,333 (the quotient, halves to even), its months eleven of 8,333 and a last of 8,337; a monthly amount
// typed alone gives the total as monthly times months. «کپي از دوره هاي قبل» copies the station's forecasts
// of an earlier period (dbo.SP_Cos_CopyDataPeriod kind 2), each account the open period lacks, the total
// following the open period's months; «حذف همه» deletes the station's rows of the period.

#include "common/Unit_Cos_StationLines.h"

#include <QHash>

class QLabel;

class TForm_Cos_EstimatCostOverhead : public TForm_Cos_StationLines
{
    Q_OBJECT

public:
    explicit TForm_Cos_EstimatCostOverhead(QWidget *parent = nullptr);

    void pAddAccounts(const QList<int> &accounts);
    // After a line is written: a typed monthly amount gives the total, a typed total the monthly amount.
    void pFollowAmounts();
    // «کپي از دوره هاي قبل»: the period picked, then the station's forecasts of that period copied.
    void pCopyPeriod();
    void pCopyFromPeriod(int from);

    int vMonths = 0;
    QLabel *Label_Total;

protected:
    // Another forecast of the same amounts (the budget's): its window, saved table, key and grid columns.
    TForm_Cos_EstimatCostOverhead(QWidget *parent, int window, const QString &table, const QString &key,
                                  const QList<QPair<QString, QString>> &columns);
    void AclNewExecute() override;
    // The station's active accounts whose behaviour in the period names a type of the kind (1 wages, 2
    // overheads), picked by the user, beyond the condition given.
    QList<int> fPickStationAccounts(int kind, const QString &condition = {}, const QVariantList &values = {});
    void pSaveLines() override;
    void pBeforeSave() override;
    void pAfterReload() override;
    void pPeriodChanged() override;
    // «جمع پیش بینی هزینه:» over the lines, in grouped digits.
    virtual void pShowTotal();
    // Whether a line's monthly amount is multiplied by its people besides the months (a salary line's).
    virtual bool fCountsPeople() const { return false; }

private:
    void pRemember();
    // The monthly amount and total of each line as last shown, to tell which one the user typed.
    QHash<int, QPair<QString, QString>> vShown;
    bool vFollowing = false;
};
