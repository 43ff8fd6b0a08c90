#pragma once

// The orders of the active items of an employment type and insurance: calculation (CalculateNO, from 1),
// display in decrees or monthly records (FormViewNO, from 0) and payslip lines (FishViewNO, from 0 in each
// of the benefit, deduction and information lists). Items move up and down; OK saves the positions, each
// order under its own right on the server.

#include "items/Unit_Fee_BehoofSettingsData.h"

#include <QDialog>
#include <QList>

class QAction;
class QLabel;
class QListWidget;

class TForm_Fee_PriorityBase : public QDialog
{
    Q_OBJECT

public:
    QList<QListWidget *> vLists;
    QAction *AclOk;
    QAction *AclExit;
    QLabel *StatusBar;

    // The list's entries' item codes, in list order.
    QList<int> fCodes(int list) const;
    void pMove(int list, int step);
    void pLock();
    bool AclOkExecute();

protected:
    struct Section
    {
        QString caption;
        BehoofOrderList list;
    };
    TForm_Fee_PriorityBase(QWidget *parent, const BehoofPair &pair, const QString &name,
                           const QString &caption, BehoofOrder order, int firstPosition,
                           const QList<Section> &sections, const QString &statusPrefix);
    virtual QString fEntryText(const QString &name, int agent, int code) const;
    void pFill();

private:
    BehoofPair vPair;
    BehoofOrder vOrder;
    int vFirst;
    QList<Section> vSections;
    QList<QAction *> vUp;
    QList<QAction *> vDown;
};

class TForm_Fee_CalculatePriority : public TForm_Fee_PriorityBase
{
    Q_OBJECT

public:
    TForm_Fee_CalculatePriority(QWidget *parent, const BehoofPair &pair);

protected:
    QString fEntryText(const QString &name, int agent, int code) const override;
};

class TForm_Fee_ViewPriority : public TForm_Fee_PriorityBase
{
    Q_OBJECT

public:
    // tag 0: decree items; 2: monthly-input items.
    TForm_Fee_ViewPriority(QWidget *parent, const BehoofPair &pair, int tag);
};

class TForm_Fee_FishPriority : public TForm_Fee_PriorityBase
{
    Q_OBJECT

public:
    TForm_Fee_FishPriority(QWidget *parent, const BehoofPair &pair);
};
