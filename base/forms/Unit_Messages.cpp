#include "forms/Unit_Messages.h"

#include "forms/Unit_Application.h"

#include <QApplication>
#include <algorithm>
#include <optional>

namespace {
const MsgDlgButtons YesNo{MsgDlgBtn::Yes, MsgDlgBtn::No};

int fAsk(const QString &text, MsgDlgType type, const MsgDlgButtons &buttons,
         std::optional<MsgDlgBtn> defaultButton = std::nullopt)
{
    pDefaultCursor();
    return defaultButton ? fMyMessageDlgDefault(text, type, buttons, 0, *defaultButton)
                         : fMyMessageDlg(text, type, buttons);
}

void pTell(const QString &text, MsgDlgType type)
{
    fAsk(text, type, {MsgDlgBtn::OK});
}

// The result when it is one the caller tests for, else the given fallback.
int fOneOf(int result, std::initializer_list<int> expected, int otherwise)
{
    return std::find(expected.begin(), expected.end(), result) != expected.end() ? result : otherwise;
}

void pBalloon(const QString &text, BalloonFlags flags = BalloonFlags::bfInfo)
{
    pBalloonHint(QStringLiteral("توجه"), text, flags);
}
} // namespace

void pMsgError(const QString &text)
{
    pTell(text, MsgDlgType::Error);
}

void pMsgError2(const QString &text)
{
    pMsgError(text);
}

void pMsgInfo(const QString &text)
{
    pTell(text, MsgDlgType::Information);
}

void pMsgDuplicate(const QString &word)
{
    pTell(word + QStringLiteral(" تکراري مي باشد"), MsgDlgType::Error);
}

void pMsgEnter(const QString &word)
{
    pTell(QStringLiteral("لطفا ") + word + QStringLiteral(" را وارد کنيد."), MsgDlgType::Error);
}

void pMsgInvalid(const QString &word)
{
    pTell(word + QStringLiteral(" نامعتبر مي باشد."), MsgDlgType::Error);
}

void pMsgNotExist(const QString &word)
{
    pTell(word + QStringLiteral(" وجود ندارد."), MsgDlgType::Error);
}

void pMsgDigitFormat(const QString &word)
{
    pTell(QStringLiteral("فرمت استاندارد ") + word + QStringLiteral(" رقمي مي باشد."), MsgDlgType::Error);
}

void pMsgNotAllowed(const QString &word)
{
    pTell(QStringLiteral("اين رکورد قابل ") + word + QStringLiteral(" نمي باشد."), MsgDlgType::Information);
}

void pMsgUsedIn(const QString &word)
{
    pTell(QStringLiteral("از رکورد انتخابی در \"") + word + QStringLiteral("\" استفاده شده است."),
          MsgDlgType::Error);
}

void pMsgNoPermission(const QString &word)
{
    pMsgNoPermission(word, QString());
}

void pMsgNoPermission(const QString &word, const QString &where)
{
    const QString text = QStringLiteral("کاربر اجازه ") + word + QStringLiteral(" اطلاعات را ندارد.");
    if (where.isEmpty()) return pTell(text, MsgDlgType::Error);
    pDefaultCursor();
    fMyMessageDlgDetail(text, where, MsgDlgType::Error, {MsgDlgBtn::OK});
}

void pMsgSelect(const QString &word)
{
    pTell(word + QStringLiteral(" را انتخاب کنيد."), MsgDlgType::Warning);
}

int fMsgDelete()
{
    return fOneOf(fAsk(QStringLiteral("آيا اطلاعات حذف شود؟"), MsgDlgType::Confirmation, YesNo), {mrYes},
                  mrNo);
}

int fMsgCreateNew(const QString &word)
{
    const QString text = QStringLiteral("آيا ") + word + QStringLiteral(" جديد ايجاد شود؟");
    return fOneOf(fAsk(text, MsgDlgType::Confirmation, YesNo), {mrYes}, mrNo);
}

int fMsgSave()
{
    // The one question that leaves a waiting cursor as it is.
    const int answer = fMyMessageDlg(QStringLiteral("آيا اطلاعات ذخيره شود؟"), MsgDlgType::Confirmation,
                                     {MsgDlgBtn::Yes, MsgDlgBtn::No, MsgDlgBtn::Cancel});
    return fOneOf(answer, {mrYes, mrNo}, mrCancel);
}

int fMsgYesAllCancel(const QString &text)
{
    const int answer =
        fAsk(text, MsgDlgType::Confirmation, {MsgDlgBtn::Yes, MsgDlgBtn::All, MsgDlgBtn::Cancel});
    return fOneOf(answer, {mrYes, mrAll}, mrCancel);
}

int fMsgConfirm(const QString &text)
{
    return fAsk(text, MsgDlgType::Confirmation, YesNo);
}

int fMsgYesNo(const QString &text, MsgDlgBtn defaultButton)
{
    return fAsk(text, MsgDlgType::Warning, YesNo, defaultButton);
}

int fMsgQuestion(const QString &text, int mode)
{
    const MsgDlgButtons buttons =
        mode == 3 ? MsgDlgButtons{MsgDlgBtn::Yes, MsgDlgBtn::No, MsgDlgBtn::Cancel} : YesNo;
    return fAsk(text, MsgDlgType::Information, buttons);
}

void pBalloonHint(const QString &title, const QString &text, BalloonFlags flags)
{
    pDefaultCursor();
    pShowBalloon(title, text, flags);
}

void pBalloonStatus(int kind)
{
    switch (kind) {
    case 1:
        return pBalloon(QStringLiteral("اطلاعات ثبت شد."));
    case 2:
        return pBalloon(QStringLiteral("اطلاعات بروز رسانی شد"));
    case 4:
        return pBalloon(QStringLiteral("اطلاعات در حال بروز رسانی میباشد"));
    case 8:
        return pBalloon(QStringLiteral("اطلاعات حذف شد."));
    case 16:
        return pBalloon(QStringLiteral("متاسفانه ثبت اطلاعات با مشکل مواجه شد!"), BalloonFlags::bfError);
    default:
        break;
    }
}

void pBalloonChanged(const QString &word)
{
    pBalloon(word + QStringLiteral(" تغيير کرد."));
}

void pBalloonCreated(const QString &word)
{
    pBalloon(word + QStringLiteral(" ايجاد شد."));
}

void pBalloonDone(const QString &word)
{
    pBalloon(word + QStringLiteral(" با موفقيت انجام شد."));
}
