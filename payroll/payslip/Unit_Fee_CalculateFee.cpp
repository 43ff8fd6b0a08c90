#include "payslip/Unit_Fee_CalculateFee.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"

#include <QAtomicInteger>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <QVBoxLayout>

namespace {
QString fRunConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("ADO_CalculateFee_%1").arg(counter.fetchAndAddRelaxed(1));
}

QLabel *fTitle(const QString &text, QWidget *parent, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(20);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #ff0000"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

TForm_Fee_CalculateFee::TForm_Fee_CalculateFee(int year, int month, QList<FeePayslip::RunPerson> persons,
                                               QWidget *parent)
    : QDialog(parent), m_company(Session.CompanyCode), m_year(year), m_month(month),
      m_persons(std::move(persons))
{
    setObjectName(QStringLiteral("Form_Fee_CalculateFee"));
    setWindowTitle(QStringLiteral("نمايش پيشرفت محاسبات"));
    setLayoutDirection(Qt::RightToLeft);
    Label1 = fTitle(QStringLiteral("در حال محاسبه حقوق کارکنان"), this, "Label1");
    Label2 = fTitle(QStringLiteral("لطفا صبر کنيد ..."), this, "Label2");
    Label_Person = new QLabel(this);
    Label_Person->setObjectName(QStringLiteral("Label_Person"));
    Label_Person->setAlignment(Qt::AlignCenter);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, int(m_persons.size()));
    ProgressBar->setValue(0);
    ProgressBar->setFormat(QStringLiteral("%v از %m"));
    Memo_Failures = new QPlainTextEdit(this);
    Memo_Failures->setObjectName(QStringLiteral("Memo_Failures"));
    Memo_Failures->setReadOnly(true);
    Memo_Failures->setPlaceholderText(QStringLiteral("پرسنلی که محاسبه نشدند اینجا نمایش داده میشوند"));
    BitBtn_Stop = new QPushButton(QStringLiteral("توقف محاسبه"), this);
    BitBtn_Stop->setObjectName(QStringLiteral("BitBtn_Stop"));
    connect(BitBtn_Stop, &QPushButton::clicked, this, &TForm_Fee_CalculateFee::pStop);
    BitBtn1 = new QPushButton(QStringLiteral("تایید"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setEnabled(false);
    BitBtn1->setStyleSheet(QStringLiteral("QPushButton { color: #00b900; font-weight: bold }"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar);
    layout->addWidget(Label_Person);
    layout->addWidget(Memo_Failures, 1);
    layout->addWidget(BitBtn_Stop);
    layout->addWidget(BitBtn1);
    resize(452, 320);
}

TForm_Fee_CalculateFee::~TForm_Fee_CalculateFee()
{
    if (!m_thread) return;
    m_stop = true;
    m_thread->wait();
}

bool TForm_Fee_CalculateFee::isRunning() const
{
    return m_thread && !m_thread->isFinished();
}

void TForm_Fee_CalculateFee::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_started) start();
}

bool TForm_Fee_CalculateFee::start()
{
    if (isRunning()) return false;
    if (m_thread) m_thread->wait();
    m_started = true;
    m_stop = false;
    m_outcome = {};
    BitBtn1->setEnabled(false);
    BitBtn_Stop->setEnabled(true);
    // The worker opens, uses and removes its own connection, as Qt SQL requires of a thread.
    m_thread.reset(QThread::create([this] {
        const QString name = fRunConnectionName();
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(Connection::Main, name);
            if (!db.open()) {
                m_outcome.error = db.lastError().text();
            } else {
                m_outcome = FeePayslip::fCalculatePersons(
                    db, m_company, m_year, m_month, m_persons,
                    [this](int done, int total, const QString &person) {
                        QMetaObject::invokeMethod(
                            this, [this, done, total, person] { pProgress(done, total, person); },
                            Qt::QueuedConnection);
                    },
                    [this] { return m_stop.load(); });
            }
        }
        QSqlDatabase::removeDatabase(name);
        QMetaObject::invokeMethod(
            this, [this] { pFinished(); }, Qt::QueuedConnection);
    }));
    m_thread->start();
    return true;
}

FeePayslip::RunOutcome TForm_Fee_CalculateFee::fRun()
{
    QEventLoop loop;
    connect(this, &TForm_Fee_CalculateFee::finished, &loop, &QEventLoop::quit);
    if (start()) loop.exec();
    return m_outcome;
}

void TForm_Fee_CalculateFee::pStop()
{
    m_stop = true;
    BitBtn_Stop->setEnabled(false);
    Label2->setText(QStringLiteral("محاسبه پس از پرسنل جاری متوقف میشود ..."));
}

void TForm_Fee_CalculateFee::pProgress(int done, int total, const QString &person)
{
    ProgressBar->setMaximum(total);
    ProgressBar->setValue(done);
    Label_Person->setText(QStringLiteral("پرسنل %1").arg(person));
}

void TForm_Fee_CalculateFee::pFinished()
{
    if (m_thread) m_thread->wait();
    BitBtn_Stop->setEnabled(false);
    BitBtn1->setEnabled(true);
    Label1->setText(QStringLiteral("عملیات محاسبه حقوق کارکنان"));
    const bool failed = !m_outcome.error.isEmpty() || !m_outcome.failures.isEmpty();
    if (!m_outcome.error.isEmpty())
        Label2->setText(QStringLiteral("  با خطا مواجه شده است"));
    else if (m_outcome.stopped)
        Label2->setText(QStringLiteral("پس از %1 نفر از %2 نفر متوقف شد.")
                            .arg(m_outcome.calculated + m_outcome.failures.size())
                            .arg(m_outcome.total));
    else if (failed)
        Label2->setText(QStringLiteral("%1 نفر محاسبه شد و %2 نفر با خطا مواجه شد.")
                            .arg(m_outcome.calculated)
                            .arg(m_outcome.failures.size()));
    else
        Label2->setText(QStringLiteral("با موفقیت انجام شد."));
    const QString color = failed || m_outcome.stopped ? QStringLiteral("#ff0000") : QStringLiteral("#00b900");
    Label1->setStyleSheet(QStringLiteral("color: ") + color);
    Label2->setStyleSheet(QStringLiteral("color: ") + color);
    QStringList lines = m_outcome.failures;
    if (!m_outcome.error.isEmpty()) lines.prepend(m_outcome.error);
    Memo_Failures->setPlainText(lines.join(u'\n'));
    Q_EMIT finished();
}

void TForm_Fee_CalculateFee::closeEvent(QCloseEvent *event)
{
    // The run ends at a person boundary first: a closed window never leaves a payslip half written.
    if (isRunning()) {
        pStop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TForm_Fee_CalculateFee::reject()
{
    if (isRunning()) {
        pStop();
        return;
    }
    QDialog::reject();
}
