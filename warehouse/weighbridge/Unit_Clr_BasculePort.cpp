#include "weighbridge/Unit_Clr_BasculePort.h"

#include <QSerialPortInfo>

#if defined(Q_OS_LINUX)
#include <linux/serial.h>
#include <sys/ioctl.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

int TBasculeReader::SilenceMs = 5000;
int TBasculeReader::LinesMs = 100;

namespace BasculePort {
const QStringList &fBaudRates()
{
    static const QStringList list{
        QStringLiteral("Default"), QStringLiteral("50"),     QStringLiteral("75"),    QStringLiteral("110"),
        QStringLiteral("134_5"),   QStringLiteral("150"),    QStringLiteral("300"),   QStringLiteral("600"),
        QStringLiteral("1200"),    QStringLiteral("1800"),   QStringLiteral("2000"),  QStringLiteral("2400"),
        QStringLiteral("3600"),    QStringLiteral("4800"),   QStringLiteral("7200"),  QStringLiteral("9600"),
        QStringLiteral("10400"),   QStringLiteral("14400"),  QStringLiteral("15625"), QStringLiteral("19200"),
        QStringLiteral("28800"),   QStringLiteral("38400"),  QStringLiteral("56000"), QStringLiteral("57600"),
        QStringLiteral("115200"),  QStringLiteral("128000"), QStringLiteral("256000")};
    return list;
}

const QStringList &fDataBits()
{
    static const QStringList list{QStringLiteral("Default"), QStringLiteral("4"), QStringLiteral("5"),
                                  QStringLiteral("6"),       QStringLiteral("7"), QStringLiteral("8")};
    return list;
}

const QStringList &fStopBits()
{
    static const QStringList list{QStringLiteral("Default"), QStringLiteral("1"), QStringLiteral("1_5"),
                                  QStringLiteral("2")};
    return list;
}

const QStringList &fParities()
{
    static const QStringList list{QStringLiteral("Default"), QStringLiteral("None"), QStringLiteral("Odd"),
                                  QStringLiteral("Even"),    QStringLiteral("Mark"), QStringLiteral("Space")};
    return list;
}

QStringList fPortNames()
{
    QStringList names;
    for (int n = 1; n <= 12; ++n)
        if (n != 6) names << QStringLiteral("COM%1").arg(n);
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return names;
}

Money fWeightOfFrame(const QByteArray &frame)
{
    QString digits;
    for (char c : frame)
        if (c >= '0' && c <= '9') digits.append(QLatin1Char(c));
    // Ten digits at most: always a whole amount Money holds.
    return Money::fromText(digits.isEmpty() ? QStringLiteral("0") : digits).value_or(Money());
}

QString fApplySettings(QSerialPort &port, const BasculeDefinition &d)
{
    const auto refused = [&](const QString &setting) {
        return QStringLiteral("تنظیم %1 برای پورت %2 پذیرفته نشد.").arg(setting, d.PortName);
    };
    if (d.BaudRate < 0 || d.BaudRate >= fBaudRates().size()) return refused(QStringLiteral("Baud rate"));
    if (d.BaudRate > 0) {
        // 134.5 baud is as near as a whole rate gets.
        const int rate = fBaudRates().at(d.BaudRate).section(u'_', 0, 0).toInt();
        if (!port.setBaudRate(rate)) return refused(QStringLiteral("Baud rate"));
    }
    static const QSerialPort::DataBits dataBits[] = {QSerialPort::Data8, QSerialPort::Data8,
                                                     QSerialPort::Data5, QSerialPort::Data6,
                                                     QSerialPort::Data7, QSerialPort::Data8};
    // Four data bits is a setting no serial driver here offers.
    if (d.DataBits < 0 || d.DataBits >= fDataBits().size() || d.DataBits == 1)
        return refused(QStringLiteral("Data bits"));
    if (d.DataBits > 0 && !port.setDataBits(dataBits[d.DataBits]))
        return refused(QStringLiteral("Data bits"));
    static const QSerialPort::StopBits stopBits[] = {QSerialPort::OneStop, QSerialPort::OneStop,
                                                     QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};
    if (d.StopBits < 0 || d.StopBits >= fStopBits().size()) return refused(QStringLiteral("Stop bits"));
    if (d.StopBits > 0 && !port.setStopBits(stopBits[d.StopBits]))
        return refused(QStringLiteral("Stop bits"));
    static const QSerialPort::Parity parities[] = {QSerialPort::NoParity,   QSerialPort::NoParity,
                                                   QSerialPort::OddParity,  QSerialPort::EvenParity,
                                                   QSerialPort::MarkParity, QSerialPort::SpaceParity};
    if (d.Parity < 0 || d.Parity >= fParities().size()) return refused(QStringLiteral("Parity"));
    if (d.Parity > 0 && !port.setParity(parities[d.Parity])) return refused(QStringLiteral("Parity"));
    port.setFlowControl(QSerialPort::NoFlowControl);
    return {};
}
QStringList fLineErrorMessages(int errors)
{
    static const char *const texts[] = {"Break detected", "Device not selected", "Frame error",
                                        "IO error",       "Mode error",          "Out of paper",
                                        "Overrun error",  "Device timeout",      "Receiver overflow",
                                        "Parity error",   "Transmitter full"};
    QStringList messages;
    for (int bit = 0; bit < int(std::size(texts)); ++bit)
        if (errors & (1 << bit)) messages << QLatin1String(texts[bit]);
    return messages;
}

LineProbe fSystemLineProbe()
{
    LineProbe probe;
#if defined(Q_OS_LINUX)
    probe.modemLines = [](QSerialPort &port) -> std::optional<ModemLines> {
        int bits = 0;
        if (!port.isOpen() || ::ioctl(port.handle(), TIOCMGET, &bits) == -1) return std::nullopt;
        return ModemLines{(bits & TIOCM_CTS) != 0, (bits & TIOCM_DSR) != 0, (bits & TIOCM_RI) != 0,
                          (bits & TIOCM_CD) != 0};
    };
    // The driver counts errors: what is new since the last asking.
    probe.lineErrors = [](QSerialPort &port, LineCounts &counts) {
        serial_icounter_struct now{};
        if (!port.isOpen() || ::ioctl(port.handle(), TIOCGICOUNT, &now) == -1) return 0;
        int errors = 0;
        if (counts.known) {
            if (now.brk != counts.brk) errors |= BreakDetected;
            if (now.frame != counts.frame) errors |= FrameError;
            if (now.overrun != counts.overrun) errors |= OverrunError;
            if (now.buf_overrun != counts.bufferOverrun) errors |= ReceiverOverflow;
            if (now.parity != counts.parity) errors |= ParityError;
        }
        counts = {true, now.frame, now.overrun, now.parity, now.brk, now.buf_overrun};
        return errors;
    };
#elif defined(Q_OS_WIN)
    probe.modemLines = [](QSerialPort &port) -> std::optional<ModemLines> {
        DWORD status = 0;
        if (!port.isOpen() || !GetCommModemStatus(port.handle(), &status)) return std::nullopt;
        return ModemLines{(status & MS_CTS_ON) != 0, (status & MS_DSR_ON) != 0, (status & MS_RING_ON) != 0,
                          (status & MS_RLSD_ON) != 0};
    };
    // The driver flags errors until they are asked, which clears them.
    probe.lineErrors = [](QSerialPort &port, LineCounts &) {
        DWORD flags = 0;
        if (!port.isOpen() || !ClearCommError(port.handle(), &flags, nullptr)) return 0;
        static const std::pair<DWORD, int> bits[] = {
            {CE_BREAK, BreakDetected},  {CE_DNS, DeviceNotSelected}, {CE_FRAME, FrameError},
            {CE_IOE, IOError},          {CE_MODE, ModeError},        {CE_OOP, OutOfPaper},
            {CE_OVERRUN, OverrunError}, {CE_PTO, DeviceTimeout},     {CE_RXOVER, ReceiverOverflow},
            {CE_RXPARITY, ParityError}, {CE_TXFULL, TransmitterFull}};
        int errors = 0;
        for (const auto &[flag, bit] : bits)
            if (flags & flag) errors |= bit;
        return errors;
    };
#else
    probe.modemLines = [](QSerialPort &) -> std::optional<ModemLines> { return std::nullopt; };
    probe.lineErrors = [](QSerialPort &, LineCounts &) { return 0; };
#endif
    return probe;
}

LineProbe &fLineProbe()
{
    static LineProbe probe = fSystemLineProbe();
    return probe;
}
} // namespace BasculePort

TBasculeReader::TBasculeReader(const BasculeDefinition &definition, QObject *parent)
    : QObject(parent), vDefinition(definition)
{
    vSilence.setSingleShot(true);
    connect(&vSilence, &QTimer::timeout, this, [this] {
        pFail(QStringLiteral("باسکول «%1» روی پورت %2 پاسخی نداد.")
                  .arg(vDefinition.BasculeName, vDefinition.PortName));
    });
    connect(&vLines, &QTimer::timeout, this, &TBasculeReader::pWatchLines);
    connect(&vPort, &QSerialPort::readyRead, this, &TBasculeReader::pReadyRead);
    connect(&vPort, &QSerialPort::errorOccurred, this, &TBasculeReader::pError);
}

TBasculeReader::~TBasculeReader()
{
    vPort.disconnect(this);
    pClose();
}

bool TBasculeReader::fStart()
{
    if (vPort.isOpen()) return true;
    vError.clear();
    vFrame.clear();
    vPort.setPortName(vDefinition.PortName);
    vError = BasculePort::fApplySettings(vPort, vDefinition);
    if (vError.isEmpty() && !vPort.open(QIODevice::ReadOnly)) {
        switch (vPort.error()) {
        case QSerialPort::DeviceNotFoundError:
            vError = QStringLiteral("پورت %1 وجود ندارد.").arg(vDefinition.PortName);
            break;
        case QSerialPort::PermissionError:
            vError = QStringLiteral("پورت %1 در اختیار برنامه دیگری است یا اجازه استفاده از آن وجود ندارد.")
                         .arg(vDefinition.PortName);
            break;
        default:
            vError = QStringLiteral("پورت %1 باز نشد: %2").arg(vDefinition.PortName, vPort.errorString());
        }
    }
    if (!vError.isEmpty()) {
        pClose();
        return false;
    }
    // Characters sent before the port was opened belong to no reading.
    vPort.clear(QSerialPort::Input);
    vSilence.start(SilenceMs);
    vModemLines.reset();
    vCounts = {};
    pWatchLines();
    if (vPort.isOpen()) vLines.start(LinesMs);
    return true;
}

void TBasculeReader::pWatchLines()
{
    if (!vPort.isOpen()) return;
    const BasculePort::LineProbe &probe = BasculePort::fLineProbe();
    if (const std::optional<BasculePort::ModemLines> lines = probe.modemLines(vPort);
        lines && lines != vModemLines) {
        vModemLines = lines;
        Q_EMIT modemLinesChanged(vDefinition.RecNo, *lines);
    }
    const QStringList messages = BasculePort::fLineErrorMessages(probe.lineErrors(vPort, vCounts));
    if (messages.isEmpty()) return;
    // A line error ends the reading: each error told once.
    pClose();
    vError = messages.join(u'\n');
    for (const QString &message : messages)
        Q_EMIT failed(vDefinition.RecNo, message);
    Q_EMIT closed(vDefinition.RecNo);
}

void TBasculeReader::pReadyRead()
{
    if (!vPort.isOpen()) return;
    vFrame += vPort.read(BasculePort::FrameLength - vFrame.size());
    if (vFrame.size() < BasculePort::FrameLength) return;
    const Money weight = BasculePort::fWeightOfFrame(vFrame);
    pClose();
    Q_EMIT weightRead(vDefinition.RecNo, weight);
    Q_EMIT closed(vDefinition.RecNo);
}

void TBasculeReader::pError(QSerialPort::SerialPortError error)
{
    if (!vPort.isOpen()) return;
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) return;
    // A line that fails while open has lost its device (a pulled cable gives a read or resource error,
    // or whatever the driver makes of the vanished terminal).
    pFail(QStringLiteral("ارتباط با پورت %1 قطع شد.").arg(vDefinition.PortName));
}

void TBasculeReader::pFail(const QString &message)
{
    pClose();
    vError = message;
    Q_EMIT failed(vDefinition.RecNo, message);
    Q_EMIT closed(vDefinition.RecNo);
}

void TBasculeReader::pClose()
{
    vSilence.stop();
    vLines.stop();
    if (vPort.isOpen()) vPort.close();
}
