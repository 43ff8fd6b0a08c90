#include "exchange/Unit_Clr_DocumentExchangeForms.h"

#include "chart/Unit_Acc_ExchangeForms.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "exchange/Unit_Clr_DocumentExchange.h"
#include "exchange/Unit_Clr_DocumentExchangeFormsData.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString WaitText = QStringLiteral("لطفا تا اتمام عملیات منتظر بمانید");

// The kind's documents of the session's fiscal year (fClrExchangeDocumentRows).
void pOpenDocuments(DataSet &list, int kind, std::optional<bool> sent = std::nullopt)
{
    const SqlStatement documents = fClrExchangeDocumentRows(kind, sent);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        list.close();
        list.setSql(documents.sql, documents.values);
        list.open();
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

TMyDBGrid *fDocumentGrid(DataSet *list, QWidget *parent)
{
    TMyDBGrid *grid = fListGrid(list,
                                {{QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                 {QStringLiteral("State"), QStringLiteral("وضعيت")},
                                 {QStringLiteral("CodeCellar"), QStringLiteral("کد انبار")},
                                 {QStringLiteral("NameCellar"), QStringLiteral("انبار")}},
                                parent);
    grid->setObjectName(QStringLiteral("MyDBGrid_HeadDocument"));
    return grid;
}

QToolBar *fBar(QWidget *parent, const QList<QAction *> &actions)
{
    auto *bar = new QToolBar(parent);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addActions(actions);
    return bar;
}

QString fCaption(int kind, const QString &verb)
{
    const std::optional<ClrKindSettings> settings = CellarDocumentsData::fKindSettings(kind);
    return verb + (settings ? QStringLiteral(" ") + settings->NameKind : QString());
}

QString fFileFilter(int kind)
{
    const QString name = fDocumentFilePrefix(kind) + QStringLiteral(".ts");
    return FileFilter::fEntry(name, name);
}
} // namespace

TForm_Clr_CellarDocumentsED::TForm_Clr_CellarDocumentsED(int kind, QWidget *parent)
    : TFormBase(parent), vIndexDocument(kind)
{
    setObjectName(QStringLiteral("Form_Clr_CellarDocumentsED"));
    setWindowTitle(fCaption(kind, QStringLiteral("ارسال اطلاعات")));
    setLayoutDirection(Qt::RightToLeft);
    vSlave = fTransferSettings();
    AclExportData =
        fAddAction("AclExportData", QStringLiteral("ارسال اطلاعات"), [this] { AclExportDataExecute(); });
    ADO_HeadDocument = new DataSet(this);
    MyDBGrid_HeadDocument = fDocumentGrid(ADO_HeadDocument, this);
    QRadioButton *buttons[3];
    QGroupBox *filter = fSentFilter(this, vSlave, buttons, [this] { CADO_HeadDocument(); });
    RadioButton_All = buttons[0];
    RadioButton_Sent = buttons[1];
    RadioButton_Remaining = buttons[2];
    CheckBox_Amounts = new QCheckBox(QStringLiteral("انتقال ریال اسناد"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fBar(this, {AclExportData, AclFirst, AclBack, AclNext, AclLast, AclExit}));
    layout->addWidget(filter);
    layout->addWidget(CheckBox_Amounts);
    layout->addWidget(MyDBGrid_HeadDocument, 1);
    addBrowseControls({MyDBGrid_HeadDocument});
    setDataSet(ADO_HeadDocument);
    resize(760, 520);
    CADO_HeadDocument();
}

void TForm_Clr_CellarDocumentsED::CADO_HeadDocument()
{
    MyDBGrid_HeadDocument->ClearFilter();
    pOpenDocuments(*ADO_HeadDocument, vIndexDocument,
                   RadioButton_Sent->isChecked()        ? std::optional<bool>(true)
                   : RadioButton_Remaining->isChecked() ? std::optional<bool>(false)
                                                        : std::nullopt);
    pLock(true);
}

void TForm_Clr_CellarDocumentsED::AclExportDataExecute()
{
    const QString path =
        fSaveFileDialog(this, windowTitle(), fFileFilter(vIndexDocument),
                        fDocumentFilePrefix(vIndexDocument) + QStringLiteral(".ts"), QStringLiteral("ts"));
    if (path.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error =
        fSendDocuments(vIndexDocument, fShownKeys(*ADO_HeadDocument, QStringLiteral("RecNo")), path,
                       CheckBox_Amounts->isChecked());
    QApplication::restoreOverrideCursor();
    CADO_HeadDocument();
    if (!error.isEmpty()) {
        pMsgError(error);
        return;
    }
    const DocumentTransferFiles files = fDocumentFiles(vIndexDocument, path);
    pMsgTransferFile(files.header, true);
    pMsgTransferFile(files.rows, true);
}

TForm_Clr_CellarDocumentsID::TForm_Clr_CellarDocumentsID(int kind, QWidget *parent)
    : TFormBase(parent), vIndexDocument(kind)
{
    setObjectName(QStringLiteral("Form_Clr_CellarDocumentsID"));
    setWindowTitle(fCaption(kind, QStringLiteral("دريافت اطلاعات")));
    setLayoutDirection(Qt::RightToLeft);
    AclImportData =
        fAddAction("AclImportData", QStringLiteral("دريافت اطلاعات"), [this] { AclImportDataExecute(); });
    ADO_HeadDocument = new DataSet(this);
    MyDBGrid_HeadDocument = fDocumentGrid(ADO_HeadDocument, this);
    auto *mode = new QGroupBox(QStringLiteral("تعيين شرايط انتقال"), this);
    auto *row = new QHBoxLayout(mode);
    RadioButton_All = new QRadioButton(QStringLiteral("انتقال همه اطلاعات"), mode);
    RadioButton_Remaining = new QRadioButton(QStringLiteral("اطلاعات باقي مانده"), mode);
    RadioButton_All->setChecked(true);
    row->addWidget(RadioButton_All);
    row->addWidget(RadioButton_Remaining);
    PageControl_Result = new TTransferResults(this);
    Label_Wait = new QLabel(WaitText, this);
    Label_Wait->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fBar(this, {AclImportData, AclFirst, AclBack, AclNext, AclLast, AclExit}));
    layout->addWidget(mode);
    layout->addWidget(MyDBGrid_HeadDocument, 2);
    layout->addWidget(PageControl_Result, 1);
    layout->addWidget(Label_Wait);
    addBrowseControls({MyDBGrid_HeadDocument});
    setDataSet(ADO_HeadDocument);
    resize(760, 600);
    CADO_HeadDocument();
}

void TForm_Clr_CellarDocumentsID::CADO_HeadDocument()
{
    pOpenDocuments(*ADO_HeadDocument, vIndexDocument);
    pLock(true);
}

void TForm_Clr_CellarDocumentsID::AclImportDataExecute()
{
    const QString path = fOpenFileDialog(this, windowTitle(), fFileFilter(vIndexDocument),
                                         fDocumentFilePrefix(vIndexDocument) + QStringLiteral(".ts"));
    if (path.isEmpty()) return;
    PageControl_Result->pClear();
    Label_Wait->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExchangeReceipt receipt =
        fReceive(path, RadioButton_Remaining->isChecked() ? DocumentReceiveMode::FirstSentOnly
                                                          : DocumentReceiveMode::All);
    QApplication::restoreOverrideCursor();
    Label_Wait->hide();
    Label_Wait->setText(WaitText);
    PageControl_Result->pShow(receipt);
    if (!receipt.error.isEmpty()) {
        pMsgError(receipt.error);
        return;
    }
    CADO_HeadDocument();
    const DocumentTransferFiles files = fDocumentFiles(vIndexDocument, path);
    pMsgTransferFile(files.header, false);
    pMsgTransferFile(files.rows, false);
}

ExchangeReceipt TForm_Clr_CellarDocumentsID::fReceive(const QString &chosenPath, DocumentReceiveMode mode)
{
    // The document being registered, under the wait notice.
    return fReceiveDocuments(vIndexDocument, chosenPath, mode, [this](const QString &text) {
        Label_Wait->setText(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void pRegisterDocumentExchangeForms()
{
    Registry::pRegisterHook(
        QStringLiteral("TForm_Clr_CellarDocumentsED.pShowForKind"), [](const QVariantList &a) {
            TForm_Clr_CellarDocumentsED form(a.value(1).toInt(),
                                             qobject_cast<QWidget *>(a.value(0).value<QObject *>()));
            fShowFormModal(form);
            return QVariant();
        });
    Registry::pRegisterHook(
        QStringLiteral("TForm_Clr_CellarDocumentsID.pShowForKind"), [](const QVariantList &a) {
            TForm_Clr_CellarDocumentsID form(a.value(1).toInt(),
                                             qobject_cast<QWidget *>(a.value(0).value<QObject *>()));
            fShowFormModal(form);
            return QVariant();
        });
}
