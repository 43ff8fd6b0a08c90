#include "documents/Unit_Clr_TableDocuments.h"

#include "controls/MyDisplayPosition.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_SortingProgress.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_WindowPlaces.h"
#include "shell/Unit_Main.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSqlQuery>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The kind an item stands for.
constexpr int KindRole = Qt::UserRole;
// The icon index of the warehouse's large images.
constexpr int IconRole = Qt::UserRole + 1;

QPointer<TForm_Clr_TableDocuments> &chooser()
{
    static QPointer<TForm_Clr_TableDocuments> form;
    return form;
}

// The service purchases and the purchase invoice have windows of their own (purchasing).
QString fOtherWindow(int kind)
{
    switch (kind) {
    case 1013:
    case 1014:
    case 1016:
    case 1017:
    case 1091:
    case 1092:
        return QStringLiteral("TForm_Buy_BuyDocuments");
    case 1169:
        return QStringLiteral("TForm_Buy_BuyDailyDocuments");
    default:
        return {};
    }
}
} // namespace

TForm_Clr_TableDocuments::TForm_Clr_TableDocuments(QWidget *parent) : QDialog(parent)
{
    // A window of its own, not one kept above the main window: the document windows opened from it come
    // in front of it.
    pMakeChildWindow(this);
    setObjectName(QStringLiteral("Form_Clr_TableDocuments"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(false);
    StaticText_Caption = new QLabel(this);
    StaticText_Caption->setObjectName(QStringLiteral("StaticText_Caption"));
    StaticText_Caption->setStyleSheet(QStringLiteral("color: blue"));
    StaticText_Caption->setAlignment(Qt::AlignCenter);
    ListView_Documents = new QListWidget(this);
    ListView_Documents->setObjectName(QStringLiteral("ListView_Documents"));
    ListView_Documents->setViewMode(QListView::IconMode);
    ListView_Documents->setResizeMode(QListView::Adjust);
    ListView_Documents->setMovement(QListView::Static);
    ListView_Documents->setIconSize(QSize(32, 32));
    // One kind a line, its whole name under its icon (the height grows 90 points a kind).
    ListView_Documents->setWordWrap(true);
    ListView_Documents->setGridSize(QSize(170, 86));
    setFixedWidth(190);
    ListView_Documents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ListView_Documents, &QListWidget::itemDoubleClicked, this,
            &TForm_Clr_TableDocuments::ListView_DocumentsDblClick);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(StaticText_Caption);
    layout->addWidget(ListView_Documents);

    auto *position = new TMyDisplayPosition(this);
    position->Stuff = parent;
    position->Active = parent != nullptr;
    position->Vertically = vTop;
    position->Horizontally = hRight;
    position->ExVert = 20;
    position->ExHorz = -2;
}

TForm_Clr_TableDocuments *TForm_Clr_TableDocuments::pCreateForm()
{
    if (!chooser()) chooser() = new TForm_Clr_TableDocuments(Form_Main());
    return chooser();
}

void TForm_Clr_TableDocuments::pManagerForm(const QString &vCaption, const QString &TableIndex)
{
    StaticText_Caption->setText(vCaption);
    setWindowTitle(vCaption);
    pFill(TableIndex);
    show();
    raise();
}

void TForm_Clr_TableDocuments::pFill(const QString &TableIndex)
{
    ListView_Documents->clear();
    try {
        for (const int kind : fKindList(TableIndex)) {
            const ClrKindRights rights = CellarDocumentsData::fKindRights(kind);
            if (!fHoldsRight(rights.View)) continue;
            // A kind without its settings row still gets an item, with an empty caption.
            const std::optional<ClrKindSettings> settings = CellarDocumentsData::fKindSettings(kind);
            const QString name = settings ? settings->NameKind : QString();
            auto *item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), name);
            item->setData(KindRole, kind);
            item->setData(IconRole, rights.Icon);
            ListView_Documents->addItem(item);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    const int height = ListView_Documents->count() * 90 + 50;
    setMinimumHeight(height);
    setMaximumHeight(height);
    resize(width(), height);
}

void TForm_Clr_TableDocuments::ListView_DocumentsDblClick()
{
    const QListWidgetItem *item = ListView_Documents->currentItem();
    if (!item) return;
    // The chooser has done its part once the document window is open: it does not stay behind it.
    if (fOpenKind(item->data(KindRole).toInt(), parentWidget())) close();
}

bool TForm_Clr_TableDocuments::fOpenKind(int kind, QWidget *owner, int recNo)
{
    // Rows left in the staging table mean a warehouse document is being entered; a check that cannot be
    // made refuses too.
    try {
        if (CellarDocumentsData::fStagingInUse()) {
            pMsgError(CellarDocumentsData::fStagingInUseText());
            return false;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    const QString other = fOtherWindow(kind);
    if (!other.isEmpty()) {
        QWidget *form = Registry::fCreateForm(other, owner).form;
        if (!form) return false;
        form->setAttribute(Qt::WA_DeleteOnClose);
        // A window not prepared goes by itself (the hook's); one no module prepares goes here.
        const QVariant managed = Registry::fCallHook(other + QStringLiteral(".pManageForm"),
                                                     {QVariant::fromValue<QObject *>(form), kind, recNo});
        if (!managed.toBool()) {
            if (!managed.isValid()) form->deleteLater();
            return false;
        }
        pMakeChildWindow(form);
        form->show();
        return true;
    }
    // The server reads a kind's documents only for a user who holds its view, insert or edit right.
    try {
        const ClrKindRights rights = CellarDocumentsData::fKindRights(kind);
        if (!fHoldsRight(rights.View) && !fHoldsRight(rights.Insert) && !fHoldsRight(rights.Edit)) {
            pMsgNoPermission(QStringLiteral("مشاهده"));
            return false;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    // One document window at a time: the open one is closed (and released) first.
    if (auto *previous = TForm_Clr_CellarDocuments::fOpenWindow()) {
        if (!previous->close()) return false;
    }
    auto *form = new TForm_Clr_CellarDocuments(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    pPermissionOperation(kind, form);
    if (!form->pManageForm(kind)) {
        delete form;
        return false;
    }
    // Minimised and restored by itself, never with the whole program.
    pMakeChildWindow(form);
    form->show();
    form->raise();
    form->activateWindow();
    return true;
}

void TForm_Clr_TableDocuments::pPermissionOperation(int vIndexKind,
                                                    TForm_Clr_CellarDocuments *Form_CellarDocuments)
{
    Form_CellarDocuments->vIndexOk_Value = ConfirmQuantityRight;
    const ClrKindRights rights = CellarDocumentsData::fKindRights(vIndexKind);
    Form_CellarDocuments->vIndexInsert = rights.Insert;
    Form_CellarDocuments->vIndexEdit = rights.Edit;
    Form_CellarDocuments->vIndexDelete = rights.Delete;
    Form_CellarDocuments->vIndexPricer = rights.Pricing;
    Form_CellarDocuments->vIndexMoein = rights.Account;
}

bool fHoldsRight(int right)
{
    return right > 0 && !fAccessDenied(QString(), right);
}

QList<int> fKindList(const QString &text)
{
    QList<int> kinds;
    QString code;
    bool open = false;
    for (const QChar c : text) {
        if (c == u'{') {
            code.clear();
            open = true;
        } else if (c == u'}') {
            if (open) kinds << code.trimmed().toInt();
            open = false;
        } else {
            code += c;
        }
    }
    return kinds;
}

void pRegisterKindChooser()
{
    Registry::pRegisterFormClass<TForm_Clr_SortingProgress>("TForm_Clr_SortingProgress");
    Registry::pRegisterHook(QStringLiteral("TForm_Clr_TableDocuments.pManagerForm"),
                            [](const QVariantList &a) {
                                TForm_Clr_TableDocuments::pCreateForm()->pManagerForm(a.value(0).toString(),
                                                                                      a.value(1).toString());
                                return QVariant();
                            });
    Registry::pRegisterHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowKind"), [](const QVariantList &a) {
        return QVariant(TForm_Clr_TableDocuments::fOpenKind(a.value(0).toInt(), Form_Main()));
    });
    // A stored document (kind, RecNo) shown in the window of its kind.
    Registry::pRegisterHook(
        QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"), [](const QVariantList &a) {
            const int kind = a.value(0).toInt();
            if (!TForm_Clr_TableDocuments::fOpenKind(kind, Form_Main(), a.value(1).toInt()))
                return QVariant(false);
            if (!fOtherWindow(kind).isEmpty()) return QVariant(true);
            if (TForm_Clr_CellarDocuments *window = TForm_Clr_CellarDocuments::fOpenWindow())
                window->pShowDocument(a.value(1).toInt());
            return QVariant(true);
        });
}
