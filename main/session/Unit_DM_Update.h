#pragma once

// The upgrade sets with their steps in order, the program's patch level, and the run before the log-in.

#include "session/SchemaPatchRunner.h"

// The sets in the order they run.
const QList<PatchSet> &fPatchSets();

// The program's level as the log-in form's status bar shows it: "404.1726".
QString fProgramPatchLevel();

// What the log-in says when the database needs work that only the installation's role may do (an upgrade,
// the first administrator) and that role is out of reach.
inline const QString NeedsAdministratorText =
    QStringLiteral("پایگاه داده باید ابتدا توسط مدیر آن آماده شود؛ لطفا با مدیر پایگاه داده تماس بگیرید.");
// What it says on a site's client computer, on the installation's log-in role, when the database has no
// user yet: the site's installer makes the first administrator.
inline const QString FirstAdministratorByInstallerText =
    QStringLiteral("مدير سيستم هنوز تعریف نشده است؛ مدیر پایگاه داده باید او را با برنامه نصب "
                   "tarvanel-dbsetup --first-administrator تعریف کند.");
// What it says when the server's calculation functions are missing or of another build of the program.
inline const QString NeedsCalcFunctionsText =
    QStringLiteral("توابع محاسبه پایگاه داده (Calc) نصب نیستند یا با این نسخه برنامه نمی‌خوانند؛ مدیر سرور "
                   "باید گام "
                   "ابرکاربر database/superuser/calc را با ماژول همین نسخه اجرا کند.");
// What it says when the superuser step that makes the users' roles has not been run on the database.
inline const QString NeedsRoleFunctionsText =
    QStringLiteral("توابع ساخت نقش کاربران پایگاه داده (Roles) نصب نیستند؛ مدیر سرور باید گام ابرکاربر "
                   "database/superuser/roles را اجرا کند.");
// What it says when a newer program has brought the database up: this one changes nothing and ends.
inline const QString NewerDatabaseText =
    QStringLiteral("پایگاه داده با نسخه جدیدتری از برنامه بروز رسانی شده است و این نسخه با آن کار نمی کند؛ "
                   "برنامه را به نسخه جدید بروز کنید.");

// Whether the connection's database is a UTF-8 one with the Persian collation, so that Persian sorts and
// compares as Persian; the installer and the log-in refuse any other.
bool fPersianCollation(const QSqlDatabase &db);

// Whether the connection runs as an installation's log-in role (a member of tarvanel_logins), on which a
// site's client computers work before a user's own role is known. Asked of the catalogue alone, so that it
// holds on a database of any level.
bool fIsLogInRole(const QSqlDatabase &db);

// Brings the database up before anyone logs in, on a connection of its own, with the notifications and
// the list of failures. A database too old to take up, one with work pending under a role that may not
// change it, and one the installer has not brought complete to this program's schema level (a failed run,
// or one stopped half-way) show the error and end the program: false then.
bool fRunPatchAtLogIn();

// The list of one phase's failures, shown modally.
void ShowErrorRunPatch(const QList<PatchFailure> &failures);
