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
} // namespace SaleTreaty
