#pragma once

// The waiting window of long operations, and the query that runs their long statement on a connection of
// its own in a worker thread: the window keeps repainting while the server works, and the caller can
// cancel the statement.

#include "data/Unit_Connections.h"

#include <QDialog>
#include <QMutex>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <memory>
#include <vector>

class QProgressBar;
class QThread;
typedef struct pg_cancel PGcancel;

class ProgressQuery : public QObject
{
    Q_OBJECT

public:
    // The worker's connection is a copy of the named one (same server, database and role).
    explicit ProgressQuery(QObject *parent = nullptr, const QString &connectionName = Connection::Main);
    // Cancels a running statement and waits for the worker to end.
    ~ProgressQuery() override;

    // Starts the statement ("?" placeholders take values) in the worker; false when one is running.
    bool start(const QString &sql, const QVariantList &values = {});
    // Runs the statement and waits for it while the program's events go on; true on success.
    bool exec(const QString &sql, const QVariantList &values = {});
    // Asks the server to stop the running statement; it then ends as failed.
    void cancel();
    bool isRunning() const;

    // What the last statement gave; read them only after it finished.
    bool succeeded() const { return m_ok; }
    bool cancelled() const { return m_cancelRequested; }
    QString lastError() const { return m_error; }
    QStringList fieldNames() const { return m_fields; }
    const std::vector<QVariantList> &rows() const { return m_rows; }

Q_SIGNALS:
    // Rows read of the whole result; maxProgress 0 while the server is still working on it.
    void fetchProgress(int progress, int maxProgress);
    void finished(bool ok);

private:
    void run(const QString &sql, const QVariantList &values);
    bool cancelRequested() const { return m_cancelRequested; }

    QString m_source;
    std::unique_ptr<QThread> m_thread;
    mutable QMutex m_cancelLock;
    PGcancel *m_cancel = nullptr; // the running statement's cancel handle, under m_cancelLock
    std::atomic<bool> m_cancelRequested = false;
    bool m_ok = false;
    QString m_error;
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
};

class TForm_Progress : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Progress(QWidget *owner = nullptr);

    QProgressBar *ProgressBar;
    // A query for the caller's long statement; its progress moves the bar.
    ProgressQuery *ADO_Progress;

protected:
    // The calling form alone closes the window: Esc does nothing.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ADO_ProgressFetchProgress(int progress, int maxProgress);
};

// Runs a long statement on a worker connection under the waiting window over owner. A failure shows the
// server's message and gives false; the rows of its result go to rows when given.
bool fRunWithProgress(QWidget *owner, const QString &sql, const QVariantList &values,
                      std::vector<QVariantList> *rows = nullptr);
