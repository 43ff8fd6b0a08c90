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

Q_SIGNALS:
    void weightRead(int basculeRecNo, const Money &weight);
    void failed(int basculeRecNo, const QString &message);

private:
    void pReadyRead();
    void pError(QSerialPort::SerialPortError error);
    void pFail(const QString &message);
    void pClose();

    BasculeDefinition vDefinition;
    QSerialPort vPort;
    QTimer vSilence;
    QByteArray vFrame;
    QString vError;
};
