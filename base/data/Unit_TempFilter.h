#pragma once

// Tbl_Main_TempFilter holds the rows users choose in selection lists: the list items of the general filter
// dialog, and the selection pages of the voucher review, warehouse, sales, costing and shop filters. It is
// one table for every user, so its rows belong to a window, not to a user: each window that writes there
// holds one TempFilterKey and keys every row it writes by that FilterID, beside Company, UserID, its own
// ItemIndex (the list the row belongs to) and RecNo (the chosen row's key as text; where a window has no
// key of its own, its Field1). Reads, subqueries and deletes name the FilterID, never the company and user
// alone, so two windows of one user (on one computer or two) never see or clear each other's rows.
//
// The rows are cleared where a window clears its choices (pClear, for one list or all) and when the window
// ends (the key's destructor). Rows of a program that ended without that are removed for the company and
// user whenever a new key is handed out: their SessionPid (the writing connection's server process, the
// column's default) no longer runs.

#include <QString>
#include <QtGlobal>

class TempFilterKey
{
public:
    // A FilterID no other window holds (from Seq_Main_TempFilter); throws SqlError when the database
    // refuses.
    TempFilterKey();
    // Removes the rows of this FilterID.
    ~TempFilterKey();
    TempFilterKey(const TempFilterKey &) = delete;
    TempFilterKey &operator=(const TempFilterKey &) = delete;

    qint64 id() const { return vFilterID; }
    // Removes the rows of list itemIndex, or of every list when itemIndex is negative; throws SqlError.
    void pClear(int itemIndex = -1) const;
    // "(Select <column> From Tbl_Main_TempFilter Where FilterID = .. And ItemIndex = ..)" for a caller's
    // " In " or " Not In " condition; column is RecNo or Field1 to Field4.
    QString fChosen(int itemIndex, const QString &column = QStringLiteral("RecNo")) const;

private:
    qint64 vFilterID = 0;
};
