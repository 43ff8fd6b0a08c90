#pragma once

// Weighbridge indicators on serial ports. A definition keeps its four port settings as positions in fixed
// lists (position 0 keeps the port's default); a reading is the next 10 characters the indicator sends,
// of which the digits, in their order, are the weight. Nothing is ever written to an indicator.

#include "text/Money.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

struct BasculeDefinition
{
    int RecNo = 0;
    QString BasculeName;
    QString PortName;
    int IndexUnit = 1; // 1 kilogram, 2 ton
    int BaudRate = 0;
    int DataBits = 0;
    int StopBits = 0;
    int Parity = 0;
};

namespace BasculePort {
// The lists the positions index, as the settings panel shows them.
const QStringList &fBaudRates();
const QStringList &fDataBits();
const QStringList &fStopBits();
const QStringList &fParities();
// The port names offered: the fixed ones, then the serial devices the system lists.
QStringList fPortNames();
// The characters of a reading: exactly FrameLength of them.
constexpr int FrameLength = 10;
// The weight of a frame: its digits read as a whole number; none gives 0.
Money fWeightOfFrame(const QByteArray &frame);
// The port's settings from the positions; an empty text when they apply, else the Persian refusal.
QString fApplySettings(QSerialPort &port, const BasculeDefinition &definition);

// The modem lines of an open port.
struct ModemLines
{
    bool CTS = false;
    bool DSR = false;
    bool Ring = false;
    bool RLSD = false;
    bool operator==(const ModemLines &) const = default;
};
// The line errors a port reports, one bit each, in the order their messages are told.
enum LineError : int
{
    BreakDetected = 0x1,
    DeviceNotSelected = 0x2,
    FrameError = 0x4,
    IOError = 0x8,
    ModeError = 0x10,
    OutOfPaper = 0x20,
    OverrunError = 0x40,
    DeviceTimeout = 0x80,
    ReceiverOverflow = 0x100,
    ParityError = 0x200,
    TransmitterFull = 0x400
};
// One message per error bit present, in the bits' order.
QStringList fLineErrorMessages(int errors);
// The driver's error counters of a port, as last seen (where the driver counts rather than flags them).
struct LineCounts
{
    bool known = false;
    int frame = 0;
    int overrun = 0;
    int parity = 0;
    int brk = 0;
    int bufferOverrun = 0;
};
// What the serial driver tells of an open port, asked through its handle: the modem lines (none where the
// port cannot tell, as a pseudo-terminal), and the line errors since the last asking. The tests stand in
// for the driver here.
struct LineProbe
{
    std::function<std::optional<ModemLines>(QSerialPort &)> modemLines;
    std::function<int(QSerialPort &, LineCounts &)> lineErrors;
};
LineProbe &fLineProbe();
// The driver's own answers.
LineProbe fSystemLineProbe();
} // namespace BasculePort

// One reading from one weighbridge: opens its port, takes the first frame and closes. The port is
// absent, busy, silent (no whole frame within the silence time) or lost (unplugged) with a message that
// says so; a reading that went wrong delivers no weight.
class TBasculeReader : public QObject
{
    Q_OBJECT

public:
    TBasculeReader(const BasculeDefinition &definition, QObject *parent = nullptr);
    ~TBasculeReader() override;

    // Opens the port and waits for the frame; false (the message in fError) when the port cannot be used.
    bool fStart();
    bool fReading() const { return vPort.isOpen(); }
    QString fError() const { return vError; }
    const BasculeDefinition &fDefinition() const { return vDefinition; }
    // How long a scale may stay silent before its reading is given up (milliseconds).
    static int SilenceMs;
    // How often an open port's lines and errors are asked (milliseconds).
    static int LinesMs;

Q_SIGNALS:
    void weightRead(int basculeRecNo, const Money &weight);
    // Once per message: a line error gives one for each error bit.
    void failed(int basculeRecNo, const QString &message);
    // The modem lines changed (the first time: as the port opened with them), where the port tells them.
    void modemLinesChanged(int basculeRecNo, const BasculePort::ModemLines &lines);
    // The port closed after a reading or a fault.
    void closed(int basculeRecNo);

private:
    void pReadyRead();
    void pError(QSerialPort::SerialPortError error);
    void pFail(const QString &message);
    void pClose();
    void pWatchLines();

    BasculeDefinition vDefinition;
    QSerialPort vPort;
    QTimer vSilence;
    QTimer vLines;
    std::optional<BasculePort::ModemLines> vModemLines;
    BasculePort::LineCounts vCounts;
    QByteArray vFrame;
    QString vError;
};
