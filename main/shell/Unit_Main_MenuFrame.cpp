#include "shell/Unit_Main_MenuFrame.h"
#include "forms/Unit_Application.h"

#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_WindowPlaces.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QHash<QString, QList<MenuGroup>> &menus()
{
    static QHash<QString, QList<MenuGroup>> registered;
    return registered;
}

QHash<QString, QList<std::function<void(TNavBar *, QWidget *)>>> &finishes()
{
    static QHash<QString, QList<std::function<void(TNavBar *, QWidget *)>>> registered;
    return registered;
}

MenuItem fItem(const QString &name, const QString &caption, int tag, MenuWay way, const QString &target)
{
    return MenuItem{name, caption, tag, way, target, {}, {}, {}};
}

QString fShowFormHook(const QString &formClass)
{
    return formClass + QStringLiteral(".ShowForm");
}

QWidget *fCreate(const MenuItem &item, QWidget *owner)
{
    QWidget *form = Registry::fCreateForm(item.target, owner).form;
    if (!form) return nullptr;
    if (form->objectName().isEmpty()) form->setObjectName(fDesignName(item.target));
    if (item.prepare) item.prepare(form);
    return form;
}

void pRunAction(QWidget *form, const QString &action)
{
    if (auto *run = form->findChild<QAction *>(action)) run->trigger();
}

void pShowNonModal(QWidget *form)
{
    pMakeChildWindow(form);
    form->show();
    form->raise();
    form->activateWindow();
}

QPointer<QWidget> &treasuryLock()
{
    static QPointer<QWidget> holder;
    return holder;
}

void pOpenLocked(const MenuItem &item, QWidget *owner)
{
    QWidget *open = fFindForm(fDesignName(item.target));
    if (fTreasuryLockHolder() || (open && open->isVisible())) {
        pMsgError(item.refusal.isEmpty()
                      ? QStringLiteral("شما نمی توانید به صورت همزمان روی دو فرم خزانه فعالیت کنید")
                      : item.refusal);
        return;
    }
    delete open; // a closed window kept hidden
    QWidget *form = fCreate(item, owner);
    if (!form) return;
    form->setAttribute(Qt::WA_DeleteOnClose);
    treasuryLock() = form;
    pShowNonModal(form);
}

void pOpenSingle(const MenuItem &item, QWidget *owner)
{
    if (QWidget *open = fFindForm(fDesignName(item.target))) {
        if (item.prepare) item.prepare(open);
        pShowNonModal(open);
    } else if (QWidget *form = fCreate(item, owner)) {
        pShowNonModal(form);
    }
}

void pScrollLockOff()
{
    if (TForm_Main *mainWindow = Form_Main()) mainWindow->ScrollLockOFF();
}
} // namespace

MenuItem fModalItem(const QString &name, const QString &caption, int tag, const QString &formClass,
                    std::function<void(QWidget *)> prepare)
{
    MenuItem item = fItem(name, caption, tag, MenuWay::Modal, formClass);
    item.prepare = std::move(prepare);
    return item;
}

MenuItem fSingleItem(const QString &name, const QString &caption, int tag, const QString &formClass,
                     std::function<void(QWidget *)> prepare)
{
    MenuItem item = fItem(name, caption, tag, MenuWay::Single, formClass);
    item.prepare = std::move(prepare);
    return item;
}

MenuItem fFreshItem(const QString &name, const QString &caption, int tag, const QString &formClass)
{
    return fItem(name, caption, tag, MenuWay::Fresh, formClass);
}

MenuItem fClassDialogItem(const QString &name, const QString &caption, int tag, const QString &formClass,
                          const QVariantList &arguments)
{
    MenuItem item = fItem(name, caption, tag, MenuWay::ClassDialog, formClass);
    item.arguments = arguments;
    return item;
}

MenuItem fActionItem(const QString &name, const QString &caption, int tag, const QString &formClass,
                     const QString &action, bool keepForm)
{
    MenuItem item = fItem(name, caption, tag, keepForm ? MenuWay::Action : MenuWay::FreshAction, formClass);
    item.action = action;
    return item;
}

MenuItem fCallItem(const QString &name, const QString &caption, int tag, const QString &hook,
                   const QVariantList &arguments)
{
    MenuItem item = fItem(name, caption, tag, MenuWay::Call, hook);
    item.arguments = arguments;
    return item;
}

MenuItem fLockedItem(const QString &name, const QString &caption, int tag, const QString &formClass,
                     std::function<void(QWidget *)> prepare)
{
    MenuItem item = fItem(name, caption, tag, MenuWay::Locked, formClass);
    item.prepare = std::move(prepare);
    return item;
}

MenuItem fVoucherFormItem(const QString &name, const QString &caption, int tag, const QString &mode)
{
    MenuItem item = fItem(name, caption, tag, MenuWay::VoucherForm, QStringLiteral("TForm_Acc_Document"));
    item.voucherMode = mode;
    return item;
}

MenuItem fKindChooserItem(const QString &name, const QString &caption, int tag, const QString &kinds)
{
    return fCallItem(name, caption, tag, QStringLiteral("TForm_Clr_TableDocuments.pManagerForm"),
                     {caption, kinds});
}

MenuItem fDocumentFormItem(const QString &name, const QString &caption, int tag, int kind)
{
    return fCallItem(name, caption, tag, QStringLiteral("TForm_Clr_CellarDocuments.pShowKind"), {kind});
}

MenuItem fInVoucherMode(MenuItem item, const QString &mode, bool restore)
{
    item.voucherMode = mode;
    item.restoreVoucherMode = restore;
    return item;
}

MenuItem fKeyboardModeOff(MenuItem item)
{
    item.scrollLockOff = true;
    return item;
}

MenuItem fWithHint(MenuItem item, const QString &hint)
{
    item.hint = hint;
    return item;
}

MenuItem fWithRefusal(MenuItem item, const QString &refusal)
{
    item.refusal = refusal;
    return item;
}

std::function<void(QWidget *)> fSetField(const char *field, const QVariant &value)
{
    return [field, value](QWidget *form) { form->setProperty(field, value); };
}

std::function<void(QWidget *)> fEntryCall(const QString &hook, const QVariantList &arguments)
{
    return [hook, arguments](QWidget *form) {
        Registry::fCallHook(hook, QVariantList{QVariant::fromValue<QObject *>(form)} + arguments);
    };
}

std::function<void(QWidget *)> fBoth(std::function<void(QWidget *)> first,
                                     std::function<void(QWidget *)> second)
{
    return [first, second](QWidget *form) {
        first(form);
        second(form);
    };
}

MenuGroup fGroup(const QString &name, const QString &caption, int tag, const QList<MenuItem> &items)
{
    return MenuGroup{name, caption, tag, items};
}

QWidget *fTreasuryLockHolder()
{
    QWidget *holder = treasuryLock();
    return holder && holder->isVisible() ? holder : nullptr;
}

namespace ModuleMenus {
void pAdd(const QString &frameClass, const QList<MenuGroup> &groups)
{
    menus()[frameClass] << groups;
}

QList<MenuGroup> fGroups(const QString &frameClass)
{
    return menus().value(frameClass);
}

QStringList fFrameClasses()
{
    return menus().keys();
}

void pAddFinish(const QString &frameClass, std::function<void(TNavBar *bar, QWidget *mainWindow)> finish)
{
    finishes()[frameClass] << std::move(finish);
}

void pClear()
{
    menus().clear();
    finishes().clear();
}

void pRemove(const QString &frameClass)
{
    menus().remove(frameClass);
    finishes().remove(frameClass);
}
} // namespace ModuleMenus

bool fMenuItemAvailable(const MenuItem &item)
{
    switch (item.way) {
    case MenuWay::ClassDialog:
        return Registry::fHasHook(fShowFormHook(item.target));
    case MenuWay::Call:
        return Registry::fHasHook(item.target);
    default:
        return Registry::fHasForm(item.target);
    }
}

void pOpenMenuItem(const MenuItem &item, QWidget *owner)
{
    // Rights changed since they were read are taken up here; an item whose right was taken away opens no
    // more.
    if (fTakeUpChangedRights() && item.tag != -1 && fAccessDenied(QStringLiteral("مشاهده"), item.tag)) return;
    if (item.guard && !item.guard()) return;
    const QString designName = fDesignName(item.target);
    const QString voucherMode = Session.VoucherFormMode;
    if (!item.voucherMode.isEmpty()) Session.VoucherFormMode = item.voucherMode;
    if (item.scrollLockOff) pScrollLockOff();
    switch (item.way) {
    case MenuWay::Modal: {
        std::unique_ptr<QWidget> form(fCreate(item, owner));
        if (auto *dialog = qobject_cast<QDialog *>(form.get())) fShowFormModal(*dialog);
        break;
    }
    case MenuWay::Single:
        pOpenSingle(item, owner);
        break;
    case MenuWay::VoucherForm:
        if (fFindForm(designName)) break; // the mode stays set
        pScrollLockOff();
        pOpenSingle(item, owner);
        break;
    case MenuWay::Locked:
        pOpenLocked(item, owner);
        break;
    case MenuWay::Fresh:
        delete fFindForm(designName);
        if (QWidget *form = fCreate(item, owner)) pShowNonModal(form);
        break;
    case MenuWay::ClassDialog:
        Registry::fCallHook(fShowFormHook(item.target), item.arguments);
        break;
    case MenuWay::Action: {
        QWidget *form = fFindForm(designName);
        if (!form) form = fCreate(item, owner);
        if (form) pRunAction(form, item.action);
        break;
    }
    case MenuWay::FreshAction: {
        std::unique_ptr<QWidget> form(fCreate(item, owner));
        if (form) pRunAction(form.get(), item.action);
        break;
    }
    case MenuWay::Call:
        Registry::fCallHook(item.target, item.arguments);
        break;
    }
    if (item.restoreVoucherMode) Session.VoucherFormMode = voucherMode;
}

QWidget *fFindForm(const QString &designName)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == designName) return window;
    return nullptr;
}

QString fDesignName(const QString &className)
{
    return className.startsWith(u'T') ? className.mid(1) : className;
}

TFrame_Menu::TFrame_Menu(const QString &frameClass, const QString &navBarName, QWidget *mainWindow)
    : QWidget(mainWindow), NavBar(new TNavBar(navBarName, this))
{
    setObjectName(fDesignName(frameClass));
    setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(NavBar);
    QFont bold = font();
    bold.setBold(true);
    NavBar->setFont(bold);

    for (const MenuGroup &groupItems : ModuleMenus::fGroups(frameClass)) {
        TNavBarGroup *group = nullptr;
        for (const MenuItem &item : groupItems.items) {
            if (!fMenuItemAvailable(item)) continue;
            if (!group) group = NavBar->addGroup(groupItems.name, groupItems.caption, groupItems.tag);
            QPushButton *link = group->addLink(item.name, item.caption, item.tag);
            if (!item.hint.isEmpty()) link->setToolTip(item.hint);
            connect(link, &QPushButton::clicked, this,
                    [item, mainWindow] { pOpenMenuItem(item, mainWindow); });
        }
    }
    for (const auto &finish : finishes().value(frameClass))
        finish(NavBar, mainWindow);
}
