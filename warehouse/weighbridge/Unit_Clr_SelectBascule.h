#pragma once

// The reading window: each showing starts one reading on every active weighbridge that is not reading
// yet, lists the last weight each has delivered and hands the chosen one (as the weight box holds it) to
// its caller. A reading that arrives while the window is hidden is kept; a port that is absent, busy,
// silent or lost is told in a message, and delivers nothing.

#include "forms/FormBase.h"
#include "text/Money.h"
#include "weighbridge/Unit_Clr_BasculePort.h"

#include <QMap>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QStatusBar;
class QTableView;

class TForm_Clr_SelectBascule : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_SelectBascule(QWidget *parent = nullptr);

    QTableView *MyDBGrid_Bascule;
    QStandardItemModel *ADO_Bascule;
    QLineEdit *MyEdit_BasculeName;
    QLineEdit *MyEdit_PortName;
    QLineEdit *MyEdit_Qty;
    QAction *AclClear;
    // Panels 2 to 5: the modem lines of the port that last told them ("CTS: On"), bare while no port that
    // tells them is open ("CTS:").
    QStatusBar *StatusBar;
    QLabel *Panel_CTS;
    QLabel *Panel_DSR;
    QLabel *Panel_Ring;
    QLabel *Panel_RLSD;

    // Starts the readings of the active weighbridges of the company that are not reading yet.
    void pOpenPorts();
    void pClearReadings();
    // The readers, by weighbridge.
    const QMap<int, TBasculeReader *> &fReaders() const { return vReaders; }

Q_SIGNALS:
    // The weight accepted and the unit it is in (100 the kilogram, the company's ton unit, or 0 when the
    // company has none).
    void weightAccepted(const Money &weight, int scrupleRecNo);

protected:
    void showEvent(QShowEvent *event) override;
    void AclOkExecute() override;

private:
    void pWeightRead(int recNo, const Money &weight);
    void pShowRow(int row);
    int fRowOf(int recNo) const;
    void pShowLines(int recNo, const std::optional<BasculePort::ModemLines> &lines);

    QMap<int, TBasculeReader *> vReaders;
    int vShownRow = -1;
    int vLinesOf = 0; // the weighbridge whose lines the panels show
};
