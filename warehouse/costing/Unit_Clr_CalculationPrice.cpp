#include "costing/Unit_Clr_CalculationPrice.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSqlError>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

Trd_Clr_CalculationPrice::Trd_Clr_CalculationPrice(const QList<PricingTask> &tasks, PricingMode mode,
                                                   const QString &date, bool actual, bool returnFirst,
                                                   QObject *parent)
    : QThread(parent), vTasks(tasks), vMode(mode), vDateConf(date), vActual(actual), vReturnFirst(returnFirst)
{
}

void Trd_Clr_CalculationPrice::run()
{
    // Qt's connections belong to the thread that opened them: the run has its own copy of the main one
    // (the same server and user).
    const QString name = QStringLiteral("pricing_run_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(Connection::Main, name);
        if (!db.open()) {
            vDes = db.lastError().text();
            vStopped = true;
        } else if (const QString refused = PricingData::fSetStation(db, vStation); !refused.isEmpty()) {
            vDes = refused;
            vStopped = true;
        } else if (vMode == PricingMode::Price) {
            pPriceInBatches(db);
        } else {
            for (int i = 0; i < vTasks.size(); ++i) {
                if (isInterruptionRequested()) {
                    vStopped = true;
                    break;
                }
                const PricingTask &task = vTasks.at(i);
                Q_EMIT itemStarted(i);
                try {
                    const QString messages = PricingData::fRunItem(db, vMode, task.RNCellar, task.RNObject,
                                                                   vDateConf, vActual, vReturnFirst);
                    vMessage += messages;
                    Q_EMIT itemFinished(i, !messages.isEmpty());
                } catch (const SqlError &e) {
                    vDes = e.text;
                    vStopped = true;
                    break;
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
}

void Trd_Clr_CalculationPrice::pPriceInBatches(const QSqlDatabase &db)
{
    const int batch = PricingData::fBatchItems(int(vTasks.size()));
    int first = 0;
    while (first < vTasks.size()) {
        if (isInterruptionRequested()) {
            vStopped = true;
            return;
        }
        // The following tasks of the same warehouse, each item once.
        QList<int> objects;
        int end = first;
        while (end < vTasks.size() && objects.size() < batch &&
               vTasks.at(end).RNCellar == vTasks.at(first).RNCellar &&
               !objects.contains(vTasks.at(end).RNObject))
            objects.append(vTasks.at(end++).RNObject);
        for (int i = first; i < end; ++i)
            Q_EMIT itemStarted(i);
        QList<PricedItem> items;
        try {
            items = PricingData::fPriceBatch(db, vTasks.at(first).RNCellar, objects, vDateConf, vActual);
        } catch (const SqlError &e) {
            vDes = e.text;
            vStopped = true;
            return;
        }
        for (int i = 0; i < items.size(); ++i) {
            const PricedItem &item = items.at(i);
            vMessage += item.Messages;
            Q_EMIT itemFinished(first + i, !item.Messages.isEmpty() || !item.Failure.isEmpty());
            if (!item.Failure.isEmpty()) {
                vDes = item.Failure;
                vStopped = true;
                return;
            }
        }
        first = end;
    }
}

TForm_Clr_CalculationPrice::TForm_Clr_CalculationPrice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_CalculationPrice"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    ToolButton_Exit = new QToolButton(this);
    ToolButton_Exit->setObjectName(QStringLiteral("ToolButton_Exit"));
    ToolButton_Exit->setText(QStringLiteral("خروج"));
    ToolButton_Exit->setToolTip(QStringLiteral("خروج"));
    ToolButton_Stop = new QToolButton(this);
    ToolButton_Stop->setObjectName(QStringLiteral("ToolButton_Stop"));
    ToolButton_Stop->setText(QStringLiteral("توقف عمليات"));
    ToolButton_Stop->setToolTip(QStringLiteral("توقف عمليات"));
    title->addWidget(ToolButton_Exit);
    title->addWidget(ToolButton_Stop);
    title->addStretch();
    layout->addLayout(title);
    Gauge_Process = new QProgressBar(this);
    Gauge_Process->setObjectName(QStringLiteral("Gauge_Process"));
    layout->addWidget(Gauge_Process);
    Label_Process = new QLabel(this);
    Label_Process->setObjectName(QStringLiteral("Label_Process"));
    layout->addWidget(Label_Process);
    ADO_Calculation = new DataSet(this);
    ADO_Calculation->setCachedUpdates(true);
    ADO_Calculation->setSql(PricingData::fNoRunRowsSql());
    MyDBGrid_Calculation = fListGrid(ADO_Calculation,
                                     {{QStringLiteral("Code"), QStringLiteral("کد کالا")},
                                      {QStringLiteral("Name"), QStringLiteral("عنوان کالا")},
                                      {QStringLiteral("PriNameScruple"), QStringLiteral("وضعيت")}},
                                     this);
    MyDBGrid_Calculation->setObjectName(QStringLiteral("MyDBGrid_Calculation"));
    layout->addWidget(MyDBGrid_Calculation);
    resize(560, 420);
    connect(ToolButton_Stop, &QToolButton::clicked, this, &TForm_Clr_CalculationPrice::AclStopExecute);
    connect(ToolButton_Exit, &QToolButton::clicked, this, &TForm_Clr_CalculationPrice::close);
    pLock(false);
}

void TForm_Clr_CalculationPrice::pManagerForm(const QString &vCaption, const QString &vParamDate,
                                              bool vParamActual, PricingMode mode,
                                              const QList<PricingTask> &tasks, bool returnFirst)
{
    setWindowTitle(vCaption);
    vDate = vParamDate;
    vActual = vParamActual;
    vMode = mode;
    vTasks = tasks;
    vReturnFirst = returnFirst;
}

void TForm_Clr_CalculationPrice::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!vStarted) {
        vStarted = true;
        QTimer::singleShot(0, this, &TForm_Clr_CalculationPrice::AclRunExecute);
    }
}

void TForm_Clr_CalculationPrice::AclRunExecute()
{
    if (vThread) return;
    vMessage.clear();
    vFailed = false;
    ADO_Calculation->close();
    ADO_Calculation->open();
    Gauge_Process->setRange(0, int(vTasks.size()));
    Gauge_Process->setValue(0);
    pLock(true);
    vThread = new Trd_Clr_CalculationPrice(vTasks, vMode, vDate, vActual, vReturnFirst, this);
    vThread->vStation = vStation;
    connect(vThread, &Trd_Clr_CalculationPrice::itemStarted, this, [this](int index) {
        ADO_Calculation->append();
        ADO_Calculation->setValue(QStringLiteral("Code"), vTasks.at(index).CodeObject);
        ADO_Calculation->setValue(QStringLiteral("Name"), vTasks.at(index).NameObject);
        ADO_Calculation->setValue(QStringLiteral("PriNameScruple"), QStringLiteral("در حال پردازش"));
        ADO_Calculation->post();
        Label_Process->setText(QString::number(vTasks.size() - index - 1));
        Gauge_Process->setValue(index + 1);
    });
    // A batch's items are all started before the first ends: each has the row of its place.
    connect(vThread, &Trd_Clr_CalculationPrice::itemFinished, this, [this](int index, bool withMessages) {
        ADO_Calculation->setRecNo(index + 1);
        ADO_Calculation->setValue(QStringLiteral("PriNameScruple"), withMessages
                                                                        ? QStringLiteral("قیمت گذاری نشد")
                                                                        : QStringLiteral("اتمام پردازش"));
        ADO_Calculation->post();
    });
    connect(vThread, &QThread::finished, this, &TForm_Clr_CalculationPrice::pRunEnded);
    vThread->start();
}

void TForm_Clr_CalculationPrice::AclStopExecute()
{
    if (vThread) vThread->requestInterruption();
}

void TForm_Clr_CalculationPrice::pLock(bool vLock)
{
    ToolButton_Stop->setEnabled(vLock);
    ToolButton_Exit->setEnabled(!vLock);
}

void TForm_Clr_CalculationPrice::pRunEnded()
{
    Trd_Clr_CalculationPrice *thread = vThread;
    vThread = nullptr;
    pLock(false);
    Gauge_Process->setValue(0);
    vMessage = thread->vMessage;
    const bool stopped = thread->vStopped;
    const QString reason = thread->vDes;
    thread->deleteLater();
    if (stopped) pMsgError(QStringLiteral("عملیات محاسبه لغو شد.") + QStringLiteral("\r\n") + reason);
    // A stop or a failure is never reported as success, whatever the items said.
    vFailed = stopped || !vMessage.isEmpty();
    QString detail = vMessage;
    if (stopped && !reason.isEmpty()) detail += QStringLiteral("\r\n") + reason;
    if (!vFailed)
        Form_MyMsgDialog()->MyDialog(QStringLiteral("عملیات با موفقیت انجام شد."), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("انجام عملیات با خطاهایی همراه بوده است!"),
                                     detail.isEmpty() ? QStringLiteral("عملیات محاسبه لغو شد.") : detail,
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgError, TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}

void TForm_Clr_CalculationPrice::closeEvent(QCloseEvent *event)
{
    if (vThread) {
        pMsgError(QStringLiteral("برنامه در حال قیمت گذاری می باشد."));
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TForm_Clr_CalculationPrice::reject()
{
    if (vThread) {
        pMsgError(QStringLiteral("برنامه در حال قیمت گذاری می باشد."));
        return;
    }
    QDialog::reject();
}
