#include "data/Unit_Access.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <sodium.h>

namespace {
RightsLookup &rightsLookup()
{
    static RightsLookup lookup;
    return lookup;
}

RightsRefresh &rightsRefresh()
{
    static RightsRefresh refresh;
    return refresh;
}

bool fKeptRight(int stateIndex)
{
    const RightsLookup &lookup = rightsLookup();
    return lookup && lookup(Session.UserCode, Session.CompanyCode, stateIndex);
}

// Runs a check's query; a failure is told with the standard SQL-error message and reaches the caller as
// no result, so that the check can refuse.
std::optional<QSqlQuery> fCheckQuery(const QString &sql, const QVariantList &values)
{
    try {
        return fOpenQuery(sql, values);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return std::nullopt;
    }
}

} // namespace

QString fRightPlace(int stateIndex)
{
    if (stateIndex <= 0) return {};
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Main.Fun_RightPlace(?)"), {stateIndex});
        return q.next() ? q.value(0).toString() : QString();
    } catch (const SqlError &) {
        return {};
    }
}

void pSetRightsLookup(RightsLookup lookup, RightsRefresh refresh)
{
    rightsLookup() = std::move(lookup);
    rightsRefresh() = std::move(refresh);
}

bool fTakeUpChangedRights()
{
    const RightsRefresh &refresh = rightsRefresh();
    if (!refresh || !refresh()) return false;
    Registry::fCallHook(QStringLiteral("TForm_Main.pRightsTakenUp"));
    return true;
}

bool fAccessDenied(const QString &actionText, int stateIndex, int recNo, bool serverCheck,
                   const QString &tableName, bool localCheck)
{
    if (serverCheck && Session.MultiServerMode) {
        // A check that cannot be read refuses.
        auto q =
            fCheckQuery(QStringLiteral("SELECT RecNo FROM Rep.Fun_ServerCheckAccess(?, ?, ?, ?) LIMIT 1"),
                        {Session.CompanyCode, stateIndex, recNo, tableName});
        if (!q) return true;
        if (!q->next()) {
            if (!actionText.isEmpty())
                pMsgError(QStringLiteral("سرور جاري اجازه انجام چنين عملياتي را ندارد."));
            return true;
        }
        if (q->value(0).toInt() < 0) {
            if (!actionText.isEmpty())
                pMsgError(QStringLiteral("این اطلاعات برای دیگر شعب ارسال شده امکان تغییر نیست"));
            return true;
        }
    }
    if (!localCheck || fKeptRight(stateIndex)) return false;
    if (actionText.isEmpty()) return true;
    // A right given since the kept rights were read counts; one still missing is told with where it is given.
    if (fTakeUpChangedRights() && fKeptRight(stateIndex)) return false;
    pMsgNoPermission(actionText, fRightPlace(stateIndex));
    return true;
}

bool fHoldsRightNow(int stateIndex)
{
    return fSqlValue(QStringLiteral("SELECT Main.Fun_HasRight(?) OR Main.Fun_IsInstallationRole()"),
                     {stateIndex}) == QLatin1String("true");
}

bool fRightsCovered(int userId)
{
    auto q = fCheckQuery(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Main_DefineAccessUser t WHERE t.Company = ? AND t.UserID = ? "
            "AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser c WHERE c.Company = t.Company "
            "AND c.UserID = ? AND c.StateIndex = t.StateIndex) LIMIT 1"),
        {Session.CompanyCode, userId, Session.UserCode});
    return q && !q->next();
}

bool fOperationLocked(const QString &operationKey, bool showMessage)
{
    return false;
}

bool fImportLocked(bool flag)
{
    return false;
}

bool fGroupUserAccess(const QString &ownerUserId, const QString &action, int system)
{
    bool numeric = ownerUserId.isEmpty();
    const int ownerId = numeric ? 0 : ownerUserId.toInt(&numeric);
    if (!numeric) return false;
    if (ownerId == Session.UserCode) return true;
    auto q = fCheckQuery(QStringLiteral("SELECT AccessEdit, AccessDelete FROM Tbl_Main_GroupUser "
                                        "WHERE Company = ? AND UserID = ? AND UserView = ? AND System = ?"),
                         {Session.CompanyCode, Session.UserCode, ownerId, system});
    if (!q || !q->next()) return false;
    if (action == QLatin1String("Edit")) return q->value(0).toInt() == 1;
    if (action == QLatin1String("Delete")) return q->value(1).toInt() == 1;
    return false;
}

QString fViewableUsers(int system)
{
    QString users = QString::number(Session.UserCode);
    if (auto q = fCheckQuery(QStringLiteral("SELECT UserView FROM Tbl_Main_GroupUser WHERE Company = ? "
                                            "AND UserID = ? AND AccessView = 1 AND System = ?"),
                             {Session.CompanyCode, Session.UserCode, system}))
        while (q->next())
            users += u',' + QString::number(q->value(0).toInt());
    return u'(' + users + u')';
}

bool fCheckDocumentSystem(int company, const QString &system, const QString &kind)
{
    auto q = fCheckQuery(
        QStringLiteral("SELECT RecNo FROM Main.Fun_CheckDocumentSystem("
                       "ARRAY(SELECT RecNo FROM Tbl_Clr_TempListRecNo WHERE Company = ? AND UserID = ?), "
                       "?, ?, ?, ?, ?, ?) LIMIT 1"),
        {company, Session.UserCode, Session.UserCode, company, system, kind, Session.FiscalYearStart,
         Session.FiscalYearEnd});
    if (!q) return false;
    if (!q->next()) return true;
    pMsgError(QStringLiteral("اسناد انتخابی قابلیت انتقال به حسابداری را ندارند مجدد صدور سند کنید"));
    return false;
}

bool fClosingDocumentExists(int recNo, const QVariant &branch)
{
    if (Session.VoucherFormMode == QLatin1String("1")) return false;
    const int branchNo = branch.toString().isEmpty() ? 0 : branch.toInt();
    auto q = fCheckQuery(QStringLiteral("SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = ? "
                                        "AND FiscalYear = ? AND SystemDocument = 2 "
                                        "AND COALESCE(RNArm, 0) = ? AND CodeDocumentSpecies <> 200 "
                                        "AND RecNo <> ? LIMIT 1"),
                         {Session.CompanyCode, Session.FiscalYearStart, branchNo, recNo});
    if (!q) return true;
    if (!q->next()) return false;
    pMsgError(QStringLiteral("امکان صدور یا حذف سند به علت وجود سند اختتاميه در سال مالي جاري وجود ندارد."));
    return true;
}

QString fHashSHA1(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(c.unicode() > 127 ? '?' : char(c.unicode()));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toUpper());
}

QString fPasswordHash(const QString &password)
{
    if (sodium_init() < 0) return {};
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(hash);
}

QStringList fLegacyPasswordProofs(const QString &challenge, const QString &userName, const QString &password)
{
    // The SHA-1 form was made of name and password; the plain form was compared without the outer blanks
    // of what was typed.
    qsizetype first = 0, end = password.size();
    while (first < end && password.at(first) == u' ')
        ++first;
    while (end > first && password.at(end - 1) == u' ')
        --end;
    const auto proof = [&](const QString &form) {
        return QString::fromLatin1(
            QMessageAuthenticationCode::hash(challenge.toUtf8(), form.toUtf8(), QCryptographicHash::Sha256)
                .toHex());
    };
    return {proof(fHashSHA1(QString(userName + password).trimmed())),
            proof(password.mid(first, end - first))};
}

bool fTakeLegacyPassword(int company, int userId, const QString &userName, const QString &password)
{
    QSqlQuery challenge =
        fOpenQuery(QStringLiteral("SELECT Main.Fun_LegacyChallenge(?, ?)"), {company, userId});
    const QString given = challenge.next() ? challenge.value(0).toString() : QString();
    if (given.isEmpty()) return false;
    const QString verifier = fPasswordVerifier(Connection::Main, password);
    const QString hash = fPasswordHash(password);
    if (verifier.isEmpty() || hash.isEmpty()) return false;
    const QStringList proofs = fLegacyPasswordProofs(given, userName, password);
    return fSqlValue(QStringLiteral("SELECT Main.Fun_TakeLegacyPassword(?, ?, ?, ?, ?, ?)::int"),
                     {company, userId, proofs.at(0), proofs.at(1), verifier, hash}) == QLatin1String("1");
}

bool fPasswordPolicy(const QString &password)
{
    auto q =
        fCheckQuery(QStringLiteral("SELECT PasswordSettings FROM Main.Tbl_SystemManager WHERE Company = ?"),
                    {Session.CompanyCode});
    if (!q) return false;
    QString settings = q->next() ? q->value(0).toString() : QString();
    if (settings.isEmpty()) settings = QStringLiteral("000000");

    // A rule switched off ("0") is met by any character, so an empty password meets none.
    const auto off = [&](int position) { return position < settings.size() && settings[position] == u'0'; };
    bool digit = false, lower = false, upper = false, sign = false;
    for (const QChar c : password) {
        digit = digit || off(0) || (c >= u'0' && c <= u'9');
        lower = lower || off(1) || (c >= u'a' && c <= u'z');
        upper = upper || off(2) || (c >= u'A' && c <= u'Z');
        sign = sign || off(3) || QStringLiteral("!#$%&()*@^").contains(c);
    }
    bool numeric = false;
    const int minimumLength = settings.mid(4, 2).toInt(&numeric);
    return digit && lower && upper && sign && numeric && password.size() >= minimumLength;
}
