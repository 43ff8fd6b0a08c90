#include "chart/Unit_Acc_ExchangeForms.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Text.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QChar FieldQuote = u'"';

QString fTransferFilter(const ExchangeKind &kind)
{
    return FileFilter::fEntry(kind.fileName, kind.fileName);
}

void pOpenList(DataSet &list, const QString &sql, const QVariantList &values)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        list.close();
        list.setSql(sql, values);
        list.open();
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

QToolBar *fToolBar(QWidget *parent, const QList<QAction *> &actions)
{
    auto *bar = new QToolBar(parent);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addActions(actions);
    return bar;
}
} // namespace

QList<int> fShownKeys(DataSet &list, const QString &keyField)
{
    list.fetchAll();
    QList<int> keys;
    for (int row = 0; row < list.recordCount(); ++row)
        keys << list.valueAt(row, keyField).toInt();
    return keys;
}

void pMsgTransferFile(const QString &path, bool written)
{
    pMsgInfo((written ? QStringLiteral("فایل در مسیر ") : QStringLiteral("فایل از مسیر ")) + FieldQuote +
             fLtr(QDir::toNativeSeparators(path)) + FieldQuote +
             (written ? QStringLiteral(" ایجاد شد.") : QStringLiteral(" دریافت شد.")));
}

QGroupBox *fSentFilter(QWidget *parent, const TransferSettings &branch, QRadioButton *buttons[3],
                       const std::function<void()> &changed)
{
    auto *filter = new QGroupBox(QStringLiteral("فيلتر"), parent);
    auto *row = new QHBoxLayout(filter);
    const QString captions[3] = {QStringLiteral("همه اطلاعات"), QStringLiteral("اطلاعات انتقالي"),
                                 QStringLiteral("اطلاعات باقي مانده")};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QRadioButton(captions[i], filter);
        row->addWidget(buttons[i]);
    }
    buttons[0]->setChecked(true);
    QRadioButton *all = buttons[0];
    for (int i = 0; i < 3; ++i)
        QObject::connect(buttons[i], &QRadioButton::clicked, filter, [all, &branch, changed] {
            if (!all->isChecked() && !fCanConnectServer(branch)) {
                pMsgError(QStringLiteral("امکان اتصال به سرور فرعی وجود ندارد."));
                all->setChecked(true);
            }
            changed();
        });
    return filter;
}

TForm_Acc_ExchangeED::TForm_Acc_ExchangeED(const ExchangeKind &kind, QWidget *parent)
    : TFormBase(parent), vKind(kind)
{
    setObjectName(QStringLiteral("Form_") + kind.module + u'_' + kind.name + QStringLiteral("ED"));
    setWindowTitle(kind.sendCaption);
    vSlave = fTransferSettings();
    AclExportData =
        fAddAction("AclExportData", QStringLiteral("ارسال اطلاعات"), [this] { AclExportDataExecute(); });

    ADO_List = new DataSet(this);
    MyDBGrid_List = fListGrid(ADO_List, kind.columns, this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    QRadioButton *buttons[3];
    QGroupBox *filter = fSentFilter(this, vSlave, buttons, [this] { pReload(); });
    RadioButton_All = buttons[0];
    RadioButton_Sent = buttons[1];
    RadioButton_Remaining = buttons[2];

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fToolBar(this, {AclExportData, AclFirst, AclBack, AclNext, AclLast, AclExit}));
    layout->addWidget(filter);
    layout->addWidget(MyDBGrid_List, 1);
    addBrowseControls({MyDBGrid_List});
    setDataSet(ADO_List);
    resize(760, 520);
    pReload();
}

void TForm_Acc_ExchangeED::pReload()
{
    const ExchangeFilter filter = RadioButton_Sent->isChecked()        ? ExchangeFilter::Sent
                                  : RadioButton_Remaining->isChecked() ? ExchangeFilter::Remaining
                                                                       : ExchangeFilter::All;
    QVariantList values;
    const QString sql = fExchangeListSql(vKind, filter, Session.CompanyCode, values);
    pOpenList(*ADO_List, sql, values);
    pLock(true);
}

namespace {
// Runs work under the waiting window titled title over owner, with the busy cursor: a file of many rows
// takes a while to write or read.
template <typename Work> auto fWithWaiting(QWidget *owner, const QString &title, Work work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TForm_Progress progress(owner);
    progress.setWindowTitle(title);
    progress.ProgressBar->setRange(0, 0);
    progress.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    auto result = work();
    QApplication::restoreOverrideCursor();
    return result;
}
} // namespace

void TForm_Acc_ExchangeED::AclExportDataExecute()
{
    const QString path = fSaveFileDialog(this, vKind.sendDialogTitle, fTransferFilter(vKind), vKind.fileName,
                                         QStringLiteral("ts"));
    if (path.isEmpty()) return;
    const QString error =
        fWithWaiting(this, QStringLiteral("  در حال ارسال اطلاعات... لطفا منتظر بمانید!"),
                     [&] { return fSendExchange(vKind, fShownKeys(*ADO_List, vKind.keyField), path); });
    pReload();
    if (!error.isEmpty()) {
        pMsgError(error);
        return;
    }
    pMsgTransferFile(path, true);
}

TForm_Acc_ExchangeID::TForm_Acc_ExchangeID(const ExchangeKind &kind, QWidget *parent)
    : TFormBase(parent), vKind(kind)
{
    setObjectName(QStringLiteral("Form_") + kind.module + u'_' + kind.name + QStringLiteral("ID"));
    setWindowTitle(kind.receiveCaption);
    vMaster = fTransferSettings();
    AclImportData =
        fAddAction("AclImportData", QStringLiteral("دريافت اطلاعات"), [this] { AclImportDataExecute(); });

    ADO_Master = new DataSet(this, CounterpartConnection);
    ADO_Received = new DataSet(this);
    ADO_List = ADO_Received;
    MyDBGrid_List = fListGrid(ADO_List, kind.columns, this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *filter = new QGroupBox(QStringLiteral("فيلتر"), this);
    auto *filterRow = new QHBoxLayout(filter);
    RadioButton_All = new QRadioButton(kind.level == ExchangeLevel::Moein
                                           ? QStringLiteral("اطلاعاتي که قبلا انتقال داده شده اند")
                                           : QStringLiteral("همه اطلاعات"),
                                       filter);
    RadioButton_Received = new QRadioButton(QStringLiteral("اطلاعات انتقالي"), filter);
    RadioButton_Received->setVisible(false);
    filterRow->addWidget(RadioButton_All);
    filterRow->addWidget(RadioButton_Received);
    connect(RadioButton_All, &QRadioButton::clicked, this, [this] { RadioButton_AllClick(); });

    PageControl_Result = new TTransferResults(this);
    ListView_All = PageControl_Result->ListView_All;
    ListView_Success = PageControl_Result->ListView_Success;
    ListView_Failure = PageControl_Result->ListView_Failure;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fToolBar(this, {AclImportData, AclFirst, AclBack, AclNext, AclLast, AclExit}));
    layout->addWidget(filter);
    layout->addWidget(MyDBGrid_List, 2);
    layout->addWidget(PageControl_Result, 1);
    addBrowseControls({MyDBGrid_List});
    setDataSet(ADO_List);
    resize(760, 600);
    // The master's rows when it can be reached, otherwise the rows received from it, without a message:
    // the message is for the user's own choice.
    (fCanConnectServer(vMaster) ? RadioButton_All : RadioButton_Received)->setChecked(true);
    pReload();
}

void TForm_Acc_ExchangeID::pReload()
{
    QVariantList values;
    if (RadioButton_All->isChecked() && fOpenCounterpart(vMaster).isEmpty()) {
        ADO_List = ADO_Master;
        pOpenList(*ADO_List, fExchangeListSql(vKind, ExchangeFilter::All, vMaster.refCompany, values),
                  values);
    } else {
        // The rows received before, read on this server's own connection.
        ADO_List = ADO_Received;
        pOpenList(*ADO_List, fExchangeListSql(vKind, ExchangeFilter::Received, Session.CompanyCode, values),
                  values);
    }
    MyDBGrid_List->SetDataSource(ADO_List);
    setDataSet(ADO_List);
    pLock(true);
}

void TForm_Acc_ExchangeID::RadioButton_AllClick()
{
    ADO_Master->close(); // the test below drops the connection it reads on
    if (!fCanConnectServer(vMaster)) {
        pMsgError(QStringLiteral("امکان اتصال به سرور اصلی وجود ندارد."));
        RadioButton_Received->setChecked(true);
    }
    pReload();
}

TTransferResults::TTransferResults(QWidget *parent) : QTabWidget(parent)
{
    const QString pages[3] = {QStringLiteral("تمامي تراکنش ها"), QStringLiteral("تراکنش هاي موفق"),
                              QStringLiteral("تراکنش هاي ناموفق")};
    QListWidget **lists[3] = {&ListView_All, &ListView_Success, &ListView_Failure};
    for (int i = 0; i < 3; ++i) {
        *lists[i] = new QListWidget(this);
        (*lists[i])->setLayoutDirection(Qt::RightToLeft);
        addTab(*lists[i], pages[i]);
    }
}

void TTransferResults::pClear()
{
    ListView_All->clear();
    ListView_Success->clear();
    ListView_Failure->clear();
    vCountSuccess = vCountError = 0;
}

void TTransferResults::pAddMessage(const ExchangeLine &line)
{
    const QIcon icon =
        style()->standardIcon(line.ok ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton);
    const QString text =
        line.reason.isEmpty() ? line.text : line.text + QStringLiteral(" (") + line.reason + u')';
    ListView_All->addItem(new QListWidgetItem(icon, text));
    (line.ok ? ListView_Success : ListView_Failure)->addItem(new QListWidgetItem(icon, text));
    ++(line.ok ? vCountSuccess : vCountError);
}

void TTransferResults::pShow(const ExchangeReceipt &receipt)
{
    for (const ExchangeLine &line : receipt.lines)
        pAddMessage(line);
    setTabText(0, QStringLiteral("تمامي تراکنش ها(%1)").arg(vCountSuccess + vCountError));
    setTabText(1, QStringLiteral("تراکنش هاي موفق(%1)").arg(vCountSuccess));
    setTabText(2, QStringLiteral("تراکنش هاي ناموفق(%1)").arg(vCountError));
}

void TForm_Acc_ExchangeID::AclImportDataExecute()
{
    const QString path =
        fOpenFileDialog(this, vKind.receiveDialogTitle, fTransferFilter(vKind), vKind.fileName);
    if (path.isEmpty()) return;
    PageControl_Result->pClear();
    const ExchangeReceipt receipt =
        fWithWaiting(this, QStringLiteral("  در حال دریافت اطلاعات... لطفا منتظر بمانید!"),
                     [&] { return fReceiveExchange(vKind, path); });
    if (!receipt.error.isEmpty()) {
        pMsgError(receipt.error);
        return;
    }
    PageControl_Result->pShow(receipt);
    pReload();
    pMsgTransferFile(path, false);
}

void pRegisterExchangeForms()
{
    pRegisterExchangeForms(fExchangeKinds());
}

void pRegisterExchangeForms(const QList<ExchangeKind> &kinds)
{
    for (const ExchangeKind &kind : kinds) {
        const QString name = QStringLiteral("TForm_") + kind.module + u'_' + kind.name;
        if (kind.sendable)
            Registry::pRegisterForm(name + QStringLiteral("ED"), [&kind](QWidget *owner) {
                auto *form = new TForm_Acc_ExchangeED(kind, owner);
                return RegisteredForm{form, form->windowTitle()};
            });
        Registry::pRegisterForm(name + QStringLiteral("ID"), [&kind](QWidget *owner) {
            auto *form = new TForm_Acc_ExchangeID(kind, owner);
            return RegisteredForm{form, form->windowTitle()};
        });
    }
}

void pOpenExchangeForm(QWidget *owner, const QString &kindName, bool send)
{
    if (const ExchangeKind *kind = fExchangeKind(kindName)) pOpenExchangeForm(owner, *kind, send);
}

void pOpenExchangeForm(QWidget *owner, const ExchangeKind &kind, bool send)
{
    pOpenExchangeForm(owner, kind.module, kind.name, send);
}

void pOpenExchangeForm(QWidget *owner, const QString &module, const QString &kindName, bool send)
{
    fShowFormModal(QStringLiteral("TForm_") + module + u'_' + kindName +
                       (send ? QStringLiteral("ED") : QStringLiteral("ID")),
                   owner);
}
