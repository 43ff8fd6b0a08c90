#include "TestMain.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMap>
#include <QMetaMethod>
#include <iostream>

namespace {
QMap<QString, TestMain::Run> &registry()
{
    static QMap<QString, TestMain::Run> tests;
    return tests;
}

QString running;
// The running share of the test functions: part `part` of `parts`; 0 of 0 runs them all.
int part = 0;
int parts = 0;

// The test functions in declaration order: Qt Test's private slots without the set-up, clean-up and data
// functions.
QStringList testFunctions(const QMetaObject *meta)
{
    static const QStringList fixtures{QStringLiteral("initTestCase"), QStringLiteral("initTestCase_data"),
                                      QStringLiteral("cleanupTestCase"), QStringLiteral("init"),
                                      QStringLiteral("cleanup")};
    QStringList names;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QString name = QString::fromLatin1(method.name());
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private &&
            method.parameterCount() == 0 && !fixtures.contains(name) &&
            !name.endsWith(QLatin1String("_data")))
            names << name;
    }
    return names;
}

// Takes "--part K/N" off the arguments; false when it is malformed.
bool takePart(int &argc, char *argv[])
{
    if (argc < 3 || qstrcmp(argv[1], "--part") != 0) return true;
    const QStringList numbers = QString::fromLocal8Bit(argv[2]).split(u'/');
    bool partOk = false, partsOk = false;
    if (numbers.size() == 2) {
        part = numbers[0].toInt(&partOk);
        parts = numbers[1].toInt(&partsOk);
    }
    if (!partOk || !partsOk || part < 1 || part > parts) return false;
    for (int i = 3; i <= argc; ++i)
        argv[i - 2] = argv[i];
    argc -= 2;
    return true;
}
} // namespace

bool TestMain::add(const char *sourceFile, Run run)
{
    registry().insert(QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName(), run);
    return true;
}

QStringList TestMain::fSelfArguments(const QStringList &arguments)
{
    return QStringList{running} + arguments;
}

int TestMain::fExec(QObject *test, int argc, char *argv[])
{
    if (parts == 0) return QTest::qExec(test, argc, argv);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QStringList functions = testFunctions(test->metaObject());
    QStringList share;
    for (qsizetype i = part - 1; i < functions.size(); i += parts)
        share << functions[i];
    if (share.isEmpty()) {
        std::cerr << qPrintable(running) << " has no part " << part << " of " << parts << '\n';
        return 1;
    }
    return QTest::qExec(test, arguments + share);
}

int main(int argc, char *argv[])
{
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto test = registry().constFind(name);
    argv[1] = argv[0];
    --argc;
    ++argv;
    if (test == registry().cend() || !takePart(argc, argv)) {
        std::cerr << "usage: " << argv[0] << " TEST [--part K/N] [Qt Test arguments]\ntests:";
        for (const QString &known : registry().keys())
            std::cerr << ' ' << qPrintable(known);
        std::cerr << '\n';
        return 2;
    }
    running = name;
    // The test sees itself as a program of its own: its name, then its arguments. Parts running side by
    // side get folders of their own (the application name names the data folder).
    QCoreApplication::setApplicationName(parts ? QStringLiteral("%1_part%2").arg(name).arg(part) : name);
    return (*test)(argc, argv);
}
