#pragma once

// The start of the purchasing window tests. Header only: it needs the shell, which only the window tests
// link.

#include "../sales/documents/SaleWindowSession.h"
#include "FormMessages.h"
#include "Unit_Buy_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

namespace PurchaseWindowSession {
// A fresh installation's first administrator logged in with every module's windows registered up to
// purchasing; the session works in 1403.
inline bool fOpenAsAdministrator(AdministratorSession &session)
{
    return SaleWindowSession::fOpenAsAdministrator(session, pRegisterPurchasingModule);
}

// The main connection as the user (0: the administrator), the session's rights read again.
inline void pConnect(AdministratorSession &session, int user, const QString &password)
{
    QCOMPARE(UserRoles::fConnectAs(1, user, password), QString());
    Session.UserCode = user;
    QVERIFY(session.dm->CADO_DefineAccessUser());
}

// The purchase invoice window prepared, shown and active.
inline std::unique_ptr<TForm_Buy_BuyDailyDocuments> fOpenInvoice(AdministratorSession &session)
{
    auto window = std::make_unique<TForm_Buy_BuyDailyDocuments>(session.mainWindow.get());
    window->pManageForm(1169);
    window->show();
    window->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
    return window;
}

// What the window told the user, with the detail of each message.
inline QString fTold()
{
    QStringList told;
    for (const ShownDialog &d : ScriptedResponder::shown())
        if (d.kind != QLatin1String("Balloon"))
            told << (d.detail.isEmpty() ? d.text : d.text + u' ' + d.detail);
    return told.join(u'|');
}

// Types a value into a cell of the current row as the grid does, and closes its editor.
inline void pType(TSal_TradeRows *rows, int column, const QString &text)
{
    TMyDBGrid *grid = rows->MyDBGrid_Exportation;
    grid->setFocus();
    grid->SetSelectedIndex(column);
    const QModelIndex cell = grid->currentIndex();
    QVERIFY(cell.isValid());
    static_cast<QAbstractItemView *>(grid)->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    Q_EMIT grid->itemDelegate()->commitData(editor);
    Q_EMIT grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Chooses, in the next pick list, the row whose field holds the text, and confirms; what it offered.
inline void pPick(const QString &field, const QString &text, QStringList *offered, QString *title = nullptr)
{
    QTimer::singleShot(0, qApp, [=] {
        auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
        QVERIFY(list);
        if (title) *title = list->StaticText_Title->text();
        int chosen = -1;
        for (int r = 0; r < list->ADO_MultiList->recordCount(); ++r) {
            const QString value = list->ADO_MultiList->valueAt(r, field).toString();
            *offered << value;
            if (value == text) chosen = r;
        }
        QVERIFY(chosen >= 0);
        list->ADO_MultiList->setRecNo(chosen + 1);
        list->AclOk->trigger();
    });
}
} // namespace PurchaseWindowSession
