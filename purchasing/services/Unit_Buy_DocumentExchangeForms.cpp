#include "services/Unit_Buy_DocumentExchangeForms.h"

#include "chart/Unit_Acc_ExchangeForms.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_DocumentCompanions.h"
#include "services/Unit_Buy_DocumentExchange.h"
#include "text/Unit_Text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The template is offered at the first import of the program's run.
bool vShowExcelHelp = true;

// The workbook import of the window's kind: the template once, the file, the documents, the outcome.
bool fRunImport(TForm_Buy_BuyDocuments *window)
{
    QList<QVariantMap> rows;
    if (!SaleImport::fChooseWorkbook(window, vShowExcelHelp, QStringLiteral("دریافت فرمت ورودی از اکسل"),
                                     QStringLiteral("ServicePurchaseTemplate.xlsx"),
                                     BuyImport::fWriteTemplate, BuyImport::fReadWorkbook,
                                     QStringLiteral("خطا در خواندن فایل اکسل"), rows))
        return false;
    BuyImport::Outcome outcome;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        outcome = BuyImport::fImport(window->vKind, rows);
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgServerRefusal(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    SaleImport::pTellOutcome(!outcome.refused.isEmpty(), BuyImport::fOutcomeLines(outcome));
    return outcome.refused.isEmpty() || !outcome.saved.isEmpty();
}

QAction *fCompanion(TForm_Buy_BuyDocuments *window, const char *name)
{
    return window->findChild<QAction *>(QLatin1String(name));
}
} // namespace

namespace {
// The documents as both windows list them: number, date, base, state, counterpart.
QTableWidget *fDocumentTable(QWidget *parent, const char *name)
{
    auto *table = new QTableWidget(0, 5, parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels({QStringLiteral("شماره"), QStringLiteral("تاريخ"),
                                      QStringLiteral("نوع سند مبنا"), QStringLiteral("وضعيت"),
                                      QStringLiteral("طرف مقابل")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void pAddDocumentRow(QTableWidget *table, const QStringList &shown)
{
    const int row = table->rowCount();
    table->insertRow(row);
    for (int c = 0; c < table->columnCount(); ++c)
        table->setItem(row, c, new QTableWidgetItem(shown.value(c)));
}

// "خروج" (Esc): the window closes, as where no window frame offers it.
QPushButton *fExitButton(QDialog *dialog)
{
    QPushButton *exit = fNamedButton("AclExit", QStringLiteral("خروج"), dialog);
    exit->setShortcut(Qt::Key_Escape);
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
    return exit;
}
} // namespace

TForm_Buy_BuyDocumentsED::TForm_Buy_BuyDocumentsED(int kind, const QList<int> &recNos,
                                                   const QList<QStringList> &rows, QWidget *parent)
    : QDialog(parent), vKind(kind), vAllRecNos(recNos), vRows(rows)
{
    setObjectName(QStringLiteral("Form_Buy_BuyDocumentsED"));
    setWindowTitle(QStringLiteral("ارسال اطلاعات"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    AclSend = fNamedButton("AclSend", QStringLiteral("ارسال اطلاعات"), this);
    CheckBox_Amount = new QCheckBox(QStringLiteral("انتقال ریال اسناد"), this);
    CheckBox_Amount->setObjectName(QStringLiteral("CheckBox_Amount"));
    bar->addWidget(AclSend);
    bar->addWidget(CheckBox_Amount);
    bar->addStretch();
    bar->addWidget(fExitButton(this));
    layout->addLayout(bar);
    // The sent and the remaining documents are told apart by the branch's server, which must be reachable.
    vSlave = fTransferSettings();
    QGroupBox *filter = fSentFilter(this, vSlave, RadioButton_Filter, [this] {
        for (int i = 0; i < 3; ++i)
            if (RadioButton_Filter[i]->isChecked()) pFilter(i);
    });
    layout->addWidget(filter);
    List_Documents = fDocumentTable(this, "List_Documents");
    layout->addWidget(List_Documents, 1);
    connect(AclSend, &QPushButton::clicked, this, [this] {
        const QString name = BuyTransfer::fHeaderFile(vKind);
        const QString path =
            fSaveFileDialog(this, windowTitle(), FileFilter::fEntry(name, name), name, QStringLiteral("ts"));
        if (!path.isEmpty()) fSendTo(QFileInfo(path).absolutePath());
    });
    resize(700, 500);
}

void TForm_Buy_BuyDocumentsED::pFilter(int filter)
{
    QSet<int> sent;
    if (filter != 0) {
        try {
            sent = BuyTransfer::fSentDocuments(vAllRecNos);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    vRecNos.clear();
    List_Documents->setRowCount(0);
    for (int i = 0; i < vAllRecNos.size(); ++i) {
        const int recNo = vAllRecNos.at(i);
        if (filter != 0 && sent.contains(recNo) != (filter == 1)) continue;
        vRecNos << recNo;
        pAddDocumentRow(List_Documents, vRows.value(i));
    }
    RadioButton_Filter[filter]->setChecked(true);
    AclSend->setEnabled(!vRecNos.isEmpty());
}

bool TForm_Buy_BuyDocumentsED::fSendTo(const QString &folder)
{
    QString error;
    QStringList written;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        written = BuyTransfer::fSendDocuments(vKind, vRecNos, CheckBox_Amount->isChecked(), folder, error);
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        pMsgError(error);
        return false;
    }
    for (const QString &file : written)
        pMsgTransferFile(file, true);
    // The stamps moved: the list follows its filter again.
    for (int i = 0; i < 3; ++i)
        if (RadioButton_Filter[i]->isChecked()) pFilter(i);
    return true;
}

TForm_Buy_BuyDocumentsID::TForm_Buy_BuyDocumentsID(int kind, QWidget *parent) : QDialog(parent), vKind(kind)
{
    setObjectName(QStringLiteral("Form_Buy_BuyDocumentsID"));
    setWindowTitle(QStringLiteral("دريافت اطلاعات"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    AclReceive = fNamedButton("AclReceive", QStringLiteral("دريافت اطلاعات"), this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(AclReceive);
    bar->addStretch();
    bar->addWidget(fExitButton(this));
    layout->addLayout(bar);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    for (QListWidget **list : {&List_All, &List_Success, &List_Error}) {
        *list = new QListWidget(this);
        PageControl->addTab(*list, QString());
    }
    List_All->setObjectName(QStringLiteral("List_All"));
    List_Success->setObjectName(QStringLiteral("List_Success"));
    List_Error->setObjectName(QStringLiteral("List_Error"));
    PageControl->setTabText(0, QStringLiteral("تمامي تراکنش ها"));
    PageControl->setTabText(1, QStringLiteral("تراکنش هاي موفق"));
    PageControl->setTabText(2, QStringLiteral("تراکنش هاي ناموفق"));
    // The kind's documents of the year, as they stand after each run.
    List_Local = fDocumentTable(this, "List_Local");
    layout->addWidget(List_Local, 1);
    layout->addWidget(PageControl, 1);
    pReadLocal();
    connect(AclReceive, &QPushButton::clicked, this, [this] {
        const QString name = BuyTransfer::fHeaderFile(vKind);
        const QString path = fOpenFileDialog(this, windowTitle(), FileFilter::fEntry(name, name), name);
        if (!path.isEmpty()) fReceiveFrom(QFileInfo(path).absolutePath());
    });
    resize(700, 500);
}

void TForm_Buy_BuyDocumentsID::pReadLocal()
{
    List_Local->setRowCount(0);
    try {
        for (const QStringList &document : BuyTransfer::fLocalDocuments(vKind))
            pAddDocumentRow(List_Local, document);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

bool TForm_Buy_BuyDocumentsID::fReceiveFrom(const QString &folder)
{
    for (QListWidget *list : {List_All, List_Success, List_Error})
        list->clear();
    vCountSuccess = vCountError = 0;
    QString error;
    BuyImport::Outcome outcome;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        outcome = BuyTransfer::fReceiveDocuments(vKind, folder, error);
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgServerRefusal(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        pMsgError(error);
        return false;
    }
    const auto add = [this](const QString &text, bool success) {
        const QIcon icon =
            style()->standardIcon(success ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical);
        List_All->addItem(new QListWidgetItem(icon, text));
        (success ? List_Success : List_Error)->addItem(new QListWidgetItem(icon, text));
        ++(success ? vCountSuccess : vCountError);
    };
    for (int recNo : outcome.saved) {
        const QStringList doc = BuyTransfer::fDocumentNumberDate(recNo);
        add(QStringLiteral("سند شماره \"%1 \" به تاریخ \"%2 \" با موفقیت اضافه شد.")
                .arg(doc.value(0), doc.value(1)),
            true);
    }
    for (const QVariantMap &r : outcome.refused)
        add(QStringLiteral("امکان ذخیره ردیف \"%1 \"سند شماره \"%2 \" به تاریخ \"%3 \" وجود ندارد: %4")
                .arg(r.value(QStringLiteral("row")).toString(),
                     r.value(QStringLiteral("documentno")).toString(),
                     r.value(QStringLiteral("documentdate")).toString(),
                     r.value(QStringLiteral("text")).toString().trimmed()),
            false);
    for (const QVariantMap &r : outcome.skipped)
        add(r.value(QStringLiteral("text")).toString(), false);
    PageControl->setTabText(0, QStringLiteral("تمامي تراکنش ها(%1)").arg(vCountSuccess + vCountError));
    PageControl->setTabText(1, QStringLiteral("تراکنش هاي موفق(%1)").arg(vCountSuccess));
    PageControl->setTabText(2, QStringLiteral("تراکنش هاي ناموفق(%1)").arg(vCountError));
    pReadLocal();
    const QDir dir(folder);
    for (const QString &file : {BuyTransfer::fHeaderFile(vKind), BuyTransfer::fRowsFile(vKind)})
        pMsgTransferFile(dir.filePath(file), false);
    return true;
}

namespace BuyExchangeActions {
void pAttach(TForm_Buy_BuyDocuments *window)
{
    auto *import = new QAction(QStringLiteral("ورودي از اکسل"), window);
    import->setObjectName(QStringLiteral("AclImportFromExcel"));
    import->setToolTip(QStringLiteral("ورودي از اکسل"));
    if (QAction *send = fCompanion(window, "AclSend")) {
        // The import sits with the exchange's other actions.
        window->ToolBar_Main->insertAction(send, import);
    }
    QObject::connect(import, &QAction::triggered, window, [window] {
        if (window->fEditing()) return;
        if (fRunImport(window)) window->CADO_HeadDocument();
    });
    if (QAction *send = fCompanion(window, "AclSend")) {
        send->setVisible(true);
        QObject::connect(send, &QAction::triggered, window, [window] {
            if (window->fEditing()) return;
            QList<int> recNos;
            QList<QStringList> rows;
            DataSet &list = window->ADO_HeadDocument;
            for (int i = 0; i < list.rowCount(); ++i) {
                recNos << list.valueAt(i, QStringLiteral("RecNo")).toInt();
                QStringList shown;
                for (const char *field : {"DocumentNo", "DocumentDate", "Base", "State", "NameFormal"})
                    shown << list.valueAt(i, QLatin1String(field)).toString();
                rows << shown;
            }
            TForm_Buy_BuyDocumentsED form(window->vKind, recNos, rows, window);
            form.setWindowTitle(window->windowTitle());
            fShowFormModal(form);
        });
    }
    if (QAction *receive = fCompanion(window, "AclReceive")) {
        receive->setVisible(true);
        QObject::connect(receive, &QAction::triggered, window, [window] {
            if (window->fEditing()) return;
            {
                TForm_Buy_BuyDocumentsID form(window->vKind, window);
                form.setWindowTitle(window->windowTitle());
                fShowFormModal(form);
            }
            window->CADO_HeadDocument();
        });
    }
    pManage(window);
}

void pManage(TForm_Buy_BuyDocuments *window)
{
    const bool browse = !window->fEditing() && window->vKind != 0;
    for (const char *name : {"AclImportFromExcel", "AclSend", "AclReceive"})
        if (QAction *action = fCompanion(window, name)) action->setEnabled(browse);
}
} // namespace BuyExchangeActions

void pRegisterBuyServiceExchangeForms()
{
    const auto window = [](const QVariantList &arguments) {
        return arguments.isEmpty()
                   ? nullptr
                   : qobject_cast<TForm_Buy_BuyDocuments *>(arguments.first().value<QObject *>());
    };
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDocuments.pAttachCompanions"),
                            [window](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDocuments *w = window(arguments)) {
                                    BuyExchangeActions::pAttach(w);
                                    BuyCompanionActions::pAttach(w);
                                }
                                return QVariant();
                            });
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDocuments.pManageCompanions"),
                            [window](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDocuments *w = window(arguments)) {
                                    BuyExchangeActions::pManage(w);
                                    BuyCompanionActions::pManage(w);
                                }
                                return QVariant();
                            });
}
