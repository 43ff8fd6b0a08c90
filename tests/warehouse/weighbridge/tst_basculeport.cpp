#include "ScalePty.h"
#include "weighbridge/Unit_Clr_BasculePort.h"

#include <QSignalSpy>
#include <QTest>

namespace {
BasculeDefinition fDefinition(const QString &port)
{
    BasculeDefinition d;
    d.RecNo = 7;
    d.BasculeName = QStringLiteral("باسکول ورودی");
    d.PortName = port;
    d.BaudRate = 15; // 9600
    d.DataBits = 5;  // 8
    d.StopBits = 1;
    d.Parity = 1;
    return d;
}

// The weight the reader delivers, or "failed:" and its message.
QString fReading(TBasculeReader &reader, const std::function<void()> &scale)
{
    QSignalSpy read(&reader, &TBasculeReader::weightRead);
    QSignalSpy failed(&reader, &TBasculeReader::failed);
    if (!reader.fStart()) return QStringLiteral("refused:") + reader.fError();
    scale();
    if (!QTest::qWaitFor([&] { return !read.isEmpty() || !failed.isEmpty(); }, 5000))
        return QStringLiteral("none");
    if (!failed.isEmpty()) return QStringLiteral("failed:") + failed.first().at(1).toString();
    return read.first().at(1).value<Money>().toString();
}
} // namespace

// Readings from a weighbridge indicator through a real serial port (a pseudo-terminal pair): the digits of
// the next ten characters, and a clear message when the port is absent, busy, silent or unplugged.
class tst_BasculePort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TBasculeReader::SilenceMs = 400; }

    void frames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("weight");
        QTest::newRow("sign, digits, unit, line end") << QByteArray("+001234kg\n") << QStringLiteral("1234");
        QTest::newRow("decimal point dropped") << QByteArray("  12.5 t  ") << QStringLiteral("125");
        QTest::newRow("no digit") << QByteArray("ST,GS,  kg") << QStringLiteral("0");
        QTest::newRow("garbled") << QByteArray("\x02\xff"
                                               "12\x1b"
                                               "3?4\x80",
                                               10)
                                 << QStringLiteral("1234");
    }

    void frames()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, weight);
        QCOMPARE(BasculePort::fWeightOfFrame(frame).toString(), weight);
    }

    // Two weighings in a row, each one frame; what follows a frame belongs to no reading, and a frame in
    // pieces is one reading.
    void readsThroughThePort()
    {
        ScalePty scale;
        QVERIFY(scale.fReady());
        TBasculeReader reader(fDefinition(scale.fPort()));
        QCOMPARE(fReading(reader, [&] { QVERIFY(scale.fSend("+012340kg\r\n+012340kg\r\n")); }),
                 QStringLiteral("12340"));
        QVERIFY(!reader.fReading());
        QCOMPARE(fReading(reader,
                          [&] {
                              QVERIFY(scale.fSend("+004"));
                              QTest::qWait(50);
                              QVERIFY(scale.fSend("120kg\r\n"));
                          }),
                 QStringLiteral("4120"));
        QCOMPARE(fReading(reader,
                          [&] {
                              QVERIFY(scale.fSend(QByteArray("\x02\xff"
                                                             "00\x1b"
                                                             "7?5\x80",
                                                             10)));
                          }),
                 QStringLiteral("75"));
    }

    void portFaults()
    {
        ScalePty scale;
        QVERIFY(scale.fReady());
        TBasculeReader absent(fDefinition(QStringLiteral("COM9")));
        QCOMPARE(fReading(absent, [] {}), QStringLiteral("refused:پورت COM9 وجود ندارد."));

        // A scale that sends part of a frame and stops talking.
        TBasculeReader reader(fDefinition(scale.fPort()));
        QCOMPARE(fReading(reader, [&] { QVERIFY(scale.fSend("+0012")); }),
                 QStringLiteral("failed:باسکول «باسکول ورودی» روی پورت %1 پاسخی نداد.").arg(scale.fPort()));
        QVERIFY(!reader.fReading());

        // Another program holds the port.
        QSerialPort holder;
        holder.setPortName(scale.fPort());
        QVERIFY(holder.open(QIODevice::ReadOnly));
        QCOMPARE(
            fReading(reader, [] {}),
            QStringLiteral("refused:پورت %1 در اختیار برنامه دیگری است یا اجازه استفاده از آن وجود ندارد.")
                .arg(scale.fPort()));
        holder.close();

        // Unplugged in the middle of a reading.
        QCOMPARE(fReading(reader,
                          [&] {
                              QVERIFY(scale.fSend("+00"));
                              QTest::qWait(50);
                              scale.pUnplug();
                          }),
                 QStringLiteral("failed:ارتباط با پورت %1 قطع شد.").arg(scale.fPort()));

        BasculeDefinition fourBits = fDefinition(scale.fPort());
        fourBits.DataBits = 1;
        TBasculeReader refused(fourBits);
        QVERIFY(!refused.fStart());
        QVERIFY(refused.fError().contains(QStringLiteral("Data bits")));
    }

    void lineErrorMessages_data()
    {
        QTest::addColumn<int>("errors");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("none") << 0 << QStringList();
        QTest::newRow("frame and parity")
            << (BasculePort::FrameError | BasculePort::ParityError)
            << QStringList{QStringLiteral("Frame error"), QStringLiteral("Parity error")};
        QTest::newRow("every bit") << 0x7ff << QStringList{"Break detected",    "Device not selected",
                                                           "Frame error",       "IO error",
                                                           "Mode error",        "Out of paper",
                                                           "Overrun error",     "Device timeout",
                                                           "Receiver overflow", "Parity error",
                                                           "Transmitter full"};
    }

    void lineErrorMessages()
    {
        QFETCH(int, errors);
        QFETCH(QStringList, messages);
        QCOMPARE(BasculePort::fLineErrorMessages(errors), messages);
    }

    // The lines of a port that tells them are told as they change; a line error ends the reading with one
    // message per error. A pseudo-terminal tells neither, and reads as before.
    void modemLinesAndLineErrors()
    {
        ScalePty scale;
        QVERIFY(scale.fReady());
        TBasculeReader::LinesMs = 20;
        {
            TBasculeReader reader(fDefinition(scale.fPort()));
            QSignalSpy lines(&reader, &TBasculeReader::modemLinesChanged);
            QCOMPARE(fReading(reader, [&] { QVERIFY(scale.fSend("+000500kg\n")); }), QStringLiteral("500"));
            QCOMPARE(lines.size(), 0);
        }
        BasculePort::LineProbe &probe = BasculePort::fLineProbe();
        const BasculePort::LineProbe system = probe;
        BasculePort::ModemLines now{true, false, false, true};
        int errors = 0;
        probe.modemLines = [&](QSerialPort &) { return std::optional(now); };
        probe.lineErrors = [&](QSerialPort &, BasculePort::LineCounts &) { return std::exchange(errors, 0); };
        TBasculeReader reader(fDefinition(scale.fPort()));
        QSignalSpy lines(&reader, &TBasculeReader::modemLinesChanged);
        QSignalSpy failed(&reader, &TBasculeReader::failed);
        QSignalSpy closed(&reader, &TBasculeReader::closed);
        QVERIFY(reader.fStart());
        QCOMPARE(lines.size(), 1);
        QTest::qWait(60);
        QCOMPARE(lines.size(), 1);
        now.Ring = true;
        QVERIFY(QTest::qWaitFor([&] { return lines.size() == 2; }, 1000));
        QVERIFY(lines.last().at(1).value<BasculePort::ModemLines>().Ring);
        errors = BasculePort::OverrunError | BasculePort::BreakDetected;
        QVERIFY(QTest::qWaitFor([&] { return !closed.isEmpty(); }, 1000));
        probe = system;
        QCOMPARE(failed.size(), 2);
        QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("Break detected"));
        QCOMPARE(failed.at(1).at(1).toString(), QStringLiteral("Overrun error"));
        QVERIFY(!reader.fReading());
        TBasculeReader::LinesMs = 100;
    }
};

QTEST_GUILESS_MAIN(tst_BasculePort)
#include "tst_basculeport.moc"
