#include "services/Unit_Buy_Accounting.h"

#include "common/Unit_Buy_DocumentMoein.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_DetailBuy.h"
#include "services/Unit_Buy_PostingData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {
// The document window's list again, on the same document, and the document shown.
void pReloadWindow(TForm_Buy_BuyDocuments *window, const QVariant &recNo)
{
    window->CADO_HeadDocument();
    window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo});
    window->AclSearchExecute();
}
} // namespace

TForm_Buy_Accounting::TForm_Buy_Accounting(QWidget *parent)
    : TForm_Clr_Accounting(BuyPostingData::fModule(), parent)
{
    setObjectName(QStringLiteral("Form_Buy_Accounting"));
    // Services have no warehouse, and their carriage is posted on its own line.
    CheckBox_Inv1->hide();
    CheckBox_Cost->hide();
    CheckBox_Inv3->setText(QStringLiteral("تفکيک خدمات"));
}

void TForm_Buy_Accounting::pShowCurrency()
{
    TForm_Acc_Posting::pShowCurrency(true);
    MyDBGrid_ListDetail->Columns().Items(9)->SetWidth(60);
    MyDBGrid_ListDetail->Columns().Items(6)->SetWidth(65);
}

PostingTotals TForm_Buy_Accounting::fBuildPostingLines(const PostingOptions &options)
{
    return BuyPostingData::fBuild(fDocuments(), fCardex(), options);
}

bool fPostBuyDocuments(const QList<int> &documents, const QString &documentDate, bool currency,
                       QWidget *parent)
{
    if (documents.isEmpty()) return false;
    TForm_Buy_Accounting form(parent);
    form.pConfigue(documents, documentDate);
    if (currency) form.pShowCurrency();
    form.exec();
    return form.fSendDocument();
}

bool fTakeBackBuyDocuments(const QList<int> &documents, const QList<int> &advertNos)
{
    return fTakeBackVouchers(documents, advertNos, BuyPostingData::fFirstVoucher, BuyPostingData::fTakeBack);
}

int fBuyAutomaticVoucher(int document, const QString &documentDate, QString *error)
{
    try {
        BuyPostingData::fBuild({document}, {}, {});
        return BuyPostingData::fSend(documentDate, QString(), 0, true, true);
    } catch (const SqlError &e) {
        BuyPostingData::pRelease();
        if (error) *error = e.text;
        return 0;
    }
}

bool fBuyVoucherAfterPricing(TForm_Buy_BuyDocuments *window)
{
    DataSet &list = window->ADO_HeadDocument;
    if (!list.isOpen() || list.isEmpty() || window->vKind == 1016) return false;
    if (list.value(QStringLiteral("IndexState")).toInt() != 3) return false;
    if (!BuyPostingData::fAutomaticAccounting()) return false;
    if (fAccessDenied(QStringLiteral("ذخیره"), 1282)) return false;
    const QVariant recNo = list.value(QStringLiteral("RecNo"));
    QString error;
    const int advert =
        fBuyAutomaticVoucher(recNo.toInt(), list.value(QStringLiteral("DocumentDate")).toString(), &error);
    if (advert <= 0) {
        pShowPostingRefusal(SqlError(error));
        return false;
    }
    pMsgVoucherIssued(advert);
    pReloadWindow(window, recNo);
    return true;
}

TForm_Buy_Document::TForm_Buy_Document(QWidget *parent) : TForm_Clr_Document(parent, false)
{
    setObjectName(QStringLiteral("Form_Buy_Document"));
    pLoadList();
}

QString TForm_Buy_Document::fListSql() const
{
    // A document is listed once per voucher and currency of its price rows.
    return BuyPostingData::fListSql();
}

QString TForm_Buy_Document::fDetailSql() const
{
    return BuyPostingData::fDetailSql();
}

QString TForm_Buy_Document::fSearchSql() const
{
    return BuyPostingData::fSearchSql();
}

bool TForm_Buy_Document::fPost(const QList<int> &documents, const QString &documentDate)
{
    const bool currency = fMode() != 5 && !ADO_HeadDocument->isEmpty() &&
                          ADO_HeadDocument->value(QStringLiteral("RefValuta")).toInt() > 0;
    return fPostBuyDocuments(documents, documentDate, currency, this);
}

bool TForm_Buy_Document::fPostDetail(int document, const QList<int> &prices, const QString &date)
{
    TForm_Buy_Accounting form(this);
    form.pConfigueDetail(document, prices, date);
    form.exec();
    return form.fSendDocument();
}

bool TForm_Buy_Document::fTakeBack(const QList<int> &documents, const QList<int> &advertNos)
{
    return fTakeBackBuyDocuments(documents, advertNos);
}

void TForm_Buy_Document::pOpenDocument(int kind, int recNo)
{
    if (TForm_Buy_BuyDocuments *window = fOpenBuyDocumentWindow(kind, recNo)) window->show();
}

void pManageBuyVoucherActions(TForm_Buy_BuyDocuments *window)
{
    auto *issue = window->findChild<QAction *>(QStringLiteral("AclAccounting"));
    auto *takeBack = window->findChild<QAction *>(QStringLiteral("AclDelAccounting"));
    auto *show = window->findChild<QAction *>(QStringLiteral("AclShowaccounting"));
    if (!issue || !takeBack || !show) return;
    // What the shown document allows, as the server holds it: an issue while priced (3, 4) and not an order
    // in transit, a take-back and the voucher once posted (4, 5).
    DataSet &list = window->ADO_HeadDocument;
    const bool any = list.isOpen() && !list.isEmpty() && !window->fEditing();
    const int state = any ? list.value(QStringLiteral("IndexState")).toInt() : 0;
    issue->setVisible(window->vKind != 1016);
    issue->setEnabled(state == 3 || state == 4);
    takeBack->setEnabled(state >= 4);
    show->setEnabled(state >= 4);
}

void pAddBuyVoucherActions(TForm_Buy_BuyDocuments *window)
{
    QAction *issue = nullptr;
    for (QAction *companion : window->vCompanions)
        if (companion->objectName() == QLatin1String("AclDocument")) issue = companion;
    if (!issue) return;
    // Its window has come: no longer a companion waiting for one.
    window->vCompanions.removeAll(issue);
    issue->setObjectName(QStringLiteral("AclAccounting"));
    issue->setVisible(true);
    auto *takeBack = new QAction(QStringLiteral("حذف سند حسابداری"), window);
    takeBack->setObjectName(QStringLiteral("AclDelAccounting"));
    auto *show = new QAction(QStringLiteral("مشاهده سند حسابداری"), window);
    show->setObjectName(QStringLiteral("AclShowaccounting"));
    window->addAction(takeBack);
    window->addAction(show);
    window->ToolBar_Main->insertActions(window->AclExit, {takeBack, show});

    QObject::connect(&window->ADO_HeadDocument, &DataSet::currentChanged, window,
                     [window] { pManageBuyVoucherActions(window); });
    QObject::connect(&window->ADO_HeadDocument, &QAbstractItemModel::modelReset, window,
                     [window] { pManageBuyVoucherActions(window); });
    pManageBuyVoucherActions(window);

    QObject::disconnect(issue, &QAction::triggered, nullptr, nullptr);
    QObject::connect(issue, &QAction::triggered, window, [window] {
        DataSet &list = window->ADO_HeadDocument;
        if (!list.isOpen() || list.isEmpty()) return;
        QList<int> documents;
        const QList<int> rows = window->MyDBGrid_ListDocument->SelectedRows();
        if (rows.size() >= 2)
            for (int row : rows)
                documents << list.valueAt(row, QStringLiteral("RecNo")).toInt();
        else
            documents << list.value(QStringLiteral("RecNo")).toInt();
        const QVariant recNo = list.value(QStringLiteral("RecNo"));
        if (fPostBuyDocuments(documents, list.value(QStringLiteral("DocumentDate")).toString(),
                              list.value(QStringLiteral("IndexDocument")).toInt() == 1014, window))
            pReloadWindow(window, recNo);
    });
    QObject::connect(takeBack, &QAction::triggered, window, [window] {
        DataSet &list = window->ADO_HeadDocument;
        if (!list.isOpen() || list.isEmpty()) return;
        const QVariant recNo = list.value(QStringLiteral("RecNo"));
        if (fTakeBackBuyDocuments({recNo.toInt()})) pReloadWindow(window, recNo);
    });
    QObject::connect(show, &QAction::triggered, window, [window] {
        DataSet &list = window->ADO_HeadDocument;
        const int advert = list.isOpen() && !list.isEmpty()
                               ? BuyPostingData::fFirstVoucher(list.value(QStringLiteral("RecNo")).toInt())
                               : 0;
        if (advert <= 0) {
            pMsgError(QStringLiteral("سند حسابداری یافت نشد"));
            return;
        }
        pShowPostedVoucher(advert, window);
    });
}

static void pAddBuyMoeinAction(TForm_Buy_BuyDocuments *window)
{
    QAction *moein = nullptr;
    for (QAction *companion : window->vCompanions)
        if (companion->objectName() == QLatin1String("AclMoein")) moein = companion;
    if (!moein) return;
    window->vCompanions.removeAll(moein);
    moein->setObjectName(QStringLiteral("AclDocumentMoein"));
    moein->setToolTip(moein->text());
    moein->setVisible(true);
    // The rows as the user reads them: the price rows only with the amounts right (their row policy).
    pAttachDocumentMoein(window, moein, BuyDocumentsData::fMoeinCalls(), {});
}

void pRegisterBuyServiceVoucherForms()
{
    Registry::pRegisterFormClass<TForm_Buy_Document>("TForm_Buy_Document");
    // The document window's voucher actions and its related goods, made with it and following its state.
    const auto window = [](const QVariantList &arguments) {
        return arguments.isEmpty()
                   ? nullptr
                   : qobject_cast<TForm_Buy_BuyDocuments *>(arguments.first().value<QObject *>());
    };
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDocuments.pAttachCompanions"),
                            [window](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDocuments *w = window(arguments)) {
                                    pAddBuyVoucherActions(w);
                                    pAddBuyMoeinAction(w);
                                    pAddBuyDetailBuyAction(w);
                                }
                                return QVariant();
                            });
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDocuments.pManageCompanions"),
                            [window](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDocuments *w = window(arguments)) {
                                    pManageBuyVoucherActions(w);
                                    pManageBuyDetailBuyAction(w);
                                }
                                return QVariant();
                            });
}
