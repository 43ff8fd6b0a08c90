#pragma once

// Drives the treasury windows' picker of the sales module's customer receipts as a user does.

#include "cheques/Unit_Exr_Instrument.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTimer>
#include <functional>

namespace SaleReceiptPicker {
inline const QString Caption = QStringLiteral("لیست وصولی های مشتری");

// The window's picker, null while it is not offered.
inline QAction *fOffered(const TForm_Exr_Instrument &form)
{
    for (QAction *action : form.vKindActions)
        if (action->text() == Caption) return action;
    return nullptr;
}

// A new document of box C01 on 1403/02/01 from the party.
inline void pStart(TForm_Exr_Instrument &form, int party)
{
    form.AclNew->trigger();
    form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
    form.MyEdit_CodeCash->setText(QStringLiteral("C01"));
    form.pFindCash();
    form.pSetFormal(party);
}

// Opens the picker and chooses its first rows (all of them when rows is negative); the field of each
// offered row, in the list's order.
inline QStringList fPick(QAction *list, const QString &field, int rows = -1)
{
    QStringList offered;
    std::function<void()> choose = [&choose, &offered, &field, rows] {
        auto *picker = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
        if (!picker) return QTimer::singleShot(10, choose);
        DataSet &listed = *picker->ADO_MultiList;
        for (int row = 0; row < listed.recordCount(); ++row) {
            offered << listed.valueAt(row, field).toString();
            if (rows < 0 || row < rows)
                picker->MyDBGrid_ListMulti->selectionModel()->select(
                    listed.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        picker->AclOk->trigger();
    };
    QTimer::singleShot(0, choose);
    // The picker shown for real, to be driven.
    ScriptedResponder::stop();
    list->trigger();
    ScriptedResponder::start();
    return offered;
}
} // namespace SaleReceiptPicker
