// Start-up: the time from starting the program to its log-in window on screen, as a ratio to the start-up
// of an empty Qt window, both started as child processes, timed alike and in turns, medians (each ends as
// soon as its window is shown: the program through TARVANEL_EXIT_AT_LOGIN). Needs a Tarvanel database
// (run.sh's, or the test fixture's template) named by PGHOST, PGDATABASE and PGUSER; the program runs from a
// copy in a temporary folder with a Connection.ini pointing there.
//   PGHOST=/tmp/pgt-xxx/sock PGUSER=postgres PGDATABASE=tarvanel_template build/bench/bench_startup

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
const int Runs = 7;

class ExitWhenShown : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) std::_Exit(0);
        return false;
    }
};

int fEmptyWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.installEventFilter(new ExitWhenShown);
    window.show();
    return QApplication::exec();
}

// One start, in milliseconds; negative when it failed.
double fStart(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return -1;
    return timer.nsecsElapsed() / 1e6;
}

double fMedian(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--empty-window") == 0) return fEmptyWindow(argc, argv);
    QCoreApplication app(argc, argv);
    const QString host = qEnvironmentVariable("PGHOST");
    const QString database = qEnvironmentVariable("PGDATABASE");
    if (host.isEmpty() || database.isEmpty()) {
        std::fprintf(stderr, "PGHOST and PGDATABASE must name a Tarvanel database\n");
        return 1;
    }
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("tarvanel"));
    QFile::copy(QStringLiteral(TARVANEL_PROGRAM), program);
    QFile ini(folder.filePath(QStringLiteral("Connection.ini")));
    if (!ini.open(QIODevice::WriteOnly)) return 1;
    const QString user = qEnvironmentVariable("PGUSER");
    for (const auto &[role, name] :
         {std::pair{"Main", database}, std::pair{"Attach_Log", database}, std::pair{"Report", database},
          std::pair{"Master", QStringLiteral("postgres")}})
        ini.write(QStringLiteral("[%1]\nServerName=%2\nUserName=%3\nDataBaseName=%4\n")
                      .arg(QLatin1String(role), host, user, name)
                      .toUtf8());
    ini.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TARVANEL_EXIT_AT_LOGIN"), QStringLiteral("1"));

    // The two take turns, so that a slower moment of the machine weighs on both alike.
    QList<double> emptyTimes, tarvanelTimes;
    for (int i = 0; i < Runs; ++i) {
        emptyTimes << fStart(QCoreApplication::applicationFilePath(), {QStringLiteral("--empty-window")},
                             environment);
        tarvanelTimes << fStart(program, {}, environment);
        if (emptyTimes.last() <= 0 || tarvanelTimes.last() <= 0) break;
    }
    const double empty = fMedian(emptyTimes);
    const double tarvanel = fMedian(tarvanelTimes);
    const bool failed =
        std::any_of(emptyTimes.begin(), emptyTimes.end(), [](double t) { return t <= 0; }) ||
        std::any_of(tarvanelTimes.begin(), tarvanelTimes.end(), [](double t) { return t <= 0; });
    if (failed) {
        std::fprintf(stderr, "a start failed\n");
        return 1;
    }
    std::printf("empty Qt window: %.1f ms, Tarvanel to its log-in window: %.1f ms, ratio %.2f\n", empty,
                tarvanel, tarvanel / empty);
    return 0;
}
