#include "Unit_Clr_Functions.h"

#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"

QString fCellarsEmptyReason()
{
    const ClrCellarsPresence cellars = fClrCellarsPresence();
    // Said to users of every module (a sales clerk picking a sale's warehouse, a planner his production
    // warehouse, cannot open the warehouse window): what is lacking, where it is given, and by whom.
    if (!cellars.defined)
        return QStringLiteral(
            "انباری تعریف نشده است؛ انبارها در «انبار و حسابداري انبار» → «انبار» → «انبار» "
            "تعریف می شوند: اگر این پنجره در دسترس شما نیست، از مدیر سیستم بخواهید آن را "
            "تعریف کند.");
    if (!cellars.reachable)
        return QStringLiteral(
            "شما به هیچ انباری دسترسی ندارید؛ این دسترسی در «انبار و حسابداري انبار» → «انبار» "
            "→ «انبار» با «حقوق دسترسي» داده می شود: از مدیر سیستم بخواهید آن را به شما "
            "بدهد.");
    return {};
}

int fCellarByCode(const QString &code, const QString &right)
{
    try {
        if (const std::optional<int> cellar = fClrCellarWithRight(code, right)) return *cellar;
        pMsgInvalid(QStringLiteral("کد انبار"));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    return 0;
}

int fItemPickColumns(TForm_MultiList &list, bool withKind)
{
    const bool specials = fClrObjectSpecial();
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("95"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی کالا"), QStringLiteral("95"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"), QStringLiteral("258"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("2000"));
    if (withKind)
        list.ColumnAdd(QStringLiteral("NameKind"), QStringLiteral("نوع موجودی"), QStringLiteral("150"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("300"));
    if (specials)
        list.ColumnAdd(QStringLiteral("DesObject"), QStringLiteral("ویژگی ها"), QStringLiteral("258"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("2000"));
    return specials ? 770 : 500;
}
