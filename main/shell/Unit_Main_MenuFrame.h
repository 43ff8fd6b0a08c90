#pragma once

// The module menus. Each module gives its menu as data: groups in bar order, each with its items in link
// order, every one carrying the right that shows it (-1: always shown) and the way it opens its form. A
// module adds its groups once at start (ModuleMenus::pAdd); the main window builds one menu frame per
// module from them. Forms and routines are reached by name through the registry: an item whose form or
// routine no module offers is left out of the bar, as is a group left without items.

#include <QVariant>
#include <QWidget>
#include <functional>

class TNavBar;

enum class MenuWay
{
    Modal,       // create, prepare, show modally, free
    Single,      // one non-modal instance, found again by its design name
    Fresh,       // free the open instance, create and show a new one
    ClassDialog, // the class's own ShowForm (the hook "<class>.ShowForm") with the arguments
    Action,      // find or create as Single, run one of its actions, keep it
    FreshAction, // create, run one of its actions, free it
    Call,        // run a routine (a hook) without opening anything
    Locked,      // one non-modal window under the treasury lock (fLockedItem)
    VoucherForm  // the single voucher form, in the item's voucher mode
};

struct MenuItem
{
    QString name; // "NavBar_Item_<Name>"
    QString caption;
    int tag;
    MenuWay way;
    QString target; // the form's class name, or the hook of a Call
    QString action; // the form's action run by Action and FreshAction
    QVariantList arguments;
    // Sets the form's fields or calls its entry method before it is shown or its action runs.
    std::function<void(QWidget *form)> prepare;
    // Runs before anything is created; false refuses the click (the guard shows its own message).
    std::function<bool()> guard;
    // The session's VoucherFormMode the item sets first; restoreVoucherMode puts the earlier mode back
    // once the form is open.
    QString voucherMode;
    bool restoreVoucherMode = false;
    // The navigation bar's keyboard mode is switched off first, for forms that need the arrow keys.
    bool scrollLockOff = false;
    // Shown when the mouse rests on the item: tells apart items of one caption.
    QString hint;
    // A locked item's own words for the one-window refusal (the treasury menu's when empty).
    QString refusal;
};

// The ways to write an item; each takes the item's right, so none is made without one.
MenuItem fModalItem(const QString &name, const QString &caption, int tag, const QString &formClass,
                    std::function<void(QWidget *)> prepare = {});
MenuItem fSingleItem(const QString &name, const QString &caption, int tag, const QString &formClass,
                     std::function<void(QWidget *)> prepare = {});
MenuItem fFreshItem(const QString &name, const QString &caption, int tag, const QString &formClass);
MenuItem fClassDialogItem(const QString &name, const QString &caption, int tag, const QString &formClass,
                          const QVariantList &arguments = {});
MenuItem fActionItem(const QString &name, const QString &caption, int tag, const QString &formClass,
                     const QString &action, bool keepForm);
MenuItem fCallItem(const QString &name, const QString &caption, int tag, const QString &hook,
                   const QVariantList &arguments = {});
// A treasury window under the one-window lock: refused with the lock's message while another locked
// window is open. The lock belongs to the open window and ends only when that window closes, so no other
// item can free it meanwhile.
MenuItem fLockedItem(const QString &name, const QString &caption, int tag, const QString &formClass,
                     std::function<void(QWidget *)> prepare = {});
// The voucher form "Form_Acc_Document" in a voucher mode ("0" entry, "1" corrections, "2" kinds): the mode
// is set; a voucher form already open is left as it is; otherwise the keyboard mode is switched off and
// the form found or created and shown.
MenuItem fVoucherFormItem(const QString &name, const QString &caption, int tag, const QString &mode);
// The warehouse family's document-kind chooser for a kind list ("{1002}{1003}"), and its document form
// opened directly on one kind; both are offered by the warehouse module.
MenuItem fKindChooserItem(const QString &name, const QString &caption, int tag, const QString &kinds);
MenuItem fDocumentFormItem(const QString &name, const QString &caption, int tag, int kind);
// The item with the session's voucher mode set before it opens (and put back afterwards with restore).
MenuItem fInVoucherMode(MenuItem item, const QString &mode, bool restore);
// The item with the navigation bar's keyboard mode switched off first, for a form that needs the arrow keys.
MenuItem fKeyboardModeOff(MenuItem item);
// The item with a hint.
MenuItem fWithHint(MenuItem item, const QString &hint);
// The locked item with its menu's own one-window refusal.
MenuItem fWithRefusal(MenuItem item, const QString &refusal);

// Entry calls of forms that other modules build reach them by name: a field is a property of the form,
// an entry method the hook "<class>.<method>" called with the form first and then the arguments.
std::function<void(QWidget *)> fSetField(const char *field, const QVariant &value);
std::function<void(QWidget *)> fEntryCall(const QString &hook, const QVariantList &arguments);
// Both preparations, in order.
std::function<void(QWidget *)> fBoth(std::function<void(QWidget *)> first,
                                     std::function<void(QWidget *)> second);

struct MenuGroup
{
    QString name; // "NavBar_Group_<Name>"
    QString caption;
    int tag;
    QList<MenuItem> items;
};
MenuGroup fGroup(const QString &name, const QString &caption, int tag, const QList<MenuItem> &items);

namespace ModuleMenus {
// Appends groups to the menu of the frame class ("TFrame_Acc_Main").
void pAdd(const QString &frameClass, const QList<MenuGroup> &groups);
QList<MenuGroup> fGroups(const QString &frameClass);
// The frame classes that have a menu.
QStringList fFrameClasses();
// Runs once the frame's bar is built from the data, for what its module adds at that moment (items or
// captions that depend on the user or the company).
void pAddFinish(const QString &frameClass, std::function<void(TNavBar *bar, QWidget *mainWindow)> finish);
void pClear();
// Takes one frame's menu away (a test's own menu beside the modules').
void pRemove(const QString &frameClass);
} // namespace ModuleMenus

// Whether a module offers what the item opens or calls.
bool fMenuItemAvailable(const MenuItem &item);
// Opens the item's form (or runs its routine) the item's way; owner owns the forms it creates.
void pOpenMenuItem(const MenuItem &item, QWidget *owner);

// The treasury window that holds the one-window lock now, if any.
QWidget *fTreasuryLockHolder();

// The open window of that design name ("Form_Acc_Document"), if any.
QWidget *fFindForm(const QString &designName);
// A class's design name: the class name without its leading "T".
QString fDesignName(const QString &className);

// A module's menu frame: hidden until the module is chosen, holding one navigation bar built from the
// module's menu.
class TFrame_Menu : public QWidget
{
    Q_OBJECT
public:
    TFrame_Menu(const QString &frameClass, const QString &navBarName, QWidget *mainWindow);
    TNavBar *NavBar;
};
