#pragma once

// The frame of a costing rate window over one station's lines of a standard period: the lines are computed
// by the server (read-only here), the totals of the station stand above them, and "بروزرسانی  و ذخیره"
// (F2) keeps what the server computes now, "حذف" takes the kept rates away. Each open window keeps its
// working lines under a tag of its own, so two rate windows work side by side.

#include "common/Unit_Cos_StationLines.h"

#include <functional>

class QAction;
class QGridLayout;
class QLabel;

class TForm_Cos_RateLines : public TForm_Cos_StationLines
{
    Q_OBJECT

public:
    QAction *AclSaveRates;

protected:
    explicit TForm_Cos_RateLines(QWidget *parent);
    // A total above the lines: its title and the label that shows it.
    QLabel *fAddTotal(const QString &title);
    void pSetTotalTitle(QLabel *total, const QString &title);
    // Lays out the totals beside what the window adds.
    void pLayOutRates(const QList<QWidget *> &above);
    // The kept rates' delete on the server; true when there were some to delete.
    virtual bool fHasKeptRates() = 0;
    virtual void pDeleteRates() = 0;
    // The totals shown above the lines after each reload.
    virtual void pShowTotals() = 0;
    // A total as a data unit reads it from the server, empty when the read fails.
    static QString fTotal(const std::function<QString()> &read);

    void pAfterReload() override;
    void AclDeleteExecute() override;

private:
    QGridLayout *vTotals;
    QList<QLabel *> vTitles;
};
