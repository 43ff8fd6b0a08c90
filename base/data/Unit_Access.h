#pragma once

// Access rights of the logged-in user, the document guards built on them, and the password rules.
// Every check that cannot reach its answer refuses (with the standard SQL-error message).

#include <QString>
#include <QVariant>
#include <functional>

// Whether a user holds a right in a company. The central data module registers its rights lookup here
// when it is created; with none registered no right is held. Its refresh reads the kept rights again when
// the server's stamp of the session user's rights moved since they were read, and tells whether it did.
using RightsLookup = std::function<bool(int userId, int company, int stateIndex)>;
using RightsRefresh = std::function<bool()>;
void pSetRightsLookup(RightsLookup lookup, RightsRefresh refresh = {});
// Takes up rights given or taken away since the kept rights were read (by another session, after the
// log-in): when they changed they are read again and the menus are filtered again (the hook
// "TForm_Main.pRightsTakenUp"); true then. One small read when nothing changed; silent.
bool fTakeUpChangedRights();

// True when the action is NOT allowed. With localCheck the session's user must hold the right stateIndex
// in the session's company by the kept rights; before a refusal is told the kept rights are brought up to
// date (fTakeUpChangedRights) and asked again. A refusal is told with the no-permission message for
// actionText unless it is empty. serverCheck asks first for the replication server check
// (Rep.Fun_ServerCheckAccess, for recNo of tableName written "[schema].[table]") while replication is
// enabled: a record of another server, or a company whose servers name none as this one, refuses with its
// message, and so does a check that cannot be read.
bool fAccessDenied(const QString &actionText, int stateIndex, int recNo = 0, bool serverCheck = false,
                   const QString &tableName = {}, bool localCheck = true);
// Whether the session's user holds the right as the server holds it now (a right given or taken since the
// log-in counts at once), as the server's checks read it: the installation role holds every right. Silent;
// false when it cannot be read.
bool fHoldsRightNow(int stateIndex);
// Where a right is given: its path in the rights catalogue from its module down, as the rights window's
// tree shows it, as a sentence; empty for a right outside the catalogue or when the catalogue cannot be read.
QString fRightPlace(int stateIndex);
// The rights every report window checks before printing its report or exporting it to Excel.
namespace ReportRight {
constexpr int Excel = 30;
constexpr int Print = 31;
} // namespace ReportRight
// True when the session's user holds, in the session's company, every right that the user userId holds:
// only then may the session's user change that user (the server refuses it as well).
bool fRightsCovered(int userId);
// Operation and import locks; no operation is ever locked.
bool fOperationLocked(const QString &operationKey, bool showMessage);
bool fImportLocked(bool flag);

// Whether the session's user may do action ("Edit" or "Delete") on a document of ownerUserId in system.
bool fGroupUserAccess(const QString &ownerUserId, const QString &action, int system);
// "(" user "," other users ... ")": the users whose documents of system the session's user may see, for
// an IN condition.
QString fViewableUsers(int system);
// True when the documents the user listed for posting (Tbl_Clr_TempListRecNo) may be posted in system;
// otherwise shows why and returns false.
bool fCheckDocumentSystem(int company, const QString &system, const QString &kind);
// True (with a message) when a closing voucher of the fiscal year blocks issuing or deleting the voucher
// recNo of branch (empty or null: none).
bool fClosingDocumentExists(int recNo, const QVariant &branch);

// The old password hash: SHA-1 of the text's characters as one byte each (every character above 127 as
// "?"), in upper-case hexadecimal: the form Main.Fun_TakeLegacyPassword compares on the server.
QString fHashSHA1(const QString &text);
// The stored form of a password: an Argon2id hash (libsodium); empty when hashing failed.
QString fPasswordHash(const QString &password);
// The proofs of a typed password against a challenge of the server, one for each old form it may have been
// kept in (the SHA-1 form of name and password, the plain form): the HMAC-SHA-256 of the challenge keyed
// with that form, in lower-case hexadecimal. Neither tells the password or its form.
QStringList fLegacyPasswordProofs(const QString &challenge, const QString &userName, const QString &password);
// When the user's stored password is still in an old form (SHA-1 or plain) and the typed one matches it,
// moves the password to the user's role and stores its Argon2id hash; true when that happened. The server
// compares (Main.Fun_TakeLegacyPassword) the proofs made against its challenge, and takes the role's SCRAM
// verifier and the hash in that same call; neither the typed password nor a digest of it, nor the old
// form, is ever sent.
bool fTakeLegacyPassword(int company, int userId, const QString &userName, const QString &password);
// True when the password meets the session company's password rules.
bool fPasswordPolicy(const QString &password);
