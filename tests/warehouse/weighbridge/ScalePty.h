#pragma once

// A simulated weighbridge indicator: socat makes a pair of pseudo-terminals, the program reads one end as
// its serial port and the test writes the indicator's characters into the other. Stopping socat is
// pulling the cable out.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class ScalePty
{
public:
    ScalePty()
    {
        vSocat.setProgram(QStringLiteral("socat"));
        vSocat.setArguments({QStringLiteral("pty,raw,echo=0,link=") + fScaleEnd(),
                             QStringLiteral("pty,raw,echo=0,link=") + fPort()});
        vSocat.start();
        for (int i = 0; i < 200 && !(QFileInfo::exists(fScaleEnd()) && QFileInfo::exists(fPort())); ++i)
            QTest::qWait(10);
    }
    ~ScalePty() { pUnplug(); }

    bool fReady() const { return QFileInfo::exists(fScaleEnd()) && QFileInfo::exists(fPort()); }
    // The end the program opens as its serial port.
    QString fPort() const { return vDir.filePath(QStringLiteral("port")); }
    // What the indicator sends.
    bool fSend(const QByteArray &characters)
    {
        QFile scale(fScaleEnd());
        if (!scale.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        return scale.write(characters) == characters.size();
    }
    void pUnplug()
    {
        if (vSocat.state() == QProcess::NotRunning) return;
        vSocat.terminate();
        vSocat.waitForFinished(3000);
    }

private:
    QString fScaleEnd() const { return vDir.filePath(QStringLiteral("scale")); }

    QTemporaryDir vDir;
    QProcess vSocat;
};
