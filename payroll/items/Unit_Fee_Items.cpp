#include "items/Unit_Fee_Items.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/FormBase.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QHash>
#include <QPointer>

#include <QComboBox>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QString fFirstUse(const QString &function, int code)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Message FROM dbo.%1(?, ?) LIMIT 1").arg(function),
                             {Session.CompanyCode, code});
    return q.next() ? q.value(0).toString() : QString();
}
} // namespace

QStringList fAgentCaptions()
{
    return {QStringLiteral("مزايا"), QStringLiteral("کسورات"), QStringLiteral("اطلاعاتي")};
}

QString fBehoofCaptionColumns()
{
    return QStringLiteral(
        "CASE m.AgentTypeIndex WHEN 0 THEN 'مزايا' WHEN 1 THEN 'كسورات' WHEN 2 THEN 'اطلاعاتي' END AS "
        "AgentType,"
        " CASE m.BehoofTypeIndex WHEN 0 THEN 'آيتم حكم' WHEN 1 THEN 'محاسباتي' WHEN 2 THEN 'آیتم ورودي "
        "ماهانه'"
        " WHEN 3 THEN 'آیتم پرونده' END AS BehoofType, dbo.Fun_Fee_InTypeCaption(m.INTypeIndex) AS INType");
}

QString fBehoofUse(int behoofCode)
{
    return fFirstUse(QStringLiteral("Fun_Fee_BehoofUses"), behoofCode);
}

QString fEmployeeTypeUse(int employeeCode)
{
    return fFirstUse(QStringLiteral("Fun_Fee_EmployeeTypeUses"), employeeCode);
}

QString fSystemItemMeaning(int behoofCode)
{
    static const QHash<int, QString> meanings{
        {100, QStringLiteral("روزهای کارکرد ماه: مبنای عوامل روزشمار، دستمزد روزانه و روزهای فایل بیمه")},
        {101, QStringLiteral("دستمزد ماهانه لیست بیمه (روزها × دستمزد روزانه؛ مثلا فرمول @P103 * @P100)")},
        {103, QStringLiteral("دستمزد روزانه لیست بیمه (فرمول آن از عوامل حکم، مثلا @P5 / 30)")},
        {104, QStringLiteral("روزهای ماموریت ماه")},
        {113,
         QStringLiteral("حق بیمه بیکاری در لیست بیمه (مثلا فرمول @P118 * @BIB با نرخ بیکاری جدول بیمه)")},
        {114, QStringLiteral("حق بیمه سهم کارفرما در لیست بیمه (مثلا فرمول @P118 * @BID)")},
        {116, QStringLiteral("حق بیمه سهم کارمند، کسر از فیش (مثلا فرمول @P118 * @OID)")},
        {118,
         QStringLiteral("حقوق و مزایای مشمول بیمه ماه: جمع عوامل مشمول بیمه تا سقف جدول بیمه، بی فرمول")},
        {119, QStringLiteral(
                  "مالیات حقوق ماه، بی فرمول از جدول مالیات نوع استخدام؛ مالیات منفی به عامل 128 می رود")},
        {120, QStringLiteral("درآمد مشمول مالیات ماه (مبنای مالیات درصدی)")},
        {121, QStringLiteral("روزهای کسر از کارکرد")},
        {122, QStringLiteral("جمع ذخیره سنوات پرسنل؛ در کارکرد ماهانه وارد نمی شود")},
        {123, QStringLiteral("روزهای عیدی سال تا این ماه؛ در کارکرد ماهانه وارد نمی شود")},
        {124, QStringLiteral("مانده مرخصی پرسنل")},
        {126, QStringLiteral("خالص پرداختهای خارج از کارکرد ماه")},
        {127, QStringLiteral("جمع مزایای فیشهای دیگر ماه")},
        {128, QStringLiteral("جمع عامل 128 فیشهای دیگر ماه و مالیات منفی")},
        {129, QStringLiteral("بخش معاف عیدی")},
        {130, QStringLiteral("بازخرید سنوات ماه (در فیش به عامل 132)")},
        {134, QStringLiteral("بازخرید مرخصی ماه (در فیش به عامل 136، منفی به 137)")},
        {138, QStringLiteral("سهم کارفرما از بیمه تکمیلی ماه")},
        {139, QStringLiteral("مشمول مالیات مستمر نقدی سال تا ماه قبل")},
        {140, QStringLiteral("مالیات سال تا ماه قبل")},
        {141, QStringLiteral("مشمول مالیات مستمر نقدی ماه (از سطرهای فهرست مالیات یا فرمول آن، مثلا @P5)")},
        {146, QStringLiteral("جزء حق بیمه سهم کارفرما در لیست بیمه")},
        {147, QStringLiteral("جزء حق بیمه سهم کارفرما در لیست بیمه")}};
    if (behoofCode < 100) return {};
    return meanings.value(behoofCode, QStringLiteral("کد سیستمی؛ محاسبه معنای ویژه ای برای آن ندارد"));
}

bool fTimeCardItemQuestion(int behoofCode, bool *release)
{
    *release = false;
    if (fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Fee_SetupTimeCard WHERE Company = ? AND FieldName = 'P' || "
                           "?::integer"),
            {Session.CompanyCode, behoofCode}))
        return true;
    if (fMsgYesNo(
            QStringLiteral("با حذف عامل کارکرد ماهانه این عامل از قالب تنظیمات کارت ساعت زنی حذف می شود\n"
                           "این عامل حذف شود؟")) != mrYes)
        return false;
    *release = true;
    return true;
}

void pReleaseTimeCardItem(int behoofCode)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_ReleaseTimeCardItem(?, ?)"),
             {Session.CompanyCode, behoofCode});
}

void pFollowList(TFormBase *form, DataSet *list)
{
    const QPointer<DataSet> followed(list);
    const auto follow = [followed](bool editing) {
        if (followed) followed->setProperty("Tag", editing ? 0 : 1);
    };
    follow(form->fEditing());
    QObject::connect(form->AclOk, &QAction::enabledChanged, form, follow);
    QObject::connect(form, &QObject::destroyed, [followed] {
        if (followed) followed->setProperty("Tag", 0);
    });
}

void pFillCombo(QComboBox *box, const DataSet &list, const QString &keyField, const QString &captionField)
{
    box->clear();
    if (!list.isOpen()) return;
    for (int row = 0; row < list.recordCount(); ++row)
        box->addItem(list.valueAt(row, captionField).toString(), list.valueAt(row, keyField));
}

QComboBox *fCombo(QWidget *parent, const char *name, const QStringList &entries)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(entries);
    return box;
}

void pLayOutDefinition(TFormBase *form, QLayout *fields, TMyDBGrid *list, const QList<QWidget *> &edit,
                       const QList<QWidget *> &browse)
{
    auto *toolBar = new QToolBar(form);
    toolBar->addActions({form->AclNew, form->AclEdit, form->AclDelete, form->AclOk, form->AclUndo,
                         form->AclFirst, form->AclBack, form->AclNext, form->AclLast, form->AclExit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(list, 1);
    form->addEditControls(edit);
    form->addBrowseControls(browse);
}
