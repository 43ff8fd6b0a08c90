#pragma once

// "ارسال تراکنشهاي ورودي", from the receiver window for its row: which senders' changes this server passes
// on to that receiver. On PostgreSQL 15 a server publishes again every change it applied, so forwarding is
// chosen by which tables each server publishes: what a sender's subscription takes here reaches the
// receiver for exactly the tables the receiver's publication lists (Rep.Fun_ForwardTables). Ticking a
// sender lists the tables its subscription takes in the receiver's publication, unticking takes them off
// (right 4019 here; the table list's own right 4006 and the rule that an installed publication keeps its
// tables are the server's); the publication is then installed again from its window. A two-way sender's
// subscription (pglogical, forward_origins '{}') passes nothing on and is not offered.

#include "forms/FormBase.h"

class QLabel;
class QTableWidget;

class TForm_Rep_ServerLogJoin : public TFormBase
{
    Q_OBJECT

public:
    TForm_Rep_ServerLogJoin(int receiver, QWidget *parent = nullptr);

    QLabel *Label_Engine;
    QTableWidget *Grid_Senders;
    QAction *AclEditJoin, *AclSaveJoin, *AclUndoJoin;

    // Reads the senders and what of theirs the receiver gets; false, told, when it cannot.
    bool fLoad();
    // Lists or takes off the tables of the senders as ticked, in one transaction; false, told, on refusal.
    bool fSaveJoin();

private:
    struct Sender
    {
        int recNo = 0;
        bool twoWay = false;
        QList<int> tables;
        QList<int> listed;
    };
    void pLock(bool locked);
    QList<Sender> vSenders;
    int vReceiver = 0;
    bool vInstalled = false;
};
