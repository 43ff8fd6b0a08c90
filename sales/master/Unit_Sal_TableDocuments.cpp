#include "master/Unit_Sal_TableDocuments.h"

#include "data/Registry.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_WindowPlaces.h"
#include "master/Unit_Sal_DefineProcessData.h"
#include "master/Unit_Sal_SelectIcons.h"

#include <QAction>
#include <QBoxLayout>
#include <QListWidget>
#include <QPointer>

namespace {
QPointer<TForm_Sal_TableDocuments> processWindow;
QPointer<QWidget> saleWindow;
const QString SaleDocuments = QStringLiteral("TForm_Sal_SaleDocuments");
} // namespace

TForm_Sal_TableDocuments::TForm_Sal_TableDocuments(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_TableDocuments"));
    setWindowTitle(QStringLiteral("فرآيند فروش"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::Tool);
    pNoQuestionOnLeaving();
    for (QAction *edit :
         {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclPrinting})
        edit->setVisible(false);
    ListView_Documents = new QListWidget(this);
    ListView_Documents->setViewMode(QListView::IconMode);
    ListView_Documents->setFlow(QListView::TopToBottom);
    ListView_Documents->setIconSize(QSize(32, 32));
    ListView_Documents->setGridSize(QSize(150, 90));
    ListView_Documents->setMovement(QListView::Static);
    ListView_Documents->setWordWrap(true);
    // Activated by a double click and by Enter, so the keyboard opens a form as the mouse does.
    connect(ListView_Documents, &QListWidget::itemActivated, this, [this] { ListView_DocumentsDblClick(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(ListView_Documents);
    resize(170, 50);
}

TForm_Sal_TableDocuments *TForm_Sal_TableDocuments::pCreateForm(QWidget *owner)
{
    if (!processWindow) processWindow = new TForm_Sal_TableDocuments(owner);
    return processWindow;
}

void TForm_Sal_TableDocuments::pManagerForm(const QString &caption, int process)
{
    vProcess = process;
    setWindowTitle(caption);
    ListView_Documents->clear();
    try {
        for (const SalProcessDocument &form : fSalProcessDocuments(process)) {
            auto *item = new QListWidgetItem(fSalIcon(form.icon), form.title, ListView_Documents);
            item->setData(Qt::UserRole, form.form);
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    const int height = 90 * ListView_Documents->count() + 50;
    setMinimumHeight(height);
    setMaximumHeight(height);
    resize(width(), height);
    show();
    raise();
}

void TForm_Sal_TableDocuments::ListView_DocumentsDblClick()
{
    const QListWidgetItem *item = ListView_Documents->currentItem();
    if (!item) return;
    const int form = item->data(Qt::UserRole).toInt();
    if (!Registry::fHasForm(SaleDocuments)) {
        pMsgError(QStringLiteral("پنجره اسناد فروش در این نسخه از برنامه نصب نشده است."));
        return;
    }
    // One sale document window at a time: the rows being entered are the user's; the open one is closed
    // first (which asks before leaving an edit).
    if (saleWindow && !saleWindow->close()) return;
    const RegisteredForm created = Registry::fCreateForm(SaleDocuments, parentWidget());
    QPointer<QWidget> window = created.form;
    if (!window) return;
    bool error = true;
    if (QMetaObject::invokeMethod(window, "pManageForm", Q_ARG(int, form), Q_ARG(int, vProcess)))
        QMetaObject::invokeMethod(window, "fErrorProcess", Q_RETURN_ARG(bool, error));
    if (!window) return;
    if (error) {
        delete window.data();
        return;
    }
    // Minimised and restored by itself, in front of this window, freed when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    pMakeChildWindow(window);
    saleWindow = window;
    window->show();
    window->raise();
    window->activateWindow();
    // The chooser has done its part once the document window is open: it does not stay behind it.
    close();
}

QWidget *TForm_Sal_TableDocuments::fSaleWindow()
{
    return saleWindow;
}
