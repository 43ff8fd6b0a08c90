#pragma once

// The data layer of a module's posting run, the same for every module: what a module configures (its
// staging table, its server functions, its rights, the system code of its standard descriptions and the
// columns its issue window shows) and the calls over it (send, take back, release, a line's supplementary
// description), the branches of an issue and the posting rights' twins. Every rule and right is held by
// the module's server functions; these only call them and throw SqlError with the server's message.

#include "data/Unit_Sql.h"
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct PostingTotals
{
    Money Debtor;
    Money Creditor;
};

// A staged field the issue window shows or reads, with its caption.
struct PostingField
{
    QString Field;
    QString Caption;
};

// The rights of a module's issue and take-back.
struct PostingRights
{
    int Issue = 0;
    int TakeBack = 0;
};
// Named where a module configures its posting, so that every right the code checks is found in one form.
constexpr PostingRights fPostingRights(int issue, int takeBack)
{
    return {issue, takeBack};
}

// One module's posting, configured once (see accounting/posting/README.md).
struct PostingModule
{
    // The user's staged lines: Company, UserID, AutoNumber, Error ('*'), DesError, CompleteDes (the only
    // column a user writes), RNCostCenter and RNProject, and the shown columns.
    QString StagingTable;
    // SELECT AdvertNo FROM <SendFunction>(company, [fiscal year,] date, des, arm, sort, selected)
    QString SendFunction;
    bool SendTakesFiscalYear = true;
    // SELECT Code, Message FROM <TakeBackFunction>(company, fiscal year, advert); 7 done.
    QString TakeBackFunction;
    // SELECT <ReleaseFunction>(company) when the window closes; empty when the run holds nothing.
    QString ReleaseFunction;
    PostingRights Rights;
    // Tbl_Main_StandardDes.SystemCode of the module's standard descriptions.
    int DesSystemCode = 0;
    // The grid's columns, in order (fStandardPostingColumns() unless the module shows others).
    QList<PostingField> Columns;
    // Group fields (detail-account groups) whose routes the footer names beside the accounts.
    QList<PostingField> RouteNames;
    // The staged columns that hold the key of a line's detail account, one per kind (empty: none): the footer
    // names the account by its key, as two kinds may share a code.
    QStringList FormalKeys;
    // One issue attempt per window: after a refusal too it offers neither issue nor refresh.
    bool OneAttempt = false;
};

// The voucher's header as the user gives it.
struct PostingVoucher
{
    QString Date;
    QString Des;
    int Arm = 0;
    bool Sort = true;
    bool Selected = true;
};

// Error, accounts, descriptions, amounts, currency and follow-up columns.
QList<PostingField> fStandardPostingColumns();
// The totals a build or regroup returns (SumDebtor, SumCreditor of its first row).
PostingTotals fPostingTotals(QSqlQuery &query);

// The staged lines as one voucher in one transaction; its reference.
int fSendStagedLines(const PostingModule &module, const PostingVoucher &voucher);
// A voucher of the session's fiscal year taken back in one transaction: 7 done, otherwise the code with
// its message and nothing changed.
int fTakeBackStagedVoucher(const PostingModule &module, int advertNo, QString *message);
// The hold released (a failure is not reported: the hold of a closed session holds nothing).
void pReleaseStagedLines(const PostingModule &module);
// The supplementary description of one of the user's lines (trimmed, at most 150 characters).
void pSetStagedCompleteDes(const PostingModule &module, const QVariant &autoNumber, const QString &text);

// The company's active branches (key, name), the branch list of a voucher's issue.
KeyNames fPostingArms();
// True when the user holds a twin of the right bound to a document kind (a purchasing clerk's for purchase
// invoices), so the server checks each document's kind.
bool fPostingRightTwinHeld(int right);
