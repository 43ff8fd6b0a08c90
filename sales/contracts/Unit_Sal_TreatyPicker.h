#pragma once

// The contract a sale document names, as its header offers it: an active contract of the company with
// lines, made with the document's customer and, when the document names a project, for that project. The
// save holds the same (Sal.Trg_HeadDocument_Treaty).

#include <QString>
#include <optional>

class QWidget;

namespace SaleTreaty {
struct Pick
{
    int recNo = 0;
    QString number;
    QString name;
};

// The pick list "ليست قرادادها" of the contracts offered; none when nothing was chosen. A database error is
// shown.
std::optional<Pick> fPick(QWidget *owner, int customer, int project);
// The contract offered with that number, none when there is none.
std::optional<Pick> fFind(const QString &number, int customer, int project);
// What is still open of the contract's items into the session's sale row buffer after its last row, for a
// document of the form and process (`recNo` the stored document being changed, 0 a new one): the number of
// rows added. A refusal throws as the save's do (SaleDocumentRefused, SqlError).
int fFillRows(int process, int form, int treaty, int recNo);
} // namespace SaleTreaty
