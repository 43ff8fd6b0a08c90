#include "forms/Unit_Progress.h"

#include "forms/Unit_Messages.h"

#include <QAtomicInteger>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QVBoxLayout>
#include <libpq-fe.h>

namespace {
QString fWorkerConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("ADO_Progress_%1").arg(counter.fetchAndAddRelaxed(1));
}
} // namespace

ProgressQuery::ProgressQuery(QObject *parent, const QString &connectionName)
    : QObject(parent), m_source(connectionName)
{
}

ProgressQuery::~ProgressQuery()
{
    if (!m_thread) return;
    cancel();
    m_thread->wait();
}

bool ProgressQuery::isRunning() const
{
    return m_thread && !m_thread->isFinished();
}

bool ProgressQuery::start(const QString &sql, const QVariantList &values)
{
    if (isRunning()) return false;
    if (m_thread) m_thread->wait();
    m_cancelRequested = false;
    m_ok = false;
    m_error.clear();
    m_fields.clear();
    m_rows.clear();
    m_thread.reset(QThread::create([this, sql, values] { run(sql, values); }));
    m_thread->start();
    return true;
}

bool ProgressQuery::exec(const QString &sql, const QVariantList &values)
{
    QEventLoop loop;
    connect(this, &ProgressQuery::finished, &loop, &QEventLoop::quit);
    if (!start(sql, values)) return false;
    loop.exec();
    return m_ok;
}

void ProgressQuery::cancel()
{
    m_cancelRequested = true;
    QMutexLocker lock(&m_cancelLock);
    if (!m_cancel) return;
    char error[256];
    PQcancel(m_cancel, error, sizeof error);
}

// In the worker thread: the connection is opened, used and removed here, as Qt SQL requires.
void ProgressQuery::run(const QString &sql, const QVariantList &values)
{
    const QString name = fWorkerConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(m_source, name);
        if (!db.open()) {
            m_error = db.lastError().text();
        } else {
            {
                QMutexLocker lock(&m_cancelLock);
                if (PGconn *conn = pgConnection(db)) m_cancel = PQgetCancel(conn);
            }
            QSqlQuery query(db);
            Q_EMIT fetchProgress(0, 0);
            bool ok = !cancelRequested();
            if (ok && values.isEmpty()) {
                ok = query.exec(sql);
            } else if (ok) {
                ok = query.prepare(sql);
                for (const QVariant &value : values)
                    query.addBindValue(value);
                ok = ok && query.exec();
            }
            if (ok && query.isSelect()) {
                const QSqlRecord record = query.record();
                for (int i = 0; i < record.count(); ++i)
                    m_fields << record.fieldName(i);
                const int total = query.size();
                Q_EMIT fetchProgress(0, total);
                int shownPercent = 0;
                while (query.next()) {
                    QVariantList row;
                    for (int i = 0; i < record.count(); ++i)
                        row << query.value(i);
                    m_rows.push_back(std::move(row));
                    // A signal per percent is enough for a bar and keeps big results from flooding it.
                    const int read = int(m_rows.size());
                    const int percent = total > 0 ? int(qint64(read) * 100 / total) : 0;
                    if (percent != shownPercent || read == total) {
                        shownPercent = percent;
                        Q_EMIT fetchProgress(read, total);
                    }
                }
            }
            // Cancelled before it reached the server, the statement has no error text of its own.
            if (!ok)
                m_error =
                    query.lastError().isValid() ? query.lastError().text() : QStringLiteral("cancelled");
            m_ok = ok;
            QMutexLocker lock(&m_cancelLock);
            PQfreeCancel(m_cancel);
            m_cancel = nullptr;
        }
    }
    QSqlDatabase::removeDatabase(name);
    Q_EMIT finished(m_ok);
}

TForm_Progress::TForm_Progress(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("   لطفا منتظر بمانید ..."));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(771, 45);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    ProgressBar->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ProgressBar);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ADO_Progress = new ProgressQuery(this);
    connect(ADO_Progress, &ProgressQuery::fetchProgress, this, &TForm_Progress::ADO_ProgressFetchProgress);
}

void TForm_Progress::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) QDialog::keyPressEvent(event);
}

void TForm_Progress::ADO_ProgressFetchProgress(int progress, int maxProgress)
{
    ProgressBar->setMaximum(maxProgress);
    ProgressBar->setValue(progress);
}

bool fRunWithProgress(QWidget *owner, const QString &sql, const QVariantList &values,
                      std::vector<QVariantList> *rows)
{
    TForm_Progress progress(owner);
    progress.show();
    const bool ok = progress.ADO_Progress->exec(sql, values);
    progress.close();
    if (!ok) {
        pMsgError(progress.ADO_Progress->lastError());
        return false;
    }
    if (rows) *rows = progress.ADO_Progress->rows();
    return true;
}
